#pragma once

#include <array>
#include <cstdint>

namespace verandel::platform {

// 16 bytes from the system's cryptographic random source.
std::array<uint8_t, 16> randomBytes16();

} // namespace verandel::platform
