// The person's own categories: the file read line by line, the placement of
// names and folders, and a scan, an apply and an undo that use them.

#include "TreeFixture.hpp"

#include <verandel/CategoriesFile.hpp>
#include <verandel/CustomCategories.hpp>
#include <verandel/Organizer.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace verandel;
namespace fs = std::filesystem;

namespace {

// The part of a Problem that the parsing table compares. The path is left out here, as
// parseCategories is given only text; the file test below checks it.
struct Fault {
    int line;
    ProblemCode code;
    std::string detail;

    // Compares line, code and detail together, so a right fault reported on the wrong line still
    // fails.
    bool operator==(const Fault&) const = default;
};

// Keeps the order in which the parser reported its problems, so the table also fixes that order:
// by line, from the top.
std::vector<Fault> faultsOf(const ParsedCategories& parsed)
{
    std::vector<Fault> faults;
    for (const Problem& problem : parsed.problems)
        faults.push_back({problem.line, problem.code, problem.detail});
    return faults;
}

// GoogleTest finds this operator through the namespace of Fault, so it has to stay beside the
// type; a failed comparison then prints the line and the code's name.
std::ostream& operator<<(std::ostream& out, const Fault& fault)
{
    return out << "line " << fault.line << ": " << problemCodeName(fault.code) << " " << fault.detail;
}

} // namespace

