/*
 * Drives the icon grid and the paged item list as a user would, with keys, taps and drags on a
 * real window, and judges them by the messages their owner receives and by the colours on the
 * screen. Both fixtures follow the same path: Make creates the menu, gives it coloured squares as
 * icons and hands it to Show, which discards the messages of the start. Cell then tells where an
 * item's icon should be, so that a colour read there reveals which item stands in that place.
 * TakePosted is called before an exact comparison wherever earlier steps may have left messages.
 */
#include "core/controls/control_images.h"
#include "core/lists/styles/icon_list.h"
#include "core/lists/styles/item_list.h"
#include "core/lists/styles/tests/menu_test.h"
#include "core/state/skin_bitmaps.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class IconList : public MenuTest {
protected:
    // Half of this, 44 px, is how far a probe may stray from an icon's centre before it leaves the
    // square.
    static constexpr SIZE kIcon{88, 88};

    // Five columns fit: 32 + 4 * 152 + 128 = 768, which leaves the margin of 32 on the right of
    // 800 too. A smaller bottom makes the rows overflow the view, and a pitch of 0 tests the
    // missing row distance.
    void Make(int count, ICONLIST_FLAGS flags = {}, int bottom = 480, int rowPitch = 170)
    {
        Clear();
        ASSERT_TRUE(m_menu.Create(Window(), {.hBkgndDC = Background(),
                                             .Flags = flags,
                                             .Rect = {0, 48, 800, bottom},
                                             .uMarginX = 32,
                                             .uMarginY = 48,
                                             .uItemCX = 128,
                                             .uItemCY = 152,
                                             .uItemMarginY = 12,
                                             .uItemXGap = 152,
                                             .uItemYGap = rowPitch,
                                             .uItemTxtCY = 36}));
        ASSERT_TRUE(m_menu.SetItemNumber(count));
        // The normal and both focused pictures are the same strip, so the colour read from an item
        // does not depend on whether it has the focus.
        const ICON_FRAME frame{Squares(kIcon.cx), kIcon};
        for (int item = 0; item < count; ++item)
            m_menu.SetIconRes(item, {.cell = item, .normal = frame, .focused = {frame, frame}, .focusedCount = 2});
        m_menu.SetSysDefColor();
        Show(m_menu);
    }

    // The first centre is the margin of 32 plus half an item, 64. Item 7 is in column 2 of row 1:
    // 96 + 2 * 152 = 400 and 150 + 170 = 320. This holds for a grid that is neither scrolled nor
    // centred.
    static POINT Cell(int item) { return {96 + item % 5 * 152, 150 + item / 5 * 170}; }

    CQV_IconList m_menu;
};

TEST_F(IconList, KeysWalkTheGridAsTheBoardHasThem)
{
    // Starting from item 1 of ten in five columns, plain Down gives 1 + 5 = 6. Reversed, it climbs
    // to the foot of the column before, 5. With the axes exchanged, Down gives 2 and Right then
    // goes down a row to 7.
    const struct {
        KEY_TRANS_PARAM board;
        int afterDown;
        int thenRight;
    } cases[] = {
        {{}, 6, 7},
        {{.ICONLIST_REV_UD = 1}, 5, 6},
        {{.ICONLIST_EXCH_DIR = 1}, 2, 7},
        {{.NO_LEFTRIGHT_KEY = 1}, 2, 3},
        {{.ICONLIST_EXCH_DIR = 3}, 0, 1},
    };
    for (const auto& c : cases) {
        Core_SetParam({.KeyTrans = c.board});
        Make(kItems);
        m_menu.ChangeFocus(1, true);
        // Drops what setting the focus posted, so that the exact list below covers the three key
        // presses alone.
        TakePosted();
        Press(APP_KEY_DOWN);
        Press(APP_KEY_RIGHT);
        Press(APP_KEY_OK);
        EXPECT_THAT(TakePosted(), ElementsAre(Changed(c.afterDown), Changed(c.thenRight), Chosen(c.thenRight)));
        EXPECT_FALSE(Press(APP_KEY_ESC));
    }
    Screenshot("icon_list");
}

