/*
 * Checks how a container focuses, scrolls, redraws and routes input for the buttons it holds, and
 * how a scroll bar turns touches into steps. The buttons are placed in the container's own
 * coordinates, and OnScreen converts them to window coordinates with the current scroll position.
 * Container and buttons post under different messages, so a test can tell who reported what. Focus
 * marks are compared with OnScreen rectangles to make sure that the listing follows what is drawn.
 */
#include "core/controls/button.h"
#include "core/controls/container.h"
#include "core/controls/tests/control_test.h"
#include "platform/window/focus_marks.h"

namespace {

constexpr RECT kPlace = RECT::At(100, 100, 300, 200);
constexpr UINT kButtonMessage = WM_APP + 2;

/// Eight buttons, 56 pixels apart, of which three and a half fit.
class Container : public ControlTest {
protected:
    void SetUp() override
    {
        Show(container, CONTAINER_PARAM{.rect = kPlace});
        // Added from last to first on purpose: CONTAINER_BY_TOP sorts them by their top edge, so a
        // control's index in the container equals its index in buttons. The tests depend on that.
        for (int i = 7; i >= 0; --i) {
            // The button draws into the container's background, so its rectangle counts from the
            // container's corner and not from the window's.
            ASSERT_TRUE(buttons[i].Create(Window(), {container.GetWinBackground(), container.GetBkgndOffset(),
                                                     RECT::At(8, 8 + i * 56, 200, 48)}));
            buttons[i].AttachMessage(kButtonMessage, i);
            container.AddControl(&buttons[i], CONTAINER_BY_TOP);
        }
        container.Update();
    }

    RECT OnScreen(int index) const
    {
        // With no scrolling, button 2 has its top at 100 + 8 + 112 = 220; after scrolling by 100
        // it is at 120.
        return buttons[index].GetRect().Offset(kPlace.left, kPlace.top - container.GetScrollPos());
    }

