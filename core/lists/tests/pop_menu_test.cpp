/*
 * Drives a pop-up menu and its sub-menus with taps and keys, and checks the pixels on the screen,
 * the messages posted to the owner and the events that reach the callbacks of the menu data. The
 * fixture builds a three-item root menu whose second item leads to a list of presets, and logs the
 * callbacks as text. A test opens the first level over a chosen rectangle, sends input and
 * compares the outcome. Taking the log empties it, so a later check sees only what came after.
 */
#include "core/controls/control_images.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/mem_hdc.h"
#include "core/lists/pop_menu.h"
#include "core/state/skin_bitmaps.h"
#include "core/testing/core_test.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
#include "platform/text/format.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PopMenu : public qv::CoreTest {
protected:
    static constexpr int kRow = 48;
    static constexpr int kMargin = 8;
    // Exactly three rows and the two margins: 3 * 48 + 16 = 160 high, so the root menu fills it.
    static constexpr RECT kLeft = RECT::At(16, 200, 240, 3 * kRow + 2 * kMargin);
    // Spans 544 to 784, far enough right that a sub-menu has to open on its left.
    static constexpr RECT kRight = kLeft.Offset(528, 0);

    PopMenu()
    {
        m_root.AddItem(u"Repeat", 1, true);
        m_root.AddItem(u"Equaliser", 2, &m_presets);
        m_root.AddItem(u"Shuffle", 3, false);
        // The count is read before the item is added, so the IDs run from 100 to 104 and an ID
        // less 100 is the item's index.
        for (const WCHAR* name : {u"Normal", u"Rock", u"Pop", u"Jazz", u"Classical"})
            m_presets.AddItem(name, 100 + m_presets.GetCount());
        m_presets.SetFocusItem(2, true);
        Record(m_root, "root");
        Record(m_presets, "presets");
        Host([this](MSG& msg) { return m_menu.PreTranslateMessage(msg); });
    }

    void Record(CQV_PopMenuData& data, const char* name)
    {
        // The callback keeps the bare pointer to the name, so callers have to pass a string that
        // outlives the data, such as a literal.
        data.SetCallBack([this, name](int event, int focus) {
            // Whatever is not one of the three named events is logged as "left", so an unexpected
            // event would show up under that word.
            const char* what = event == CTL_NOTIFY_POPLIST   ? "shown"
                               : event == CTL_NOTIFY_CHANGED ? "moved"
                               : event == CTL_NOTIFY_CLICK   ? "chosen"
                                                             : "left";
            m_events.push_back(qv::Format("%s %s %d", name, what, focus));
        });
    }

    // Sets the list's part of the parameters itself, so a caller's param matters only for the
    // menu's own fields. A caller that passes a param without KeyMode gets the default of the
    // struct, not the one given here.
    void Open(const RECT& rect, POPMENU_PARAM param = {.KeyMode = POPMENU_KEY_BY_SIDE})
    {
        param.List = {.hBkgndDC = Background(), .ItemCY = kRow, .Mode = LISTCTRL_TEXT_ONLY, .Rect = rect};
        param.ListAdv = {.Margins = {kMargin, kMargin, 0, 0, kMargin, kMargin},
                         .ContentXMargin = 16,
                         .MarginsGiven = true,
                         .BkgndImage = qv::control_image::kPanel,
                         .SelItemImage = Core_GetAlphaBmp(CORE_ABMP_LSTCTL_ITEMBK_SEL)};
        ASSERT_TRUE(m_menu.Create(Window(), param));
        m_menu.AttachMessage(kMessage);
        ASSERT_TRUE(m_menu.AttachPopMenuData(&m_root));
        m_menu.Update();
    }

    // A point in the middle of the level's width and 20 pixels into the row: row 1 of kLeft gives
    // 200 + 8 + 48 + 20 = 276. It assumes that the level is not scrolled.
    static POINT Row(const RECT& level, int row) { return {level.Center().x, level.top + kMargin + row * kRow + 20}; }

    /// The rows of the screen that the menu covers at `x`.
    std::pair<int, int> Extent(int x) const
    {
        // Looks 100 pixels past the bottom of the screen, so that a level that hangs over the edge
        // is measured in full and not cut to fit the expectation.
        std::vector<int> rows;
        for (int y = 0; y < kScreen.cy + 100; ++y) {
            if (m_menu.PtInPopMenu({x, y}))
                rows.push_back(y);
        }
        // The end is exclusive, as in a RECT. A gap between the first and the last covered row
        // would go unnoticed.
        return rows.empty() ? std::pair(0, 0) : std::pair(rows.front(), rows.back() + 1);
    }

    std::vector<std::string> TakeEvents() { return std::exchange(m_events, {}); }

    // Members are destroyed in reverse order: the menu goes before the data it points at, and the
    // log goes last, so a callback during the teardown still has somewhere to write.
    std::vector<std::string> m_events;
    CQV_PopMenuData m_root;
    CQV_PopMenuData m_presets;
    CQV_PopMenu m_menu;
};

