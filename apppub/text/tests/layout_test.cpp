/*
 * Checks the parts of the layout that need neither a window nor a file: line breaking, the judging
 * of encodings, the blanking of characters, the line table and the page arithmetic. Most tests
 * walk a table of inputs and expected results. Line breaking is measured with a made-up width for
 * each character in place of a font, so the expected lengths can be worked out by hand.
 */
#include "apppub/text/line_breaker.h"
#include "apppub/text/line_table.h"
#include "apppub/text/page_model.h"

#include <gmock/gmock.h>

namespace {

using namespace qv::text;
using namespace std::literals;

// Widths are in units, while the expected lengths count characters. Curly quotes and dashes lie
// above 0x2000 and take two units, as Chinese characters do; accented Latin and Cyrillic letters
// take one.
int UnitWidth(char32_t character)
{
    return character == U'\u0301' ? 0 : character >= 0x2000 ? 2 : 1;
}

// Two cases traced: "fold it over" would fill 12 units exactly, but the full stop may not begin a
// line, so "over." goes down whole and 8 characters stay. In the Chinese text of width 4 the
// second character goes down with its full stop, giving 1, 2, 1. A width of 0 still takes one
// character a line, and accents of no width are cut at kLongestLine, because they would never fill
// a line.
TEST(LineBreaker, KeepsRunsWholeAndAlwaysAdvances)
{
    const struct {
        std::u32string text;
        int width;
        std::vector<std::size_t> lengths;
    } cases[] = {
        {U"hello world", 9, {6, 5}},
        {U"hello world", 11, {11}},
        {U"abcdefghijkl", 5, {5, 5, 2}},
        {U"a bcdefghij", 5, {5, 5, 1}},
        {U"xy\r\nz", 9, {4, 1}},
        {U"xy\n\rz\r", 9, {3, 1, 2}},
        {U"ab cdef\r\ng", 5, {3, 6, 1}},
        {U"on 2012-10-01", 11, {3, 10}},
        {U"is 3.5kg", 7, {6, 2}},
        {U"да привет", 7, {3, 6}},
        {U"un café noir", 6, {3, 5, 4}},
        {U"中文可以断开", 5, {2, 2, 2}},
        {U"fold it over. The", 12, {8, 9}},
        {U"it over.) Yes", 8, {3, 7, 3}},
        {U"abcde.", 5, {5, 1}},
        {U"ab .", 3, {3, 1}},
        {U"中文。好", 4, {1, 2, 1}},
        {U"中a", 0, {1, 1}},
        {U"ab中c", 4, {3, 1}},
        {U"ab😀c", 4, {2, 2}},
        {U"😀", 1, {1}},
        {std::u32string(kLongestLine + 5, U'\u0301'), 9, {kLongestLine, 5}},
    };
    for (const auto& [text, width, expected] : cases) {
        std::vector<std::size_t> lengths;
        // NOLINTNEXTLINE(bugprone-infinite-loop): the condition measures what the body takes off
        for (std::u32string_view rest = text; const auto length = GetOneLineNumber(rest, true, width, UnitWidth);) {
            lengths.push_back(length);
            // A length of 0 ends the loop. Were it returned before the text is used up, the list
            // would come out short and the comparison would fail.
            rest.remove_prefix(length);
        }
        EXPECT_EQ(lengths, expected) << testing::PrintToString(text);
    }
}

std::vector<std::size_t> LineLengths(std::u32string_view text, int width, LineRules rules)
{
    std::vector<std::size_t> lengths;
    // NOLINTNEXTLINE(bugprone-infinite-loop): the condition measures what the body takes off
    for (std::u32string_view rest = text; const auto length = GetOneLineNumber(rest, true, width, UnitWidth, rules);) {
        lengths.push_back(length);
        rest.remove_prefix(length);
    }
    return lengths;
}

TEST(LineBreaker, KeepsQuotesAndDashesWithTheirWordsUnlessTheOlderRulesAreAskedFor)
{
    const struct {
        std::u32string text;
        int width;
        // `lengths` is for the default rules, `before` for the older ones. With "a well-known" in
        // 6 units the older rules fill the line with "a well" and begin the next with the hyphen;
        // the default ones give "a ", "well-" and "known".
        std::vector<std::size_t> lengths, before;
    } cases[] = {
        {U"say \u201Chi\u201D", 6, {4, 4}, {5, 3}},    // no line ends with an opening quote
        {U"ab \u201Chi\u201D", 7, {3, 4}, {6, 1}},     // nor begins with a closing one
        {U"ok yes \u2014 no", 7, {3, 6, 2}, {7, 4}},   // nor with a dash after a space
        {U"a well-known", 6, {2, 5, 5}, {6, 6}},       // nor with a hyphen
        {U"ab cd \u2014 ef", 5, {3, 4, 3}, {5, 3, 2}}, // also where a space does not fit
        {U"said \"hi\"", 7, {5, 4}, {6, 3}},           // straight quotes open after a space
        {U"I don't", 5, {2, 5}, {5, 2}},               // and close after a word
        {U"\u201Chi\u201D", 4, {3, 1}, {3, 1}},        // what cannot be helped
        {U"\u00AB mot \u00BB", 6, {6, 1}, {6, 1}},
    };
    for (const auto& [text, width, lengths, before] : cases) {
        EXPECT_EQ(LineLengths(text, width, {}), lengths) << testing::PrintToString(text);
        EXPECT_EQ(LineLengths(text, width, kRulesBeforeQuotes), before) << testing::PrintToString(text);
    }
}

// With false for the second argument more text may follow, and 0 asks for it. "ab cdefg" shows
// why: a run of five letters fits a line of its own and would leave "ab " behind, but a sixth
// letter would make it too long for any line, and it would be cut right here after "ab cd". A
// final \r may still be followed by its \n.
TEST(LineBreaker, WaitsForWhatDecidesTheLine)
{
    for (const auto text : {U"short"sv, U"ab cdefg"sv, U"ab\r"sv, U"abcde  "sv})
        EXPECT_EQ(GetOneLineNumber(text, false, 5, UnitWidth), 0u) << testing::PrintToString(text);
}

TEST(Encoding, IsJudgedByTheMarkOrTheBytes)
{
    // A mark decides even when the bytes after it are not valid, and a character cut off at the
    // end does not count against UTF-8. The mark FE FF is not taken as one, so its length is 0.
    const struct {
        std::string_view bytes;
        UINT type;
        DWORD markLength;
    } cases[] = {
        {"ab", TXTDSP_CODE_ANSI, 0},
        {"plain", TXTDSP_CODE_UTF8, 0},
        {"\xEF\xBB\xBF\xFF\xFF", TXTDSP_CODE_UTF8, 3},
        {"\xFF\xFEx\0"sv, TXTDSP_CODE_UNICODE, 2},
        {"\xFE\xFF\0x"sv, TXTDSP_CODE_ANSI, 0},
        {"a\xB0\xA1z", TXTDSP_CODE_ANSI, 0},
        {"é\xE4\xB8", TXTDSP_CODE_UTF8, 0},
        {"caf\xE9", TXTDSP_CODE_ANSI, 0},
    };
    for (const auto& [bytes, type, markLength] : cases) {
        EXPECT_EQ(DetectEncoding(bytes).type, type) << bytes;
        EXPECT_EQ(DetectEncoding(bytes).markLength, markLength) << bytes;
    }
}

TEST(Encoding, BlanksKeepTheirLengthAndSpareTrailBytes)
{
    std::string bytes = "a\t#\xA3\xA1\x81#\r\n";
    // The second # follows the lead byte 0x81 and so belongs to a two-byte character; it must
    // stay. The pair A3 A1 becomes the full-width blank A1 A1, which keeps every later address
    // where it was.
    AnsiRules{CP_GBK, {'#', 0xA3A1}}.Blank(bytes);
    EXPECT_EQ(bytes, "a  \xA1\xA1\x81#\r\n");
}

TEST(LineTable, CorrectsABookmarksLineNumberWhenTheHeadIsWhole)
{
    LineTable table(3, 40, 7);
    table.Append(std::vector<DWORD>{50, 60});
    table.AppendToHead(std::vector<DWORD>{20});
    EXPECT_EQ(table.JoinHead(), 0);
    EXPECT_EQ(table.Address(8), 50u);

    table.AppendToHead(std::vector<DWORD>{40});
    // The head turned out to be two lines, 3 to 20 and 20 to 40, so the bookmarked line is number
    // 2 and not 7: a correction of -5. It is given once.
    EXPECT_EQ(table.JoinHead(), -5);
    EXPECT_EQ(table.JoinHead(), 0);
    EXPECT_EQ(table.LineCount(), 4u);
    EXPECT_EQ(table.Address(0), 3u);
    EXPECT_EQ(table.LineAt(55), 3u);
}

TEST(PageModel, SnapsToLinesWithinThePages)
{
    const PageModel pages{.lineHeight = 40, .lineGap = 10, .linesPerPage = 10, .lines = 25};
    EXPECT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(pages.GetLastPageTop(), 801);
    for (const auto& [top, snapped] : {std::pair{-5, 0}, {29, 0}, {30, 40}, {5000, 800}})
        EXPECT_EQ(pages.CheckTextTop(top), snapped) << top;
}

} // namespace
