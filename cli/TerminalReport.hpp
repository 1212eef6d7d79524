#pragma once

// What the commands print on a terminal: the plan, the outcome and its issues,
// the history and one batch. Every name and path is escaped before it is printed.

#include "Terminal.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/Organizer.hpp>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace verandel::CommandLine::TerminalReport {

// The plan as a table and its figures; `ticked`, when given, adds the column
// of ticks. `settledFor` is the --older-than the scan was given.
// With `sameContent`, a conflict says whether it holds the same content.
void plan(const Output& out, const OrganizationPreview& preview, FolderRule rule,
          std::optional<std::chrono::seconds> settledFor, const std::set<std::string>* ticked = nullptr,
          const std::map<std::string, bool, std::less<>>* sameContent = nullptr);

// The plan's three figures on one line: "待整理 3    分类 2    跳过 2".
void figures(const Output& out, const OrganizationPreview& preview);

// Each entry the "跳过" figure counts, with why.
void skipped(const Output& out, const OrganizationPreview& preview, std::optional<std::chrono::seconds> settledFor);

// The banner's message, then each issue as name and reason.
void outcome(const Output& out, const OrganizationResult& result, const QString& message);

// Every batch, newest first, each with its progress (HistorySummary), and
// what can be done about those an undo cannot finish.
void history(const Output& out, const HistorySummary& summary);

// One batch, then each of its entries: where it went and where it is now, and
// what can be done when an undo cannot finish the batch. An entry of
// `renamed` went in under the name it gives.
void batchEntries(const Output& out, const MoveBatch& batch, const BatchProgress& progress,
                  const std::vector<ItemWhereabouts>& entries,
                  const std::map<std::string, std::string, std::less<>>* renamed = nullptr);

// On standard error: the journal files that cannot be read, each with why,
// and what to do.
void unreadable(const std::vector<UnreadableJournalFile>& files, const std::filesystem::path& journal);

// The batch an undo is about, with its progress when known.
void batch(const Output& out, const MoveBatch& batch, const BatchProgress* progress = nullptr);

} // namespace verandel::CommandLine::TerminalReport