TEST_F(PopMenu, AChoiceInASubMenuReachesItsCallbackAndTheOwner)
{
    Open(kLeft);
    // Row 1 is Equaliser. A tap that only opens a sub-menu chooses nothing, hence no message to
    // the owner below.
    Tap(Row(kLeft, 1));
    EXPECT_EQ(m_menu.GetActivePopMenu(), &m_presets);
    EXPECT_THAT(TakePosted(), IsEmpty());
    Press(APP_KEY_DOWN);
    // Drops the message and the texts of the key press, so that the next check holds just one full
    // redraw of both levels.
    TakePosted();
    TakeTexts();
    m_menu.Update();
    EXPECT_THAT(TakeTexts(),
                ElementsAre("Repeat", "Equaliser", "Shuffle", "Normal", "Rock", "Pop", "Jazz", "Classical"))
        << "the marks are pictures";
    // The column of the marks: a tick by Repeat, a chevron by Equaliser, nothing by Shuffle.
    const auto marks = [](int row) {
        const POINT at = Row(kLeft, row);
        // Measured from the right edge inwards: the margin of 8, the content margin of 16, then a
        // column 24 wide.
        return Pixels(RECT{kLeft.right - kMargin - 16 - 24, at.y - 12, kLeft.right - kMargin - 16, at.y + 4});
    };
    // A patch with nothing drawn on it has a single colour.
    const auto plain = [](const std::vector<COLORREF>& pixels) {
        return std::ranges::all_of(pixels, [&](COLORREF pixel) { return pixel == pixels.front(); });
    };
    EXPECT_FALSE(plain(marks(0)));
    EXPECT_FALSE(plain(marks(1)));
    EXPECT_TRUE(plain(marks(2)));
    EXPECT_NE(marks(0), marks(2));
    Screenshot("pop_menu");

    Press(APP_KEY_OK);
    // The owner gets the index within the sub-menu, not the ID of the item.
    EXPECT_THAT(TakePosted(), ElementsAre(Posted{kMessage, CTL_NOTIFY_CLICK, 3}));
    m_menu.HideAllSumMenu();
    m_menu.Hide(true);
    // Hiding the menu after a choice adds no "presets left 3": the choice stands, so there is
    // nothing to undo.
    EXPECT_THAT(TakeEvents(),
                ElementsAre("root shown 0", "root left 1", "presets shown 2", "presets moved 3", "presets chosen 3"));
    POPMENU_ITEM chosen;
    // Asked of the root, the answer comes from the level where the choice fell: index 3 with the
    // ID 100 + 3.
    EXPECT_EQ(m_root.GetLastFocusedItem(chosen), 3);
    EXPECT_EQ(chosen.ID, 103u);
    EXPECT_EQ(m_presets.GetOriginalFocusedItemID(), 3);
}

