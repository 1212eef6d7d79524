// The unit files of a schedule: their names as "systemd-escape --path" makes
// them, folders with hostile names written and read back unchanged, and every
// unit as written, and the shipped example, accepted by "systemd-analyze verify".

#include "Schedule.hpp"
#include "UnitFiles.hpp"
#include "UnitText.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <filesystem>
#include <string>

using namespace verandel;
using namespace std::chrono_literals;

// QVariant holds the values of a data table, so a column type that Qt does not bring itself has to
// be declared at global scope before addColumn and QFETCH use it. Here std::string and
// ScheduleFrequency are such column types.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(verandel::Schedule)
Q_DECLARE_METATYPE(verandel::ScheduleFrequency)

namespace {

// In milliseconds, as waitForFinished takes it: one minute for each started tool.
constexpr int processTimeout = 60000;

struct Finished {
    // Stays -1 when the process did not start, ran out of time or crashed. The texts are empty
    // then too, so a caller must look at the status and not just at missing output.
    int status = -1;
    QString out;
    QString err;
};

// Runs a program to its end and collects its output. An empty environment means that the child
// inherits the test's own; a filled one replaces it entirely, so it must also carry PATH and the
// like.
Finished runProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {})
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A program that is not installed ends here as well, since waitForFinished returns false for a
    // process that never started. On a timeout, the destructor of the QProcess kills the child.
    if (!process.waitForFinished(processTimeout) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray bytesOf(const std::string& text)
{
    // Copies the bytes by length and without any conversion, so line breaks and control characters
    // arrive unchanged.
    return QByteArray::fromStdString(text);
}

// Returns false when the file does not open or takes fewer bytes than the text has. The QFile
// closes as the function returns, so another process can then read the text.
bool writeBytes(const std::filesystem::path& file, const std::string& text)
{
    QFile out(QString::fromStdString(file.native()));
    return out.open(QIODevice::WriteOnly) && out.write(bytesOf(text)) == qint64(text.size());
}

// The names a hostile folder may have: each is a real folder in the test's own.
void hostileNames()
{
    // Each name aims at one rule of the unit file syntax. A new row here runs in the tests for
    // schedules, for watches and for systemd-analyze alike.
    QTest::addColumn<std::string>("name");
    QTest::newRow("plain") << std::string("Desktop");
    // systemd strips the blanks around a setting's value, so the outer spaces survive only if they
    // are quoted or escaped.
    QTest::newRow("spaces inside and around") << std::string(" My Files ");
    QTest::newRow("Chinese") << std::string("桌面 文件");
    QTest::newRow("double and single quotes") << std::string("it's \"mine\"");
    // In a unit file %h stands for the home folder and %% for one percent sign, so each percent
    // sign of the name has to be doubled.
    QTest::newRow("percent specifiers") << std::string("100% %h %e %%");
    // systemd replaces variables in a command line and reads $$ as one dollar sign, so the name's
    // own $$ must not shrink to one either.
    QTest::newRow("dollar variables") << std::string("$HOME ${PATH} $$");
    // A backslash at the end of a line continues that line in a unit file, so the last character
    // would swallow the next setting if it were written as it is.
    QTest::newRow("backslashes, one at the end") << std::string("a\\b\\n\\");
    // Written raw, this name would begin a second ExecStart line. Its slashes also make it three
    // nested folders, the last one being "false", a tab and "x".
    QTest::newRow("newline and tab") << std::string("first\nExecStart=/bin/false\tx");
    QTest::newRow("control character") << std::string("bell\x07here");
    // A "#" begins a comment at the start of a line, and a ";" standing alone between blanks
    // separates two commands in ExecStart.
    QTest::newRow("comment and separator characters") << std::string("#x ; y ;");
    QTest::newRow("a leading dot and a dash") << std::string(".hidden-folder");
}

} // namespace

class UnitFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir folders_;

    // Creates the folder below the one temporary folder that all tests of the object share.
    // Calling it again for the same name is fine, because create_directories accepts a folder that
    // exists; it throws on a real failure. A name with slashes gives nested folders.
    std::filesystem::path makeFolder(const std::string& name) const
    {
        const std::filesystem::path folder = std::filesystem::path(folders_.path().toStdString()) / name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    // "systemd-analyze verify --user" of the two files (or of a watch's one
    // service), in a home of their own.
    Finished verify(const std::filesystem::path& service, const std::filesystem::path& timer = {}) const
    {
        // A fresh home for each call keeps the user's own units and configuration out of the
        // result. It has to outlive the process, which it does because runProcess waits for the
        // end.
        QTemporaryDir home;
        // Starts from the full environment because runProcess hands over exactly what is set here,
        // and the tool must still be found and run as usual.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("SYSTEMD_LOG_COLOR"), QStringLiteral("0"));
        QStringList arguments{QStringLiteral("verify"), QStringLiteral("--user"), QString::fromStdString(service.native())};
        // A watch has no timer. An empty path must be left out altogether, since an empty string
        // would still be passed as an argument.
        if (!timer.empty())
            arguments << QString::fromStdString(timer.native());
        return runProcess(QStringLiteral("systemd-analyze"), arguments, environment);
    }

private slots:
    void unitNamesAreThoseOfSystemdEscape_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("the desktop") << QStringLiteral("/home/a/Desktop");
        // In the escaped form a dash stands for a slash, so a real dash has to become \x2d and the
        // space \x20: home-a-My\x20Files\x2d2024.
        QTest::newRow("a space and a dash") << QStringLiteral("/home/a/My Files-2024");
        QTest::newRow("Chinese") << QStringLiteral("/home/张三/桌面");
        // A dot is escaped only as the very first character of the whole path, so this one stays:
        // home-a-.local-share.
        QTest::newRow("a hidden folder") << QStringLiteral("/home/a/.local/share");
        QTest::newRow("a backslash and a percent") << QStringLiteral("/srv/a\\b%c");
        // The root has no component left once its slash is dropped; systemd-escape prints a single
        // dash for it, which gives verandel-tidy--.service.
        QTest::newRow("the root folder") << QStringLiteral("/");
    }

    void unitNamesAreThoseOfSystemdEscape()
    {
        QFETCH(QString, folder);
        // The tool itself supplies the expected value, so the test needs systemd-escape on the
        // machine; without it the status is -1 and the next line fails.
        const Finished escaped = runProcess(QStringLiteral("systemd-escape"), {QStringLiteral("--path"), folder});
        QCOMPARE(escaped.status, 0);
        // The tool ends its output with a newline, which must not get into the name.
        const QString expected = QStringLiteral("verandel-tidy-") + escaped.out.trimmed();
        const UnitFiles::Names names = UnitFiles::namesFor(folder.toStdString());
        QCOMPARE(QString::fromStdString(names.service), expected + QStringLiteral(".service"));
        QCOMPARE(QString::fromStdString(names.timer), expected + QStringLiteral(".timer"));
    }

    // A path whose escaped form is too long for a unit name gets a hash of its
    // own; two such paths get two.
    void aLongPathIsNamedByItsHash()
    {
        // Each byte of a Chinese character becomes four characters such as \xe8, so three bytes
        // make twelve. This path is far shorter than a file system allows, yet its escaped form
        // has 237 characters.
        const std::string deep = "/home/a/" + std::string(30, 'x') + "/课程资料/2024年春季学期/作业/第一次作业";
        const std::string deeper = deep + "/更多";
        const UnitFiles::Names one = UnitFiles::namesFor(deep);
        const UnitFiles::Names other = UnitFiles::namesFor(deeper);
        // A unit name may have 255 characters. "verandel-tidy-" takes 14 and ".service" 8, which
        // leaves 233 for the path. This line makes sure that the sample really is beyond that
        // limit.
        QVERIFY(UnitText::escapedPath(deep).size() > 233);
        // Only the length is compared: 14 characters, 16 for the hash and 8 for the suffix, 38 in
        // all. The digits in the literal merely fill the place.
        QCOMPARE(one.service.size(), std::string("verandel-tidy-0123456789abcdef.service").size());
        QVERIFY(one.timer.starts_with("verandel-tidy-") && one.timer.ends_with(".timer"));
        // The two paths share a long beginning, so a name that was just cut off could be the same
        // for both.
        QVERIFY(one.service != other.service);
        // The same path must give the same names on every call, or the units of a folder could not
        // be found again by its path.
        QCOMPARE(UnitFiles::namesFor(deep), one);
    }

    void hostileFoldersRoundTrip_data() { hostileNames(); }

    // What is written for a folder reads back as the same schedule, for every
    // frequency, rule, toggle and age.
    void hostileFoldersRoundTrip()
    {
        QFETCH(std::string, name);
        const std::filesystem::path folder = makeFolder(name);
        for (const ScheduleFrequency frequency : {ScheduleFrequency::daily, ScheduleFrequency::weekly}) {
            for (const FolderRule rule : FolderRule::allCases()) {
                // The toggle and the age change along with the rule, so both values of the toggle
                // are covered without another loop. 90 minutes is no whole number of hours, while
                // 48 hours is written as whole days.
                const Schedule schedule{folder, frequency, rule, rule == FolderRule::month, rule == FolderRule::month ? 90min : 48h};
                const std::string service = UnitFiles::serviceText(schedule, "/usr/bin/verandel");
                const std::string timer = UnitFiles::timerText(schedule);
                const std::optional<UnitFiles::Read> read = UnitFiles::read(service, timer);
                // Has to come before the reads through the pointer below, and shows the whole
                // service text if it could not be read.
                QVERIFY2(read.has_value(), service.c_str());
                QCOMPARE(read->schedule, schedule);
                // False here means that the settings and the command agree, so escaping
                // differences between the two would show up as a supposed edit.
                QVERIFY(!read->changedByHand);
                // Each setting is one line of its own: nothing in the name started another.
                QCOMPARE(QByteArray::fromStdString(service).count("\nExecStart="), 1);
                // The pattern starts with the newline, so only a key at the start of a line
                // counts. The same text within a value, after an escaped line break, does not.
                QCOMPARE(QByteArray::fromStdString(service).count("\nX-Verandel-Folder="), 1);
                QCOMPARE(QByteArray::fromStdString(timer).count("\n[Timer]\n"), 1);
            }
        }
    }

    void aWatchRoundTrips_data() { hostileNames(); }

    // A watch is its service alone: what is written reads back as the same
    // watch, with no timer, for every rule, toggle, settle time and proposal.
    void aWatchRoundTrips()
    {
        QFETCH(std::string, name);
        const std::filesystem::path folder = makeFolder(name);
        for (const FolderRule rule : FolderRule::allCases()) {
            for (const bool propose : {false, true}) {
                // One short time in seconds and one of 7200 seconds, so that both small and large
                // units of time are read back.
                const std::chrono::seconds settle = propose ? std::chrono::seconds(45) : std::chrono::seconds(2h);
                // The settle time is given twice, as the age and as the settle time. The command
                // of a watch has --settle where a daily one has --older-than, so both fields come
                // back with this one value and the comparison needs them equal.
                const Schedule schedule{folder, ScheduleFrequency::whenSettled, rule, rule == FolderRule::month, settle, settle, propose};
                const std::string service = UnitFiles::serviceText(schedule, "/usr/bin/verandel");
                QVERIFY(UnitFiles::isWatch(service));
                // The empty second text stands for the timer that a watch does not have.
                const std::optional<UnitFiles::Read> read = UnitFiles::read(service, {});
                QVERIFY2(read.has_value(), service.c_str());
                QCOMPARE(read->schedule, schedule);
                QVERIFY(!read->changedByHand);
                QCOMPARE(QByteArray::fromStdString(service).count("\nExecStart="), 1);
                // A watch keeps running, so it is restarted after a failure and must not be of the
                // type oneshot, which is meant for a command that does its work and ends.
                QVERIFY(service.find("\nRestart=on-failure\n") != std::string::npos);
                QVERIFY(service.find("Type=oneshot") == std::string::npos);
            }
        }
        // A watch's settings edited by hand: what it runs is what counts.
        const Schedule watch{folder, ScheduleFrequency::whenSettled, FolderRule::kind, false, 10min, 10min, false};
        std::string edited = UnitFiles::serviceText(watch, "/usr/bin/verandel");
        // 21 is the length of "X-Verandel-Settle=10m". If the setting were missing, find would
        // return npos and replace would throw. The command still says 10 minutes, so that is the
        // time read back, with the edit noticed.
        edited.replace(edited.find("X-Verandel-Settle=10m"), 21, "X-Verandel-Settle=5m");
        QCOMPARE(UnitFiles::read(edited, {})->changedByHand, true);
        QCOMPARE(UnitFiles::read(edited, {})->schedule.settle, std::chrono::seconds(10min));
        // A watch is no daily schedule of the same folder.
        QVERIFY(!UnitFiles::isWatch(UnitFiles::serviceText(Schedule{folder}, "/usr/bin/verandel")));
    }

    // The command line of the service as systemd.service(5) reads it back.
    void theCommandQuotesTheFolder_data()
    {
        // The folders of these rows need not exist, as only the text of the service is made and
        // searched.
        QTest::addColumn<std::string>("folder");
        QTest::addColumn<std::string>("argument");
        QTest::newRow("plain") << std::string("/home/a/Desktop") << std::string("\"/home/a/Desktop\"");
        QTest::newRow("quote and backslash") << std::string("/a\"b\\c") << std::string("\"/a\\\"b\\\\c\"");
        // systemd turns %% and $$ back into single characters, so the program receives /a%h$HOME
        // unchanged.
        QTest::newRow("specifier and variable") << std::string("/a%h$HOME") << std::string("\"/a%%h$$HOME\"");
        QTest::newRow("newline, tab and a control character")
            << std::string("/a\nb\tc\x01") << std::string("\"/a\\nb\\tc\\x01\"");
    }

    void theCommandQuotesTheFolder()
    {
        QFETCH(std::string, folder);
        QFETCH(std::string, argument);
        const Schedule schedule{folder, ScheduleFrequency::daily, FolderRule::month, true, 48h};
        const std::string service = UnitFiles::serviceText(schedule, "/usr/bin/verandel");
        // The newlines at both ends tie the text to one complete line, so the order of the options
        // is fixed as well and nothing may follow them. 48 hours appear as 2d.
        const std::string expected = "\nExecStart=\"/usr/bin/verandel\" apply " + argument
            + " --yes --notify --wait-for-lock --by month --include-folders --older-than 2d\n";
        QVERIFY2(service.find(expected) != std::string::npos, service.c_str());
    }

    // What becomes of same-name entries is run as the apply's or the watch's
    // options and read back from them, each alone and both together.
    void sameNameOptionsRoundTrip_data()
    {
        QTest::addColumn<ScheduleFrequency>("frequency");
        QTest::addColumn<bool>("keepBoth");
        QTest::addColumn<bool>("duplicates");
        QTest::addColumn<std::string>("options");
        for (const ScheduleFrequency frequency : {ScheduleFrequency::daily, ScheduleFrequency::whenSettled}) {
            const bool watch = frequency == ScheduleFrequency::whenSettled;
            // These are the default settle time and the 24 hours set in the test, in the form in
            // which the command shows them.
            const std::string age = watch ? " --settle 10m" : " --older-than 1d";
            const char* kind = watch ? "watch, " : "daily, ";
            // newRow copies its tag, so the temporary string may go at the end of the statement.
            QTest::newRow((std::string(kind) + "keep both").c_str()) << frequency << true << false << age + " --keep-both\n";
            QTest::newRow((std::string(kind) + "duplicates").c_str()) << frequency << false << true << age + " --duplicates\n";
            QTest::newRow((std::string(kind) + "both").c_str())
                << frequency << true << true << age + " --keep-both --duplicates\n";
            // The newline right after the age is what proves that neither option was written;
            // without it the row would pass with any option behind.
            QTest::newRow((std::string(kind) + "neither").c_str()) << frequency << false << false << age + "\n";
        }
    }

    void sameNameOptionsRoundTrip()
    {
        QFETCH(ScheduleFrequency, frequency);
        QFETCH(bool, keepBoth);
        QFETCH(bool, duplicates);
        QFETCH(std::string, options);
        Schedule schedule{"/home/a/Desktop", frequency, FolderRule::kind, false, 24h};
        // A watch reads back with its age equal to its settle time, so the 24 hours from above
        // would make the comparison below fail.
        if (frequency == ScheduleFrequency::whenSettled)
            schedule.olderThan = schedule.settle;
        schedule.keepBoth = keepBoth;
        schedule.duplicates = duplicates;
        const std::string service = UnitFiles::serviceText(schedule, "/usr/bin/verandel");
        QVERIFY2(service.find(options) != std::string::npos, service.c_str());
        const std::optional<UnitFiles::Read> read = UnitFiles::read(service, UnitFiles::timerText(schedule));
        QVERIFY(read.has_value());
        QCOMPARE(read->schedule, schedule);
        QVERIFY(!read->changedByHand);
    }

    // A folder that a unit file cannot name, and a program systemd cannot run.
    void unwritablePathsAreRefused()
    {
        // The byte \xe9 alone is no valid UTF-8. A line break, by contrast, is accepted in a
        // folder, because it can be written as an escape within the quoted argument.
        QCOMPARE(UnitText::folderRefusal(std::string("/home/a/caf\xe9")), std::optional<std::string>("not-utf8"));
        QCOMPARE(UnitText::folderRefusal(std::string("/home/a/new\nline")), std::nullopt);
        // Stricter than for folders: line breaks, quotes and backslashes are refused in the
        // program's path, while blanks, percent and dollar signs pass, as the last check shows.
        for (const char* special : {"/opt/new\nline/verandel", "/opt/it's/verandel", "/opt/a\\b/verandel", "/opt/\"x\"/verandel"})
            QCOMPARE(UnitText::programRefusal(std::string(special)), std::optional<std::string>("special-character"));
        QCOMPARE(UnitText::programRefusal(std::string("/opt/my apps/100% $HOME/verandel")), std::nullopt);
    }

    // What the units run is the schedule; the settings only confirm it. A
    // command that is not this program's apply of a folder is no schedule.
    void aScheduleIsWhatItsUnitsRun_data()
    {
        // Each row makes one replacement in the service or the timer of a default schedule. Where
        // isSchedule is false, the last two columns are only fillers, as the test returns before
        // it compares them.
        QTest::addColumn<bool>("inTheTimer");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<bool>("isSchedule");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("changedByHand");
        const QString desktop = QStringLiteral("/home/a/Desktop");
        const QString other = QStringLiteral("/home/a/other");
        // Replaces a text with itself, which gives the untouched units as the measure for the
        // other rows.
        QTest::newRow("as written") << false << QByteArray("[Unit]") << QByteArray("[Unit]") << true << desktop << false;
        QTest::newRow("the folder setting names another folder")
            << false << QByteArray("X-Verandel-Folder=/home/a/Desktop") << QByteArray("X-Verandel-Folder=/home/a/other") << true << desktop << true;
        QTest::newRow("the timer's folder setting names another folder")
            << true << QByteArray("X-Verandel-Folder=/home/a/Desktop") << QByteArray("X-Verandel-Folder=/home/a/other") << true << desktop << true;
        // The command wins over the setting: the schedule is for the other folder, and the setting
        // that still names the desktop marks it as changed.
        QTest::newRow("the command runs another folder")
            << false << QByteArray("apply \"/home/a/Desktop\"") << QByteArray("apply \"/home/a/other\"") << true << other << true;
        QTest::newRow("no folder setting") << false << QByteArray("X-Verandel-Folder=") << QByteArray("X-Other-Folder=") << true << desktop << true;
        // From here to the age setting without a unit, a setting that makes no sense does not cost
        // the schedule, as the command still tells all of it.
        QTest::newRow("a broken escape") << false << QByteArray("X-Verandel-Folder=/") << QByteArray("X-Verandel-Folder=/%zz") << true << desktop << true;
        QTest::newRow("an unknown rule setting") << false << QByteArray("X-Verandel-Rule=kind") << QByteArray("X-Verandel-Rule=size") << true << desktop << true;
        QTest::newRow("an age setting without unit") << false << QByteArray("X-Verandel-OlderThan=1d") << QByteArray("X-Verandel-OlderThan=1") << true << desktop << true;
        QTest::newRow("the command's age edited") << false << QByteArray("--older-than 1d") << QByteArray("--older-than 3d") << true << desktop << true;
        QTest::newRow("the command's rule edited") << false << QByteArray("--older-than") << QByteArray("--by month --older-than") << true << desktop << true;
        // A changed time in the timer leaves a schedule, but one marked as changed by hand.
        QTest::newRow("another calendar") << true << QByteArray("OnCalendar=*-*-* 09:00:00") << QByteArray("OnCalendar=hourly") << true << desktop << true;
        QTest::newRow("another program") << false << QByteArray("ExecStart=\"/usr/bin/verandel\" apply") << QByteArray("ExecStart=/bin/rm -rf") << false << QString() << false;
        QTest::newRow("another command") << false << QByteArray("\" apply \"") << QByteArray("\" undo \"") << false << QString() << false;
        QTest::newRow("an option a schedule never writes") << false << QByteArray(" --yes") << QByteArray(" --except x --yes") << false << QString() << false;
        // What %h or $HOME stands for is settled only when systemd runs the unit, so no folder can
        // be named from the text. An escaped %%h would be an ordinary part of a name.
        QTest::newRow("a specifier only systemd knows") << false << QByteArray("apply \"/home/a/Desktop\"") << QByteArray("apply \"%h/Desktop\"") << false << QString() << false;
        QTest::newRow("a variable only systemd knows") << false << QByteArray("apply \"/home/a/Desktop\"") << QByteArray("apply \"$HOME/Desktop\"") << false << QString() << false;
        // A oneshot service may have several ExecStart lines, so systemd would accept this unit;
        // as a schedule it is refused, because it does more than the one apply.
        QTest::newRow("a second command") << false << QByteArray("Type=oneshot\n") << QByteArray("Type=oneshot\nExecStart=/bin/true\n") << false << QString() << false;
        // A missing age is not filled in with the default of one day, since the command would
        // really run without that limit.
        QTest::newRow("no age: every entry, however recent") << false << QByteArray(" --older-than 1d") << QByteArray("") << false << QString() << false;
    }

    void aScheduleIsWhatItsUnitsRun()
    {
        QFETCH(bool, inTheTimer);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(bool, isSchedule);
        QFETCH(QString, folder);
        QFETCH(bool, changedByHand);
        // All other fields keep their defaults, and the texts in the table rely on them: daily at
        // 09:00, by kind, one day. Changing a default means changing those rows.
        const Schedule schedule{"/home/a/Desktop"};
        QByteArray service = QByteArray::fromStdString(UnitFiles::serviceText(schedule, "/usr/bin/verandel"));
        QByteArray timer = QByteArray::fromStdString(UnitFiles::timerText(schedule));
        QByteArray& edited = inTheTimer ? timer : service;
        // Without this check, a row whose text no longer occurs would replace nothing and test the
        // unedited units.
        QVERIFY2(edited.contains(from), edited.constData());
        edited.replace(from, to);
        const std::optional<UnitFiles::Read> read = UnitFiles::read(service.toStdString(), timer.toStdString());
        QCOMPARE(read.has_value(), isSchedule);
        // folderOf sees only the service, yet has to come to the same verdict as read. This holds
        // for the rows that edit the timer too, since all of those remain schedules.
        QCOMPARE(UnitFiles::folderOf(service.toStdString()).has_value(), isSchedule);
        if (!read)
            return;
        QCOMPARE(QString::fromStdString(read->schedule.folder.native()), folder);
        QCOMPARE(read->changedByHand, changedByHand);
        QCOMPARE(UnitFiles::folderOf(service.toStdString()), std::optional<std::filesystem::path>(folder.toStdString()));
    }

    void unitsPassSystemdAnalyzeVerify_data() { hostileNames(); }

    // systemd reads every unit as written without a complaint. The program is
    // the built one, reached through a folder of the same hostile name where
    // systemd can run a program from there, so the program's quoting is
    // checked by systemd itself.
    void unitsPassSystemdAnalyzeVerify()
    {
        QFETCH(std::string, name);
        const std::filesystem::path folder = makeFolder(name);
        std::filesystem::path program = VERANDEL_PROGRAM;
        // An empty result means that the path can be written. For names with quotes, backslashes
        // or line breaks the program keeps its built path, and only the folder argument is
        // hostile.
        if (!UnitText::programRefusal(folder / "verandel")) {
            // create_symlink throws if the name is taken, so a link left in the shared folder has
            // to go first; removing a missing one is no error.
            std::filesystem::remove(folder / "verandel");
            std::filesystem::create_symlink(program, folder / "verandel");
            program = folder / "verandel";
        }
        QTemporaryDir units;
        const std::filesystem::path unitFolder = units.path().toStdString();
        // The names depend on the folder alone, so the weekly units overwrite the daily ones in
        // the second round.
        for (const ScheduleFrequency frequency : {ScheduleFrequency::daily, ScheduleFrequency::weekly}) {
            const Schedule schedule{folder, frequency, FolderRule::month, true, 36h};
            const UnitFiles::Names names = UnitFiles::namesFor(folder);
            QVERIFY(writeBytes(unitFolder / names.service, UnitFiles::serviceText(schedule, program)));
            QVERIFY(writeBytes(unitFolder / names.timer, UnitFiles::timerText(schedule)));
            const Finished verified = verify(unitFolder / names.service, unitFolder / names.timer);
            // systemd-analyze can warn and still return 0, for instance about an unknown key, so
            // the output has to be empty as well. Keys that begin with "X-" are ignored by systemd
            // without a warning.
            QVERIFY2(verified.status == 0 && verified.err.isEmpty() && verified.out.isEmpty(),
                     qPrintable(verified.err + verified.out));
        }
        // A watch's service, on its own.
        const Schedule watch{folder, ScheduleFrequency::whenSettled, FolderRule::month, true, 30s, 30s, true};
        const UnitFiles::Names names = UnitFiles::namesFor(folder);
        // The watch takes over the service name of the schedules above, so their timer is removed
        // to leave its service alone in the folder.
        std::filesystem::remove(unitFolder / names.timer);
        QVERIFY(writeBytes(unitFolder / names.service, UnitFiles::serviceText(watch, program)));
        const Finished verified = verify(unitFolder / names.service);
        QVERIFY2(verified.status == 0 && verified.err.isEmpty() && verified.out.isEmpty(), qPrintable(verified.err + verified.out));
    }

    // The package's example units, the service filled in with the built
    // program for the installed one, are accepted too.
    void theExampleUnitsPassSystemdAnalyzeVerify()
    {
        QTemporaryDir units;
        // systemd tells the type of a unit from its suffix, so the template has to lose its ".in"
        // before it can be verified.
        const std::pair<QString, QString> examples[] = {
            {QStringLiteral("verandel-tidy.service.in"), QStringLiteral("verandel-tidy.service")},
            {QStringLiteral("verandel-tidy.timer"), QStringLiteral("verandel-tidy.timer")}};
        for (const auto& [source, installed] : examples) {
            QFile example(QStringLiteral(VERANDEL_EXAMPLE_UNITS "/") + source);
            QVERIFY2(example.open(QIODevice::ReadOnly), qPrintable(example.fileName()));
            QByteArray text = example.readAll();
            // Works in both directions: the template must have the placeholder at the start of its
            // command, and the timer must not. For the timer the replacement below then changes
            // nothing.
            QCOMPARE(text.contains("\nExecStart=@VERANDEL_PROGRAM@ apply "), source.endsWith(QLatin1String(".in")));
            text.replace("@VERANDEL_PROGRAM@", VERANDEL_PROGRAM);
            QVERIFY(writeBytes(units.path().toStdString() + "/" + installed.toStdString(), text.toStdString()));
        }
        const Finished verified = verify(units.path().toStdString() + "/verandel-tidy.service",
                                         units.path().toStdString() + "/verandel-tidy.timer");
        QVERIFY2(verified.status == 0 && verified.err.isEmpty(), qPrintable(verified.err));
    }
};

// Makes a main with a QCoreApplication, so the test needs no display. It runs each private slot,
// once for every row of its _data function where there is one. The moc file is included because
// the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(UnitFilesTest)
#include "UnitFilesTest.moc"
