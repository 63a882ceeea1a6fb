/*
 * Drives a selector by taps and keys and checks the values it reports, the index it writes out,
 * the request it makes for its pop-up list and the pixels of its focus. Taps are given in window
 * coordinates, so with a row 300 wide, x = 10 hits the left arrow and x = 290 the right one.
 */
#include "core/controls/container.h"
#include "core/controls/pop_menu_dlg_param.h"
#include "core/controls/tests/control_test.h"
#include "core/controls/text_sel.h"
#include "core/lists/pop_menu_data.h"

namespace {

constexpr RECT kRow = RECT::At(0, 0, 300, 48);

class TextSel : public ControlTest {
protected:
    CQV_TextSel selector;
};

TEST_F(TextSel, StepsRoundItsItemsByArrowsAndKeys)
{
    Show(selector, TXTSEL_PARAM{.rect = kRow});
    for (const auto* item : {u"Small", u"Medium", u"Large"})
        selector.AddItem(item);
    EXPECT_FALSE(Press(APP_KEY_RIGHT));
    EXPECT_FALSE(selector.SetCurStep(3));

    // From item 0 the left arrow wraps to 2, the right arrow wraps back to 0 and the Right key
    // goes on to 1. With the keys reversed, Right then steps back to 0.
    Tap({10, 24});
    Tap({290, 24});
    Press(APP_KEY_RIGHT);
    ChangeKeys([](auto& keys) { keys.TXTSEL_REV_LR = 1; });
    Press(APP_KEY_RIGHT);
    EXPECT_THAT(TakeValues(), ElementsAre(2, 0, 1, 0));
}

TEST_F(TextSel, InNumberModeReportsValuesAndOutputsIndexes)
{
    Show(selector, TXTSEL_PARAM{.rect = kRow, .type = TXTSEL_NUMBER});
    DWORD index = 0;
    selector.AttachOutputData(&index);
    selector.SetNumber(1, 1, 31, u"%02d");
    selector.SetCurStep(30);
    // Step 30 does not exist among four items, so it is cut to 3, and 10 + 3 x 5 gives 25. A lone
    // "%" is a unit, not a format.
    selector.SetNumber(10, 5, 4, u"%");
    EXPECT_EQ(selector.GetItemText(selector.GetCurStep()), u"25%");

    Tap({10, 24});
    EXPECT_THAT(TakeValues(), ElementsAre(20));
    EXPECT_EQ(index, 2u);
}

TEST_F(TextSel, PopsItsListUpAtItsPlaceOnTheScreen)
{
    CQV_Container container;
    Show(container, CONTAINER_PARAM{.rect = RECT::At(200, 100, 400, 300)});
    ASSERT_TRUE(selector.Create(Window(), {.rect = kRow}));
    selector.AttachMessage(kMessage + 1);
    selector.SetNumber(1901, 1, 150);
    container.AddControl(&selector);

    POPMENU_DLG_PARAM request;
    int answer = -1;
    CORE_CALLBACKS callbacks = Core_GetCallbacks();
    // Stands in for the real menu: it keeps the request and returns `answer`, where -1 means
    // nothing was chosen.
    callbacks.pfnPopMenuEx = [&](CQV_PopMenuData&, const POPMENU_DLG_PARAM& param, HWND) {
        request = param;
        return answer;
    };
    Core_SetCallbacks(callbacks);

    Tap({350, 124});
    EXPECT_EQ(request.point, (POINT{200, 146}));
    EXPECT_EQ(request.width, 300);
    EXPECT_EQ(request.maxHeight, kScreen.cy - 146) << "down to the screen's foot";
    selector.SetPopListBottom(200);
    Tap({350, 124});
    EXPECT_EQ(request.maxHeight, 300 - 146) << "down to the line it was given, where its rectangle counts";
    EXPECT_FALSE(selector.IsChangedByPopList());

    // Index 99 is the value 1901 + 99 = 2000, and the value is what the message carries.
    answer = 99;
    Press(APP_KEY_OK);
    EXPECT_THAT(TakePosted(), Contains(Posted{kMessage + 1, CTL_NOTIFY_CHANGED, 2000}));
    EXPECT_TRUE(selector.IsChangedByPopList());
    Press(APP_KEY_LEFT);
    EXPECT_FALSE(selector.IsChangedByPopList());
}

TEST_F(TextSel, ARowsFocusEndsWhereItsValueEnds)
{
    // The box runs from 120 to 300. The two strips compared below each begin one pixel inside an
    // end of it.
    Show(selector, TXTSEL_PARAM{.rect = kRow, .textBegin = 120});
    selector.AddItem(u"On");
    selector.SetTitle(u"Sound");
    selector.Focused(true, /*redraw=*/true);
    // Both ends of the value look alike: no band of the focus alone past its end.
    EXPECT_EQ(Pixels(RECT::At(kRow.right - 3, 20, 2, 8)), Pixels(RECT::At(121, 20, 2, 8)));
}

} // namespace
