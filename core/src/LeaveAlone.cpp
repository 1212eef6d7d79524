#include "LeaveAlone.hpp"

#include "FolderInUse.hpp"

#include <verandel/platform/ReadLease.hpp>

#include <sys/stat.h>

#include <array>
#include <optional>

namespace verandel::leaveAlone {
namespace {

// As the downloaders write them; a name is matched without regard to ASCII case.
constexpr std::array<std::string_view, 6> partialSuffixes = {".part", ".crdownload", ".download",
                                                             ".partial", ".opdownload", ".!qB"};
constexpr std::string_view aria2Suffix = ".aria2";

// ASCII only, whatever the locale: the suffixes are ASCII, and a scan asks this
// of every name several times.
constexpr char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix)
{
    if (name.size() <= suffix.size())
        return false;
    const std::string_view end = name.substr(name.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (asciiLower(end[i]) != asciiLower(suffix[i]))
            return false;
    }
    return true;
}

// The suffix that makes `name` a partial or control file, if one does. Every
// suffix is the name's last extension, so only that is compared.
std::optional<std::string_view> downloadSuffix(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    const std::string_view extension = name.substr(dot);
    for (const std::string_view suffix : partialSuffixes) {
        if (extension.size() == suffix.size() && endsWithIgnoringCase(name, suffix))
            return suffix;
    }
    if (extension.size() == aria2Suffix.size() && endsWithIgnoringCase(name, aria2Suffix))
        return aria2Suffix;
    return std::nullopt;
}

// The file an editor's lock or swap file stands for, if `name` is one. For
// Microsoft Office's "~$" locks this is the lock's own tail, which may have
// lost the file name's first letters.
std::optional<std::string_view> editedName(std::string_view name)
{
    const auto between = [&](std::string_view prefix, std::string_view suffix) -> std::optional<std::string_view> {
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            return std::nullopt;
        return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    };
    if (auto edited = between(".~lock.", "#"))
        return edited;
    if (auto edited = between(".#", ""))
        return edited;
    if (auto edited = between("~$", ""))
        return edited;
    if (auto edited = between(".", ".kate-swp"))
        return edited;
    // vim counts down from ".swp" to ".swa" while older swap files remain.
    if (name.size() > 5 && name.starts_with('.') && name.substr(name.size() - 4, 3) == ".sw") {
        const char last = name.back();
        if (last >= 'a' && last <= 'p')
            return between(".", name.substr(name.size() - 4));
    }
    return std::nullopt;
}

// `name` without its first `count` UTF-8 characters; empty when it has no more.
std::string_view withoutFirstCharacters(std::string_view name, int count)
{
    std::size_t at = 0;
    for (int i = 0; i < count && at < name.size(); ++i) {
        ++at;
        while (at < name.size() && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80)
            ++at;
    }
    return name.substr(at);
}

} // namespace

Editing::Editing(const std::vector<std::string>& listing)
{
    for (const std::string& name : listing) {
        if (const auto edited = editedName(name))
            (name.starts_with("~$") ? officeTails_ : targets_).emplace(*edited);
    }
}

bool Editing::beingEdited(std::string_view name) const
{
    if (targets_.contains(name))
        return true;
    // Office's lock for a longer name replaces its first one or two letters.
    for (int dropped = 0; dropped <= 2 && !officeTails_.empty(); ++dropped) {
        const std::string_view tail = withoutFirstCharacters(name, dropped);
        if (!tail.empty() && officeTails_.contains(tail))
            return true;
    }
    return false;
}

bool isEditorLock(std::string_view name)
{
    return editedName(name).has_value();
}

bool marksUse(std::string_view name)
{
    return downloadSuffix(name).has_value() || isEditorLock(name);
}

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

InUse::InUse(const Directory& folder, const std::vector<std::string>& listing)
    : folder_(folder), downloads_(listing), editing_(listing), writers_(platform::OpenForWriting::now())
{
}

std::optional<SkipReason> InUse::byName(std::string_view name) const
{
    if (downloads_.inProgress(name))
        return SkipReason::downloadInProgress;
    if (isEditorLock(name))
        return SkipReason::editorLock;
    return std::nullopt;
}

std::optional<SkipReason> InUse::ofFile(const std::string& name, const EntryStatus& status, int64_t nowSeconds) const
{
    if (editing_.beingEdited(name))
        return SkipReason::beingEdited;
    if (writers_.known() && writers_.contains(status.rawDevice, status.identity.inode, status.mountId))
        return SkipReason::beingWritten;
    if (!asksLease(status, nowSeconds))
        return std::nullopt;
    switch (platform::ReadLease::take(folder_.descriptor(), name, status.identity.inode).outcome()) {
    case platform::ReadLease::Outcome::held: return std::nullopt;
    case platform::ReadLease::Outcome::beingWritten: return SkipReason::beingWritten;
    case platform::ReadLease::Outcome::unknown:
        // Without /proc a lease is only a second look; in a sandbox it is the only one.
        return sandboxed() ? std::optional(SkipReason::useNotChecked) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<SkipReason> InUse::ofFolder(const std::string& name) const
{
    switch (lookInside(folder_, name, writers_)) {
    case FolderUse::free: return std::nullopt;
    case FolderUse::inUse: return SkipReason::folderInUse;
    case FolderUse::notChecked: return SkipReason::folderNotChecked;
    case FolderUse::useNotChecked: return SkipReason::useNotChecked;
    }
    return std::nullopt;
}

bool InUse::sandboxed() const
{
    return writers_.known() && !writers_.seesEveryProcess();
}

bool InUse::asksLease(const EntryStatus& status, int64_t nowSeconds) const
{
    return sandboxed() || (!writers_.known() && changedRecently(status, nowSeconds));
}

} // namespace verandel::leaveAlone
