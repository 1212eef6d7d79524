#pragma once

// The person's categories on disk: $XDG_CONFIG_HOME/Verandel/categories (by
// default ~/.config/Verandel/categories). For example:
//
//     # Invoices, whatever their kind
//     [发票]
//     *发票*
//     invoice_*
//     [课程]
//     *.ipynb
//     lecture-*
//     课程资料*/
//
// Missing is none. A file that cannot be read, or has a line that is wrong, is
// a problem naming the file and the line: a run that meets one scans nothing,
// as with a faulty keep list.

#include <verandel/CustomCategories.hpp>
#include <verandel/SettingsUnusable.hpp>
#include <verandel/platform/Problem.hpp>
#include <verandel/platform/ProblemError.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace verandel::CategoriesFile {

std::filesystem::path location();

struct Loaded {
    CustomCategories categories;
    // Each wrong line (with the file and the line), or the one failure that
    // kept the file from being read.
    std::vector<Problem> problems;

    bool usable() const { return problems.empty(); }
};

Loaded load(const std::filesystem::path& file = location());

// A categories file that cannot be used, by its earlier name.
using CategoriesUnusable = SettingsUnusable;

// The categories, ready for a scan; with any problem, throws a
// SettingsUnusable (File::categories) that carries them all.
CustomCategories usable(const std::filesystem::path& file = location());

// Adds the patterns to category `name`, made at the end when it is not there
// yet; a pattern it has already is left as it is. Returns the patterns added.
// The name and patterns must have no refusal. Throws PlatformError.
std::vector<std::string> add(const std::string& name, const std::vector<std::string>& patterns,
                             const std::filesystem::path& file = location());

// Takes the patterns off category `name`, or with none given the whole
// category; comments and other lines stay as they are. False when nothing was
// there to take off.
bool remove(const std::string& name, const std::vector<std::string>& patterns,
            const std::filesystem::path& file = location());

// Takes line `line` (from 1) off the file, whatever it holds: the way to mend a
// line the file cannot be read with. False when there is no such line.
bool removeLine(int line, const std::filesystem::path& file = location());

} // namespace verandel::CategoriesFile
