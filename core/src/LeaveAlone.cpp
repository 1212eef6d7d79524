#include "LeaveAlone.hpp"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <optional>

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

// The suffix that makes `name` a partial or control file, if one does.
std::optional<std::string_view> downloadSuffix(std::string_view name)
{
    for (const std::string_view suffix : partialSuffixes) {
        if (endsWithIgnoringCase(name, suffix))
            return suffix;
    }
    if (endsWithIgnoringCase(name, aria2Suffix))
        return aria2Suffix;
    return std::nullopt;
}

} // namespace

Downloads::Downloads(const std::vector<std::string>& listing)
{
    for (const std::string& name : listing) {
        if (const auto suffix = downloadSuffix(name))
            targets_.emplace(name, 0, name.size() - suffix->size());
    }
}

bool Downloads::inProgress(std::string_view name) const
{
    return downloadSuffix(name).has_value() || (!targets_.empty() && targets_.contains(name));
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
