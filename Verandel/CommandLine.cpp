/*
 * Handles the program's terminal commands: wanted tells whether the arguments are meant for them,
 * and run carries them out and returns the exit status. run copies the arguments, sets up Qt and
 * the translations, and has parse turn the words after the command into Options, which preview,
 * apply, history or undo then reads. Those functions call the Organizer and send text or JSON
 * through Output. Bad usage and cancelled operations are thrown as UsageError and Failure, which
 * run turns into a message and a status. Questions go to standard error, which keeps them out of a
 * JSON document on standard output.
 */
#include "CommandLine.hpp"

#include "CoreText.hpp"
#include "Formatting.hpp"
#include "TerminalText.hpp"
#include "Translation.hpp"
#include "Wording.hpp"

#include <verandel/Organizer.hpp>
#include <verandel/platform/Desktop.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#ifndef VERANDEL_VERSION
// Has to be a string literal when the build defines it, because run joins it to the literals
// around it at compile time for --version.
#define VERANDEL_VERSION "0"
#endif

namespace verandel::CommandLine {

namespace {

// Bumped when a field of the --json documents changes meaning or goes away.
constexpr int jsonVersion = 1;

// One subcommand: the word to type and its help text, not yet translated.
struct CommandInfo {
    std::string_view name;
    const char* help;
};

// QT_TRANSLATE_NOOP marks the text for the translation tools and leaves it as it is. The lookup
// happens in run, once the translator is installed, and must use the same "CommandLine" context to
// find the translation.
const char* const overviewHelp = QT_TRANSLATE_NOOP(
    "CommandLine",
    "用法：\n"
    "  verandel                    打开窗口，整理桌面\n"
    "  verandel 文件夹             打开窗口并立即扫描该文件夹\n"
    "  verandel preview [文件夹] [--by kind|month] [--include-folders] [--json]\n"
    "  verandel apply [文件夹] [--by kind|month] [--include-folders]\n"
    "                 [--only 名称]… [--except 名称]… [--yes] [--json]\n"
    "  verandel history [--json]\n"
    "  verandel undo 批次编号|--last [--yes] [--json]\n"
    "  verandel --help | --version\n"
    "\n"
    "命令：\n"
    "  preview   扫描文件夹（默认：桌面），列出整理计划\n"
    "  apply     扫描并移动可移动的项目；每次整理都写入整理记录，可以撤销\n"
    "  history   列出整理记录，最新的在前\n"
    "  undo      撤销一批整理\n"
    "\n"
    "运行 verandel 命令 --help 查看该命令的选项。\n"
    "\n"
    "退出状态：0 完成；3 完成，但有项目需要处理；1 操作失败；2 用法错误。\n");

// Shared end of the preview and apply help. commandHelp appends it, which is why both of those
// texts stop right after their options heading.
const char* const scanOptionsHelp = QT_TRANSLATE_NOOP(
    "CommandLine",
    "  --by kind|month        分类方式：kind（按文件类型，默认）或 month（按修改月份）；\n"
    "                         也接受「按文件类型」「按修改月份」\n"
    "  --include-folders      把文件夹也一起整理\n"
    "  --json                 以 JSON 文档输出\n");

// A new entry here also needs its options in parse and its own branch in run, because run treats
// whatever command is left over as undo.
const std::vector<CommandInfo>& commands()
{
    // Built on first use and kept until the program ends, so the pointers commandNamed hands out
    // stay valid.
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
         "\n"
         "列出整理记录中的每一批整理，最新的在前：编号、时间、原文件夹、状态。\n"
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
         "  --json                 以 JSON 文档输出\n")},
    };
    return all;
}

