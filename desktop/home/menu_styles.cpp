/*
 * Builds the menu control for a desktop style from the layout in g_MainUI and the user's pages in
 * g_MainAppSetting. CreateMenuControl picks a builder, which copies the layout into the control's
 * parameters, creates the control and then hands it its icons; a failure on the way destroys the
 * control and yields null. Programs reach the controls as icon numbers, which are positions in
 * ICON_APP_ID and also the cells of the icon strips. The wheel needs more work: its angles follow
 * from the number of items, and its set of strips from how large the icons can be at those angles.
 */
#include "desktop/home/menu_styles.h"

#include "apppub/pub/inbuilt_apps.h"
#include "core/lists/styles/item_list.h"
#include "core/lists/styles/photo_bar.h"
#include "core/lists/styles/wheel.h"
#include "core/lists/styles/zoom_bar.h"
#include "desktop/home/bitmaps.h"
#include "desktop/images.h"

#include <optional>
#include <utility>

namespace qv::desktop {
namespace {

// What the builders share, put together by CreateMenuControl for the length of one call; it owns
// nothing.
struct Site {
    HWND window;
    HDC background;
    Bitmaps& bitmaps;

    // An unwanted bitmap is not even asked for, and the control gets null in its place.
    const BitmapData* Optional(bool wanted, DSKTP_ABMP_ID id) const { return wanted ? bitmaps.Get(id) : nullptr; }

    // Both ends belong to the range: 2 to 5 gives strips 2, 3, 4 and 5. A last below first gives
    // none.
    MAINMENU_FRAMES Frames(MAIN_UI::FrameRange range) const
    {
        const auto [first, last] = range;
        std::vector<int> strips;
        for (int strip = first; strip <= last; ++strip)
            strips.push_back(strip);
        return Frames(strips);
    }

