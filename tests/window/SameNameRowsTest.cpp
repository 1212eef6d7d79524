// The preview's conflicts in the window, on real folders in a temporary home:
// how each compared, the row menu's choices and the one for all of them, where
// the table says each goes, the tidy that carries them out, its history and
// its undo.

#include "HomeFiles.hpp"
#include "SameNameText.hpp"
#include "TemporaryHome.hpp"
#include "ViewWaits.hpp"
#include "VerandelView.hpp"

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QtTest>

#include <algorithm>

using namespace verandel;

namespace {

// The content of every file below `folder`, sorted, wherever the files went.
QList<QByteArray> contents(const QString& folder)
{
    QList<QByteArray> all;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        all << test::contentOf(it.next());
    std::sort(all.begin(), all.end());
    return all;
}

// same.txt as its category folder has it, other.txt not, plain.txt free;
// other's "(2)" is taken.
QString makeDesktop(const QString& name)
{
    const QString folder = QDir::homePath() + QLatin1Char('/') + name;
    QDir(folder).removeRecursively();
    const QString documents = folder + QStringLiteral("/桌面分类/文档/");
    QDir().mkpath(documents);
    test::writeFile(folder + QStringLiteral("/same.txt"), "equal words");
    test::writeFile(documents + QStringLiteral("same.txt"), "equal words");
    test::writeFile(folder + QStringLiteral("/other.txt"), "these words");
    test::writeFile(documents + QStringLiteral("other.txt"), "those words");
    test::writeFile(documents + QStringLiteral("other (2).txt"), "older words");
    test::writeFile(folder + QStringLiteral("/plain.txt"), "plain");
    return folder;
}

int rowOf(const VerandelView& view, const char* name)
{
    return view.preview()->model()->rowOf(name);
}

QVariant roleOf(const VerandelView& view, const char* name, int role)
{
    PreviewTableModel& model = *view.preview()->model();
    return model.index(rowOf(view, name), PreviewTableModel::GroupColumn).data(role);
}

} // namespace

class SameNameRowsTest : public QObject {
    Q_OBJECT