// Exact, case-sensitive match. Null means no such command, which wanted and run use to tell a
// command from other words.
const CommandInfo* commandNamed(std::string_view name)
{
    for (const auto& command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

QString commandHelp(const CommandInfo& command)
{
    QString text = QCoreApplication::translate("CommandLine", command.help);
    if (command.name == "preview" || command.name == "apply")
        text += QCoreApplication::translate("CommandLine", scanOptionsHelp);
    // These follow the scan options because parse accepts them for apply but not for preview.
    if (command.name == "apply") {
        text += QCoreApplication::translate("CommandLine", "  --only 名称            只移动这个项目；可以重复\n"
                                                           "  --except 名称          不移动这个项目；可以重复\n"
                                                           "  --yes, -y              不询问，直接移动\n");
    }
    return text;
}

// A usage error: its message goes to standard error with exit status 2.
struct UsageError {
    // Without the program name, which run puts in front. The type does not derive from
    // std::exception, so run needs a separate handler for it, as it does for Failure.
    QString message;
};

// A failure of the operation itself, already worded.
struct Failure {
    QString message;
};

// What parse made of the command line. Fields that do not apply to the command keep their
// defaults, because parse refuses the options that would set them.
struct Options {
    std::string command;
    bool help = false;
    // Unset means the desktop; scannedFolder fills it in.
    std::optional<QString> folder;
    FolderRule rule = FolderRule::kind;
    bool includeFolders = false;
    bool json = false;
    bool yes = false;
    bool last = false;
    // Kept as the bytes typed and compared whole with the scanned names, so there are no patterns.
    // Repeats fold together when apply copies them into sets.
    std::vector<std::string> only;
    std::vector<std::string> except;
    // A full id or just its beginning; chosenBatch finds the batch it stands for.
    std::optional<std::string> batch;
};

// Walks the words after the command from left to right and throws UsageError at the first one that
// does not fit. The first element must be a command name that run has already checked; an empty
// list makes at(0) throw std::out_of_range.
Options parse(const std::vector<std::string>& arguments)
{
    Options options;
    options.command = arguments.at(0);
    const bool scans = options.command == "preview" || options.command == "apply";
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        // A lone "-" and an empty word count as plain arguments, and so does everything after
        // "--": "preview -- -old" scans a folder named -old.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            // preview and apply take one folder, undo one batch and history nothing. A batch after
            // --last is surplus here, while a batch before --last is caught by the check at the
            // end.
            if (scans && !options.folder)
                options.folder = QFile::decodeName(argument.c_str());
            else if (options.command == "undo" && !options.batch && !options.last)
                options.batch = argument;
            else
                throw UsageError{QCoreApplication::translate("CommandLine", "多余的参数：%1").arg(TerminalText::escaped(QString::fromStdString(argument)))};
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // "--by=month" is "--by month".
        std::optional<std::string> attached;
        // Split at the first equals sign, so "--only=a=b" gives the option --only and the value
        // "a=b". Short options are not split: "-y=1" stays whole and ends up as an unknown option.
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            attached = argument.substr(equals + 1);
            argument.resize(equals);
        }
        // Takes the attached value, or else the next word, moving i past it so that the loop does
        // not read it again. The next word is taken even if it starts with a dash: "--only -x"
        // names an item called -x.
        const auto value = [&]() -> std::string {
            if (attached)
                return *attached;
            if (i + 1 >= arguments.size())
                throw UsageError{QCoreApplication::translate("CommandLine", "选项 %1 需要一个值。").arg(QString::fromStdString(argument))};
            return arguments[++i];
        };
        // For options that stand alone: "--yes=no" is refused instead of being read as yes.
        const auto flag = [&] {
            if (attached)
                throw UsageError{QCoreApplication::translate("CommandLine", "选项 %1 不带值。").arg(QString::fromStdString(argument))};
            return true;
        };
        if (argument == "--help" || argument == "-h")
            options.help = flag();
        else if (argument == "--json")
            options.json = flag();
        else if (scans && argument == "--by") {
            const QString name = QString::fromUtf8(value());
            const auto rule = Wording::ruleNamed(name);
            if (!rule)
                throw UsageError{QCoreApplication::translate("CommandLine", "未知的分类方式：%1（可用：kind、month、%2、%3）")
                                     .arg(TerminalText::escaped(name), Wording::ruleTitle(FolderRule::kind),
                                          Wording::ruleTitle(FolderRule::month))};
            options.rule = *rule;
        } else if (scans && argument == "--include-folders")
            options.includeFolders = flag();
        else if (options.command == "apply" && argument == "--only")
            options.only.push_back(value());
        else if (options.command == "apply" && argument == "--except")
            options.except.push_back(value());
        else if ((options.command == "apply" || options.command == "undo") && (argument == "--yes" || argument == "-y"))
            options.yes = flag();
        else if (options.command == "undo" && argument == "--last")
            options.last = flag();
        else
            throw UsageError{QCoreApplication::translate("CommandLine", "%1 不认识选项 %2。")
                                 .arg(QString::fromStdString(options.command),
                                      TerminalText::escaped(QString::fromStdString(argument)))};
    }
    // Leaving before the undo checks lets "undo --help" work without a batch. Errors found in the
    // loop still win: "undo --help --bad" is a usage error.
    if (options.help)
        return options;
    if (options.command == "undo") {
        if (options.last && options.batch)
            throw UsageError{QCoreApplication::translate("CommandLine", "批次编号和 --last 只能给一个。")};
        if (!options.last && !options.batch)
            throw UsageError{QCoreApplication::translate("CommandLine", "undo 需要一个批次编号，或者 --last。")};
        // An empty beginning would match each batch in chosenBatch, and if the history held a
        // single one, that batch would be taken.
        if (options.batch && options.batch->empty())
            throw UsageError{QCoreApplication::translate("CommandLine", "批次编号不能为空。")};
    }
    return options;
}

