/*
 * Tests the helpers that controls share: stepping through a range, moving the focus through a list
 * of controls, routing a touch to a list, and scrolling a text too wide for its room. The list
 * helpers work on plain arrays of buttons and skip those that cannot take the focus. The scrolling
 * text keeps its state in CTL_SCROLL_TEXT, which the caller advances after each drawing.
 */
#include "core/controls/button.h"
#include "core/controls/tests/control_test.h"
#include "platform/graphics/gdi.h"

namespace {

class Ctl : public ControlTest {};

TEST_F(Ctl, StepsStopAtTheEndAndWrapOnlyFromThere)
{
    // A negative by stands for CTL_SubStep. From 8 of 10, adding 4 stops at 9 and does not wrap;
    // only a step that starts on 9 goes to 0. In a range of one there is nowhere to go, so the
    // result is false.
    const struct {
        DWORD from, total;
        int by;
        bool noLoop;
        DWORD to;
    } cases[] = {
        {3, 10, 4, false, 7},  {8, 10, 4, false, 9},  {9, 10, 4, false, 0},  {9, 10, 1, true, 9},  {0, 1, 1, false, 0},
        {3, 10, -2, false, 1}, {1, 10, -4, false, 0}, {0, 10, -4, false, 9}, {0, 10, -1, true, 0},
    };
    for (const auto& c : cases) {
        DWORD step = c.from;
        const bool moved =
            c.by > 0 ? CTL_AddStep(step, c.total, c.by, c.noLoop) : CTL_SubStep(step, c.total, -c.by, c.noLoop);
        EXPECT_EQ(step, c.to) << c.from << " by " << c.by;
        EXPECT_EQ(moved, c.to != c.from) << c.from << " by " << c.by;
    }
}

TEST_F(Ctl, TheFocusPassesOverControlsThatCannotTakeIt)
{
    // The fifth button is never created and must be skipped like the disabled and the hidden one,
    // which leaves 0 and 3. So the walk goes back to 3, wraps forward to 0, forward to 3 and back
    // to 0.
    std::array<CQV_Button, 5> buttons;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(buttons[i].Create(Window(), {.rect = RECT::At(i * 100, 0, 90, 48)}));
    buttons[1].Disable(true);
    buttons[2].Hide(true);

    std::vector<int> visited;
    for (const bool forward : {false, true, true, false}) {
        EXPECT_TRUE(CTLLST_MoveFocus(buttons, forward));
        visited.push_back(CTLLST_GetFocID(buttons));
    }
    EXPECT_THAT(visited, ElementsAre(3, 0, 3, 0));
    EXPECT_FALSE(CTLLST_MoveFocus(buttons, /*forward=*/false, /*wrap=*/false));

    // Index 5 is past the end: it is returned as given, and no control keeps the focus.
    EXPECT_EQ(CTLLST_ChangeFocus(0, 5, buttons), 5);
    EXPECT_EQ(CTLLST_GetFocID(buttons), -1);
}

TEST_F(Ctl, ATouchLeavesOneControlOfAListFocused)
{
    std::array<CQV_Button, 2> buttons;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(buttons[i].Create(Window(), {.rect = RECT::At(i * 100, 0, 90, 48)}));
    Host([&](MSG& msg) { return CTLLST_PreTranslateMessage(buttons, msg); });

    // Button 1 is focused first, so the second tap must also take its focus away.
    Tap({120, 20});
    Tap({20, 20});
    EXPECT_TRUE(buttons[0].IsFocused());
    EXPECT_FALSE(buttons[1].IsFocused());
}

TEST_F(Ctl, AWideTextRestsScrollsToItsEndAndStartsOver)
{
    const std::u16string text = u"0123456789";
    const qv::WindowDC dc(Window());
    // Exactly as wide as the last eight digits, so scrolling ends after two characters.
    const RECT room = RECT::At(0, 0, GetTextExtent(dc, u"23456789").cx, 30);
    // One tick of rest explains why the first and the last position each appear twice in the
    // result.
    g_pCoreUI->COM.TXTSCROLL_STAY_COUNT = 1;

    CTL_SCROLL_TEXT scroll;
    std::vector<std::string> shown;
    for (int tick = 0; tick < 6; ++tick) {
        TakeTexts();
        CTL_ScrollText(scroll, dc, text, room, DT_SINGLELINE);
        shown.push_back(TakeTexts().at(0));
        scroll.Advance(text);
    }
    EXPECT_THAT(shown, ElementsAre("0123456789", "0123456789", "123456789", "23456789", "23456789", "0123456789"));
}

} // namespace
