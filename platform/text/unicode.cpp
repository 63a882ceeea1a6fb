/*
 * Converts by taking one character at a time off the front of a view and appending it in the other
 * encoding. The TakeCharacter overloads shrink the caller's view, which is what moves the loops of
 * ToUtf8 and FromUtf8 forward. An ill-formed sequence costs one byte or unit, and decoding resumes
 * right after it.
 */
#include "platform/text/unicode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace qv {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr std::size_t kBlockSize = 16;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
/// The smallest character that needs a UTF-8 sequence of each length.
constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, kFirstSupplementary};

bool IsCharacter(char32_t value)
{
    return value <= kLastCharacter && !IsHighSurrogate(value) && !IsLowSurrogate(value);
}

/// Widens a block at once, if it is all ASCII.
bool TakeAsciiBlock(std::string_view& utf8, char16_t* out)
{
    if (utf8.size() < kBlockSize)
        return false;
    std::array<unsigned char, kBlockSize> block;
    std::copy_n(utf8.data(), kBlockSize, block.data());
    const auto [low, high] = std::bit_cast<std::array<std::uint64_t, 2>>(block);
    // One test covers sixteen bytes, since a byte outside ASCII has its top bit set. Byte order
    // does not matter, as the mask is the same for each byte.
    if ((low | high) & 0x8080808080808080)
        return false;
    for (std::size_t i = 0; i < kBlockSize; ++i)
        out[i] = block[i];
    utf8.remove_prefix(kBlockSize);
    return true;
}

/// Hands out the one or two units of a character.
void PutCharacter(char32_t character, auto put)
{
    if (character < kFirstSupplementary) {
        put(static_cast<char16_t>(character));
        return;
    }
    // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower ten, 0x200, give
    // 0xDE00.
    character -= kFirstSupplementary;
    put(static_cast<char16_t>(kHighSurrogates + (character >> 10)));
    put(static_cast<char16_t>(kLowSurrogates + (character & 0x3FF)));
}

} // namespace

char32_t TakeCharacter(std::string_view& utf8)
{
    const auto lead = static_cast<unsigned char>(utf8.front());
    utf8.remove_prefix(1);
    // The leading one bits give the length of the sequence; 0 means ASCII and 1 a trail byte out
    // of place.
    const std::size_t length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4 || utf8.size() < length - 1)
        return kReplacementCharacter;

    char32_t character = lead & (0x7F >> length);
    for (const char trail : utf8.substr(0, length - 1)) {
        if ((trail & 0xC0) != 0x80)
            return kReplacementCharacter;
        character = character << 6 | (trail & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past the last character. The trail bytes are
    // still in the view, so they are then read on their own.
    if (character < kSmallestOfLength[length] || !IsCharacter(character))
        return kReplacementCharacter;
    utf8.remove_prefix(length - 1);
    return character;
}

char32_t TakeCharacter(std::u16string_view& text)
{
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (IsHighSurrogate(first) && !text.empty() && IsLowSurrogate(text.front())) {
        const char32_t second = text.front();
        text.remove_prefix(1);
        return kFirstSupplementary + ((first - kHighSurrogates) << 10) + (second - kLowSurrogates);
    }
    return IsCharacter(first) ? first : kReplacementCharacter;
}

void AppendCharacter(std::string& utf8, char32_t character)
{
    if (!IsCharacter(character))
        character = kReplacementCharacter;
    // Stops at 1 at the latest, because the smallest character of that length is 0. For U+00E9,
    // below 0x800 but not below 0x80, it stops at 2.
    int length = 4;
    while (character < kSmallestOfLength[length])
        --length;
    // The cast to char keeps the low byte: for length 3, 0x1FE0 becomes the mark 0xE0.
    const int leadMark = length == 1 ? 0 : 0xFF00 >> length;
    utf8 += static_cast<char>(leadMark | character >> 6 * (length - 1));
    for (int trail = length - 2; trail >= 0; --trail)
        utf8 += static_cast<char>(0x80 | (character >> 6 * trail & 0x3F));
}

void AppendCharacter(std::u16string& text, char32_t character)
{
    PutCharacter(IsCharacter(character) ? character : kReplacementCharacter, [&text](char16_t unit) { text += unit; });
}

std::string ToUtf8(std::u16string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    while (!text.empty())
        AppendCharacter(utf8, TakeCharacter(text));
    return utf8;
}

std::u16string FromUtf8(std::string_view utf8)
{
    // Whole books come this way. No character has more units than bytes, and most are ASCII.
    std::u16string text(utf8.size(), u'\0');
    // Points into the text's own buffer, so the text must not be resized before the loop is done.
    char16_t* end = text.data();
    while (!utf8.empty()) {
        if (TakeAsciiBlock(utf8, end))
            end += kBlockSize;
        else
            PutCharacter(TakeCharacter(utf8), [&end](char16_t unit) { *end++ = unit; });
    }
    text.resize(end - text.data());
    return text;
}

} // namespace qv
