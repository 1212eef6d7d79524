#include "VerandelApp.hpp"

#include "AccessibleStates.hpp"
#include "KeyboardUse.hpp"
#include "Translation.hpp"
#include "VerandelView.hpp"
#include "Wording.hpp"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// The window's QML modules below its own are linked statically; importing them
// here brings them into every program that loads the window.
Q_IMPORT_QML_PLUGIN(LarkspanUIPlugin)
Q_IMPORT_QML_PLUGIN(VerandelToolkitPlugin)

namespace verandel::VerandelApp {

void configure(QGuiApplication& application)
{
    application.setApplicationName(QStringLiteral("Verandel"));
    Translation::install(application);
    application.setApplicationDisplayName(Wording::applicationName());
    application.setOrganizationName(QStringLiteral("Verandel"));
    application.setDesktopFileName(QStringLiteral("io.github.verandel.Verandel"));

    // Without a desktop session the theme is "hicolor" and offscreen only looks
    // in ":/icons"; stock controls that ask the theme for an icon find Adwaita's.
    // The window's own symbols are drawn by the program and need no theme.
    QStringList searchPaths = QIcon::themeSearchPaths();
    if (!searchPaths.contains(QStringLiteral("/usr/share/icons")))
        searchPaths << QStringLiteral("/usr/share/icons");
    QIcon::setThemeSearchPaths(searchPaths);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    AccessibleStates::install();
    KeyboardUse::instance();

    // Qt Quick sizes its texture atlas to the window, 4 MiB here, and makes it
    // for the first image; the window's only images are its symbols, all small,
    // so a small atlas holds them without making and clearing that much before
    // the first frame. A size given by the user stays.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "256");
        qputenv("QSG_ATLAS_HEIGHT", "256");
    }

    // Text is drawn from the font's own hinted glyphs, as desktop applications
    // draw it: crisp at the window's small sizes, and far quicker to prepare
    // for thousands of CJK glyphs than signed-distance fields. Nothing in the
    // window scales or rotates text, where distance fields would be the better
    // choice.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);

    if (QQuickStyle::name().isEmpty())
        QQuickStyle::setStyle(QStringLiteral("Basic"));
}

bool loadWindow(QQmlApplicationEngine& engine, const std::optional<QUrl>& folder, const std::optional<QString>& batch)
{
    // Statically linked QML modules are found under the resource root.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QString::fromLatin1(mainQml)));
    if (engine.rootObjects().isEmpty())
        return false;
    auto* view = engine.rootObjects().constFirst()->property("view").value<VerandelView*>();
    if (view && folder)
        view->chooseFolder(*folder);
    if (view && batch)
        view->showBatch(*batch);
    return true;
}

bool wantsSoftwareRenderer(const QString& devices)
{
    for (const char* chosen : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND", "QMLSCENE_DEVICE"}) {
        if (qEnvironmentVariableIsSet(chosen))
            return false;
    }
    return QDir(devices).entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files).isEmpty();
}

void chooseRenderer()
{
    if (wantsSoftwareRenderer())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void chooseWaylandDecorations()
{
    if (qEnvironmentVariableIsSet("QT_WAYLAND_DECORATION"))
        return;
    if (!qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("GNOME"), Qt::CaseInsensitive))
        return;
    const QString adwaita = QLibraryInfo::path(QLibraryInfo::PluginsPath)
                            + QStringLiteral("/wayland-decoration-client/libadwaita.so");
    if (QFileInfo::exists(adwaita))
        qputenv("QT_WAYLAND_DECORATION", "adwaita");
}

bool lacksDisplay()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace verandel::VerandelApp