// Standard output and standard error, as UTF-8, with colour only on a terminal
// that wants it.
class Output {
public:
    // Decided once, from standard output alone. NO_COLOR turns colour off by being set, even to an
    // empty value. An unset TERM is read as "", since a string_view cannot be made from null, and
    // leaves colour on.
    Output()
        : colour_(isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr
                  && std::string_view(std::getenv("TERM") ? std::getenv("TERM") : "") != "dumb")
    {
    }

    enum class Tone { plain, heading, warning, trouble };

    void line(const QString& text, Tone tone = Tone::plain) const
    {
        // The line break goes after the colour reset, so no colour runs on into the next line.
        write(stdout, painted(text, tone) + QLatin1Char('\n'));
    }
    void lines(const QStringList& texts, Tone tone = Tone::plain) const
    {
        for (const QString& text : texts)
            line(text, tone);
    }
    // Not coloured, unlike line, because colour_ was worked out for standard output and the two
    // streams may go to different places.
    static void error(const QString& text) { write(stderr, text + QLatin1Char('\n')); }
    static void json(const QJsonObject& document)
    {
        // The indented form already ends with a line break, so none is added.
        write(stdout, QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented)));
    }
    static void write(FILE* stream, const QString& text)
    {
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
        // Flushed on each write so that a question without a line break appears before confirmed
        // waits for input, and so that text on the two streams keeps its order.
        std::fflush(stream);
    }

private:
    QString painted(const QString& text, Tone tone) const
    {
        if (!colour_ || tone == Tone::plain || text.isEmpty())
            return text;
        // ANSI codes: 1 is bold, 33 yellow and 31 red. A warning becomes ESC[33m, the text, then
        // ESC[0m to reset.
        const char* code = tone == Tone::heading ? "1" : tone == Tone::warning ? "33" : "31";
        return QStringLiteral("\x1b[%1m").arg(QLatin1String(code)) + text + QStringLiteral("\x1b[0m");
    }

    bool colour_;
};

// For text that goes to the terminal. The JSON documents take the name unescaped, so a program
// reading them does not have to undo anything.
QString shown(const std::string& text)
{
    return TerminalText::escaped(QString::fromStdString(text));
}

// Shortened first and escaped last, so that the whole of the printed text has been through the
// escaping.
QString shownPath(const std::filesystem::path& path)
{
    return TerminalText::escaped(Formatting::abbreviatingWithTilde(QFile::decodeName(path.c_str())));
}

// Looks at standard input, not output, because that is where confirmed reads the answer: with the
// output sent to a file the question can still be answered.
bool hasTerminal()
{
    return isatty(STDIN_FILENO) == 1;
}

