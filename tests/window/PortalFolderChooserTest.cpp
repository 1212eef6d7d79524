// The desktop's folder chooser: a private session bus with an XDG desktop
// portal written for the test, which records each OpenFile call and answers
// as the person would, and the real view over real folders in a temporary
// home. Without a portal on the bus, the window's own chooser opens.

#include "HomeFiles.hpp"
#include "TemporaryHome.hpp"
#include "ViewWaits.hpp"
#include "PrivateSessionBus.hpp"
#include "VerandelApp.hpp"
#include "VerandelView.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(VerandelPlugin)

using namespace verandel;

namespace {

constexpr int waitTimeout = 60000;
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");

QStringList previewNames(const VerandelView& view)
{
    QStringList names;
    const PreviewTableModel& model = *view.preview()->model();
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data(PreviewTableModel::NameRole).toString();
    names.sort();
    return names;
}

using test::waitIdle;

} // namespace

// One request of the fake portal: its dialog, until the portal answers or the
// program closes it.
class FakeRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    bool closed = false;

public slots:
    void Close() { closed = true; }
};

// The file chooser of a desktop portal, as xdg-desktop-portal offers it: each
// request at the path the caller can predict from its name and token.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")

public:
    struct Call {
        QString sender;
        QString parentWindow;
        QString title;
        QVariantMap options;
        QString handle;
        std::shared_ptr<FakeRequest> request;
    };

    explicit FakePortal(const QString& connection) : connection_(connection) {}

    QList<Call> calls;

    // Answers the latest request as the portal does: a Response on its path.
    void respond(uint response, const QVariantMap& results = {})
    {
        QDBusConnection bus(connection_);
        bus.unregisterObject(calls.last().handle);
        QDBusMessage answer = QDBusMessage::createSignal(calls.last().handle, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        answer << response << results;
        QVERIFY(bus.send(answer));
    }

public slots:
    QDBusObjectPath OpenFile(const QString& parentWindow, const QString& title, const QVariantMap& options)
    {
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString handle = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                   .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        auto request = std::make_shared<FakeRequest>();
        QDBusConnection(connection_).registerObject(handle, request.get(), QDBusConnection::ExportAllSlots);
        calls.append({message().service(), parentWindow, title, options, handle, request});
        return QDBusObjectPath(handle);
    }

private:
    QString connection_;
};

class PortalFolderChooserTest : public QObject {
    Q_OBJECT

    PrivateSessionBus bus_;
    FakePortal portal_{QStringLiteral("portal")};
    QString desktop_;
    QString reports_;

    QDBusConnection portalBus() const { return QDBusConnection(QStringLiteral("portal")); }

    static void ping(const QDBusConnection& bus)
    {
        const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    }

