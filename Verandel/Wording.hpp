#pragma once

// The texts and figures that the window and the command line both show, composed
// in one place so that the two always say the same thing. Qt Core only: the
// command line uses it without a GUI application.

#include <verandel/Organizer.hpp>

#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace verandel::Wording {

// The journal folder of this user: ~/.local/share/Verandel/History.
std::filesystem::path journalFolder();

// The rules' titles in the order of FolderRule's cases, in the user's language.
QStringList ruleTitles();
QString ruleTitle(FolderRule rule);
// The rule's name on the command line and in its JSON: "kind" or "month".
QString ruleKey(FolderRule rule);
// A rule by its key, by its title or by the core's own name for it.
std::optional<FolderRule> ruleNamed(const QString& name);

// The note on an entry that stays because its category folder holds its name.
QString conflictText();

// The three figures above the preview: movable entries, categories, and
// entries skipped (by the scan or by a conflict).
struct PreviewFigures {
    int64_t movable = 0;
    int64_t groups = 0;
    int64_t skipped = 0;
};
PreviewFigures figures(const OrganizationPreview& preview);

QString sizeText(const OrganizationItem& item);
QString modifiedText(const OrganizationItem& item);

// The banner after a move ("已移动 3 项。") or an undo ("已恢复 3 项。").
enum class Outcome { moved, restored };
QString outcomeText(const OrganizationResult& result, Outcome outcome);

// A batch as the history page shows it.
QString batchTimeText(const MoveBatch& batch);
QString batchFolderText(const MoveBatch& batch);
QString batchStatusText(const MoveBatch& batch);

// Folders: a command-line argument or a chosen URL becomes a local folder, or
// the reason it cannot.
QUrl folderUrl(const QString& argument, const QString& workingDirectory);
std::optional<QString> folderRefusal(const QUrl& url);
std::filesystem::path folderPath(const QUrl& url);

} // namespace verandel::Wording