// Asks on the terminal; anything but yes is no.
bool confirmed(const QString& question, const QString& detail)
{
    Output::write(stderr, question + QLatin1Char('\n') + (detail.isEmpty() ? QString() : detail + QLatin1Char('\n'))
                              + QStringLiteral("[y/N] "));
    std::string answer;
    // End of input, such as Ctrl-D, counts as no.
    if (!std::getline(std::cin, answer))
        return false;
    // Spaces around the answer and its case do not matter, so " Yes" passes; an empty line does
    // not.
    const QString text = QString::fromStdString(answer).trimmed().toLower();
    return text == QLatin1String("y") || text == QLatin1String("yes") || text == QStringLiteral("是");
}

Organizer organizer()
{
    return Organizer(Wording::journalFolder());
}

// Resolves the folder for preview and apply. The default desktop folder goes through the same
// refusal check as a typed one, and a refusal ends as a usage error before anything is scanned.
std::filesystem::path scannedFolder(const Options& options)
{
    const QUrl url = options.folder ? Wording::folderUrl(*options.folder, QDir::currentPath())
                                    : QUrl::fromLocalFile(platform::desktopFolder());
    if (const auto refusal = Wording::folderRefusal(url))
        throw UsageError{TerminalText::escaped(*refusal)};
    return Wording::folderPath(url);
}

// Used by both preview and apply, where apply adds "selected" to the result. The size goes in as a
// double, which is exact up to 2^53 bytes.
QJsonObject itemJson(const OrganizationItem& item)
{
    return {
        {QStringLiteral("name"), QString::fromStdString(item.name)},
        {QStringLiteral("group"), QString::fromStdString(item.group)},
        {QStringLiteral("bytes"), static_cast<double>(item.bytes)},
        {QStringLiteral("modified"), item.modified},
        {QStringLiteral("isDirectory"), item.isDirectory},
        {QStringLiteral("conflict"), item.conflict},
    };
}

// No issues give an empty array, so the field is there either way.
QJsonArray issuesJson(const std::vector<OrganizationIssue>& issues)
{
    QJsonArray array;
    for (const auto& issue : issues) {
        array.append(QJsonObject{{QStringLiteral("name"), QString::fromStdString(issue.name)},
                                 {QStringLiteral("reason"), CoreText::shown(issue.reason)}});
    }
    return array;
}

// Start of each JSON document, telling a reader the format and the command that wrote it. The
// callers insert the rest.
QJsonObject document(const char* command)
{
    return {{QStringLiteral("version"), jsonVersion}, {QStringLiteral("command"), QLatin1String(command)}};
}

// The plan as a table; `chosen`, when given, adds the column of ticks.
void printPlan(const Output& out, const OrganizationPreview& preview, FolderRule rule,
               const std::set<std::string>* chosen)
{
    out.line(QCoreApplication::translate("CommandLine", "文件夹：") + shownPath(preview.root));
    out.line(QCoreApplication::translate("CommandLine", "分类方式：") + Wording::ruleTitle(rule));
    out.line({});
    // An empty plan skips the table, heading included, and leaves just the folder, the rule and
    // the figures.
    if (!preview.items.empty()) {
        std::vector<QStringList> rows;
        QStringList heading{QCoreApplication::translate("CommandLine", "名称"), QCoreApplication::translate("CommandLine", "目标分类"), QCoreApplication::translate("CommandLine", "大小"), QCoreApplication::translate("CommandLine", "修改时间")};
        if (chosen)
            heading.prepend(QCoreApplication::translate("CommandLine", "选中"));
        rows.push_back(heading);
        for (const auto& item : preview.items) {
            QStringList row{shown(item.name), shown(item.group), Wording::sizeText(item), Wording::modifiedText(item)};
            if (chosen)
                row.prepend(chosen->contains(item.name) ? QStringLiteral("✓") : QString());
            // A conflicting row gets one cell more than the heading, so the rows handed to columns
            // can differ in length.
            if (item.conflict)
                row << QStringLiteral("! ") + Wording::conflictText();
            rows.push_back(row);
        }
        const QStringList lines = TerminalText::columns(rows);
        out.line(lines.first(), Output::Tone::heading);
        // The heading is at index 0, so item 0 is at index 1 and item i at i + 1. This relies on
        // columns giving one line per row, in the same order.
        for (std::size_t i = 0; i < preview.items.size(); ++i)
            out.line(lines.at(static_cast<qsizetype>(i + 1)),
                     preview.items[i].conflict ? Output::Tone::warning : Output::Tone::plain);
        out.line({});
    }
    const auto figures = Wording::figures(preview);
    out.line(QCoreApplication::translate("CommandLine", "待整理 %1    分类 %2    跳过 %3").arg(figures.movable).arg(figures.groups).arg(figures.skipped));
}

