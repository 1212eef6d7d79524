#pragma once

#include <verandel/CustomCategories.hpp>
#include <verandel/FolderRule.hpp>
#include <verandel/platform/FileTypes.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace verandel {

// Names the groups of one call's entries under one rule. It remembers the type
// of each extension it has looked up, so a scan asks the type database once per
// distinct extension; it lives no longer than the call that made it.
class GroupNamer {
public:
    explicit GroupNamer(FolderRule rule) : rule_(rule) {}
    // The person's categories come first under the kind rule; `custom` must
    // outlive this.
    GroupNamer(FolderRule rule, const CustomCategories& custom) : rule_(rule)
    {
        if (!custom.empty())
            custom_.emplace(custom);
    }

    std::string group(std::string_view name, bool isDirectory, double modified);

private:
    std::string kindGroup(std::string_view name, bool isDirectory);
    const std::optional<platform::FileType>& typeOf(const std::string& extension);

    FolderRule rule_;
    std::optional<CategoryMatcher> custom_;
    std::unordered_map<std::string, std::optional<platform::FileType>> types_;
};

} // namespace verandel
