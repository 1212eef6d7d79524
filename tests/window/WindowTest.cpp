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

#include <optional>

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

    // Only without a render node to draw with, and only when the user named
    // no renderer, does the window take the software renderer.
    void softwareRendererOnlyWithoutAGraphicsDevice()
    {
        // The renderer the machine's environment may name is put back after.
        const char* const named[] = {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND", "QMLSCENE_DEVICE"};
        QList<std::optional<QByteArray>> saved;
        for (const char* name : named) {
            saved << (qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
            qunsetenv(name);
        }
        const auto restore = qScopeGuard([&] {
            for (qsizetype index = 0; index < saved.size(); ++index) {
                if (saved[index])
                    qputenv(named[index], *saved[index]);
                else
                    qunsetenv(named[index]);
            }
        });
        const QTemporaryDir devices;
        QVERIFY(verandel::VerandelApp::wantsSoftwareRenderer(devices.path()));
        QFile card(devices.filePath(QStringLiteral("card0")));
        QVERIFY(card.open(QIODevice::WriteOnly));
        QVERIFY(verandel::VerandelApp::wantsSoftwareRenderer(devices.path()));
        QFile node(devices.filePath(QStringLiteral("renderD128")));
        QVERIFY(node.open(QIODevice::WriteOnly));
        QVERIFY(!verandel::VerandelApp::wantsSoftwareRenderer(devices.path()));
        QVERIFY(node.remove());
        qputenv("QSG_RHI_BACKEND", "opengl");
        QVERIFY(!verandel::VerandelApp::wantsSoftwareRenderer(devices.path()));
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
