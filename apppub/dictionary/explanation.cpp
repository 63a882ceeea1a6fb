/*
 * Turns stored dictionary bytes into text for display. ParseExplanation lets GetYinBiao consume
 * the phonetic part from a reader, whose position then tells where the lines for ToText begin.
 * GetDispContent works apart from that on UTF-16 markup, and asks IsUrl at each "<" whether to
 * stop. No state is kept between calls.
 */
#include "apppub/dictionary/explanation.h"

#include "platform/binary.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"

#include <algorithm>

namespace qv {
namespace {

constexpr std::string_view kWithPhonetics = "@#";
constexpr char kLineEnd = '\\';
constexpr BYTE kFirstLeadByte = 0x80;
constexpr std::size_t kMostSymbols = 128;
constexpr std::size_t kLongestText = 512;

// The code holds the lead byte high and the trail byte low: the bytes AB E4 make 0xABE4, shown as
// "k".
struct Symbol {
    WORD code;
    WCHAR shown;
};

constexpr Symbol kSymbols[] = {
    {0xABAE, u'\''}, {0xABB0, u','}, {0xABB3, u':'}, {0xABBA, u'0'}, {0xABBB, u'3'}, {0xABBC, u'1'},
    {0xABBE, u'2'},  {0xABBF, u'5'}, {0xABC2, u'i'}, {0xABC7, u'6'}, {0xABCA, u'/'}, {0xABCD, u'7'},
    {0xABCF, u'8'},  {0xABD0, u'9'}, {0xABD3, u'4'}, {0xABD7, u'g'}, {0xABDA, u'a'}, {0xABDB, u'b'},
    {0xABDD, u'd'},  {0xABDE, u'e'}, {0xABDF, u'f'}, {0xABE1, u'h'}, {0xABE2, u'i'}, {0xABE3, u'j'},
    {0xABE4, u'k'},  {0xABE5, u'l'}, {0xABE6, u'm'}, {0xABE7, u'n'}, {0xABE9, u'p'}, {0xABEB, u'r'},
    {0xABEC, u's'},  {0xABED, u't'}, {0xABEE, u'u'}, {0xABEF, u'v'}, {0xABF0, u'w'}, {0xABF3, u'z'},
};

// A code that is not in the table is shown as the character of the same value, which is how plain
// ASCII symbols pass through.
WCHAR GetDispYinBiao(WORD code)
{
    const auto* symbol = std::ranges::find(kSymbols, code, &Symbol::code);
    return symbol != std::end(kSymbols) ? symbol->shown : code;
}

std::u16string ToText(std::string_view bytes)
{
    constexpr WCHAR kUnreadable = 0xFFFD;
    // The limit counts UTF-16 units after conversion, not stored bytes.
    std::u16string text = MultiByteToWideChar(CP_GBK, bytes).substr(0, kLongestText);
    // A long explanation may have been cut within a character.
    if (text.ends_with(kUnreadable))
        text.pop_back();
    return text;
}

/// Reads the phonetic part up to and with its end. It goes by character, since a trail byte may look like that end.
std::optional<EDICT_EXPLANATION> GetYinBiao(ByteReader& reader)
{
    EDICT_EXPLANATION explanation;
    while (reader.Remaining() > 0) {
        WORD code = reader.U8();
        if (code == kLineEnd)
            return explanation;
        if (code >= kFirstLeadByte) {
            code = static_cast<WORD>(code << 8 | reader.U8());
            // Assigned, not appended, so that any number of two-byte symbols leaves one mark.
            // Symbols in ASCII alone leave the text empty.
            explanation.text = {u'\r', EDICT_EXPLANATION::kPhoneticMark};
        }
        // Symbols beyond the limit are still read, because the caller needs the reader to stand
        // just after the line end.
        if (explanation.phonetic.size() < kMostSymbols)
            explanation.phonetic += GetDispYinBiao(code);
    }
    // The symbols gathered so far are dropped; the caller shows the same bytes as text.
    return std::nullopt;
}

} // namespace

EDICT_EXPLANATION ParseExplanation(std::string_view stored)
{
    // Without a NUL, find gives npos and the whole is kept.
    stored = stored.substr(0, stored.find('\0'));
    ByteReader reader(AsBytes(stored));
    if (!reader.Accept(kWithPhonetics))
        return {.text = ToText(stored)};

    // Without an end there is no telling the symbols from the text, and all of it is shown.
    const auto symbols = GetYinBiao(reader);
    // For "@#kat\one" the reader stands at 6, and "one" is left. With no line end only the two
    // bytes of the mark are skipped.
    std::u16string lines = ToText(stored.substr(symbols ? reader.Position() : kWithPhonetics.size()));
    // Done after the conversion, when a backslash that was a trail byte has already become part of
    // its character.
    std::ranges::replace(lines, WCHAR{kLineEnd}, u'\r');

    EDICT_EXPLANATION explanation = symbols.value_or(EDICT_EXPLANATION{});
    // The limit includes the leading "\r", so 600 letters leave 511. Appending keeps the phonetic
    // mark that may already stand there.
    explanation.text += (u'\r' + lines).substr(0, kLongestText);
    return explanation;
}

bool IsUrl(std::u16string_view tag)
{
    for (const std::u16string_view token : {u"a", u"href", u"="}) {
        // With nothing but spaces left, find_first_not_of gives npos, and min keeps the removal
        // within the text.
        tag.remove_prefix(std::min(tag.find_first_not_of(u' '), tag.size()));
        if (!EqualsNoCase(tag.substr(0, token.size()), token))
            return false;
        tag.remove_prefix(token.size());
    }
    return true;
}

std::u16string GetDispContent(std::u16string_view markup)
{
    // Two characters, a backslash and an "n", not a line feed. Another pair such as "\t" is copied
    // as it stands.
    constexpr std::u16string_view kMarkedLineEnd = u"\\n";
    constexpr std::u16string_view kNewLine = u"\r\n";
    std::u16string text(kNewLine);
    // Everything from the link on is dropped, while a "<" that begins no link is copied like any
    // character.
    while (!markup.empty() && !(markup.starts_with(u'<') && IsUrl(markup.substr(1)))) {
        const bool endsLine = markup.starts_with(kMarkedLineEnd);
        text += endsLine ? kNewLine : markup.substr(0, 1);
        markup.remove_prefix(endsLine ? kMarkedLineEnd.size() : 1);
    }
    return text;
}

} // namespace qv
