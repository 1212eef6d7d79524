#pragma once

#include <verandel/platform/FileDescriptor.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// File and folder services. Every failure is a PlatformError whose message names
// the file or folder, the step and the system's reason.
namespace verandel::platform {

// Replaces `file` so that a reader sees the old or the new content, never a part:
// a temporary file in the same folder, flushed to disk, renamed over `file`, and
// the folder flushed.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Creates `folder` with every missing parent; an existing folder is fine.
void createFolders(const std::filesystem::path& folder);

// Opens `folder` for listing; links on the way, the last one included, are followed.
FileDescriptor openFolder(const std::filesystem::path& folder);

// The names of every entry of the open folder, hidden ones included, "." and ".."
// left out, in no set order. The very folder the descriptor holds is listed, not
// whatever is at its path now.
std::vector<std::string> listFolder(const FileDescriptor& folder);

// The whole content of the regular file `name` in the open folder. Anything else
// under that name is refused without being read or waited on: a link (never
// followed), a folder, a pipe, a device. `shownAs` names the file in a message.
std::string readRegularFile(const FileDescriptor& folder, const std::string& name,
                            const std::filesystem::path& shownAs);

} // namespace verandel::platform
