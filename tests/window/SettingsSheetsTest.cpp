// The keep list's and the categories' sheets write the person's settings
// files: what "始终保留", "添加分类" and an edit write, the sheet reads back as
// the same patterns, for any name; what a line would not keep is refused in
// words and the file stays as it was. In a temporary home, on real files.

#include "HomeFiles.hpp"
#include "TemporaryHome.hpp"
#include "WindowParts.hpp"
#include "CategoriesState.hpp"
#include "KeepListState.hpp"

#include <verandel/KeepList.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace verandel;

namespace {

QString configFile(const char* name)
{
    return QDir::homePath() + QStringLiteral("/.config/Verandel/") + QLatin1String(name);
}

} // namespace

class SettingsSheetsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        QDir(QDir::homePath() + QStringLiteral("/.config")).removeRecursively();
        QDir(QDir::homePath() + QStringLiteral("/dotfiles")).removeRecursively();
    }

    void keepingANameKeepsThatNameOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a plain name") << QStringLiteral("notes.txt");
        QTest::newRow("a space at the start") << QStringLiteral(" leading.txt");
        QTest::newRow("a space at the end") << QStringLiteral("trailing.txt ");
        QTest::newRow("spaces at both ends") << QStringLiteral("  both  ");
        QTest::newRow("a # after a space") << QStringLiteral("notes #1.txt");
        QTest::newRow("a # at the start") << QStringLiteral("#idea.md");
        QTest::newRow("brackets") << QStringLiteral("[draft] v2.txt");
        QTest::newRow("glob characters") << QStringLiteral("a*b?.txt");
        QTest::newRow("a backslash at the end") << QStringLiteral("odd\\");
        QTest::newRow("a backslash before a space at the end") << QStringLiteral("odd\\ ");
    }

    void keepingANameKeepsThatNameOnly()
    {
        QFETCH(QString, name);
        // A comment of the person's own stays above what the sheet adds.
        test::writeFile(configFile("keep"), "*.kdbx  # passwords\n");
        test::WindowParts parts;
        KeepListState keepList(&parts.runner, &parts.preview);
        QCOMPARE(keepList.writeName(name.toStdString()), QString());

        KeepListState reread(&parts.runner, &parts.preview);
        QCOMPARE(reread.problems(), QVariantList());
        QCOMPARE(reread.patterns().size(), 2);
        QCOMPARE(reread.patterns().first(), QStringLiteral("*.kdbx"));
        const std::string pattern = reread.patterns().last().toStdString();
        const KeepList list{{pattern}};
        QVERIFY(list.matches(name.toStdString()));
        QVERIFY(!list.matches((name + QLatin1Char('x')).toStdString()));
        QVERIFY(!list.matches(name.trimmed().toStdString()) || name.trimmed() == name);

        // Kept a second time, it is found as it is; taken off by its pattern, it is gone.
        QCOMPARE(keepList.writeName(name.toStdString()), QString());
        QCOMPARE(test::contentOf(configFile("keep")).count('\n'), 2);
        QCOMPARE(keepList.writeRemoval(QString::fromStdString(pattern)), QString());
        QCOMPARE(keepList.patterns(), QStringList{QStringLiteral("*.kdbx")});
    }

    void aCategoryFromTheSheetReadsBackAsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");         // the sheet's text, one pattern a line
        QTest::addColumn<QStringList>("patterns");  // what the file then holds
        QTest::addColumn<QString>("refusal");       // the start of why not, or nothing

        QTest::newRow("a pattern that starts with a bracket")
            << QStringLiteral("编号") << QStringLiteral("[0-9]*.pdf") << QStringList{QStringLiteral("[0-9]*.pdf")} << QString();
        QTest::newRow("blanks around each line")
            << QStringLiteral("扫描") << QStringLiteral("  *.pdf \n\t*.tiff\t") << QStringList{QStringLiteral("*.pdf"), QStringLiteral("*.tiff")}
            << QString();
        QTest::newRow("an escaped space at the end stays")
            << QStringLiteral("扫描") << QStringLiteral("scan\\ ") << QStringList{QStringLiteral("scan\\ ")} << QString();
        QTest::newRow("an escaped # after a space")
            << QStringLiteral("笔记") << QStringLiteral("notes \\#1.txt") << QStringList{QStringLiteral("notes \\#1.txt")} << QString();
        QTest::newRow("a name with a #") << QStringLiteral("C# notes") << QStringLiteral("*.cs") << QStringList{QStringLiteral("*.cs")}
                                         << QString();
        QTest::newRow("a pattern that reads as a heading")
            << QStringLiteral("编号") << QStringLiteral("[0-9]") << QStringList() << QStringLiteral("模式不能为空、换行、以“#”开头或写成“[…]”");
        QTest::newRow("a comment after a pattern")
            << QStringLiteral("扫描") << QStringLiteral("*.pdf  # scans") << QStringList()
            << QStringLiteral("空格后面的“#”会被读成注释的开头");
        QTest::newRow("a name too long for a folder")
            << QString(90, QChar(0x53D1)) << QStringLiteral("*.x") << QStringList()
            << QStringLiteral("分类名有 270 个字节，文件夹的名称最多 255 个字节");
    }

    // Added, then given the same patterns again by an edit: the file reads
    // back as exactly what was typed, the person's own lines untouched.
    void aCategoryFromTheSheetReadsBackAsWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QStringList, patterns);
        QFETCH(QString, refusal);
        const QByteArray before("# mine\n[已有]\n*.old  # old ones\n");
        test::writeFile(configFile("categories"), before);
        test::WindowParts parts;
        CategoriesState categories(&parts.runner, &parts.preview);
        const QStringList asTyped = CategoriesState::patternsOf(typed);
        const QString added = categories.writeAddition(name, asTyped);
        if (!refusal.isEmpty()) {
            QVERIFY2(added.startsWith(refusal), qPrintable(added));
            QCOMPARE(test::contentOf(configFile("categories")), before);
            return;
        }
        QCOMPARE(added, QString());
        QCOMPARE(categories.writePatterns(name, asTyped), QString());
        CategoriesState reread(&parts.runner, &parts.preview);
        QCOMPARE(reread.problems(), QVariantList());
        QCOMPARE(reread.names(), (QStringList{QStringLiteral("已有"), name}));
        QCOMPARE(reread.categories().at(1).toMap().value(QStringLiteral("patterns")).toStringList(), patterns);
        QCOMPARE(reread.categories().at(0).toMap().value(QStringLiteral("patterns")).toStringList(), QStringList{QStringLiteral("*.old")});
        QVERIFY(test::contentOf(configFile("categories")).startsWith(before));
    }

    // Through a link, as GNU Stow leaves one, both sheets read the file it
    // leads to and write it; the link stays.
    void theSheetsWriteThroughALink()
    {
        const QString dotfiles = QDir::homePath() + QStringLiteral("/dotfiles");
        test::writeFile(dotfiles + QStringLiteral("/keep"), "*.kdbx\n");
        test::writeFile(dotfiles + QStringLiteral("/categories"), "[发票]\n*发票*\n");
        QVERIFY(QDir().mkpath(QFileInfo(configFile("keep")).path()));
        QVERIFY(QFile::link(QStringLiteral("../../dotfiles/keep"), configFile("keep")));
        QVERIFY(QFile::link(QStringLiteral("../../dotfiles/categories"), configFile("categories")));

        test::WindowParts parts;
        KeepListState keepList(&parts.runner, &parts.preview);
        QCOMPARE(keepList.patterns(), QStringList{QStringLiteral("*.kdbx")});
        QCOMPARE(keepList.writeName("todo.txt"), QString());
        CategoriesState categories(&parts.runner, &parts.preview);
        QCOMPARE(categories.names(), QStringList{QStringLiteral("发票")});
        QCOMPARE(categories.writeAddition(QStringLiteral("发票"), {QStringLiteral("*.ofd")}), QString());

        QVERIFY(QFileInfo(configFile("keep")).isSymLink());
        QVERIFY(QFileInfo(configFile("categories")).isSymLink());
        QCOMPARE(test::contentOf(dotfiles + QStringLiteral("/keep")), QByteArray("*.kdbx\ntodo.txt\n"));
        QCOMPARE(test::contentOf(dotfiles + QStringLiteral("/categories")), QByteArray("[发票]\n*发票*\n*.ofd\n"));

        // Once the link leads nowhere, each sheet names the link and where it led.
        QVERIFY(QFile::remove(dotfiles + QStringLiteral("/keep")));
        keepList.reload();
        QCOMPARE(keepList.problems().size(), 1);
        QCOMPARE(keepList.problems().at(0).toMap().value(QStringLiteral("text")).toString(),
                 QStringLiteral("无法读取保留列表：读取文件“~/.config/Verandel/keep”失败：它是指向“~/dotfiles/keep”的符号链接，那里没有文件"));
        QVERIFY(!keepList.writeName("later.txt").isEmpty());
        QVERIFY(QFileInfo(configFile("keep")).isSymLink());
        QVERIFY(!QFileInfo::exists(dotfiles + QStringLiteral("/keep")));
    }
};

int main(int argc, char* argv[])
{
    const TemporaryHome home;
    QCoreApplication application(argc, argv);
    SettingsSheetsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SettingsSheetsTest.moc"
