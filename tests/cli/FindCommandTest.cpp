// "verandel find" and "verandel undo BATCH --only": real runs over two real
// folders in a temporary home, the person's own moves after them, and what
// find, undo, history and history show then say.

#include "HomeFiles.hpp"
#include "ProgramRun.hpp"
#include "TemporaryHome.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

// Shared by all runs here, since run() is the sole place that starts the program.
constexpr int processTimeout = 60000;

// QDir::homePath() is asked anew on each call, so the result is right just while the temporary
// home set up in main() is in force.
QString home(const QString& relative)
{
    return QDir::homePath() + QLatin1Char('/') + relative;
}

// The folder the program reads its batches from; a test plants a damaged file in it.
QString journal()
{
    return home(QStringLiteral(".local/share/Verandel/History"));
}

// A status of -1 stands until a run has filled it in, so an empty Run cannot pass for a successful
// one, whose status is 0.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The program without a terminal, as a script runs it.
Run run(const QStringList& arguments)
{
    // Not const, so that err can be moved out below; out is copied through the UTF-8 decoding,
    // which the Chinese names and messages need.
    verandel::test::ProgramRun ran = verandel::test::runProgram(QStringLiteral(VERANDEL_PROGRAM), arguments, processTimeout);
    return {ran.status, QString::fromUtf8(ran.out), std::move(ran.err)};
}

// Output that is not a JSON object gives an empty object rather than a crash. Lookups in it then
// yield an empty string, an empty array or 0, and the comparison in the calling test shows the
// difference.
QJsonObject jsonOf(const Run& result)
{
    return QJsonDocument::fromJson(result.out.toUtf8()).object();
}

// The id of the batch an apply of `folder` wrote: the newest of the history.
QString tidied(const QString& folder)
{
    // There is no terminal to confirm on, so --yes is needed for the files to move.
    const Run applied = run({QStringLiteral("apply"), folder, QStringLiteral("--yes")});
    // QVERIFY returns without a value when it fails, which does not fit a function that returns a
    // QString, so the error text is logged instead.
    if (applied.status != 0)
        qWarning("apply failed: %s", qPrintable(applied.err));
    // The id is taken from the history listing, whose first batch is the newest. With no batches
    // at all the result is an empty string, which initTestCase() rejects.
    const QJsonArray batches = jsonOf(run({QStringLiteral("history"), QStringLiteral("--json")})).value(QStringLiteral("batches")).toArray();
    return batches.isEmpty() ? QString() : batches.first().toObject().value(QStringLiteral("id")).toString();
}

// The matches of a find, as "name batch whereabouts" in the order listed.
QStringList matchesOf(const QStringList& patterns, const QHash<QString, QString>& batchNames)
{
    // Batch ids are not known in advance, so they are swapped for the fixed names in batchNames
    // and the expected rows can be plain text. An id that is not in the hash becomes an empty
    // string and makes the comparison fail.
    const QJsonObject found = jsonOf(run(QStringList{QStringLiteral("find")} + patterns + QStringList{QStringLiteral("--json")}));
    QStringList matches;
    for (const QJsonValue& match : found.value(QStringLiteral("matches")).toArray()) {
        const QJsonObject entry = match.toObject();
        matches << entry.value(QStringLiteral("name")).toString() + QLatin1Char(' ')
                + batchNames.value(entry.value(QStringLiteral("batch")).toString()) + QLatin1Char(' ')
                + entry.value(QStringLiteral("whereabouts")).toString();
    }
    return matches;
}

// The status the history lists for the batch.
QString statusOf(const QString& batch)
{
    // toArray() returns the array by value, so it outlives the temporary objects it came from for
    // the whole loop. An unknown batch gives an empty status.
    for (const QJsonValue& value : jsonOf(run({QStringLiteral("history"), QStringLiteral("--json")})).value(QStringLiteral("batches")).toArray()) {
        if (value.toObject().value(QStringLiteral("id")).toString() == batch)
            return value.toObject().value(QStringLiteral("status")).toString();
    }
    return {};
}

} // namespace

