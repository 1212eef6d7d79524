#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace verandel {

// The category folders of the kind rule, in the order they are listed.
namespace kindGroup {
inline constexpr std::string_view documents = "文档";
inline constexpr std::string_view pictures = "图片";
inline constexpr std::string_view screenshots = "截图";
inline constexpr std::string_view videos = "视频";
inline constexpr std::string_view audio = "音频";
inline constexpr std::string_view archives = "压缩包";
inline constexpr std::string_view installers = "安装包";
inline constexpr std::string_view folders = "文件夹";
inline constexpr std::string_view other = "其他";
inline constexpr std::array<std::string_view, 9> all{documents, pictures, screenshots, videos, audio,
                                                     archives, installers, folders, other};
} // namespace kindGroup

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
