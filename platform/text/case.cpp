#include "platform/text/case.h"

#include <algorithm>
#include <clocale>
#include <cwctype>

namespace qv {
namespace {

constexpr char16_t kFirstNonAscii = 0x80;

/// The host's Unicode tables, whatever locale the user has chosen; null where it has none.
locale_t UnicodeLocale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

char16_t Lower(char16_t c)
{
    if (c < kFirstNonAscii)
        return c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c - 'A' + 'a') : c;
    return UnicodeLocale() ? static_cast<char16_t>(towlower_l(c, UnicodeLocale())) : c;
}

char16_t Upper(char16_t c)
{
    if (c < kFirstNonAscii)
        return c >= 'a' && c <= 'z' ? static_cast<char16_t>(c - 'a' + 'A') : c;
    return UnicodeLocale() ? static_cast<char16_t>(towupper_l(c, UnicodeLocale())) : c;
}

unsigned char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

unsigned char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

template <typename Char, typename Unit>
std::basic_string<Char> Mapped(std::basic_string_view<Char> text, Unit (*map)(Char))
{
    std::basic_string<Char> result(text);
    std::ranges::transform(result, result.begin(), map);
    return result;
}

template <typename View>
int Compare(View a, View b)
{
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (const int difference = a[i] == b[i] ? 0 : Lower(a[i]) - Lower(b[i]))
            return difference;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

} // namespace

char16_t ToLower(char16_t character)
{
    return Lower(character);
}

char16_t ToUpper(char16_t character)
{
    return Upper(character);
}

std::u16string ToLower(std::u16string_view text)
{
    return Mapped<char16_t, char16_t>(text, Lower);
}

std::u16string ToUpper(std::u16string_view text)
{
    return Mapped<char16_t, char16_t>(text, Upper);
}

std::string ToLower(std::string_view text)
{
    return Mapped<char, unsigned char>(text, Lower);
}

std::string ToUpper(std::string_view text)
{
    return Mapped<char, unsigned char>(text, Upper);
}

int CompareNoCase(std::u16string_view a, std::u16string_view b)
{
    return Compare(a, b);
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    return Compare(a, b);
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && Compare(a, b) == 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && Compare(a, b) == 0;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view start)
{
    return EqualsNoCase(text.substr(0, start.size()), start);
}

bool StartsWithNoCase(std::string_view text, std::string_view start)
{
    return EqualsNoCase(text.substr(0, start.size()), start);
}

bool EndsWithNoCase(std::u16string_view text, std::u16string_view end)
{
    return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

} // namespace qv
