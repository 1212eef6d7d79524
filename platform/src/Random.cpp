/*
 * Splits four random 32-bit words from Qt's system generator into sixteen bytes.
 */
#include <verandel/platform/Random.hpp>

#include <QRandomGenerator>

namespace verandel::platform {

std::array<uint8_t, 16> randomBytes16()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    std::array<uint8_t, 16> bytes{};
    // Lowest byte first on any machine: byte 5 is bits 8 to 15 of words[1].
    for (std::size_t i = 0; i < 16; ++i)
        bytes[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return bytes;
}

} // namespace verandel::platform
