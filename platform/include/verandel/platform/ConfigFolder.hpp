#pragma once

#include <filesystem>

namespace verandel::platform {

// Where the person's settings files live: $XDG_CONFIG_HOME when it is an
// absolute path, else ~/.config. Only looked up; nothing is created.
std::filesystem::path configFolder();

} // namespace verandel::platform
