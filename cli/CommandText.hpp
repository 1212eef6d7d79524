#pragma once

// The command line's own wording of texts the window shows too, where the
// window's would mislead on a terminal: the other writer of the journal may be
// a command as well as a window, folders are included with --include-folders
// rather than a switch, and the confirmation names the folder, which need not
// be the one the terminal is in.

#include <verandel/Organizer.hpp>

#include "Wording.hpp"

#include <QString>

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace verandel::CommandLine::CommandText {

// The core's problem in the user's language, as ProblemText says it.
QString problem(const Problem& problem, std::string_view message);
QString problem(const std::exception& error);

// Why a scan skipped an entry, and every entry the "跳过" figure counts, as
// Wording says them; `settledFor` is the --older-than the scan was given.
QString skipReason(SkipReason reason, std::optional<std::chrono::seconds> settledFor);
std::vector<Wording::SkippedLine> skippedLines(const OrganizationPreview& preview,
                                               std::optional<std::chrono::seconds> settledFor);
// The same one line at a time, none of them kept.
void forEachSkippedLine(const OrganizationPreview& preview, std::optional<std::chrono::seconds> settledFor,
                        const std::function<void(const Wording::SkippedLine&)>& each);

// The detail under the question before a move of `folder`'s entries.
QString moveDetail(const std::filesystem::path& folder);

// What the person can do about a batch whose remaining entries cannot be
// found: look for them, or close the batch.
QString unfinishedBatchHint(const Uuid& id);
// The same under the history, for `count` such batches.
QString unfinishedBatchesHint(int count);

} // namespace verandel::CommandLine::CommandText
