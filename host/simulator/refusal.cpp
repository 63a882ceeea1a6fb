/*
 * Turns text into bounded numbers and throws a Refusal for the rest; ParseBytes strips the unit
 * and leaves the digits to ParseNumber.
 */
#include "host/simulator/refusal.h"

#include <charconv>

namespace qv::simulator {

std::int64_t ParseNumber(std::string_view text, std::int64_t lowest, std::int64_t highest)
{
    constexpr std::string_view kHexadecimal = "0x";
    const bool hexadecimal = text.starts_with(kHexadecimal);
    const std::string_view digits = text.substr(hexadecimal ? kHexadecimal.size() : 0);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number, hexadecimal ? 16 : 10);
    // The number must use up the text, so "12x", " 5" and an empty text are refused, as is one too
    // large for 64 bits.
    if (error != std::errc() || end != digits.end() || number < lowest || number > highest)
        throw Refusal("'%s' is not a number from %d to %d", text, lowest, highest);
    return number;
}

std::uint64_t ParseBytes(std::string_view text, std::uint64_t highest)
{
    constexpr std::string_view kUnits = "KMG";
    constexpr int kBitsPerUnit = 10;
    std::size_t shift = 0;
    if (const std::size_t unit = text.empty() ? kUnits.npos : kUnits.find(text.back()); unit != kUnits.npos) {
        shift = (unit + 1) * kBitsPerUnit;
        text.remove_suffix(1);
    }
    // The limit is scaled down first, so the shift back cannot pass it: with a highest of
    // UINT32_MAX, G shifts by 30 and leaves a limit of 3, so "3G" passes and "4G" is refused.
    return ParseNumber(text, 0, static_cast<std::int64_t>(highest >> shift)) << shift;
}

} // namespace qv::simulator
