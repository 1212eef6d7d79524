// The --json documents of preview, apply, history, history show and undo, as
// the program writes them while it goes, against the same documents built
// whole as QJsonObject from the plan, the journal and the outcome that the
// core gives this test: equal once parsed, and equal byte for byte to what
// QJsonDocument prints. The folder's names are the ones that break a writer:
// line breaks, quotes, backslashes, terminal controls, bidi controls, bytes
// that are no UTF-8, CJK and emoji.

#include "CommandText.hpp"
#include "Folders.hpp"
#include "ProblemText.hpp"
#include "TemporaryHome.hpp"
#include "Translation.hpp"
#include "Wording.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/CategoriesFile.hpp>
#include <verandel/Duration.hpp>
#include <verandel/KeepListFile.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/SameName.hpp>
#include <verandel/Settled.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace verandel;
using namespace std::chrono_literals;

namespace {

constexpr int processTimeout = 60000;
// 2024-05-10 12:00 UTC.
constexpr time_t fixtureTime = 1715342400;

struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

Run run(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VERANDEL_PROGRAM), arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(processTimeout))
        qFatal("verandel did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// A file of `size` bytes (a sparse one past its content) last changed at
// `seconds` and `nanoseconds`; the name is bytes, UTF-8 or not.
void writeFile(const std::string& path, off_t size, long nanoseconds = 0)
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

// --- The documents as they were built whole, from the same plan. ---

void addProblem(QJsonObject& json, const Problem& problem, std::string_view message)
{
    json.insert(QStringLiteral("code"), QString::fromLatin1(problemCodeName(problem.code)));
    json.insert(QStringLiteral("reason"), CommandLine::CommandText::problem(problem, message));
    if (problem.step != ProblemStep::none)
        json.insert(QStringLiteral("step"), QString::fromLatin1(problemStepName(problem.step)));
    if (problem.errorNumber != 0)
        json.insert(QStringLiteral("errno"), ProblemText::errorName(problem.errorNumber));
    if (!problem.field.empty())
        json.insert(QStringLiteral("field"), QString::fromStdString(problem.field));
    if (!problem.detail.empty())
        json.insert(QStringLiteral("detail"), QString::fromStdString(problem.detail));
    if (problem.line != 0)
        json.insert(QStringLiteral("line"), problem.line);
}

QJsonObject documentStart(const QString& command)
{
    return {{QStringLiteral("version"), 1}, {QStringLiteral("command"), command}};
}

struct Scan {
    FolderRule rule = FolderRule::kind;
    bool includeFolders = false;
    std::optional<std::chrono::seconds> settledFor;
};

QJsonObject planDocument(const QString& command, const OrganizationPreview& preview, const Scan& scan,
                         const CustomCategories& categories, const std::set<std::string>* ticked)
{
    QJsonObject json = documentStart(command);
    const auto figures = Wording::figures(preview);
    json.insert(QStringLiteral("folder"), QFile::decodeName(preview.root.c_str()));
    json.insert(QStringLiteral("rule"), Wording::ruleKey(scan.rule));
    json.insert(QStringLiteral("includeFolders"), scan.includeFolders);
    if (scan.settledFor)
        json.insert(QStringLiteral("olderThan"), QString::fromStdString(durationText(*scan.settledFor)));
    json.insert(QStringLiteral("movable"), static_cast<double>(figures.movable));
    json.insert(QStringLiteral("groups"), static_cast<double>(figures.groups));
    json.insert(QStringLiteral("skipped"), static_cast<double>(figures.skipped));
    json.insert(QStringLiteral("unsafeFileSystem"), preview.unsafeFileSystem);
    if (preview.unsafeFileSystem)
        json.insert(QStringLiteral("warning"), Wording::unsafeFileSystemText());
    QJsonArray skipped;
    for (const SkippedEntry& entry : preview.skippedEntries) {
        skipped.append(QJsonObject{{QStringLiteral("name"), Wording::entryName(entry.name)},
                                   {QStringLiteral("code"), Wording::skipReasonCode(entry.reason)},
                                   {QStringLiteral("reason"), CommandLine::CommandText::skipReason(entry.reason, scan.settledFor)}});
    }
    for (const OrganizationItem& item : preview.items) {
        if (item.conflict)
            skipped.append(QJsonObject{{QStringLiteral("name"), QString::fromStdString(item.name)},
                                       {QStringLiteral("code"), QStringLiteral("conflict")},
                                       {QStringLiteral("reason"), Wording::conflictText()}});
    }
    json.insert(QStringLiteral("skippedEntries"), skipped);
    // A conflict compared by content says how it came out.
    const auto compared = compareConflicts(preview);
    QJsonArray items;
    for (const OrganizationItem& item : preview.items) {
        QJsonObject object{
            {QStringLiteral("name"), QString::fromStdString(item.name)},
            {QStringLiteral("group"), QString::fromStdString(item.group)},
            {QStringLiteral("bytes"), static_cast<double>(item.bytes)},
            {QStringLiteral("modified"), item.modified},
            {QStringLiteral("isDirectory"), item.isDirectory},
            {QStringLiteral("conflict"), item.conflict},
        };
        const std::optional<CustomMatch> match =
            scan.rule == FolderRule::kind ? categories.match(item.name, item.isDirectory) : std::nullopt;
        if (match && match->category == item.group) {
            object.insert(QStringLiteral("source"), QStringLiteral("custom"));
            object.insert(QStringLiteral("pattern"), QString::fromStdString(match->pattern));
        } else {
            object.insert(QStringLiteral("source"), scan.rule == FolderRule::kind ? QStringLiteral("kind") : QStringLiteral("month"));
        }
        if (ticked)
            object.insert(QStringLiteral("selected"), ticked->contains(item.name));
        if (const auto same = compared.find(item.name); same != compared.end())
            object.insert(QStringLiteral("sameContent"), same->second);
        items.append(object);
    }
    json.insert(QStringLiteral("items"), items);
    return json;
}

void addOutcome(QJsonObject& json, const OrganizationResult& result, Wording::Outcome outcome)
{
    json.insert(QStringLiteral("moved"), static_cast<double>(result.moved));
    QJsonArray issues;
    for (const OrganizationIssue& issue : result.issues) {
        QJsonObject entry{{QStringLiteral("name"), QString::fromStdString(issue.name)}};
        addProblem(entry, issue.problem, issue.reason);
        issues.append(entry);
    }
    json.insert(QStringLiteral("issues"), issues);
    json.insert(QStringLiteral("message"), Wording::outcomeText(result, outcome));
}

QJsonObject batchObject(const MoveBatch& batch, const BatchProgress& progress)
{
    return {
        {QStringLiteral("id"), QString::fromStdString(batch.id.text())},
        {QStringLiteral("createdAt"), batch.createdAt},
        {QStringLiteral("folder"), QFile::decodeName(batch.root.c_str())},
        {QStringLiteral("count"), static_cast<double>(batch.count())},
        {QStringLiteral("moved"), batch.moved ? QJsonValue(static_cast<double>(*batch.moved)) : QJsonValue()},
        {QStringLiteral("isRestored"), batch.isRestored},
        {QStringLiteral("back"), static_cast<double>(progress.back)},
        {QStringLiteral("inCategoryFolder"), static_cast<double>(progress.inCategoryFolder)},
        {QStringLiteral("missing"), static_cast<double>(progress.missing)},
        {QStringLiteral("isClosed"), progress.closed},
        {QStringLiteral("status"), Wording::batchStatusText(batch, progress)},
    };
}

QJsonObject historyDocument(const TrackedHistory& tracked)
{
    QJsonObject json = documentStart(QStringLiteral("history"));
    QJsonArray batches;
    for (std::size_t i = 0; i < tracked.history.batches.size(); ++i)
        batches.append(batchObject(tracked.history.batches[i], tracked.progress[i]));
    json.insert(QStringLiteral("batches"), batches);
    QJsonArray unreadable;
    for (const UnreadableJournalFile& file : tracked.history.unreadable) {
        QJsonObject entry{{QStringLiteral("file"), QFile::decodeName(file.file.c_str())}};
        addProblem(entry, file.problem, file.reason);
        unreadable.append(entry);
    }
    json.insert(QStringLiteral("unreadable"), unreadable);
    return json;
}

QJsonObject shownBatchDocument(const Organizer& engine, const MoveBatch& batch, const BatchProgress& progress)
{
    QJsonObject json = documentStart(QStringLiteral("history"));
    json.insert(QStringLiteral("batch"), batchObject(batch, progress));
    QJsonArray items;
    for (const ItemWhereabouts& entry : engine.whereabouts(batch)) {
        items.append(QJsonObject{{QStringLiteral("name"), QString::fromStdString(entry.item.name)},
                                 {QStringLiteral("group"), QString::fromStdString(entry.item.group)},
                                 {QStringLiteral("isDirectory"), entry.item.isDirectory},
                                 {QStringLiteral("bytes"), static_cast<double>(entry.item.bytes)},
                                 {QStringLiteral("place"), Wording::itemPlaceCode(entry.place)},
                                 {QStringLiteral("placeText"), Wording::itemPlaceText(entry.place)}});
    }
    json.insert(QStringLiteral("items"), items);
    if (!batch.isRestored && progress.cannotFinish())
        json.insert(QStringLiteral("hint"), CommandLine::CommandText::unfinishedBatchHint(batch.id));
    return json;
}

// The first line where two documents part, to read in a failure.
QByteArray firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray left = a.value(i, "<end>");
        const QByteArray right = e.value(i, "<end>");
        if (left != right)
            return "line " + QByteArray::number(i + 1) + ":\n  written:  " + left + "\n  expected: " + right;
    }
    return "none";
}