// The slots share one home and one history, and Qt Test runs them in the order declared. The
// searches come first because they expect all three batches as initTestCase() left them; the undo
// tests then change the third batch and last the first. A new slot that moves files or adds a
// batch belongs after those that count on the earlier state.
class FindCommandTest : public QObject {
    Q_OBJECT

private slots:
    // Three runs over two folders; then one entry moved on by hand inside its
    // category folder, one deleted and one put back by hand.
    void initTestCase()
    {
        using verandel::test::makeFolder;
        // Later counts rest on these four: report.pdf, 报告.docx and notes.txt go to 文档, photo.png
        // goes to 图片.
        makeFolder(QStringLiteral("Tidy"), {QStringLiteral("report.pdf"), QStringLiteral("photo.png"), QStringLiteral("报告.docx"),
                                            QStringLiteral("notes.txt")});
        first_ = tidied(home(QStringLiteral("Tidy")));
        // The extension is in capitals so that a search for *.pdf shows whether case is ignored.
        makeFolder(QStringLiteral("Downloads"), {QStringLiteral("report-final.PDF"), QStringLiteral("song.mp3")});
        second_ = tidied(home(QStringLiteral("Downloads")));
        // The third batch holds just these two new files. The draft joins the 文档 folder the first
        // batch made, while old.zip gets a 压缩包 folder that nothing else uses, which matters when
        // it is undone.
        verandel::test::writeFile(home(QStringLiteral("Tidy/report draft.txt")));
        verandel::test::writeFile(home(QStringLiteral("Tidy/old.zip")));
        third_ = tidied(home(QStringLiteral("Tidy")));
        // A failure here stops the whole test object, since no test function runs after a failed
        // initTestCase().
        QVERIFY(!first_.isEmpty() && !second_.isEmpty() && !third_.isEmpty());
        names_ = {{first_, QStringLiteral("first")}, {second_, QStringLiteral("second")}, {third_, QStringLiteral("third")}};

        // The file stays in its category folder but loses its recorded name, so find is expected
        // to call notes.txt missing.
        QVERIFY(QDir().rename(home(QStringLiteral("Tidy/桌面分类/文档/notes.txt")), home(QStringLiteral("Tidy/桌面分类/文档/notes (old).txt"))));
        QVERIFY(QFile::remove(home(QStringLiteral("Downloads/桌面分类/音频/song.mp3"))));
        // Back at its first path without any undo, which still counts as returned: find says
        // original-place, and the first batch's status includes it.
        QVERIFY(QDir().rename(home(QStringLiteral("Tidy/桌面分类/图片/photo.png")), home(QStringLiteral("Tidy/photo.png"))));
    }

    void findsByName_data()
    {
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<QStringList>("matches");
        QTest::newRow("a glob, newest first, without regard to case")
            << QStringList{"REPORT*"}
            << QStringList{"report draft.txt third category-folder", "report-final.PDF second category-folder",
                           "report.pdf first category-folder"};
        QTest::newRow("an extension") << QStringList{"*.pdf"}
                                      << QStringList{"report-final.PDF second category-folder", "report.pdf first category-folder"};
        QTest::newRow("a Chinese name") << QStringList{"报告*"} << QStringList{"报告.docx first category-folder"};
        QTest::newRow("moved on inside its category folder") << QStringList{"notes.txt"} << QStringList{"notes.txt first missing"};
        QTest::newRow("deleted") << QStringList{"song.mp3"} << QStringList{"song.mp3 second missing"};
        QTest::newRow("put back by hand") << QStringList{"photo.png"} << QStringList{"photo.png first original-place"};
        QTest::newRow("several patterns") << QStringList{"*.zip", "song*"}
                                          << QStringList{"old.zip third category-folder", "song.mp3 second missing"};
        // This file exists on disk under that name, yet nothing is found, because the search goes
        // by the names recorded in the batches.
        QTest::newRow("a name in no batch") << QStringList{"notes (old).txt"} << QStringList{};
    }

    void findsByName()
    {
        QFETCH(QStringList, patterns);
        QFETCH(QStringList, matches);
        // Comparing whole lists checks the order of the matches as well as their content.
        QCOMPARE(matchesOf(patterns, names_), matches);
    }

