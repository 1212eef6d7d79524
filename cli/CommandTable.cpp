// The commands and the actions they take: names, operands and help texts.
// The options are in OptionTable.cpp, the look-ups in CommandLookup.cpp.

#include "CommandTable.hpp"

#include <QtGlobal>

namespace verandel::CommandLine {

// Each row follows the member order of CommandSpec: value, typed name, operands, summary, page. A
// new command needs a row here as well as a case in dispatch(), because commandSpec() does not
// check that it found one. QT_TRANSLATE_NOOP only marks a text for extraction and leaves it
// untranslated, so the table does not depend on when the translations are installed. Whoever shows
// a text must translate it in the context "CommandLine", and changing a source text parts it from
// its existing translation.
const std::vector<CommandSpec>& commands()
{
    // Built on the first call and constant from then on, which is what lets the look-ups hand out
    // pointers into it. The help row has null for summary and page, so a reader must test for that
    // before using them. Pages carry their own line breaks and end with one. Figures in the texts,
    // such as the 10m named for --settle, are plain wording: changing a default in the code does
    // not change them.
    static const std::vector<CommandSpec> all{
        {Command::preview, "preview", QT_TRANSLATE_NOOP("CommandLine", "[文件夹]"),
         QT_TRANSLATE_NOOP("CommandLine", "扫描文件夹（默认：桌面），列出整理计划"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "扫描文件夹（默认：桌面）的顶层项目并列出整理计划：名称、目标分类、大小、修改时间，\n"
                           "以及待整理、分类、跳过三个数字。不移动任何东西。\n")},
        {Command::apply, "apply", QT_TRANSLATE_NOOP("CommandLine", "[文件夹]"),
         QT_TRANSLATE_NOOP("CommandLine", "扫描并移动可移动的项目；每次整理都写入整理记录，可以撤销"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "扫描文件夹（默认：桌面），选中每个可移动的项目，列出计划，确认后移到「桌面分类」中的\n"
                           "分类文件夹。在终端上会先询问；没有终端时必须加 --yes，否则不做任何事。\n")},
        {Command::history, "history", QT_TRANSLATE_NOOP("CommandLine", "[show|close 批次编号]"),
         QT_TRANSLATE_NOOP("CommandLine", "列出整理记录，最新的在前"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "列出整理记录中的每一批整理，最新的在前：编号、时间、原文件夹、状态。\n"
                           "show 列出一批整理中的每个项目：名称、移到的分类文件夹，以及它现在在哪里\n"
                           "（在分类文件夹中、已回到原位置或找不到）。批次编号可以只给开头部分。\n"
                           "close 关闭一批剩下的项目都找不到的整理：不再恢复剩下的项目，\n"
                           "撤销时也不再选中它。关闭不移动也不删除任何文件。\n")},
        {Command::undo, "undo", QT_TRANSLATE_NOOP("CommandLine", "批次编号|--last"),
         QT_TRANSLATE_NOOP("CommandLine", "撤销一批整理"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "把一批整理移回原位置。批次编号可以是完整编号，也可以是只对应一批的开头部分；\n"
                           "--last 选择最新一批还有项目可以移回的整理：已关闭的、剩下的项目都找不到的\n"
                           "批次不算。在终端上会先询问；没有终端时必须加 --yes。\n"
                           "--only 只移回这批中名称相符的项目，其余的留在分类文件夹中，以后还可以撤销。\n")},
        {Command::find, "find", QT_TRANSLATE_NOOP("CommandLine", "名称或模式…"),
         QT_TRANSLATE_NOOP("CommandLine", "在所有整理记录中按名称查找移动过的项目，看它现在在哪里"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "在整理记录的每一批整理中查找名称相符的项目，最新的在前：名称、批次（编号开头和时间）、\n"
                           "原文件夹、分类，以及它现在在哪里（在分类文件夹中、已回到原位置或找不到，按撤销时的\n"
                           "身份检查）。模式是 shell 通配模式（* ? [...]），与项目的名称比较，不区分大小写。\n"
                           "要只放回找到的项目，对它的批次运行 undo，只给出它的名称。\n")},
        {Command::keep, "keep", QT_TRANSLATE_NOOP("CommandLine", "[list | add|remove 名称或模式…]"),
         QT_TRANSLATE_NOOP("CommandLine", "查看或修改保留列表：匹配的项目从不移动"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "保留列表中的项目在每个文件夹里都留在原处：扫描时列为跳过，从不移动。\n"
                           "列表是文件 ~/.config/Verandel/keep（或 $XDG_CONFIG_HOME/Verandel/keep），每行一个\n"
                           "shell 通配模式（* ? [...]），与项目的名称比较；以 # 开头的行和空行不计。要按字面\n"
                           "保留含有 * ? [ ] 的名称，在这些字符前加 \\。\n")},
        {Command::categories, "categories", QT_TRANSLATE_NOOP("CommandLine", "[list | check | add 分类 模式… | remove 分类 [模式…]]"),
         QT_TRANSLATE_NOOP("CommandLine", "查看或修改你的分类：匹配的项目放进你起名的分类文件夹"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "你的分类在「按文件类型」整理时先于文件类型表：按文件中的顺序，第一个匹配的分类决定\n"
                           "项目放进哪个分类文件夹；都不匹配的项目照常按类型分类。「按修改月份」时不使用它们。\n"
                           "分类是文件 ~/.config/Verandel/categories（或 $XDG_CONFIG_HOME/Verandel/categories）：\n"
                           "“[分类名]”一行开始一个分类，下面每行一个 shell 通配模式，与项目的名称比较，不区分\n"
                           "大小写（*.pdf 也匹配 SCAN.PDF）；以“/”结尾的模式只匹配文件夹，其他模式只匹配文件。\n"
                           "以 # 开头的行和空行不计。check 检查文件，有问题时逐行列出。\n")},
        {Command::schedule, "schedule", QT_TRANSLATE_NOOP("CommandLine", "[list | add [文件夹] --daily|--weekly|--watch | remove]"),
         QT_TRANSLATE_NOOP("CommandLine", "查看、打开或关闭一个文件夹的自动整理"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "自动整理由 systemd 用户管理器按时运行 verandel apply：每天或每周 9 点后半小时内的某个\n"
                           "时刻，电脑关着时错过的一次在下次开机后补上。每次运行都写入整理记录，可以撤销，并发出\n"
                           "桌面通知。只移动在给定时长内没有改动过的项目（默认 1 天）。\n"
                           "list 列出每个有自动整理的文件夹、它的设置、下次运行的时间和上次运行做了什么。\n"
                           "add 为文件夹（默认：桌面）打开自动整理，已有的设置被替换；remove 关闭它。\n"
                           "单元文件写在 ~/.config/systemd/user（或 $XDG_CONFIG_HOME/systemd/user）。\n"
                           "没有 systemd 用户管理器时不做任何改动。\n"
                           "--watch 不按时运行，而是写入并启动一个一直运行 verandel watch 的用户服务：文件夹里\n"
                           "的新项目静置下来后就整理（见 verandel help watch）。\n")},
        {Command::watch, "watch", QT_TRANSLATE_NOOP("CommandLine", "[文件夹]"),
         QT_TRANSLATE_NOOP("CommandLine", "一直监视文件夹，新项目静置下来后就整理"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "用 inotify 监视文件夹（默认：桌面）的顶层，直到按 Ctrl+C 或收到 SIGTERM。文件夹里有\n"
                           "改动后，等到静置时长（--settle，默认 10m）内再没有改动，就像一次无人值守的 apply 一样\n"
                           "整理：只移动这么久没有改动的项目，不询问，整理后发出可以撤销的桌面通知。一批改动只整理\n"
                           "一次、只发一个通知。留在原处的项目（保留的、正在使用的、未下载完的、有冲突的）\n"
                           "在它们改动之前不会让它再运行。只看顶层，不看文件夹里面；网络文件系统上别的电脑做的\n"
                           "改动 inotify 看不到，所以不监视那里的文件夹。另一个 Verandel 正在写入整理记录时等它写完。\n")},
        {Command::help, "help", QT_TRANSLATE_NOOP("CommandLine", "[命令]"), nullptr, nullptr},
    };
    return all;
}

// A name is unique only within its own table: "add" and "remove" are also categories and schedule
// actions, which is why each command has its own look-up.
const std::vector<KeepActionSpec>& keepActions()
{
    // The flag is set where the action is pointless without a pattern: "keep list" stands alone,
    // while "keep add" needs something to add.
    static const std::vector<KeepActionSpec> all{
        {KeepAction::list, "list", false},
        {KeepAction::add, "add", true},
        {KeepAction::remove, "remove", true},
    };
    return all;
}

// The rows are not in the order of the enum: check is second here but last in CategoriesAction.
// Find a row by its name or action, never by using the enum value as an index.
const std::vector<CategoriesActionSpec>& categoriesActions()
{
    // The number tells what must follow the action, not how much may. "categories add" needs a
    // name and a pattern, hence 2; "categories remove" is content with a name, hence 1, and
    // patterns after it are optional.
    static const std::vector<CategoriesActionSpec> all{
        {CategoriesAction::list, "list", 0},
        {CategoriesAction::check, "check", 0},
        {CategoriesAction::add, "add", 2},
        {CategoriesAction::remove, "remove", 1},
    };
    return all;
}

// The folder and the options are separate matters: remove takes a folder just as add does, but has
// no options of its own.
const std::vector<ScheduleActionSpec>& scheduleActions()
{
    // An empty option list means that no option belongs to that action alone, not that it accepts
    // none. An option that makes sense only when a schedule is set up belongs in the list of add,
    // besides its own row in options().
    static const std::vector<ScheduleActionSpec> all{
        {ScheduleAction::list, "list", false, {}},
        {ScheduleAction::add, "add", true,
         {Option::daily, Option::weekly, Option::watch, Option::settle, Option::propose, Option::by, Option::includeFolders,
          Option::olderThan, Option::keepBoth, Option::duplicates}},
        {ScheduleAction::remove, "remove", true, {}},
    };
    return all;
}

// Unlike the other action tables, this one has no list row to act as the default, so the first row
// has no special meaning. Plain "history" is the case with no action at all.
const std::vector<HistoryActionSpec>& historyActions()
{
    static const std::vector<HistoryActionSpec> all{
        {HistoryAction::show, "show"},
        {HistoryAction::close, "close"},
    };
    return all;
}

} // namespace verandel::CommandLine