// The program's document is the reference, parsed and byte for byte.
bool sameDocument(const QByteArray& written, const QJsonObject& reference)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(written, &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning("not JSON (%s): %s", qPrintable(error.errorString()), written.left(2000).constData());
        return false;
    }
    const QByteArray expected = QJsonDocument(reference).toJson(QJsonDocument::Indented);
    if (parsed.object() != reference || written != expected) {
        qWarning("parsed %s; first difference at %s", parsed.object() == reference ? "equal" : "different",
                 firstDifference(written, expected).constData());
        return false;
    }
    return true;
}

} // namespace

class JsonStreamCommandTest : public QObject {
    Q_OBJECT

    QString folder_;
    std::string folderBytes_;

    // The plan as the program makes it, by the person's keep list and categories.
    OrganizationPreview plan(const Scan& scan) const
    {
        const Organizer engine(Folders::journal());
        const KeepList keep = KeepListFile::usable();
        const CustomCategories categories = CategoriesFile::usable();
        return scan.settledFor ? previewSettled(engine, folderBytes_, scan.rule, scan.includeFolders, keep, categories, *scan.settledFor)
                               : engine.preview(folderBytes_, scan.rule, scan.includeFolders, keep, categories);
    }

private slots:
    void initTestCase()
    {
        folder_ = QDir::homePath() + QStringLiteral("/Hostile");
        folderBytes_ = QFile::encodeName(folder_).toStdString();
        QVERIFY(QDir().mkpath(folder_ + QStringLiteral("/Projects")));
        QVERIFY(QDir().mkpath(folder_ + QStringLiteral("/桌面分类/图片")));
        const std::string root = folderBytes_ + '/';
        writeFile(root + "report.pdf", 7);
        writeFile(root + "photo.png", 0, 123456789);
        writeFile(root + "taken.png", 7);
        writeFile(root + "桌面分类/图片/taken.png", 7); // its category folder holds the name: a conflict
        writeFile(root + "line\nbreak.txt", 7, 500000000);
        writeFile(root + "say \"hi\".txt", 7);
        writeFile(root + "back\\slash.md", 7, 1);
        writeFile(root + "ctl\x01\x1b[31m\x7f.txt", 7);
        writeFile(root + "tab\tcr\rff\fbs\b.txt", 7);
        writeFile(root + "invoice\xE2\x80\xAE" "fdp.exe", 7); // U+202E turns the rest round
        writeFile(root + "年度报告.pdf", 1000000, 999999999);
        writeFile(root + "\xF0\x9F\x98\x80 smile.png", 5000000000);
        writeFile(root + "bad\xFF\xFE.txt", 7); // no UTF-8: skipped
        writeFile(root + "发票-2026-11.pdf", 7, 250000000);
        writeFile(root + "kept.log", 7);
        writeFile(root + "Projects/inside.txt", 7);
        QCOMPARE(::symlink("report.pdf", (root + "link.txt").c_str()), 0);
        QVERIFY(KeepListFile::add("kept.log"));
        CategoriesFile::add("发票", {"*发票*"});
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
        QTest::addColumn<bool>("byMonth");
        QTest::addColumn<bool>("includeFolders");
        QTest::addColumn<int>("olderThanDays"); // 0 for none
        QTest::newRow("by kind") << QStringList{} << false << false << 0;
        QTest::newRow("with folders") << QStringList{QStringLiteral("--include-folders")} << false << true << 0;
        QTest::newRow("by month") << QStringList{QStringLiteral("--by"), QStringLiteral("month")} << true << false << 0;
        QTest::newRow("settled") << QStringList{QStringLiteral("--older-than=1d"), QStringLiteral("--include-folders")}
                                 << false << true << 1;
    }

