#pragma once

// Whether two entries hold the same content: two files byte for byte, two
// folders as trees (the same names, kinds, sizes and contents at every level).
// Read only; no link is followed.

#include <chrono>
#include <optional>
#include <string_view>

namespace verandel {

// How long a comparison may go on. Unbounded, it compares to the end.
class CompareDeadline {
public:
    static CompareDeadline unbounded() { return CompareDeadline(std::nullopt); }
    static CompareDeadline after(std::chrono::steady_clock::duration budget)
    {
        return CompareDeadline(std::chrono::steady_clock::now() + budget);
    }

    bool passed() const { return end_ && std::chrono::steady_clock::now() >= *end_; }

private:
    explicit CompareDeadline(std::optional<std::chrono::steady_clock::time_point> end) : end_(end) {}
    std::optional<std::chrono::steady_clock::time_point> end_;
};

// Entry `first` of the open folder `firstFolder` against `second` of
// `secondFolder`: true when their content is the same, false when it differs,
// nothing when that could not be told (the deadline passed, something could not
// be read, a tree beyond the bounds of a folder's look, a pipe or a device).
// "Same" is only ever said after every byte was compared.
std::optional<bool> sameContent(int firstFolder, std::string_view first, int secondFolder, std::string_view second,
                                const CompareDeadline& deadline);

} // namespace verandel