TEST_F(PopMenu, LeavingALevelUndoesItsPreviewOnceAndWipesIt)
{
    // Taken before the menu exists, to be compared with the screen after Destroy.
    const auto blank = Pixels(RECT::Of(kScreen));
    Open(kLeft);
    Press(APP_KEY_DOWN);
    // The focus is on Equaliser here, and closing the sub-menu has to bring back exactly this
    // picture.
    const auto oneLevel = Pixels(RECT::Of(kScreen));
    Press(APP_KEY_RIGHT);
    Press(APP_KEY_UP);
    // Opening and moving are covered elsewhere; the log restarts with the focus on preset 1.
    TakeEvents();

    EXPECT_TRUE(Press(APP_KEY_ESC));
    EXPECT_EQ(Pixels(RECT::Of(kScreen)), oneLevel);
    EXPECT_FALSE(Press(APP_KEY_ESC)) << "closing the last level is the owner's business";
    // The preset that was moved to is forgotten: the level reopens at 2, where it began. Hide then
    // ends it, and Destroy must not report the same level a second time.
    Press(APP_KEY_RIGHT);
    m_menu.Hide(true);
    m_menu.Destroy();
    EXPECT_THAT(TakeEvents(), ElementsAre("presets left 1", "presets shown 2", "presets left 2"));
    EXPECT_EQ(Pixels(RECT::Of(kScreen)), blank);
    // A destroyed menu takes no keys.
    EXPECT_FALSE(Press(APP_KEY_DOWN));
}

TEST_F(PopMenu, ALinePartsItsItemsButNoneLiesUnderTheLast)
{
    POPMENU_PARAM param{.KeyMode = POPMENU_KEY_BY_SIDE};
    param.List = {.hBkgndDC = Background(), .ItemCY = kRow, .Mode = LISTCTRL_TEXT_ONLY, .Rect = kLeft};
    param.ListAdv = {.Margins = {kMargin, kMargin, 0, 0, kMargin, kMargin},
                     .ContentXMargin = 16,
                     .MarginsGiven = true,
                     .BkgndImage = qv::control_image::kPanel,
                     .NorItemImage = Core_GetAlphaBmp(CORE_ABMP_LSTCTL_ITEMBK),
                     .SelItemImage = Core_GetAlphaBmp(CORE_ABMP_LSTCTL_ITEMBK_SEL),
                     .Placement = LISTCTRL_PLACE_BOTTOM};
    ASSERT_TRUE(m_menu.Create(Window(), param));
    m_menu.AttachMessage(kMessage);
    ASSERT_TRUE(m_menu.AttachPopMenuData(&m_root));
    m_menu.Update();

    // Below the texts: the lowest pixel of a row, against one a little above it.
    const auto parted = [](int row) {
        const int x = kLeft.Center().x;
        const int bottom = kLeft.top + kMargin + (row + 1) * kRow - 1;
        // For row 1 this compares the pixels at y 303 and y 295. They differ only where something
        // is drawn at the row's lower edge.
        return Pixel({x, bottom}) != Pixel({x, bottom - 8});
    };
    // Row 1 is the last but one and has no focus yet; row 2 is the last item.
    EXPECT_TRUE(parted(1));
    EXPECT_FALSE(parted(2));
    // The last item drawn again alone, with the focus and without it.
    Press(APP_KEY_DOWN);
    Press(APP_KEY_DOWN);
    // The focus went from 0 to 1, 2 and back to 1, so row 0 has lost it once and the last row has
    // both gained and lost it.
    Press(APP_KEY_UP);
    EXPECT_TRUE(parted(0));
    EXPECT_FALSE(parted(2));
}

