// The command table and everything that must say what it says: the parser
// reads each command's options from it, the help is written from it, and the
// bash completion and the manual page, written by hand, name every command,
// keep action and option it has and nothing else.

#include "Arguments.hpp"
#include "CommandTable.hpp"
#include "Help.hpp"
#include "TerminalText.hpp"

#include <verandel/Duration.hpp>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace verandel;
using namespace verandel::CommandLine;

namespace {

using Words = QSet<QString>;

// A set folds equal names together, so two commands of one name leave it smaller than the table;
// tableIsWhole compares the two sizes to find that. The other tests use the same set as the full
// list of commands that completion and manual must match.
Words everyCommand()
{
    Words names;
    for (const CommandSpec& command : commands())
        names << asText(command.name);
    return names;
}

// Like everyCommand, a set whose size gives away a repeated name. Completion, help and manual are
// each checked against it, so an action added to the table must be added to all three.
Words keepActionNames()
{
    Words names;
    for (const KeepActionSpec& action : keepActions())
        names << asText(action.name);
    return names;
}

// The names stand without their category or pattern arguments, since completion offers just the
// action word after "categories".
Words categoriesActionNames()
{
    Words names;
    for (const CategoriesActionSpec& action : categoriesActions())
        names << asText(action.name);
    return names;
}

// The history command has no option or enum for its actions in the parsing test: there "show" and
// "close" are told apart by the showBatch and closeBatch flags, while their names come from this
// table.
Words historyActionNames()
{
    Words names;
    for (const HistoryActionSpec& action : historyActions())
        names << asText(action.name);
    return names;
}

// Names alone; the options belonging to an action are checked apart from them, in tableIsWhole.
Words scheduleActionNames()
{
    Words names;
    for (const ScheduleActionSpec& action : scheduleActions())
        names << asText(action.name);
    return names;
}

// The long names of the options `command` takes; `withShort` adds the short ones.
Words optionsOf(Command command, bool withShort = false)
{
    Words names;
    for (const OptionSpec& option : options()) {
        // Whether a command takes an option is asked of the option, so one entry such as --json
        // serves several commands and is gathered for each of them.
        if (!option.takenBy(command))
            continue;
        names << asText(option.name);
        // Completion, usage lines and synopsis are compared by long names alone; a help page's
        // option list gives both, as in "--yes, -y", and asks for withShort.
        if (withShort && !option.shortName.empty())
            names << asText(option.shortName);
    }
    return names;
}

// The options given before any command: "verandel --version".
Words optionsBeforeCommand()
{
    Words names;
    for (const OptionSpec& option : options()) {
        // Long names only, since completion, the usage and the synopsis are compared with this set
        // as it stands; a short form written on one of those would fail the comparison.
        if (option.beforeCommand)
            names << asText(option.name);
    }
    return names;
}

// Every spelling of every option.
Words allSpellings()
{
    // tableIsWhole compares the size of this set with a count of the spellings, so a short or long
    // name shared by two options shows up as one too few.
    Words names;
    for (const OptionSpec& option : options()) {
        names << asText(option.name);
        if (!option.shortName.empty())
            names << asText(option.shortName);
    }
    return names;
}

// Every "--name" and "-n" a text names, as a word of its own.
Words optionsIn(const QString& written)
{
    // The look-behind refuses a letter, digit or hyphen before the match, so "dry-run" does not
    // yield "-r"; the look-ahead refuses them after it, so "-yes" does not yield "-y".
    // "--by=month" yields "--by", as "=" ends the word. Without Unicode properties \w is ASCII
    // only, so Chinese text right beside an option does not hide it.
    static const QRegularExpression spelling(QStringLiteral("(?<![\\w-])(--[a-z][a-z-]*|-[a-z])(?![\\w-])"));
    Words found;
    for (auto match = spelling.globalMatch(written); match.hasNext();)
        found << match.next().captured(1);
    return found;
}

// The set is taken by value, so the caller's stays whole. Removing a word that is not in it
// changes nothing, which lets it be used for the help command, whose set is empty.
Words without(Words words, const QString& word)
{
    words.remove(word);
    return words;
}

// A set as a sorted list, which a failed comparison prints.
QStringList sorted(const Words& words)
{
    // QSet keeps no order that can be relied on: two equal sets may list their members
    // differently, so both sides of a comparison go through here.
    QStringList list(words.begin(), words.end());
    list.sort();
    return list;
}

// The path comes from a macro set by the build. A file that cannot be read ends the whole program,
// since an empty text would otherwise be reported as a manual that lacks everything.
QString sourceFile(const char* path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    return QString::fromUtf8(file.readAll());
}

// What bash completes for the words of a command line whose last word is
// being typed, run in `folder` so that only its entries can be offered.
Words completed(const QStringList& words, const QString& folder)
{
    // The script is built as text: for the words verandel, apply and - it reads
    // COMP_WORDS=('verandel' 'apply' '-' ); COMP_CWORD=2. Each word stands between single quotes,
    // so the shell leaves * and ~ alone, but a word that holds a single quote itself would break
    // the script.
    QString script = QStringLiteral("source \"$1\"; COMP_WORDS=(");
    for (const QString& word : words)
        script += QLatin1Char('\'') + word + QStringLiteral("' ");
    // Bash counts COMP_WORDS from 0, so the last word, the one being typed, has the index size -
    // 1. The number is filled into this piece alone, not into the whole script, so a "%1" among
    // the words would stay as it is.
    script += QStringLiteral("); COMP_CWORD=%1; _verandel; printf '%s\\n' \"${COMPREPLY[@]}\"").arg(words.size() - 1);
    QProcess bash;
    bash.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No verandel of the machine's is asked for batch ids or patterns.
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    bash.setProcessEnvironment(environment);
    // With -c, the first argument after the script becomes $0 and the next one $1. The second
    // "bash" fills $0; without it the path of the completion would land there and source "$1"
    // would have nothing to read.
    bash.start(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), script, QStringLiteral("bash"),
                                        QStringLiteral(VERANDEL_COMPLETION)});
    // A bash that does not start, runs longer than a minute or is killed by a signal ends the
    // program here, so that its missing output is not taken for an answer of no completions.
    if (!bash.waitForFinished(60000) || bash.exitStatus() != QProcess::NormalExit)
        qFatal("bash did not finish");
    Words offered;
    // With an empty COMPREPLY, printf still writes one newline; skipping empty parts turns that
    // into an empty set. Being a set, the answer tells nothing of the order or of repeated offers.
    for (const QString& line : QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        offered << line;
    return offered;
}

