#include "PrivateSessionBus.hpp"
#include "TemporaryHome.hpp"
#include "UserManagerStandIn.hpp"
#include "VerandelApp.hpp"
#include "VerandelView.hpp"
#include "VerandelViewSeam.hpp"

#include <verandel/CategoriesFile.hpp>
#include <verandel/platform/ConfigFolder.hpp>
#include <verandel/KeepListFile.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QMutex>
#include <QPalette>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QWaitCondition>
#include <QtQuickTest>

#include <memory>
#include <string_view>

Q_IMPORT_QML_PLUGIN(VerandelPlugin)

namespace {

// Files on the temporary desktop that the frame's tests scan and move.
class DesktopFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString desktop READ desktop CONSTANT)

public:
    explicit DesktopFixture(QString desktop, QObject* parent = nullptr)
        : QObject(parent)
        , desktop_(std::move(desktop))
    {
    }

    QString desktop() const { return desktop_; }

    // `name` may reach into sub-folders, which are made as needed.
    Q_INVOKABLE bool writeFile(const QString& name)
    {
        const QString path = QDir(desktop_).filePath(name);
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("verandel") == 8;
    }
    Q_INVOKABLE bool removeFile(const QString& name) { return QFile::remove(QDir(desktop_).filePath(name)); }
    Q_INVOKABLE bool makeFolder(const QString& name) { return QDir(desktop_).mkpath(name); }
    Q_INVOKABLE bool exists(const QString& name) const { return QFileInfo::exists(QDir(desktop_).filePath(name)); }
    // Deletes every batch of the journal.
    Q_INVOKABLE bool clearJournal(const QString& journal)
    {
        QDir dir(journal);
        for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            if (!dir.remove(name))
                return false;
        }
        return true;
    }
    // A file of the journal folder with this content, named like a batch or not.
    Q_INVOKABLE bool writeJournalFile(const QString& journal, const QString& name, const QString& content)
    {
        QFile file(QDir(journal).filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(content.toUtf8()) == content.toUtf8().size();
    }
    // Turns every batch of the journal into a run that stopped before its
    // moved count was written.
    Q_INVOKABLE int forgetMovedCounts(const QString& journal)
    {
        static const QRegularExpression moved(QStringLiteral("\"moved\"\\s*:\\s*\\d+"));
        QDir dir(journal);
        int changed = 0;
        for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                return -1;
            QString json = QString::fromUtf8(file.readAll());
            file.close();
            json.replace(moved, QStringLiteral("\"moved\":null"));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(json.toUtf8()) < 0)
                return -1;
            ++changed;
        }
        return changed;
    }
    // The person's categories file with exactly this text.
    Q_INVOKABLE bool writeCategoriesFile(const QString& text)
    {
        const QString path = QFile::decodeName(verandel::CategoriesFile::location().c_str());
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
    }
    // The keep list with exactly this text; an empty text takes it away.
    Q_INVOKABLE bool writeKeepListFile(const QString& text)
    {
        const QString path = QFile::decodeName(verandel::KeepListFile::location().c_str());
        if (text.isEmpty())
            return !QFileInfo::exists(path) || QFile::remove(path);
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
    }
    // Empties the desktop, the output folder included.
    Q_INVOKABLE bool clear()
    {
        QDir dir(desktop_);
        return dir.removeRecursively() && dir.mkpath(QStringLiteral("."));
    }

private:
    QString desktop_;
};

// Holds a view's core calls until released, so that a test sees the view busy
// however fast the machine is.
class WorkGate : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~WorkGate() override { release(); }

    // Every later core call of `view` waits on its worker thread for release().
    Q_INVOKABLE bool hold(QObject* view)
    {
        auto* target = qobject_cast<verandel::VerandelView*>(view);
        if (!target)
            return false;
        release();
        gate_ = std::make_shared<Gate>();
        target->setBackground(verandel::Background([gate = gate_](std::string_view) { gate->wait(); }));
        return true;
    }
    Q_INVOKABLE void release()
    {
        if (gate_)
            gate_->open();
    }

