#pragma once

// What --keep-both and --duplicates make of a plan's conflicts, and how an
// apply says what became of them.

#include "Arguments.hpp"
#include "JsonStream.hpp"
#include "Terminal.hpp"

#include <verandel/SameName.hpp>

#include <QJsonObject>

#include <map>
#include <set>
#include <string>

namespace verandel::CommandLine {

using SameContent = std::map<std::string, bool, std::less<>>;
using SameNameChoices = std::map<std::string, SameNameChoice, std::less<>>;

// The conflicts of `plan` compared with the entries of their names, when the
// plan has any; bounded in time, so what is absent was not compared.
SameContent comparedConflicts(const OrganizationPreview& plan);

// The choice for each conflict the options move: with --keep-both every one
// is kept under a new name; with --duplicates, every one not known to differ
// is set aside when the same; with both, the rest are kept under a new name.
SameNameChoices sameNameChoices(const Options& options, const OrganizationPreview& plan, const SameContent& compared);

// The plan as the terminal shows it once the options chose: a conflict that
// moves is ticked and counted as any entry that moves, not as skipped.
OrganizationPreview shownWithChoices(const OrganizationPreview& plan, const SameNameChoices& choices,
                                     const std::set<std::string>& ticked);

// The line under the move question for the ticked conflicts; empty without any.
QString sameNameConfirmation(const SameNameChoices& choices, const std::set<std::string>& ticked);

// After the outcome: how many were kept under a new name or set aside, each
// with where it went; as JSON "renamed", "setAside" and "sameNameMoves".
void addSameNameOutcome(QJsonObject& json, const SameNameResult& result);
void sameNameOutcome(const Output& out, const SameNameResult& result);

} // namespace verandel::CommandLine
