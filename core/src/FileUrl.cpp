// The journal names a batch's folder by its file URL.

#include "FileUrl.hpp"

#include <verandel/platform/Hex.hpp>

#include <string_view>

namespace verandel {
namespace {

// Kept as themselves in a URL path; every other byte becomes %XX.
bool keptInUrlPath(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

} // namespace

std::string fileUrl(const std::filesystem::path& path)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : path.native()) {
        if (keptInUrlPath(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += digits[c >> 4];
            url += digits[c & 0x0F];
        }
    }
    return url;
}

namespace {

// What may stand unescaped in a URL path: unreserved, sub-delims, ":", "@", "/".
bool allowedInUrlPath(char c)
{
    return keptInUrlPath(static_cast<unsigned char>(c)) ||
           std::string_view("!$&'()*+,;=:@").find(c) != std::string_view::npos;
}

} // namespace

// The percent-decoded path of a file URL with an empty or "localhost" host, or
// nothing when the text is no such URL. A query, a fragment or an encoded NUL
// byte cannot name a folder, so they are refused too.
std::optional<std::filesystem::path> pathOfFileUrl(std::string_view url)
{
    constexpr std::string_view scheme = "file:";
    if (url.size() < scheme.size())
        return std::nullopt;
    // The scheme is case-insensitive; ASCII only, whatever the locale.
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if ((url[i] >= 'A' && url[i] <= 'Z' ? url[i] - 'A' + 'a' : url[i]) != scheme[i])
            return std::nullopt;
    url.remove_prefix(scheme.size());
    if (url.starts_with("//")) {
        url.remove_prefix(2);
        const std::size_t slash = url.find('/');
        const std::string_view host = url.substr(0, slash);
        if (!host.empty() && host != "localhost")
            return std::nullopt;
        url.remove_prefix(host.size());
    }
    if (!url.starts_with('/'))
        return std::nullopt;

    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (c == '%') {
            if (i + 2 >= url.size())
                return std::nullopt;
            const int high = platform::hexValue(url[i + 1]);
            const int low = platform::hexValue(url[i + 2]);
            if (high < 0 || low < 0 || (high == 0 && low == 0))
                return std::nullopt;
            path += static_cast<char>(high << 4 | low);
            i += 2;
        } else if (allowedInUrlPath(c)) {
            path += c;
        } else {
            return std::nullopt;
        }
    }
    // "/a/b/" and "/a/b" name the same folder; keep one form.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return std::filesystem::path(path);
}

} // namespace verandel
