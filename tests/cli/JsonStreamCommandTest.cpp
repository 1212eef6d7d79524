// The --json documents of preview, apply, history, history show and undo, as
// the program writes them while it goes, against what they must say of a
// fixture folder, written out here by hand: equal once parsed, and equal byte
// for byte to what QJsonDocument prints of them. The folder's names are the
// ones that break a writer: line breaks, quotes, backslashes, terminal
// controls, bidi controls, bytes that are no UTF-8, CJK and emoji.

#include "Folders.hpp"
#include "ProgramRun.hpp"
#include "JsonStreamExpectations.hpp"
#include "TemporaryHome.hpp"
#include "Translation.hpp"

#include <verandel/CategoriesFile.hpp>
#include <verandel/KeepListFile.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

using namespace verandel;

namespace {

// In milliseconds, as QProcess takes it.
constexpr int processTimeout = 60000;
// 2024-05-10 12:00 UTC.
constexpr time_t fixtureTime = 1715342400;

using Run = test::ProgramRun;

Run run(const QStringList& arguments)
{
    return test::runProgram(QStringLiteral(VERANDEL_PROGRAM), arguments, processTimeout);
}

// A file of `size` bytes (a sparse one past its content) last changed at the
// fixture's time and `nanoseconds`; the name is bytes, UTF-8 or not.
void writeTimedFile(const std::string& path, off_t size, long nanoseconds = 0)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY2(fd >= 0, path.c_str());
    if (size >= 7)
        QCOMPARE(::write(fd, "content", 7), ssize_t(7));
    QCOMPARE(::ftruncate(fd, size), 0);
    const timespec times[2] = {{fixtureTime, nanoseconds}, {fixtureTime, nanoseconds}};
    QCOMPARE(::futimens(fd, times), 0);
    ::close(fd);
}

// The placeholders and what they stand for.
using Values = QList<std::pair<QByteArray, QByteArray>>;

QJsonValue parsed(QByteArray text, const Values& values)
{
    for (const auto& [placeholder, value] : values)
        text.replace(placeholder, value);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson("[" + text + "]", &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("an expectation is no JSON (%s): %s", qPrintable(error.errorString()), text.constData());
    return document.array().first();
}

QJsonArray arrayOf(std::initializer_list<const char*> objects, const Values& values)
{
    QJsonArray array;
    for (const char* object : objects)
        array.append(parsed(object, values));
    return array;
}

// The entries of `items`, each "selected" as `selected` says.
QJsonArray withSelection(QJsonArray items, const std::function<bool(const QJsonObject&)>& selected)
{
    for (QJsonValueRef item : items) {
        QJsonObject object = item.toObject();
        object.insert(QStringLiteral("selected"), selected(object));
        item = object;
    }
    return items;
}

bool movable(const QJsonObject& item)
{
    return !item.value(QStringLiteral("conflict")).toBool();
}

// The first line where two documents part, to read in a failure.
QByteArray firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        // The shorter document gives "<end>" for the lines it lacks, so a document that was cut
        // off is reported at the first missing line. Lines are numbered from 1.
        const QByteArray left = a.value(i, "<end>");
        const QByteArray right = e.value(i, "<end>");
        if (left != right)
            return "line " + QByteArray::number(i + 1) + ":\n  written:  " + left + "\n  expected: " + right;
    }
    return "none";
}

// The program's document says what is expected, and is printed as
// QJsonDocument prints it: keys in order, four spaces a level, a line at the end.
bool sameDocument(const QByteArray& written, const QJsonObject& expected)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(written, &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning("not JSON (%s): %s", qPrintable(error.errorString()), written.left(2000).constData());
        return false;
    }
    const QByteArray printed = document.toJson(QJsonDocument::Indented);
    if (written != printed) {
        qWarning("not as QJsonDocument prints it; first difference at %s", firstDifference(written, printed).constData());
        return false;
    }
    if (document.object() != expected) {
        qWarning("not what was expected; first difference at %s",
                 firstDifference(printed, QJsonDocument(expected).toJson(QJsonDocument::Indented)).constData());
        return false;
    }
    return true;
}

} // namespace

