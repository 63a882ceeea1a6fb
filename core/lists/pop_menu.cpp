/*
 * Shows a menu as a stack of levels, each pairing a list control with the menu data it displays.
 * The last level is the active one: it gets the messages, and its focused item decides which
 * sub-menu opens and where. Create stores the settings, AttachPopMenuData opens the first level,
 * and after that keys, taps and notifications push or pop levels. All levels are drawn over one
 * shared copy of what lay beneath the menu, which has to be taken before the first of them is
 * drawn. The menu data is not owned and must outlive the levels that show it.
 */
#include "core/lists/pop_menu.h"

#include "core/controls/gui_image.h"
#include "core/controls/output_dc.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/image.h"
#include "core/lists/images.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "core/util/log.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
#include "platform/window/message.h"

#include <algorithm>

namespace {

enum class Mark { kNone, kTick, kSubMenu };

Mark MarkOf(const CQV_PopMenuData& data, const POPMENU_ITEM& item, int index)
{
    // With a focus sign only the original item is marked; ticks and sub-menu arrows are then left
    // out.
    if (data.NeedShowFocusSign())
        return index == data.GetOriginalFocusedItemID() ? Mark::kTick : Mark::kNone;
    if (item.State == POPMENU_TICKED)
        return Mark::kTick;
    return item.pSubMenu ? Mark::kSubMenu : Mark::kNone;
}

COLORREF ColorOr(std::optional<COLORREF> color, COLORREF standard)
{
    return color && *color != g_pCoreUI->COM.INVALID_COLOR ? *color : standard;
}

} // namespace

// Keeps the lower edge of a level from cutting through a line: the level moves up, at most to
// `highest`, and then loses whole rows. With a level from 100 to 310, a line from 300 to 330, rows
// of 40 and a highest of 95, it moves up 5 to end at 305, then gives up one row and ends at 265. A
// level that covers the line's whole height is left alone.
RECT qv::ClearOfLine(RECT level, const RECT& line, int rowHeight, int highest)
{
    const bool crosses = !level.Intersection(line).IsEmpty() && level.bottom < line.bottom && level.bottom > line.top;
    if (!crosses || level.top >= line.top)
        return level;
    level = level.Offset(0, -std::clamp<LONG>(level.top - highest, 0, level.bottom - line.top));
    if (const LONG over = level.bottom - line.top; over > 0) {
        const int row = std::max(rowHeight, 1);
        level.bottom -= (over + row - 1) / row * row;
    }
    return level;
}

void qv::DrawMenuMark(HDC dc, MenuMark mark, const RECT& column, UINT format)
{
    const GUI_IMAGE picture = mark == MenuMark::kTick ? IDP_POPMENU_TICK : IDP_POPMENU_SUBMENU;
    // A picture that is missing or too wide for the column is replaced by a character.
    if (const SIZE size = qv::ImageSize(nullptr, picture); size.cx > 0 && size.cx <= column.Width()) {
        qv::CenterImage(dc, {column.right - size.cx, column.top, column.right, column.bottom}, nullptr, picture);
        return;
    }
    DrawText(dc, mark == MenuMark::kTick ? u"\u221A" : u">", column, format | DT_RIGHT);
}

CQV_PopMenu::CQV_PopMenu() : m_screen(Core_GetUiParam().lcdSize) {}

CQV_PopMenu::~CQV_PopMenu()
{
    Destroy();
}

bool CQV_PopMenu::Create(HWND parent, const POPMENU_PARAM& param)
{
    // Levels from an earlier use are closed before their settings are overwritten.
    Destroy();
    if (!parent) {
        qv::Log("CQV_PopMenu::Create: Wrong parameter, parentWnd/pPopMenuParam is NULL!\r\n");
        return false;
    }
    m_param = param;
    m_under.Destroy();
    // A height of 0 means down to the bottom of the screen.
    if (m_param.MaxHeight == 0)
        m_param.MaxHeight = m_screen.cy - m_param.List.Rect.top;
    m_parent = parent;
    m_shown = true;
    return true;
}

bool CQV_PopMenu::AttachPopMenuData(CQV_PopMenuData* root, const RECT* rect)
{
    if (!IsValid() || !root)
        return false;
    // A menu that is open in place of another stands on what was under the other.
    if (m_levels.empty())
        m_under.Destroy();
    // Closes the old levels without erasing them, as the new first level is about to take their
    // place.
    KeepLevels(0, false);
    if (rect)
        m_param.List.Rect = *rect;
    return qv::Succeeded(InitListCtrl(*root, m_param.List.Rect),
                         "CQV_PopMenu::AttachPopMenuData: InitListCtrl() return FALSE!\r\n");
}

