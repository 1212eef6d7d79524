// The keep list's and the person's categories' actions from the window, against
// real folders and real settings files in a temporary home: each change writes
// the file and scans the plan again, keeping the ticks the person left.

#include "HomeFiles.hpp"
#include "TemporaryHome.hpp"
#include "ViewFixtures.hpp"
#include "ViewWaits.hpp"
#include "WindowParts.hpp"
#include "Background.hpp"
#include "VerandelView.hpp"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace verandel;
using namespace verandel::test;

namespace {

constexpr int workTimeout = 60000;

} // namespace

// A change of the person's categories from the window, answering why not.
using CategoriesChange = std::function<QString(VerandelView&)>;
Q_DECLARE_METATYPE(CategoriesChange)

class SettingsActionsTest : public QObject {
    Q_OBJECT

private slots:
    // The keep list and the categories alone, given a runner and the preview
    // they scan again: a change writes the file and the plan follows; while
    // the runner works, a change is refused and the file stays as it was.
    void theKeepListAndTheCategoriesActOnTheirOwn()
    {
        const QString keepFile = QDir::homePath() + QStringLiteral("/.config/Verandel/keep");
        const QString categoriesFile = QDir::homePath() + QStringLiteral("/.config/Verandel/categories");
        QFile::remove(keepFile);
        QFile::remove(categoriesFile);
        const QString folder = makeFolder(QStringLiteral("settings-alone"), {QStringLiteral("a.txt"), QStringLiteral("b.pdf")});
        WindowParts parts(QUrl::fromLocalFile(folder));
        KeepListState keepList(&parts.runner, &parts.preview);
        CategoriesState categories(&parts.runner, &parts.preview);
        parts.preview.scan();
        QVERIFY(waitIdle(parts.runner));

        parts.preview.setFocused(QStringLiteral("a.txt"));
        keepList.keepFocused();
        QVERIFY(parts.runner.busy());
        QVERIFY(waitIdle(parts.runner));
        QCOMPARE(keepList.patterns(), QStringList{QStringLiteral("a.txt")});
        QCOMPARE(movableNames(parts.preview), QStringList{QStringLiteral("b.pdf")});
        QCOMPARE(categories.add(QStringLiteral("报告"), QStringLiteral("*.pdf")), QString());
        QVERIFY(waitIdle(parts.runner));
        QCOMPARE(parts.outcome.notice(), QStringLiteral("已加入分类「报告」：*.pdf。"));
        const PreviewTableModel& model = *parts.preview.model();
        QCOMPARE(model.index(model.rowOf("b.pdf"), 0).data(PreviewTableModel::GroupRole).toString(), QStringLiteral("报告"));

        CoreCalls calls(parts.runner);
        QSemaphore started, release;
        calls.then = [&](std::string_view) {
            started.release();
            release.acquire();
        };
        parts.preview.scan();
        QVERIFY(QTest::qWaitFor([&] { return started.tryAcquire(); }, workTimeout));
        keepList.remove(QStringLiteral("a.txt"));
        keepList.removeLine(1);
        QCOMPARE(categories.remove(QStringLiteral("报告")), QString());
        QCOMPARE(categories.removeLine(1), QString());
        calls.then = nullptr;
        release.release();
        QVERIFY(waitIdle(parts.runner));
        keepList.reload();
        categories.reload();
        QCOMPARE(keepList.patterns(), QStringList{QStringLiteral("a.txt")});
        QCOMPARE(categories.names(), QStringList{QStringLiteral("报告")});
        QCOMPARE(calls.count("preview"), 1);
        QFile::remove(keepFile);
        QFile::remove(categoriesFile);
    }
    // "始终保留" puts the focused entry's exact name on the keep list and scans
    // again: the entry leaves the plan for the skipped list. Taking it off the
    // list brings it back. A keep list with a faulty line stops every scan.
    void theKeepListFromTheWindow()
    {
        const QString keepFile = QDir::homePath() + QStringLiteral("/.config/Verandel/keep");
        QFile::remove(keepFile);
        const QString folder = makeFolder(QStringLiteral("keep"), 2);
        writeFile(folder + QStringLiteral("/draft [v2].txt"));
        VerandelView view;
        scanFolder(view, folder);
        QCOMPARE(view.preview()->model()->itemCount(), 3);

        view.preview()->setFocused(QStringLiteral("draft [v2].txt"));
        view.keepList()->keepFocused();
        QVERIFY(waitIdle(view));
        QCOMPARE(movableNames(view), (QStringList{QStringLiteral("note1.txt"), QStringLiteral("note2.txt")}));
        QCOMPARE(view.preview()->plan()->skippedEntries, (std::vector<SkippedEntry>{{"draft [v2].txt", SkipReason::kept}}));
        QCOMPARE(view.keepList()->patterns(), QStringList{QStringLiteral("draft \\[v2\\].txt")});
        QVERIFY2(view.outcome()->notice().startsWith(QStringLiteral("已加入保留列表：draft [v2].txt。")),
                 qPrintable(view.outcome()->notice()));
        QVERIFY(!view.outcome()->warning());

        view.keepList()->remove(QStringLiteral("draft \\[v2\\].txt"));
        QVERIFY(waitIdle(view));
        QCOMPARE(view.preview()->model()->itemCount(), 3);
        QVERIFY(view.keepList()->patterns().isEmpty());
        QVERIFY(isTicked(view, QStringLiteral("draft [v2].txt")));

        // Put on the list after the scan (from the command line, say), it stays
        // at the apply, listed with why.
        QVERIFY(QDir().mkpath(QFileInfo(keepFile).path()));
        writeFile(keepFile, "draft*\n");
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/draft [v2].txt")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/note1.txt")));
        QCOMPARE(view.outcome()->issues().size(), 1);
        QCOMPARE(view.outcome()->issues().at(0).name, "draft [v2].txt");
        QCOMPARE(view.outcome()->issues().at(0).problem.code, ProblemCode::entryKept);

        writeFile(keepFile, "note1.txt\nnotes/old.txt\n");
        const auto preview = view.preview()->plan();
        view.preview()->scan();
        QVERIFY(waitIdle(view));
        QVERIFY(view.outcome()->warning());
        QCOMPARE(view.outcome()->notice(), QStringLiteral("保留列表 ~/.config/Verandel/keep 第 2 行：模式只与项目的名称比较，不能含有“/”"));
        QVERIFY(view.preview()->plan() == preview);
        view.setSheet(VerandelSheet::KeepList);
        QCOMPARE(view.keepList()->patterns(), QStringList{QStringLiteral("note1.txt")});
        QCOMPARE(view.keepList()->problems().size(), 1);
        const QVariantMap problem = view.keepList()->problems().constFirst().toMap();
        QCOMPARE(problem.value(QStringLiteral("line")).toInt(), 2);
        QVERIFY(problem.value(QStringLiteral("text")).toString().contains(QStringLiteral("第 2 行")));

        // The window mends it: the faulty line comes off and the plan is scanned again.
        view.keepList()->removeLine(2);
        QVERIFY(waitIdle(view));
        QVERIFY(view.keepList()->problems().isEmpty());
        QCOMPARE(view.keepList()->patterns(), QStringList{QStringLiteral("note1.txt")});
        QFile mended(keepFile);
        QVERIFY(mended.open(QIODevice::ReadOnly));
        QCOMPARE(mended.readAll(), QByteArray("note1.txt\n"));
        QVERIFY(!view.outcome()->warning());
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已从保留列表移除第 2 行。"));
        QVERIFY(view.preview()->plan() != preview);
        QCOMPARE(movableNames(view), QStringList{QStringLiteral("draft [v2].txt")});
        view.keepList()->removeLine(2);
        QVERIFY(view.outcome()->warning());
        QVERIFY(QFile::remove(keepFile));
    }

    void aChangeOfTheKeepListKeepsTheTicksAsLeft_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("an entry put on the keep list") << true;
        QTest::newRow("a pattern taken off the keep list") << false;
    }

    // Putting an entry on the keep list or taking a pattern off it scans
    // again: the entry concerned leaves the plan or comes back ticked, and
    // every other entry keeps the tick the person left it with, so what was
    // left out stays where it is at the next apply. Another file under an
    // old name is another entry, ticked anew. The rescan after the tidy ticks
    // every movable entry again.
    void aChangeOfTheKeepListKeepsTheTicksAsLeft()
    {
        QFETCH(bool, keep);
        const QString keepFile = QDir::homePath() + QStringLiteral("/.config/Verandel/keep");
        QFile::remove(keepFile);
        const QString folder = makeFolder(QStringLiteral("keep-ticks-%1").arg(keep ? QStringLiteral("on") : QStringLiteral("off")), 0);
        for (const char* name : {"a.txt", "b.png", "c.zip", "d.pdf"})
            writeFile(folder + QLatin1Char('/') + QLatin1String(name));
        if (!keep) {
            QVERIFY(QDir().mkpath(QFileInfo(keepFile).path()));
            writeFile(keepFile, "b.png\n");
        }
        VerandelView view;
        scanFolder(view, folder);
        PreviewTableModel& model = *view.preview()->model();
        QCOMPARE(model.itemCount(), keep ? 4 : 3);
        QVERIFY(view.preview()->setTicked(model.rowOf("c.zip"), false));
        QVERIFY(view.preview()->setTicked(model.rowOf("d.pdf"), false));
        writeFile(folder + QStringLiteral("/d.pdf.new"), "another");
        QCOMPARE(std::rename(QFile::encodeName(folder + QStringLiteral("/d.pdf.new")).constData(),
                             QFile::encodeName(folder + QStringLiteral("/d.pdf")).constData()),
                 0);
        const int ticked = model.tickedCount();

        if (keep) {
            view.preview()->setFocused(QStringLiteral("b.png"));
            view.keepList()->keepFocused();
        } else {
            view.keepList()->remove(QStringLiteral("b.png"));
        }
        QVERIFY(waitIdle(view));
        QVERIFY2(!view.outcome()->warning(), qPrintable(view.outcome()->notice()));

        QCOMPARE(model.rowOf("b.png") < 0, keep);
        QVERIFY(!isTicked(view, QStringLiteral("c.zip")));
        // The kept entry leaves (or the released one comes back ticked), and the
        // replaced entry counts as new.
        QCOMPARE(model.tickedCount(), ticked + (keep ? -1 : 1) + 1);
        QCOMPARE(names(view.preview()->tickedNames()), keep ? (QStringList{QStringLiteral("a.txt"), QStringLiteral("d.pdf")})
                                                 : (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.png"), QStringLiteral("d.pdf")}));

        view.preview()->apply();
        QVERIFY(waitIdle(view));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/c.zip")));
        QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/b.png")), keep);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/a.txt")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/d.pdf")));
        QCOMPARE(names(view.preview()->tickedNames()), QStringList{QStringLiteral("c.zip")});
        QFile::remove(keepFile);
    }

    // The person's categories from the window: adding one, changing its
    // patterns and taking it off each rewrite the file and scan again. An
    // entry whose category changed is a new proposal and comes ticked; every
    // other entry keeps the tick the person left it with. A row a category
    // placed names the category and the pattern, and shows the category by its
    // own name.
    void thePersonsCategoriesFromTheWindow()
    {
        const QString categoriesFile = QDir::homePath() + QStringLiteral("/.config/Verandel/categories");
        QFile::remove(categoriesFile);
        const QString folder = makeFolder(QStringLiteral("categories"), 0);
        for (const char* name : {"发票-3月.pdf", "report.pdf", "photo.png", "notes.txt"})
            writeFile(folder + QLatin1Char('/') + QString::fromUtf8(name));
        VerandelView view;
        scanFolder(view, folder);
        PreviewTableModel& model = *view.preview()->model();
        const auto data = [&](const char* name, int role) {
            return model.index(model.rowOf(name), PreviewTableModel::NameColumn).data(role).toString();
        };
        const QString kindOfPdf = data("report.pdf", PreviewTableModel::GroupRole);
        const QString kindOfPng = data("photo.png", PreviewTableModel::GroupRole);
        QVERIFY(data("发票-3月.pdf", PreviewTableModel::PlacedByRole).isEmpty());
        for (const char* name : {"发票-3月.pdf", "report.pdf", "notes.txt"})
            QVERIFY(view.preview()->setTicked(model.rowOf(name), false));

        QCOMPARE(view.categories()->add(QStringLiteral("发票"), QStringLiteral("*发票*\n\n  invoice_*  \n")), QString());
        QVERIFY(waitIdle(view));
        QVERIFY2(!view.outcome()->warning(), qPrintable(view.outcome()->notice()));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已加入分类「发票」：*发票* invoice_*。"));
        QCOMPARE(view.categories()->names(), QStringList{QStringLiteral("发票")});
        QCOMPARE(view.categories()->categories().at(0).toMap().value(QStringLiteral("patterns")).toStringList(),
                 (QStringList{QStringLiteral("*发票*"), QStringLiteral("invoice_*")}));
        QCOMPARE(data("发票-3月.pdf", PreviewTableModel::GroupRole), QStringLiteral("发票"));
        QCOMPARE(data("发票-3月.pdf", PreviewTableModel::PlacedByRole), QStringLiteral("你的分类「发票」：*发票*"));
        QVERIFY(data("report.pdf", PreviewTableModel::PlacedByRole).isEmpty());
        QCOMPARE(names(view.preview()->tickedNames()), (QStringList{QStringLiteral("photo.png"), QStringLiteral("发票-3月.pdf")}));

        // The patterns change: the invoice goes back to its kind, the photo
        // into the category, both ticked as new proposals.
        QVERIFY(view.preview()->setTicked(model.rowOf("发票-3月.pdf"), false));
        QVERIFY(view.preview()->setTicked(model.rowOf("photo.png"), false));
        QCOMPARE(view.categories()->edit(QStringLiteral("发票"), QStringLiteral("invoice_*\n*.PNG")), QString());
        QVERIFY(waitIdle(view));
        QCOMPARE(view.categories()->categories().at(0).toMap().value(QStringLiteral("patterns")).toStringList(),
                 (QStringList{QStringLiteral("invoice_*"), QStringLiteral("*.PNG")}));
        QCOMPARE(data("发票-3月.pdf", PreviewTableModel::GroupRole), kindOfPdf);
        QCOMPARE(data("photo.png", PreviewTableModel::GroupRole), QStringLiteral("发票"));
        QCOMPARE(data("photo.png", PreviewTableModel::PlacedByRole), QStringLiteral("你的分类「发票」：*.PNG"));
        QCOMPARE(names(view.preview()->tickedNames()), (QStringList{QStringLiteral("photo.png"), QStringLiteral("发票-3月.pdf")}));

        // Under the month rule the categories place nothing, and no row says they did.
        view.preview()->setRule(PreviewState::Month);
        QVERIFY(waitIdle(view));
        for (const char* name : {"photo.png", "发票-3月.pdf"})
            QVERIFY(data(name, PreviewTableModel::PlacedByRole).isEmpty());
        view.preview()->setRule(PreviewState::Kind);
        QVERIFY(waitIdle(view));
        QVERIFY(view.preview()->setTicked(model.rowOf("notes.txt"), false));

        QCOMPARE(view.categories()->remove(QStringLiteral("发票")), QString());
        QVERIFY(waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已移除分类「发票」。"));
        QVERIFY(view.categories()->names().isEmpty());
        QCOMPARE(data("photo.png", PreviewTableModel::GroupRole), kindOfPng);
        QVERIFY(data("photo.png", PreviewTableModel::PlacedByRole).isEmpty());
        QVERIFY(!isTicked(view, QStringLiteral("notes.txt")));

        // Without a plan on view a change only says so.
        view.preview()->clear();
        QCOMPARE(view.categories()->add(QStringLiteral("课程"), QStringLiteral("lecture-*")), QString());
        QVERIFY(!view.busy());
        QVERIFY(!view.preview()->hasPlan());
        QCOMPARE(view.categories()->names(), QStringList{QStringLiteral("课程")});
        QFile::remove(categoriesFile);
    }

    void aCategoryChangeThatCannotBeMadeIsRefused_data()
    {
        QTest::addColumn<CategoriesChange>("change");
        QTest::addColumn<QString>("refusal");
        const auto add = [](const char* name, const char* patterns) {
            return CategoriesChange([=](VerandelView& view) {
                return view.categories()->add(QString::fromUtf8(name), QString::fromUtf8(patterns));
            });
        };
        QTest::newRow("a name with a slash") << add("a/b", "*.x") << QStringLiteral("“a/b”不能作为分类文件夹的名称");
        QTest::newRow("the output folder's name") << add("桌面分类", "*.x") << QStringLiteral("“桌面分类”不能作为分类文件夹的名称");
        QTest::newRow("no pattern") << add("扫描", " \n\n") << QStringLiteral("请至少写一个模式，例如 *.pdf。");
        QTest::newRow("a heading for a pattern") << add("扫描", "*.pdf\n[扫描]") << QStringLiteral("模式不能为空、换行、以“#”开头或写成“[…]”");
        QTest::newRow("a pattern with a slash inside")
            << add("扫描", "scans/*") << QStringLiteral("模式只与项目的名称比较，只能在末尾写“/”表示文件夹");
        QTest::newRow("patterns of a category that is not there")
            << CategoriesChange([](VerandelView& view) { return view.categories()->edit(QStringLiteral("没有"), QStringLiteral("*.x")); })
            << QStringLiteral("没有名为“没有”的分类。");
        QTest::newRow("every pattern taken off")
            << CategoriesChange([](VerandelView& view) { return view.categories()->edit(QStringLiteral("已有"), QString()); })
            << QStringLiteral("请至少写一个模式，例如 *.pdf。");
        QTest::newRow("a category that is not there")
            << CategoriesChange([](VerandelView& view) { return view.categories()->remove(QStringLiteral("没有")); })
            << QStringLiteral("没有名为“没有”的分类。");
        QTest::newRow("a line that is not there")
            << CategoriesChange([](VerandelView& view) { return view.categories()->removeLine(9); })
            << QStringLiteral("分类文件没有第 9 行。");
    }

    // A change the file cannot take is refused in words, and neither the file
    // nor the plan changes.
    void aCategoryChangeThatCannotBeMadeIsRefused()
    {
        QFETCH(CategoriesChange, change);
        QFETCH(QString, refusal);
        const QString categoriesFile = QDir::homePath() + QStringLiteral("/.config/Verandel/categories");
        QVERIFY(QDir().mkpath(QFileInfo(categoriesFile).path()));
        writeFile(categoriesFile, "[已有]\n*.old\n");
        const QString folder = makeFolder(QStringLiteral("categories-refused"), 1);
        VerandelView view;
        scanFolder(view, folder);
        const auto plan = view.preview()->plan();

        QCOMPARE(change(view), refusal);
        QVERIFY(!view.busy());
        QVERIFY(view.preview()->plan() == plan);
        QFile file(categoriesFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[已有]\n*.old\n"));
        QCOMPARE(view.categories()->names(), QStringList{QStringLiteral("已有")});
        QFile::remove(categoriesFile);
    }

    // A categories file with a wrong line stops every scan, as a faulty keep
    // list does, with the file and the line; the plan on view stays. Taking
    // the line off from the window mends it and scans again.
    void aFaultyCategoriesFileStopsTheScanUntilItsLineIsRemoved()
    {
        const QString categoriesFile = QDir::homePath() + QStringLiteral("/.config/Verandel/categories");
        QFile::remove(categoriesFile);
        const QString folder = makeFolder(QStringLiteral("categories-faulty"), 1);
        writeFile(folder + QStringLiteral("/发票.pdf"));
        VerandelView view;
        scanFolder(view, folder);
        const auto plan = view.preview()->plan();

        QVERIFY(QDir().mkpath(QFileInfo(categoriesFile).path()));
        writeFile(categoriesFile, "# invoices\n*.pdf\n[发票]\n*发票*\n");
        view.preview()->scan();
        QVERIFY(waitIdle(view));
        QVERIFY(view.outcome()->warning());
        QCOMPARE(view.outcome()->notice(),
                 QStringLiteral("分类文件 ~/.config/Verandel/categories 第 2 行：模式前面没有“[分类名]”一行"));
        QVERIFY(view.preview()->plan() == plan);

        view.setSheet(VerandelSheet::Categories);
        QCOMPARE(view.categories()->problems().size(), 1);
        const QVariantMap problem = view.categories()->problems().at(0).toMap();
        QCOMPARE(problem.value(QStringLiteral("line")).toInt(), 2);
        QCOMPARE(problem.value(QStringLiteral("text")).toString(), view.outcome()->notice());

        QCOMPARE(view.categories()->removeLine(2), QString());
        QVERIFY(waitIdle(view));
        QVERIFY2(!view.outcome()->warning(), qPrintable(view.outcome()->notice()));
        QVERIFY(view.categories()->problems().isEmpty());
        QCOMPARE(view.categories()->names(), QStringList{QStringLiteral("发票")});
        PreviewTableModel& model = *view.preview()->model();
        QCOMPARE(model.index(model.rowOf("发票.pdf"), 0).data(PreviewTableModel::PlacedByRole).toString(),
                 QStringLiteral("你的分类「发票」：*发票*"));
        QFile::remove(categoriesFile);
    }

    void theFocusedEntrysExtensionGoesToACategory_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("extension");
        QTest::newRow("upper case") << QStringLiteral("Scan.PDF") << false << QStringLiteral("pdf");
        QTest::newRow("the last of two") << QStringLiteral("backup.tar.GZ") << false << QStringLiteral("gz");
        QTest::newRow("a leading dot only") << QStringLiteral(".bashrc") << false << QString();
        QTest::newRow("a trailing dot") << QStringLiteral("draft.") << false << QString();
        QTest::newRow("no dot") << QStringLiteral("README") << false << QString();
        QTest::newRow("a pattern's characters") << QStringLiteral("odd.[1]") << false << QString();
        QTest::newRow("a folder") << QStringLiteral("photos.2024") << true << QString();
    }

    // "以后把 .EXT 文件放进…" adds "*.EXT" to a category, a new one or one
    // there already, and scans again; the entry then goes there, and says why.
    // A name without an extension to place offers nothing.
    void theFocusedEntrysExtensionGoesToACategory()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(QString, extension);
        const QString categoriesFile = QDir::homePath() + QStringLiteral("/.config/Verandel/categories");
        QVERIFY(QDir().mkpath(QFileInfo(categoriesFile).path()));
        writeFile(categoriesFile, "[已有]\n*.old\n");
        const QString root = makeFolder(QStringLiteral("categories-extension"), 1);
        if (folder)
            QVERIFY(QDir(root).mkdir(name));
        else
            writeFile(root + QLatin1Char('/') + name);
        VerandelView view;
        view.preview()->setIncludeFolders(true);
        scanFolder(view, root);
        view.preview()->setFocused(name);
        QCOMPARE(view.preview()->focusedExtension(), extension);
        if (extension.isEmpty()) {
            QCOMPARE(view.categories()->placeFocusedExtension(QStringLiteral("已有")), QString());
            QVERIFY(!view.busy());
            QCOMPARE(view.categories()->categories().at(0).toMap().value(QStringLiteral("patterns")).toStringList(),
                     QStringList{QStringLiteral("*.old")});
            QFile::remove(categoriesFile);
            return;
        }

        for (const QString& category : {QStringLiteral("已有"), QStringLiteral("新的")}) {
            view.preview()->setFocused(name);
            QCOMPARE(view.categories()->placeFocusedExtension(category), QString());
            QVERIFY(waitIdle(view));
            QCOMPARE(view.outcome()->notice(), QStringLiteral("以后 .%1 文件会放进「%2」。").arg(extension, category));
            PreviewTableModel& model = *view.preview()->model();
            const QModelIndex index = model.index(model.rowOf(name.toStdString()), 0);
            // The first category with a matching pattern places it.
            QCOMPARE(index.data(PreviewTableModel::GroupRole).toString(), QStringLiteral("已有"));
            QCOMPARE(index.data(PreviewTableModel::PlacedByRole).toString(), QStringLiteral("你的分类「已有」：*.") + extension);
        }
        QCOMPARE(view.categories()->categories().at(0).toMap().value(QStringLiteral("patterns")).toStringList(),
                 (QStringList{QStringLiteral("*.old"), QStringLiteral("*.") + extension}));
        QCOMPARE(view.categories()->categories().at(1).toMap().value(QStringLiteral("patterns")).toStringList(),
                 QStringList{QStringLiteral("*.") + extension});
        QFile::remove(categoriesFile);
    }
};

int main(int argc, char* argv[])
{
    const TemporaryHome home;
    QGuiApplication application(argc, argv);
    SettingsActionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SettingsActionsTest.moc"
