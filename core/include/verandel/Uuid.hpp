#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace verandel {

// A 128-bit identifier; batches use random (version 4) ones.
class Uuid {
public:
    Uuid() = default;
    explicit Uuid(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}

    static Uuid random();
    // Canonical 8-4-4-4-12 hexadecimal text, either letter case.
    static std::optional<Uuid> parse(std::string_view text);

    // Canonical text with upper-case digits.
    std::string text() const;
    const std::array<uint8_t, 16>& bytes() const { return bytes_; }

    bool operator==(const Uuid&) const = default;

private:
    std::array<uint8_t, 16> bytes_{};
};

} // namespace verandel