// Adds the fields that describe a scan, the same for preview and apply. The counts come from
// Wording::figures, as in printPlan, and cover the whole plan, not the selection apply makes from
// it.
void addFigures(QJsonObject& json, const OrganizationPreview& preview, FolderRule rule, bool includeFolders)
{
    const auto figures = Wording::figures(preview);
    json.insert(QStringLiteral("folder"), QFile::decodeName(preview.root.c_str()));
    json.insert(QStringLiteral("rule"), Wording::ruleKey(rule));
    json.insert(QStringLiteral("includeFolders"), includeFolders);
    json.insert(QStringLiteral("movable"), static_cast<double>(figures.movable));
    json.insert(QStringLiteral("groups"), static_cast<double>(figures.groups));
    json.insert(QStringLiteral("skipped"), static_cast<double>(figures.skipped));
}

// The outcome line and the issues, one per line as name and reason.
int report(const Output& out, const OrganizationResult& result, Wording::Outcome outcome, QJsonObject json, bool asJson)
{
    const QString message = Wording::outcomeText(result, outcome);
    if (asJson) {
        // Joins the fields the caller already put in. The apply and undo documents are printed
        // nowhere else, so a command that throws before this point writes no JSON.
        json.insert(QStringLiteral("moved"), static_cast<double>(result.moved));
        json.insert(QStringLiteral("issues"), issuesJson(result.issues));
        json.insert(QStringLiteral("message"), message);
        Output::json(json);
    } else {
        out.line(message, result.issues.empty() ? Output::Tone::plain : Output::Tone::warning);
        std::vector<QStringList> rows;
        for (const auto& issue : result.issues)
            rows.push_back({QStringLiteral("  ") + shown(issue.name), TerminalText::escaped(CoreText::shown(issue.reason))});
        out.lines(TerminalText::columns(rows), Output::Tone::trouble);
    }
    // Issues do not count as failure: what was moved stays moved, and the separate status tells a
    // script to look at the list.
    return result.issues.empty() ? done : needsAttention;
}

// Scans and prints but moves nothing, so it needs no consent. Conflicts are listed with the rest
// and do not change the status, which is done once the scan has succeeded.
int preview(const Options& options, const Output& out)
{
    const auto folder = scannedFolder(options);
    const OrganizationPreview plan = organizer().preview(folder, options.rule, options.includeFolders);
    if (options.json) {
        QJsonObject json = document("preview");
        addFigures(json, plan, options.rule, options.includeFolders);
        QJsonArray items;
        for (const auto& item : plan.items)
            items.append(itemJson(item));
        json.insert(QStringLiteral("items"), items);
        Output::json(json);
    } else {
        printPlan(out, plan, options.rule, nullptr);
    }
    return done;
}

// apply and undo call this first, so a run that nobody could confirm stops before the folder is
// scanned or the history read. With --yes the terminal does not matter.
void requireConsent(const Options& options)
{
    if (!options.yes && !hasTerminal())
        throw UsageError{QCoreApplication::translate("CommandLine", "没有终端可以确认：请加上 --yes。没有做任何改动。")};
}

