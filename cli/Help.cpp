#include "Help.hpp"

#include <QCoreApplication>

#include <vector>

namespace verandel::CommandLine {

namespace {

const char* const overviewText = QT_TRANSLATE_NOOP(
    "CommandLine",
    "用法：\n"
    "  verandel                    打开窗口，整理桌面\n"
    "  verandel 文件夹             打开窗口并立即扫描该文件夹\n"
    "  verandel preview [文件夹] [--by kind|month] [--include-folders] [--json]\n"
    "  verandel apply [文件夹] [--by kind|month] [--include-folders]\n"
    "                 [--only 名称]… [--except 名称]… [--yes] [--quiet] [--dry-run] [--json]\n"
    "  verandel history [show 批次编号] [--json]\n"
    "  verandel undo 批次编号|--last [--yes] [--quiet] [--json]\n"
    "  verandel keep [list] [--json] | keep add|remove 名称或模式…\n"
    "  verandel help [命令] | --help | --version\n"
    "\n"
    "命令：\n"
    "  preview   扫描文件夹（默认：桌面），列出整理计划\n"
    "  apply     扫描并移动可移动的项目；每次整理都写入整理记录，可以撤销\n"
    "  history   列出整理记录，最新的在前\n"
    "  undo      撤销一批整理\n"
    "  keep      查看或修改保留列表：匹配的项目从不移动\n"
    "\n"
    "运行 verandel 命令 --help 查看该命令的选项。\n"
    "\n"
    "退出状态：\n"
    "  0  完成\n"
    "  1  操作失败，或在询问时没有确认（已取消）\n"
    "  2  用法错误，没有做任何改动\n"
    "  3  完成，但有项目需要处理（history：有无法读取的整理记录文件）\n");

const char* const scanOptionsText = QT_TRANSLATE_NOOP(
    "CommandLine",
    "  --by kind|month        分类方式：kind（按文件类型，默认）或 month（按修改月份）；\n"
    "                         也接受「按文件类型」「按修改月份」\n"
    "  --include-folders      把文件夹也一起整理\n"
    "  --json                 以 JSON 文档输出\n");

const std::vector<CommandInfo>& commands()
{
    static const std::vector<CommandInfo> all{
        {"preview",
         QT_TRANSLATE_NOOP("CommandLine",
         "用法：verandel preview [文件夹] [选项]\n"
         "\n"
         "扫描文件夹（默认：桌面）的顶层项目并列出整理计划：名称、目标分类、大小、修改时间，\n"
         "以及待整理、分类、跳过三个数字。不移动任何东西。\n"
         "\n"
         "选项：\n")},
        {"apply",
         QT_TRANSLATE_NOOP("CommandLine",
         "用法：verandel apply [文件夹] [选项]\n"
         "\n"
         "扫描文件夹（默认：桌面），选中每个可移动的项目，列出计划，确认后移到「桌面分类」中的\n"
         "分类文件夹。在终端上会先询问；没有终端时必须加 --yes，否则不做任何事。\n"
         "\n"
         "选项：\n")},
        {"history",
         QT_TRANSLATE_NOOP("CommandLine",
         "用法：verandel history [--json]\n"
         "      verandel history show 批次编号 [--json]\n"
         "\n"
         "列出整理记录中的每一批整理，最新的在前：编号、时间、原文件夹、状态。\n"
         "show 列出一批整理中的每个项目：名称、移到的分类文件夹，以及它现在在哪里\n"
         "（在分类文件夹中、已回到原位置或找不到）。批次编号可以只给开头部分。\n"
         "\n"
         "选项：\n"
         "  --json                 以 JSON 文档输出\n")},
        {"undo",
         QT_TRANSLATE_NOOP("CommandLine",
         "用法：verandel undo 批次编号 [--yes] [--json]\n"
         "      verandel undo --last [--yes] [--json]\n"
         "\n"
         "把一批整理移回原位置。批次编号可以是完整编号，也可以是只对应一批的开头部分；\n"
         "--last 选择最新一批尚未撤销的整理。在终端上会先询问；没有终端时必须加 --yes。\n"
         "\n"
         "选项：\n"
         "  --last                 最新一批尚未撤销的整理\n"
         "  --yes, -y              不询问，直接撤销\n"
         "  --quiet, -q            只输出结果和需要处理的项目\n"
         "  --json                 以 JSON 文档输出\n")},
        {"keep",
         QT_TRANSLATE_NOOP("CommandLine",
         "用法：verandel keep [list] [--json]\n"
         "      verandel keep add 名称或模式…\n"
         "      verandel keep remove 名称或模式…\n"
         "\n"
         "保留列表中的项目在每个文件夹里都留在原处：扫描时列为跳过，从不移动。\n"
         "列表是文件 ~/.config/Verandel/keep（或 $XDG_CONFIG_HOME/Verandel/keep），每行一个\n"
         "shell 通配模式（* ? [...]），与项目的名称比较；以 # 开头的行和空行不计。要按字面\n"
         "保留含有 * ? [ ] 的名称，在这些字符前加 \\。\n"
         "\n"
         "选项：\n"
         "  --json                 以 JSON 文档输出（list）\n")},
    };
    return all;
}

} // namespace

const CommandInfo* commandNamed(std::string_view name)
{
    for (const auto& command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

QStringList commandNames()
{
    QStringList names;
    for (const auto& command : commands())
        names << QString::fromLatin1(command.name.data(), qsizetype(command.name.size()));
    names << QStringLiteral("help");
    return names;
}

QString commandHelp(const CommandInfo& command)
{
    QString text = QCoreApplication::translate("CommandLine", command.help);
    if (command.name == "preview" || command.name == "apply")
        text += QCoreApplication::translate("CommandLine", scanOptionsText);
    if (command.name == "apply") {
        text += QCoreApplication::translate("CommandLine", "  --only 名称            只移动这个项目；可以重复\n"
                                                           "  --except 名称          不移动这个项目；可以重复\n"
                                                           "  --yes, -y              不询问，直接移动\n"
                                                           "  --quiet, -q            只输出结果和需要处理的项目\n"
                                                           "  --dry-run, -n          只列出计划，不移动任何项目\n"
                                                           "  --notify               整理后发出桌面通知，可从通知撤销\n");
    }
    return text;
}

QString overviewHelp()
{
    return QCoreApplication::translate("CommandLine", overviewText);
}

} // namespace verandel::CommandLine
