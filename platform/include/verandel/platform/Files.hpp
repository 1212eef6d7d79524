#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Whole-file services. Every failure is a PlatformError whose message names the
// file, the step and the system's reason.
namespace verandel::platform {

// Replaces `file` so that a reader sees the old or the new content, never a part:
// a temporary file in the same folder, flushed to disk, renamed over `file`, and
// the folder flushed.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

std::string readWholeFile(const std::filesystem::path& file);

// Creates `folder` with every missing parent; an existing folder is fine.
void createFolders(const std::filesystem::path& folder);

// The names of every entry of `folder`, hidden ones included, in no set order.
std::vector<std::string> listFolder(const std::filesystem::path& folder);

} // namespace verandel::platform