// A section of the manual page, from its .SH line to the next.
QString manualSection(const QString& page, const QString& name)
{
    // The newlines on both sides make the name match a whole heading line, not the beginning of a
    // longer one. They also mean that a heading on the page's very first line is not found.
    const qsizetype start = page.indexOf(QStringLiteral("\n.SH ") + name + QLatin1Char('\n'));
    if (start < 0)
        return {};
    // The search starts one character on, past the newline of the heading just found; from start
    // itself it would find the same heading again and the section would be empty. The last section
    // has no heading after it, and mid with -1 then takes the rest of the page.
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), start + 1);
    return page.mid(start, end < 0 ? -1 : end - start);
}

// Roff as read: "\-" is "-", font changes are dropped.
QString unescaped(QString roff)
{
    // optionsIn looks for plain hyphens, so "\-\-by" must have become "--by" before it reads the
    // text.
    roff.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    // In "\fB--by\fR" the B stands right before the hyphens, and optionsIn refuses a match that
    // follows a letter. Dropping the font changes leaves "--by" to be found.
    roff.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    return roff;
}

} // namespace

// Qt Test runs each private slot as a test of its own; one named with _data is called before its
// namesake and fills the rows which that reads with QFETCH. The class has no fields, so no test
// depends on another having run, and a failed check ends just its own test or row.
class CommandTableTest : public QObject {
    Q_OBJECT

private slots:
    // Each command's name, option and keep action once; every option taken by
    // something; a value with either choices or a placeholder.
    void tableIsWhole()
    {
        // The left side counts distinct names and the right side entries, so they differ as soon
        // as a name is repeated.
        QCOMPARE(everyCommand().size(), qsizetype(commands().size()));
        QCOMPARE(keepActionNames().size(), qsizetype(keepActions().size()));
        // The list action stands first in the table. The parsing rows expect list when no action
        // is given: "keep" alone reads as "keep list". The same goes for categories and schedule
        // below.
        QCOMPARE(keepActions().front().action, KeepAction::list);
        QCOMPARE(categoriesActionNames().size(), qsizetype(categoriesActions().size()));
        QCOMPARE(categoriesActions().front().action, CategoriesAction::list);
        QCOMPARE(scheduleActionNames().size(), qsizetype(scheduleActions().size()));
        QCOMPARE(scheduleActions().front().action, ScheduleAction::list);
        // An action's own options are the schedule command's.
        for (const ScheduleActionSpec& action : scheduleActions()) {
            // An action names its options by enum value, so each is looked up in the option table.
            // The test for end() comes first, since the iterator must not be followed when nothing
            // was found.
            for (const Option option : action.options) {
                const auto spec = std::find_if(options().begin(), options().end(), [&](const OptionSpec& o) { return o.option == option; });
                QVERIFY(spec != options().end() && spec->takenBy(Command::schedule));
            }
        }
        // Help closes the table; a new command goes before it.
        QCOMPARE(commands().back().command, Command::help);
        // Counts one spelling for an option with a long name only and two for one with a short
        // name as well, to be set against the distinct spellings at the end.
        qsizetype spellings = 0;
        for (const OptionSpec& option : options()) {
            spellings += option.shortName.empty() ? 1 : 2;
            // An option that no command uses must at least be given before a command, or nothing
            // could take it. The message reads name.data() as a C string, so the names in the
            // table need a terminating null.
            QVERIFY2(option.beforeCommand || !option.uses.empty(), option.name.data());
            // A short name is two characters, a hyphen and a letter as in "-y"; this is also the
            // only short form that optionsIn recognizes in help and manual.
            QVERIFY2(option.name.starts_with("--") && (option.shortName.empty() || option.shortName.size() == 2), option.name.data());
            // Together with the next line: an option that takes a value has either choices or a
            // placeholder, never both, and a flag has neither.
            QCOMPARE(option.takesValue, !option.choices.empty() || option.placeholder != nullptr);
            QCOMPARE(option.choices.empty() || option.placeholder == nullptr, true);
            // An optional value goes with a placeholder, not with choices. completionOfValues
            // relies on that split: an option with choices always has them offered as its next
            // word.
            QVERIFY2(!option.valueOptional || (option.takesValue && option.choices.empty()), option.name.data());
            // Help texts may differ from command to command, as for --yes, which moves under apply
            // and undoes under undo. So the text is asked for with each command that uses the
            // option, not once per option.
            for (const OptionUse& use : option.uses)
                QVERIFY2(option.helpFor(use.command) != nullptr, option.name.data());
        }
        // Equal only when no two options share a spelling, long or short.
        QCOMPARE(allSpellings().size(), spellings);
        // The help command takes no options, not even --help, so completion must offer none after
        // it and its form in the synopsis must name none.
        QVERIFY(optionsOf(Command::help).isEmpty());
    }