    // What a person reads: each match under its batch, and where it is now.
    void saysWhereEachOneIs()
    {
        const Run found = run({QStringLiteral("find"), QStringLiteral("report*"), QStringLiteral("photo.png")});
        QCOMPARE(found.status, 0);
        QVERIFY2(found.out.contains(QStringLiteral("批次 ") + third_.left(8)), qPrintable(found.out));
        // indexOf() gives -1 for missing text. The line above proved the third id present, so a
        // missing second id makes this fail, and a missing first id fails the next check in the
        // same way.
        QVERIFY(found.out.indexOf(third_.left(8)) < found.out.indexOf(second_.left(8)));
        QVERIFY(found.out.indexOf(second_.left(8)) < found.out.indexOf(first_.left(8)));
        QVERIFY(found.out.contains(QStringLiteral("~/Downloads")));
        QVERIFY(found.out.contains(QStringLiteral("已回到原位置")));
        QVERIFY(found.out.contains(QStringLiteral("在分类文件夹中")));
        // The suggested command carries the short id and quotes the name, which has a space and
        // would otherwise reach the program as two arguments.
        QVERIFY2(found.out.contains(QStringLiteral("verandel undo %1 --only 'report draft.txt'").arg(third_.left(8))),
                 qPrintable(found.out));

        // All three names belong to the first batch, one for each whereabouts: put back, missing
        // and still in its category folder.
        const QJsonObject json = jsonOf(run({QStringLiteral("find"), QStringLiteral("photo.png"), QStringLiteral("notes.txt"),
                                             QStringLiteral("report.pdf"), QStringLiteral("--json")}));
        QCOMPARE(json.value(QStringLiteral("command")).toString(), QStringLiteral("find"));
        const QJsonArray matches = json.value(QStringLiteral("matches")).toArray();
        QCOMPARE(matches.size(), 3);
        for (const QJsonValue& value : matches) {
            const QJsonObject match = value.toObject();
            QCOMPARE(match.value(QStringLiteral("batch")).toString(), first_);
            // The program reports resolved paths, so the expected one is resolved too, in case the
            // temporary home is reached through a symbolic link.
            QCOMPARE(match.value(QStringLiteral("folder")).toString(), QDir(home(QStringLiteral("Tidy"))).canonicalPath());
            QVERIFY(match.value(QStringLiteral("createdAt")).toDouble() > 0);
            const QString name = match.value(QStringLiteral("name")).toString();
            const QJsonValue path = match.value(QStringLiteral("path"));
            if (name == QStringLiteral("notes.txt")) {
                // An absent key would be undefined, not null, so the path has to be present and
                // explicitly null for a missing file.
                QVERIFY(path.isNull());
                QCOMPARE(match.value(QStringLiteral("category")).toString(), QStringLiteral("文档"));
            } else if (name == QStringLiteral("photo.png")) {
                QCOMPARE(path.toString(), QDir(home(QStringLiteral("Tidy"))).canonicalPath() + QStringLiteral("/photo.png"));
                // The category is the one recorded at the time of the run, even though the file
                // has left that folder.
                QCOMPARE(match.value(QStringLiteral("category")).toString(), QStringLiteral("图片"));
            } else {
                QCOMPARE(path.toString(), QDir(home(QStringLiteral("Tidy"))).canonicalPath() + QStringLiteral("/桌面分类/文档/report.pdf"));
                QVERIFY(QFile::exists(path.toString()));
            }
        }
    }

    void noMatchIsNoError()
    {
        const Run found = run({QStringLiteral("find"), QStringLiteral("nothing like it*")});
        QCOMPARE(found.status, 0);
        // The whole output is compared, so any extra line would fail. Finding nothing ends with 0,
        // while a find without a pattern below is a usage error and ends with 2.
        QCOMPARE(found.out, QStringLiteral("整理记录中没有名称相符的项目。\n"));
        const QJsonObject json = jsonOf(run({QStringLiteral("find"), QStringLiteral("nothing"), QStringLiteral("--json")}));
        QVERIFY(json.value(QStringLiteral("matches")).toArray().isEmpty());

        const Run bare = run({QStringLiteral("find")});
        QCOMPARE(bare.status, 2);
        QVERIFY(bare.err.contains(QStringLiteral("find 需要至少一个名称或模式。")));
    }

