// Drives the real window through its main states, the way a user would reach
// them, and saves a PNG of each. The window state object is driven only through
// its public properties and actions.

#include "VerandelApp.hpp"

#include <QAbstractItemModel>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <functional>
#include <utility>

Q_IMPORT_QML_PLUGIN(VerandelPlugin)

namespace {

// With --smallest, every window picture is taken at the window's minimum size.
bool atSmallestSize = false;

void settle(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// Opens the view's sheet named `sheet` (VerandelSheet's keys), or closes it with "None".
void showSheet(QObject* view, const char* sheet)
{
    const QMetaObject* meta = view->metaObject();
    const QMetaEnum sheets = meta->property(meta->indexOfProperty("sheet")).enumerator();
    view->setProperty("sheet", sheets.keyToValue(sheet));
}

bool waitUntilIdle(QObject* view)
{
    const QDeadlineTimer deadline(20000);
    while (view->property("busy").toBool()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    settle(400); // let animations and popups finish opening
    return true;
}

class Shooter {
public:
    Shooter(QQuickWindow* window, QString folder)
        : window_(window)
        , folder_(std::move(folder))
    {
    }

    bool shoot(const QString& name)
    {
        settle(500);
        const QImage image = window_->grabWindow();
        const QString path = QDir(folder_).filePath(name + QStringLiteral(".png"));
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "could not save %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }

private:
    QQuickWindow* window_;
    QString folder_;
};

bool writeFile(const QString& folder, const QString& name)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(2048, 'v')) == 2048;
}

// The names of the files that the pictures add to the Desktop, in the
// language of the pictures (scripts/screenshots fills the Desktop likewise).
struct FixtureNames {
    QString taken; // already in its category folder
    QString note;
    QString vanishing; // removed between the scan and the move
    QString screenshot;
};

FixtureNames fixtureNames()
{
    if (QLocale().language() == QLocale::English)
        return {QStringLiteral("Report.pdf"), QStringLiteral("New note.txt"), QStringLiteral("Quarterly report.pdf"),
                QStringLiteral("Screenshot_20240501_102133.png")};
    return {QStringLiteral("报告.pdf"), QStringLiteral("新笔记.txt"), QStringLiteral("季度报告.pdf"), QStringLiteral("新截图.png")};
}

QString firstBatchId(QObject* view)
{
    auto* history = view->property("history").value<QObject*>();
    auto* model = history ? history->property("model").value<QAbstractItemModel*>() : nullptr;
    if (!model || model->rowCount() == 0)
        return {};
    const int roles = model->metaObject()->indexOfEnumerator("Role");
    const int idRole = model->metaObject()->enumerator(roles).keyToValue("IdRole");
    return model->index(0, 0).data(idRole).toString();
}

// The toolbar's sheets, each opened the way its button opens it.
bool shootSheets(QObject* view, Shooter& shooter, const QString& prefix)
{
    bool ok = true;
    const std::pair<const char*, const char*> sheets[] = {
        {"KeepList", "b-keep-list-sheet"}, {"Categories", "c-categories-sheet"}, {"Schedule", "d-schedule-sheet"}};
    for (const auto& [sheet, name] : sheets) {
        showSheet(view, sheet);
        ok &= waitUntilIdle(view) && shooter.shoot(prefix + QString::fromLatin1(name));
        showSheet(view, "None");
    }
    return ok;
}

int shootWindow(const QString& folder)
{
    QQmlApplicationEngine engine;
    if (!verandel::VerandelApp::loadWindow(engine))
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (atSmallestSize)
        window->resize(window->minimumSize());
    auto* view = window->property("view").value<QObject*>();
    if (!view) {
        std::fputs("the window has no view\n", stderr);
        return 1;
    }
    const QString desktop = view->property("folder").toUrl().toLocalFile();
    Shooter shooter(window, folder);
    bool ok = true;
    auto* preview = view->property("preview").value<QObject*>();
    auto* history = view->property("history").value<QObject*>();
    const auto invoke = [preview](const char* action) { QMetaObject::invokeMethod(preview, action); };

    ok &= shooter.shoot(QStringLiteral("01-start"));

    invoke("scan");
    ok &= waitUntilIdle(view) && shooter.shoot(QStringLiteral("02-preview"));

    QMetaObject::invokeMethod(preview, "requestMove");
    ok &= shooter.shoot(QStringLiteral("03-move-confirmation"));
    QMetaObject::invokeMethod(preview, "dismissMove");

    invoke("apply");
    ok &= waitUntilIdle(view) && shooter.shoot(QStringLiteral("04-moved"));

    // A name already in its category folder cannot move; a selected row shows
    // the locate button.
    const FixtureNames names = fixtureNames();
    ok &= writeFile(desktop, names.taken) && writeFile(desktop, names.note);
    invoke("scan");
    ok &= waitUntilIdle(view);
    preview->setProperty("focused", names.note);
    ok &= shooter.shoot(QStringLiteral("04b-preview-conflict"));

    // An entry that disappears between the scan and the move is left as an issue.
    ok &= writeFile(desktop, names.vanishing) && writeFile(desktop, names.screenshot);
    invoke("scan");
    ok &= waitUntilIdle(view);
    ok &= QFile::remove(QDir(desktop).filePath(names.vanishing));
    invoke("apply");
    ok &= waitUntilIdle(view) && shooter.shoot(QStringLiteral("05-moved-with-issues"));

    showSheet(view, "Issues");
    ok &= shooter.shoot(QStringLiteral("06-issues-sheet"));
    showSheet(view, "None");

    view->setProperty("page", 1);
    ok &= waitUntilIdle(view) && shooter.shoot(QStringLiteral("07-history"));

    history->setProperty("selection", firstBatchId(view));
    ok &= shooter.shoot(QStringLiteral("07b-history-selected"));
    QMetaObject::invokeMethod(history, "showSelectedEntries");
    ok &= waitUntilIdle(view) && shooter.shoot(QStringLiteral("07c-batch-entries"));
    showSheet(view, "None");
    QMetaObject::invokeMethod(history, "requestRestore");
    ok &= shooter.shoot(QStringLiteral("08-undo-confirmation"));
    QMetaObject::invokeMethod(history, "dismissRestore");

    showSheet(view, "FolderPicker");
    ok &= shooter.shoot(QStringLiteral("09-folder-chooser"));
    showSheet(view, "None");

    ok &= shootSheets(view, shooter, QStringLiteral("09"));

    // The row menu's sheet for the extension of the entry left in place.
    view->setProperty("page", 0);
    ok &= waitUntilIdle(view);
    preview->setProperty("focused", names.taken);
    showSheet(view, "ExtensionCategory");
    ok &= shooter.shoot(QStringLiteral("09e-extension-category-sheet"));
    showSheet(view, "None");

    return ok ? 0 : 1;
}

int shootGallery(const QString& folder)
{
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/screenshot/Gallery.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    return Shooter(window, folder).shoot(QStringLiteral("00-gallery")) ? 0 : 1;
}

} // namespace

// The window in the dark: the preview, a dialog and the issues sheet over it.
int shootDarkWindow(const QString& folder)
{
    // A palette generated from a dark button colour, as a dark desktop theme
    // hands one over.
    QGuiApplication::setPalette(QPalette(QColor(0x2a, 0x2b, 0x2f)));
    QQmlApplicationEngine engine;
    if (!verandel::VerandelApp::loadWindow(engine))
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (atSmallestSize)
        window->resize(window->minimumSize());
    auto* view = window->property("view").value<QObject*>();
    if (!view) {
        std::fputs("the window has no view\n", stderr);
        return 1;
    }
    Shooter shooter(window, folder);
    bool ok = true;
    auto* preview = view->property("preview").value<QObject*>();
    QMetaObject::invokeMethod(preview, "scan");
    ok &= waitUntilIdle(view) && shooter.shoot(QStringLiteral("10-dark-preview"));

    QMetaObject::invokeMethod(preview, "requestMove");
    ok &= shooter.shoot(QStringLiteral("11-dark-move-confirmation"));
    QMetaObject::invokeMethod(preview, "dismissMove");

    showSheet(view, "Issues");
    ok &= shooter.shoot(QStringLiteral("12-dark-issues-sheet"));
    showSheet(view, "None");

    view->setProperty("page", 1);
    ok &= waitUntilIdle(view) && shooter.shoot(QStringLiteral("13-dark-history"));

    ok &= shootSheets(view, shooter, QStringLiteral("14"));
    return ok ? 0 : 1;
}

int main(int argc, char* argv[])
{
    // The quick folder dialog is drawn inside the window, so it shows in the picture.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QGuiApplication application(argc, argv);
    verandel::VerandelApp::configure(application);
    QStringList arguments = application.arguments();
    const bool dark = arguments.removeAll(QStringLiteral("--dark")) > 0;
    atSmallestSize = arguments.removeAll(QStringLiteral("--smallest")) > 0;
    if (arguments.size() != 2) {
        std::fputs("usage: verandel-screenshot [--dark] [--smallest] <folder for the PNG files>\n", stderr);
        return 2;
    }
    const QString folder = arguments.at(1);
    QDir().mkpath(folder);
    if (dark)
        return shootDarkWindow(folder);
    const int gallery = shootGallery(folder);
    const int window = shootWindow(folder);
    return gallery != 0 ? gallery : window;
}