TEST_F(PopMenu, OnAnOverlayItsEdgesShowWhatTheOverlayHeldBeneath)
{
    // An overlay whose black lets the layer beneath through, with a bar across the menu's top.
    CQV_MemHDC overlay;
    ASSERT_TRUE(overlay.Create(kScreen.cx, kScreen.cy));
    const auto paintBar = [&](COLORREF color) {
        // Wipes the whole overlay first, the pixels of a menu drawn earlier included.
        overlay.Clean();
        // The bar ends at 200 + 96 = 296, below both the menu's corner at 200 and its centre at
        // 280, so both points start out in its colour.
        FillRect(overlay.GetHdc(), {0, 0, kScreen.cx, kLeft.top + 2 * kRow}, color);
    };
    const auto at = [&](POINT point) { return GetPixel(overlay.GetHdc(), point.x, point.y); };
    paintBar(RGB(24, 36, 49));
    POPMENU_PARAM param{.KeyMode = POPMENU_KEY_BY_SIDE};
    // No background DC is given, so what shows at the edges can come only from the overlay.
    param.List = {.ItemCY = kRow, .Mode = LISTCTRL_TEXT_ONLY, .Rect = kLeft};
    param.ListAdv = {.Margins = {kMargin, kMargin, 0, 0, kMargin, kMargin},
                     .MarginsGiven = true,
                     .BkgndImage = qv::control_image::kPanel,
                     .SelItemImage = Core_GetAlphaBmp(CORE_ABMP_LSTCTL_ITEMBK_SEL)};
    ASSERT_TRUE(m_menu.Create(Window(), param));
    m_menu.AttachMessage(kMessage);
    // The overlay keeps its DC for the whole test, so there is nothing to do when the menu gives
    // it back.
    m_menu.RegisterHdcCBFunc([&] { return overlay.GetHdc(); }, [](HDC) {});
    ASSERT_TRUE(m_menu.AttachPopMenuData(&m_root));
    m_menu.Update();

    const POINT corner = kLeft.TopLeft();
    const POINT inside = kLeft.Center();
    EXPECT_EQ(at(corner), RGB(24, 36, 49)) << "the corner outside the rounding";
    EXPECT_NE(at(inside), RGB(24, 36, 49));
    // A sub-menu stands on the overlay too, and closing it gives back what it covered.
    const RECT right{kLeft.right, kLeft.top, kScreen.cx, kScreen.cy};
    const auto rightSide = [&] {
        std::vector<COLORREF> pixels;
        // Every fourth pixel each way is enough to notice a leftover and keeps the number of
        // GetPixel calls down.
        for (int y = right.top; y < right.bottom; y += 4)
            for (int x = right.left; x < right.right; x += 4)
                pixels.push_back(at({x, y}));
        return pixels;
    };
    const auto before = rightSide();
    Press(APP_KEY_DOWN);
    Press(APP_KEY_RIGHT);
    ASSERT_EQ(m_menu.GetCurLevelNum(), 2);
    // The sub-menu is taller than the first level and so starts at its top, 200, which puts this
    // corner inside the bar.
    EXPECT_EQ(at({kLeft.right, kLeft.top}), RGB(24, 36, 49)) << "the sub-menu's corner";
    Press(APP_KEY_ESC);
    EXPECT_EQ(rightSide(), before);
    m_menu.Update();
    EXPECT_EQ(at(corner), RGB(24, 36, 49)) << "drawn again over its own pixels";

    // Shown again over another bar: the menu takes the overlay afresh.
    m_menu.Hide(true);
    // Repainted while the menu is hidden; a background kept from the first showing would give the
    // old colour at the corner.
    paintBar(RGB(231, 235, 247));
    ASSERT_TRUE(m_menu.AttachPopMenuData(&m_root));
    m_menu.Hide(false);
    EXPECT_EQ(at(corner), RGB(231, 235, 247));
}

TEST_F(PopMenu, ASubMenuOpensWhereThereIsRoom)
{
    // Five presets: 5 * 48 + 16 = 256.
    constexpr int kHeight = 5 * kRow + 2 * kMargin;
    // A level first tries to put its first row beside the item, here 48 below the first level's
    // top. From 200 that would end at 504, past 470, so it ends at 470 and starts at 214. Clearing
    // a line at 440 would put the top at 184, above 200, so it starts at 200 and keeps four rows:
    // 4 * 48 + 16 = 208.
    const struct {
        const char* what;
        RECT first;
        POPMENU_PARAM param;
        std::pair<int, int> expected;
    } cases[] = {
        {"beside its item", kLeft.Offset(0, -200), {}, {kRow, kRow + kHeight}},
        {"to the left", kRight.Offset(0, -200), {}, {kRow, kRow + kHeight}},
        {"with its least lines", kLeft.Offset(0, -200), {.MinLines = 6}, {kRow, 2 * kRow + kHeight}},
        {"level with the bottom", {16, 200, 256, 470}, {}, {470 - kHeight, 470}},
        {"level with the top", kLeft, {}, {200, 200 + kHeight}},
        {"no higher than allowed", kLeft, {.MaxHeight = 200}, {200, 400}},
        // A page number below: a level that would end across it moves up, then gives up rows.
        {"above the line it keeps whole", {16, 200, 256, 470}, {.KeepWhole = {0, 440, 800, 476}}, {200, 408}},
        {"up to clear the line", {16, 150, 256, 470}, {.KeepWhole = {0, 440, 800, 476}}, {184, 440}},
        {"over the whole line", {16, 200, 256, 470}, {.KeepWhole = {0, 440, 800, 470}}, {470 - kHeight, 470}},
        {"beside a line it misses", {16, 200, 256, 470}, {.KeepWhole = {0, 470, 800, 476}}, {470 - kHeight, 470}},
    };
    for (const auto& c : cases) {
        Open(c.first, c.param);
        Tap(Row(c.first, 1));
        // Column 400 lies outside the first level in all the cases, but inside a sub-menu on
        // either side of it.
        EXPECT_EQ(Extent(400), c.expected) << c.what;
    }
}

