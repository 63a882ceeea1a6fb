// Where a line of text ends.
//
// A run of letters (plain or accented, so that a word such as "café" stays whole) or of number characters
// stays on one line, unless it alone is wider than the line. Anywhere else a line may end, except before a
// mark that closes what comes before it, such as a full stop: that takes the word before it along.
#pragma once

#include "apppub/text/font.h"
#include "apppub/text/text_source.h"

#include <array>

namespace qv::text {

/// Characters without width could otherwise make a line of a whole book.
inline constexpr std::size_t kLongestLine = 1024;
inline constexpr char32_t kLastBasicCharacter = 0xFFFF;

/// The kind of run a character belongs to; None for characters between which a line may end.
enum class Run { None, Letters, Number };

constexpr Run RunOf(char32_t c)
{
    if (CQV_Font::IsAscii(c))
        return CQV_Font::IsLetter(c) ? Run::Letters : CQV_Font::IsNumber(c) ? Run::Number : Run::None;
    return CQV_Font::IsWestLanguage(c) ? Run::Letters : Run::None;
}

/// RunOf for each ASCII character.
inline constexpr auto kAsciiRuns = [] {
    std::array<Run, 0x80> runs{};
    for (char32_t c = 0; c < runs.size(); ++c)
        runs[c] = RunOf(c);
    return runs;
}();

/// Punctuation that no line begins with, western and Chinese.
constexpr bool ClosesPhrase(char32_t c)
{
    constexpr std::u32string_view kMarks = U".,;:!?)]}%\u3001\u3002\u3009\u300B\u300D\u300F\u3011"
                                           U"\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F";
    return kMarks.find(c) != std::u32string_view::npos;
}

/// How lines end.
struct LineRules {
    /// Quotes and dashes stay with their words: no line ends with an opening quote or bracket, and none begins
    /// with a closing quote or a dash.
    bool keepsQuotesAndDashes = true;
};
/// The rules that left quotes and dashes to break like other punctuation.
inline constexpr LineRules kRulesBeforeQuotes{.keepsQuotesAndDashes = false};

constexpr bool IsSpace(char32_t c)
{
    return c == ' ' || c == U'\u3000' || c == '\t';
}

constexpr bool IsDash(char32_t c)
{
    return c == '-' || (c >= U'\u2010' && c <= U'\u2015') || c == U'\u2E3A' || c == U'\u2E3B';
}

constexpr bool IsOpeningMark(char32_t c)
{
    constexpr std::u32string_view kMarks = U"([{\u2018\u201A\u201C\u201E\u00AB\u2039\u3008\u300A\u300C\u300E"
                                           U"\u3010\uFF08";
    return kMarks.find(c) != std::u32string_view::npos;
}

constexpr bool IsClosingQuote(char32_t c)
{
    return c == U'\u2019' || c == U'\u201D' || c == U'\u00BB' || c == U'\u203A';
}

/// A straight quote opens after a space and closes after a word.
constexpr bool IsStraightQuote(char32_t c)
{
    return c == '"' || c == '\'';
}

constexpr bool MayNotBeginLine(std::u32string_view text, std::size_t at, LineRules rules)
{
    const char32_t c = text[at];
    if (ClosesPhrase(c))
        return true;
    if (!rules.keepsQuotesAndDashes)
        return false;
    if (IsStraightQuote(c))
        return at > 0 && !IsSpace(text[at - 1]) && !IsOpeningMark(text[at - 1]);
    return IsDash(c) || IsClosingQuote(c);
}

constexpr bool MayNotEndLine(std::u32string_view text, std::size_t at, LineRules rules)
{
    if (!rules.keepsQuotesAndDashes)
        return false;
    const char32_t c = text[at];
    if (IsStraightQuote(c))
        return at == 0 || IsSpace(text[at - 1]) || IsOpeningMark(text[at - 1]);
    return IsOpeningMark(c);
}

/// Where a line ends that a closing mark at `mark` no longer fits on: before the word or character that
/// the mark belongs to, unless that would leave the line empty.
constexpr std::size_t BeforeMarkedWord(std::u32string_view text, std::size_t mark, LineRules rules = {})
{
    std::size_t start = mark;
    while (start > 0 && MayNotBeginLine(text, start - 1, rules))
        --start;
    if (rules.keepsQuotesAndDashes) {
        while (start > 0 && IsSpace(text[start - 1])) // a dash after a space: "yes — no"
            --start;
    }
    const std::size_t word = start;
    while (start > 0 && RunOf(text[start - 1]) != Run::None)
        --start;
    if (start == word && start > 0 && !IsSpace(text[start - 1]))
        --start; // a character that is a word of its own
    // An opening mark goes along with its word, also across the spaces after it.
    std::size_t opener = start;
    while (opener > 0 && IsSpace(text[opener - 1]))
        --opener;
    if (opener > 0 && MayNotEndLine(text, opener - 1, rules)) {
        for (start = opener; start > 0 && MayNotEndLine(text, start - 1, rules);)
            --start;
    }
    return start > 0 ? start : mark;
}

/// Moves a line end that the rules forbid back to where they allow it, unless that would leave the line empty.
/// Gives 0 when that depends on what comes after `text` and `isLast` is not set.
constexpr std::size_t MendLineEnd(std::u32string_view text, std::size_t end, LineRules rules, bool isLast)
{
    if (end == 0 || end >= text.size())
        return end;
    // The spaces at the end of a line are not seen: what matters is what the next line shows first.
    std::size_t next = end;
    while (rules.keepsQuotesAndDashes && next < text.size() && IsSpace(text[next]))
        ++next;
    if (next == text.size())
        return isLast ? end : 0;
    if (MayNotBeginLine(text, next, rules)) {
        const std::size_t before = BeforeMarkedWord(text, next, rules);
        if (before != next)
            end = before;
    }
    std::size_t last = end; // an opening mark may have spaces after it
    while (last > 0 && IsSpace(text[last - 1]))
        --last;
    std::size_t opener = last;
    while (opener > 0 && MayNotEndLine(text, opener - 1, rules))
        --opener;
    return opener < last && opener > 0 ? opener : end;
}

/// How many characters the first line of `text` takes, with its line end: at least one, whatever its width.
/// Gives 0 when `text` is empty, or when the answer depends on what comes after it and `isLast` is not set.
template <typename WidthOf>
std::size_t GetOneLineNumber(std::u32string_view text, bool isLast, int width, const WidthOf& widthOf,
                             LineRules rules = {})
{
    // The rules before quotes mended only a line that began with a closing mark which did not fit.
    const auto beforeRun = [&](std::size_t runStart) {
        return rules.keepsQuotesAndDashes ? MendLineEnd(text, runStart, rules, isLast) : runStart;
    };
    Run run = Run::None;
    std::size_t runStart = 0;
    std::size_t overflow = 0; // the run's first character that does not fit
    int lineWidth = 0;
    int runWidth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Most characters are ASCII other than line ends that fit on the line: of the rules, only the run that each
        // begins or continues concerns them. The first that is not, or does not fit, is for the rules below.
        if (!overflow) {
            for (; i < text.size() && i != kLongestLine; ++i) {
                const char32_t character = text[i];
                if (!CQV_Font::IsAscii(character) || IsLineEnd(character))
                    break;
                const int characterWidth = widthOf(character);
                if (lineWidth + characterWidth > width)
                    break;
                if (const Run next = kAsciiRuns[character]; next != run || next == Run::None) {
                    run = next;
                    runStart = i;
                    runWidth = 0;
                }
                lineWidth += characterWidth;
                runWidth += characterWidth;
            }
            if (i == text.size())
                break;
        }
        const char32_t character = text[i];
        const Run next = RunOf(character);
        const bool continues = next == run && run != Run::None;
        if (overflow && !continues)
            return beforeRun(runStart);
        if (character == '\r' && i + 1 == text.size())
            break;
        if (IsLineEnd(character))
            return i + (character == '\r' && text[i + 1] == '\n' ? 2 : 1);
        if (i == kLongestLine)
            return overflow ? overflow : i;

        if (!continues) {
            run = next;
            runStart = i;
            runWidth = 0;
        }
        const int characterWidth = widthOf(character);
        lineWidth += characterWidth;
        runWidth += characterWidth;
        // A character beyond the basic plane needs room to spare, or it goes to the next line.
        const bool tooWide = character > kLastBasicCharacter ? lineWidth >= width : lineWidth > width;
        if (tooWide && !continues)
            return i == 0 ? 1 : MendLineEnd(text, i, rules, isLast);
        if (lineWidth > width && !overflow)
            overflow = i;
        if (runWidth > width)
            return overflow;
    }
    return !isLast ? 0 : overflow ? beforeRun(runStart) : text.size();
}

/// Where the lines end that begin in about `units` units at `from`: at least one, unless `from` is `end` or
/// the text cannot be read. `read`, when given, gets the characters that were read from `from`, which reach at
/// least to the last line's end.
std::vector<DWORD> BreakLines(const TextSource& source, DWORD from, DWORD end, DWORD units, const CQV_Font& font,
                              int width, LineRules rules = {}, Block* read = nullptr);

} // namespace qv::text
