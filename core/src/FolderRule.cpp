#include <verandel/FolderRule.hpp>

#include "GroupNamer.hpp"

#include <verandel/platform/Calendar.hpp>
#include <verandel/platform/FileTypes.hpp>
#include <verandel/platform/Text.hpp>

#include <algorithm>
#include <cstdio>

namespace verandel {
namespace {

// Both the text rawValue() returns and the one fromRawValue() accepts, byte for byte; after a
// change here, a text kept from before is no longer recognised.
constexpr std::string_view kindRaw = "按文件类型";
constexpr std::string_view monthRaw = "按修改月份";

constexpr std::array<std::string_view, 7> archiveExtensions = {"zip", "rar", "7z", "gz", "bz2", "tar", "xz"};
constexpr std::array<std::string_view, 10> documentExtensions = {"doc", "docx", "xls", "xlsx", "ppt",
                                                                  "pptx", "pages", "numbers", "key", "epub"};
// OpenDocument, the office format of the Linux desktops, and its flat XML forms.
constexpr std::array<std::string_view, 8> openDocumentExtensions = {"odt", "ods", "odp", "odg",
                                                                     "fodt", "fods", "fodp", "fodg"};
// "截图" is how the Linux desktops name screenshots in Chinese ("截图 2024-05-01
// 10-00-00.png" from GNOME, "截图_…" from Xfce and KDE).
// Written in their canonical (NFC) form, as ASCII and CJK ideographs always are.
constexpr std::array<std::string_view, 5> screenshotPrefixes = {"screenshot", "screen shot", "截屏", "屏幕截图", "截图"};
constexpr std::string_view installerExtension = "pkg";

// The text after the last period; empty when there is none or it ends the name.
std::string_view pathExtension(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    // Only the last period counts, and a leading one does too: "a.tar.gz" gives "gz", ".zip" gives
    // "zip".
    if (dot == std::string_view::npos)
        return {};
    return name.substr(dot + 1);
}

// The lists hold texts in their canonical (NFC) form already, so comparing the
// canonical form of `text` byte for byte compares under canonical equivalence.
bool equalsAny(std::string_view canonicalText, const auto& list)
{
    return std::any_of(list.begin(), list.end(), [canonicalText](std::string_view entry) { return canonicalText == entry; });
}

std::string monthGroup(double modified)
{
    // A time that yields no local year and month goes to the group "0000-00".
    const std::optional<platform::YearMonth> parts = platform::localYearMonth(modified);
    const long long year = parts ? parts->year : 0;
    const int month = parts ? parts->month : 0;
    char text[32];
    // Zero padding makes four-digit years sort by time when sorted as text: "2024-05" comes before
    // "2024-11".
    std::snprintf(text, sizeof text, "%04lld-%02d", year, month);
    return text;
}

} // namespace

const std::optional<platform::FileType>& GroupNamer::typeOf(const std::string& extension)
{
    // An extension without a type is remembered as well, so it is not looked up again. The
    // returned reference stays good while the map grows, since unordered_map does not move its
    // elements.
    auto known = types_.find(extension);
    if (known == types_.end())
        known = types_.emplace(extension, platform::fileTypeForExtension(extension)).first;
    return known->second;
}

std::string GroupNamer::kindGroup(std::string_view name, bool isDirectory)
{
    if (isDirectory)
        return std::string(kindGroup::folders);
    const std::string extension = platform::canonicalForm(platform::lowercased(pathExtension(name)));
    if (equalsAny(extension, archiveExtensions))
        return std::string(kindGroup::archives);
    if (extension.empty())
        return std::string(kindGroup::other);
    const std::optional<platform::FileType>& type = typeOf(extension);
    if (!type)
        return std::string(kindGroup::other);
    if (type->image) {
        const std::string lowerName = platform::canonicalForm(platform::lowercased(name));
        const bool screenshot = std::any_of(screenshotPrefixes.begin(), screenshotPrefixes.end(), [&](std::string_view prefix) {
            return platform::startsWithWholeCharacters(lowerName, prefix);
        });
        return screenshot ? std::string(kindGroup::screenshots) : std::string(kindGroup::pictures);
    }
    if (type->movie)
        return std::string(kindGroup::videos);
    if (type->audio)
        return std::string(kindGroup::audio);
    if (type->diskImage || extension == installerExtension)
        return std::string(kindGroup::installers);
    if (type->text || type->pdf)
        return std::string(kindGroup::documents);
    if (equalsAny(extension, documentExtensions) || equalsAny(extension, openDocumentExtensions))
        return std::string(kindGroup::documents);
    return std::string(kindGroup::other);
}

std::optional<FolderRule> FolderRule::fromRawValue(std::string_view raw)
{
    if (raw == kindRaw)
        return FolderRule(kind);
    if (raw == monthRaw)
        return FolderRule(month);
    return std::nullopt;
}

std::string_view FolderRule::rawValue() const
{
    return value_ == kind ? kindRaw : monthRaw;
}

std::string GroupNamer::group(std::string_view name, bool isDirectory, double modified)
{
    // Folders are grouped by month too; neither the custom categories nor the kind is consulted.
    if (rule_ == FolderRule::month)
        return monthGroup(modified);
    if (custom_) {
        if (std::optional<CustomMatch> match = custom_->match(name, isDirectory))
            return std::move(match->category);
    }
    return kindGroup(name, isDirectory);
}

std::string FolderRule::group(std::string_view name, bool isDirectory, double modified) const
{
    // The namer and its remembered types last for this one call, and no custom categories apply;
    // for many entries, keep one GroupNamer.
    return GroupNamer(*this).group(name, isDirectory, modified);
}

} // namespace verandel