    static void scanFolder(VerandelView& view, const QString& folder)
    {
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(test::waitIdle(view));
        QVERIFY2(view.preview()->hasPlan(), qPrintable(view.outcome()->notice()));
    }

private slots:
    // Each conflict says how it compared; its menu's choices tick it and the
    // table shows where it goes and under what name.
    void theRowMenuChoosesForAConflict()
    {
        const QString folder = makeDesktop(QStringLiteral("rows"));
        VerandelView view;
        scanFolder(view, folder);
        PreviewState& preview = *view.preview();
        QCOMPARE(roleOf(view, "same.txt", PreviewTableModel::SameContentRole), QVariant(true));
        QCOMPARE(roleOf(view, "other.txt", PreviewTableModel::SameContentRole), QVariant(false));
        QVERIFY(!roleOf(view, "plain.txt", PreviewTableModel::SameContentRole).isValid());
        QCOMPARE(preview.conflictCount(), 2);
        QCOMPARE(preview.model()->tickedCount(), 1);

        // Different content: kept beside the other, never set aside.
        preview.focusRow(rowOf(view, "other.txt"));
        QVERIFY(preview.focusedConflict());
        QVERIFY(!preview.focusedCanSetAside());
        preview.setAsideFocused();
        QVERIFY(!preview.model()->isTicked(rowOf(view, "other.txt")));
        preview.keepBothFocused();
        QVERIFY(preview.model()->isTicked(rowOf(view, "other.txt")));
        QCOMPARE(roleOf(view, "other.txt", PreviewTableModel::GroupRole).toString(), QStringLiteral("文档/other (3).txt"));
        QVERIFY(roleOf(view, "other.txt", PreviewTableModel::AccessibleDescriptionRole).toString().contains(
            QStringLiteral("保留两者：移到 文档/other (3).txt")));

        // The same content: set aside.
        preview.focusRow(rowOf(view, "same.txt"));
        QVERIFY(preview.focusedCanSetAside());
        preview.setAsideFocused();
        QVERIFY(preview.model()->isTicked(rowOf(view, "same.txt")));
        QCOMPARE(roleOf(view, "same.txt", PreviewTableModel::GroupRole).toString(), QStringLiteral("重复/same.txt"));
        QCOMPARE(preview.model()->tickedCount(), 3);
        QVERIFY(preview.model()->allTicked());
        // Unticked, a chosen row stays where it is.
        QVERIFY(preview.setTicked(rowOf(view, "same.txt"), false));
        QVERIFY(preview.setTicked(rowOf(view, "same.txt"), true));

        preview.focusRow(rowOf(view, "plain.txt"));
        QVERIFY(!preview.focusedConflict());
        // The confirmation says what becomes of them.
        preview.requestMove();
        QVERIFY(preview.hasPendingMove());
        QCOMPARE(preview.sameNameConfirmation(), SameNameText::confirmationDetail(1, 1, 0));
        preview.dismissMove();

        const QList<QByteArray> before = contents(folder);
        view.preview()->apply();
        QVERIFY(test::waitIdle(view));
        QCOMPARE(test::contentOf(folder + QStringLiteral("/桌面分类/重复/same.txt")), QByteArray("equal words"));
        QCOMPARE(test::contentOf(folder + QStringLiteral("/桌面分类/文档/other (3).txt")), QByteArray("these words"));
        QCOMPARE(test::contentOf(folder + QStringLiteral("/桌面分类/文档/other (2).txt")), QByteArray("older words"));
        QVERIFY2(view.outcome()->notice().contains(SameNameText::outcomeDetail(1, 1)), qPrintable(view.outcome()->notice()));
        QCOMPARE(contents(folder), before);

        // The history finds each where it went, under its new name too.
        view.setPage(VerandelPage::History);
        view.history()->load();
        QVERIFY(test::waitIdle(view));
        view.history()->selectRow(0);
        view.history()->showSelectedEntries();
        QVERIFY(test::waitIdle(view));
        const QVariantList entries = view.history()->entries();
        QCOMPARE(entries.size(), 3);
        for (const QVariant& entry : entries)
            QVERIFY2(entry.toMap().value(QStringLiteral("reason")).toString().endsWith(QStringLiteral("在分类文件夹中")),
                     qPrintable(entry.toMap().value(QStringLiteral("reason")).toString()));

        // And the undo puts each back under its own name.
        view.history()->requestRestore();
        QVERIFY(view.history()->hasPendingRestore());
        view.history()->confirmRestore();
        view.history()->dismissRestore();
        QVERIFY(test::waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 3 项。"));
        QCOMPARE(test::contentOf(folder + QStringLiteral("/other.txt")), QByteArray("these words"));
        QCOMPARE(test::contentOf(folder + QStringLiteral("/same.txt")), QByteArray("equal words"));
        QCOMPARE(contents(folder), before);
    }

    // "对所有同名项目…": one choice for every conflict it fits.
    void oneChoiceForEveryConflict_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("same");
        QTest::addColumn<QString>("other");
        QTest::newRow("keep both") << int(PreviewState::KeepBoth) << QStringLiteral("文档/same (2).txt")
                                   << QStringLiteral("文档/other (3).txt");
        QTest::newRow("duplicates") << int(PreviewState::SetAside) << QStringLiteral("重复/same.txt")
                                    << QStringLiteral("文档");
        QTest::newRow("duplicates, the rest kept") << int(PreviewState::SetAsideOrKeepBoth) << QStringLiteral("重复/same.txt")
                                                   << QStringLiteral("文档/other (3).txt");
    }

    void oneChoiceForEveryConflict()
    {
        QFETCH(int, choice);
        QFETCH(QString, same);
        QFETCH(QString, other);
        const QString folder = makeDesktop(QStringLiteral("all"));
        VerandelView view;
        scanFolder(view, folder);
        view.preview()->chooseForConflicts(PreviewState::SameName(choice));
        QCOMPARE(roleOf(view, "same.txt", PreviewTableModel::GroupRole).toString(), same);
        QCOMPARE(roleOf(view, "other.txt", PreviewTableModel::GroupRole).toString(), other);
        QCOMPARE(view.preview()->model()->isTicked(rowOf(view, "other.txt")), choice != int(PreviewState::SetAside));
        QVERIFY(view.preview()->model()->isTicked(rowOf(view, "same.txt")));
    }
};

int main(int argc, char* argv[])
{
    const TemporaryHome home;
    QGuiApplication application(argc, argv);
    SameNameRowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SameNameRowsTest.moc"