void CQV_PopMenu::Destroy()
{
    KeepLevels(0, false);
    m_under.Destroy();
}

void CQV_PopMenu::AttachMessage(UINT message)
{
    // Remembered for levels that open later; those already open are told now.
    m_message = message;
    for (const Level& level : m_levels)
        level.list->AttachMessage(message);
}

void CQV_PopMenu::RegisterHdcCBFunc(qv::LendDc lend, qv::ReturnDc takeBack)
{
    m_lender = {std::move(lend), std::move(takeBack)};
    // Passes on the stored functions, because the arguments have been moved from.
    for (const Level& level : m_levels)
        level.list->RegisterHdcCBFunc(m_lender.lend, m_lender.takeBack);
}

// Sub-menus open towards the roomier side, judged by the centre of the first level, so all levels
// go the same way.
bool CQV_PopMenu::SubMenuLeftToRight() const
{
    return m_param.List.Rect.Center().x <= m_screen.cx / 2;
}

int CQV_PopMenu::SubMenuWidth(const CQV_PopMenuData& data, bool scrolls) const
{
    // What an item of a level puts around its text, as the list lays it out with the menu's look.
    const CORE_UI::ListCtrl& skin = g_pCoreUI->LSTCTL;
    const LISTCTRL_ADVPM& look = m_param.ListAdv;
    const int side = skin.MARGIN[CORE_UI::ListCtrl::kSideMargin];
    const int barGap = look.MarginsGiven ? look.Margins.ScrBarGap : skin.MARGIN[CORE_UI::ListCtrl::kScrollBarGap];
    int around = (look.MarginsGiven ? look.Margins.Left + look.Margins.Right : 2 * side)
                 + 2 * (look.ContentXMargin + look.TextXMargin);
    if ((m_param.List.Mode & LISTCTRL_KIND_MASK) == LISTCTRL_ICON_LEFT && m_param.IconSize.cx > 0)
        around += 2 * look.IconXMargin + m_param.IconSize.cx;
    if (data.NeedIndentText())
        around += g_pCoreUI->COM.SUBMENU_SIGN_CX;
    if (scrolls)
        around += g_pCoreUI->SCRBAR.WIDTH + barGap;

    // The focused item may be drawn in the larger font.
    const qv::WindowDC dc(m_parent);
    int widest = 0;
    // Every default size is measured, and the widest text in any of them counts.
    for (const BYTE size : skin.DEF_TXT_FSIZE) {
        const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(size));
        POPMENU_ITEM item;
        for (int index = 0; data.GetItem(index, item); ++index)
            widest = std::max<int>(widest, GetTextExtent(dc, item.Text).cx);
    }
    return widest + around;
}

// Places the sub-menu of the active level's focused item, so it has to run before the new level
// joins the stack. Its first item lines up with the one that opened it. If it would reach too low,
// it ends where the first level ends, but never starts above that level's top.
RECT CQV_PopMenu::SubMenuRect(const CQV_PopMenuData& data) const
{
    const CQV_ListCtrl& parent = ActiveList();
    const RECT& first = m_param.List.Rect;
    RECT item;
    parent.GetItemRectByID(&item, parent.GetFocItemID());

    const int itemCount = data.GetCount();
    const int margins = parent.GetTopMargin() + parent.GetBottomMargin();
    // Short menus are padded to MinLines: with items of 40, 2 entries, a minimum of 3 and margins
    // of 4, the height is 124.
    const int height = std::min(item.Height() * std::max(itemCount, m_param.MinLines) + margins, m_param.MaxHeight);
    int top = item.top - parent.GetTopMargin();
    if (top + height > std::min(first.top + m_param.MaxHeight, m_screen.cy))
        top = std::max(first.bottom - height, first.top);
    // The screen's edge takes whole lines.
    const int lines = std::max((m_screen.cy - top - margins) / std::max(item.Height(), 1), 1);
    // On whichever side it opens.
    const RECT column =
        qv::ClearOfLine(RECT::At(0, top, m_screen.cx, std::min(height, lines * item.Height() + margins)),
                        m_param.KeepWhole, item.Height(), first.top);
    top = column.top;
    const int shownHeight = column.Height();

    // As wide as the first level, or as its own widest item needs, and never wider than the screen: a
    // level that has no room on its side overlaps the one that opened it. A text wider still is cut.
    const bool scrolls = shownHeight < item.Height() * itemCount + margins;
    const int width = std::min<int>(std::max<int>(first.Width(), SubMenuWidth(data, scrolls)), m_screen.cx);
    // On a screen 320 wide, a level of 150 next to a parent that ends at 200 starts at 170.
    const int left = SubMenuLeftToRight() ? std::min<int>(parent.GetRect().right, m_screen.cx - width)
                                          : std::max(parent.GetLeft() - width, 0);
    return RECT::At(left, top, width, shownHeight);
}