TEST_F(IconList, UpAndDownWithoutAFocusStepByARowUnlessThereIsOnlyOne)
{
    Core_SetParam({});
    // With 7 items in rows of five, Down lands a row after the first item, 0 + 5, and Up a row
    // before the end, 7 - 5 = 2. Three items make a single row, where the keys go to its first and
    // last item.
    const struct {
        int count;
        APP_KEY key;
        int focus;
    } cases[] = {
        {7, APP_KEY_DOWN, 5},
        {7, APP_KEY_UP, 2},
        {3, APP_KEY_DOWN, 0},
        {3, APP_KEY_UP, 2},
    };
    for (const auto& c : cases) {
        Make(c.count);
        m_menu.ChangeFocus(-1, true);
        EXPECT_TRUE(Press(c.key));
        EXPECT_EQ(m_menu.GetFocusedItemID(), c.focus) << c.count << " " << c.key;
    }
    Make(0);
    EXPECT_TRUE(Press(APP_KEY_DOWN)) << "an empty grid still hears its keys";
}

TEST_F(IconList, ATapReachesTheOwnerWithItsIcon)
{
    Make(kItems);
    Tap(Cell(7));
    // The first tap moves the focus and the second, on the item now focused, chooses it. After
    // DisableDoubleClick one tap on an unfocused item is enough.
    EXPECT_THAT(TakePosted(), testing::AllOf(Contains(Changed(7)), Not(Contains(Chosen(7)))));
    Tap(Cell(7));
    m_menu.DisableDoubleClick();
    Tap(Cell(2));
    EXPECT_THAT(TakePosted(), testing::IsSupersetOf({Chosen(7), Chosen(2)}));
}

TEST_F(IconList, FindsAndMovesIconsAlsoWhenScrolled)
{
    Make(7, {.Scrolls = true}, 280);
    EXPECT_TRUE(m_menu.MoveItemID(0, 6, true));
    m_menu.Update();
    EXPECT_THAT(TakePosted(), Contains(Changed(6)));
    RECT rect;
    // The view is 232 px high and the second row does not fit. Once the focus has followed the
    // icon to 6, the grid has scrolled, and that row is hit at y 200 instead of near 320.
    EXPECT_EQ(m_menu.GetItemIdByPos({248, 200}, &rect, true), 6);
    EXPECT_EQ(IconAt(rect.Center()), 0);
    // x 700 lies in the fifth column, which has no item in the second row: an exact search finds
    // none, a loose one gives the last item, 6.
    EXPECT_EQ(m_menu.GetItemIdByPos({700, 200}, nullptr, true), -1);
    EXPECT_EQ(m_menu.GetItemIdByPos({700, 200}, nullptr, false), 6);

    Make(3, {}, 480, 0);
    EXPECT_EQ(m_menu.GetItemIdByPos({90, 470}, nullptr, false), 0) << "rows without a pitch";
}

TEST_F(IconList, ACentredGridPutsTheColumnsInUseInTheMiddle)
{
    // Room at the left of the first icon of the top row and at the right of its last.
    const auto room = [&](int last) {
        // Walks inwards from both screen edges at the height of the top row until the wanted item
        // is hit; the rectangle filled in by that last call gives its edge.
        RECT first{}, end{};
        for (int x = 0; x < 800 && m_menu.GetItemIdByPos({x, 150}, &first, true) != 0; ++x) {
        }
        for (int x = 799; x >= 0 && m_menu.GetItemIdByPos({x, 150}, &end, true) != last; --x) {
        }
        return std::pair<int, int>(first.left, 800 - end.right);
    };
    // Five columns of 128 px, 152 apart, take 736 of the 800 px; three take 432.
    Make(3, {.Centred = true});
    // Three columns leave (800 - 432) / 2 = 184 on either side.
    EXPECT_EQ(room(2), std::pair(184, 184));
    Make(kItems, {.Centred = true});
    EXPECT_EQ(room(4), std::pair(32, 32));
    Make(3);
    EXPECT_EQ(room(2).first, 32) << "a grid that is not centred starts at its margin";
}

TEST_F(IconList, NeighboursLightUpUntilTheFocusLeaves)
{
    Make(kItems);
    // This strip starts three colours on, so a lit item i shows colour i + 3. Around item 1 that
    // turns 0, 2 and 6 into 3, 5 and 9, while 5, a diagonal cell, keeps its own.
    m_menu.AddNeighborIconId(Squares(kIcon.cx, kItems, 3), kIcon, true);
    m_menu.ChangeFocus(1, true);
    ASSERT_TRUE(qv::PumpUntil([this] { return m_menu.ShowNextFrame(); }));
    qv::PumpMessages();
    const auto icons = [] { return std::vector{IconAt(Cell(0)), IconAt(Cell(2)), IconAt(Cell(6)), IconAt(Cell(5))}; };
    EXPECT_THAT(icons(), ElementsAre(3, 5, 9, 5));
    Press(APP_KEY_RIGHT);
    EXPECT_THAT(icons(), ElementsAre(0, 2, 6, 5));
}

