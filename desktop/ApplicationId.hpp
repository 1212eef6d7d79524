#pragma once

// The names the program is known by on the session bus: its application id,
// under which the desktop starts it (D-Bus activation) and finds its launcher,
// the object path made from that id, and the actions its notifications bind
// their buttons to.

#include <QString>

namespace verandel::Desktop {

inline const QString applicationId = QStringLiteral("io.github.verandel.Verandel");
inline const QString applicationPath = QStringLiteral("/io/github/verandel/Verandel");
inline const QString applicationInterface = QStringLiteral("org.freedesktop.Application");

// The actions, each with a batch id as its parameter: undo that batch, or show
// it on the window's history page.
inline const QString undoAction = QStringLiteral("undo");
inline const QString viewAction = QStringLiteral("view");
// A watch's proposal to tidy: answered only by the watch that sent it, which
// alone knows the entries; not one of the application's actions.
inline const QString tidyAction = QStringLiteral("tidy");

// The option with which the desktop's D-Bus activation starts the program: it
// serves its bus name and opens a window only when asked for one.
inline constexpr const char* serviceOption = "--gapplication-service";

} // namespace verandel::Desktop