private:
    struct Gate {
        void wait()
        {
            const QMutexLocker lock(&mutex);
            while (!opened)
                condition.wait(&mutex);
        }
        void open()
        {
            const QMutexLocker lock(&mutex);
            opened = true;
            condition.wakeAll();
        }
        QMutex mutex;
        QWaitCondition condition;
        bool opened = false;
    };

    std::shared_ptr<Gate> gate_;
};

// Plans a scan of the temporary desktop cannot give.
class PlanFixture : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Installs the view's plan again as the plan of a folder whose file
    // system cannot rename without the risk of replacing.
    Q_INVOKABLE bool refuseMoves(QObject* view)
    {
        auto* target = qobject_cast<verandel::VerandelView*>(view);
        if (!target || !target->preview()->hasPlan())
            return false;
        verandel::OrganizationPreview preview = *target->preview()->plan();
        preview.unsafeFileSystem = true;
        verandel::VerandelViewSeam::updatePreview(*target, std::move(preview));
        return true;
    }
};

// The desktop's palette as a test wants it; `restore` puts back what the
// application had before.
class AppearanceFixture : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A palette generated from a dark button colour, the way a dark desktop
    // theme hands one over: dark window, light text.
    Q_INVOKABLE void useDarkPalette()
    {
        save();
        QGuiApplication::setPalette(QPalette(QColor(0x2a, 0x2b, 0x2f)));
    }
    Q_INVOKABLE void restore()
    {
        if (!saved_)
            return;
        QGuiApplication::setPalette(palette_);
        saved_ = false;
    }

private:
    void save()
    {
        if (saved_)
            return;
        palette_ = QGuiApplication::palette();
        saved_ = true;
    }

    bool saved_ = false;
    QPalette palette_;
};

// The window's session bus is the tests' own, where a stand-in answers for
// the systemd user manager; a test stops and starts it.
class UserManagerFixture : public QObject {
    Q_OBJECT

public:
    explicit UserManagerFixture(QObject* parent = nullptr) : QObject(parent) {}

    // Starts the bus and the stand-in, and points the program at the bus:
    // before anything asks for the session bus.
    bool startBus()
    {
        address_ = bus_.start(60000);
        if (address_.isEmpty())
            return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
        return start();
    }

    Q_INVOKABLE bool start()
    {
        const QString units = QFile::decodeName((verandel::platform::configFolder() / "systemd" / "user").c_str());
        manager_ = std::make_unique<UserManagerStandIn>(address_, units);
        return manager_->registered();
    }
    Q_INVOKABLE void stop() { manager_.reset(); }

private:
    PrivateSessionBus bus_;
    QString address_;
    std::unique_ptr<UserManagerStandIn> manager_;
};

class Setup : public QObject {
    Q_OBJECT

public:
    Setup()
    {
        // The quick dialogs stay inside the scene.
        QDir(home_.path()).mkpath(QStringLiteral("Desktop"));
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }

public slots:
    void applicationAvailable()
    {
        userManager_ = new UserManagerFixture(QCoreApplication::instance());
        if (!userManager_->startBus())
            qFatal("the tests' session bus did not start");
        if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            verandel::VerandelApp::configure(*application);
        // Qt.application.font does not notify, so a test of another font size
        // has it set before its engine starts.
        if (const int pixels = qEnvironmentVariableIntValue("VERANDEL_TEST_FONT_PIXELS"); pixels > 0) {
            QFont font = QGuiApplication::font();
            font.setPixelSize(pixels);
            QGuiApplication::setFont(font);
        }
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        auto* fixture = new DesktopFixture(home_.path() + QStringLiteral("/Desktop"), engine);
        engine->rootContext()->setContextProperty(QStringLiteral("desktopFixture"), fixture);
        engine->rootContext()->setContextProperty(QStringLiteral("appearanceFixture"), new AppearanceFixture(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("workGate"), new WorkGate(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("planFixture"), new PlanFixture(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("userManager"), userManager_);
    }

private:
    TemporaryHome home_;
    UserManagerFixture* userManager_ = nullptr;
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(verandel_quick, Setup)

#include "QuickTestMain.moc"