    // A journal file that cannot be read is named and fails the run with 3;
    // the batches that read are still searched.
    void anUnreadableJournalFileIsNamed()
    {
        const QString broken = journal() + QStringLiteral("/broken.json");
        verandel::test::writeFile(broken, "{");
        const Run found = run({QStringLiteral("find"), QStringLiteral("song.mp3")});
        // Removed before the checks, because a failing check returns at once and the broken file
        // would then spoil the runs of the later tests.
        QFile::remove(broken);
        QCOMPARE(found.status, 3);
        QVERIFY(found.out.contains(QStringLiteral("song.mp3")));
        QVERIFY2(found.err.contains(QStringLiteral("broken.json")), qPrintable(found.err));
    }

    // One entry of the newest batch put back, then the rest: partly undone in
    // between, in the history, in history show and for undo --last.
    void putsBackOneEntryThenTheRest()
    {
        // The capital pattern has to match old.zip, and a dry run needs no --yes.
        const Run dry = run({QStringLiteral("undo"), third_, QStringLiteral("--only"), QStringLiteral("*.ZIP"), QStringLiteral("-n")});
        QCOMPARE(dry.status, 0);
        QVERIFY(dry.out.contains(QStringLiteral("old.zip")));
        QVERIFY(!dry.out.contains(QStringLiteral("report draft.txt")));
        QVERIFY(dry.out.contains(QStringLiteral("试运行（--dry-run）：没有移回任何项目。")));
        QVERIFY(QFile::exists(home(QStringLiteral("Tidy/桌面分类/压缩包/old.zip"))));

        // No terminal to ask on, and no --yes: nothing moves.
        const Run unasked = run({QStringLiteral("undo"), third_, QStringLiteral("--only"), QStringLiteral("*.ZIP")});
        QCOMPARE(unasked.status, 2);
        QVERIFY(QFile::exists(home(QStringLiteral("Tidy/桌面分类/压缩包/old.zip"))));

        // The first six characters of the id in lower case are enough to name the batch.
        const Run one = run({QStringLiteral("undo"), third_.left(6).toLower(), QStringLiteral("--only"), QStringLiteral("*.ZIP"),
                             QStringLiteral("--yes")});
        QCOMPARE(one.status, 0);
        QVERIFY2(one.out.contains(QStringLiteral("已恢复 1 项。")), qPrintable(one.out));
        // The batch had two entries: old.zip is back, report draft.txt remains.
        QVERIFY(one.out.contains(QStringLiteral("状态：已撤销 1 项，还有 1 项在分类文件夹中")));
        QVERIFY(QFile::exists(home(QStringLiteral("Tidy/old.zip"))));
        // old.zip was the sole file in 压缩包, so the emptied folder goes as well; 文档 still holds
        // files and stays.
        QVERIFY(!QFile::exists(home(QStringLiteral("Tidy/桌面分类/压缩包"))));
        QVERIFY(QFile::exists(home(QStringLiteral("Tidy/桌面分类/文档/report draft.txt"))));

        QCOMPARE(statusOf(third_), QStringLiteral("已撤销 1 项，还有 1 项在分类文件夹中"));
        const Run history = run({QStringLiteral("history")});
        QVERIFY(history.out.contains(QStringLiteral("已撤销 1 项，还有 1 项在分类文件夹中")));
        const Run shown = run({QStringLiteral("history"), QStringLiteral("show"), third_});
        QVERIFY(shown.out.contains(QStringLiteral("状态：      已撤销 1 项，还有 1 项在分类文件夹中")));
        // The columns are padded with spaces, so the pattern accepts any number of them.
        QVERIFY(shown.out.contains(QRegularExpression(QStringLiteral("old\\.zip +桌面分类/压缩包 +已回到原位置"))));
        QCOMPARE(matchesOf({QStringLiteral("old.zip")}, names_), QStringList{QStringLiteral("old.zip third original-place")});

        // The rest stays offered.
        const Run last = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("-n")});
        QVERIFY2(last.out.contains(third_), qPrintable(last.out));
        QVERIFY(last.out.contains(QStringLiteral("已撤销 1 项，还有 1 项在分类文件夹中")));
        const Run rest = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes"), QStringLiteral("--json")});
        QCOMPARE(rest.status, 0);
        QCOMPARE(jsonOf(rest).value(QStringLiteral("batch")).toString(), third_);
        // Just the entries moved by this run are counted, so it is 1 and not 2, although the batch
        // is now wholly undone.
        QCOMPARE(jsonOf(rest).value(QStringLiteral("moved")).toInt(), 1);
        QCOMPARE(statusOf(third_), QStringLiteral("已撤销"));
        QVERIFY(QFile::exists(home(QStringLiteral("Tidy/report draft.txt"))));
    }

    // Each entry meets the checks of an undo, and is refused in its words.
    void refusesAsAnUndoDoes()
    {
        const Run unknown = run({QStringLiteral("undo"), first_, QStringLiteral("--only"), QStringLiteral("nope"), QStringLiteral("--yes")});
        QCOMPARE(unknown.status, 2);
        QVERIFY(unknown.err.contains(QStringLiteral("这批整理中没有名为 nope 的项目。没有做任何改动。")));

        // The old name taken by another file.
        verandel::test::writeFile(home(QStringLiteral("Tidy/report.pdf")), "another report");
        const Run taken = run({QStringLiteral("undo"), first_, QStringLiteral("--only"), QStringLiteral("Report.PDF"),
                               QStringLiteral("--yes")});
        QCOMPARE(taken.status, 3);
        QVERIFY2(taken.out.contains(QStringLiteral("已恢复 0 项，有 1 项需要处理。")), qPrintable(taken.out));
        QVERIFY(taken.out.contains(QRegularExpression(QStringLiteral("report\\.pdf +目标位置已有同名项目。"))));
        QVERIFY(QFile::exists(home(QStringLiteral("Tidy/桌面分类/文档/report.pdf"))));
        // A file named report.pdf now lies at the original place, but it is not the one the batch
        // moved, so the match must still point to the category folder.
        QCOMPARE(matchesOf({QStringLiteral("report.pdf")}, names_), QStringList{QStringLiteral("report.pdf first category-folder")});
        // Frees the old name; otherwise the next undo would be refused for the same reason.
        QFile::remove(home(QStringLiteral("Tidy/report.pdf")));

        // One gone from its category folder, one put back: the rest can still be.
        const Run json = run({QStringLiteral("undo"), first_, QStringLiteral("--only"), QStringLiteral("notes.txt"),
                              QStringLiteral("--only"), QStringLiteral("report.pdf"), QStringLiteral("--yes"), QStringLiteral("--json")});
        // One entry that could not be moved is enough for status 3, even though the other one was
        // restored.
        QCOMPARE(json.status, 3);
        const QJsonObject outcome = jsonOf(json);
        QCOMPARE(outcome.value(QStringLiteral("moved")).toInt(), 1);
        const QJsonArray issues = outcome.value(QStringLiteral("issues")).toArray();
        QCOMPARE(issues.size(), 1);
        QCOMPARE(issues[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("notes.txt"));
        // Of the first batch's four entries, photo.png put back by hand and report.pdf just now
        // make 2, and 报告.docx is the 1 left. The missing notes.txt is in neither count.
        QCOMPARE(outcome.value(QStringLiteral("status")).toString(), QStringLiteral("已撤销 2 项，还有 1 项在分类文件夹中"));
        QVERIFY(QFile::exists(home(QStringLiteral("Tidy/report.pdf"))));
        QVERIFY(QFile::exists(home(QStringLiteral("Tidy/桌面分类/文档/报告.docx"))));
    }

private:
    // Batch ids in the order the runs were made, set once in initTestCase() and read by the later
    // tests.
    QString first_;
    QString second_;
    QString third_;
    // Maps each id to the word used for it in the expected rows, as matchesOf() needs.
    QHash<QString, QString> names_;
};

int main(int argc, char* argv[])
{
    // Built first and so destroyed last: the home is in place before the application and the tests
    // start, and outlives both. Inside main() this name hides the home() function.
    const TemporaryHome home;
    QCoreApplication application(argc, argv);
    FindCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FindCommandTest.moc"