    // Declared before the container, so the container, which is given pointers to them, is
    // destroyed first.
    std::array<CQV_Button, 8> buttons;
    CQV_Container container;
};

TEST_F(Container, ATapMovesTheFocusAndReachesTheControlUnderIt)
{
    const auto normal = Pixels(OnScreen(0));
    container.ChangeFocus(0);
    const auto focused = Pixels(OnScreen(0));
    // Throws away what ChangeFocus posted, leaving the messages of the tap.
    TakePosted();

    Tap(OnScreen(2).Center());
    EXPECT_THAT(TakePosted(),
                IsSupersetOf({Posted{kMessage, CTL_NOTIFY_PRESS, 2}, Posted{kMessage, CTL_NOTIFY_CHANGED, 2},
                              Posted{kButtonMessage, CTL_NOTIFY_CLICK, 2}}));
    EXPECT_EQ(container.GetFocusedID(), 2);
    EXPECT_NE(normal, focused);
    EXPECT_EQ(Pixels(OnScreen(0)), normal);
    EXPECT_EQ(Pixels(OnScreen(2)), focused);
}

TEST_F(Container, MovesTheFocusAmongThoseThatTakeItAndScrollsItIntoView)
{
    const RECT below = RECT::At(kPlace.left, kPlace.bottom, 300, 40);
    const auto untouched = Pixels(below);
    buttons[1].Disable(true);
    const struct {
        int step;
        bool wrap;
        // Starting with nothing focused, a step back lands on the last button. Steps count only
        // controls that can take the focus: from 0 one step passes the disabled 1 and reaches 2,
        // and from 5 five steps back go 4, 3, 2, 0 and, wrapping, 7.
        int focus;
    } moves[] = {{-1, false, 7}, {1, false, 7}, {1, true, 0}, {1, true, 2}, {3, true, 5}, {-5, true, 7}};
    for (const auto& move : moves) {
        container.MoveFocus(move.step, move.wrap);
        ASSERT_EQ(container.GetFocusedID(), move.focus);
        // The intersection equals the button only when the whole of it is in view.
        EXPECT_EQ(OnScreen(move.focus).Intersection(kPlace), OnScreen(move.focus));
    }
    // A button half in view at the lower edge must not paint past the container.
    EXPECT_EQ(Pixels(below), untouched);
}

TEST_F(Container, AControlScrolledOutOfSightShowsNoFocusMark)
{
    const auto marksSeen = [] {
        std::vector<RECT> marks;
        for (const auto& mark : qv::platform::ListFocusMarks())
            marks.push_back(mark.rect);
        return marks;
    };
    container.ChangeFocus(0);
    ASSERT_THAT(marksSeen(), ElementsAre(OnScreen(0)));

    // The focus leaves a control in the step that scrolls it away: it is never drawn without its mark.
    container.ChangeFocus(7);
    ASSERT_GT(container.GetScrollPos(), 0);
    EXPECT_THAT(marksSeen(), ElementsAre(OnScreen(7)));

    // Dragged back to the top, the focused control is out of sight and shows no mark until it comes back.
    const POINT rim{kPlace.right - 4, kPlace.top + 4};
    // The drag starts at the right-hand rim, beside the buttons. The limit of ten drags ends the
    // loop even if the container stops scrolling.
    for (int drags = 0; drags < 10 && container.GetScrollPos() > 0; ++drags)
        Drag(rim, rim + POINT{0, 90});
    ASSERT_EQ(container.GetScrollPos(), 0);
    ASSERT_EQ(container.GetFocusedID(), 7);
    EXPECT_THAT(marksSeen(), IsEmpty());
}

// What the listing holds is what the screen shows: a control redrawn alone leaves the others' marks as they
// stand, and a container whose picture has gone (a console that hides itself) takes its parts' marks along.
TEST_F(Container, ListsTheMarkThatIsDrawnAndNoneThatHasGone)
{
    const auto marksSeen = [] {
        std::vector<RECT> marks;
        for (const auto& mark : qv::platform::ListFocusMarks())
            marks.push_back(mark.rect);
        return marks;
    };
    container.ChangeFocus(0);
    const auto focused = Pixels(OnScreen(0));
    // Redraws control 1 alone; the mark of control 0 must survive because its pixels were left
    // untouched.
    container.UpdateControl(nullptr, 1);
    ASSERT_EQ(Pixels(OnScreen(0)), focused);
    EXPECT_THAT(marksSeen(), ElementsAre(OnScreen(0))) << "the ring drawn is still there";

    container.PaintedNowhere();
    EXPECT_THAT(marksSeen(), IsEmpty()) << "the picture that held the ring has gone";
    container.Update();
    EXPECT_THAT(marksSeen(), ElementsAre(OnScreen(0))) << "drawn again, the ring is back";
}

TEST_F(Container, KeysGoToTheFocusedControlOrMoveTheFocus)
{
    Clear();
    // Hosts the key handler alone, so the container gets no other messages by this route.
    Host([&](MSG& msg) { return container.HandleKeyMessage(msg); });
    // The hold moves the focus down to button 2, LEFT takes it back to 1, and OK clicks that one.
    // ESC is not used, so the container must hand it back.
    Hold(APP_KEY_DOWN, 3);
    Press(APP_KEY_LEFT);
    Press(APP_KEY_OK);
    EXPECT_FALSE(Press(APP_KEY_ESC));
    EXPECT_THAT(TakeValues(CTL_NOTIFY_CLICK), ElementsAre(1));
}

TEST_F(Container, DraggingScrollsAndClicksNothing)
{
    const POINT from = OnScreen(2).Center();
    Drag(from, from - POINT{0, 100});
    EXPECT_EQ(container.GetScrollPos(), 100);
    EXPECT_THAT(TakeValues(CTL_NOTIFY_CLICK), IsEmpty());

    // OnScreen now allows for the scroll of 100, so the tap hits button 4 where it has moved to.
    Tap(OnScreen(4).Center());
    EXPECT_THAT(TakeValues(CTL_NOTIFY_CLICK), ElementsAre(4));
}

TEST_F(Container, RedrawsItsControlsWithoutAMessageOfItsOwn)
{
    // With message 0 the container reports nothing, yet it must still repaint when one of its
    // controls asks for it.
    container.AttachMessage(0);
    const auto shown = Pixels(OnScreen(1));
    buttons[1].Hide(/*hide=*/true, /*redraw=*/true);
    EXPECT_THAT(TakePosted(), IsEmpty());
    EXPECT_NE(Pixels(OnScreen(1)), shown);
}

TEST_F(Container, HoldsFiftyControlsAtMost)
{
    // The same button is added again and again: the limit counts entries, and a duplicate is not
    // refused.
    while (container.GetControlCount() < CQV_Container::kMaxControls)
        ASSERT_TRUE(container.AddControl(&buttons[0]));
    EXPECT_FALSE(container.AddControl(&buttons[0]));
}

class ScrollBar : public ControlTest {};

TEST_F(ScrollBar, TurnsPagesTowardsATouchAndFollowsItsThumb)
{
    CQV_ScrollBar bar;
    Show(bar, SCRBAR_PARAM{.rect = RECT::At(0, 0, 16, 400)});
    // Until a total is set there is nothing to scroll, and the bar lets the touch go.
    EXPECT_FALSE(Tap({8, 200}));
    bar.SetTotalStep(900);
    bar.SetAddend(10, 100);

    PenDown({8, 130});
    // Thirty ticks would allow many more pages, but paging stops at 300 of 900, a third of the
    // way, which is about where y = 130 lies on a bar of 400.
    LongPressTicks(30);
    PenUp({8, 130});
    EXPECT_THAT(TakeValues(CTL_NOTIFY_STEP), ElementsAre(100, 200, 300));

    // Multiplied by a bar length of 400 this total no longer fits in 32 bits, so the drag checks
    // the arithmetic as well. It ends at y = 470, below the bar, and the step must stop at the
    // total.
    bar.SetTotalStep(2'000'000'000);
    bar.SetOwnerRedraw(true);
    Drag(bar.GetThumbRect().Center(), {8, 470});
    EXPECT_EQ(bar.GetCurStep(), 2'000'000'000);
    EXPECT_EQ(bar.GetThumbRect().bottom, 400);
    EXPECT_THAT(TakeCodes(), Contains(CTL_NOTIFY_SCRBAR_REDRAW));
}

} // namespace
