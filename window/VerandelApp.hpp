#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class QGuiApplication;
class QQmlApplicationEngine;

namespace verandel {

// The application: one window, nothing run at launch.
namespace VerandelApp {

constexpr auto mainQml = "qrc:/Verandel/qml/Main.qml";

// Sets the application's names and the icon theme; call once, after the
// QGuiApplication exists.
void configure(QGuiApplication& application);

// Loads the one window into `engine`; with a folder, the window shows that
// folder and scans it at once. Returns false when it could not be made.
// `batch`, when given, opens the history page with that batch selected.
bool loadWindow(QQmlApplicationEngine& engine, const std::optional<QUrl>& folder = std::nullopt,
                const std::optional<QString>& batch = std::nullopt);

// True when Qt will find no display to open the window on.
bool lacksDisplay();

// On GNOME's Wayland session, where the compositor draws no title bars and Qt
// draws its own, picks the decorations in GNOME's style when this Qt has them
// (Qt 6.8 and later) and the user named none. Call before the application is made.
void chooseWaylandDecorations();

// On a machine with no graphics device to render with (no DRM render node: a
// virtual machine without one, a remote session, a headless server), where
// OpenGL would run on the processor through Mesa's llvmpipe, draws the window
// with Qt Quick's software renderer, which starts and repaints a window of
// flat shapes and text with far less work than a software OpenGL. A renderer
// the user chose stays. Call before the first window is made.
void chooseRenderer();
// Whether chooseRenderer picks the software renderer, with the DRM devices in `devices`.
bool wantsSoftwareRenderer(const QString& devices = QStringLiteral("/dev/dri"));

} // namespace VerandelApp
} // namespace verandel
