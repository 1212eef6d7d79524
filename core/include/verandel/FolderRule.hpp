#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace verandel {

// How a scan names the group (category folder) of each entry.
class FolderRule {
public:
    enum Value : uint8_t { kind, month };

    constexpr FolderRule(Value value) : value_(value) {}

    static constexpr std::array<FolderRule, 2> allCases() { return {FolderRule(kind), FolderRule(month)}; }
    // Exact match of a raw value only; anything else gives no rule.
    static std::optional<FolderRule> fromRawValue(std::string_view raw);

    std::string_view rawValue() const;
    constexpr Value value() const { return value_; }

    // The group of one entry; never empty. `modified` is seconds since the Unix epoch.
    std::string group(std::string_view name, bool isDirectory, double modified) const;

    constexpr bool operator==(const FolderRule&) const = default;

private:
    Value value_;
};

} // namespace verandel