    // A view on the desktop folder, scanned, with the portal's chooser open.
    void openChooser(VerandelView& view)
    {
        view.chooseFolder(QUrl::fromLocalFile(desktop_));
        QVERIFY(waitIdle(view));
        portal_.calls.clear();
        view.setSheet(VerandelSheet::FolderPicker);
        QCOMPARE(view.folderChooser()->kind(), FolderChooserState::Portal);
        QVERIFY(QTest::qWaitFor([&] { return portal_.calls.size() == 1; }, waitTimeout));
        QCOMPARE(view.sheet(), VerandelSheet::FolderPicker);
    }

private slots:
    void initTestCase()
    {
        const QString address = bus_.start(waitTimeout);
        QVERIFY2(!address.isEmpty(), "dbus-daemon did not start");
        // The program's session bus is made on first use, which is after this.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("portal"));
        QVERIFY2(bus.isConnected(), qPrintable(address));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal_,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(portalService));
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(portalService));

        desktop_ = test::makeFolder(QStringLiteral("桌面 文件"), {QStringLiteral("a.txt")});
        reports_ = test::makeFolder(QStringLiteral("Projects/Reports"),
                              {QStringLiteral("q1.pdf"), QStringLiteral("chart.png"), QStringLiteral("notes.txt")});
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    }

    // The portal is asked for one folder, starting in the folder on view; the
    // folder it answers with is shown and scanned.
    void choosingThroughThePortal()
    {
        VerandelView view;
        openChooser(view);
        const FakePortal::Call call = portal_.calls.first();
        QCOMPARE(call.sender, QDBusConnection::sessionBus().baseService());
        QCOMPARE(call.title, QStringLiteral("选择文件夹"));
        // Offscreen has no window system whose windows the portal could name.
        QCOMPARE(call.parentWindow, QString());
        QCOMPARE(call.options.value(QStringLiteral("directory")), QVariant(true));
        QCOMPARE(call.options.value(QStringLiteral("modal")), QVariant(true));
        QCOMPARE(call.options.value(QStringLiteral("accept_label")).toString(), QStringLiteral("选择"));
        QCOMPARE(call.options.value(QStringLiteral("current_folder")).toByteArray(), QFile::encodeName(desktop_) + '\0');
        QVERIFY(!call.options.value(QStringLiteral("handle_token")).toString().isEmpty());

        QSignalSpy folderChanged(&view, &VerandelView::folderChanged);
        portal_.respond(0, {{QStringLiteral("uris"), QStringList{QUrl::fromLocalFile(reports_).toString()}}});
        QVERIFY(QTest::qWaitFor([&] { return view.sheet() == VerandelSheet::None; }, waitTimeout));
        QCOMPARE(folderChanged.size(), 1);
        QCOMPARE(view.folder(), QUrl::fromLocalFile(reports_));
        QCOMPARE(view.folderText(), QStringLiteral("~/Projects/Reports"));
        QVERIFY(waitIdle(view));
        QCOMPARE(previewNames(view), (QStringList{QStringLiteral("chart.png"), QStringLiteral("notes.txt"), QStringLiteral("q1.pdf")}));
        QCOMPARE(view.outcome()->notice(), QString());
    }

    // Cancelled, or closed with Escape (the portal's "ended some other way"),
    // the chooser closes and the folder on view stays, its plan with it;
    // answered without a folder, the banner says that no folder came.
    void cancelledOrEnded()
    {
        VerandelView view;
        openChooser(view);
        portal_.respond(1);
        QVERIFY(QTest::qWaitFor([&] { return view.sheet() == VerandelSheet::None; }, waitTimeout));
        QCOMPARE(view.folder(), QUrl::fromLocalFile(desktop_));
        QCOMPARE(previewNames(view), QStringList{QStringLiteral("a.txt")});
        QCOMPARE(view.outcome()->notice(), QString());

        view.setSheet(VerandelSheet::FolderPicker);
        QVERIFY(QTest::qWaitFor([&] { return portal_.calls.size() == 2; }, waitTimeout));
        // A fresh token each time: the portal keeps each request apart.
        QVERIFY(portal_.calls.at(0).handle != portal_.calls.at(1).handle);
        portal_.respond(2);
        QVERIFY(QTest::qWaitFor([&] { return view.sheet() == VerandelSheet::None; }, waitTimeout));
        QCOMPARE(view.folder(), QUrl::fromLocalFile(desktop_));
        QCOMPARE(view.outcome()->notice(), QString());

        view.setSheet(VerandelSheet::FolderPicker);
        QVERIFY(QTest::qWaitFor([&] { return portal_.calls.size() == 3; }, waitTimeout));
        portal_.respond(0);
        QVERIFY(QTest::qWaitFor([&] { return view.sheet() == VerandelSheet::None; }, waitTimeout));
        QCOMPARE(view.folder(), QUrl::fromLocalFile(desktop_));
        QVERIFY(view.outcome()->warning());
        QCOMPARE(view.outcome()->notice(), QStringLiteral("文件夹选择器意外关闭，没有选定文件夹。"));
    }

    // Closing the chooser from the window closes the portal's dialog, and an
    // answer that still comes is not taken.
    void closedFromTheWindow()
    {
        VerandelView view;
        openChooser(view);
        view.dismissSheet(VerandelSheet::FolderPicker);
        const FakePortal::Call call = portal_.calls.first();
        QVERIFY(QTest::qWaitFor([&] { return call.request->closed; }, waitTimeout));
        portal_.respond(0, {{QStringLiteral("uris"), QStringList{QUrl::fromLocalFile(reports_).toString()}}});
        // A round trip on each connection: the answer has reached the
        // program before the second ends, and is handled by the events after it.
        ping(portalBus());
        ping(QDBusConnection::sessionBus());
        QCoreApplication::processEvents();
        QCOMPARE(view.folder(), QUrl::fromLocalFile(desktop_));
        QVERIFY(view.sheet() == VerandelSheet::None);
    }

    // In the window: with the portal, the window makes no chooser of its own;
    // without one, its own sheet opens on the folder on view, and cancelling
    // it closes it.
    void windowWithAndWithoutPortal()
    {
        QQmlApplicationEngine engine;
        QVERIFY(VerandelApp::loadWindow(engine, QUrl::fromLocalFile(desktop_)));
        QObject* window = engine.rootObjects().constFirst();
        auto* view = window->property("view").value<VerandelView*>();
        QVERIFY(view);
        QVERIFY(waitIdle(*view));

        portal_.calls.clear();
        view->setSheet(VerandelSheet::FolderPicker);
        QVERIFY(QTest::qWaitFor([&] { return portal_.calls.size() == 1; }, waitTimeout));
        QVERIFY(!window->findChild<QObject*>(QStringLiteral("folderChooser")));
        portal_.respond(1);
        QVERIFY(QTest::qWaitFor([&] { return view->sheet() == VerandelSheet::None; }, waitTimeout));

        QVERIFY(portalBus().unregisterService(portalService));
        view->setSheet(VerandelSheet::FolderPicker);
        QObject* sheet = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                sheet = window->findChild<QObject*>(QStringLiteral("folderChooser"));
                return sheet && sheet->property("opened").toBool();
            },
            waitTimeout));
        QCOMPARE(view->folderChooser()->kind(), FolderChooserState::Sheet);
        QCOMPARE(view->sheet(), VerandelSheet::FolderPicker);
        QCOMPARE(view->folderChooser()->location(), QUrl::fromLocalFile(desktop_));
        QVERIFY(sheet->property("modal").toBool());

        // Failed once, the portal is not asked again.
        QMetaObject::invokeMethod(sheet, "close");
        QVERIFY(QTest::qWaitFor([&] { return view->sheet() == VerandelSheet::None; }, waitTimeout));
        QVERIFY(portalBus().registerService(portalService));
        portal_.calls.clear();
        view->setSheet(VerandelSheet::FolderPicker);
        QCOMPARE(view->folderChooser()->kind(), FolderChooserState::Sheet);
        QVERIFY(QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }, waitTimeout));
        QVERIFY(portal_.calls.isEmpty());
        QMetaObject::invokeMethod(sheet, "close");
        QVERIFY(QTest::qWaitFor([&] { return view->sheet() == VerandelSheet::None; }, waitTimeout));
    }
};

int main(int argc, char* argv[])
{
    // No platform theme offers a dialog of its own.
    const TemporaryHome home;
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QGuiApplication application(argc, argv);
    VerandelApp::configure(application);
    PortalFolderChooserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PortalFolderChooserTest.moc"