class ItemList : public MenuTest {
protected:
    // Given in screen coordinates for Pixels; Make subtracts the menu's top, 48, because the menu
    // wants them relative to itself.
    static constexpr RECT kDots{360, 440, 440, 472};

    void Make(int itemWidth = 152)
    {
        ASSERT_TRUE(m_menu.Create(Window(),
                                  {.hBkgndDC = Background(),
                                   .MenuRect = {0, 48, 800, 480},
                                   .ListRect = {0, 16, 800, 384},
                                   .uListMode = LISTCTRL_ICON_TOP,
                                   .uMarginX = 20,
                                   .uMarginY = 16,
                                   .uContentMarginY = 16,
                                   .uItemCX = itemWidth,
                                   .uItemCY = 160,
                                   .PageIndRect = kDots.Offset(0, -48),
                                   .uPageIndIconCX = 16,
                                   .uPageIndIconCY = 32},
                                  {.hModule = Core_GetCallbacks().hResModule,
                                   .uPageIndResID = qv::control_image::kThumb,
                                   .pItemFocBkgnd = Core_GetAlphaBmp(CORE_ABMP_LSTCTL_ITEMBK_SEL)}));
        m_menu.SetResource(Squares(88), nullptr, kItems);
        m_menu.SetTotalPageNum(2);
        // The first page holds items 0 to 6 and the second 7 to 9, so colour 7 in the first cell
        // proves that the page has turned.
        m_menu.SetItemList(0, std::span(kIcons).first(7));
        m_menu.SetItemList(1, std::span(kIcons).last(3));
        Show(m_menu);
    }

    // Here the margin is 20 and half an item 76, which again makes 96; the rows follow each other
    // without a gap, 160 apart.
    static POINT Cell(int item) { return {96 + item % 5 * 152, 140 + item / 5 * 160}; }

    CQV_ItemList m_menu;
};

TEST_F(ItemList, ADragTurnsThePageAndItsDots)
{
    Make();
    Screenshot("item_list");
    const auto firstPageDots = Pixels(kDots);
    Drag({700, 200}, {200, 200});
    Settle(m_menu);
    EXPECT_THAT(TakePosted(), ElementsAre(Posted{kMessage, CTL_NOTIFY_DRAG_END, 0}));
    EXPECT_EQ(IconAt(Cell(0)), 7);
    EXPECT_NE(Pixels(kDots), firstPageDots);

    m_menu.SetCurPageID(0);
    EXPECT_EQ(Pixels(kDots), firstPageDots);
}

TEST_F(ItemList, AChoicePlaysTheAnimationOverItsItem)
{
    for (const BYTE finalFrame : {254, 4}) {
        g_pCoreUI->ITEMLIST.SEL_ANI_FRAME[1] = finalFrame;
        Clear();
        Make();
        // Eight animation frames in the colours 0 to 7, so the colour left on the item names the
        // frame: with 4 the animation stays on its frame 4, with 254 the item's own icon, 5, is
        // seen again.
        m_menu.SetSelectAniResource(Squares(60, 8));
        Press(APP_KEY_DOWN);
        Press(APP_KEY_OK);
        Settle(m_menu);
        EXPECT_THAT(TakePosted(), ElementsAre(Changed(5), Chosen(5)));
        EXPECT_EQ(IconAt(Cell(5) + POINT{0, 20}), finalFrame == 4 ? 4 : 5);
    }
    EXPECT_EQ(m_ends, 2);
}

TEST_F(ItemList, ItemsMoveAndMayBeDroppedAfterTheLast)
{
    Make();
    EXPECT_EQ(m_menu.GetItemIdByPos(Cell(9), nullptr, true), -1);
    // Unlike the icon grid, a loose search here gives 7, one past the last index, as the place to
    // drop an item after all others.
    EXPECT_EQ(m_menu.GetItemIdByPos(Cell(9), nullptr, false), 7);
    // Moving 5 to place 1 gives 0 5 1 2 3 4 6, and removing the first leaves 5 1 2 3 4 6, the
    // order of the texts below. The focus stays with the moved item through both steps.
    EXPECT_TRUE(m_menu.MoveItemID(5, 1, true));
    EXPECT_TRUE(m_menu.RemoveItem(0, 0));
    m_menu.Update();
    EXPECT_THAT(TakeTexts(), ElementsAre("Radio", "Music", "Videos", "Pictures", "Camera", "Notebook"));
    EXPECT_EQ(IconAt(Cell(m_menu.GetFocusedItemID())), 5);

    Make(0);
    EXPECT_EQ(m_menu.GetItemIdByPos(Cell(4), nullptr, true), 0) << "no item width means one column";
}

} // namespace