// Works in the order consent, scan, selection, listing, question, move. Nothing is moved before
// engine.apply, which is why the errors thrown earlier can say that nothing changed. The move uses
// the same plan that was listed, not a second scan.
int apply(const Options& options, const Output& out)
{
    requireConsent(options);
    const auto folder = scannedFolder(options);
    const Organizer engine = organizer();
    const OrganizationPreview plan = engine.preview(folder, options.rule, options.includeFolders);

    std::set<std::string> scanned;
    for (const auto& item : plan.items)
        scanned.insert(item.name);
    // A misspelt --only name stops the run instead of quietly moving fewer items. A name that was
    // found but has a conflict passes here and is left out below.
    for (const auto& name : options.only) {
        if (!scanned.contains(name))
            throw UsageError{QCoreApplication::translate("CommandLine", "没有名为 %1 的项目。没有做任何改动。").arg(shown(name))};
    }
    const std::set<std::string> only(options.only.begin(), options.only.end());
    const std::set<std::string> except(options.except.begin(), options.except.end());
    std::set<std::string> chosen;
    // Conflicts are left out in any case, an empty --only list lets all names through, and
    // --except wins over --only. With items a, b and c and a conflict on b, "--only a --only b"
    // chooses a; adding "--except a" leaves nothing.
    for (const auto& item : plan.items) {
        if (!item.conflict && (only.empty() || only.contains(item.name)) && !except.contains(item.name))
            chosen.insert(item.name);
    }

    QJsonObject json = document("apply");
    // In JSON mode the plan is just collected here. report prints it together with the outcome, so
    // standard output gets one document and not two.
    if (options.json) {
        addFigures(json, plan, options.rule, options.includeFolders);
        QJsonArray items;
        for (const auto& item : plan.items) {
            QJsonObject entry = itemJson(item);
            entry.insert(QStringLiteral("selected"), chosen.contains(item.name));
            items.append(entry);
        }
        json.insert(QStringLiteral("items"), items);
    } else {
        printPlan(out, plan, options.rule, &chosen);
        out.line({});
    }

    // With nothing chosen there is no question and no call to engine.apply. A JSON reader still
    // gets a complete document, built from an empty result.
    if (chosen.empty()) {
        if (options.json)
            return report(out, OrganizationResult{}, Wording::Outcome::moved, json, true);
        out.line(QCoreApplication::translate("CommandLine", "没有选中可移动的项目。"));
        return done;
    }
    if (!options.yes) {
        const int count = static_cast<int>(chosen.size());
        const QString question = QCoreApplication::translate("CommandLine", "移动选中的 %n 项？", nullptr, count);
        const QString detail = QCoreApplication::translate("CommandLine", "项目将移到当前目录中的「%1」。可以在整理历史中撤销。")
                                   .arg(QString::fromUtf8(Organizer::outputName.data(),
                                                          static_cast<qsizetype>(Organizer::outputName.size())));
        // Asked in JSON mode too, unless --yes was given. Cancelling throws before report, so the
        // status is failed and no document is written.
        if (!confirmed(question, detail))
            throw Failure{QCoreApplication::translate("CommandLine", "已取消，没有移动任何项目。")};
    }
    const OrganizationResult result = engine.apply(plan, chosen);
    return report(out, result, Wording::Outcome::moved, json, options.json);
}

QString statusTextFor(const MoveBatch& batch)
{
    return Wording::batchStatusText(batch);
}

// "moved" is null when the batch has no such number, which a reader must keep apart from 0.
// "status" is the wording the table shows; a program should test "isRestored" instead.
QJsonObject batchJson(const MoveBatch& batch)
{
    QJsonObject json{
        {QStringLiteral("id"), QString::fromStdString(batch.id.text())},
        {QStringLiteral("createdAt"), batch.createdAt},
        {QStringLiteral("folder"), QFile::decodeName(batch.root.c_str())},
        {QStringLiteral("count"), static_cast<double>(batch.count())},
        {QStringLiteral("moved"), batch.moved ? QJsonValue(static_cast<double>(*batch.moved)) : QJsonValue()},
        {QStringLiteral("isRestored"), batch.isRestored},
        {QStringLiteral("status"), statusTextFor(batch)},
    };
    return json;
}

