#include "LeaveAlone.hpp"

#include <sys/stat.h>

#include <array>
#include <cctype>

namespace verandel::leaveAlone {
namespace {

// As the downloaders write them; a name is matched without regard to ASCII case.
constexpr std::array<std::string_view, 6> partialSuffixes = {".part", ".crdownload", ".download",
                                                             ".partial", ".opdownload", ".!qB"};
constexpr std::string_view aria2Suffix = ".aria2";

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix)
{
    if (name.size() <= suffix.size())
        return false;
    const std::string_view end = name.substr(name.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(end[i])) != std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    }
    return true;
}

bool hasSibling(std::string_view name, std::string_view suffix, const NameSet& names)
{
    std::string sibling(name);
    sibling += suffix;
    return names.contains(sibling);
}

} // namespace

bool isDownloadInProgress(std::string_view name, const NameSet& names)
{
    for (const std::string_view suffix : partialSuffixes) {
        if (endsWithIgnoringCase(name, suffix) || hasSibling(name, suffix, names))
            return true;
    }
    return endsWithIgnoringCase(name, aria2Suffix) || hasSibling(name, aria2Suffix, names);
}

bool isDesktopLauncher(std::string_view name)
{
    return endsWithIgnoringCase(name, ".desktop");
}

bool changedRecently(const EntryStatus& status, int64_t nowSeconds)
{
    return nowSeconds - status.modifiedSeconds < recentSeconds;
}

} // namespace verandel::leaveAlone
