#include <verandel/platform/ConfigFolder.hpp>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace verandel::platform {

std::filesystem::path configFolder()
{
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory
    // rules say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
        return config;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : "/";
    }
    return std::filesystem::path(home) / ".config";
}

} // namespace verandel::platform
