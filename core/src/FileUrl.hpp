#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace verandel {

// "file://" and the path with every byte but unreserved ones and "/" written %XX.
std::string fileUrl(const std::filesystem::path& path);

// The percent-decoded path of a file URL with an empty or "localhost" host, or
// nothing when the text is no such URL.
std::optional<std::filesystem::path> pathOfFileUrl(std::string_view url);

} // namespace verandel