int history(const Options& options, const Output& out)
{
    const std::vector<MoveBatch> batches = organizer().history();
    // Comes before the check for an empty history, so a JSON reader gets an empty "batches" array
    // where a person gets a sentence.
    if (options.json) {
        QJsonObject json = document("history");
        QJsonArray array;
        for (const auto& batch : batches)
            array.append(batchJson(batch));
        json.insert(QStringLiteral("batches"), array);
        Output::json(json);
        return done;
    }
    if (batches.empty()) {
        out.line(QCoreApplication::translate("CommandLine", "还没有整理记录。"));
        return done;
    }
    std::vector<QStringList> rows{{QCoreApplication::translate("CommandLine", "编号"), QCoreApplication::translate("CommandLine", "时间"), QCoreApplication::translate("CommandLine", "原文件夹"), QCoreApplication::translate("CommandLine", "状态")}};
    for (const auto& batch : batches) {
        rows.push_back({QString::fromStdString(batch.id.text()), Wording::batchTimeText(batch),
                        TerminalText::escaped(Wording::batchFolderText(batch)), statusTextFor(batch)});
    }
    const QStringList lines = TerminalText::columns(rows);
    out.line(lines.first(), Output::Tone::heading);
    // Skips the heading, which was printed separately to give it its own tone.
    out.lines(lines.mid(1));
    return done;
}

// The batch an undo is about: the newest not yet undone, or the one whose id
// starts with the given text. Two journal files may carry one id; the one that
// can still be undone counts.
MoveBatch chosenBatch(const Options& options, const std::vector<MoveBatch>& batches)
{
    if (options.last) {
        // Takes the first batch not yet restored. That is the newest only as long as the history
        // arrives newest first; another order would change what --last undoes.
        const auto batch = std::find_if(batches.begin(), batches.end(), [](const MoveBatch& b) { return !b.isRestored; });
        if (batch == batches.end())
            throw UsageError{QCoreApplication::translate("CommandLine", "没有尚未撤销的整理记录。")};
        return *batch;
    }
    // startsWith is case-sensitive, so the text is put in capitals to fit ids written that way:
    // "ab1" then finds AB12.
    const QString prefix = QString::fromStdString(*options.batch).toUpper();
    std::vector<const MoveBatch*> matches;
    for (const auto& batch : batches) {
        if (!QString::fromStdString(batch.id.text()).startsWith(prefix))
            continue;
        // Keeps one entry per id, so two copies of a batch do not look like an ambiguous
        // beginning. A restored copy gives way to one that is not; otherwise the first one found
        // stays.
        const auto same = std::find_if(matches.begin(), matches.end(), [&](const MoveBatch* m) { return m->id == batch.id; });
        if (same == matches.end())
            matches.push_back(&batch);
        else if ((*same)->isRestored && !batch.isRestored)
            *same = &batch;
    }
    if (matches.empty())
        throw UsageError{QCoreApplication::translate("CommandLine", "没有编号以 %1 开头的整理记录。").arg(shown(*options.batch))};
    // With AB12 and AB34 in the history, "ab" stops here and lists both, while "ab1" leaves one
    // match. Guessing would risk undoing the wrong batch.
    if (matches.size() > 1) {
        QStringList ids;
        for (const auto* match : matches)
            ids << QStringLiteral("  ") + QString::fromStdString(match->id.text());
        throw UsageError{QCoreApplication::translate("CommandLine", "编号开头 %1 对应多批整理：\n").arg(shown(*options.batch)) + ids.join(QLatin1Char('\n'))};
    }
    // The pointers lead into batches, which undo passes as a temporary; returning a copy lets the
    // chosen batch outlive it.
    return *matches.front();
}

