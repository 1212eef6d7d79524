// apply --keep-both and --duplicates on real folders, through the program as a
// person runs it: what the plan says of each conflict, where each entry went,
// and that an undo puts everything back with nothing lost or changed.

#include "HomeFiles.hpp"
#include "ProgramRun.hpp"
#include "SameNameText.hpp"
#include "TemporaryHome.hpp"
#include "Translation.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace verandel;

namespace {

constexpr int processTimeout = 60000;

using Run = test::ProgramRun;

// VERANDEL_PROGRAM has to be a string literal supplied by the build, because QStringLiteral works
// only on literals. Status, standard output and standard error checks in the tests all rest on
// what this one launch returns.
Run run(const QStringList& arguments)
{
    return test::runProgram(QStringLiteral(VERANDEL_PROGRAM), arguments, processTimeout);
}

// The content of every file below `folder`, sorted: the same wherever the
// files went.
QList<QByteArray> contents(const QString& folder)
{
    // A list and not a set, so equal files still count one by one: makeDesktop writes "equal
    // words" twice, and losing either copy shortens the result.
    QList<QByteArray> all;
    // Hidden files are included, so a stray dot file left in the folder shows up as a difference.
    // Links are left out, and empty folders leave no trace in the list.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        all << test::contentOf(it.next());
    // QDirIterator promises no order, and the files change folders between two calls, so without
    // sorting two equal sets could compare as different.
    std::sort(all.begin(), all.end());
    return all;
}

// A Desktop with a conflict of each kind: the same content, another content of
// the same size, another size; one whose "(2)" is taken; and a plain file.
QString makeDesktop()
{
    // The folder is emptied first because every data row uses the same path, and files left by the
    // row before would turn up as extra conflicts or shift the "(2)" and "(3)" numbers.
    const QString folder = QDir::homePath() + QStringLiteral("/Clashes");
    QDir(folder).removeRecursively();
    // The trailing slash matters, since file names are appended to this string directly.
    const QString documents = folder + QStringLiteral("/桌面分类/文档/");
    QDir().mkpath(documents);
    // Writes one name twice: `mine` on the Desktop, where it waits to be moved, and `theirs` in
    // the category folder, where it already holds the name.
    const auto clash = [&](const QString& name, const QByteArray& mine, const QByteArray& theirs) {
        test::writeFile(folder + QLatin1Char('/') + name, mine);
        test::writeFile(documents + name, theirs);
    };
    clash(QStringLiteral("same.txt"), "equal words", "equal words");
    // Both texts are 11 bytes long and differ in one letter, so comparing sizes cannot tell them
    // apart; only reading the content can. "short" and "rather longer" below differ in size
    // already.
    clash(QStringLiteral("other.txt"), "these words", "those words");
    clash(QStringLiteral("sizes.txt"), "short", "rather longer");
    clash(QStringLiteral("report.pdf"), "new report", "old report");
    // With "report.pdf" and "report (2).pdf" both taken, the first free name for the Desktop's
    // report is "report (3).pdf". In all, the Desktop holds five entries (four conflicts and
    // plain.txt) and the category folder five files; the counts in the tests follow from this.
    test::writeFile(documents + QStringLiteral("report (2).pdf"), "older report");
    test::writeFile(folder + QStringLiteral("/plain.txt"), "plain");
    return folder;
}

// Turns the "items" array into an object keyed by name, so tests can look an entry up without
// relying on its position. Two items of one name would collapse into the later one, which is why
// the Desktop entries all have different names. Output that is not JSON gives an empty object, and
// the lookups then yield undefined values.
QJsonObject itemsByName(const QByteArray& document)
{
    QJsonObject byName;
    for (const QJsonValue& item : QJsonDocument::fromJson(document).object().value(QStringLiteral("items")).toArray())
        byName.insert(item.toObject().value(QStringLiteral("name")).toString(), item);
    return byName;
}

} // namespace