    void previewDocuments()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, byMonth);
        QFETCH(bool, includeFolders);
        QFETCH(int, olderThanDays);
        const Scan scan{byMonth ? FolderRule::month : FolderRule::kind, includeFolders,
                        olderThanDays ? std::optional<std::chrono::seconds>(std::chrono::days(olderThanDays)) : std::nullopt};
        const OrganizationPreview preview = plan(scan);
        const Run result = run(QStringList{QStringLiteral("preview"), folder_, QStringLiteral("--json")} + options);
        QCOMPARE(result.status, 0);
        QVERIFY(sameDocument(result.out, planDocument(QStringLiteral("preview"), preview, scan, CategoriesFile::usable(), nullptr)));

        // The fixture has each case it is meant to: a name that is no UTF-8,
        // a conflict, a custom category.
        const QJsonObject written = QJsonDocument::fromJson(result.out).object();
        QStringList codes;
        for (const QJsonValue& entry : written.value(QStringLiteral("skippedEntries")).toArray())
            codes << entry.toObject().value(QStringLiteral("code")).toString();
        QVERIFY2(codes.contains(QStringLiteral("not-utf8")), qPrintable(codes.join(u',')));
        QCOMPARE(codes.contains(QStringLiteral("folder")), !includeFolders);
        // Only a category folder of the kind rule is there to hold a name already.
        QCOMPARE(codes.contains(QStringLiteral("conflict")), scan.rule == FolderRule::kind);
        QCOMPARE(result.out.contains("\"pattern\": \"*发票*\""), scan.rule == FolderRule::kind);
        QVERIFY(result.out.contains("\"name\": \"ctl\\u0001\\u001b[31m\x7f.txt\""));
    }

    // A dry run, then a real apply with some entries left unticked, then the
    // history of it, one batch of it, and its undo.
    void applyHistoryAndUndo()
    {
        const CustomCategories categories = CategoriesFile::usable();
        // Dry runs, with and without folders: every movable entry ticked.
        for (const bool includeFolders : {false, true}) {
            const Scan scan{FolderRule::kind, includeFolders, std::nullopt};
            const OrganizationPreview preview = plan(scan);
            std::set<std::string> ticked;
            for (const OrganizationItem& item : preview.items) {
                if (!item.conflict)
                    ticked.insert(item.name);
            }
            QStringList arguments{QStringLiteral("apply"), folder_, QStringLiteral("--dry-run"), QStringLiteral("--json")};
            if (includeFolders)
                arguments << QStringLiteral("--include-folders");
            const Run dryRun = run(arguments);
            QCOMPARE(dryRun.status, 0);
            QJsonObject expected = planDocument(QStringLiteral("apply"), preview, scan, categories, &ticked);
            expected.insert(QStringLiteral("dryRun"), true);
            QVERIFY(sameDocument(dryRun.out, expected));
        }

        // The real thing, all but a name and a pattern's matches.
        const Scan scan{FolderRule::kind, false, std::nullopt};
        const OrganizationPreview preview = plan(scan);
        std::set<std::string> ticked;
        for (const OrganizationItem& item : preview.items) {
            if (!item.conflict && item.name != "report.pdf" && !item.name.ends_with(".md"))
                ticked.insert(item.name);
        }
        QVERIFY(ticked.size() >= 8);
        const Run applied = run({QStringLiteral("apply"), folder_, QStringLiteral("--yes"), QStringLiteral("--json"),
                                 QStringLiteral("--except"), QStringLiteral("report.pdf"), QStringLiteral("--except"), QStringLiteral("*.md")});
        QCOMPARE(applied.status, 0);
        QJsonObject expected = planDocument(QStringLiteral("apply"), preview, scan, categories, &ticked);
        addOutcome(expected, OrganizationResult{static_cast<int64_t>(ticked.size()), {}}, Wording::Outcome::moved);
        QVERIFY(sameDocument(applied.out, expected));
        QVERIFY(QFile::exists(folder_ + QStringLiteral("/桌面分类/发票/发票-2026-11.pdf")));

        // The history, with a journal file that cannot be read beside the batch.
        const QString cut = QFile::decodeName(Folders::journal().c_str()) + QStringLiteral("/cut.json");
        {
            QFile file(cut);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"id\":");
        }
        const Organizer engine(Folders::journal());
        const TrackedHistory tracked = trackedHistory(engine);
        QCOMPARE(tracked.history.batches.size(), std::size_t(1));
        QCOMPARE(tracked.history.unreadable.size(), std::size_t(1));
        const Run history = run({QStringLiteral("history"), QStringLiteral("--json")});
        QCOMPARE(history.status, 3);
        QVERIFY(sameDocument(history.out, historyDocument(tracked)));
        QVERIFY(QFile::remove(cut));

        const MoveBatch& batch = tracked.history.batches.front();
        const QString id = QString::fromStdString(batch.id.text());
        const Run shown = run({QStringLiteral("history"), QStringLiteral("show"), id.left(8), QStringLiteral("--json")});
        QCOMPARE(shown.status, 0);
        QVERIFY(sameDocument(shown.out, shownBatchDocument(engine, batch, tracked.progress.front())));

        const Run undone = run({QStringLiteral("undo"), id, QStringLiteral("--yes"), QStringLiteral("--json")});
        QCOMPARE(undone.status, 0);
        QJsonObject undo = documentStart(QStringLiteral("undo"));
        undo.insert(QStringLiteral("batch"), id);
        undo.insert(QStringLiteral("folder"), QFile::decodeName(batch.root.c_str()));
        addOutcome(undo, OrganizationResult{batch.count(), {}}, Wording::Outcome::restored);
        QVERIFY(sameDocument(undone.out, undo));

        // Undone, the history says so in the same shape.
        const Run after = run({QStringLiteral("history"), QStringLiteral("--json")});
        QCOMPARE(after.status, 0);
        QVERIFY(sameDocument(after.out, historyDocument(trackedHistory(engine))));
    }
};

int main(int argc, char* argv[])
{
    const TemporaryHome home;
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Verandel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Verandel"));
    // The texts the program says, in the language it speaks here.
    Translation::install(application);
    JsonStreamCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "JsonStreamCommandTest.moc"