// Builds a list for the data and makes it the active level. The list joins the stack only when it
// is complete, so a failed Create leaves the open levels as they were.
bool CQV_PopMenu::InitListCtrl(CQV_PopMenuData& data, const RECT& rect)
{
    LISTCTRL_PARAM param = m_param.List;
    param.Rect = rect;
    if (m_under.IsValid())
        param.hBkgndDC = m_under.GetHdc();
    auto list = std::make_unique<CQV_ListCtrl>();
    if (!qv::Succeeded(list->Create(m_parent, param, &m_param.ListAdv),
                       "CQV_PopMenu::InitListCtrl: m_pListCtrl[%d].Create return FALSE!\r\n", GetCurLevelNum()))
        return false;

    // The new level is not on the stack yet, so this is still the one being left.
    if (CQV_PopMenuData* left = GetActivePopMenu())
        left->Unselect();
    if (g_pCoreUI->COM.ALWAYS_HAS_FOCUS)
        data.ChangeFocusItem(std::max(data.GetOriginalFocusedItemID(), 0));

    list->AttachMessage(m_message);
    list->RegisterHdcCBFunc(m_lender.lend, m_lender.takeBack);
    // The built-in drawing function holds a reference to the data for as long as the list exists.
    if (m_param.DrawItem)
        list->RegisterDrawItemCBFunc(m_param.DrawItem);
    else
        list->RegisterDrawItemCBFunc([&data](auto& surface, auto& item) { return DrawItem(surface, item, &data); });
    list->DisableDoubleClick(!data.DoubleClickEnabled());
    // The menu's own edge ends its last item.
    list->DisableLastSeparator();
    list->SetTotalNumber(data.GetCount());
    list->SetIconSize(m_param.IconSize);
    list->SetTextColor(ColorOr(m_param.TxtNorColor, list->GetTextColor(false)),
                       ColorOr(m_param.TxtFocColor, list->GetTextColor(true)));
    if (data.GetFocusedItemID() >= 0)
        list->SetFocItem(data.GetFocusedItemID());
    else
        list->UnfocusedItem(false);
    list->Hide(!m_shown, false);

    m_levels.push_back({&data, std::move(list)});
    // Comes last because the callback may hide the menu and so destroy this level. While the menu
    // is hidden the callback waits for Hide(false, true).
    if (m_shown)
        data.ExecuteCallBack(CTL_NOTIFY_POPLIST);
    return true;
}

bool CQV_PopMenu::PopSubMenu()
{
    if (GetCurLevelNum() >= POPMENU_MAX_LEVELS) {
        qv::Log("CQV_PopMenu::PopSubMenu: Level(=%d) overflowed!\r\n", GetCurLevelNum());
        return false;
    }
    CQV_PopMenuData& active = *GetActivePopMenu();
    const int focus = ActiveList().GetFocItemID();
    POPMENU_ITEM item;
    if (!active.GetItem(focus, item) || !item.pSubMenu) {
        qv::Log("CQV_PopMenu::PopSubMenu: Item %d has no sub-menu!\r\n", focus);
        return false;
    }

    active.ChangeFocusItem(focus);
    // A list still in motion would shift the item whose rectangle places the sub-menu.
    ActiveList().StopAutoDraging();
    if (!InitListCtrl(*item.pSubMenu, SubMenuRect(*item.pSubMenu)))
        return false;
    if (m_levels.empty()) // the level's callback has hidden the menu
        return true;
    // The keys are with the new level: the item that opened it shows no focus meanwhile.
    m_levels[m_levels.size() - 2].list->ShowFocus(false, true);
    ActiveList().Update(nullptr, false);
    qv::Log("CQV_PopMenu::PopSubMenu: Pop level %d sub-menu!\r\n", GetCurLevelNum());
    return true;
}

