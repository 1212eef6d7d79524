#include "TemporaryHome.hpp"
#include "VerandelApp.hpp"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VerandelPlugin)

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void oneWindowWithItsTitleAndSizes()
    {
        QQmlApplicationEngine engine;
        QVERIFY(verandel::VerandelApp::loadWindow(engine));
        QCOMPARE(engine.rootObjects().size(), 1);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("桌面整理器"));
        QCOMPARE(window->width(), 990);
        QCOMPARE(window->height(), 720);
        QCOMPARE(window->minimumWidth(), 760);
        QCOMPARE(window->minimumHeight(), 540);
        QVERIFY(window->maximumWidth() > 10000);
    }

    // The title and the selected segment ask for a semibold weight. Chinese
    // text gets it only from a font that has a bold face: one with a regular
    // face alone draws every weight alike.
    void chineseTextHasABoldFace()
    {
        QFont semibold = QGuiApplication::font();
        semibold.setWeight(QFont::DemiBold);
        const QRawFont chinese = QRawFont::fromFont(semibold, QFontDatabase::SimplifiedChinese);
        QVERIFY(chinese.isValid());
        QVERIFY2(chinese.styleName().contains(QLatin1String("Bold")),
                 qPrintable(chinese.familyName() + QStringLiteral(" has no bold face: ") + chinese.styleName()));
    }
};

int main(int argc, char* argv[])
{
    const TemporaryHome home;
    QGuiApplication application(argc, argv);
    verandel::VerandelApp::configure(application);
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowTest.moc"
