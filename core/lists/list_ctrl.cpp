// Creating and setting up a list.
#include "core/lists/list_ctrl.h"

#include "core/controls/scroll_bar.h"
#include "core/lists/images.h"
#include "core/lists/list_canvas.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/state/skin_bitmaps.h"
#include "core/util/log.h"
#include "platform/window/window.h"

namespace {

// The skin's INVALID_COLOR marks a list colour that is not set. Such a colour gives way to the
// standard one, looked up with Core_GetSysColor; an own colour is returned without that lookup.
COLORREF SkinColor(COLORREF own, COLORREF standard)
{
    return own == g_pCoreUI->COM.INVALID_COLOR ? Core_GetSysColor(standard) : own;
}

// Each side is decided by itself, and only a positive one replaces: {24, 24} overridden by {32, 0}
// gives {32, 24}.
SIZE Overridden(SIZE size, SIZE by)
{
    return {by.cx > 0 ? by.cx : size.cx, by.cy > 0 ? by.cy : size.cy};
}

} // namespace

// The defaults are read through g_pCoreUI, so the core UI must exist before a list is constructed.
CQV_ListCtrl::CQV_ListCtrl()
    : m_fontSizes{g_pCoreUI->LSTCTL.DEF_TXT_FSIZE[CORE_UI::ListCtrl::kNormalFont],
                  g_pCoreUI->LSTCTL.DEF_TXT_FSIZE[CORE_UI::ListCtrl::kFocusedFont]},
      m_iconModule(Core_GetCallbacks().hResModule),
      m_dragFlag(static_cast<LISTCTRL_DRAG_FLAG>(g_pCoreUI->LSTCTL.DRAG_FLAG))
{
}

CQV_ListCtrl::~CQV_ListCtrl()
{
    // The callback registered in Create captures this, so it must be withdrawn before the object
    // goes. The drag worker is stopped for the same reason, as its thread uses the members.
    ForgetOnDestroyWindow(this);
    m_drag.Stop();
}

bool CQV_ListCtrl::Create(HWND parent, const LISTCTRL_PARAM& param, const LISTCTRL_ADVPM* advanced,
                          const SCRBAR_PARAM* scrollBar)
{
    // A list can be created again without a call to Destroy. The old state is gone even when the
    // new parameters are then refused.
    Destroy();
    if (!parent) {
        qv::Log("CQV_ListCtrl::Create: Wrong parameter, parentWnd/pListParam is NULL!\r\n");
        return false;
    }

    const CORE_UI& ui = *Core_GetUI();
    m_mode = param.Mode;
    m_resType = param.ResType;
    m_iconSize = HasIcons() ? Core_GetUiParam().typeIconSize : SIZE{};
    const bool stacked = Kind() == LISTCTRL_ICON_TOP || Kind() == LISTCTRL_ICON_BOTTOM;
    const bool horizontal = (m_mode & LISTCTRL_HORIZONTAL_MASK) != 0;
    // A given ItemCY is the whole height, with no icon added. Otherwise a stacked item gets room
    // for its icon: a skin row of 30 and an icon 48 high make 78.
    const int itemHeight = param.ItemCY != 0
                               ? param.ItemCY
                               : ui.LSTCTL.ITEM_CY[CORE_UI::ListCtrl::kListRow] + (stacked ? m_iconSize.cy : 0);
    // This needs m_mode and m_resType from above, and must come before the check of ItemWidth
    // below, which reads the chosen look.
    ChooseLook(advanced);

    const RECT& rect = param.Rect;
    if (rect.IsEmpty() || itemHeight <= 0) {
        qv::Log("CQV_ListCtrl::Create: Wrong parameter, size is illegal: l: %d, t: %d, r: %d, b: %d, ItemCY: %d!\r\n",
                rect.left, rect.top, rect.right, rect.bottom, itemHeight);
        return false;
    }
    if (horizontal && m_look.ItemWidth <= 0) {
        qv::Log("CQV_ListCtrl::Create: Wrong parameter, ItemWidth is 0 when HorizontalType!\r\n");
        return false;
    }
    if (!qv::Succeeded(CreateControl("CQV_ListCtrl", parent, rect, param.hBkgndDC, param.BkgndOffset)
                           && CreateBkgndHDC(),
                       "CQV_ListCtrl::Create: CreateBkgndHDC() return FALSE!\r\n")) {
        Destroy();
        return false;
    }
    // The owner's members go after its window, and the draw callback may read them: the thread that scrolls
    // the list on stops with the window.
    OnDestroyWindow(parent, this, [this] { CancelTouch(); });

    // Assigning the whole layout also puts the members not named here, such as the columns, back
    // to their defaults. LayOut then adds the width, the height and the right end of the column,
    // so it has to follow.
    m_layout = {.leftMargin = m_look.Margins.Left,
                .rightMargin = m_look.Margins.Right,
                .topMargin = m_look.Margins.Top,
                .bottomMargin = m_look.Margins.Bottom,
                .horizontal = horizontal,
                .itemWidth = m_look.ItemWidth,
                .itemHeight = itemHeight,
                .gridLineHeight = itemHeight};
    m_grid = {.IconSize = m_iconSize};
    m_textFormat = DT_VCENTER | DT_SINGLELINE | (stacked ? DT_CENTER : DT_LEFT);
    m_textColors = {SkinColor(ui.LSTCTL.DEF_TXT_NOR_CL, ui.COM.DEF_TXT_NOR_CL),
                    SkinColor(ui.LSTCTL.DEF_TXT_FOC_CL, ui.COM.DEF_TXT_FOC_CL)};
    m_freezeLines = 1;
    LayOut(scrollBar ? &scrollBar->rect : nullptr);
    LoadBkgndImage();
    return true;
}

