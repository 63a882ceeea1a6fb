/*
 * Checks text by drawing it white into a small black picture and examining the pixels, either as
 * letters or as the box around all ink. Expected positions come from measured widths, so the tests
 * depend on few facts about the fonts. Line breaking is tested directly on the layout, without
 * drawing. The last tests cover what is shared between threads: the glyph cache and the list of
 * drawn texts, which has to be emptied before it is checked.
 */
#include "platform/graphics/monitor.h"
#include "platform/graphics/tests/pictures.h"
#include "platform/graphics/text_layout.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace qv::test {
namespace {

using namespace platform;

constexpr int kLine = 24; // Of the default font.

int WidthOf(std::u16string_view text)
{
    return MeasureText({}, text).cx;
}

Surface Written(std::u16string_view text, const RECT& box, UINT format, LOGFONT font = {})
{
    Surface picture({200, 100}, PixelFormat::Rgb24);
    const ScopedFont selected(picture.Dc(), CreateFontIndirect(font));
    SetTextColor(picture.Dc(), kWhite);
    DrawText(picture.Dc(), text, box, format);
    return picture;
}

// The right and bottom edges lie one past the last inked pixel. A blank picture gives the
// rectangle as it was to begin with.
RECT InkOf(const Surface& picture)
{
    RECT ink;
    for (int y = 0; y < picture.Size().cy; ++y) {
        for (int x = 0; x < picture.Size().cx; ++x) {
            if (ColorAt(picture.Pixels(), x, y) != kBlack)
                ink = ink.Union(RECT::At(x, y, 1, 1));
        }
    }
    return ink;
}

TEST(Text, AStringIsMeasuredAndDrawnAsItsCharactersOneAfterAnother)
{
    // Holds a pair that fonts like to kern, a possible ligature, a tab and several scripts. Each
    // character must be a single UTF-16 unit, as the loop measures one unit at a time.
    const std::u16string_view text = u"AV fi\t汉Ж♞.";
    const OwnedDC dc(CreateCompatibleDC());
    int sum = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        RECT cell;
        EXPECT_EQ(DrawText(dc, text.substr(i, 1), &cell, DT_CALCRECT | DT_SINGLELINE | DT_BOTTOM | DT_EDITCONTROL),
                  kLine);
        EXPECT_GT(cell.right, 0);
        sum += cell.right;
    }
    EXPECT_EQ(GetTextExtent(dc, text), (SIZE{sum + WidthOf(u"."), kLine}));
    // The loop leaves out the full stop, so sum is where it begins. Drawn alone from there, its
    // ink must end where that of the whole string ends.
    EXPECT_EQ(InkOf(Written(text, {0, 0, 200, 100}, 0)).right, InkOf(Written(u".", {sum, 0, 200, 100}, 0)).right);
    EXPECT_EQ(MeasureText({.lfHeight = -24}, u"汉\u3000，").cx, 3 * 24);
}

TEST(Text, EachFontFileAndWeightGivesSmoothGlyphsOfItsOwn)
{
    const auto look = [](std::u16string_view text, LONG weight) {
        return Spelled(Written(text, {0, 0, 200, 100}, 0, {40, weight}).Pixels());
    };
    // A private-use character stands for one without a glyph, so that the texts below can be shown
    // to have real ones.
    const Rows missing = look(u"\U0010FFFD", FW_NORMAL);
    for (const std::u16string_view text : {u"g", u"汉", u"♞"}) {
        const Rows normal = look(text, FW_NORMAL);
        EXPECT_NE(normal, missing);
        EXPECT_NE(normal, look(text, FW_BOLD));
        // A '?' beside a 'W' is a partly covered pixel next to a full one, the sign of a smooth
        // edge.
        EXPECT_TRUE(std::ranges::any_of(normal, [](const std::string& row) { return row.find("?W") != row.npos; }));
    }
}

TEST(Text, IsPlacedInItsRectangleAndCutToIt)
{
    const RECT box{10, 10, 190, 90};
    const RECT plain = InkOf(Written(u"Hi\nHi", box, 0));
    // The box is 80 high and two lines take 48, which leaves 32: centring moves the ink down by 16
    // and DT_BOTTOM by all 32.
    const POINT spare{box.Width() - WidthOf(u"Hi"), box.Height() - 2 * kLine};
    EXPECT_EQ(InkOf(Written(u"Hi\nHi", box, DT_CENTER | DT_VCENTER)), plain.Offset(spare.x / 2, spare.y / 2));
    EXPECT_EQ(InkOf(Written(u"Hi\nHi", box, DT_RIGHT | DT_BOTTOM)), plain.Offset(spare));

    const RECT tight{10, 10, 30, 22};
    // The union equals the rectangle just when no ink lies outside it.
    EXPECT_EQ(InkOf(Written(u"HHHH", tight, 0)).Union(tight), tight);
    EXPECT_GT(InkOf(Written(u"HHHH", tight, DT_NOCLIP)).right, tight.right);
}

