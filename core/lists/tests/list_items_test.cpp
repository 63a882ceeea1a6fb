/*
 * Checks what a list does with its items: adding, sorting, removing, paging and drawing them.
 * HoldTexts makes a list that stores its own texts, while Show makes one that asks a callback to
 * draw a given number of items, and each kind refuses the other's calls. Drawing is checked
 * through the recorded texts, named by page and item as in 0.4994, and through screen pixels.
 * Pixel checks need a reference read before the change under test, so the order of those reads
 * matters.
 */
#include "core/controls/control_images.h"
#include "core/graphics/mem_hdc.h"
#include "core/lists/images.h"
#include "core/lists/tests/list_test.h"
#include "core/state/skin_bitmaps.h"
#include "platform/kernel/debug.h"

#include <algorithm>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ListItems : public ListTest {
protected:
    // This does not host the list, so a test that sends keys must call Host itself. A second call
    // creates the list anew with only the new texts.
    void HoldTexts(std::initializer_list<const WCHAR*> texts)
    {
        ASSERT_TRUE(m_list.Create(Window(), Param(LISTCTRL_CALLBACK_OFF)));
        for (const WCHAR* text : texts)
            m_list.AddItem(text);
    }
};
using ListDrawing = ListItems;

TEST_F(ListItems, RefusesWhatCannotBeLaidOut)
{
    EXPECT_FALSE(m_list.Create(0, Param(0)));
    // Left and right are both 10, so the rectangle has no width.
    EXPECT_FALSE(m_list.Create(Window(), {.Rect = {10, 10, 10, 100}}));
    EXPECT_FALSE(m_list.Create(Window(), Param(LISTCTRL_HORIZONTAL)));
    EXPECT_THAT(qv::platform::ReadDebugLog(), HasSubstr("ItemWidth is 0 when HorizontalType!"));
    EXPECT_FALSE(m_list.IsValid());
    // After the refused Create calls the list is not valid, and each operation on it has to fail
    // quietly.
    EXPECT_FALSE(m_list.AddItem());
    EXPECT_FALSE(m_list.Update());
}

TEST_F(ListItems, AnOperationOfTheOtherModeChangesNothing)
{
    HoldTexts({u"a"});
    // SetTotalNumber and AddItem without a text belong to callback lists, so a list that holds its
    // own texts turns them down and keeps its one item.
    EXPECT_FALSE(m_list.SetTotalNumber(5));
    EXPECT_FALSE(m_list.AddItem());
    EXPECT_FALSE(m_list.SetTotalPageNum(2));
    EXPECT_EQ(m_list.GetTotalNumber(), 1);

    Show({3});
    EXPECT_FALSE(m_list.AddItem(u"b"));
    // A refused sorted insert returns -1, since 0 would be a real position.
    EXPECT_EQ(m_list.AddItemAndSort(u"b", 0, /*keepFocus=*/false, /*ascending=*/true), -1);
    EXPECT_EQ(m_list.GetFocItemText(), u"");
    EXPECT_EQ(m_list.GetTotalNumber(), 3);
    EXPECT_THAT(qv::platform::ReadDebugLog(),
                HasSubstr("CQV_ListCtrl::AddItem: LISTCTRL_CALLBACK_ON mode can't use this function!"));
}

TEST_F(ListItems, SortsEitherWayAndKeepsTheFocusOnItsItem)
{
    HoldTexts({u"bb", u"dd"});
    m_list.SetFocItem(1);
    // Case is ignored: compared by character code, the capitals would sort before "bb" and land at
    // 0.
    EXPECT_EQ(m_list.AddItemAndSort(u"CC", 7, /*keepFocus=*/true, /*ascending=*/true), 1);
    EXPECT_EQ(m_list.AddItemAndSort(u"aa", 8, /*keepFocus=*/true, /*ascending=*/true), 0);
    // An equal text goes after the one already there, giving aa, bb, CC, dd, dd. The focus stays
    // on the first dd, which the two earlier inserts moved from 1 to 3.
    EXPECT_EQ(m_list.AddItemAndSort(u"dd", 9, /*keepFocus=*/true, /*ascending=*/true), 4);
    EXPECT_EQ(m_list.GetFocItemID(), 3);
    EXPECT_THAT(m_list.GetIconList(), ElementsAre(8, 0, 7, 0, 9));

    HoldTexts({u"dd", u"bb"});
    EXPECT_EQ(m_list.AddItemAndSort(u"cc", 0, /*keepFocus=*/false, /*ascending=*/false), 1);
}