// Finds the batch, shows it, asks, then restores. The batch read from the history supplies the
// listing, the item count and the JSON fields, while engine.restore is given just its id.
int undo(const Options& options, const Output& out)
{
    requireConsent(options);
    const Organizer engine = organizer();
    const MoveBatch batch = chosenBatch(options, engine.history());
    if (!options.json) {
        std::vector<QStringList> rows{
            {QCoreApplication::translate("CommandLine", "批次："), QString::fromStdString(batch.id.text())},
            {QCoreApplication::translate("CommandLine", "时间："), Wording::batchTimeText(batch)},
            {QCoreApplication::translate("CommandLine", "原文件夹："), TerminalText::escaped(Wording::batchFolderText(batch))},
            {QCoreApplication::translate("CommandLine", "状态："), statusTextFor(batch)},
        };
        out.lines(TerminalText::columns(rows));
        out.line({});
    }
    if (!options.yes) {
        const int count = static_cast<int>(batch.count());
        const QString detail = QCoreApplication::translate(
            "CommandLine", "将检查 %n 个项目。若原位置已有同名文件，该项目会留在分类文件夹。", nullptr, count);
        if (!confirmed(QCoreApplication::translate("CommandLine", "撤销这次整理？"), detail))
            throw Failure{QCoreApplication::translate("CommandLine", "已取消，没有移回任何项目。")};
    }
    const OrganizationResult result = engine.restore(batch.id);
    QJsonObject json = document("undo");
    json.insert(QStringLiteral("batch"), QString::fromStdString(batch.id.text()));
    json.insert(QStringLiteral("folder"), QFile::decodeName(batch.root.c_str()));
    return report(out, result, Wording::Outcome::restored, json, options.json);
}

void printUsageHint()
{
    Output::error(QCoreApplication::translate("CommandLine", "运行 verandel --help 查看用法。"));
}

} // namespace

// One word that is neither an option nor a command gives false, so "verandel Photos" is left to
// the window. A folder named preview is taken for the command; "./preview" avoids that. Two or
// more words give true whatever they are.
bool wanted(int argc, char* argv[])
{
    if (argc < 2)
        return false;
    const std::string_view first = argv[1];
    return argc > 2 || first.starts_with('-') || commandNamed(first) != nullptr;
}

int run(int argc, char* argv[])
{
    // Names are bytes: the arguments are taken as given, before Qt sees them.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Must exist before the translator is installed, and the translator before the first message,
    // or help and errors would come out untranslated. It keeps a reference to argc, which
    // therefore has to live as long as it does.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Verandel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Verandel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VERANDEL_VERSION));
    Translation::install(application);

    const Output out;
    try {
        // The general help answers to --help as the first word only; after a command, parse
        // handles it and that command's own help is printed.
        if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
            Output::write(stdout, QCoreApplication::translate("CommandLine", overviewHelp));
            return done;
        }
        if (arguments[0] == "--version") {
            Output::write(stdout, QStringLiteral("verandel " VERANDEL_VERSION "\n"));
            return done;
        }
        const CommandInfo* command = commandNamed(arguments[0]);
        if (command == nullptr) {
            if (arguments[0].starts_with('-'))
                throw UsageError{QCoreApplication::translate("CommandLine", "未知选项：%1").arg(shown(arguments[0]))};
            // A folder followed by further words also ends here, hence the hint that the window
            // takes a single folder.
            throw UsageError{QCoreApplication::translate("CommandLine", "未知命令：%1（窗口只接受一个文件夹）").arg(shown(arguments[0]))};
        }
        const Options options = parse(arguments);
        if (options.help) {
            Output::write(stdout, commandHelp(*command));
            return done;
        }
        if (options.command == "preview")
            return preview(options, out);
        if (options.command == "apply")
            return apply(options, out);
        if (options.command == "history")
            return history(options, out);
        // Only undo is left, since commandNamed let through just the names listed in commands().
        return undo(options, out);
    } catch (const UsageError& error) {
        // Usage errors alone get the prefix and the pointer to --help; for a cancelled or failed
        // operation the syntax was fine.
        Output::error(QCoreApplication::translate("CommandLine", "verandel：%1").arg(error.message));
        printUsageHint();
        return usageError;
    } catch (const Failure& failure) {
        Output::error(failure.message);
        return failed;
    } catch (const std::exception& error) {
        // The core's own message, as the window shows it.
        Output::error(CoreText::shown(std::string_view(error.what())));
        return failed;
    }
}

} // namespace verandel::CommandLine
