#pragma once

// The command line's log: what a command drops on purpose while its outcome
// goes on in its own words
// ("verandel.cli" in QT_LOGGING_RULES).

#include <QLoggingCategory>

namespace verandel {

Q_DECLARE_LOGGING_CATEGORY(commandLineLog)

} // namespace verandel