void CQV_ListCtrl::ChooseLook(const LISTCTRL_ADVPM* advanced)
{
    const CORE_UI::ListCtrl& skin = g_pCoreUI->LSTCTL;
    m_look = advanced ? *advanced
                      : LISTCTRL_ADVPM{.ContentXMargin = skin.CONTENT_XMARGIN,
                                       .IconXMargin = HasIcons() ? skin.ICON_XMARGIN : 0,
                                       .TextXMargin = skin.TEXT_XMARGIN};
    // The skin has one value for both sides and one for both ends, while the list keeps all four
    // margins apart.
    if (!m_look.MarginsGiven) {
        const auto [sides, ends, barGap, barRight] = skin.MARGIN;
        m_look.Margins = {sides, sides, barGap, barRight, ends, ends};
    }
    // One image setting of the caller's is enough to keep the skin's images out altogether, so
    // that the two sets never mix.
    if (m_look.ImagesGiven || m_look.hModule || m_look.SelItemImage)
        return;

    m_look.hModule = Core_GetCallbacks().hResModule;
    const BitmapData* selected = Core_GetAlphaBmp(CORE_ABMP_LSTCTL_ITEMBK_SEL);
    // Without the selected bitmap the list falls back to resource ids. m_resType changes along
    // with the images because it tells how they are to be read.
    if (m_resType != GUI_RES_BITMAP || !selected) {
        m_resType = GUI_RES_ID;
        m_look.NorItemImage = UINT{IDP_LSTCTL_ITEM};
        m_look.SelItemImage = UINT{IDP_LSTCTL_ITEM_SEL};
        return;
    }
    m_look.SelItemImage = selected;
    if (const BitmapData* normal = Core_GetAlphaBmp(CORE_ABMP_LSTCTL_ITEMBK)) {
        m_look.NorItemImage = normal;
        m_look.Placement = skin.FILL_DEF_NOR_BK ? LISTCTRL_PLACE_STRETCHED : LISTCTRL_PLACE_BOTTOM;
    }
}

