#pragma once

// What the desktop is told about a batch: that a run tidied a folder (or could
// not), and what came of undoing it from the notification. The same words
// whichever service shows them and whichever process answers the button.

#include "Notice.hpp"

#include <verandel/Organizer.hpp>

#include <QString>

#include <filesystem>
#include <optional>

namespace verandel::Desktop::BatchNotice {

// How many entries an undo's notification names; "查看" shows the rest.
inline constexpr int namedIssues = 3;

// After an apply of `folder` that moved or left something. With `buttons`
// the notice offers "撤销" and "查看"; without, its body names the command
// that undoes the batch. Undo only where the batch moved something.
Notice tidied(const std::filesystem::path& folder, const OrganizationResult& result, bool buttons);

// How many entries a proposal names; the window's plan shows them all.
inline constexpr int namedProposed = 5;

// A watch's proposal: `names` of `folder` can be tidied. With `buttons` the
// notice offers "整理" (tidyAction) and "查看"; without, its body names the
// command that tidies the folder. No batch: nothing has moved.
Notice proposed(const std::filesystem::path& folder, const QStringList& names, bool buttons);

// After an apply of `folder` that failed with `message`.
Notice failed(const std::filesystem::path& folder, const QString& message);

// An undo asked for from a notification: the notice that takes the place of
// the one that asked, and the undo's result when it ran.
struct UndoAnswer {
    Notice notice;
    std::optional<OrganizationResult> result;
};

// Undoes batch `batch` (a batch id) unless it was undone already, removing the
// category folders it leaves empty, and says how that went: every entry back,
// some left (the first few named, with "查看" for all of them), already
// undone, or no such batch.
UndoAnswer undo(const Organizer& organizer, const QString& batch);

} // namespace verandel::Desktop::BatchNotice