class JsonStreamCommandTest : public QObject {
    Q_OBJECT

    QString folder_;
    std::string folderBytes_;
    Values values_;

    // A plan's document: `header`'s fields, the items, the entries left.
    QJsonObject planDocument(const char* header, const QJsonArray& items, std::initializer_list<const char*> skipped) const
    {
        QJsonObject document = parsed(header, values_).toObject();
        document.insert(QStringLiteral("folder"), folder_);
        document.insert(QStringLiteral("version"), 1);
        document.insert(QStringLiteral("unsafeFileSystem"), false);
        document.insert(QStringLiteral("items"), items);
        document.insert(QStringLiteral("skippedEntries"), arrayOf(skipped, values_));
        return document;
    }

    QJsonArray items(const char* list) const { return parsed(list, values_).toArray(); }

    QJsonArray itemsWithFolder() const
    {
        QJsonArray list = items(itemsByKind);
        list.insert(folderRow, parsed(folderByKind, values_));
        return list;
    }

private slots:
    void initTestCase()
    {
        folder_ = QDir::homePath() + QStringLiteral("/Hostile");
        folderBytes_ = QFile::encodeName(folder_).toStdString();
        QVERIFY(QDir().mkpath(folder_ + QStringLiteral("/Projects")));
        QVERIFY(QDir().mkpath(folder_ + QStringLiteral("/桌面分类/图片")));
        const std::string root = folderBytes_ + '/';
        writeTimedFile(root + "report.pdf", 7);
        writeTimedFile(root + "photo.png", 0, 123456789);
        writeTimedFile(root + "taken.png", 7);
        writeTimedFile(root + "桌面分类/图片/taken.png", 7); // its category folder holds the name: a conflict
        writeTimedFile(root + "line\nbreak.txt", 7, 500000000);
        writeTimedFile(root + "say \"hi\".txt", 7);
        writeTimedFile(root + "back\\slash.md", 7, 1);
        writeTimedFile(root + "ctl\x01\x1b[31m\x7f.txt", 7);
        writeTimedFile(root + "tab\tcr\rff\fbs\b.txt", 7);
        writeTimedFile(root + "invoice\xE2\x80\xAE" "fdp.exe", 7); // U+202E turns the rest round
        writeTimedFile(root + "年度报告.pdf", 1000000, 999999999);
        writeTimedFile(root + "\xF0\x9F\x98\x80 smile.png", 5000000000);
        writeTimedFile(root + "bad\xFF\xFE.txt", 7); // no UTF-8: skipped
        writeTimedFile(root + "发票-2026-11.pdf", 7, 250000000);
        writeTimedFile(root + "kept.log", 7);
        writeTimedFile(root + "Projects/inside.txt", 7);
        QCOMPARE(::symlink("report.pdf", (root + "link.txt").c_str()), 0);
        QVERIFY(KeepListFile::add("kept.log"));
        CategoriesFile::add("发票", {"*发票*"});

        // Projects changed a minute ago, on a whole second: too recent to be
        // settled for a day.
        const std::string projects = root + "Projects";
        const time_t changed = ::time(nullptr) - 60;
        const timespec times[2] = {{changed, 0}, {changed, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, projects.c_str(), times, 0), 0);
        struct stat status{};
        QCOMPARE(::stat(projects.c_str(), &status), 0);
        values_ = {{"@FOLDER@", QFile::encodeName(folder_)},
                   {"@HOME@", QFile::encodeName(QDir::homePath())},
                   {"@RECENT@", QByteArray::number(qint64(changed))},
                   {"@FOLDERBYTES@", QByteArray::number(qint64(status.st_size))}};
    }

    // A name that is no UTF-8 is beyond QDir: the fixture goes by its bytes.
    void cleanupTestCase()
    {
        std::filesystem::remove_all(folderBytes_);
    }