TEST(Text, BreaksIntoLines)
{
    // The box is as wide as asWideAs and has room for the given number of lines. "well-known"
    // breaks after its hyphen although more would fit, and 三 moves down with the full stop that
    // may not begin a line. In a box as narrow as "i", each character still gets a line and the
    // surrogate pair stays whole.
    const struct {
        std::u16string_view text, asWideAs;
        int lines;
        UINT format;
        std::string_view expected;
    } cases[] = {
        {u"one two  three", u"one two", 9, DT_WORDBREAK, "one two|three|"},
        {u"a\r\n\r\n b\n", u"", 9, DT_WORDBREAK, "a|| b|"},
        {u"a 0000000", u"000", 9, DT_WORDBREAK, "a|000|000|0|"},
        {u"well-known", u"well-kno", 9, DT_WORDBREAK, "well-|known|"},
        {u"一二三。四", u"一二三", 9, DT_WORDBREAK, "一二|三。四|"},
        {u"W\U0001F600", u"i", 9, DT_WORDBREAK, "W|\U0001F600|"},
        {u"too long for it", u"too long…", 1, DT_SINGLELINE | DT_END_ELLIPSIS, "too long…|"},
        {u"just fits", u"just fits", 1, DT_SINGLELINE | DT_END_ELLIPSIS, "just fits|"},
        {u"000 000 000", u"000…", 2, DT_WORDBREAK | DT_END_ELLIPSIS, "000|000…|"},
        {u"a\nb\nc", u"aaa", 2, DT_EDITCONTROL, "a|b|"},
    };
    for (const auto& c : cases) {
        std::string lines;
        for (const TextLine& line :
             LayOutText(Typeface({}), c.text, {0, 0, WidthOf(c.asWideAs), c.lines * kLine + 5}, c.format))
            lines += ToUtf8(line.text) + "|";
        EXPECT_EQ(lines, c.expected);
    }

    // "three" does not fit beside "one two", so the text takes two lines and the right edge moves
    // in to the wider one. The left and top edges stay, even with DT_CENTER.
    RECT measured = RECT::At(5, 7, WidthOf(u"one two t"), 0);
    DrawText(OwnedDC(CreateCompatibleDC()), u"one two three", &measured,
             DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_CENTER);
    EXPECT_EQ(measured, RECT::At(5, 7, WidthOf(u"one two"), 2 * kLine));
}

TEST(Text, ThreadsShareTheGlyphCacheEvenWhileItOverflows)
{
    const auto sample = [] { return Spelled(Written(u"Sample 汉", {0, 0, 200, 100}, 0).Pixels()); };
    // Taken before the other thread starts, so nothing disturbs the picture to compare with.
    const Rows expected = sample();
    std::atomic<bool> done = false;
    // Declared after done, so that it is joined before done goes away, also when the assertion
    // below leaves the test early.
    const std::jthread flood([&] {
        for (char16_t c = u'一'; c < u'一' + 100; ++c)
            Written({&c, 1}, {0, 0, 200, 100}, DT_VCENTER, {.lfHeight = 500});
        done = true;
    });
    while (!done)
        ASSERT_EQ(sample(), expected);
}

TEST(DrawnTexts, ListWhatWasDrawnOnceAndKeepTheLatestOfAFlood)
{
    // Drops what earlier tests drew.
    TakeDrawnTexts();
    CWnd hidden;
    ASSERT_TRUE(hidden.CreateWindow({0, 0, 99, 99}));
    DrawText(WindowDC(hidden.GetSafeHwnd()), u"unseen", RECT{0, 0, 99, 99}, 0);
    Written(u"measured", {}, DT_CALCRECT);
    EXPECT_FALSE(WaitForDrawnText("书", 0));

    std::jthread writer([] { Written(u"two\r\nlines 书", {0, 0, 99, 99}, 0); });
    EXPECT_TRUE(WaitForDrawnText("书", 60'000));
    // The exact list also shows that neither "unseen" nor "measured" was recorded. The line break
    // comes back as one space.
    EXPECT_EQ(TakeDrawnTexts(), Rows{"two lines 书"});
    EXPECT_EQ(TakeDrawnTexts(), Rows{});

    for (int i = 0; i < 100'000; ++i)
        RecordDrawnText(Format(u"line %d", i));
    const Rows latest = TakeDrawnTexts();
    EXPECT_EQ(latest.front(), Format("line %d", 100'000 - latest.size()));
    EXPECT_EQ(latest.back(), "line 99999");
}

} // namespace
} // namespace qv::test
