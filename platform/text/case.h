// Letter case, and comparing without regard to it. Wide text follows Unicode, unit by unit; narrow
// text may be in any code page, so only its ASCII letters have a case.
#pragma once

#include <string>
#include <string_view>

namespace qv {

char16_t ToLower(char16_t character);
char16_t ToUpper(char16_t character);
std::u16string ToLower(std::u16string_view text);
std::u16string ToUpper(std::u16string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// Below, at or above 0, by the unsigned values of the lower-case units.
int CompareNoCase(std::u16string_view a, std::u16string_view b);
int CompareNoCase(std::string_view a, std::string_view b);

bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::u16string_view text, std::u16string_view start);
bool StartsWithNoCase(std::string_view text, std::string_view start);
bool EndsWithNoCase(std::u16string_view text, std::u16string_view end);
bool EndsWithNoCase(std::string_view text, std::string_view end);

} // namespace qv