void CQV_ListCtrl::LayOut(const RECT* scrollBarRect)
{
    const LISTCTRL_MARGINS& margins = m_look.Margins;
    m_layout.width = m_rect.Width();
    m_layout.height = m_rect.Height();
    const int barRight = m_layout.width - margins.ScrBarRight;
    // Without a given rectangle the bar stands at the right edge between the top and bottom
    // margins. In a list 300 wide, with ScrBarRight 4 and a bar width of 10, it reaches from 286
    // to 296.
    m_scrollBarRect = scrollBarRect ? *scrollBarRect
                                    : RECT{barRight - g_pCoreUI->SCRBAR.WIDTH, margins.Top, barRight,
                                           m_layout.height - margins.Bottom};
    if (m_scrollBar)
        m_scrollBar->Resize(m_scrollBarRect);
    CalcuLastColumnRight();
    m_countsChanged = true;
}

// Items end before the bar's gap if there is a bar, else at the right margin. Call this again
// whenever the bar appears or its rectangle changes.
void CQV_ListCtrl::CalcuLastColumnRight()
{
    const LISTCTRL_MARGINS& margins = m_look.Margins;
    m_layout.lastColumnRight = m_scrollBar ? m_scrollBarRect.left - margins.ScrBarGap : m_layout.width - margins.Right;
}

void CQV_ListCtrl::Destroy()
{
    ForgetOnDestroyWindow(this);
    CancelTouch();
    FreeBkgndMemory(true);
    m_scrollBar.reset();
    m_texts.clear();
    m_icons.clear();
    // One empty page remains, so CurPage stays usable after Destroy.
    m_pages = {};
    m_pageCount = 1;
    m_pageId = 0;
    Control::Destroy();
}

bool CQV_ListCtrl::Resize(const RECT& rect, const RECT* scrollBarRect)
{
    if (!IsValid() || rect.IsEmpty())
        return false;
    // The scrolling thread has to end before the surfaces it draws on are freed below.
    StopAutoDraging();
    // LayOut sets this flag too, so a second Resize is refused as long as the flag from the first
    // one stands.
    if (m_countsChanged) {
        qv::Log("CQV_ListCtrl::Resize: Please call Update before using this funciton because ItemCountChanged!\r\n");
        return false;
    }
    FreeBkgndMemory();
    m_rect = rect;
    LayOut(scrollBarRect);
    if (!qv::Succeeded(CreateBkgndHDC(), "CQV_ListCtrl::Resize: CreateBkgndHDC() return FALSE!\r\n"))
        return false;
    LoadBkgndImage();
    return true;
}

bool CQV_ListCtrl::Hide(bool hide, bool redraw)
{
    if (hide)
        StopAutoDraging();
    // The result is false when the list is already in the wanted state, though hiding has stopped
    // the scrolling by then.
    return hide != IsHidden() && Control::Hide(hide, redraw);
}

void CQV_ListCtrl::SetScrollBarTotalStep()
{
    const int steps = m_layout.MaxBegin(CurPage().count);
    const DWORD mode = m_mode & LISTCTRL_SCRBAR_MASK;
    const bool wanted = mode == LISTCTRL_SCRBAR_ALWAYS || (mode == LISTCTRL_SCRBAR_AUTO && steps > 0);
    // The bar is made only when first wanted, and never for a horizontal list. It is not removed
    // here when the steps drop to 0; IsScrollBarUsable tells that case apart.
    if (!m_scrollBar && wanted && !m_layout.horizontal) {
        if (!qv::Succeeded(
                CQV_ScrollBar::SafeNewPScrBar(m_scrollBar, m_parent, {.rect = m_scrollBarRect}, nullptr, m_message),
                "CQV_ListCtrl::Create: SafeNewPScrBar return FALSE!\r\n"))
            return;
        m_scrollBar->SetOwnerRedraw(true);
        // The length may have been set before there was a bar, so it is handed over now.
        SetScrBarMinLen(m_scrollBarMinLength);
        CalcuLastColumnRight();
    }
    if (m_scrollBar) {
        m_scrollBar->SetAddend(m_layout.itemHeight, m_layout.VisibleLength());
        m_scrollBar->SetTotalStep(steps);
    }
}

bool CQV_ListCtrl::IsScrollBarUsable() const
{
    return m_scrollBar && m_scrollBar->GetTotalStep() > 0;
}

