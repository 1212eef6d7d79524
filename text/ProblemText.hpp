#pragma once

// The core's problems in the user's language. The core says what went wrong
// as data (a code, the step, the path, the errno); this is the one place that
// turns it into words. Paths in the home folder are written from "~"; the
// system's own reason for an errno stays as the system words it.

#include <verandel/SettingsUnusable.hpp>
#include <verandel/platform/Problem.hpp>

#include <QString>
#include <QStringList>

#include <exception>
#include <string_view>

namespace verandel::ProblemText {

// The problem in the user's language. `message` is the failure's own text,
// shown as it is only for a problem of unknown kind.
QString shown(const Problem& problem, std::string_view message);

// A failure caught from the core or the platform, in the user's language; for
// a keep list that cannot be used, each of its problems on a line of its own.
QString shown(const std::exception& error);

// A problem of the keep list: a line that is no pattern, named by the file and
// the line, or why the file could not be read.
QString keepListProblem(const Problem& problem);

// A problem of the person's categories file: a wrong line, named by the file
// and the line, or why the file could not be read.
QString categoriesProblem(const Problem& problem);

// Each problem of a settings file that cannot be used, one a line.
QStringList settingsProblems(const SettingsUnusable& unusable);

// The problem a failure carries; unknown for a failure of any other kind.
Problem problemOf(const std::exception& error);

// The symbolic name of an errno ("EACCES"), or its number when it has none.
QString errorName(int errorNumber);

} // namespace verandel::ProblemText
