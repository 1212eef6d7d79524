#pragma once

// What the commands share: the engine on the user's journal, the person's
// settings files as a run takes them, the consent a change needs, and the
// outcome of a move or an undo reported on the terminal or as JSON.

#include "Arguments.hpp"
#include "JsonStream.hpp"
#include "Terminal.hpp"
#include "Wording.hpp"

#include <verandel/CustomCategories.hpp>
#include <verandel/KeepList.hpp>
#include <verandel/LongWork.hpp>
#include <verandel/Organizer.hpp>

#include <QJsonObject>

#include <vector>

namespace verandel::CommandLine {

Organizer organizer();

// The person's keep list and categories; a run that cannot read them all
// fails with every problem named, and does nothing.
KeepList keepList();
CustomCategories customCategories();

// A change without --yes needs a terminal to ask on.
void requireConsent(const Options& options);

// The outcome of a move or an undo, as JSON or on the terminal; `lists` are
// the document's members written as they stream (an apply's plan).
int report(const Output& out, const OrganizationResult& result, Wording::Outcome outcome, QJsonObject json, bool asJson,
           std::vector<JsonStream::Member> lists = {});
// The same for work that Ctrl+C may have stopped part way.
int report(const Output& out, const ControlledResult& controlled, Wording::Outcome outcome, QJsonObject json,
           bool asJson, std::vector<JsonStream::Member> lists = {});

} // namespace verandel::CommandLine