void CQV_ListCtrl::SetScrBarMinLen(int length)
{
    const std::lock_guard lock(m_lock);
    m_scrollBarMinLength = length;
    // A length of 0 is remembered but not passed on, so an existing bar keeps its minimum.
    if (m_scrollBar && length != 0)
        m_scrollBar->SetMinThumbLength(length);
}

void CQV_ListCtrl::AttachMessage(UINT message, LPARAM lParam)
{
    const std::lock_guard lock(m_lock);
    Control::AttachMessage(message, lParam);
    // A bar made later receives the message from SetScrollBarTotalStep.
    if (m_scrollBar)
        m_scrollBar->AttachMessage(message);
}

void CQV_ListCtrl::NotifyOwner(CTL_NOTIFY code) const
{
    const std::lock_guard lock(m_lock);
    Notify(code, CurPage().focus);
}

bool CQV_ListCtrl::RegisterDrawItemCBFunc(LISTCTRL_DRAW_FUNC draw)
{
    if (!RequireMode(LISTCTRL_CALLBACK_ON, "RegisterDrawItemCBFunc"))
        return false;
    const std::lock_guard lock(m_lock);
    m_drawItem = std::move(draw);
    return true;
}

void CQV_ListCtrl::SetTextColor(COLORREF normal, COLORREF focused)
{
    const std::lock_guard lock(m_lock);
    m_textColors = {normal, focused};
}

void CQV_ListCtrl::SetTextFontSize(int normal, int focused)
{
    const std::lock_guard lock(m_lock);
    m_fontSizes = {normal, focused};
    // Without a canvas there are no fonts to replace, and the sizes are just kept.
    if (m_canvas)
        CreateFonts();
}

void CQV_ListCtrl::SetIconSize(SIZE size, bool multiColumn)
{
    const std::lock_guard lock(m_lock);
    if (!multiColumn)
        m_iconSize = Overridden(m_iconSize, size);
    // With a single column the grid's icons follow the rows' size; with more columns only a call
    // with multiColumn changes them.
    if (multiColumn || m_layout.columns == 1)
        m_grid.IconSize = Overridden(m_grid.IconSize, size);
}

void CQV_ListCtrl::SetIconRes(GUI_RES_TYPE type, HMODULE module)
{
    const std::lock_guard lock(m_lock);
    m_iconType = type;
    m_iconModule = module;
}

bool CQV_ListCtrl::SetMultiColumnParam(const LISTCTRL_MULTI_COL& grid)
{
    if (!IsValid() || m_layout.horizontal || grid.Columns < 1)
        return false;
    const std::lock_guard lock(m_lock);
    m_grid = grid;
    m_grid.IconSize = Overridden(m_iconSize, grid.IconSize);
    m_layout.columns = grid.Columns;
    m_layout.gridLineHeight = grid.LineHeight > 0 ? grid.LineHeight : m_layout.itemHeight;
    // Several columns start the grid at item 0, which discards an earlier SetFirstMultiColItem.
    // Call that one afterwards.
    if (grid.Columns > 1)
        m_layout.firstGridItem = 0;
    m_countsChanged = true;
    return true;
}

bool CQV_ListCtrl::SetFirstMultiColItem(int item)
{
    if (!IsValid() || m_layout.horizontal)
        return false;
    const std::lock_guard lock(m_lock);
    m_layout.firstGridItem = item < 0 ? qv::ListLayout::kNoGrid : item;
    m_countsChanged = true;
    return true;
}

void CQV_ListCtrl::SetFreezeLineNum(int lines)
{
    const std::lock_guard lock(m_lock);
    // In a list 300 high with items of 40, 7 lines fit and half is 3, so 0 to 2 are accepted.
    // IsValid comes first because the item height is known to be positive only after Create.
    if (IsValid() && lines >= 0 && lines < m_layout.height / m_layout.itemHeight / 2)
        m_freezeLines = lines;
}

void CQV_ListCtrl::DisableTurnPage(bool disable)
{
    // Where the key settings have NO_LEFTRIGHT_KEY, page turning stays disabled whatever the
    // caller asks.
    m_turnPageDisabled = disable || Core_GetParam().KeyTrans.NO_LEFTRIGHT_KEY;
}
