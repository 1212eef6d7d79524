#pragma once

// Where the program's folders are: the journal, and the folder a command-line
// argument or the folder chooser names.

#include <QString>
#include <QUrl>

#include <filesystem>
#include <optional>

namespace verandel::Folders {

// The journal folder of this user: ~/.local/share/Verandel/History.
std::filesystem::path journal();

// A command-line argument (a path, "~/…" or a URL) as a URL.
QUrl fromArgument(const QString& argument, const QString& workingDirectory);

// Why the URL cannot be tidied (it is not a local folder: another scheme or
// host, a relative path, a NUL in it, longer than a path can be), in the
// user's language, in one short line; nothing when it can.
std::optional<QString> refusal(const QUrl& url);

// The folder that holds a local folder; the root folder is its own.
QUrl above(const QUrl& folder);

// A local folder URL as the path the core takes, in the file system's bytes.
std::filesystem::path localPath(const QUrl& url);

} // namespace verandel::Folders