    // In "read" the words stand in the order in which parsing() writes them, not in the order of
    // the arguments. A usage error is expected by its full message, so a change of wording in the
    // parser must be made here too.
    void parsing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("read"); // the options as parsed, or the usage error
        // --only is given twice, once with its value as the next word and once attached, and both
        // values are kept in order as a,b. The age is read back in seconds: 2 days are 2 × 86400 =
        // 172800.
        QTest::newRow("apply, every option") << QStringList{"apply", "~/Downloads", "--by=month", "--include-folders", "-y", "-q",
                                                            "-n", "--notify", "--only", "a", "--only=b", "--except", "c", "--json",
                                                            "--older-than", "2d"}
                                             << "apply ~/Downloads month folders yes quiet dry-run notify json only a,b except c older than 172800s";
        // One week is 7 × 86400 = 604800 seconds.
        QTest::newRow("preview, older than a week") << QStringList{"preview", "--older-than=1w"} << "preview older than 604800s";
        // Given bare, the option stands for a wait of 600 seconds, which is ten minutes.
        QTest::newRow("apply, waiting for the lock") << QStringList{"apply", "--wait-for-lock", "-y"} << "apply yes wait 600s";
        QTest::newRow("apply, waiting for the lock so long") << QStringList{"apply", "--wait-for-lock=30s"} << "apply wait 30s";
        // The value of --wait-for-lock is optional, so a separate next word is never taken for it:
        // "5m" becomes the folder and the wait stays at 600 seconds.
        QTest::newRow("apply, the wait's value only attached") << QStringList{"apply", "--wait-for-lock", "5m"} << "apply 5m wait 600s";
        // An "=" with nothing behind it counts as a value that is given and wrong; it does not
        // fall back to the 600 seconds of the bare option.
        QTest::newRow("a wait of no span") << QStringList{"apply", "--wait-for-lock="}
                                           << "选项 --wait-for-lock 的值  不是时长：应为正整数加单位 s（秒）、m（分钟）、"
                                              "h（小时）、d（天）或 w（周），如 30s、5m。";
        // Zero is refused like a malformed span, since the number must be positive.
        QTest::newRow("a wait of nothing") << QStringList{"apply", "--wait-for-lock=0s"}
                                           << "选项 --wait-for-lock 的值 0s 不是时长：应为正整数加单位 s（秒）、m（分钟）、"
                                              "h（小时）、d（天）或 w（周），如 30s、5m。";
        QTest::newRow("preview does not wait") << QStringList{"preview", "--wait-for-lock"} << "preview 不认识选项 --wait-for-lock。";
        // Ages start at minutes, while --wait-for-lock and --settle also take seconds; the message
        // therefore lists other units and other examples.
        QTest::newRow("seconds are no age") << QStringList{"apply", "--older-than", "30s"}
                                            << "选项 --older-than 的值 30s 不是时长：应为正整数加单位 m（分钟）、h（小时）、"
                                               "d（天）或 w（周），如 30m、12h、2d、1w。";
        QTest::newRow("a span without its unit") << QStringList{"preview", "--older-than", "2"}
                                                 << "选项 --older-than 的值 2 不是时长：应为正整数加单位 m（分钟）、h（小时）、"
                                                    "d（天）或 w（周），如 30m、12h、2d、1w。";
        QTest::newRow("a span of nothing") << QStringList{"apply", "--older-than", "0d"}
                                           << "选项 --older-than 的值 0d 不是时长：应为正整数加单位 m（分钟）、h（小时）、"
                                              "d（天）或 w（周），如 30m、12h、2d、1w。";
        // Besides kind and month, --by accepts the titles of the rules, here the one for the month
        // of modification.
        QTest::newRow("preview, the window's rule title") << QStringList{"preview", "--by", "按修改月份"} << "preview month";
        // After "--" a word is an argument even with hyphens in front. The result tells the two
        // apart: the folder reads "--json", the flag would read "json".
        QTest::newRow("options after --") << QStringList{"preview", "--", "--json"} << "preview --json";
        QTest::newRow("undo a batch") << QStringList{"undo", "3f2a", "--yes"} << "undo batch 3f2a yes";
        QTest::newRow("undo the last") << QStringList{"undo", "--last", "-q"} << "undo quiet last";
        // The batch id is passed on as typed, its capitals unchanged.
        QTest::newRow("history show") << QStringList{"history", "show", "3F2A", "--json"} << "history show 3F2A json";
        QTest::newRow("history close") << QStringList{"history", "close", "3f2a"} << "history close 3f2a";
        QTest::newRow("history close without a batch") << QStringList{"history", "close", "--json"} << "history close 需要一个批次编号。";
        QTest::newRow("history, show and close") << QStringList{"history", "show", "3f2a", "close"} << "多余的参数：close";
        QTest::newRow("keep, listed") << QStringList{"keep"} << "keep list";
        QTest::newRow("keep add") << QStringList{"keep", "add", "*.kdbx", "notes.txt", "--json"} << "keep add json *.kdbx,notes.txt";
        QTest::newRow("keep remove") << QStringList{"keep", "remove", "*.kdbx"} << "keep remove *.kdbx";
        QTest::newRow("categories, listed") << QStringList{"categories", "--json"} << "categories list json";
        QTest::newRow("categories check") << QStringList{"categories", "check"} << "categories check";
        // The first argument after add is the category and the rest are its patterns; with the
        // category alone, the row further down expects an error.
        QTest::newRow("categories add") << QStringList{"categories", "add", "发票", "*发票*", "invoice_*"}
                                        << "categories add 发票 *发票*,invoice_*";
        QTest::newRow("categories remove a category") << QStringList{"categories", "remove", "发票"} << "categories remove 发票";
        QTest::newRow("schedule, listed") << QStringList{"schedule", "--json"} << "schedule list json";
        QTest::newRow("schedule add, every option") << QStringList{"schedule", "add", "~/Downloads", "--weekly", "--by", "month",
                                                                   "--include-folders", "--older-than=36h"}
                                                    << "schedule add ~/Downloads month weekly 36h folders";
        // Without a folder no folder word is written. The 1d is not typed either: it is the
        // default age, filled in by parsing().
        QTest::newRow("schedule add, the Desktop daily") << QStringList{"schedule", "add", "--daily"} << "schedule add daily 1d";
        QTest::newRow("schedule remove") << QStringList{"schedule", "remove", "~/Downloads"} << "schedule remove ~/Downloads";
        QTest::newRow("schedule add without how often") << QStringList{"schedule", "add", "~/Downloads"}
                                                        << "schedule add 需要 --daily、--weekly 或 --watch。";
        QTest::newRow("schedule add, daily and weekly") << QStringList{"schedule", "add", "--daily", "--weekly"}
                                                        << "--daily、--weekly 和 --watch 只能给一个。";
        // The 1d appears here although --watch refuses --older-than: parsing() writes the default
        // age for every schedule add that leaves the age unset.
        QTest::newRow("schedule add, a watch") << QStringList{"schedule", "add", "~/Downloads", "--watch", "--settle", "30s", "--propose"}
                                               << "schedule add ~/Downloads watch 1d settle 30s propose";
        QTest::newRow("schedule add, daily and a watch") << QStringList{"schedule", "add", "--daily", "--watch"}
                                                         << "--daily、--weekly 和 --watch 只能给一个。";
        // --settle and --propose need --watch beside them; --daily or --weekly does not do.
        QTest::newRow("schedule add, a settle time without a watch") << QStringList{"schedule", "add", "--daily", "--settle=5m"}
                                                                     << "--settle 只和 --watch 一起用。";
        QTest::newRow("schedule add, proposing without a watch") << QStringList{"schedule", "add", "--weekly", "--propose"}
                                                                 << "--propose 只和 --watch 一起用。";
        QTest::newRow("schedule add, a watch with an age") << QStringList{"schedule", "add", "--watch", "--older-than", "2d"}
                                                           << "--watch 不用 --older-than：它只整理静置了 --settle 那么久的项目。";
        QTest::newRow("schedule remove takes no settle time") << QStringList{"schedule", "remove", "--settle", "5m"}
                                                              << "--settle 只用于 schedule add。";
        QTest::newRow("watch, the Desktop") << QStringList{"watch"} << "watch";
        QTest::newRow("watch, every option") << QStringList{"watch", "~/Downloads", "--settle=2h", "--propose", "--by", "month",
                                                            "--include-folders"}
                                             << "watch ~/Downloads month settle 7200s propose folders";
        QTest::newRow("watch, seconds") << QStringList{"watch", "--settle", "45s"} << "watch settle 45s";
        QTest::newRow("watch, a settle time of no unit") << QStringList{"watch", "--settle", "10"}
                                                         << "选项 --settle 的值 10 不是时长：应为正整数加单位 s（秒）、m（分钟）、"
                                                            "h（小时）、d（天）或 w（周），如 30s、5m。";
        // A settle time may be at most seven days. "8d" is a well-formed span, so it gets a
        // message of its own and not the one about units.
        QTest::newRow("watch, a settle time too long") << QStringList{"watch", "--settle", "8d"} << "选项 --settle 的值 8d 太长：最多 7d。";
        QTest::newRow("watch, two folders") << QStringList{"watch", "a", "b"} << "多余的参数：b";
        QTest::newRow("watch takes no --yes") << QStringList{"watch", "--yes"} << "watch 不认识选项 --yes。";
        QTest::newRow("schedule remove takes no frequency") << QStringList{"schedule", "remove", "--weekly"}
                                                            << "--weekly 只用于 schedule add。";
        QTest::newRow("schedule list takes no age") << QStringList{"schedule", "--older-than", "2d"}
                                                    << "--older-than 只用于 schedule add。";
        QTest::newRow("schedule list takes no folder") << QStringList{"schedule", "list", "~/Downloads"} << "多余的参数：~/Downloads";
        QTest::newRow("an age that is no span") << QStringList{"schedule", "add", "--daily", "--older-than", "2 days"}
                                                << "选项 --older-than 的值 2 days 不是时长：应为正整数加单位 m（分钟）、h（小时）、"
                                                   "d（天）或 w（周），如 30m、12h、2d、1w。";
        QTest::newRow("an unknown schedule action") << QStringList{"schedule", "every", "day"}
                                                    << "schedule 只接受 list、add 或 remove：every";
        // Undo without a batch or --last is an error, as a row below shows, but asking for help
        // lifts that requirement.
        QTest::newRow("help of a command") << QStringList{"undo", "-h"} << "undo help";
        QTest::newRow("an option of another command") << QStringList{"preview", "--yes"} << "preview 不认识选项 --yes。";
        QTest::newRow("an option before commands only") << QStringList{"apply", "--version"} << "apply 不认识选项 --version。";
        QTest::newRow("a flag with a value") << QStringList{"apply", "--json=yes"} << "选项 --json 不带值。";
        QTest::newRow("a value missing") << QStringList{"apply", "--except"} << "选项 --except 需要一个值。";
        QTest::newRow("an unknown rule") << QStringList{"apply", "--by", "size"} << "未知的分类方式：size（可用：kind、month、按文件类型、按修改月份）";
        QTest::newRow("a second folder") << QStringList{"preview", "a", "b"} << "多余的参数：b";
        QTest::newRow("an unknown keep action") << QStringList{"keep", "drop", "x"} << "keep 只接受 list、add 或 remove：drop";
        QTest::newRow("keep list takes no pattern") << QStringList{"keep", "list", "x"} << "多余的参数：x";
        QTest::newRow("keep add without a pattern") << QStringList{"keep", "add"} << "keep add 需要至少一个名称或模式。";
        QTest::newRow("an unknown categories action") << QStringList{"categories", "drop"}
                                                      << "categories 只接受 list、check、add 或 remove：drop";
        QTest::newRow("categories add without a pattern") << QStringList{"categories", "add", "发票"}
                                                          << "categories add 需要分类名和至少一个模式。";
        QTest::newRow("categories remove without a name") << QStringList{"categories", "remove"} << "categories remove 需要一个分类名。";
        QTest::newRow("categories check takes nothing") << QStringList{"categories", "check", "x"} << "多余的参数：x";
        // The order decides the message: once --last is given, a batch is one argument too many,
        // while --last after a batch is reported as a clash of the two.
        QTest::newRow("undo, a batch and --last") << QStringList{"undo", "--last", "3f2a"} << "多余的参数：3f2a";
        QTest::newRow("undo, --last after a batch") << QStringList{"undo", "3f2a", "--last"} << "批次编号和 --last 只能给一个。";
        QTest::newRow("undo, nothing to undo") << QStringList{"undo"} << "undo 需要一个批次编号，或者 --last。";
        QTest::newRow("history show without a batch") << QStringList{"history", "show"} << "history show 需要一个批次编号。";
    }

    // Writes the parsed options back as one line of words, so that a row can state everything it
    // expects in a single string. What an option leaves unset adds no word, and a row thereby also
    // checks that nothing else was set.
    void parsing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, read);
        std::vector<std::string> given;
        // The parser takes UTF-8 strings without the program's name: the first one is the command.
        for (const QString& argument : arguments)
            given.push_back(argument.toStdString());
        QString parsed;
        try {
            const Options options = parse(given);
            QStringList words{asText(commandSpec(options.command).name)};
            if (options.command == Command::keep)
                words << asText(keepActionSpec(options.keepAction).name);
            if (options.command == Command::categories)
                words << asText(categoriesActionSpec(options.categoriesAction).name);
            if (options.command == Command::schedule)
                words << asText(scheduleActionSpec(options.scheduleAction).name);
            if (options.category)
                words << QString::fromStdString(*options.category);
            if (options.folder)
                words << *options.folder;
            if (options.showBatch)
                words << QStringLiteral("show");
            if (options.closeBatch)
                words << QStringLiteral("close");
            // For undo the id gets "batch " in front; for history the word show or close already
            // stands before it.
            if (options.batch)
                words << (options.command == Command::undo ? QStringLiteral("batch ") : QString()) + QString::fromStdString(*options.batch);
            // Only month is written. A row without that word expects another rule, such as the
            // default kind.
            if (options.rule == FolderRule::month)
                words << QStringLiteral("month");
            if (options.frequency)
                words << QString::fromLatin1(frequencyKey(*options.frequency));
            // Written for every schedule add, given or not: an unset age shows as
            // defaultScheduleAge. The text comes from durationText, so "36h" stays 36h and is not
            // turned into seconds.
            if (options.command == Command::schedule && options.scheduleAction == ScheduleAction::add)
                words << QString::fromStdString(durationText(options.olderThan.value_or(defaultScheduleAge)));
            // The count is in seconds: "2h" reads as 7200s.
            if (options.settle)
                words << QStringLiteral("settle %1s").arg(options.settle->count());
            if (options.propose)
                words << QStringLiteral("propose");
            // The flags come out in the order of this list, whatever the order of the arguments,
            // so "undo --last -q" reads "undo quiet last". Moving an entry changes what the rows
            // must say.
            const std::pair<bool, const char*> flags[] = {
                {options.includeFolders, "folders"}, {options.yes, "yes"}, {options.quiet, "quiet"}, {options.dryRun, "dry-run"},
                {options.notify, "notify"}, {options.last, "last"}, {options.json, "json"}, {options.help, "help"}};
            for (const auto& [set, word] : flags) {
                if (set)
                    words << QLatin1String(word);
            }
            // Joins the values with commas behind the name, as in "only a,b"; an empty list adds
            // nothing. The patterns are passed with no name of their own.
            const auto listed = [&](const char* name, const std::vector<std::string>& values) {
                QStringList texts;
                for (const std::string& value : values)
                    texts << QString::fromStdString(value);
                if (!texts.isEmpty())
                    words << QLatin1String(name) + texts.join(QLatin1Char(','));
            };
            listed("only ", options.only);
            listed("except ", options.except);
            // Schedule is left out because its age has already been written above, in the form of
            // durationText.
            if (options.olderThan && options.command != Command::schedule)
                words << QStringLiteral("older than %1s").arg(options.olderThan->count());
            if (options.lockWait)
                words << QStringLiteral("wait %1s").arg(options.lockWait->count());
            listed("", options.patterns);
            parsed = words.join(QLatin1Char(' '));
        } catch (const UsageError& error) {
            // An expected failure needs no column of its own: the message takes the place of the
            // words and is compared in the same way.
            parsed = error.message;
        }
        QCOMPARE(parsed, read);
    }

    // The overview names every command with exactly the options it takes, and
    // what is given before a command; each command's page lists its options
    // and names no other.
    void helpAgreesWithTheTable()
    {
        const QString overview = overviewHelp();
        // The overview may name no option that is not in the table. That it names the right ones
        // is checked usage by usage below.
        QVERIFY2(allSpellings().contains(optionsIn(overview)), qPrintable(overview));
        for (const CommandSpec& command : commands()) {
            const QString name = asText(command.name);
            // Takes a command's usage with its continuation lines: s lets the dot run over line
            // ends, and the lazy match stops at the next line that starts with "  verandel " or at
            // an empty line. The name must be followed by a space, so each command needs something
            // after it on its usage line.
            const QRegularExpression usageLine(QStringLiteral("(?ms)^  verandel %1 (.*?)(?=^  verandel |^$)").arg(name));
            const QRegularExpressionMatch usage = usageLine.match(overview);
            QVERIFY2(usage.hasMatch(), qPrintable(name));
            if (command.command == Command::help) {
                // The options given before any command are written in the usage of help, so they
                // are looked for there. Help has no page of its own either: asking for it gives
                // the overview.
                QCOMPARE(sorted(optionsIn(usage.captured(1))), sorted(optionsBeforeCommand()));
                QCOMPARE(commandHelp(command.command), overview);
                continue;
            }
            // Usage lines leave out --help, which the command's own page lists.
            QCOMPARE(sorted(optionsIn(usage.captured(1))), sorted(without(optionsOf(command.command), QStringLiteral("--help"))));
            QVERIFY2(QRegularExpression(QStringLiteral("(?m)^  %1 +\\S").arg(name)).match(overview).hasMatch(), qPrintable(name));

            const QString page = commandHelp(command.command);
            QVERIFY2(page.contains(QStringLiteral("verandel ") + name), qPrintable(page));
            // Everything after the heading of the options. The list is compared first, then the
            // whole page, so an option mentioned in the usage or the prose must also be one that
            // the command takes.
            const QString listed = page.section(QStringLiteral("选项：\n"), 1);
            QCOMPARE(sorted(optionsIn(listed)), sorted(optionsOf(command.command, true)));
            QCOMPARE(sorted(optionsIn(page)), sorted(optionsOf(command.command, true)));
            // Each option on a line of its own, its help beside it, or in
            // the help's column under it when the option is too wide.
            for (const QString& option : optionsOf(command.command))
                QVERIFY2(QRegularExpression(QStringLiteral("(?m)^  %1\\b(.*  +|[^ ]*\\n {25})\\S").arg(option)).match(listed).hasMatch(),
                         qPrintable(option));
        }
        for (const QString& action : keepActionNames())
            QVERIFY2(commandHelp(Command::keep).contains(action), qPrintable(action));
        for (const QString& action : categoriesActionNames())
            QVERIFY2(commandHelp(Command::categories).contains(action), qPrintable(action));
        for (const QString& action : scheduleActionNames())
            QVERIFY2(commandHelp(Command::schedule).contains(action), qPrintable(action));
        for (const QString& action : historyActionNames())
            QVERIFY2(commandHelp(Command::history).contains(action), qPrintable(action));
    }

    // The usage of a command with many options goes on under itself, within
    // the width of a terminal.
    void helpKeepsToItsWidth()
    {
        const QString apply = commandHelp(Command::apply);
        // Up to the first empty line, which is the usage block; the help texts below it are not
        // measured.
        QStringList usages = overviewHelp().section(QStringLiteral("\n\n"), 0, 0).split(QLatin1Char('\n'));
        for (const CommandSpec& command : commands())
            usages += commandHelp(command.command).section(QStringLiteral("\n\n"), 0, 0).split(QLatin1Char('\n'));
        // Measured in terminal columns rather than characters, since a Chinese character takes up
        // two.
        for (const QString& line : usages)
            QVERIFY2(TerminalText::displayWidth(line) <= 80, qPrintable(line));
        // The usage of apply has to wrap, and its next line starts under the first option: "
        // verandel apply " is 2 + 8 + 1 + 5 + 1 = 17 columns wide, hence the 17 spaces.
        QVERIFY2(QRegularExpression(QStringLiteral("(?m)^  verandel apply .*\\n {17}\\[")).match(overviewHelp()).hasMatch(),
                 qPrintable(overviewHelp()));
        // The help texts start at column 25: "  --by kind|month" takes 17 columns and 8 spaces
        // follow. The second line of the text is indented by the same 25, the number that
        // helpAgreesWithTheTable looks for as well.
        QVERIFY2(apply.contains(QStringLiteral("  --by kind|month        分类方式：kind（按文件类型，默认）或 month（按修改月份）；\n"
                                               "                         也接受「按文件类型」「按修改月份」\n")),
                 qPrintable(apply));
        QVERIFY2(apply.contains(QStringLiteral("  --only 名称            只移动这个项目，或与这个通配模式相符的项目；可以重复\n")), qPrintable(apply));
        QVERIFY2(apply.contains(QStringLiteral("  --yes, -y              不询问，直接移动\n")), qPrintable(apply));
        // The same option as above with another text, which is written per command.
        QVERIFY2(commandHelp(Command::undo).contains(QStringLiteral("  --yes, -y              不询问，直接撤销\n")),
                 qPrintable(commandHelp(Command::undo)));
    }

    // Each row holds the words typed so far, the last one being completed, and the full set that
    // must come back. The rows are made from the table, so a new command, action or choice is
    // tested without a change here.
    void completionAgreesWithTheTable_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<Words>("offered");
        QTest::newRow("a command") << QStringList{"verandel", ""} << everyCommand();
        QTest::newRow("an option before a command") << QStringList{"verandel", "-"} << optionsBeforeCommand();
        for (const CommandSpec& command : commands()) {
            const QString name = asText(command.name);
            // A lone hyphen asks for options. Only long names are expected back, so a completion
            // that also offers "-y" fails.
            QTest::addRow("options of %s", qPrintable(name)) << QStringList{"verandel", name, "-"} << optionsOf(command.command);
        }
        QTest::newRow("the command help is about") << QStringList{"verandel", "help", ""} << everyCommand();
        QTest::newRow("a keep action") << QStringList{"verandel", "keep", ""} << keepActionNames();
        QTest::newRow("a categories action") << QStringList{"verandel", "categories", ""} << categoriesActionNames();
        QTest::newRow("a schedule action") << QStringList{"verandel", "schedule", ""} << scheduleActionNames();
        QTest::newRow("a history action") << QStringList{"verandel", "history", ""} << historyActionNames();
        // Options with a fixed list of values get a row for each command that takes them, as the
        // completion could treat one command differently from the next.
        for (const OptionSpec& option : options()) {
            if (option.choices.empty())
                continue;
            Words choices;
            for (const std::string_view choice : option.choices)
                choices << asText(choice);
            for (const OptionUse& use : option.uses) {
                QTest::addRow("%s of %s", option.name.data(), commandSpec(use.command).name.data())
                    << QStringList{"verandel", asText(commandSpec(use.command).name), asText(option.name), ""} << choices;
            }
        }
    }

    // Run by bash in an empty folder, where no folder or entry can be offered.
    void completionAgreesWithTheTable()
    {
        QFETCH(QStringList, words);
        QFETCH(Words, offered);
        QTemporaryDir empty;
        // Compared as whole sets, so one offer too many fails just like a missing one.
        QCOMPARE(sorted(completed(words, empty.path())), sorted(offered));
    }

    // After an option that takes a name, the entries of the folder are
    // offered, not options; after --older-than and --settle, spans they accept; after one
    // that takes no value, or one only given attached, the next word is
    // completed as if it were not there.
    void completionOfValues()
    {
        QTemporaryDir folder;
        // The folder holds this one file, so the right answer to an option that takes a name is
        // exactly entry.txt.
        QFile entry(folder.path() + QStringLiteral("/entry.txt"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.close();
        for (const OptionSpec& option : options()) {
            for (const OptionUse& use : option.uses) {
                const QString command = asText(commandSpec(use.command).name);
                // The other branch holds flags and options whose value is only given attached,
                // like --wait-for-lock. Neither uses up the next word.
                if (option.takesValue && !option.valueOptional) {
                    const Words value = completed({QStringLiteral("verandel"), command, asText(option.name), QString()}, folder.path());
                    // --json among the offers would mean that options were completed where a value
                    // belongs.
                    QVERIFY2(!value.isEmpty() && !value.contains(QStringLiteral("--json")), qPrintable(command + QLatin1Char(' ') + asText(option.name)));
                    // A span of time is offered as spans; a name, as the folder's entries.
                    if (option.option == Option::olderThan) {
                        // Each option's offers are read by a parser that suits it: --settle
                        // accepts seconds, --older-than does not.
                        for (const QString& span : value)
                            QVERIFY2(parseDuration(span.toStdString()).has_value(), qPrintable(span));
                    } else if (option.option == Option::settle) {
                        for (const QString& span : value)
                            QVERIFY2(parseDurationWithSeconds(span.toStdString()).has_value(), qPrintable(span));
                    } else if (option.choices.empty()) {
                        // Any other option with a placeholder is taken to want a name. A new
                        // option for a span of time needs a branch of its own above, or it will be
                        // expected to offer entry.txt.
                        QCOMPARE(sorted(value), QStringList{QStringLiteral("entry.txt")});
                    }
                } else {
                    // The expected set still holds the option just given: the completion does not
                    // leave out what is already on the line.
                    const Words after = completed({QStringLiteral("verandel"), command, asText(option.name), QStringLiteral("-")}, folder.path());
                    QCOMPARE(sorted(after), sorted(optionsOf(use.command)));
                }
            }
        }
    }

    // The synopsis gives each command with exactly its options (--help once,
    // at its end), the commands section describes each command, and the
    // options section every spelling of every option.
    void manualAgreesWithTheTable()
    {
        const QString page = sourceFile(VERANDEL_MANUAL);
        // Unescaped before anything is searched, since optionsIn would not recognize options
        // written with roff's escapes.
        const QString synopsis = unescaped(manualSection(page, QStringLiteral("SYNOPSIS")));
        QVERIFY(!synopsis.isEmpty());
        // A command may have several forms in the synopsis. Their options are added up under its
        // name, and the sum is compared with the table.
        QMap<QString, Words> given;
        Words bare;
        for (const QString& form : synopsis.split(QStringLiteral("\n.br\n"))) {
            // Looks for a line of the form, not its beginning, because the first form still
            // carries the .SH heading. The command's name is optional: a line with "verandel"
            // alone leaves the capture empty, and the form then counts towards the options given
            // before a command.
            const QRegularExpressionMatch start = QRegularExpression(QStringLiteral("(?m)^\\.B verandel(?: ([a-z]+))?$")).match(form);
            QVERIFY2(start.hasMatch(), qPrintable(form));
            if (start.captured(1).isEmpty())
                bare += optionsIn(form);
            else
                given[start.captured(1)] += optionsIn(form);
        }
        // Checked before the options: value() gives an empty set for a command that is missing,
        // which would pass for one without options.
        QCOMPARE(sorted(Words(given.keyBegin(), given.keyEnd())), sorted(everyCommand()));
        for (const CommandSpec& command : commands())
            QCOMPARE(sorted(given.value(asText(command.name))), sorted(without(optionsOf(command.command), QStringLiteral("--help"))));
        QCOMPARE(sorted(bare), sorted(optionsBeforeCommand()));
        // Adding the sets unites them, so a name shared by several commands, such as list or add,
        // is looked for once, as a whole word anywhere in the synopsis.
        for (const QString& action : keepActionNames() + categoriesActionNames() + scheduleActionNames() + historyActionNames())
            QVERIFY2(synopsis.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(action))), qPrintable(action));

        Words described;
        const QString commandsSection = unescaped(manualSection(page, QStringLiteral("COMMANDS")));
        // A description starts with .TP and a bold line. Only the first word of that line is read,
        // so arguments may follow the command's name.
        for (auto match = QRegularExpression(QStringLiteral("(?m)^\\.TP\\n\\.B ([a-z]+)")).globalMatch(commandsSection); match.hasNext();)
            described << match.next().captured(1);
        QCOMPARE(sorted(described), sorted(everyCommand()));

        Words explained;
        const QString optionsSection = unescaped(manualSection(page, QStringLiteral("OPTIONS")));
        // The whole tag line is taken, so a long and a short name written on it both count.
        // Options mentioned only in the text beneath do not count as explained.
        for (auto match = QRegularExpression(QStringLiteral("(?m)^\\.TP\\n(\\.B.*)$")).globalMatch(optionsSection); match.hasNext();)
            explained += optionsIn(match.next().captured(1));
        QCOMPARE(sorted(explained), sorted(allSpellings()));
    }
};

// Runs the tests with a core application and no GUI, so no display is needed. The .moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CommandTableTest)
#include "CommandTableTest.moc"