TEST_F(ListItems, RemovingKeepsFocusAndViewSensible)
{
    HoldTexts({u"a", u"b", u"c", u"d"});
    m_list.SetFocItem(3);
    EXPECT_TRUE(m_list.RemoveItem(0));
    EXPECT_EQ(m_list.GetFocItemText(), u"d");
    // The focused item is the last one and goes away, so the focus falls back to the new last
    // item, c.
    EXPECT_TRUE(m_list.RemoveItem(2));
    EXPECT_EQ(m_list.GetFocItemText(), u"c");
    // Only b and c are left, so index 2 is now out of range.
    EXPECT_FALSE(m_list.RemoveItem(2));

    Show({9});
    m_list.SetFocItem(8);
    ASSERT_GT(Scrolled(), 0);
    // Taking two of nine leaves seven rows, as many as the view holds, so the scroll offset has to
    // return to 0.
    m_list.RemoveItem(8);
    m_list.RemoveItem(7);
    EXPECT_EQ(Scrolled(), 0) << "what is left fits";
}

TEST_F(ListItems, EachPageHasItsOwnCountAndFocus)
{
    Show({3, 30});
    EXPECT_FALSE(m_list.SetTotalPageNum(6));
    // Asking for a page that does not exist gives 0 items.
    EXPECT_EQ(m_list.GetTotalNumber(2), 0);
    // This sets the focus of page 1 while page 0 is shown, so the shown page keeps its own focus
    // at 0.
    m_list.SetFocItem(1, 25);
    EXPECT_EQ(m_list.GetFocItemID(), 0);

    // A page number past the end is cut to the last page, here 1.
    EXPECT_TRUE(m_list.SetCurPageID(9, /*redraw=*/true, /*slide=*/true));
    EXPECT_EQ(m_list.GetCurPageID(), 1);
    EXPECT_THAT(TakeTexts(), testing::IsSupersetOf({"0.0", "1.25"})) << "both pages are seen while they slide";
    EXPECT_TRUE(ScreenIsUpToDate());

    // Growing a page keeps its focus. Shrinking it, even to 39 where item 25 still exists, sends
    // the focus and the view back to the start.
    m_list.SetTotalNumber(40);
    EXPECT_EQ(m_list.GetFocItemID(), 25);
    m_list.SetTotalNumber(39);
    EXPECT_EQ(m_list.GetFocItemID(), 0);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ListDrawing, DrawsOnlyWhatIsInViewAndLeavesTheMarginsAlone)
{
    Show({10'000});
    const RECT margin{0, kRect.top, 800, kRect.top + m_list.GetTopMargin()};
    const auto blank = Pixels(margin);
    m_list.SetFocItem(5000);
    m_list.Update();
    // Out of ten thousand rows, eight are drawn: seven whole ones and the part of row 4994 that
    // shows at the top.
    EXPECT_THAT(TakeTexts(),
                ElementsAre("0.4994", "0.4995", "0.4996", "0.4997", "0.4998", "0.4999", "0.5000", "0.5001"));
    int first = 0, firstWhole = 0, last = 0;
    m_list.GetVisibleItemID(&first, &firstWhole, &last);
    EXPECT_EQ(std::tuple(first, firstWhole, last), std::tuple(4994, 4995, 5001));

    // The tap hits the topmost row and gives it the focus plate, whose colour would show if it
    // were painted over the margin. The pen then pushes that row up by 30 pixels.
    Tap({300, kRect.top + 12});
    PenDown({300, 300});
    PenMove({300, 270});
    ASSERT_LT(RectOf(4994).top, margin.top) << "the focused row lies under the margin";
    EXPECT_EQ(Pixels(margin), blank);
}

TEST_F(ListDrawing, AFocusKeptOutOfSightLooksLikeTheOtherRowsAndComesBack)
{
    Show({5});
    m_list.SetFocItem(1);
    m_list.Update();
    // A pixel four in from the row's left edge shows the plate and not the text, so rows with
    // different texts can be compared.
    const auto plate = [&](int item) { return Pixel({RectOf(item).left + 4, RectOf(item).Center().y}); };
    const auto focused = plate(1);
    ASSERT_NE(focused, plate(2));

    m_list.ShowFocus(/*show=*/false, /*redraw=*/true);
    EXPECT_EQ(plate(1), plate(2));
    EXPECT_EQ(m_list.GetFocItemID(), 1);
    EXPECT_TRUE(ScreenIsUpToDate()) << "a whole redraw keeps it hidden";

    m_list.ShowFocus(/*show=*/true, /*redraw=*/true);
    EXPECT_EQ(plate(1), focused);
}

TEST_F(ListDrawing, AnEmptyPageShowsItsPictureUntilItHasItems)
{
    Show({0});
    // The one item added later sits at the top of the list, so the centre must go back to its
    // blank look once the picture is gone.
    const RECT middle = kRect.Centered({24, 24});
    const auto blank = Pixels(middle);
    m_list.SetEmptyPicture(nullptr, IDP_POPMENU_TICK);
    m_list.Update();
    EXPECT_NE(Pixels(middle), blank);

    m_list.SetTotalNumber(1);
    m_list.Update();
    EXPECT_EQ(Pixels(middle), blank);
    EXPECT_THAT(TakeTexts(), ElementsAre("0.0"));
}

TEST_F(ListDrawing, AnEmptyPageSaysWhatIsMissingAndHowToFillItBelowItsPicture)
{
    Show({0});
    const RECT middle = kRect.Centered({24, 24});
    m_list.SetEmptyPicture(nullptr, IDP_POPMENU_TICK);
    m_list.Update();
    const auto pictureAlone = Pixels(middle);
    // The texts drawn so far are dropped, so that the next check sees only the two lines of words.
    TakeTexts();

    // Every list words it in the same two styles of the skin, whatever program it is in.
    const COLORREF what = RGB(0xF0, 0x10, 0x10), hint = RGB(0x10, 0xF0, 0x10);
    g_pCoreUI->LSTCTL.EMPTY_TXT_PARAM.color = what;
    g_pCoreUI->LSTCTL.EMPTY_HINT_TXT_PARAM.color = hint;
    m_list.SetEmptyText(u"No play lists yet", u"Open the menu and choose New play list.");
    m_list.Update();
    EXPECT_THAT(TakeTexts(), ElementsAre("No play lists yet", "Open the menu and choose New play list."));
    EXPECT_NE(Pixels(middle), pictureAlone) << "the picture moves up to make room for the words";
    const auto inkOf = [](COLORREF colour) {
        constexpr COLORREF kScreenBits = 0xF8FCF8; // what a pixel of the screen keeps of a colour
        // XOR leaves the bits in which two colours differ; only the bits that the screen keeps may
        // decide.
        return testing::Contains(testing::Truly([=](COLORREF pixel) { return ((pixel ^ colour) & kScreenBits) == 0; }));
    };
    const std::vector<COLORREF> shown = Pixels(kRect);
    EXPECT_THAT(shown, inkOf(what));
    EXPECT_THAT(shown, inkOf(hint));

    m_list.SetTotalNumber(1);
    m_list.Update();
    EXPECT_THAT(TakeTexts(), ElementsAre("0.0"));
}

TEST_F(ListDrawing, TheScrollBarComesWithTheOverflowAndScrollsTheList)
{
    Show({3});
    const int wideRight = RectOf(0).right;
    m_list.SetTotalNumber(100);
    // The resize is refused between the new item count and the Update below. The same call
    // succeeds at the end of the test, after the list has been updated.
    EXPECT_FALSE(m_list.Resize({0, 0, 400, 400}));
    m_list.Update();
    EXPECT_LT(RectOf(0).right, wideRight);

    // The tap lands low on the scroll bar: it must scroll far without focusing or choosing an
    // item.
    EXPECT_TRUE(Tap({792, 460}));
    EXPECT_GT(Scrolled(), 300);
    EXPECT_THAT(TakeNotifications(), IsEmpty());
    EXPECT_TRUE(ScreenIsUpToDate());

    ASSERT_TRUE(m_list.Resize({0, 0, 400, 400}));
    m_list.Update();
    EXPECT_EQ(RectOf(0).right, 400 - g_pCoreUI->SCRBAR.WIDTH);
}

// A list that always keeps a scroll bar's place shows the bar only while there is something to scroll: a bare
// track beside a short list would read as a stray line.
TEST_F(ListDrawing, AScrollBarKeptForAShortListShowsNothingUntilTheListOverflows)
{
    Show({3}, LISTCTRL_TEXT_ONLY | LISTCTRL_SCRBAR_ALWAYS);
    const RECT bar{kRect.right - g_pCoreUI->SCRBAR.WIDTH, kRect.top, kRect.right, kRect.bottom};
    EXPECT_LE(RectOf(0).right, bar.left) << "the bar keeps its place";
    const auto column = Pixels(bar);
    // A column of one single colour means that neither track nor thumb has been drawn in it.
    EXPECT_TRUE(std::ranges::all_of(column, [&](COLORREF pixel) { return pixel == column.front(); }))
        << "something is drawn where the bar would be";

    m_list.SetTotalNumber(100);
    m_list.Update();
    EXPECT_NE(Pixels(bar), column) << "the bar of a long list is not drawn";
}

TEST_F(ListDrawing, ALongFocusedTextScrollsAndAShortOneStays)
{
    const std::u16string title = u"A" + std::u16string(80, u'H');
    HoldTexts({u"short", title.c_str()});
    Host(m_list);
    // The focused text fits its row, so there is nothing to scroll.
    EXPECT_FALSE(m_list.ScrollFocusedItem());
    TakeTexts();
    m_list.UpdateItem(0);
    EXPECT_THAT(TakeTexts(), ElementsAre("short"));

    // At rest and while it moves, the row's edge shows an ellipsis (its dots stay low), never a cut letter.
    const RECT row = RectOf(1);
    const int right = row.right - g_pCoreUI->LSTCTL.CONTENT_XMARGIN - g_pCoreUI->LSTCTL.TEXT_XMARGIN;
    const auto edgeHasLetters = [&] {
        // The strip is 12 pixels wide and ends where the text does, just above the row's middle.
        // Strokes of an H would cross it, while the dots of an ellipsis lie lower, so one uniform
        // colour means no letters.
        const auto edge = Pixels({right - 12, row.Center().y - 5, right, row.Center().y - 1});
        return std::ranges::count_if(edge, [&](COLORREF pixel) { return pixel != edge.front(); }) > 0;
    };
    Press(APP_KEY_DOWN);
    EXPECT_FALSE(edgeHasLetters()) << "at rest";
    TakeTexts();
    // The text rests for this many ticks before it starts; the tick after them is the first that
    // moves it.
    for (int tick = 0; tick < g_pCoreUI->COM.TXTSCROLL_STAY_COUNT; ++tick)
        EXPECT_FALSE(m_list.ScrollFocusedItem());
    EXPECT_TRUE(m_list.ScrollFocusedItem());
    // The leading A has scrolled out, so the drawn text now begins with an H.
    EXPECT_THAT(TakeTexts(), ElementsAre(testing::StartsWith("HHH")));
    EXPECT_FALSE(edgeHasLetters()) << "while it moves";
}

TEST_F(ListDrawing, GoesWhereItsOwnerWantsIt)
{
    // The screen is read before the list exists, and this serves as the reference for both the
    // hidden list and the one drawn elsewhere.
    const auto blank = Pixels(kRect);
    Show({3});
    m_list.Hide(/*hide=*/true, /*redraw=*/true);
    EXPECT_EQ(Pixels(kRect), blank);
    EXPECT_FALSE(Press(APP_KEY_DOWN));
    // No redraw is asked for here, so the screen stays blank and anything drawn later must go to
    // the overlay.
    m_list.Hide(false);

    CQV_MemHDC overlay;
    ASSERT_TRUE(overlay.Create(kScreen.cx, kScreen.cy));
    int lent = 0;
    // The counter goes up for each surface handed out and down for each one returned, so 0 at the
    // end means that none was kept.
    m_list.RegisterHdcCBFunc([&] { return ++lent, overlay.GetHdc(); }, [&](HDC) { --lent; });
    Press(APP_KEY_DOWN);
    EXPECT_NE(GetPixel(overlay.GetHdc(), 400, RectOf(1).Center().y), 0u);
    EXPECT_EQ(lent, 0);
    EXPECT_EQ(Pixels(kRect), blank);
    TakePosted();

    m_list.DisableSelfUpdate(true);
    Press(APP_KEY_DOWN);
    // With self update off, the list asks its owner to redraw item 2 and then reports the new
    // focus. The order of the two messages is part of the check.
    EXPECT_THAT(TakePosted(), ElementsAre(Posted{kMessage, CTL_NOTIFY_REDRAW, 2}, Changed(2)));
}

TEST_F(ListDrawing, ItsOwnBackgroundAndRowImagesSurviveSingleRedrawsAndFreedMemory)
{
    const BitmapData* plate = Core_GetAlphaBmp(CORE_ABMP_LSTCTL_ITEMBK_SEL);
    const BitmapData* rule = Core_GetAlphaBmp(CORE_ABMP_LSTCTL_ITEMBK);
    const LISTCTRL_ADVPM look{.BkgndImage = plate, .RowImage = rule};
    Show({20}, LISTCTRL_ICON_TOP, &look);
    m_list.SetMultiColumnParam({.Columns = 4});
    m_list.Update();
    // The two keys repaint single items over the list's own background, and the memory is freed
    // only after that. The screen must still match what the list would draw now.
    Press(APP_KEY_RIGHT);
    Press(APP_KEY_DOWN);
    m_list.FreeBkgndMemory();
    EXPECT_TRUE(ScreenIsUpToDate());
}

TEST_F(ListDrawing, RowsScrollUnderTheMarginImages)
{
    using namespace qv::control_image;
    // The images are given as resource ids, which is why `hModule` is set here and `ResType`
    // below.
    const LISTCTRL_ADVPM look{.Margins = {.Top = 32, .Bottom = 32},
                              .MarginsGiven = true,
                              .hModule = Core_GetCallbacks().hResModule,
                              .BkgndImage = kPanel,
                              .TopMarginImage = kButtonFocused,
                              .BottomMarginImage = kButtonFocused};
    LISTCTRL_PARAM param = Param(LISTCTRL_TEXT_ONLY | LISTCTRL_CALLBACK_OFF);
    param.ResType = GUI_RES_ID;
    ASSERT_TRUE(m_list.Create(Window(), param, &look));
    for (int item = 0; item < 20; ++item)
        m_list.AddItem(u"A row");
    Host(m_list);
    const RECT top = RECT::At(kRect.TopLeft(), {kRect.Width(), 32});
    const auto atRest = Pixels(top);
    // Makes sure that a margin image is there at all, or the comparisons below could pass on two
    // plain strips.
    EXPECT_NE(Pixel(top.Center()), Pixel(kRect.Center()));

    PenDown({400, 300});
    PenMove({400, 260});
    Screenshot("list_margins");
    EXPECT_EQ(Pixels(top), atRest);
    // Both margins have the same image, width and height, so the bottom strip can be held against
    // the pixels of the top one.
    EXPECT_EQ(Pixels(top.Offset(0, kRect.Height() - top.Height())), atRest);
}

TEST_F(ListDrawing, HeldItemsGetTheirFileTypeIcons)
{
    std::vector<UINT> icons;
    // The current callbacks are copied and one is replaced, so the others stay as they were.
    CORE_CALLBACKS callbacks = Core_GetCallbacks();
    callbacks.pfnDrawFileTypeIcon = [&](CQV_DDrawHDC& surface, const RECT& rect, UINT icon) {
        icons.push_back(icon);
        return FillRect(surface.GetHdc(), rect.Inflated(-6, -4), RGB(148, 166, 184));
    };
    Core_SetCallbacks(callbacks);
    HoldTexts({u"Classics", u"User guide.txt", u"User guide.epub", u"?", u"Reading notes.txt",
               u"\u7EA2\u697C\u68A6.txt",
               u"The Life and Strange Surprising Adventures of a Title That Is Far Too Long for Its Row.txt",
               u"Poems.txt", u"Travels.txt"});
    // Changes both the text and the icon of the fourth item, which is why a 5 stands at index 3
    // below.
    m_list.ModifyItem(3, u"User guide.pdf", 5);
    m_list.SetFocItem(1);
    m_list.Update();
    // Nine items are held but only eight are asked for an icon, since the last lies out of view.
    EXPECT_THAT(icons, ElementsAre(0, 0, 0, 5, 0, 0, 0, 0));
    Screenshot("list");
}

} // namespace