TEST_F(PopMenu, ASubMenuIsAsWideAsItsWidestItemNeedsAndStaysOnTheScreen)
{
    // The columns of the screen that the menu covers on the sub-menu's second row.
    const auto across = [this](const RECT& first) {
        std::vector<int> columns;
        for (int x = 0; x < kScreen.cx; ++x) {
            // Leaves out the first level's own columns, as PtInPopMenu is true for any level.
            if (m_menu.PtInPopMenu({x, Row(first, 2).y}) && !first.Contains({x, Row(first, 2).y}))
                columns.push_back(x);
        }
        return columns.empty() ? std::pair(0, 0) : std::pair(columns.front(), columns.back() + 1);
    };
    const std::u16string wide = u"Concert hall with a long echo";
    const std::u16string wider = wide + u", a balcony, and a choir that sings from the organ loft at the back";
    const qv::WindowDC dc(Window());
    // The text is measured in the font selected here, so it has to be the one the list draws with.
    // Both sides add the margin and the content margin, 2 * (8 + 16) = 48.
    const int needs = [&] {
        const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(g_pCoreUI->LSTCTL.DEF_TXT_FSIZE[1]));
        // The presets show which is chosen, in a column of their own.
        return GetTextExtent(dc, wide).cx + 2 * (kMargin + 16)
               + (m_presets.NeedIndentText() ? g_pCoreUI->COM.SUBMENU_SIGN_CX : 0);
    }();
    // Otherwise the wide text would fit the first level's width, and the cases below would prove
    // nothing.
    ASSERT_GT(needs, kLeft.Width());
    const struct {
        const char* what;
        std::u16string item;
        RECT first;
        std::pair<int, int> expected;
        bool overFirstLevel = false; ///< whose columns are left out: only the right edge says where it is
    } cases[] = {
        {"short items take the first level's width", u"Pop", kLeft, {kLeft.right, kLeft.right + kLeft.Width()}},
        {"to the right", wide, kLeft, {kLeft.right, kLeft.right + needs}},
        {"to the left", wide, kRight, {kRight.left - needs, kRight.left}},
        {"over the first level where the side has no room",
         wide,
         kLeft.Offset(264, 0),
         {kScreen.cx - needs, kScreen.cx},
         true},
        {"a text wider than the screen is cut at its edges", wider, kRight, {0, kScreen.cx}},
    };
    for (const auto& c : cases) {
        // The same data serves all the cases, so the items of the case before have to go first.
        m_presets.RemoveAll();
        for (const std::u16string& name : {std::u16string(u"Normal"), c.item})
            m_presets.AddItem(name, 100 + m_presets.GetCount());
        Open(c.first);
        Tap(Row(c.first, 1));
        ASSERT_EQ(m_menu.GetCurLevelNum(), 2) << c.what;
        const auto [left, right] = across(c.first);
        if (c.overFirstLevel) {
            EXPECT_EQ(right, c.expected.second) << c.what;
            // The sub-menu starts further left, but those columns were left out, so the first one
            // counted is the first level's right edge.
            EXPECT_EQ(left, c.first.right) << c.what;
        } else {
            EXPECT_EQ(std::pair(left, right), c.expected) << c.what;
        }
    }
}

