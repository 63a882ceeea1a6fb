/*
 * Plays strokes with chosen times into a text display and checks the outcome through the display's
 * state, single screen pixels and the notices its window has received. SetUp opens 500 numbered
 * lines; a case that needs another text or an editor calls Create again. Drag plays a whole
 * stroke, while Stroke leaves the finger down so that a case can look or go on before the finger
 * lifts. Inertia runs on a thread of its own, so cases that depend on it wait for a log line or a
 * condition.
 */
#include "apppub/text/tests/display_test.h"

namespace {

using Heard = qv::Listener::Heard;
using testing::Contains;

class TextTouch : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        Create(TXTDSP_TYPE_FILE);
        Open(NumberedLines(500));
    }

    // One pixel answers for an area, so ask only where the paper is otherwise bare: the numbered
    // lines are short and leave everything from x = 200 blank.
    bool IsPaper(int x, int y) { return device.Pixel(x, y) == qv::ScreenColor(kPaper); }
};

TEST_F(TextTouch, ASlowDragStopsAndAFlingGoesOn)
{
    EXPECT_FALSE(Tap({400, 400}));
    Drag({400, 400}, {400, 200}, 60'000);
    // A line is 40 pixels high, so 200 pixels are exactly 5 lines and the slow stroke has added
    // nothing.
    EXPECT_EQ(text.GetCurLineID(), 5u);
    EXPECT_THAT(window.Take(), Contains(Heard{kNotify, TXTDSP_NOTIFY_DRAG_BEGAN}));

    Drag({400, 400}, {400, 200}, 100);
    ASSERT_TRUE(device.WaitLog("AutoDragingInThread: end!"));
    EXPECT_GT(text.GetCurLineID(), 12u);
}

TEST_F(TextTouch, TextPulledPastItsStartBouncesBack)
{
    Drag({400, 100}, {400, 400}, 60'000);
    ASSERT_TRUE(device.WaitLog("AutoDragingInThread: end!"));
    EXPECT_EQ(Shown().size(), 10u);
    EXPECT_EQ(text.GetCurLineID(), 0u);
}

TEST_F(TextTouch, ACurlTurnsThePageOrFallsBack)
{
    text.SetSlideTurnPage(true);
    text.SetTurnPageAnimation(true);
    // The rows build on each other, as each starts on the page the last one left. From x = 700, 20
    // pixels to the left fall back and 21 turn to page 2. A stroke to the right from x = 500 stays
    // on page 2, and one from x = 100 returns to page 1.
    const struct {
        POINT from, to;
        DWORD page;
    } strokes[] = {
        {{100, 300}, {250, 250}, 1}, // nothing before the first page
        {{700, 450}, {680, 300}, 1}, {{700, 450}, {679, 300}, 2}, {{500, 450}, {700, 300}, 2},
        {{100, 450}, {400, 300}, 1}, {{700, 300}, {100, 300}, 1}, // level swipes lift no corner, nor turn
        {{300, 300}, {500, 300}, 1},
    };
    for (const auto& [from, to, page] : strokes) {
        Drag(from, to, 100);
        EXPECT_EQ(text.GetCurPageID(), page) << from.x << " to " << to.x;
        for (int x = 200; x < 760; x += 20)
            ASSERT_TRUE(IsPaper(x, 400)) << "a curl is left on the screen";
    }
    Drag({400, 400}, {400, 200}, 100);
    EXPECT_EQ(text.GetCurPageID(), 2u);
}

TEST_F(TextTouch, ASlowLevelStrokeSelects)
{
    text.SetReverse(true);
    Drag({140, 120}, {76, 120}, 60'000);
    EXPECT_EQ(text.GetReversedText(), u"0001");
    EXPECT_FALSE(IsPaper(100, 105));
    EXPECT_THAT(window.Take(), Contains(Heard{kNotify, TXTDSP_NOTIFY_SELECTED}));

    Stroke({76, 120}, {140, 120}, 60'000);
    // The finger is still down, so this move carries the selection into the next line. The line
    // break adds no characters: "0001" and "line" join directly.
    Send(WM_MOUSEMOVE, 0, LParamFromPoint({71, 160}));
    EXPECT_EQ(text.GetReversedText(), u"0001line");
}

TEST_F(TextTouch, ABriskStrokeDoesNotSelectNorDoesOneAfterALongPress)
{
    text.SetReverse(true);
    text.SetSlideTurnPage(true);
    // With 200 the finger moves before any long press; with 2000 one is reported at 1000. Either
    // way the moves go from 140 to 76 at a pixel per millisecond, so the time spent resting must
    // not make the stroke count as slow.
    for (const DWORD rest : {200u, 2000u}) {
        const auto touch = [&](UINT message, POINT point, DWORD time) {
            MSG msg{.message = message, .lParam = LParamFromPoint(point), .time = time};
            text.PreTranslateMessage(msg);
        };
        CQV_Gesture::AddTouchDownPoint({140, 120}, 0);
        touch(WM_LBUTTONDOWN, {140, 120}, 0);
        if (rest > 1000)
            touch(WM_PUB_TOUCH_LONG_PRESS, {140, 120}, 1000);
        for (int x = 136; x >= 76; x -= 4) {
            const DWORD time = rest + 140 - x;
            CQV_Gesture::AddTouchMovePoint({x, 120}, time);
            touch(WM_MOUSEMOVE, {x, 120}, time);
        }
        EXPECT_EQ(text.GetReversedText(), u"") << rest;
    }
}

TEST_F(TextTouch, StrokesStayWithTheirPage)
{
    text.DispSpecificLine(13);
    text.SetPostilState(true);
    EXPECT_EQ(text.GetCurLineID(), 10u);
    Drag({300, 200}, {500, 200}, 100);
    EXPECT_FALSE(IsPaper(400, 200));
    text.DispSpecificPage(7);
    EXPECT_TRUE(IsPaper(400, 200));
    // Leaving the page has already stored its stroke, so nothing is left to save and the call
    // gives false.
    EXPECT_FALSE(text.SavePostil()) << "the jump has saved";
    Drag({300, 300}, {500, 300}, 100);

    // No call has saved the stroke on page 7, so closing the old text has to store it for the new
    // display to find.
    Create(TXTDSP_TYPE_FILE);
    Open(NumberedLines(500));
    text.DispSpecificPage(7);
    EXPECT_FALSE(IsPaper(400, 300));
    text.SetPostilShow(false);
    EXPECT_TRUE(IsPaper(400, 300));
    text.SetPostilShow(true);
    text.DispSpecificPage(1);
    EXPECT_FALSE(IsPaper(400, 200));
    EXPECT_TRUE(text.DelCurPostil());
    EXPECT_TRUE(IsPaper(400, 200));
}

TEST_F(TextTouch, LeavingPenModeSavesRedrawsAndTellsTheOwner)
{
    text.SetPostilState(true);
    Drag({300, 200}, {500, 200}, 100);
    // Empties the notices heard so far, so that the update found below comes from leaving pen
    // mode.
    window.Take();
    text.SetPostilState(false);
    EXPECT_FALSE(text.GetPostilState());
    EXPECT_FALSE(text.HasUnsavedPostil());
    EXPECT_THAT(window.Take(), Contains(Heard{kNotify, TXTDSP_NOTIFY_UPDATED}));
    EXPECT_FALSE(IsPaper(400, 200)) << "the strokes are still shown";
}

TEST_F(TextTouch, APagesFontIsStoredAsTheDisplaysFontAndReadEitherWay)
{
    constexpr std::string_view kDash = "\u2014";
    std::string words = "\xEF\xBB\xBF";
    // The word lengths, 1 to 7 and 2 to 6, repeat together only after 35 rounds, so line ends fall
    // at many different places around the dashes.
    for (int i = 0; i < 600; ++i)
        words += std::string(i % 7 + 1, 'w') + ' ' + std::string(kDash) + ' ' + std::string(i % 5 + 2, 'x') + ' ';
    const auto open = [&] {
        Create(TXTDSP_TYPE_FILE);
        Open(words);
        EXPECT_TRUE(device.WaitUntil([&] { return text.IsDecodedAll(); }));
    };
    const auto lineStarts = [&] {
        std::string firsts;
        // Addresses count bytes from the start of the file, byte order mark included, so they
        // index the string directly.
        for (DWORD line = 1; line < 60; ++line)
            firsts += words[text.GetAbsAddr(line)];
        return firsts;
    };
    open();
    text.SetPostilState(true);
    Drag({300, 200}, {500, 200}, 100);
    text.SetPostilState(false);

    constexpr std::size_t kFontField = 8 + 4;
    std::string index = device.Read("NandFlash/book_Index.qvf");
    ASSERT_GE(index.size(), kFontField + 4);
    EXPECT_EQ(index.substr(kFontField, 4), std::string({kFont, 0, 0, 0})) << "the font number alone";

    // As an index was written for a while: a mark of the line breaking above the font number.
    index[kFontField + 2] = '\1';
    device.Put("NandFlash/book_Index.qvf", index);
    open();
    EXPECT_EQ(lineStarts().find(kDash.front()), std::string::npos) << "every book keeps quotes and dashes";
    EXPECT_FALSE(IsPaper(400, 200)) << "the stroke is found";
}

TEST_F(TextTouch, StrokesOutlastAFailedSave)
{
    text.SetPostilState(true);
    Drag({300, 200}, {500, 200}, 100);
    device.Set("flash-free", "0");
    EXPECT_FALSE(text.SavePostil());
    EXPECT_TRUE(text.HasUnsavedPostil());

    device.Set("flash-free", "1000000");
    EXPECT_TRUE(text.SavePostil());
    text.Update();
    EXPECT_FALSE(IsPaper(400, 200));
}

TEST_F(TextTouch, TheEditorEditsAtItsCursor)
{
    Create(TXTDSP_TYPE_EDITOR);
    std::u16string note = u"ab\r\n😀d";
    // The text has 7 units, since the emoji takes two, and the cursor starts behind the last one.
    // That is why deleting forwards fails at first.
    ASSERT_TRUE(text.EditorInit(note, 10));
    EXPECT_FALSE(text.DelectAWChar(false));
    text.DispPrevPage();
    // In an editor DispPrevPage steps the cursor back over "d". Deleting backwards then has to
    // take both halves of the emoji at once.
    EXPECT_TRUE(text.DelectAWChar(true) && text.InsertText(u"xyzw"));
    // The note now holds 9 units, the most that a size of 10 allows.
    EXPECT_FALSE(text.InsertText(u"!"));
    EXPECT_EQ(note, u"ab\r\nxyzwd");

    Tap({5, 120});
    EXPECT_EQ(text.GetCursorIndex(), 4u);
    Send(WM_KEYUP, APP_KEY_UP, 0);
    EXPECT_FALSE(text.DelectAWChar(true));
    // A tap right of the first line puts the cursor before its line break, and deleting forwards
    // removes "\r\n" as one character.
    Tap({700, 50});
    EXPECT_TRUE(text.DelectAWChar(false));
    EXPECT_EQ(note, u"abxyzwd");
}

TEST_F(TextTouch, TheCursorStaysInSightAndBlinksAcrossRedraws)
{
    Create(TXTDSP_TYPE_EDITOR);
    std::u16string note = qv::FromUtf8(NumberedLines(20));
    ASSERT_TRUE(text.EditorInit(note, 999));
    EXPECT_EQ(Shown().back(), "line 0019");
    text.OpenCursor();
    text.Update();
    EXPECT_FALSE(IsPaper(32, 444));
    text.FlashCursor();
    EXPECT_TRUE(IsPaper(32, 444));
}

TEST_F(TextTouch, TheEditorsCursorHidesWhileItsTextIsDragged)
{
    Create(TXTDSP_TYPE_EDITOR);
    std::u16string note = qv::FromUtf8(NumberedLines(20));
    ASSERT_TRUE(text.EditorInit(note, 999));
    text.OpenCursor();
    text.Update();
    ASSERT_FALSE(IsPaper(32, 444));
    Stroke({400, 300}, {400, 260}, 60'000);
    EXPECT_TRUE(IsPaper(32, 404)) << "the cursor does not ride along";
    CQV_Gesture::AddTouchUpPoint({400, 260}, 0);
    Send(WM_LBUTTONUP, 0, LParamFromPoint({400, 260}));
    // The text may settle one line further up or slide back, so the cursor may return at either
    // height.
    EXPECT_TRUE(device.WaitUntil([&] { return !IsPaper(32, 404) || !IsPaper(32, 444); }))
        << "the cursor is back once the text has settled";
}

} // namespace
