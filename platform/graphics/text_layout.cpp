/*
 * Breaks text into lines and places each in a rectangle, for both measuring and drawing. Text is
 * first split at its line breaks, then wrapped to the width, then cut to the lines that have room,
 * and last aligned and given an ellipsis where asked. Until that last step lines are views into
 * the caller's text; the results own their strings. Widths are summed character by character,
 * which holds because nothing is kerned.
 */
#include "platform/graphics/text_layout.h"

#include "platform/graphics/text.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace qv::platform {
namespace {

using Text = std::u16string_view;

constexpr Text kEllipsis = u"…";
constexpr Text kNeverFirst = u",.;:!?)]}”’…、。，．；：！？）》〉」』】";
constexpr Text kNeverLast = u"([{“‘（《〈「『【";

/// Scripts that are written without spaces, and may be broken between any two characters.
bool IsIdeographic(char16_t unit)
{
    return (unit >= 0x2E80 && unit <= 0x9FFF) || (unit >= 0xF900 && unit <= 0xFAFF)
           || (unit >= 0xFF00 && unit <= 0xFFEF);
}

// A space on either side allows a break before the two lists are consulted. Surrogates are in
// neither the lists nor the ideographic ranges, so a pair is not split here.
bool MayBreakBetween(char16_t before, char16_t after)
{
    if (before == u' ' || after == u' ')
        return true;
    if (kNeverFirst.find(after) != Text::npos || kNeverLast.find(before) != Text::npos)
        return false;
    return before == u'-' || before == u'—' || IsIdeographic(before) || IsIdeographic(after);
}

Text TrimEnd(Text text)
{
    // For nothing but spaces the search gives npos, and npos + 1 is 0, which leaves an empty line.
    return text.substr(0, text.find_last_not_of(u' ') + 1);
}

/// The units of the whole characters that fit.
std::size_t FittingLength(const Typeface& typeface, Text text, int width)
{
    std::size_t length = 0;
    for (Text rest = text; !rest.empty();) {
        TakeCharacter(rest);
        const std::size_t end = text.size() - rest.size();
        width -= typeface.Width(text.substr(length, end - length));
        // Text that fills the width exactly still fits.
        if (width < 0)
            break;
        length = end;
    }
    return length;
}

/// The units of the next line of a paragraph: up to the last break that fits, or else what fits of the word.
std::size_t WrappedLength(const Typeface& typeface, Text paragraph, int width)
{
    const std::size_t fitting = FittingLength(typeface, paragraph, width);
    if (fitting == paragraph.size())
        return fitting;
    const std::size_t indent = paragraph.find_first_not_of(u' ');
    // Stops at the indent, because a break among leading spaces would give a blank line. For a
    // paragraph of spaces indent is npos and the loop does not run.
    for (std::size_t at = fitting; at > indent; --at)
        if (MayBreakBetween(paragraph[at - 1], paragraph[at]))
            return at;
    Text rest = paragraph;
    TakeCharacter(rest);
    // Takes at least one whole character, even if it is too wide, or BreakIntoLines would never
    // finish.
    return std::max(fitting, paragraph.size() - rest.size());
}

Text TakeParagraph(Text& text)
{
    const Text paragraph = text.substr(0, text.find_first_of(u"\r\n"));
    text.remove_prefix(paragraph.size());
    // Removes one line break, with "\r\n" counting as one, or nothing at the end of the text.
    // "a\r\n\r\n b\n" gives "a", "" and " b", and its final break adds no empty line.
    text = text.substr(text.starts_with(u"\r\n") ? 2 : std::min<std::size_t>(1, text.size()));
    return paragraph;
}

std::vector<Text> BreakIntoLines(const Typeface& typeface, Text text, int width, UINT format)
{
    if (format & DT_SINGLELINE)
        return {text};
    const bool wrap = (format & DT_WORDBREAK) && width > 0;
    std::vector<Text> lines;
    // Both loops test at the end, so empty text and empty paragraphs still give a line.
    do {
        Text rest = TakeParagraph(text);
        do {
            const Text line = rest.substr(0, wrap ? WrappedLength(typeface, rest, width) : rest.size());
            rest.remove_prefix(line.size());
            lines.push_back(rest.empty() ? line : TrimEnd(line));
            // Spaces at a wrap belong to neither line: "one two  three" goes on with "three". If
            // only spaces are left, they add no line.
            rest.remove_prefix(std::min(rest.find_first_not_of(u' '), rest.size()));
        } while (!rest.empty());
    } while (!text.empty());
    return lines;
}

std::u16string WithEllipsis(const Typeface& typeface, Text line, int width)
{
    // In a box narrower than the ellipsis nothing is kept, and the ellipsis stands alone.
    const std::size_t kept = FittingLength(typeface, line, width - typeface.Width(kEllipsis));
    return std::u16string(TrimEnd(line.substr(0, kept))).append(kEllipsis);
}

} // namespace

std::vector<TextLine> LayOutText(const Typeface& typeface, Text text, const RECT& box, UINT format)
{
    std::vector<Text> lines = BreakIntoLines(typeface, text, box.Width(), format);
    const int lineHeight = typeface.LineHeight();
    // Counts whole lines, so 53 pixels hold two lines of 24. At least one is kept, however low the
    // box.
    const std::size_t room = std::max(box.Height() / lineHeight, 1);
    const bool cut = (format & (DT_END_ELLIPSIS | DT_EDITCONTROL)) && lines.size() > room;
    if (cut)
        lines.resize(room);

    // Several lines that are too tall keep their beginning in sight.
    int spare = box.Height() - static_cast<int>(lines.size()) * lineHeight;
    // A single line may keep a negative spare, so centring a line of 30 in a box of 20 starts it 5
    // above the top.
    if (lines.size() > 1)
        spare = std::max(spare, 0);
    int top = box.top + (format & DT_VCENTER ? spare / 2 : format & DT_BOTTOM ? spare : 0);

    std::vector<TextLine> placed;
    for (const Text& line : lines) {
        std::u16string shown(line);
        int width = typeface.Width(line);
        // The last line left after a cut gets an ellipsis even if it fits, to show that text is
        // missing below. The addresses can be compared because line refers to the element itself.
        if ((format & DT_END_ELLIPSIS) && (width > box.Width() || (cut && &line == &lines.back()))) {
            shown = WithEllipsis(typeface, line, box.Width());
            width = typeface.Width(shown);
        }
        const int slack = box.Width() - width;
        const int left = box.left + (format & DT_CENTER ? slack / 2 : format & DT_RIGHT ? slack : 0);
        placed.push_back({std::move(shown), RECT::At(left, top, width, lineHeight)});
        top += lineHeight;
    }
    return placed;
}

} // namespace qv::platform