    // Strips beyond MAINMENU_MAX_FRAMES are dropped from the end of the list. Frames are numbered
    // by position but margins are looked up by strip: for strips 4 and 7, frame 1 takes the bitmap
    // and both margins of strip 7.
    MAINMENU_FRAMES Frames(std::span<const int> strips) const
    {
        MAINMENU_FRAMES frames{.wFrameNumber = std::min(static_cast<int>(strips.size()), MAINMENU_MAX_FRAMES),
                               .wIconNumber = g_MainUI.DSKTP.ICON_APP_ID[qv::kListCount]};
        for (int i = 0; i < frames.wFrameNumber; ++i) {
            frames.pFrame[i] = bitmaps.IconFrame(strips[i]);
            frames.wFrameXMargin[i] = g_MainUI.DSKTP.ICON_XMARGIN[strips[i]];
            frames.wFrameYMargin[i] = g_MainUI.DSKTP.ICON_YMARGIN[strips[i]];
        }
        return frames;
    }
};

// Shows the first page only, as do the photo bar and the wheel.
std::unique_ptr<CQV_MainMenu> CreateZoomBar(const Site& site)
{
    const auto& ui = g_MainUI.ZOOMBAR;
    // The names are bound by position, so their order has to match that of ZOOMBAR_FLAG in the
    // layout.
    const auto [keysRestoreFocus, showAllTexts, oneTapChooses, stripSpansIcons] = ui.ZOOMBAR_FLAG;
    const ZOOMBAR_PARAM param{
        .hBkgndDC = site.background,
        .Rect = ui.RECT.ToRect(),
        .BkgndRect = ui.BAR_BKGND_SIZE,
        .uTxtBkgndCX = ui.TXT_BKGND_SIZE.cx,
        .uTxtBkgndCY = ui.TXT_BKGND_SIZE.cy,
        .uIconBotMargin = ui.ICON_BOT_MARGIN[MAIN_UI::kIconBottom],
        .uIconBotMargin2 = ui.ICON_BOT_MARGIN[MAIN_UI::kLoneIconBottom],
        .wSideMargin = ui.ICON_X_MARGIN[MAIN_UI::kSideMargin],
        .wIconGap = ui.ICON_X_MARGIN[MAIN_UI::kIconGap],
        .DirRect = ui.DIR_RECT.ToRect(),
        .wBarBkgndXMargin = ui.BAR_BKGND_XMARGIN,
        .wTxtBkgndTop = ui.TOP_MARGIN[MAIN_UI::kTextBkgndTop],
        .wTxtTop = ui.TOP_MARGIN[MAIN_UI::kTextTop],
        .wSelAniTop = ui.TOP_MARGIN[MAIN_UI::kSelAniTop],
        .Flags = {keysRestoreFocus != 0, showAllTexts != 0, oneTapChooses != 0, stripSpansIcons != 0},
    };
    const ZOOMBAR_RES res{.hModule = g_hMainResDLL,
                          .Frames = site.Frames(ui.ICON_FRAME_ID),
                          .uTxtBkgndResID = IDB_ZOOMBAR_TXT_BKGND,
                          .uDirResID = IDB_ZOOMBAR_ARROWS,
                          .pBarBkgnd = site.bitmaps.Get(DSKTP_ABMP_ZOOMBAR_BKGND)};
    auto bar = std::make_unique<CQV_ZoomBar>();
    if (!bar->Create(site.window, param, res) || !bar->SetItemList(IconsOfPage(0)))
        return nullptr;
    // The row opens zoomed on its first program, so that it starts at the side margin rather than cut at both
    // ends, and the first key moves on from there.
    bar->ChangeFocus(0, false);
    bar->SetSelectAniResource(site.Optional(ui.USE_SELECT_ANI, DSKTP_ABMP_ZOOMBAR_SELANI));
    return bar;
}

std::unique_ptr<CQV_MainMenu> CreatePhotoBar(const Site& site)
{
    const auto& ui = g_MainUI.PHOTOBAR;
    const PHOTOBAR_PARAM param{
        .hBkgndDC = site.background,
        .Rect = ui.RECT.ToRect(),
        .BarRect = ui.BAR_RECT.ToRect(),
        .FocIndRect = ui.FOC_IND_RECT.ToRect(),
        .uFocIndIconCX = ui.FOC_IND_ICON_SIZE.cx,
        .uFocIndIconCY = ui.FOC_IND_ICON_SIZE.cy,
        .uTxtBkgndCX = ui.TXT_BKGND_SIZE.cx,
        .uTxtBkgndCY = ui.TXT_BKGND_SIZE.cy,
        .wTxtBkgndTop = ui.TOP_MARGIN[MAIN_UI::kTextBkgndTop],
        .wTxtTop = ui.TOP_MARGIN[MAIN_UI::kTextTop],
        .bDisplayBkgnd = ui.DISPLAY_BKGND != 0,
    };
    const PHOTOBAR_RES res{.hModule = g_hMainResDLL,
                           .Frames = site.Frames(ui.ICON_FRAME_ID),
                           .uTxtBkgndResID = IDB_PHOTOBAR_TXT_BKGND,
                           .uFocIndResID = IDB_PHOTOBAR_DOTS,
                           .pBarBkgnd = site.Optional(ui.DISPLAY_BKGND, DSKTP_ABMP_PHOTOBAR_BKGND)};
    // A short page does without the outer slots.
    const std::vector<WORD> icons = IconsOfPage(0);
    const std::size_t slots = std::min<std::size_t>(ui.DISP_ICON_NUM, icons.size());
    // Cuts the slots out of the middle, so that the centre slot stays in use. With 5 slots in the
    // layout, 3 icons start at 2 - 1 = 1 and take slots 1 to 3; 4 icons start at 2 - 2 = 0 and
    // take slots 0 to 3. Since slots is at most DISP_ICON_NUM, the start can't go below zero.
    const auto slotFrames = std::span(ui.DISP_ICON_FRAME_ID).subspan(ui.DISP_ICON_NUM / 2 - slots / 2, slots);
    auto bar = std::make_unique<CQV_PhotoBar>();
    if (!bar->Create(site.window, param, res) || !bar->SetItemList(icons, slotFrames))
        return nullptr;
    return bar;
}

std::unique_ptr<CQV_MainMenu> CreateWheel(const Site& site)
{
    const auto& ui = g_MainUI.WHEEL;
    const WHEEL_PARAM param{.hBkgndDC = site.background,
                            .Rect = ui.RECT.ToRect(),
                            .uTxtBkgndCX = ui.TXT_BKGND_SIZE.cx,
                            .uTxtBkgndCY = ui.TXT_BKGND_SIZE.cy};
    // The strips are chosen for the same number of items that GetWheelDegrees gets below; with
    // differing numbers the sizes would be judged against angles that the wheel doesn't use.
    const WHEEL_RES res{.hModule = g_hMainResDLL,
                        .Frames = site.Frames(GetWheelStrips(site.bitmaps, IconsOfPage(0).size())),
                        .uTxtBkgndResID = IDB_WHEEL_TXT_BKGND,
                        .uTxtBkgndSelResID = IDB_WHEEL_TXT_BKGND_SEL};
    const std::vector<WORD> icons = IconsOfPage(0);
    auto wheel = std::make_unique<CQV_Wheel>();
    // The home screen keeps still: the wheel turns only when a key or a swipe asks it to.
    wheel->DisableAutoRoll();
    if (!wheel->Create(site.window, param, res) || !wheel->SetItemList(icons, GetWheelDegrees(icons.size())))
        return nullptr;
    wheel->SetSelectAniResource(site.Optional(ui.USE_SELECT_ANI, DSKTP_ABMP_WHEEL_SELANI));
    return wheel;
}

// The one style that is given all the user's pages; the page count is set before any page is
// filled.
std::unique_ptr<CQV_MainMenu> CreateItemList(const Site& site)
{
    const auto& ui = g_MainUI.ITEMLIST;
    const auto [hasBkgnd, hasItemBkgnd, hasFocusBkgnd, keepsFocus] = ui.ITEMLIST_FLAG;
    const ITEMLIST_PARAM param{
        .hBkgndDC = site.background,
        .MenuRect = ui.RECT.ToRect(),
        .ListRect = ui.LIST_RECT.ToRect(),
        .uListMode = ListModeOf(ui.LIST_MODE),
        .uMarginX = ui.MARGIN.cx,
        .uMarginY = ui.MARGIN.cy,
        .uContentMarginX = ui.CONTENT_MARGIN.cx,
        .uContentMarginY = ui.CONTENT_MARGIN.cy,
        .nSelAniTop = ui.TOP_MARGIN,
        .uItemCX = ui.ITEM_SIZE.cx,
        .uItemCY = ui.ITEM_SIZE.cy,
        .uIconCX = ui.ICON_SIZE.cx,
        .uIconCY = ui.ICON_SIZE.cy,
        .PageIndRect = ui.PAGE_IND_RECT.ToRect(),
        .uPageIndIconCX = ui.PAGE_IND_ICON_SIZE.cx,
        .uPageIndIconCY = ui.PAGE_IND_ICON_SIZE.cy,
    };
    const ITEMLIST_RES res{.hModule = g_hMainResDLL,
                           .uPageIndResID = IDB_ITEMLIST_DOTS,
                           .pListBkgnd = site.Optional(hasBkgnd, DSKTP_ABMP_ITEMLIST_BKGND),
                           .pItemBkgnd = site.Optional(hasItemBkgnd, DSKTP_ABMP_ITEMLIST_ITEMBK),
                           .pItemFocBkgnd = site.Optional(hasFocusBkgnd, DSKTP_ABMP_ITEMLIST_ITEMBK_SEL)};
    auto list = std::make_unique<CQV_ItemList>();
    if (!list->Create(site.window, param, res) || !list->SetTotalPageNum(g_MainAppSetting.APP_PAGE_NUM))
        return nullptr;

    for (int page = 0; page < g_MainAppSetting.APP_PAGE_NUM; ++page)
        list->SetItemList(page, IconsOfPage(page));
    // Equal numbers mean that the layout has no separate picture for the focused item, which the
    // control is told by a null strip.
    const auto [normal, focused] = ui.ICON_FRAME_ID;
    list->SetResource(site.bitmaps.IconFrame(normal), focused != normal ? site.bitmaps.IconFrame(focused) : nullptr,
                      g_MainUI.DSKTP.ICON_APP_ID[qv::kListCount]);
    list->DisableDoubleClick();
    list->DisableItemAutoUnfocus(keepsFocus);
    list->SetSelectAniResource(site.Optional(ui.USE_SELECT_ANI, DSKTP_ABMP_ITEMLIST_SELANI));
    return list;
}

// All programs share the same strips, and the cell selects the program's own picture in them. The
// focused strips keep the order of the layout's list, as focusedCount serves as both the next
// index and the final count.
ICON_RES GetAppIconRes(Bitmaps& bitmaps, WORD icon)
{
    ICON_RES res{.cell = icon, .normal = IconStrip(bitmaps.IconFrame(g_MainUI.MAGIC.NOR_ICON_ID))};
    for (const WORD frame : ListValues(g_MainUI.MAGIC.FOC_ICON_ID_LIST))
        res.focused[res.focusedCount++] = IconStrip(bitmaps.IconFrame(frame));
    return res;
}

// Serves both the full grid and the single icon, which is a grid with one item.
std::unique_ptr<CQV_MainMenu> CreateIconGrid(const Site& site, const std::vector<WORD>& icons)
{
    const auto& ui = g_MainUI.MAGIC;
    const ICONLIST_FLAGS flags{ui.MAGIC_FLAG[MAGIC_KEEPS_FOCUS] != 0, ui.MAGIC_FLAG[MAGIC_SCROLLS] != 0};
    const int count = static_cast<int>(icons.size());
    auto grid = std::make_unique<CQV_IconList>();
    if (!grid->Create(site.window, GridParam(ui, ui.RECT.ToRect(), site.background, flags))
        || !grid->SetItemNumber(count))
        return nullptr;

    for (int item = 0; item < count; ++item)
        grid->SetIconRes(item, GetAppIconRes(site.bitmaps, icons[item]));
    // The flag is true for the first strip alone: three strips are added with true, false and
    // false.
    for (bool first = true; const WORD frame : ListValues(ui.NEIGHBOR_ICON_ID_LIST)) {
        const ICON_FRAME strip = IconStrip(site.bitmaps.IconFrame(frame));
        grid->AddNeighborIconId(strip.image, strip.size, std::exchange(first, false));
    }
    if (ui.ITEM_TXT_XOFFSET != 0)
        grid->SetTextXOffset(ui.ITEM_TXT_XOFFSET);
    // With a single focused strip there is nothing to animate, so the delays are left alone.
    if (ui.FOC_ICON_ID_LIST[qv::kListCount] > 1)
        grid->SetAniDelay(g_MainUI.DSKTP.ICON_ANI_DELAY_CS[MAIN_UI::kFirstFrameDelay],
                          g_MainUI.DSKTP.ICON_ANI_DELAY_CS[MAIN_UI::kNextFrameDelay]);
    grid->DisableDoubleClick(ui.MAGIC_FLAG[MAGIC_SINGLE_TAP]);
    if (g_pCoreUI->COM.ALWAYS_HAS_FOCUS)
        grid->ChangeFocus(std::min<int>(ui.MAGIC_FLAG[MAGIC_FIRST_FOCUS], count - 1), false);
    return grid;
}

} // namespace

// Returns null when the control could not be created or filled. Styles without a case of their own
// get the icon grid. The single icon uses the program that CQV_DsktpMainMenu::Programs reports for
// that style, and the two must stay the same.
std::unique_ptr<CQV_MainMenu> CreateMenuControl(DSKTP_STYLE_KIND style, HWND window, HDC background, Bitmaps& bitmaps)
{
    const Site site{window, background, bitmaps};
    switch (style) {
    case DSKTP_STYLE_ZOOMBAR:
        return CreateZoomBar(site);
    case DSKTP_STYLE_PHOTOBAR:
        return CreatePhotoBar(site);
    case DSKTP_STYLE_WHEEL:
        return CreateWheel(site);
    case DSKTP_STYLE_ITEMLIST:
        return CreateItemList(site);
    case DSKTP_STYLE_SINGLE_ICON:
        return CreateIconGrid(site, {IconOf(APP_ID_PROGRAM)});
    default:
        return CreateIconGrid(site, IconsOfPage(0));
    }
}

RECT MenuArea(DSKTP_STYLE_KIND style)
{
    // Indexed by style, so the entries must keep the order of DSKTP_STYLE_KIND. The grid's area
    // appears twice because the single icon is laid out by the same settings. The index is not
    // checked.
    const QV_RECT areas[DSKTP_STYLE_KIND_NUM] = {g_MainUI.MAGIC.RECT, g_MainUI.ZOOMBAR.RECT,  g_MainUI.PHOTOBAR.RECT,
                                                 g_MainUI.WHEEL.RECT, g_MainUI.ITEMLIST.RECT, g_MainUI.MAGIC.RECT};
    return areas[style].ToRect();
}

// The area comes separately from the rest of the grid's layout, so a caller can put the same grid
// somewhere else.
ICONLIST_PARAM GridParam(const MAIN_UI::Grid& grid, const RECT& rect, HDC background, ICONLIST_FLAGS flags)
{
    return {.hBkgndDC = background,
            .Flags = flags,
            .Rect = rect,
            .uMarginX = grid.MARGIN.cx,
            .uMarginY = grid.MARGIN.cy,
            .uItemCX = grid.ITEM_SIZE.cx,
            .uItemCY = grid.ITEM_SIZE.cy,
            .uItemMarginX = grid.ITEM_MARGIN.cx,
            .uItemMarginY = grid.ITEM_MARGIN.cy,
            .uItemXGap = grid.ITEM_GAP.cx,
            .uItemYGap = grid.ITEM_GAP.cy,
            .uItemTxtCY = grid.ITEM_TXT_CY};
}

// The position in ICON_APP_ID is the cell number. With 10, 20, 30 in the list, 30 gives 2, while
// an unlisted 99 gives 0 and so shares the picture of the first entry.
WORD IconOf(WORD appId)
{
    const auto ids = ListValues(g_MainUI.DSKTP.ICON_APP_ID);
    const auto found = std::ranges::find(ids, appId);
    return found == ids.end() ? 0 : static_cast<WORD>(found - ids.begin());
}

// Gives one icon per program in the page's order, unlisted programs included. Item numbers can
// therefore be used as indexes into the page's programs, which the menu's host relies on.
std::vector<WORD> IconsOfPage(int page)
{
    std::vector<WORD> icons;
    std::ranges::transform(ListValues(g_MainAppSetting.APP_ID_LIST[page]), std::back_inserter(icons), IconOf);
    return icons;
}

// The size is that of one cell, not of the whole strip. The strip is dereferenced, so it must not
// be null.
ICON_FRAME IconStrip(const BitmapData* strip)
{
    return {strip, strip->Frame(0, g_MainUI.DSKTP.ICON_APP_ID[qv::kListCount]).Size()};
}

// Returns one angle per item, starting with the slot in front. Slots up to the half come from a
// list or an even division, and the rest mirror them, so both sides of the wheel match. No items
// give an empty result.
std::vector<WORD> GetWheelDegrees(std::size_t items)
{
    constexpr std::size_t kFirstList = 9; // the items of list 00
    constexpr int kTurn = 360;
    constexpr int kMirror = 2 * WHEEL_FRONT_AT_BOTTOM;

    // A small wheel takes every second angle of one with twice the items; one that no list covers is even.
    const std::size_t stride = items < kFirstList ? 2 : 1;
    // Below 5 items this wraps round to a huge number, which the next line rejects as not listed:
    // 4 items give 8 - 9. With 5 items it is 10 - 9 = 1, the list for ten items.
    const std::size_t list = items * stride - kFirstList;
    // A list whose second angle is 0 counts as not filled in, and the wheel is then divided
    // evenly.
    const bool listed = list < MAIN_UI::kDegreeLists && g_MainUI.WHEEL.DEGREE_LIST[list][1] != 0;

    std::vector<WORD> angles(items);
    for (std::size_t slot = 0; slot < items; ++slot) {
        if (slot > items / 2)
            angles[slot] = (kMirror - angles[items - slot] % kTurn) % kTurn;
        else if (listed)
            angles[slot] = g_MainUI.WHEEL.DEGREE_LIST[list][slot * stride];
        else
            angles[slot] = (WHEEL_FRONT_AT_BOTTOM + slot * kTurn / items) % kTurn;
    }
    return angles;
}

// Chooses between the ordinary strips and those for a crowded wheel by trying both on the ring
// that these items form. The ordinary ones are kept when there is no other set or the ring doesn't
// accept the angles.
std::vector<int> GetWheelStrips(Bitmaps& bitmaps, std::size_t items)
{
    const auto& ui = g_MainUI.WHEEL;
    const auto [first, last] = ui.ICON_FRAME_ID;
    std::vector<int> ordinary;
    for (int strip = first; strip <= last; ++strip)
        ordinary.push_back(strip);
    const std::vector<int> crowded(ListValues(ui.CROWDED_FRAME_ID).begin(), ListValues(ui.CROWDED_FRAME_ID).end());
    qv::WheelRing ring;
    if (crowded.empty() || !ring.SetSlots(GetWheelDegrees(items), WHEEL_FRONT_AT_BOTTOM))
        return ordinary;

    // What each set shows on this ring: its smallest and largest icon that stand clear of each other, or
    // nothing when not even its smallest do.
    const SIZE wheel = ui.RECT.ToRect().Size();
    const auto shown = [&](const std::vector<int>& strips) -> std::optional<std::pair<LONG, LONG>> {
        std::vector<SIZE> sizes;
        for (const int strip : strips) {
            const BitmapData* bitmap = bitmaps.IconFrame(strip);
            // One missing bitmap rules out the whole set, as its sizes could not be compared.
            if (!bitmap || !bitmap->IsValid())
                return std::nullopt;
            sizes.push_back(IconStrip(bitmap).size);
        }
        // Icons must stay clear of each other at rest and also while the wheel turns from one slot
        // to the next; a set that fails either test shows nothing.
        const qv::FrameSizes fitting = ring.Fitting(wheel, sizes);
        if (fitting.empty() || ring.OverlapOnTheWay(wheel, fitting))
            return std::nullopt;
        // The front icon's height comes first because pairs compare by their first member and look
        // at the second only on a tie.
        return std::pair{fitting.back().cy, fitting.front().cy};
    };
    // The set whose icons come out the larger, in front first and then at the back.
    const auto mine = shown(ordinary);
    const auto other = shown(crowded);
    // The crowded set has to be strictly better. Heights of 60 and 34 beat 60 and 30, but 56 and
    // 40 lose to 60 and 30, and a tie or two unusable sets leave the ordinary one. The whole set
    // is returned, not just the sizes that fitted.
    return other && (!mine || *other > *mine) ? crowded : ordinary;
}

} // namespace qv::desktop
