/*
 * Turns the bytes of a document into UTF-16 text, resolves character references and reads code
 * page names. Text and attribute values both go through SplitAtReferences, which cuts the bytes at
 * known references and hands the pieces to two callbacks in order. For text, the plain pieces are
 * decoded and their line breaks unified; for attribute values they are copied as bytes, and just
 * the replacements are encoded. Both conversions pass the code page through ActualCodePage,
 * because the UTF-16 marker is not one to convert with. No state is kept between calls.
 */
#include "ebook/lib/xml/xml_text.h"

#include "ebook/lib/xml/named_characters.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <charconv>

namespace qv::xml {
namespace {

// The semicolon must be among this many bytes after the ampersand, so a name has at most 33. A
// lone ampersand thus costs no search through the rest of the text.
constexpr std::size_t kLongestReference = 34;
constexpr char32_t kLastCharacter = 0x10FFFF;

/// A declaration that could be read byte by byte was not written in UTF-16, whatever it says.
UINT ActualCodePage(UINT declared)
{
    return declared == kDeclaredUtf16 ? CP_UTF8 : declared;
}

/// "8217" or "x2019".
std::optional<std::u16string> NumberedCharacter(std::string_view digits)
{
    const bool hexadecimal = digits.starts_with('x') || digits.starts_with('X');
    digits.remove_prefix(hexadecimal);
    std::uint32_t number = 0;
    // A number too large for 32 bits leaves 0 here with end behind the last digit, so it becomes
    // the replacement character. Leftover letters mean that this is no reference at all.
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number, hexadecimal ? 16 : 10);
    if (digits.empty() || end != digits.end())
        return std::nullopt;

    // Web pages number quotes and dashes by the Western code page, where Unicode has control codes.
    if (number >= 0x80 && number <= 0x9F)
        return MultiByteToWideChar(CP_WESTERN, std::string(1, static_cast<char>(number)));
    const bool valid = number != 0 && number <= kLastCharacter && !IsHighSurrogate(number) && !IsLowSurrogate(number);
    std::u16string character;
    AppendCharacter(character, valid ? number : kReplacementCharacter);
    return character;
}

std::optional<std::u16string> Lookup(std::string_view name, const Entities& entities)
{
    if (name.starts_with('#'))
        return NumberedCharacter(name.substr(1));
    // Added entities are looked up first and so override a built-in name.
    if (const auto entity = entities.find(name); entity != entities.end())
        return entity->second;
    if (const char16_t character = NamedCharacter(name))
        return std::u16string(1, character);
    return std::nullopt;
}

/// Hands out the plain stretches and what the references between them stand for, in turn.
void SplitAtReferences(std::string_view bytes, const Entities& entities, auto onPlain, auto onReference)
{
    // "a&amp;b" hands out "a" and "&", then goes on with "b" from 0. An unknown reference just
    // moves the search on and stays in the plain stretch. Replacements are not searched again.
    for (std::size_t at = bytes.find('&'); at != bytes.npos; at = bytes.find('&', at)) {
        const std::string_view rest = bytes.substr(at + 1, kLongestReference);
        const std::size_t length = rest.find(';');
        if (const auto text = length == rest.npos ? std::nullopt : Lookup(rest.substr(0, length), entities)) {
            onPlain(bytes.substr(0, at));
            onReference(*text);
            bytes.remove_prefix(at + length + 2);
            at = 0;
        } else {
            ++at;
        }
    }
    onPlain(bytes);
}

} // namespace

std::optional<UINT> CodePageByName(std::string_view name)
{
    if (EqualsNoCase(name, "utf-8"))
        return CP_UTF8;
    if (EqualsNoCase(name, "gb2312"))
        return CP_GBK;
    if (EqualsNoCase(name, "utf-16"))
        return kDeclaredUtf16;

    constexpr std::string_view kNumbered = "windows-";
    const std::size_t prefix = name.find(kNumbered);
    UINT number = 0;
    if (prefix != name.npos)
        std::from_chars(name.begin() + prefix + kNumbered.size(), name.end(), number);
    return number ? std::optional(number) : std::nullopt;
}

std::optional<UINT> DeclaredCodePage(std::string_view text, std::string_view key)
{
    // A missing key gives npos, and a find from npos gives npos again, so it ends in the same
    // nullopt as a missing '='.
    const std::size_t equals = text.find('=', text.find(key));
    const std::size_t start = equals == text.npos ? text.npos : text.find_first_not_of(" \t\n\r\"'", equals + 1);
    if (start == text.npos)
        return std::nullopt;
    return CodePageByName(text.substr(start, text.find_first_of(" \t\n\r\"';", start) - start));
}

std::u16string DecodeLiteral(std::string_view bytes, UINT codePage)
{
    std::u16string text = MultiByteToWideChar(ActualCodePage(codePage), bytes);
    if (bytes.find('\r') != bytes.npos) {
        std::size_t length = 0;
        char16_t previous = 0;
        for (const char16_t character : text) {
            // Compacts in place: "a\r\nb\rc" becomes "a\nb\nc", as a line feed right after a
            // carriage return is left out.
            if (character != u'\n' || previous != u'\r')
                text[length++] = character == u'\r' ? u'\n' : character;
            previous = character;
        }
        text.resize(length);
    }
    return text;
}

void AppendText(std::u16string& text, std::string_view bytes, UINT codePage, const Entities& entities)
{
    SplitAtReferences(
        bytes, entities, [&](std::string_view plain) { text += DecodeLiteral(plain, codePage); },
        [&](std::u16string_view character) { text += character; });
}

void ResolveReferences(std::string& value, UINT codePage, const Entities& entities)
{
    if (value.find('&') == value.npos)
        return;
    std::string resolved;
    SplitAtReferences(
        value, entities, [&](std::string_view plain) { resolved += plain; },
        [&](std::u16string_view text) { resolved += WideCharToMultiByte(ActualCodePage(codePage), text); });
    value = std::move(resolved);
}

} // namespace qv::xml
