/*
 * Folds bytes into a CRC-32 eight at a time, using tables worked out at compile time, and one by
 * one for what is left over. A code is carried from fold to fold and finished only after the last,
 * since finishing may change its low byte.
 */
#include "package/check_code.h"

#include <array>

namespace qv::package {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320;
constexpr std::uint32_t kSmallestFirstByte = 0x10;
constexpr std::uint32_t kSubstituteFirstByte = 0xA5;

// Eight bytes are folded in each step: table n gives the effect of a byte followed by n more.
constexpr std::size_t kStep = 8;
constexpr auto kTables = [] {
    std::array<std::array<std::uint32_t, 256>, kStep> tables{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? kPolynomial : 0);
        tables[0][byte] = crc;
    }
    for (std::size_t n = 1; n < kStep; ++n)
        for (std::size_t byte = 0; byte < 256; ++byte)
            tables[n][byte] = (tables[n - 1][byte] >> 8) ^ tables[0][tables[n - 1][byte] & 0xFF];
    return tables;
}();

} // namespace

std::uint32_t FoldCheckCode(std::uint32_t code, std::span<const std::uint8_t> block, std::uint32_t startValue)
{
    // This undoes the inversion on return, so with a zero startValue two folds equal one over the
    // joined bytes. Otherwise startValue is added at each call, even for an empty block, and it
    // matters where the blocks are divided.
    std::uint32_t crc = ~(code + startValue);
    for (; block.size() >= kStep; block = block.subspan(kStep)) {
        const std::uint8_t* bytes = block.data();
        crc = kTables[7][(crc ^ bytes[0]) & 0xFF] ^ kTables[6][(crc >> 8 ^ bytes[1]) & 0xFF]
              ^ kTables[5][(crc >> 16 ^ bytes[2]) & 0xFF] ^ kTables[4][crc >> 24 ^ bytes[3]] ^ kTables[3][bytes[4]]
              ^ kTables[2][bytes[5]] ^ kTables[1][bytes[6]] ^ kTables[0][bytes[7]];
    }
    for (std::uint8_t byte : block)
        crc = (crc >> 8) ^ kTables[0][(crc ^ byte) & 0xFF];
    return ~crc;
}

std::uint32_t FinishCheckCode(std::uint32_t code)
{
    // For example, 0x12345605 becomes 0x123456A5.
    return (code & 0xFF) < kSmallestFirstByte ? (code & ~0xFFu) | kSubstituteFirstByte : code;
}

} // namespace qv::package
