// What a notification about a run says and offers, whichever service shows it:
// an undo only for a run that moved something, and names as text.

#include "ApplicationId.hpp"
#include "BatchNotice.hpp"

#include <QCoreApplication>
#include <QTest>

using namespace verandel;

namespace {

OrganizationResult resultOf(int moved, const std::vector<std::string>& left)
{
    OrganizationResult result;
    result.moved = moved;
    for (const std::string& name : left)
        result.issues.push_back({name, "源项目已移动或被替换，请重新扫描。", Problem{ProblemCode::entryChanged}});
    result.batch = Uuid::parse("8E3F1A52-0C4B-4E8A-9A57-2D1B6C7F9E01");
    return result;
}

} // namespace

class BatchNoticeTest : public QObject {
    Q_OBJECT

private slots:
    void anUndoOnlyForARunThatMovedSomething_data()
    {
        QTest::addColumn<int>("moved");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("undoCommandInTheBody");
        const QStringList both{Desktop::undoAction, Desktop::viewAction};
        QTest::newRow("moved, with buttons") << 3 << true << both << false;
        QTest::newRow("moved, without buttons") << 3 << false << QStringList{} << true;
        // Everything refused at the move (another run took the entries first):
        // nothing of its own to put back, and a "撤销" would undo another run's.
        QTest::newRow("nothing moved, with buttons") << 0 << true << QStringList{Desktop::viewAction} << false;
        QTest::newRow("nothing moved, without buttons") << 0 << false << QStringList{} << false;
    }

    void anUndoOnlyForARunThatMovedSomething()
    {
        QFETCH(int, moved);
        QFETCH(bool, buttons);
        QFETCH(QStringList, actions);
        QFETCH(bool, undoCommandInTheBody);
        const Desktop::Notice notice = Desktop::BatchNotice::tidied("/home/u/Desktop", resultOf(moved, {"a.txt", "b.png"}), buttons);
        QCOMPARE(notice.actions, actions);
        QCOMPARE(notice.body.contains(QStringLiteral("verandel undo")), undoCommandInTheBody);
        QCOMPARE(notice.batch, QStringLiteral("8E3F1A52-0C4B-4E8A-9A57-2D1B6C7F9E01"));
    }

    // A folder's name is one line of the title, whatever it holds.
    void theTitleIsOneLine()
    {
        const Desktop::Notice tidied = Desktop::BatchNotice::tidied("/tmp/a\nb\x1b[31m", resultOf(1, {}), true);
        QVERIFY2(!tidied.title.contains(QLatin1Char('\n')) && !tidied.title.contains(QChar(0x1b)), qPrintable(tidied.title));
        QVERIFY2(tidied.title.endsWith(QStringLiteral("a\\nb\\e[31m")), qPrintable(tidied.title));
        const Desktop::Notice failed = Desktop::BatchNotice::failed("/tmp/x\ny", QStringLiteral("line one\nline two"));
        QVERIFY(!failed.title.contains(QLatin1Char('\n')));
        QCOMPARE(failed.body, QStringLiteral("line one\\nline two"));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    BatchNoticeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BatchNoticeTest.moc"