// Each test builds its own Desktop with makeDesktop, starts the program as a separate process and
// judges it by its output and by the files on disk. The temporary home is shared by the whole run,
// so the program's history carries over from one data row to the next while the folder does not.
class SameNameCommandTest : public QObject {
    Q_OBJECT

private slots:
    // The plan tells identical from different, and says nothing where it did not compare.
    void thePlanSaysWhetherTheContentIsTheSame()
    {
        const QString folder = makeDesktop();
        const Run json = run({QStringLiteral("preview"), folder, QStringLiteral("--json")});
        QCOMPARE(json.status, 0);
        const QJsonObject items = itemsByName(json.out);
        // Comparing with a QJsonValue and not through toBool() keeps "false" apart from "missing":
        // an absent key is undefined, which equals neither true nor false.
        QCOMPARE(items.value(QStringLiteral("same.txt")).toObject().value(QStringLiteral("sameContent")), QJsonValue(true));
        QCOMPARE(items.value(QStringLiteral("other.txt")).toObject().value(QStringLiteral("sameContent")), QJsonValue(false));
        QCOMPARE(items.value(QStringLiteral("sizes.txt")).toObject().value(QStringLiteral("sameContent")), QJsonValue(false));
        QCOMPARE(items.value(QStringLiteral("same.txt")).toObject().value(QStringLiteral("conflict")), QJsonValue(true));
        // plain.txt meets no file of its name, so nothing was compared and the key itself must be
        // absent, not merely false.
        QVERIFY(!items.value(QStringLiteral("plain.txt")).toObject().contains(QStringLiteral("sameContent")));

        const Run table = run({QStringLiteral("preview"), folder});
        QCOMPARE(table.status, 0);
        const QString out = QString::fromUtf8(table.out);
        // The expected wording comes from SameNameText and is not typed out here, so the check
        // depends on this process and the program speaking the same language.
        QVERIFY2(out.contains(SameNameText::conflictNote(true)), qPrintable(out));
        QVERIFY2(out.contains(SameNameText::conflictNote(false)), qPrintable(out));
    }

    // Each option alone and both together: where every entry goes, and the
    // undo that puts all of it back.
    void choicesMoveConflictsAndUndoPutsThemBack_data()
    {
        // Every row starts from the same Desktop; `renamed` and `setAside` add up to the number of
        // conflicts that move.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("expected"); // paths below the folder with their content
        QTest::addColumn<QStringList>("left");     // still on the Desktop
        QTest::addColumn<int>("renamed");
        QTest::addColumn<int>("setAside");
        // Without --duplicates even same.txt is renamed, although its content is already there, so
        // all four conflicts move.
        QTest::newRow("keep both") << QStringList{QStringLiteral("--keep-both")}
                                   << QStringList{QStringLiteral("桌面分类/文档/same (2).txt=equal words"),
                                                  QStringLiteral("桌面分类/文档/other (2).txt=these words"),
                                                  QStringLiteral("桌面分类/文档/sizes (2).txt=short"),
                                                  QStringLiteral("桌面分类/文档/report (3).pdf=new report")}
                                   << QStringList{} << 4 << 0;
        // Only same.txt has an identical twin, so it alone is set aside; the three conflicts with
        // differing content stay where they are.
        QTest::newRow("duplicates") << QStringList{QStringLiteral("--duplicates")}
                                    << QStringList{QStringLiteral("桌面分类/重复/same.txt=equal words")}
                                    << QStringList{QStringLiteral("other.txt"), QStringLiteral("sizes.txt"),
                                                   QStringLiteral("report.pdf")}
                                    << 0 << 1;
        // Identical content is set aside before renaming is considered, so same.txt does not
        // become "same (2).txt". The three renamed are other.txt, sizes.txt and report.pdf;
        // sizes.txt is not among the paths listed but is part of the count.
        QTest::newRow("both") << QStringList{QStringLiteral("--duplicates"), QStringLiteral("--keep-both")}
                              << QStringList{QStringLiteral("桌面分类/重复/same.txt=equal words"),
                                             QStringLiteral("桌面分类/文档/other (2).txt=these words"),
                                             QStringLiteral("桌面分类/文档/report (3).pdf=new report")}
                              << QStringList{} << 3 << 1;
    }