    // The plan of a folder of hostile names, by kind, with folders, by month
    // and of what has settled.
    void previewDocuments_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QJsonObject>("expected");
        QTest::newRow("by kind")
            << QStringList{}
            << planDocument(R"({"command": "preview", "rule": "kind", "includeFolders": false, "movable": 11, "groups": 4, "skipped": 5})",
                            items(itemsByKind), {kept, folderLeft, symbolicLink, notUtf8, conflict});
        QTest::newRow("with folders")
            << QStringList{QStringLiteral("--include-folders")}
            << planDocument(R"({"command": "preview", "rule": "kind", "includeFolders": true, "movable": 12, "groups": 5, "skipped": 4})",
                            itemsWithFolder(), {kept, symbolicLink, notUtf8, conflict});
        QTest::newRow("by month")
            << QStringList{QStringLiteral("--by"), QStringLiteral("month")}
            << planDocument(R"({"command": "preview", "rule": "month", "includeFolders": false, "movable": 12, "groups": 1, "skipped": 4})",
                            items(itemsByMonth), {kept, folderLeft, symbolicLink, notUtf8});
        QTest::newRow("settled")
            << QStringList{QStringLiteral("--older-than=1d"), QStringLiteral("--include-folders")}
            << planDocument(R"({"command": "preview", "rule": "kind", "includeFolders": true, "olderThan": "1d",
                                "movable": 11, "groups": 4, "skipped": 5})",
                            items(itemsByKind), {kept, recent, symbolicLink, notUtf8, conflict});
    }

    void previewDocuments()
    {
        QFETCH(QStringList, options);
        QFETCH(QJsonObject, expected);
        const Run result = run(QStringList{QStringLiteral("preview"), folder_, QStringLiteral("--json")} + options);
        QCOMPARE(result.status, 0);
        QVERIFY(sameDocument(result.out, expected));
        // Controls as \u escapes, DEL as it is.
        QVERIFY(result.out.contains("\"name\": \"ctl\\u0001\\u001b[31m\x7f.txt\""));
    }

    // A dry run, then a real apply with some entries left unticked, then the
    // history of it, one batch of it, and its undo.
    void applyHistoryAndUndo()
    {
        // Dry runs, with and without folders: every movable entry ticked.
        const Run dryRun = run({QStringLiteral("apply"), folder_, QStringLiteral("--dry-run"), QStringLiteral("--json")});
        QCOMPARE(dryRun.status, 0);
        QVERIFY(sameDocument(dryRun.out, planDocument(R"({"command": "apply", "dryRun": true, "rule": "kind", "includeFolders": false,
                                                         "movable": 11, "groups": 4, "skipped": 5})",
                                                      withSelection(items(itemsByKind), movable),
                                                      {kept, folderLeft, symbolicLink, notUtf8, conflict})));
        const Run dryRunWithFolders = run({QStringLiteral("apply"), folder_, QStringLiteral("--dry-run"), QStringLiteral("--json"),
                                           QStringLiteral("--include-folders")});
        QCOMPARE(dryRunWithFolders.status, 0);
        QVERIFY(sameDocument(dryRunWithFolders.out,
                             planDocument(R"({"command": "apply", "dryRun": true, "rule": "kind", "includeFolders": true,
                                             "movable": 12, "groups": 5, "skipped": 4})",
                                          withSelection(itemsWithFolder(), movable), {kept, symbolicLink, notUtf8, conflict})));

        // The real thing, all but a name and a pattern's matches: nine moved.
        const double before = double(::time(nullptr));
        const Run applied = run({QStringLiteral("apply"), folder_, QStringLiteral("--yes"), QStringLiteral("--json"),
                                 QStringLiteral("--except"), QStringLiteral("report.pdf"), QStringLiteral("--except"), QStringLiteral("*.md")});
        const double after = double(::time(nullptr)) + 1;
        QCOMPARE(applied.status, 0);
        QJsonObject expected = planDocument(
            R"({"command": "apply", "rule": "kind", "includeFolders": false, "movable": 11, "groups": 4, "skipped": 5,
                "moved": 9, "issues": [], "message": "已移动 9 项。"})",
            withSelection(items(itemsByKind),
                          [](const QJsonObject& item) {
                              const QString name = item.value(QStringLiteral("name")).toString();
                              return movable(item) && name != QStringLiteral("report.pdf") && !name.endsWith(QStringLiteral(".md"));
                          }),
            {kept, folderLeft, symbolicLink, notUtf8, conflict});
        QVERIFY(sameDocument(applied.out, expected));
        QVERIFY(QFile::exists(folder_ + QStringLiteral("/桌面分类/发票/发票-2026-11.pdf")));

        // The history, with a journal file that cannot be read beside the batch.
        const QString cut = QFile::decodeName(Folders::journal().c_str()) + QStringLiteral("/cut.json");
        {
            QFile file(cut);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"id\":");
        }
        const Run history = run({QStringLiteral("history"), QStringLiteral("--json")});
        QCOMPARE(history.status, 3);
        // The batch's id and time are the apply's own: a new id, a time within the run.
        const QJsonObject written = QJsonDocument::fromJson(history.out).object().value(QStringLiteral("batches"))[0].toObject();
        const QString id = written.value(QStringLiteral("id")).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(id).hasMatch(), qPrintable(id));
        const double created = written.value(QStringLiteral("createdAt")).toDouble();
        QVERIFY2(created >= before && created <= after, qPrintable(QString::number(created, 'f')));
        values_ << std::pair{QByteArray("@ID@"), id.toLatin1()}
                << std::pair{QByteArray("@CREATED@"), QByteArray::number(created, 'g', 17)};
        QJsonObject historyExpected = parsed(R"({"command": "history", "version": 1})", values_).toObject();
        historyExpected.insert(QStringLiteral("batches"), arrayOf({appliedBatch}, values_));
        historyExpected.insert(QStringLiteral("unreadable"), arrayOf({cutJournalFile}, values_));
        QVERIFY(sameDocument(history.out, historyExpected));
        QVERIFY(QFile::remove(cut));

        const Run shown = run({QStringLiteral("history"), QStringLiteral("show"), id.left(8), QStringLiteral("--json")});
        QCOMPARE(shown.status, 0);
        QJsonObject shownExpected = parsed(R"({"command": "history", "version": 1})", values_).toObject();
        shownExpected.insert(QStringLiteral("batch"), parsed(appliedBatch, values_));
        shownExpected.insert(QStringLiteral("items"), items(appliedItems));
        QVERIFY(sameDocument(shown.out, shownExpected));

        const Run undone = run({QStringLiteral("undo"), id, QStringLiteral("--yes"), QStringLiteral("--json")});
        QCOMPARE(undone.status, 0);
        QVERIFY(sameDocument(undone.out, parsed(R"({"command": "undo", "version": 1, "batch": "@ID@", "folder": "@FOLDER@",
                                                    "moved": 9, "issues": [], "message": "已恢复 9 项。"})",
                                                values_).toObject()));

        // Undone, the history says so in the same shape.
        const Run later = run({QStringLiteral("history"), QStringLiteral("--json")});
        QCOMPARE(later.status, 0);
        QJsonObject laterExpected = parsed(R"({"command": "history", "version": 1, "unreadable": []})", values_).toObject();
        laterExpected.insert(QStringLiteral("batches"), arrayOf({undoneBatch}, values_));
        QVERIFY(sameDocument(later.out, laterExpected));
    }
};

// Written out instead of using a QTEST macro, because the home, the application's names and the
// translation have to be set up in this order before the tests run.
int main(int argc, char* argv[])
{
    // Declared first, so it is in place before Qt is started and is destroyed after the
    // application and the test.
    const TemporaryHome home;
    QCoreApplication application(argc, argv);
    // Qt builds the application's standard paths from these two names, so they are set before
    // anything asks for a path.
    QCoreApplication::setApplicationName(QStringLiteral("Verandel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Verandel"));
    // The texts the program says, in the language it speaks here.
    Translation::install(application);
    JsonStreamCommandTest test;
    // Returns the number of failed tests, which makes the process end with 0 only if all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "JsonStreamCommandTest.moc"
