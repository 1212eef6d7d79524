// The keep list and the categories file as people and dotfile managers write
// them (blanks, comments after a pattern, escapes, patterns that start with
// "[", symbolic links), and what the program writes into them read back.

#include "TreeFixture.hpp"

#include <verandel/CategoriesFile.hpp>
#include <verandel/CustomCategories.hpp>
#include <verandel/KeepList.hpp>
#include <verandel/KeepListFile.hpp>
#include <verandel/platform/ProblemError.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace verandel;
namespace fs = std::filesystem;

namespace {

// Asks about the entry at the path itself, because symlink_status does not follow links. A link
// that dangles or leads in a loop therefore still counts as a link, which the checks after a
// failed write rely on.
bool isLink(const fs::path& path)
{
    return fs::is_symlink(fs::symlink_status(path));
}

// The code of the problem a failed call raised; nothing when it did not fail.
std::optional<ProblemCode> failureOf(const std::function<void()>& call)
{
    // Only ProblemError is turned into a value. Any other exception leaves this function and fails
    // the calling test, so a wrong kind of failure is not mistaken for "did not fail".
    try {
        call();
    } catch (const ProblemError& error) {
        return error.problem().code;
    }
    return std::nullopt;
}

// Each row is the text of a whole keep list. The parsed patterns are compared as text, and the
// list is then asked about real names, because the two can differ: a line may match more names
// than its pattern alone says.
TEST(SettingsFilesTest, AKeepListLineIsReadAsThePersonPlainlyMeantIt)
{
    // In these rows a doubled backslash is one backslash in the file. Backslashes pair up from the
    // left: two before a blank are a literal backslash and a blank to trim, while three are a
    // literal backslash and an escaped blank that belongs to the name.
    struct Case {
        const char* description;
        std::string text;
        std::vector<std::string> patterns;
        // Line number, counted from 1, and fault. The comment is cut before the brackets are
        // judged, so "report[ #1]" becomes "report[", which is reported as unclosed and yields no
        // pattern.
        std::vector<KeepLineProblem> problems;
        std::vector<std::string> kept;  // names the list must match
        std::vector<std::string> moved; // names it must not
    };
    // What an earlier version, which took a line whole, kept is still kept:
    // a name with a blank at an end or a " #" that it wrote unescaped.
    const std::vector<Case> cases{
        {"a trailing space", "*.kdbx \n", {"*.kdbx"}, {}, {"pw.kdbx", "pw.kdbx "}, {}},
        {"an earlier version's name with a trailing space", "todo \n", {"todo"}, {}, {"todo", "todo "}, {"todo  "}},
        {"an earlier version's name with a \" #\"", "notes #1.txt\n", {"notes"}, {}, {"notes #1.txt", "notes"}, {"notes #2.txt"}},
        {"leading spaces", "  *.kdbx\n", {"*.kdbx"}, {}, {"pw.kdbx"}, {}},
        {"tabs at either end, Windows line end", "\t*.kdbx\t\r\n", {"*.kdbx"}, {}, {"pw.kdbx"}, {}},
        {"a comment after blanks", "*.kdbx  # my passwords\n", {"*.kdbx"}, {}, {"pw.kdbx"}, {}},
        {"a comment after a tab", "todo.txt\t#today\n", {"todo.txt"}, {}, {"todo.txt"}, {}},
        {"an indented comment", "   # only a note\n", {}, {}, {}, {"# only a note"}},
        {"a # inside a word", "C#.txt\n", {"C#.txt"}, {}, {"C#.txt"}, {"C"}},
        {"an escaped # after a space", "notes \\#1.txt\n", {"notes \\#1.txt"}, {}, {"notes #1.txt"}, {"notes"}},
        {"an escaped # at the start", "\\#hash # a note\n", {"\\#hash"}, {}, {"#hash"}, {}},
        {"an escaped trailing space", "name\\ \n", {"name\\ "}, {}, {"name "}, {"name"}},
        {"an escaped space before blanks and a comment", "name\\   # spaced\n", {"name\\ "}, {}, {"name "}, {"name"}},
        {"an escaped backslash before a trailing blank", "dir\\\\ \n", {"dir\\\\"}, {}, {"dir\\", "dir\\ "}, {"dir"}},
        {"a pattern that starts with a bracket", "[0-9]*.pdf # numbered\n", {"[0-9]*.pdf"}, {}, {"1.pdf"}, {"a.pdf"}},
        {"a comment that cuts a bracket open is named", "report[ #1]\n", {}, {{1, KeepLineFault::unclosedBracket}}, {}, {}},
        {"a # after an escaped space is the name's", "draft\\\\\\ #x\n", {"draft\\\\\\ #x"}, {}, {"draft\\ #x"}, {"draft\\ "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const ParsedKeepList parsed = parseKeepList(c.text);
        EXPECT_EQ(parsed.list.patterns, c.patterns);
        EXPECT_EQ(parsed.problems, c.problems);
        for (const std::string& name : c.kept)
            EXPECT_TRUE(parsed.list.matches(name)) << name;
        // An empty list of names makes this loop check nothing, so a row without such names says
        // only what is kept.
        for (const std::string& name : c.moved)
            EXPECT_FALSE(parsed.list.matches(name)) << name;
    }
}

// Whatever the name, the pattern "始终保留" writes for it is one line that
// reads back as itself and matches that name only, with a comment after it too.
TEST(SettingsFilesTest, AnExactNameIsWrittenSoThatItReadsBackAsThatName)
{
    // Names that need care somewhere: blanks at an end or nothing but blanks, a "#" that would
    // start a comment, characters with a meaning in patterns, and backslashes at or near the end,
    // where an added escape could pair up with them.
    const std::vector<std::string> names{
        "plain.txt", " leading space", "trailing space ", "  both ends  ", " ", "  ", "\ttab", "a #b", "#start",
        "x#y",       "a\t#b",          "[draft] notes.md", "[0-9]", "a*b?.txt", "back\\slash", "ends in backslash\\",
        "space after backslash\\ ", "]", "#", "# ",
    };
    for (const std::string& name : names) {
        // The quotation marks make blanks at either end of the name visible in a failure message.
        SCOPED_TRACE("“" + name + "”");
        const std::string pattern = keepPatternFor(name);
        // One pattern has to suit both files. For the name "[0-9]" this means it may be read
        // neither as a set of digits nor, in the categories file, as a heading.
        EXPECT_EQ(KeepListFile::refusal(pattern), std::nullopt);
        EXPECT_EQ(categoryPatternRefusal(pattern), std::nullopt);
        EXPECT_EQ(parseKeepList(pattern + "\n").list.patterns, std::vector<std::string>{pattern});
        // Blanks and a comment are put right after the pattern. A name that ends in a blank or a
        // backslash shows here whether its last character is escaped so that it does not merge
        // with what follows.
        EXPECT_EQ(parseKeepList(pattern + "   # kept by hand\n").list.patterns, std::vector<std::string>{pattern});
        // Built from the pattern directly, without parsing a line, so these three checks concern
        // matching alone and a mistake in reading lines cannot hide one in the pattern.
        const KeepList keep{{pattern}};
        EXPECT_TRUE(keep.matches(name));
        // One letter more at either end must already be too much: the pattern has to cover the
        // name from its first character to its last.
        EXPECT_FALSE(keep.matches(name + "x"));
        EXPECT_FALSE(keep.matches("x" + name));

        // A fresh tree for each name, so neither file exists before the first add and the last
        // check can expect an empty list.
        const test::TemporaryTree tree;
        EXPECT_TRUE(KeepListFile::add(pattern, tree / "keep"));
        EXPECT_TRUE(KeepListFile::load(tree / "keep").list.matches(name));
        // False means that nothing was added: the pattern is found in the file just written. That
        // works only if the stored line reads back as the same text.
        EXPECT_FALSE(KeepListFile::add(pattern, tree / "keep"));
        // The result lists the patterns that were really added, so a new one comes back and one
        // already there would be left out.
        EXPECT_EQ(CategoriesFile::add("名称", {pattern}, tree / "categories"), std::vector<std::string>{pattern});
        EXPECT_EQ(CategoriesFile::usable(tree / "categories").match(name, false), (CustomMatch{"名称", pattern}));
        EXPECT_TRUE(KeepListFile::remove(pattern, tree / "keep"));
        // usable throws when the file has problems, so this also shows that the file left after
        // the removal can still be read.
        EXPECT_TRUE(KeepListFile::usable(tree / "keep").patterns.empty());
    }
}

TEST(SettingsFilesTest, APatternToAddThatALineWouldNotKeepIsRefusedWithWhy)
{
    struct Case {
        const char* description;
        std::string pattern;
        // Empty when the keep list accepts the pattern.
        std::optional<ProblemCode> keep;
        std::optional<std::string> category; // the detail of categoryBadPattern
    };
    // Where several reasons could apply, the rows fix which one is given. "[ab] # x" is refused
    // for its comment, not for its likeness to a heading, and "# pw" is called no line at all,
    // since nothing is left once the comment is gone.
    const std::vector<Case> cases{
        {"a plain pattern", "*.kdbx", std::nullopt, std::nullopt},
        {"a leading space", " *.kdbx", ProblemCode::keepPatternBlankAtEnd, "blank-at-end"},
        {"a trailing tab", "*.kdbx\t", ProblemCode::keepPatternBlankAtEnd, "blank-at-end"},
        {"a comment", "*.kdbx  # pw", ProblemCode::keepPatternComment, "comment"},
        {"a # after a space", "notes #1.txt", ProblemCode::keepPatternComment, "comment"},
        {"an escaped # after a space", "notes \\#1.txt", std::nullopt, std::nullopt},
        {"a # inside a word", "C#.txt", std::nullopt, std::nullopt},
        {"only a comment", "# pw", ProblemCode::keepPatternNotALine, "not-a-line"},
        {"a bracket at the start", "[0-9]*.pdf", std::nullopt, std::nullopt},
        {"a folder pattern with a bracket at the start", "[0-9]*/", ProblemCode::keepLineHoldsSlash, std::nullopt},
        {"a pattern that reads as a heading", "[0-9]*[0-9]", std::nullopt, "not-a-line"},
        {"a pattern that reads as a heading with words after it", "[ab] c.txt", std::nullopt, "not-a-line"},
        {"a heading with a comment", "[ab] # x", ProblemCode::keepPatternComment, "comment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const std::optional<Problem> keep = KeepListFile::refusal(c.pattern);
        // Reduced to the code, so that an accepted pattern and a refused one can be compared in
        // one step and a refusal is never read through an empty optional.
        EXPECT_EQ(keep ? std::optional(keep->code) : std::nullopt, c.keep);
        const std::optional<Problem> category = categoryPatternRefusal(c.pattern);
        EXPECT_EQ(category ? std::optional(category->detail) : std::nullopt, c.category);
        // The detail alone tells the reasons apart here, so the code they share is checked
        // separately, and only when there is a refusal to look at.
        if (category) {
            EXPECT_EQ(category->code, ProblemCode::categoryBadPattern);
        }
    }
}

// Checks which lines become headings and which become patterns, above all for lines that start
// with "[", where both are possible. "[0-9]*.pdf" is a pattern, because text follows the closing
// bracket at once; "[发票] invoices" is a heading gone wrong, because a blank comes between.
TEST(SettingsFilesTest, ACategoriesFileIsReadAsThePersonPlainlyMeantIt)
{
    // The longest name accepted. The limit counts bytes, not characters, which is why a name of
    // only 86 characters can be too long.
    const std::string longest(255, 'a');
    // 86 Chinese characters: 258 bytes.
    std::string tooLong;
    // Each of these characters takes three bytes in UTF-8: 85 of them make 255 bytes and would
    // still fit, the 86th goes over.
    for (int i = 0; i < 86; ++i)
        tooLong += "发";
    struct Case {
        const char* description;
        std::string text;
        std::vector<CustomCategory> categories;
        // The line, counted from 1, and the code, in the order in which the problems are reported.
        std::vector<std::pair<int, ProblemCode>> problems;
    };
    const std::vector<Case> cases{
        {"a heading with a comment", "[发票]  # invoices\n*发票*\n", {{"发票", {"*发票*"}}}, {}},
        {"an indented heading", "   [发票]\t\n*发票*\n", {{"发票", {"*发票*"}}}, {}},
        {"a heading whose name holds a #", "[C# notes]\n*.cs\n[My #1]\n*.one\n", {{"C# notes", {"*.cs"}}, {"My #1", {"*.one"}}}, {}},
        {"patterns with blanks and comments", "[扫描]\n  *.pdf   # scans\n\t*.tiff\t\nscan\\ \n",
         {{"扫描", {"*.pdf", "*.tiff", "scan\\ "}}}, {}},
        {"patterns that start with a bracket", "[PDF]\n[0-9]*.pdf\n[0-9]*.pdf  # again\n[!.]*/\n",
         {{"PDF", {"[0-9]*.pdf", "[0-9]*.pdf", "[!.]*/"}}}, {}},
        {"a heading with a comment after a bracket pattern", "[PDF]\n[0-9]*.pdf\n[后面] # next\n*.md\n",
         {{"PDF", {"[0-9]*.pdf"}}, {"后面", {"*.md"}}}, {}},
        {"a heading left open is named", "[x]\n*.x\n[发票\n*.pdf\n", {{"x", {"*.x"}}}, {{3, ProblemCode::categoryBadHeading}}},
        {"a heading with words after it is named", "[x]\n*.x\n[发票] invoices\n*.pdf\n", {{"x", {"*.x"}}},
         {{3, ProblemCode::categoryBadHeading}}},
        {"a bracket pattern before any heading is named", "[0-9]*.pdf\n[x]\n*.x\n", {{"x", {"*.x"}}},
         {{1, ProblemCode::categoryPatternOutside}}},
        {"a name of 255 bytes", "[" + longest + "]\n*.a\n", {{longest, {"*.a"}}}, {}},
        {"a name of 256 bytes is named", "[" + longest + "b]\n*.a\n[ok]\n*.ok\n", {{"ok", {"*.ok"}}},
         {{1, ProblemCode::categoryNameTooLong}}},
        {"a name of 86 Chinese characters is named", "[" + tooLong + "]\n*.a\n", {}, {{1, ProblemCode::categoryNameTooLong}}},
        {"names that are no folder's are named", "[.]\n[..]\n[a/b]\n", {},
         {{1, ProblemCode::categoryBadName}, {2, ProblemCode::categoryBadName}, {3, ProblemCode::categoryBadName}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const ParsedCategories parsed = parseCategories(c.text);
        EXPECT_EQ(parsed.categories.categories, c.categories);
        // Only line and code are compared; the other fields of a problem are left out, so a change
        // to them does not disturb this table.
        std::vector<std::pair<int, ProblemCode>> problems;
        for (const Problem& problem : parsed.problems)
            problems.emplace_back(problem.line, problem.code);
        EXPECT_EQ(problems, c.problems);
        if (c.problems.empty()) {
            EXPECT_EQ(parseCategories(categoriesText(parsed.categories)).categories, parsed.categories);
        }
    }
    EXPECT_EQ(categoryNameRefusal(longest), std::nullopt);
    EXPECT_EQ(categoryNameRefusal(longest + "b"), ProblemCode::categoryNameTooLong);
    EXPECT_EQ(categoryNameRefusal(tooLong), ProblemCode::categoryNameTooLong);
    // Put in brackets this name gives "[a] # b]", which reads as the heading "a" with a comment
    // after it. It would silently name another category.
    EXPECT_EQ(categoryNameRefusal("a] # b"), ProblemCode::categoryBadName);
}

// What "categories add" writes is what the file then reads: the category and
// its patterns, and nothing else changed.
TEST(SettingsFilesTest, WhatCategoriesAddWritesReadsBackAsTheSamePatterns)
{
    struct Case {
        const char* description;
        std::string name;
        std::vector<std::string> patterns;
        // A file name that must land in the category, or empty to skip that check.
        std::string nameThatGoesThere;
    };
    const std::vector<Case> cases{
        {"a pattern that starts with a bracket", "A", {"[0-9]*.pdf"}, "2024.pdf"},
        {"a folder pattern that starts with a bracket", "A", {"[!.]*/"}, ""},
        {"a name with a #", "C# notes", {"*.cs"}, "main.cs"},
        {"a name with a space at either end", " 空格 ", {"*.space"}, "a.space"},
        {"an escaped # after a space", "笔记", {"notes \\#1.txt"}, "notes #1.txt"},
        {"an escaped trailing space", "笔记", {"name\\ "}, "name "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const test::TemporaryTree tree;
        // The file starts with a comment, a pattern with a comment after it and two categories, so
        // there is something on either side of a blank line that the add could disturb.
        const fs::path file = tree.file("categories", "# mine\n[前面]\n*.first  # first\n\n[发票]\n*发票*\n");
        // The refusals come first and end the test when they fail: the rows are meant to be
        // patterns and names that a caller is told are fine, and those must then be written.
        ASSERT_EQ(categoryNameRefusal(c.name), std::nullopt);
        for (const std::string& pattern : c.patterns)
            ASSERT_EQ(categoryPatternRefusal(pattern), std::nullopt) << pattern;
        EXPECT_EQ(CategoriesFile::add(c.name, c.patterns, file), c.patterns);
        // Added a second time to a category that is there, the same holds.
        EXPECT_EQ(CategoriesFile::add(c.name, c.patterns, file), std::vector<std::string>{});
        // The categories are compared in order: the new one comes after the two that were there,
        // and adding it twice has neither repeated the category nor its patterns.
        const CategoriesFile::Loaded loaded = CategoriesFile::load(file);
        EXPECT_TRUE(loaded.usable());
        EXPECT_EQ(loaded.categories.categories,
                  (std::vector<CustomCategory>{{"前面", {"*.first"}}, {"发票", {"*发票*"}}, {c.name, c.patterns}}));
        if (!c.nameThatGoesThere.empty()) {
            // The match names both the category and the pattern that decided it, so "2024.pdf" has
            // to be claimed by "[0-9]*.pdf" and not merely by some pattern.
            EXPECT_EQ(loaded.categories.match(c.nameThatGoesThere, false), (CustomMatch{c.name, c.patterns.front()}));
        }
        // Taking away the last pattern leaves the category in place with an empty heading. That is
        // why the next call, whose empty list stands for the category itself, still finds
        // something to remove and returns true.
        EXPECT_TRUE(CategoriesFile::remove(c.name, c.patterns, file));
        EXPECT_TRUE(CategoriesFile::remove(c.name, {}, file));
        EXPECT_EQ(CategoriesFile::usable(file).categories,
                  (std::vector<CustomCategory>{{"前面", {"*.first"}}, {"发票", {"*发票*"}}}));
    }

    // A pattern that has a comment after it in the file is found by its pattern.
    const test::TemporaryTree tree;
    const fs::path file = tree.file("categories", "[前面]\n*.first  # first\n");
    // Nothing is added, since the comparison is with the pattern as read and not with the raw line
    // "*.first  # first".
    EXPECT_EQ(CategoriesFile::add("前面", {"*.first"}, file), std::vector<std::string>{});
    EXPECT_TRUE(CategoriesFile::remove("前面", {"*.first"}, file));
    // The whole line goes, its comment included, while the heading stays.
    EXPECT_EQ(test::contentsOf(file), "[前面]\n");
}

// Lines that would not read back as written are never written, even by a
// caller that skipped the refusals.
TEST(SettingsFilesTest, ALineThatWouldNotReadBackIsNeverWritten)
{
    struct Case {
        const char* description;
        // Gets both paths, though each row changes one file, so that the loop can check afterwards
        // that neither was touched.
        std::function<void(const fs::path& keep, const fs::path& categories)> change;
    };
    // One bad pattern stops the whole call: with "*.ok" and "[ab]" in a new category, neither the
    // heading nor the good pattern may reach the file.
    const std::vector<Case> cases{
        {"a keep pattern with a leading space", [](const fs::path& keep, const fs::path&) { KeepListFile::add(" x", keep); }},
        {"a keep pattern with a comment", [](const fs::path& keep, const fs::path&) { KeepListFile::add("x # y", keep); }},
        {"a keep pattern that is a comment", [](const fs::path& keep, const fs::path&) { KeepListFile::add("#x", keep); }},
        {"a category pattern that reads as a heading",
         [](const fs::path&, const fs::path& categories) { CategoriesFile::add("已有", {"[ab]"}, categories); }},
        {"a category pattern that reads as a heading, in a new category",
         [](const fs::path&, const fs::path& categories) { CategoriesFile::add("新", {"*.ok", "[ab]"}, categories); }},
        {"a category pattern with a comment",
         [](const fs::path&, const fs::path& categories) { CategoriesFile::add("已有", {"*.pdf # x"}, categories); }},
        {"a category name whose heading reads as another",
         [](const fs::path&, const fs::path& categories) { CategoriesFile::add("a] # b", {"*.x"}, categories); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const test::TemporaryTree tree;
        const fs::path keep = tree.file("keep", "*.kdbx\n");
        const fs::path categories = tree.file("categories", "[已有]\n*.old\n");
        // The writer gives one code for all of these rows, not the particular reasons that the
        // refusals give, because it judges the outcome: the text would not read back as what was
        // asked for.
        EXPECT_EQ(failureOf([&] { c.change(keep, categories); }), ProblemCode::settingsNotReadBack);
        EXPECT_EQ(test::contentsOf(keep), "*.kdbx\n");
        EXPECT_EQ(test::contentsOf(categories), "[已有]\n*.old\n");
    }
}

// A settings file that is a link (GNU Stow, home-manager, chezmoi) is read
// through it; one that leads to no regular file is named as a link with
// where it leads, and nothing of it is used.
TEST(SettingsFilesTest, ASettingsFileThatIsALinkIsReadOrNamedAsALink)
{
    // A row either makes links that can be read, with no problem expected, or links that cannot,
    // with the code and the place the problem has to name.
    struct Case {
        const char* description;
        std::function<void(const test::TemporaryTree&)> make; // makes config/keep and config/categories
        std::optional<ProblemCode> problem;
        // Only its last part is compared, with the folder that holds the named path. For "gone"
        // the problem has to name a path such as "gone/keep" below the root of the tree.
        fs::path leadsTo; // in the tree: what the problem names
    };
    // A relative target is resolved from the folder that holds the link, here "config", hence the
    // "../" in the rows. The target need not exist when the link is made, which is what allows
    // links to nothing.
    const auto linkBoth = [](const test::TemporaryTree& tree, const fs::path& target) {
        fs::create_directories(tree / "config");
        fs::create_symlink(target / "keep", tree / "config" / "keep");
        fs::create_symlink(target / "categories", tree / "config" / "categories");
    };
    const auto dotfiles = [](const test::TemporaryTree& tree) {
        tree.file("dotfiles/keep", "*.kdbx  # passwords\n");
        tree.file("dotfiles/categories", "[发票]\n*发票*\n");
    };
    // The rows hold the two helpers above by reference, so those must outlive the loop that calls
    // make.
    const std::vector<Case> cases{
        {"a relative link to a file",
         [&](const test::TemporaryTree& tree) { dotfiles(tree); linkBoth(tree, "../dotfiles"); }, std::nullopt, {}},
        {"an absolute link to a file",
         [&](const test::TemporaryTree& tree) { dotfiles(tree); linkBoth(tree, tree / "dotfiles"); }, std::nullopt, {}},
        {"a link to a link to a file",
         [&](const test::TemporaryTree& tree) {
             dotfiles(tree);
             // Adds a second step: "config/keep" leads to "current/keep", and "current" is itself
             // a link to "dotfiles".
             fs::create_directory_symlink("dotfiles", tree / "current");
             linkBoth(tree, "../current");
         },
         std::nullopt, {}},
        {"a folder of settings that is a link",
         [&](const test::TemporaryTree& tree) { dotfiles(tree); fs::create_directory_symlink("dotfiles", tree / "config"); },
         std::nullopt, {}},
        {"a link to nothing",
         [&](const test::TemporaryTree& tree) { linkBoth(tree, "../gone"); }, ProblemCode::settingsLinkMissing, "gone"},
        {"a link through a file",
         [&](const test::TemporaryTree& tree) { tree.file("plain", "x"); linkBoth(tree, "../plain"); },
         ProblemCode::settingsLinkMissing, "plain"},
        {"a link to a folder",
         [&](const test::TemporaryTree& tree) {
             // Folders with the names of the settings files, so that the links resolve but end at
             // something that cannot be read as a file.
             fs::create_directories(tree / "dotfiles" / "keep");
             fs::create_directories(tree / "dotfiles" / "categories");
             linkBoth(tree, "../dotfiles");
         },
         ProblemCode::settingsLinkToFolder, "dotfiles"},
        {"a link to a pipe",
         [&](const test::TemporaryTree& tree) {
             fs::create_directories(tree / "dotfiles");
             // Opening a pipe for reading normally waits for a writer, and there is none here, so
             // a loader that opened it without looking at its type first would hang. A failed
             // ASSERT leaves only this lambda, not the test.
             ASSERT_EQ(::mkfifo((tree / "dotfiles" / "keep").c_str(), 0600), 0);
             ASSERT_EQ(::mkfifo((tree / "dotfiles" / "categories").c_str(), 0600), 0);
             linkBoth(tree, "../dotfiles");
         },
         ProblemCode::settingsLinkNotFile, "dotfiles"},
        {"a link to itself",
         [&](const test::TemporaryTree& tree) {
             fs::create_directories(tree / "config");
             // The target is relative to the link's own folder, so the link names itself.
             fs::create_symlink("keep", tree / "config" / "keep");
             fs::create_symlink("categories", tree / "config" / "categories");
         },
         ProblemCode::settingsLinkLoop, "config"},
        {"two links that lead to each other",
         [&](const test::TemporaryTree& tree) {
             fs::create_directories(tree / "config");
             fs::create_symlink("keep.other", tree / "config" / "keep");
             fs::create_symlink("keep", tree / "config" / "keep.other");
             fs::create_symlink("categories.other", tree / "config" / "categories");
             fs::create_symlink("categories", tree / "config" / "categories.other");
         },
         ProblemCode::settingsLinkLoop, "config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const test::TemporaryTree tree;
        c.make(tree);
        const fs::path keep = tree / "config" / "keep";
        const fs::path categories = tree / "config" / "categories";
        // load reports problems in its result instead of throwing, which lets the test look at
        // them; usable, further down, throws for the same files.
        const KeepListFile::Loaded keepList = KeepListFile::load(keep);
        const CategoriesFile::Loaded custom = CategoriesFile::load(categories);
        // Readable links must give the same content however many steps lead to it. The checks
        // below are for the broken ones, so the row ends here.
        if (!c.problem) {
            EXPECT_TRUE(keepList.usable());
            EXPECT_EQ(keepList.list.patterns, std::vector<std::string>{"*.kdbx"});
            EXPECT_TRUE(custom.usable());
            EXPECT_EQ(custom.categories.categories, (std::vector<CustomCategory>{{"发票", {"*发票*"}}}));
            continue;
        }
        // Puts both files through the same checks. The pairs hold copies of the path and the
        // problems.
        for (const auto& [file, problems] : {std::pair{keep, keepList.problems}, std::pair{categories, custom.problems}}) {
            SCOPED_TRACE(file.filename().string());
            // Has to stop the test when it fails, because the lines below read the first problem.
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].code, *c.problem);
            // The problem's path is the settings file as it was asked for; where the link leads
            // goes into the detail instead.
            EXPECT_EQ(problems[0].path, file);
            // What it leads to: the target in the folder named, or the first link of a loop.
            const fs::path named = problems[0].detail;
            EXPECT_EQ(named.parent_path().filename(), c.leadsTo.filename()) << named;
            // Shows that the detail is a full path and not the text stored in the link, which
            // would begin with "../" for most of these rows.
            EXPECT_TRUE(named.string().starts_with(tree.root().string())) << named;
        }
        EXPECT_FALSE(keepList.usable());
        EXPECT_THROW(KeepListFile::usable(keep), KeepListFile::KeepListUnusable);
        EXPECT_THROW(CategoriesFile::usable(categories), CategoriesFile::CategoriesUnusable);
        // Nothing is written over a link that leads nowhere: it stays as it was.
        EXPECT_EQ(failureOf([&] { KeepListFile::add("x.txt", keep); }), c.problem);
        EXPECT_EQ(failureOf([&] { CategoriesFile::add("发票", {"*.ofd"}, categories); }), c.problem);
        EXPECT_TRUE(isLink(keep));
        EXPECT_TRUE(isLink(categories));
    }
}

// Every change made through a link goes to the file it leads to, replaced in
// its own folder; the link stays a link.
TEST(SettingsFilesTest, AChangeToALinkedSettingsFileWritesThroughTheLink)
{
    struct Case {
        const char* description;
        std::function<void(const fs::path& keep, const fs::path& categories)> change;
        // The full text expected, comments included, since a change may touch no line but its own.
        std::string keepAfter;
        std::string categoriesAfter;
    };
    const std::vector<Case> cases{
        {"added to",
         [](const fs::path& keep, const fs::path& categories) {
             KeepListFile::add("todo.txt", keep);
             CategoriesFile::add("发票", {"*.ofd"}, categories);
         },
         "*.kdbx  # passwords\ntodo.txt\n", "[发票]\n*发票*\n*.ofd\n"},
        {"taken from",
         [](const fs::path& keep, const fs::path& categories) {
             KeepListFile::remove("*.kdbx", keep);
             CategoriesFile::remove("发票", {"*发票*"}, categories);
         },
         "", "[发票]\n"},
        {"a line taken off",
         [](const fs::path& keep, const fs::path& categories) {
             KeepListFile::removeLine(1, keep);
             CategoriesFile::removeLine(1, categories);
         },
         "", "*发票*\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const test::TemporaryTree tree;
        const fs::path keepTarget = tree.file("dotfiles/verandel/keep", "*.kdbx  # passwords\n");
        const fs::path categoriesTarget = tree.file("dotfiles/verandel/categories", "[发票]\n*发票*\n");
        fs::create_directories(tree / "config" / "Verandel");
        // "../dotfiles" is resolved from "config", so this leads to the "dotfiles" folder at the
        // root of the tree, where the real files are.
        fs::create_directory_symlink("../dotfiles", tree / "config" / "dotfiles");
        const fs::path keep = tree / "config" / "Verandel" / "keep";
        const fs::path categories = tree / "config" / "Verandel" / "categories";
        // One link straight to the file, one through a linked folder.
        fs::create_symlink("../../dotfiles/verandel/keep", keep);
        // From "config/Verandel" this goes through the linked folder "config/dotfiles", so both a
        // folder link and a file link lie on the way to the target.
        fs::create_symlink("../dotfiles/verandel/categories", categories);

        c.change(keep, categories);
        EXPECT_TRUE(isLink(keep));
        EXPECT_TRUE(isLink(categories));
        // Read at the target's own path first, which shows that the change arrived there; reading
        // through the link afterwards shows that the link still leads to the changed file.
        EXPECT_EQ(test::contentsOf(keepTarget), c.keepAfter);
        EXPECT_EQ(test::contentsOf(categoriesTarget), c.categoriesAfter);
        EXPECT_EQ(test::contentsOf(keep), c.keepAfter);
        // No temporary file is left beside the link or the target.
        for (const fs::path& folder : {tree / "config" / "Verandel", tree / "dotfiles" / "verandel"}) {
            std::vector<std::string> names = test::namesIn(folder);
            // A folder is listed in no particular order, so the names are sorted before they are
            // compared.
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, (std::vector<std::string>{"categories", "keep"})) << folder;
        }
    }
}

} // namespace
