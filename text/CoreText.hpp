#pragma once

// The core writes its messages (errors, the reasons an entry did not move) in
// Chinese, and stored batches and callers outside this program rely on them
// as they are. The window and the command line show them in the user's
// language through this translation, by the message's shape: a fixed text, or
// a step that failed with the system's own reason, which stays as the system
// wrote it (in the user's locale). A message of no known shape is shown as it is.

#include <QString>

#include <string_view>

namespace verandel::CoreText {

QString shown(std::string_view message);
QString shown(const QString& message);

} // namespace verandel::CoreText
