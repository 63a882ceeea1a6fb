// Between UTF-8 and the system's 16-bit text. What is ill-formed becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace qv {

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

constexpr bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// Takes the first character off a text that is not empty. A bad byte or unit is taken alone.
char32_t TakeCharacter(std::string_view& utf8);
char32_t TakeCharacter(std::u16string_view& text);

void AppendCharacter(std::string& utf8, char32_t character);
void AppendCharacter(std::u16string& text, char32_t character);

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view utf8);

} // namespace qv