TEST(CustomCategoriesTest, TheFileIsReadLineByLineAndEveryFaultIsNamedWithItsLine)
{
    // The expected categories are what is left after the faulty lines are dropped: a fault does
    // not keep the rest of the text from being read.
    struct Case {
        const char* description;
        std::string text;
        std::vector<CustomCategory> categories;
        std::vector<Fault> faults;
    };
    const std::vector<Case> cases{
        {"empty", "", {}, {}},
        {"comments, blank lines and CRLF",
         "# mine\r\n\r\n[发票]\r\n*发票*\r\n  \ninvoice_*\n[课程]\n*.ipynb\n课程资料*/\n",
         {{"发票", {"*发票*", "invoice_*"}}, {"课程", {"*.ipynb", "课程资料*/"}}},
         {}},
        {"a category without patterns", "[空]\n", {{"空", {}}}, {}},
        {"a pattern before any category", "*.pdf\n[文档]\n*.txt\n", {{"文档", {"*.txt"}}},
         {{1, ProblemCode::categoryPatternOutside, ""}}},
        {"a heading that is not closed", "[发票\n*.pdf\n[课程]\n*.ipynb\n", {{"课程", {"*.ipynb"}}},
         {{1, ProblemCode::categoryBadHeading, ""}}},
        {"names that cannot be a folder's",
         "[]\n[a/b]\n[..]\n[桌面分类]\n[ ]\n[重复]\n[好]\n*.md\n",
         {{"好", {"*.md"}}},
         {{1, ProblemCode::categoryBadName, ""},
          {2, ProblemCode::categoryBadName, "a/b"},
          {3, ProblemCode::categoryBadName, ".."},
          {4, ProblemCode::categoryBadName, "桌面分类"},
          {5, ProblemCode::categoryBadName, " "},
          {6, ProblemCode::categoryBadName, "重复"}}},
        {"the same name twice", "[发票]\n*.pdf\n[发票]\n*.ofd\n", {{"发票", {"*.pdf"}}},
         {{3, ProblemCode::categoryDuplicateName, "发票"}}},
        {"patterns that are wrong",
         "[x]\nreport[1.pdf\nend\\\na/b\n\xff.txt\n/\nok*\n",
         {{"x", {"ok*"}}},
         {{2, ProblemCode::categoryBadPattern, "unclosed-bracket"},
          {3, ProblemCode::categoryBadPattern, "trailing-backslash"},
          {4, ProblemCode::categoryBadPattern, "holds-slash"},
          {5, ProblemCode::categoryBadPattern, "not-utf8"},
          {6, ProblemCode::categoryBadPattern, "not-a-line"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const ParsedCategories parsed = parseCategories(c.text);
        EXPECT_EQ(parsed.categories.categories, c.categories);
        EXPECT_EQ(faultsOf(parsed), c.faults);
        // Text without faults must survive being written out and read again, an empty category
        // included. Only the categories are compared, not the text, so comments and line endings
        // may differ.
        if (c.faults.empty()) {
            EXPECT_EQ(parseCategories(categoriesText(parsed.categories)).categories, parsed.categories);
        }
    }
}

TEST(CustomCategoriesTest, TheFirstMatchingCategoryPlacesAnEntryAndFoldersOnlyByAFolderPattern)
{
    // The catch-all for PDF files stands last on purpose: "发票-2026-11.pdf" also fits "*.pdf", and
    // only the order of the categories sends it to 发票.
    const CustomCategories categories = parseCategories("[发票]\n*发票*\ninvoice_*\n"
                                                        "[课程]\n*.ipynb\nlecture-*\n作业*\n课程资料*/\n"
                                                        "[PDF]\n*.pdf\n")
                                            .categories;
    struct Case {
        const char* name;
        bool isDirectory;
        // Holds the category and the pattern that decided, spelled as in the file, or nothing when
        // no pattern places the entry.
        std::optional<CustomMatch> match;
    };
    // Order counts inside a category too: "lecture-07.ipynb" fits both "*.ipynb" and "lecture-*",
    // and the earlier one is reported. Case is ignored in matching, yet the pattern comes back as
    // the person wrote it, so "INVOICE_0043.PDF" reports "invoice_*".
    const std::vector<Case> cases{
        {"发票-2026-11.pdf", false, CustomMatch{"发票", "*发票*"}},
        {"invoice_0042.pdf", false, CustomMatch{"发票", "invoice_*"}},
        {"INVOICE_0043.PDF", false, CustomMatch{"发票", "invoice_*"}},
        {"lecture-07.ipynb", false, CustomMatch{"课程", "*.ipynb"}},
        {"Notebook.IPYNB", false, CustomMatch{"课程", "*.ipynb"}},
        {"作业3.docx", false, CustomMatch{"课程", "作业*"}},
        {"scan.pdf", false, CustomMatch{"PDF", "*.pdf"}},
        {"课程资料 2026", true, CustomMatch{"课程", "课程资料*/"}},
        // A folder is placed only by a folder pattern, a file never by one.
        {"lecture-notes", true, std::nullopt},
        {"课程资料.txt", false, std::nullopt},
        {"holiday.png", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(categories.match(c.name, c.isDirectory), c.match);
    }

    // An extension's pattern is looked up at once, yet a pattern before it in
    // the file still decides first, and one after it never does.
    const CustomCategories extensionFirst = parseCategories("[文档]\n*.PDF\n[发票]\ninvoice_*\n*.ofd\n").categories;
    const CategoryMatcher matcher(extensionFirst);
    // Fits "*.PDF" and, further down, "invoice_*"; the extension's pattern comes first in the file
    // and wins.
    EXPECT_EQ(matcher.match("invoice_1.pdf", false), (CustomMatch{"文档", "*.PDF"}));
    // The opposite order: "invoice_*" stands before "*.ofd", so finding the extension quickly must
    // not let it decide.
    EXPECT_EQ(matcher.match("invoice_1.ofd", false), (CustomMatch{"发票", "invoice_*"}));
    EXPECT_EQ(matcher.match("e-invoice.OFD", false), (CustomMatch{"发票", "*.ofd"}));
    // Only what follows the last dot counts as the extension here, and in the next check the star
    // stands for an empty text. A bare "pdf" has no dot and fits nothing.
    EXPECT_EQ(matcher.match("archive.tar.pdf", false), (CustomMatch{"文档", "*.PDF"}));
    EXPECT_EQ(matcher.match(".pdf", false), (CustomMatch{"文档", "*.PDF"}));
    EXPECT_EQ(matcher.match("pdf", false), std::nullopt);
    // "*.PDF" has no slash at its end, so a folder with that extension is not placed by it.
    EXPECT_EQ(matcher.match("folder.pdf", true), std::nullopt);
}

class CustomCategoriesScanTest : public test::TreeTest {
protected:
    fs::path root() const { return tree / "Desktop"; }
    // The journal lies beside the Desktop, out of the scanned folder. Each call makes a new
    // Organizer, so an undo has to work from what the apply left on disk.
    Organizer organizer() const { return Organizer(tree / "History"); }

    // Keyed by name, so the comparison does not depend on the order in which the scan lists the
    // entries.
    std::map<std::string, std::string> groups(const OrganizationPreview& preview) const
    {
        std::map<std::string, std::string> found;
        for (const OrganizationItem& item : preview.items)
            found[item.name] = item.group;
        return found;
    }
};

TEST_F(CustomCategoriesScanTest, TheKindRulePlacesByThePersonsCategoriesFirstAndTheUndoNeedsNoneOfThem)
{
    // Each file holds its own path as its content, which lets the end of the test tell that the
    // right file came back under the name.
    for (const char* name : {"Desktop/发票-2026-11.pdf", "Desktop/invoice_0042.pdf", "Desktop/lecture-07.ipynb",
                             "Desktop/holiday.png", "Desktop/report.pdf"})
        tree.file(name, name);
    tree.folder("Desktop/课程资料");
    tree.folder("Desktop/Projects");
    const CustomCategories categories = parseCategories("[发票]\n*发票*\ninvoice_*\n[课程]\n*.ipynb\n课程资料/\n").categories;

    const OrganizationPreview byKind = organizer().preview(root(), FolderRule::kind, true, KeepList{}, categories);
    // Entries that no pattern fits fall back to the built-in kinds: "report.pdf" goes to 文档 and
    // the folder "Projects" to 文件夹.
    EXPECT_EQ(groups(byKind), (std::map<std::string, std::string>{{"发票-2026-11.pdf", "发票"},
                                                                  {"invoice_0042.pdf", "发票"},
                                                                  {"lecture-07.ipynb", "课程"},
                                                                  {"holiday.png", "图片"},
                                                                  {"report.pdf", "文档"},
                                                                  {"课程资料", "课程"},
                                                                  {"Projects", "文件夹"}}));
    // The month rule does not use them.
    const OrganizationPreview byMonth = organizer().preview(root(), FolderRule::month, true, KeepList{}, categories);
    // The expected group is worked out from each entry's own modification time, since the files
    // are made during the run and a fixed month would soon be wrong.
    for (const OrganizationItem& item : byMonth.items)
        EXPECT_EQ(item.group, FolderRule(FolderRule::month).group(item.name, item.isDirectory, item.modified)) << item.name;

    // The batch holds the groups as text: the undo brings everything back
    // whatever becomes of the categories.
    std::set<std::string> names;
    for (const OrganizationItem& item : byKind.items)
        names.insert(item.name);
    const OrganizationResult applied = organizer().apply(byKind, names);
    // Five files and two folders; a folder counts as one entry and moves whole.
    EXPECT_EQ(applied.moved, 7);
    EXPECT_TRUE(fs::exists(root() / Organizer::outputName / "发票" / "invoice_0042.pdf"));
    EXPECT_TRUE(fs::is_directory(root() / Organizer::outputName / "课程" / "课程资料"));
    // Only the batch's id is handed over, no categories.
    const OrganizationResult restored = organizer().restore(*applied.batch);
    EXPECT_EQ(restored.moved, 7);
    EXPECT_TRUE(restored.issues.empty());
    EXPECT_EQ(test::contentsOf(root() / "invoice_0042.pdf"), "Desktop/invoice_0042.pdf");
    EXPECT_TRUE(fs::is_directory(root() / "课程资料"));
}

TEST(CategoriesFileTest, ChangesKeepTheFileAsThePersonWroteIt)
{
    const test::TemporaryTree tree;
    const fs::path file = tree / "config" / "categories";

    // Neither the file nor its folder exists yet: a missing file counts as usable, and the first
    // add creates both.
    EXPECT_TRUE(CategoriesFile::load(file).usable());
    // The result lists only the patterns really added, so the repeated "*发票*" appears once.
    EXPECT_EQ(CategoriesFile::add("发票", {"*发票*", "invoice_*", "*发票*"}, file),
              (std::vector<std::string>{"*发票*", "invoice_*"}));
    {
        // Written past the class, as a person's editor would. The block closes the stream, so the
        // text is on disk before the next add reads it.
        std::ofstream out(file, std::ios::app);
        out << "\n# course material\n[课程]\n*.ipynb\n";
    }
    // "invoice_*" is there already. "*.ofd" goes below the last pattern of its own category,
    // before the blank line and the comment, while a new category goes to the end of the file
    // after a blank line.
    EXPECT_EQ(CategoriesFile::add("发票", {"invoice_*", "*.ofd"}, file), std::vector<std::string>{"*.ofd"});
    EXPECT_EQ(CategoriesFile::add("作业", {"作业*"}, file), std::vector<std::string>{"作业*"});
    EXPECT_EQ(test::contentsOf(file), "[发票]\n*发票*\ninvoice_*\n*.ofd\n\n# course material\n[课程]\n*.ipynb\n\n[作业]\n作业*\n");

    EXPECT_TRUE(CategoriesFile::remove("发票", {"*.ofd"}, file));
    EXPECT_FALSE(CategoriesFile::remove("发票", {"*.ofd"}, file));
    // An empty list of patterns takes away the whole category. The result tells whether anything
    // was there to remove, so the same call again gives false.
    EXPECT_TRUE(CategoriesFile::remove("作业", {}, file));
    EXPECT_FALSE(CategoriesFile::remove("作业", {}, file));
    EXPECT_EQ(CategoriesFile::usable(file).categories,
              (std::vector<CustomCategory>{{"发票", {"*发票*", "invoice_*"}}, {"课程", {"*.ipynb"}}}));

    // A wrong line stops the file, names it and its line, and can be taken off.
    {
        std::ofstream out(file, std::ios::app);
        out << "[桌面分类]\n";
    }
    // Loading reports the fault without throwing; asking for the usable categories of the same
    // file throws.
    const CategoriesFile::Loaded broken = CategoriesFile::load(file);
    ASSERT_EQ(broken.problems.size(), 1u);
    EXPECT_EQ(broken.problems[0].code, ProblemCode::categoryBadName);
    EXPECT_EQ(broken.problems[0].path, file);
    // Taken from the problem itself, as the removals above decide how many lines come before the
    // bad one.
    const int line = broken.problems[0].line;
    EXPECT_THROW(CategoriesFile::usable(file), CategoriesFile::CategoriesUnusable);
    EXPECT_TRUE(CategoriesFile::removeLine(line, file));
    EXPECT_TRUE(CategoriesFile::load(file).usable());
    // A line past the end of the file is refused with false.
    EXPECT_FALSE(CategoriesFile::removeLine(99, file));
}