    void choicesMoveConflictsAndUndoPutsThemBack()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, left);
        QFETCH(int, renamed);
        QFETCH(int, setAside);
        const QString folder = makeDesktop();
        // Taken before the apply, as the reference for both the moved state and the state after
        // the undo.
        const QList<QByteArray> before = contents(folder);

        const Run applied = run(QStringList{QStringLiteral("apply"), folder, QStringLiteral("--yes"), QStringLiteral("--json")} + options);
        QCOMPARE(applied.status, 0);
        const QJsonObject outcome = QJsonDocument::fromJson(applied.out).object();
        QCOMPARE(outcome.value(QStringLiteral("renamed")).toInt(), renamed);
        QCOMPARE(outcome.value(QStringLiteral("setAside")).toInt(), setAside);
        // One list covers both kinds of move: 4 + 0, 0 + 1 and 3 + 1 entries in the three rows.
        // plain.txt moves without a conflict and is not in it.
        QCOMPARE(outcome.value(QStringLiteral("sameNameMoves")).toArray().size(), renamed + setAside);
        for (const QString& path : expected) {
            // Each expectation reads "path=content". The split works because neither part contains
            // an equals sign of its own.
            const QStringList parts = path.split(QLatin1Char('='));
            QCOMPARE(test::contentOf(folder + QLatin1Char('/') + parts[0]), parts[1].toUtf8());
        }
        for (const QString& name : left)
            QVERIFY2(QFile::exists(folder + QLatin1Char('/') + name), qPrintable(name));
        // Nothing in the category folder was touched, nothing was lost.
        QCOMPARE(test::contentOf(folder + QStringLiteral("/桌面分类/文档/report (2).pdf")), QByteArray("older report"));
        // The file that held the name first must remain beside the renamed or set-aside one.
        QCOMPARE(test::contentOf(folder + QStringLiteral("/桌面分类/文档/same.txt")), QByteArray("equal words"));
        // Locations do not enter the comparison, so the same ten contents must still exist: an
        // overwritten file or an extra copy would both show here.
        QCOMPARE(contents(folder), before);

        // The history finds each where it went, under its new name too.
        const QString batch = QJsonDocument::fromJson(run({QStringLiteral("history"), QStringLiteral("--json")}).out)
                                  .object()[QStringLiteral("batches")].toArray()[0].toObject()[QStringLiteral("id")].toString();
        // Stops here when no id was found, since the commands below need one. The first batch
        // listed is taken to be the apply just made, although batches of earlier rows share this
        // home.
        QVERIFY(!batch.isEmpty());
        const Run shown = run({QStringLiteral("history"), QStringLiteral("show"), batch, QStringLiteral("--json")});
        QCOMPARE(shown.status, 0);
        const QJsonArray places = QJsonDocument::fromJson(shown.out).object().value(QStringLiteral("items")).toArray();
        // The 1 is plain.txt, which moves under every choice; the rows therefore expect 5, 2 and 5
        // items.
        QCOMPARE(places.size(), 1 + renamed + setAside);
        for (const QJsonValue& place : places) {
            // This holds for same.txt in the duplicates folder as well: a file set aside still
            // counts as being in a category folder.
            QCOMPARE(place.toObject().value(QStringLiteral("place")).toString(), QStringLiteral("category-folder"));
            // An item keeps its original name in "name", and the new one is told in "movedAs". In
            // the row with --duplicates alone, report.pdf stays on the Desktop and has no new
            // name.
            if (place.toObject().value(QStringLiteral("name")) == QStringLiteral("report.pdf") && renamed > 0)
                QCOMPARE(place.toObject().value(QStringLiteral("movedAs")).toString(), QStringLiteral("report (3).pdf"));
            // A file that kept its name must carry no "movedAs" at all.
            if (place.toObject().value(QStringLiteral("name")) == QStringLiteral("plain.txt"))
                QVERIFY(!place.toObject().contains(QStringLiteral("movedAs")));
        }
        const Run table = run({QStringLiteral("history"), QStringLiteral("show"), batch});
        QCOMPARE(table.status, 0);
        if (renamed > 0)
            QVERIFY2(table.out.contains("桌面分类/文档/report (3).pdf"), table.out.constData());

        // --last picks the batch by recency and not by id, so no other apply may come between the
        // one above and this line.
        const Run undone = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QCOMPARE(undone.status, 0);
        // All five names are checked in every row, including those that did not move, so an undo
        // that disturbs a file left in place is noticed too.
        for (const QString& name : {QStringLiteral("same.txt"), QStringLiteral("other.txt"), QStringLiteral("sizes.txt"),
                                    QStringLiteral("report.pdf"), QStringLiteral("plain.txt")})
            QVERIFY2(QFile::exists(folder + QLatin1Char('/') + name), qPrintable(name));
        // The name alone would not show which report came back; "new report" is the Desktop's own,
        // while the category folder's says "old report".
        QCOMPARE(test::contentOf(folder + QStringLiteral("/report.pdf")), QByteArray("new report"));
        // makeDesktop does not create this folder, so when the apply made it, the undo has to take
        // it away again.
        QVERIFY(!QFile::exists(folder + QStringLiteral("/桌面分类/重复")));
        QCOMPARE(contents(folder), before);
    }

    // A conflict that moves under a choice is counted as moving, not as
    // skipped, in the document as on the terminal; its item is still a conflict.
    void theDocumentCountsAsTheTerminalDoes_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("movable");
        // Of five entries, plain.txt moves in any case. --keep-both adds all four conflicts,
        // --duplicates only same.txt, and both together again reach all five.
        QTest::newRow("neither") << QStringList{} << 1;
        QTest::newRow("keep both") << QStringList{QStringLiteral("--keep-both")} << 5;
        QTest::newRow("duplicates") << QStringList{QStringLiteral("--duplicates")} << 2;
        QTest::newRow("both") << QStringList{QStringLiteral("--keep-both"), QStringLiteral("--duplicates")} << 5;
    }

    void theDocumentCountsAsTheTerminalDoes()
    {
        QFETCH(QStringList, options);
        QFETCH(int, movable);
        const QString folder = makeDesktop();
        // A dry run moves nothing, so the two launches below see the same Desktop and their
        // figures can be compared without building it again.
        const QStringList dryRun{QStringLiteral("apply"), folder, QStringLiteral("--dry-run")};
        const Run figures = run(dryRun + options + QStringList{QStringLiteral("--quiet")});
        QCOMPARE(figures.status, 0);
        // "待整理 N    分类 N    跳过 N", in whatever language it is told.
        QStringList numbers;
        for (auto match = QRegularExpression(QStringLiteral("\\d+")).globalMatch(QString::fromUtf8(figures.out)); match.hasNext();)
            numbers << match.next().captured();
        // The order is movable, categories, skipped; for --duplicates that is 2, 1, 3. The middle
        // figure stays 1 even when same.txt is bound for the duplicates folder, so that folder is
        // not counted as a category. Any further number in the output would fail the comparison.
        QCOMPARE(numbers, (QStringList{QString::number(movable), QStringLiteral("1"), QString::number(5 - movable)}));

        const Run json = run(dryRun + options + QStringList{QStringLiteral("--json")});
        QCOMPARE(json.status, 0);
        const QJsonObject document = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(document.value(QStringLiteral("movable")).toInt(), movable);
        QCOMPARE(document.value(QStringLiteral("skipped")).toInt(), 5 - movable);
        QCOMPARE(document.value(QStringLiteral("skippedEntries")).toArray().size(), 5 - movable);
        // Counted from the items themselves, so the total in "movable" has to agree with the
        // entries it sums up.
        int selected = 0;
        for (const QJsonValue& item : document.value(QStringLiteral("items")).toArray())
            selected += item.toObject().value(QStringLiteral("selected")).toBool() ? 1 : 0;
        QCOMPARE(selected, movable);
        // same.txt remains marked as a conflict in all four rows, also in those where it is due to
        // move.
        QCOMPARE(itemsByName(json.out).value(QStringLiteral("same.txt")).toObject().value(QStringLiteral("conflict")),
                 QJsonValue(true));
    }

    // On the terminal: the confirmation's detail and the outcome count them.
    void theOutcomeCountsRenamedAndSetAside()
    {
        const QString folder = makeDesktop();
        const Run applied = run({QStringLiteral("apply"), folder, QStringLiteral("--yes"), QStringLiteral("--keep-both"),
                                 QStringLiteral("--duplicates")});
        QCOMPARE(applied.status, 0);
        const QString out = QString::fromUtf8(applied.out);
        // Three renamed (other.txt, sizes.txt, report.pdf) and one set aside (same.txt), in that
        // argument order.
        QVERIFY2(out.contains(SameNameText::outcomeDetail(3, 1)), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("report.pdf → 桌面分类/文档/report (3).pdf")), qPrintable(out));
    }
};

// The temporary home comes first, before anything can ask for the home folder, and as a local of
// main it outlives every test. The translation has to be installed before the tests run, because
// they compare the program's output with texts that SameNameText produces in this process.
int main(int argc, char* argv[])
{
    const TemporaryHome home;
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Verandel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Verandel"));
    Translation::install(application);
    SameNameCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SameNameCommandTest.moc"
