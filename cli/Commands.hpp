#pragma once

// The commands (preview, apply, history, undo, keep, categories, schedule, watch), each on the
// same engine, journal and lock as the window. Each returns its exit status and throws
// UsageError, Failure or the core's own errors.

#include "Arguments.hpp"
#include "Terminal.hpp"

#include <verandel/Organizer.hpp>
#include <verandel/Records.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace verandel::CommandLine {

int preview(const Options& options, const Output& out);
int apply(const Options& options, const Output& out);
int history(const Options& options, const Output& out);
int undo(const Options& options, const Output& out);
// "undo BATCH --only PATTERN…", and "undo … --dry-run": some entries of a batch put back, or what would be.
int undoEntries(const Options& options, const Output& out);
// "find PATTERN…": every entry any batch moved by that name, and where it is now.
int find(const Options& options, const Output& out);
// "history close BATCH": what is left of a batch that cannot be finished is
// not to be put back.
int closeBatch(const Options& options, const Output& out);
int keep(const Options& options, const Output& out);
int categories(const Options& options, const Output& out);
int schedule(const Options& options, const Output& out);
// Runs until SIGINT or SIGTERM.
int watch(const Options& options, const Output& out);

// The folder a command names, else the Desktop. Throws UsageError for one that
// is no local folder.
std::filesystem::path namedFolder(const Options& options);

// The batch whose id starts with `start`, in either letter case: of several
// with that id, the one still to be undone. A start that fits no batch, or
// more than one id, is a UsageError that says so.
const MoveBatch& batchStartingWith(const std::string& start, const std::vector<MoveBatch>& batches);

// The batch an undo is about: the newest that still has something to put
// back (--last), or the one whose id starts with the given text.
MoveBatch chosenBatch(const Options& options, const Organizer& engine);

} // namespace verandel::CommandLine