// Closes levels from the top until `levels` remain. Only the menu that was active at the start is
// unselected, as the ones below it were when they were left.
void CQV_PopMenu::KeepLevels(int levels, bool erase)
{
    CQV_PopMenuData* active = GetActivePopMenu();
    while (GetCurLevelNum() > levels) {
        // The motion runs on a thread that uses the list, so it has to end before the list is
        // destroyed.
        ActiveList().StopAutoDraging();
        ActiveList().Hide(true, erase);
        m_levels.pop_back();
        // Gives back the focus mark that PopSubMenu took away.
        if (!m_levels.empty())
            ActiveList().ShowFocus(true, erase);
    }
    if (active)
        active->Unselect();
}

bool CQV_PopMenu::HideSubMenu(int levels)
{
    // The first level always stays: with 3 levels, closing 1 keeps 2 and closing 5 keeps 1.
    const int kept = std::max(GetCurLevelNum() - levels, 1);
    // Returns false so that an escape key with nothing to close goes on to the list.
    if (kept >= GetCurLevelNum())
        return false;
    KeepLevels(kept, true);
    qv::Log("CQV_PopMenu::HideSubMenu: Hide level %d sub-menu!\r\n", kept);
    return true;
}

void CQV_PopMenu::HideAllSumMenu()
{
    KeepLevels(1, true);
}

void CQV_PopMenu::Hide(bool hide, bool redraw)
{
    if (!IsValid() || hide == IsHidden())
        return;
    m_shown = !hide;
    if (hide) {
        // Hiding closes the levels for good; showing the menu again needs a level attached in the
        // meantime.
        KeepLevels(0, redraw);
        m_under.Destroy();
        return;
    }
    // The copy has to be made before the lists appear, or it would contain them.
    if (redraw)
        TakeUnder(nullptr);
    for (const Level& level : m_levels)
        level.list->Hide(false, redraw);
    if (redraw && !m_levels.empty())
        GetActivePopMenu()->ExecuteCallBack(CTL_NOTIFY_POPLIST);
}

bool CQV_PopMenu::PreTranslateMessage(MSG& msg)
{
    if (msg.message == WM_TIMER || m_levels.empty() || IsHidden())
        return false;
    if (m_countDownReload != 0 && (PUB_IsUserMessage(msg) || msg.message == WM_PUB_LONGPRESS_CHECK))
        ResetCountDown();

    if (m_message != 0 && msg.message == m_message)
        return HandleNotification(msg);
    if (PUB_IsKeyMessage(msg) && HandleLevelKey(msg.wParam))
        return true;
    // Levels above the touched one close first, so that the same press then reaches the list under
    // the finger.
    if (msg.message == WM_LBUTTONDOWN)
        CloseLevelsAbove(PointFromLParam(msg.lParam));
    return !m_levels.empty() && ActiveList().PreTranslateMessage(msg);
}

// Handles the keys that move between levels. Escape goes back one level, and left and right do so
// only if the key mode allows it.
bool CQV_PopMenu::HandleLevelKey(WPARAM key)
{
    if (key == APP_KEY_ESC)
        return HideSubMenu(1);
    if (m_param.KeyMode == POPMENU_KEY_NONE || (key != APP_KEY_LEFT && key != APP_KEY_RIGHT))
        return false;

    // The key that points to where sub-menus appear opens them and the other one goes back. In
    // modes other than POPMENU_KEY_BY_SIDE, right always opens.
    const bool leftOpens = m_param.KeyMode == POPMENU_KEY_BY_SIDE && !SubMenuLeftToRight();
    if ((key == APP_KEY_LEFT) == leftOpens)
        PopSubMenu();
    else
        HideSubMenu(1);
    // The key is used up even if there was nothing to open or close.
    return true;
}

void CQV_PopMenu::CloseLevelsAbove(POINT point)
{
    // Starts just below the active level, so where lower levels overlap the upper one wins. With 3
    // levels, a press on the first closes 2.
    for (int level = GetCurLevelNum() - 1; level >= 1; --level) {
        if (m_levels[level - 1].list->GetRect().Contains(point)) {
            HideSubMenu(GetCurLevelNum() - level);
            return;
        }
    }
}

