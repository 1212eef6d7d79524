// Every option: its spellings, its value, the commands that take it and its help.

#include "CommandTable.hpp"

#include <QtGlobal>

#include <algorithm>

namespace verandel::CommandLine {

namespace {

// Builds the uses of an option whose help reads the same for all its commands. Each use names only
// its command and no help of its own, so helpFor falls back to the option's general text. A row
// that needs different wording for some command spells its uses out in braces instead, as --only
// does for undo.
std::vector<OptionUse> usedBy(std::initializer_list<Command> takers)
{
    std::vector<OptionUse> uses;
    for (const Command command : takers)
        uses.push_back({command});
    return uses;
}

} // namespace

// True when one of the uses names the command. An option with no uses, such as --version, is taken
// by no command, so it has to be recognised without asking here.
bool OptionSpec::takenBy(Command command) const
{
    return std::any_of(uses.begin(), uses.end(), [&](const OptionUse& use) { return use.command == command; });
}

bool OptionSpec::spelled(std::string_view spelling) const
{
    // The comparison is exact, so an abbreviation such as --dry does not match --dry-run, and a
    // value joined to the spelling would not match either. Most rows leave the short name empty;
    // without the emptiness test, an empty argument would match each of them.
    return spelling == name || (!shortName.empty() && spelling == shortName);
}

// Gives the source text of the help, which QT_TRANSLATE_NOOP marks for translation but does not
// translate. The caller has to look it up in the "CommandLine" context when it prints it, and has
// to allow for null.
const char* OptionSpec::helpFor(Command command) const
{
    for (const OptionUse& use : uses) {
        // A use without help does not end the search with null; it leads to the general text. For
        // --dry-run, undo gets its own sentence, while apply is listed without one and gets the
        // text below.
        if (use.command == command && use.help != nullptr)
            return use.help;
    }
    // Also reached for a command that does not take the option, so a result here is no sign that
    // it does; takenBy answers that. It is null for --version, and for --yes with any command but
    // apply and undo, since those rows have no general help.
    return help;
}

// The single table that describes the options. Adding one means adding a row whose uses list the
// commands that accept it; takenBy and helpFor then follow from that row.
const std::vector<OptionSpec>& options()
{
    // Built on the first call and kept until the program ends. Rows are filled by position: after
    // the short spelling come whether a value follows, the values accepted and the value's name in
    // the help. Then come two flags, the first set for --only and --except, which may be repeated,
    // the second for --help and --version. Swapping those two would still compile. The uses and
    // the general help follow, and --wait-for-lock alone sets one more field after them.
    static const std::vector<OptionSpec> all{
        {Option::by, "--by", {}, true, {"kind", "month"}, nullptr, false, false,
         usedBy({Command::preview, Command::apply, Command::schedule, Command::watch}),
         QT_TRANSLATE_NOOP("CommandLine", "分类方式：kind（按文件类型，默认）或 month（按修改月份）；\n"
                                          "也接受「按文件类型」「按修改月份」")},
        {Option::includeFolders, "--include-folders", {}, false, {}, nullptr, false, false,
         usedBy({Command::preview, Command::apply, Command::schedule, Command::watch}), QT_TRANSLATE_NOOP("CommandLine", "把文件夹也一起整理")},
        {Option::olderThan, "--older-than", {}, true, {}, QT_TRANSLATE_NOOP("CommandLine", "时长"), false, false,
         usedBy({Command::preview, Command::apply, Command::schedule}),
         QT_TRANSLATE_NOOP("CommandLine", "只整理至少这么久没有改动的项目（如 30m、12h、2d、1w）；\n"
                                          "文件夹按里面最新的改动算。其余的列为跳过")},
        {Option::daily, "--daily", {}, false, {}, nullptr, false, false, usedBy({Command::schedule}),
         QT_TRANSLATE_NOOP("CommandLine", "每天整理一次")},
        {Option::weekly, "--weekly", {}, false, {}, nullptr, false, false, usedBy({Command::schedule}),
         QT_TRANSLATE_NOOP("CommandLine", "每周一整理一次")},
        {Option::watch, "--watch", {}, false, {}, nullptr, false, false, usedBy({Command::schedule}),
         QT_TRANSLATE_NOOP("CommandLine", "有新项目时整理：一直运行 verandel watch")},
        {Option::settle, "--settle", {}, true, {}, QT_TRANSLATE_NOOP("CommandLine", "时长"), false, false,
         usedBy({Command::watch, Command::schedule}),
         QT_TRANSLATE_NOOP("CommandLine", "最后一次改动后等这么久再整理（默认 10m；如 30s、5m、2h，最多 7d）；\n"
                                          "也只整理这么久没有改动的项目")},
        {Option::propose, "--propose", {}, false, {}, nullptr, false, false, usedBy({Command::watch, Command::schedule}),
         QT_TRANSLATE_NOOP("CommandLine", "只提醒我，不自动移动：通知里点“整理”才移动")},
        {Option::keepBoth, "--keep-both", {}, false, {}, nullptr, false, false,
         usedBy({Command::apply, Command::schedule, Command::watch}),
         QT_TRANSLATE_NOOP("CommandLine", "分类文件夹中已有同名项目时也移动：以下一个空闲的名称保留两者，\n"
                                          "如“报告 (2).pdf”。撤销时恢复原来的名称")},
        {Option::duplicates, "--duplicates", {}, false, {}, nullptr, false, false,
         usedBy({Command::apply, Command::schedule, Command::watch}),
         QT_TRANSLATE_NOOP("CommandLine", "与分类文件夹中的同名项目内容相同（逐字节比较）的项目放进「桌面分类/重复」；\n"
                                          "与 --keep-both 一起时，其余同名项目以新名称保留。从不删除任何文件")},
        {Option::only, "--only", {}, true, {}, QT_TRANSLATE_NOOP("CommandLine", "名称"), true, false,
         {{Command::apply},
          {Command::undo, QT_TRANSLATE_NOOP("CommandLine", "只移回这个项目，或与这个通配模式相符的项目（不区分大小写）；\n"
                                                           "可以重复")}},
         QT_TRANSLATE_NOOP("CommandLine", "只移动这个项目，或与这个通配模式相符的项目；可以重复")},
        {Option::except, "--except", {}, true, {}, QT_TRANSLATE_NOOP("CommandLine", "名称"), true, false,
         usedBy({Command::apply}), QT_TRANSLATE_NOOP("CommandLine", "不移动这个项目，或与这个通配模式相符的项目；可以重复")},
        {Option::last, "--last", {}, false, {}, nullptr, false, false, usedBy({Command::undo}),
         QT_TRANSLATE_NOOP("CommandLine", "最新一批还有项目可以移回的整理")},
        {Option::yes, "--yes", "-y", false, {}, nullptr, false, false,
         {{Command::apply, QT_TRANSLATE_NOOP("CommandLine", "不询问，直接移动")},
          {Command::undo, QT_TRANSLATE_NOOP("CommandLine", "不询问，直接撤销")}},
         nullptr},
        {Option::quiet, "--quiet", "-q", false, {}, nullptr, false, false,
         {{Command::apply, QT_TRANSLATE_NOOP("CommandLine", "只输出结果和需要处理的项目；与 --dry-run 一起时\n"
                                                            "只输出计划的三个数字")},
          {Command::undo}},
         QT_TRANSLATE_NOOP("CommandLine", "只输出结果和需要处理的项目")},
        {Option::dryRun, "--dry-run", "-n", false, {}, nullptr, false, false,
         {{Command::apply}, {Command::undo, QT_TRANSLATE_NOOP("CommandLine", "只列出会移回的项目，不移动任何项目")}},
         QT_TRANSLATE_NOOP("CommandLine", "只列出计划，不移动任何项目")},
        {Option::notify, "--notify", {}, false, {}, nullptr, false, false, usedBy({Command::apply}),
         QT_TRANSLATE_NOOP("CommandLine", "整理后发出桌面通知，可从通知撤销")},
        {Option::waitForLock, "--wait-for-lock", {}, true, {}, QT_TRANSLATE_NOOP("CommandLine", "时长"), false, false,
         usedBy({Command::apply}),
         QT_TRANSLATE_NOOP("CommandLine", "另一个 Verandel 正在写入整理记录时，最多等这么久（默认 10m；\n"
                                          "如 30s、5m）再移动，而不是立即失败。自动整理就这样运行"),
         true},
        {Option::json, "--json", {}, false, {}, nullptr, false, false,
         usedBy({Command::preview, Command::apply, Command::history, Command::undo, Command::find, Command::keep,
                 Command::categories, Command::schedule}),
         QT_TRANSLATE_NOOP("CommandLine", "以 JSON 文档输出")},
        {Option::help, "--help", "-h", false, {}, nullptr, false, true,
         usedBy({Command::preview, Command::apply, Command::history, Command::undo, Command::find, Command::keep,
                 Command::categories, Command::schedule, Command::watch}),
         QT_TRANSLATE_NOOP("CommandLine", "显示此帮助")},
        // The overview's last line names it; no command's page does.
        {Option::version, "--version", {}, false, {}, nullptr, false, true, {}, nullptr},
    };
    // Returned by reference to a const vector that never grows, so a pointer to one of its rows
    // stays valid between calls.
    return all;
}

} // namespace verandel::CommandLine
