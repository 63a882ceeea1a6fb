/*
 * Feeds keys, taps, drags and long presses to a list control and checks the focus, the scroll
 * position and the messages that come of them. Show sets the list up afresh with an item count for
 * each page, which lets one test run several cases in turn. A released drag can keep the list
 * moving while messages are pumped, so tests that read a resting position call Settle first.
 * Taking the posted messages also empties them, so each expectation covers only what came since
 * the last take.
 */
#include "core/controls/button.h"
#include "core/lists/tests/list_test.h"
#include "platform/window/focus_marks.h"
#include "platform/window/wnd.h"

#include <algorithm>

namespace {

using testing::ElementsAre;

class ListKeys : public ListTest {
protected:
    // The keys start from whatever item has the focus, so a second call carries on where the first
    // one ended.
    std::vector<int> FocusAfterEach(std::initializer_list<APP_KEY> keys)
    {
        std::vector<int> foci;
        for (const APP_KEY key : keys) {
            Press(key);
            foci.push_back(m_list.GetFocItemID());
        }
        return foci;
    }
};

class ListTouch : public ListTest {
protected:
    /// Too slow for a flick.
    static constexpr DWORD kCrawlMs = 60'000;

    void Settle()
    {
        // A failed ASSERT leaves only this helper; the calling test runs on and may fail again on
        // its own checks.
        ASSERT_TRUE(qv::PumpUntil([this] { return !m_list.IsUpdating(); }));
    }
};

TEST_F(ListKeys, MoveAndChoose)
{
    Show({20});
    Press(APP_KEY_DOWN);
    EXPECT_THAT(TakeTexts(), ElementsAre("0.0", "0.1")) << "only the two rows are drawn";
    EXPECT_TRUE(ScreenIsUpToDate());
    Press(APP_KEY_OK);
    EXPECT_THAT(TakePosted(), ElementsAre(Changed(1), Chosen(1)));
    EXPECT_FALSE(Press(APP_KEY_MENU));

    // While page turning is off, left and right step by one item like up and down, and the focus
    // wraps from 0 to 19 and back.
    EXPECT_THAT(FocusAfterEach({APP_KEY_LEFT, APP_KEY_UP, APP_KEY_RIGHT}), ElementsAre(0, 19, 0));
    m_list.DisableTurnPage(false);
    // With page turning on, a page is seven rows: 0, 7, 14, then 19 because 21 is past the end,
    // and 19 - 7 = 12 on the way back.
    EXPECT_THAT(FocusAfterEach({APP_KEY_RIGHT, APP_KEY_RIGHT, APP_KEY_RIGHT, APP_KEY_LEFT}),
                ElementsAre(7, 14, 19, 12));

    m_list.DisableLoop();
    m_list.UnfocusedItem(true);
    // The earlier focus changes are dropped here, so the check below also proves that OK chooses
    // nothing while no item has the focus.
    TakePosted();
    Press(APP_KEY_OK);
    // Without a focused item, up enters at the last row; with looping off, down then stays there
    // and posts no second change.
    EXPECT_THAT(FocusAfterEach({APP_KEY_UP, APP_KEY_DOWN}), ElementsAre(19, 19));
    EXPECT_THAT(TakeNotifications(), ElementsAre(Changed(19)));

    m_list.DisableItemFocus();
    EXPECT_FALSE(Press(APP_KEY_UP));
}

TEST_F(ListKeys, KeepFreezeLinesInView)
{
    Show({20});
    m_list.SetFreezeLineNum(2);
    // This call must leave the 2 in force: with three lines kept beyond the focus, row 4 would
    // already need row 7 and the list would scroll too early.
    m_list.SetFreezeLineNum(3); // half of the seven rows
    // Four steps reach row 4, and 4 + 2 = 6 is the last of the seven rows in view, so nothing
    // moves. The next step needs row 5 + 2 = 7, which comes to rest on the bottom margin.
    Hold(APP_KEY_DOWN, 4);
    EXPECT_EQ(Scrolled(), 0);
    Press(APP_KEY_DOWN);
    EXPECT_EQ(RectOf(7).bottom, kRect.bottom - m_list.GetBottomMargin());
}

TEST_F(ListKeys, CrossFromRowsIntoAGrid)
{
    Show({12}, LISTCTRL_ICON_LEFT);
    m_list.SetMultiColumnParam({.Columns = 4, .LineHeight = 96, .IconSize = {64, 64}});
    // Items 0 and 1 remain full rows and the grid starts at 2 with the cells 2 to 5, then 6 to 9.
    // Down from 3 therefore gives 7, and up from 3 leaves the grid for row 1.
    m_list.SetFirstMultiColItem(2);
    EXPECT_THAT(FocusAfterEach({APP_KEY_DOWN, APP_KEY_DOWN, APP_KEY_RIGHT, APP_KEY_DOWN}), ElementsAre(1, 2, 3, 7));
    Screenshot("list_grid");
    EXPECT_THAT(FocusAfterEach({APP_KEY_UP, APP_KEY_UP, APP_KEY_UP}), ElementsAre(3, 1, 0));
}

TEST_F(ListKeys, FollowTheBoardsKeyRoles)
{
    const struct {
        KEY_TRANS_PARAM board;
        std::vector<int> afterDownRightUp;
    } cases[] = {
        {{}, {4, 5, 1}},
        {{.LSTCTL_EXCH_DIR = 1}, {1, 5, 4}},
        {{.LSTCTL_EXCH_DIR = 2}, {4, 4, 0}},
        {{.NO_LEFTRIGHT_KEY = 1, .LSTCTL_EXCH_DIR = 3}, {11, 11, 0}},
        {{.LSTCTL_NO_PAGE_KEY = 1}, {1, 5, 4}},
    };
    for (const auto& c : cases) {
        Core_SetParam({.KeyTrans = c.board});
        Show({12});
        m_list.SetMultiColumnParam({.Columns = 4});
        EXPECT_EQ(FocusAfterEach({APP_KEY_DOWN, APP_KEY_RIGHT, APP_KEY_UP}), c.afterDownRightUp) << &c - cases;
    }
}

TEST_F(ListKeys, AHighlightedItemStaysLitInItsOwnLookAndIsTheFocusMarkOnlyWhileTheListHasTheKeys)
{
    // A button over the title holds the keys, as a program's icon beside a log that fills later does.
    Show({0});
    CQV_Button button;
    const RECT buttonRect = RECT::At(700, 0, 100, 48);
    ASSERT_TRUE(button.Create(Window(), {.bkgndDC = Background(), .rect = buttonRect}));
    // The list is asked first, and the button sees only the messages the list leaves unhandled.
    Host([&](MSG& msg) { return m_list.PreTranslateMessage(msg) || button.PreTranslateMessage(msg); });
    const auto marks = [] {
        std::vector<RECT> seen;
        for (const auto& mark : qv::platform::ListFocusMarks())
            seen.push_back(mark.rect);
        return seen;
    };
    m_list.HighlightFocusedItem();
    button.Focused(true, true);

    // The owner moves the highlight: it is lit, and the button keeps the one mark.
    m_list.SetTotalNumber(5);
    m_list.Update();
    const auto plain = Pixels(RectOf(1));
    m_list.SetFocItem(2);
    m_list.Update();
    const auto lit = Pixels(RectOf(2));
    EXPECT_NE(lit, plain);
    EXPECT_THAT(marks(), ElementsAre(buttonRect));
    // Row 3 is read before the highlight reaches it, so that the later looks are compared on the
    // same row with the same text.
    const auto unlit = Pixels(RectOf(3));

    // Used by its keys, the list takes the mark from the button.
    Press(APP_KEY_DOWN);
    EXPECT_FALSE(button.IsFocused());
    EXPECT_THAT(marks(), ElementsAre(RectOf(3)));
    const auto marked = Pixels(RectOf(3));
    // The accent bar runs down the row's left edge, so a pixel one in from that edge at mid height
    // gives its colour.
    const COLORREF accent = Pixel({RectOf(3).left + 1, RectOf(3).Center().y});
    ASSERT_GT(std::ranges::count(marked, accent), 0);

    // The button takes the keys back; the item stays lit, but is no longer drawn as the mark: no accent bar,
    // and not the focus's picture, font or colour.
    button.Focused(true, true);
    const auto highlighted = Pixels(RectOf(3));
    EXPECT_NE(highlighted, unlit);
    EXPECT_NE(highlighted, marked);
    EXPECT_EQ(std::ranges::count(highlighted, accent), 0);
    EXPECT_THAT(marks(), ElementsAre(buttonRect));

    // Turned off, as an owner does on giving the list the keys, it is the focus mark again; turned on again,
    // it waits for the list to be used.
    m_list.HighlightFocusedItem(false, /*redraw=*/true);
    EXPECT_EQ(Pixels(RectOf(3)), marked);
    m_list.HighlightFocusedItem(true, /*redraw=*/true);
    EXPECT_EQ(Pixels(RectOf(3)), highlighted);
}

TEST_F(ListTouch, TheFirstTapFocusesAndTheSecondChooses)
{
    // Four rows fit in the view, so the outcome has to be the same under each drag flag.
    for (const auto flag : {LISTCTRL_DRAG_ALWAYS, LISTCTRL_DRAG_ON_OVERFLOW, LISTCTRL_DRAG_NEVER}) {
        Show({4});
        m_list.SetDragFlag(flag);
        m_list.DisableDoubleClick(false);
        Tap(RectOf(2).Center());
        Tap(RectOf(2).Center());
        // This point lies below the fourth row and must post nothing.
        Tap({400, 450});
        m_list.DisableDoubleClick();
        // With double click disabled, one tap chooses the item at once and posts no focus change
        // before it.
        Tap(RectOf(1).Center());
        // The drag starts and ends on items, yet it must neither focus nor choose one.
        Drag(RectOf(0).Center(), RectOf(3).Center());
        Settle();
        EXPECT_THAT(TakeNotifications(), ElementsAre(Changed(2), Chosen(2), Chosen(1))) << int{flag};
        EXPECT_FALSE(Tap({400, 20}));
    }
}

TEST_F(ListTouch, SpringsBackInHalvingSteps)
{
    Show({20});
    std::vector<int> overshoots;
    // Item 0 is drawn once per repaint, so its distance from the top margin records each step of
    // the movement. Returning true without drawing is enough, since only positions matter.
    m_list.RegisterDrawItemCBFunc([&](CQV_DDrawHDC&, const LISTCTRL_ITEM& item) {
        if (item.Index == 0)
            overshoots.push_back(item.Rect.top - m_list.GetTopMargin());
        return true;
    });
    PenDown({400, 100});
    PenMove({400, 200});
    PenUp({400, 200});
    Settle();
    // Halves are rounded up, 25 to 13 and 13 to 7; from 4 on the row moves one pixel at a time, so
    // it ends exactly at 0.
    EXPECT_THAT(overshoots, ElementsAre(100, 50, 25, 13, 7, 4, 3, 2, 1, 0));
}

TEST_F(ListTouch, AFlickScrollsOnUntilAnEndOrATouch)
{
    Show({12});
    Drag({400, 400}, {400, 300}, 40);
    Settle();
    // Twelve rows are few enough for the flick to reach the end, where the last row must rest on
    // the bottom margin without a gap.
    EXPECT_EQ(RectOf(11).bottom, kRect.bottom - m_list.GetBottomMargin());

    Show({1000});
    Drag({400, 400}, {400, 300}, 40);
    // The pen itself moved 100 pixels, so anything more shows that the list is running on by
    // itself.
    ASSERT_TRUE(qv::PumpUntil([this] { return Scrolled() > 100; }));
    // The touch is above the list's rows, and it still has to stop the movement at once.
    PenDown({400, 20});
    EXPECT_FALSE(m_list.IsUpdating());

    Show({1000});
    m_list.DisableInertia();
    Drag({400, 400}, {400, 300}, 40);
    EXPECT_FALSE(m_list.IsUpdating());
    EXPECT_EQ(Scrolled(), 100);
}

TEST_F(ListTouch, ItemsMayChangeAndTheListMayGoWhileItScrolls)
{
    Show({1000});
    Drag({400, 400}, {400, 300}, 40);
    // The items go while the flick is still running; the loop ends when RemoveItem fails on the
    // empty list.
    while (m_list.RemoveItem(0)) {
    }
    m_list.SetTotalNumber(1000);
    Drag({400, 100}, {400, 400}, 40);
    m_list.Destroy();
    EXPECT_FALSE(m_list.IsUpdating());
}

TEST_F(ListTouch, StopsWhenItsWindowGoesBeforeTheOwnersMembersDo)
{
    // A screen whose draw callback reads a member declared after its list. The members go in reverse order,
    // so the list must have stopped springing back by the time the window is destroyed, which comes first.
    class Screen : public CWnd {
    public:
        struct Words {
            CQV_ListCtrl& list;
            bool& listRanOn;
            std::vector<std::u16string> names{u"one", u"two"};

            ~Words()
            {
                // m_words is destroyed before m_list, so the list can still be asked here whether
                // it is moving.
                listRanOn = list.IsUpdating();
                list.StopAutoDraging(); // so that the fault shows as a failure and not as a crash
            }
        };

        explicit Screen(bool& listRanOn) : m_words{.list = m_list, .listRanOn = listRanOn} {}

        CQV_ListCtrl m_list;
        Words m_words;
    };

    bool listRanOn = false;
    auto screen = std::make_unique<Screen>(listRanOn);
    ASSERT_TRUE(screen->CreateWindow(RECT::Of(kScreen)));
    screen->ShowWindow(SW_SHOW);
    ASSERT_TRUE(screen->m_list.Create(screen->GetSafeHwnd(), Param(LISTCTRL_TEXT_ONLY)));
    screen->m_list.RegisterDrawItemCBFunc([&words = screen->m_words](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) {
        return item.DrawText(surface.GetHdc(), words.names[item.Index % words.names.size()]);
    });
    screen->m_list.SetTotalNumber(20);
    Host(screen->m_list);
    PenDown({400, 100});
    PenMove({400, 200});
    PenUp({400, 200});
    // The list has to be springing back at this point, or the check at the end would prove
    // nothing.
    ASSERT_TRUE(screen->m_list.IsUpdating());
    Clear();
    screen->DestroyWindow();
    // The destructor of Words writes listRanOn, so the screen must be gone before the flag is
    // checked.
    screen.reset();
    EXPECT_FALSE(listRanOn);
}

TEST_F(ListTouch, APageTurnsBeyondFortyPercentOrOnAFlick)
{
    constexpr struct {
        int pixels;
        DWORD durationMs;
        int page;
    } kCases[] = {{-328, kCrawlMs, 1}, {-312, kCrawlMs, 0}, {-60, 40, 1}, {500, 40, 0}};
    // On a page 800 pixels wide, 328 is 41 percent and turns it while 312 is 39 percent and does
    // not. A flick of 60 is enough, but dragging right on the first page has no page to turn to.
    for (const auto& c : kCases) {
        Show({3, 3});
        const int start = c.pixels < 0 ? 700 : 100;
        Drag({start, 100}, {start + c.pixels, 100}, c.durationMs);
        Settle();
        EXPECT_EQ(m_list.GetCurPageID(), c.page) << c.pixels;
        // The page number doubles as the expected count of messages: one after a turn, none when
        // the page slid back.
        EXPECT_EQ(TakeNotifications(), std::vector(c.page, Posted{kMessage, CTL_NOTIFY_DRAG_END, 0})) << c.pixels;
        // Both points lie on the first row, far to either side of its centre, and must match once
        // a page has come to rest.
        EXPECT_EQ(Pixel(RectOf(0).Center() + POINT{350, 0}), Pixel(RectOf(0).Center() - POINT{300, 0}));
    }
}

TEST_F(ListTouch, AHorizontalListScrollsSideways)
{
    const LISTCTRL_ADVPM look{.ItemWidth = 120};
    Show({20}, LISTCTRL_HORIZONTAL | LISTCTRL_ICON_TOP, &look);
    const int left = RectOf(0).left;
    Drag({600, 80}, {300, 80}, kCrawlMs);
    // The slow drag moves the items by exactly the pen's 300 pixels. That brings item 5, which
    // began 5 * 120 = 600 along the row, into reach of the tap.
    EXPECT_EQ(RectOf(0).left, left - 300);
    Tap(RectOf(5).Center());
    EXPECT_THAT(TakeNotifications(), ElementsAre(Changed(5)));
}

TEST_F(ListTouch, ALongPressEndsTheGestureAndReportsItsItem)
{
    constexpr UINT kLongPress = kMessage + 1;
    Show({20});
    const POINT point = RectOf(3).Center();
    PenDown(point);
    // Without a message id the long press is reported as unhandled, yet it still ends the gesture,
    // so lifting the pen does not focus row 3.
    EXPECT_FALSE(Send(WM_PUB_TOUCH_LONG_PRESS, 0, LParamFromPoint(point)));
    PenUp(point);
    EXPECT_EQ(m_list.GetFocItemID(), 0);
    TakePosted();

    m_list.SetLongpressMsgID(kLongPress);
    // The pen pulls the list 100 pixels past its first row before the long press, which must put
    // the rows back at once. That is why the point is over item 3 again when the item is reported.
    PenDown(point - POINT{0, 100});
    PenMove(point);
    EXPECT_TRUE(Send(WM_PUB_TOUCH_LONG_PRESS, 0, LParamFromPoint(point)));
    EXPECT_EQ(Scrolled(), 0);
    EXPECT_FALSE(m_list.IsUpdating());
    PenUp(point);
    EXPECT_THAT(TakeNotifications(), ElementsAre(Changed(3), Posted{kLongPress, 0, LParamFromPoint(point)}));
}

} // namespace