// Answers the lists' own notifications. True keeps the message here, while false lets it travel
// on, as happens after a completed click.
bool CQV_PopMenu::HandleNotification(MSG& msg)
{
    // Other notifications, such as a scroll bar's step, belong to the active list.
    if (msg.wParam != CTL_NOTIFY_CLICK && msg.wParam != CTL_NOTIFY_CHANGED)
        return ActiveList().PreTranslateMessage(msg);

    CQV_PopMenuData& active = *GetActivePopMenu();
    const int focus = ActiveList().GetFocItemID();
    POPMENU_ITEM item;
    if (!active.GetItem(focus, item))
        return true; // from a level that has been left since
    const bool moved = active.ChangeFocusItem(focus);

    if (msg.wParam == CTL_NOTIFY_CHANGED) {
        if (moved)
            active.ExecuteCallBack(CTL_NOTIFY_CHANGED);
        // The callback may have closed the menu, so the levels are checked again.
        if (m_param.AutoPopSub && item.pSubMenu && !m_levels.empty())
            PopSubMenu();
        return m_param.AutoPopSub;
    }
    // If the sub-menu cannot open, for instance at the level limit, the item is treated as an
    // ordinary click.
    if (item.pSubMenu && PopSubMenu())
        return true;
    // Stored before the callback, which can then already read the new choice.
    active.SetOriginalFocusItem(focus);
    active.ExecuteCallBack(CTL_NOTIFY_CLICK);
    return false;
}

// Copies the window from beneath the menu, once, and makes it the background of the open levels.
// It does nothing if the owner supplied a background, if no context can be borrowed, or if there
// is no level to stand on it.
void CQV_PopMenu::TakeUnder(HDC dc)
{
    if (m_param.List.hBkgndDC || !m_lender || m_under.IsValid() || m_levels.empty())
        return;
    const qv::OutputDc source(m_parent, m_lender, dc);
    // Square, so that it holds the context whichever way the screen is turned.
    const int side = std::max(m_screen.cx, m_screen.cy);
    if (!source || !m_under.Create(side, side, "CQV_PopMenu::TakeUnder"))
        return;
    BitBlt(m_under.GetHdc(), 0, 0, side, side, source, 0, 0);
    for (const Level& level : m_levels)
        level.list->ChangeWinBackground(m_under.GetHdc());
}

void CQV_PopMenu::Update(HDC dc)
{
    if (m_shown)
        TakeUnder(dc);
    for (const Level& level : m_levels)
        level.list->Update(dc, false);
}

// For when the window under an open menu has been redrawn: the copy is refreshed from it before
// the levels are drawn on top. Without an existing copy, Update takes the first one.
void CQV_PopMenu::UpdateOverNewBeneath(HDC dc)
{
    if (m_shown && m_under.IsValid()) {
        // Into the same copy, which every level already stands on.
        if (const qv::OutputDc source(m_parent, m_lender, dc); source) {
            BitBlt(m_under.GetHdc(), 0, 0, m_under.GetWidth(), m_under.GetHeight(), source, 0, 0);
            for (const Level& level : m_levels)
                level.list->ChangeWinBackground(m_under.GetHdc());
        }
    }
    Update(dc);
}

// Draws only the first level; open sub-menus are left out.
bool CQV_PopMenu::UpdateToHDC(HDC dc, int x, int y)
{
    return !m_levels.empty() && m_levels.front().list->UpdateToHDC(dc, x, y);
}

bool CQV_PopMenu::ScrollFocusedItem()
{
    return !m_levels.empty() && ActiveList().ScrollFocusedItem();
}

bool CQV_PopMenu::PtInPopMenu(POINT point) const
{
    return std::ranges::any_of(m_levels, [&](const Level& level) { return level.list->GetRect().Contains(point); });
}

int CQV_PopMenu::CountDown(int elapsed)
{
    // Negative times count as 0, since the cast would turn them into huge ones.
    m_countDown.Tick(static_cast<DWORD>(std::max(elapsed, 0)));
    return GetCountDown();
}

bool CQV_PopMenu::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item, const CQV_PopMenuData* data)
{
    POPMENU_ITEM entry;
    // An index without an entry reports that nothing was drawn.
    if (!data || !data->GetItem(item.Index, entry))
        return false;
    const HDC dc = surface.GetHdc();
    if (item.Part == LISTCTRL_PART_ICON) {
        if (data->GetIconRes())
            CQV_Image::LoadImageFromRes(dc, entry.UserValue, item.Rect, data->GetIconRes());
        return true;
    }

    RECT text = item.Rect;
    // Reserves a strip at the right for the mark, so a long text cannot run into it.
    if (data->NeedIndentText())
        text.right -= g_pCoreUI->COM.SUBMENU_SIGN_CX;
    item.DrawText(dc, entry.Text, text);
    if (const Mark mark = MarkOf(*data, entry, item.Index); mark != Mark::kNone)
        qv::DrawMenuMark(dc, mark == Mark::kTick ? qv::MenuMark::kTick : qv::MenuMark::kSubMenu,
                         {text.right, text.top, item.Rect.right, text.bottom}, item.Format);
    return true;
}