TEST_F(PopMenu, TheKeyThatPointsAtTheSubMenuOpensIt)
{
    // Starts on Equaliser, so that the first key already meets an item with a sub-menu.
    m_root.SetFocusItem(1);
    Open(kRight);
    // The sub-menu will lie on the left, so the right key neither opens it nor closes anything.
    Press(APP_KEY_RIGHT);
    EXPECT_EQ(m_menu.GetCurLevelNum(), 1);
    Press(APP_KEY_LEFT);
    EXPECT_EQ(m_menu.GetCurLevelNum(), 2);
    Press(APP_KEY_RIGHT);
    EXPECT_EQ(m_menu.GetCurLevelNum(), 1);

    m_root.SetFocusItem(0);
    // With AutoPopSub, moving the focus onto Equaliser is enough.
    Open(kLeft, {.AutoPopSub = true});
    Press(APP_KEY_DOWN);
    EXPECT_EQ(m_menu.GetCurLevelNum(), 2);
}

TEST_F(PopMenu, HasAtMostFiveLevelsAndATapOnALowerOneClosesThoseAbove)
{
    std::array<CQV_PopMenuData, 5> chain;
    m_root.RemoveAll();
    m_root.AddItem(u"More", 0, &chain[0]);
    m_root.AddItem(u"Done", 9);
    // The root and five linked menus would make six levels; the last menu's item leads nowhere.
    for (size_t i = 0; i < chain.size(); ++i)
        chain[i].AddItem(u"More", 0, i + 1 < chain.size() ? &chain[i + 1] : nullptr);
    constexpr RECT kNarrow = RECT::At(0, 0, 140, 200);
    Open(kNarrow);
    // One press more than there are menus to open; the count has to stop at five.
    Hold(APP_KEY_RIGHT, 6);
    EXPECT_EQ(m_menu.GetCurLevelNum(), 5);

    // The narrow levels stand side by side, so the root's second row is still uncovered and can be
    // tapped.
    Tap(Row(kNarrow, 1));
    EXPECT_EQ(m_menu.GetCurLevelNum(), 1);
    EXPECT_THAT(TakePosted(), ElementsAre(Posted{kMessage, CTL_NOTIFY_CLICK, 1}));
}

TEST_F(PopMenu, ASubMenuThatCannotBeMadeLeavesTheMenuAsItWas)
{
    m_presets.RemoveAll();
    m_root.SetFocusItem(1);
    // An empty sub-menu and a negative height: no level can be built from these.
    Open(kLeft, {.MaxHeight = -1, .KeyMode = POPMENU_KEY_RIGHT_OPENS});
    Press(APP_KEY_RIGHT);
    EXPECT_EQ(m_menu.GetActivePopMenu(), &m_root);
    Press(APP_KEY_DOWN);
    // There is no "root left", and the next key still moves the root's focus, so the failed
    // attempt changed nothing.
    EXPECT_THAT(TakeEvents(), ElementsAre("root shown 1", "root moved 2"));
}

TEST_F(PopMenu, ItemsHaveIconsOnceTheirLevelHasAModule)
{
    // The square at the left end of the first row, where an icon would be.
    const RECT icon = RECT::At(kLeft.left, kLeft.top + kMargin, kRow, kRow);
    m_root.RemoveAll();
    m_root.AddItem(u"Volume", 1, nullptr, qv::control_image::kVolumeButton);
    ASSERT_TRUE(m_menu.Create(
        Window(), {.List = {.hBkgndDC = Background(), .ItemCY = kRow, .Rect = kLeft}, .IconSize = {32, 32}}));
    m_menu.AttachPopMenuData(&m_root);
    m_menu.Update();
    // The item names its icon from the start, but the level has no module to load it from yet.
    const auto without = Pixels(icon);
    m_root.SetIconRes(Core_GetCallbacks().hResModule);
    m_menu.Update();
    EXPECT_NE(Pixels(icon), without);
    Screenshot("pop_menu_icons");
}

TEST_F(PopMenu, InputStartsTheCountdownAfresh)
{
    Open(kLeft);
    m_menu.SetCountDown(1000);
    // CountDown takes off the time that has passed and returns what is left: 1000 - 600 = 400.
    EXPECT_EQ(m_menu.CountDown(600), 400);
    Press(APP_KEY_DOWN);
    EXPECT_EQ(m_menu.CountDown(600), 400);
    // 400 - 600 stops at 0 and does not go negative.
    EXPECT_EQ(m_menu.CountDown(600), 0);
}

} // namespace
