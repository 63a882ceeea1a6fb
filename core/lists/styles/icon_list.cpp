/*
 * Runs a grid of icons, each a control of its own inside one container that holds the focus and
 * the scroll position. Create only prepares the container; SetItemNumber then settles the columns
 * and makes blank icons, which get their pictures and texts afterwards. Messages go to the
 * container first, and keys it leaves over are translated for the board and move the focus by
 * steps or rows. ChangeFocus, MoveFocus and PreTranslateMessage read the old focus beforehand, so
 * that ResetNeighbors can put out the lights around the icon that lost it.
 */
#include "core/lists/styles/icon_list.h"

#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/graphics/text.h"
#include "platform/window/message.h"

#include <array>

namespace {

/// Between the icons and the scroll bar.
constexpr int kScrollBarGap = 2;

/// KEY_TRANS.ICONLIST_EXCH_DIR.
enum KeyExchange { kKeysAsTheyAre, kAxesExchanged, kUpDownStep, kUpDownStepReversed };

/// What an arrow key means for the grid on this board: left and right step by one, up and down by rows.
WPARAM GridKey(WPARAM key)
{
    const KEY_TRANS_PARAM& keys = Core_GetParam().KeyTrans;
    const int exchange = keys.ICONLIST_EXCH_DIR;
    // The key code itself is the index, so the arrow keys must be numbered 0 to 3, with
    // APP_KEY_RIGHT the highest.
    if (exchange == kAxesExchanged && key <= APP_KEY_RIGHT)
        key = std::array{APP_KEY_LEFT, APP_KEY_RIGHT, APP_KEY_UP, APP_KEY_DOWN}[key];
    if (key != APP_KEY_UP && key != APP_KEY_DOWN)
        return key;
    // Boards without left and right keys walk through all icons with the other two: up becomes
    // left and down right, or the other way round when reversed.
    if (keys.NO_LEFTRIGHT_KEY || exchange == kUpDownStep || exchange == kUpDownStepReversed)
        return (key == APP_KEY_UP) != (exchange == kUpDownStepReversed) ? APP_KEY_LEFT : APP_KEY_RIGHT;
    return (key == APP_KEY_UP) != (keys.ICONLIST_REV_UD != 0) ? APP_KEY_UP : APP_KEY_DOWN;
}

} // namespace

CQV_IconList::~CQV_IconList()
{
    RemoveIcons();
}

bool CQV_IconList::Create(HWND parent, const ICONLIST_PARAM& param)
{
    Destroy();
    // The horizontal gap is a divisor in FitColumns and GetItemIdByPos, so a list without one is
    // never created.
    if (!parent || param.uItemXGap <= 0) {
        qv::Log("CQV_IconList::Create: Wrong parameter, parentWnd/pIcnLstParam/uItemXGap is NULL!\r\n");
        return false;
    }
    m_parent = parent;
    m_param = param;

    UINT style = 0;
    if (param.Flags.KeepFocus)
        style |= CONTAINER_KEEP_FOCUS;
    if (!param.Flags.Scrolls)
        style |= CONTAINER_NO_SCROLL;
    const CONTAINER_ADVPM look{.margin = {param.uMarginX, param.uMarginY}};
    if (!qv::Succeeded(
            m_container.Create(parent, {.bkgndDC = param.hBkgndDC, .rect = param.Rect, .style = style}, &look),
            "CQV_IconList::Create: m_Container.Create() return FALSE!\r\n"))
        return false;
    if (IconsOverlap())
        qv::Log("CQV_IconList::Create: WARNING: ItemSize < ItemGap!\r\n");
    return true;
}

void CQV_IconList::Destroy()
{
    RemoveIcons();
    m_container.Destroy();
}

void CQV_IconList::RemoveIcons()
{
    // The container was given plain pointers to the icons, so it must let go of them before they
    // are deleted.
    m_container.RemoveAllControls();
    m_icons.clear();
    m_neighborFrames = 0;
    m_neighborCursor = 0;
}

bool CQV_IconList::IconsOverlap() const
{
    return m_param.uItemXGap < m_param.uItemCX || m_param.uItemYGap < m_param.uItemCY;
}

// Settles m_columns and m_marginX, from which SetItemNumber places the cells and GetItemIdByPos
// finds them again.
void CQV_IconList::FitColumns(int count)
{
    // The last column needs only the width of a cell, not a whole gap: 320 wide, cells of 80 and a
    // gap of 100 give 240 / 100 + 1 = 3 columns. At least one column always remains.
    const auto columnsIn = [&](int width) { return std::max(width - m_param.uItemCX, 0) / m_param.uItemXGap + 1; };
    const int innerWidth = m_param.Rect.Width() - 2 * m_param.uMarginX;
    m_marginX = m_param.uMarginX;
    m_columns = columnsIn(innerWidth);
    if (m_param.Flags.Centred) {
        // Only the columns in use count: two icons of 80 at a gap of 100 take up 180, which leaves
        // a margin of 70 on each side of a list 320 wide.
        const int used = m_param.uItemXGap * (std::clamp(count, 1, m_columns) - 1) + m_param.uItemCX;
        m_marginX = std::max((m_param.Rect.Width() - used) / 2, 0);
    }

    const int height = m_param.uItemYGap * ((count - 1) / m_columns) + m_param.uItemCY + 2 * m_param.uMarginY;
    if (m_param.Flags.Scrolls && height > m_param.Rect.Height()) {
        const int bar = g_pCoreUI->SCRBAR.WIDTH;
        // A wide margin gives way by half the bar, which keeps the icons in the middle of what is
        // left. Where the margin is too narrow for that, the columns are counted again without the
        // bar's width.
        if (m_marginX > bar / 2 + kScrollBarGap)
            m_marginX -= bar / 2 + kScrollBarGap;
        else
            m_columns = columnsIn(innerWidth - bar - m_marginX);
    }
    m_container.SetMargin(m_marginX, m_param.uMarginY);
}

// Replaces all icons, also when the number stays the same. The message, the animation delays and
// the double click setting are remembered and given to the new icons; text colours and the text
// offset are not, and have to be set again afterwards.
bool CQV_IconList::SetItemNumber(int count)
{
    if (!IsValid())
        return false;
    RemoveIcons();
    count = std::clamp(count, 0, CQV_Container::kMaxControls);
    // Must come before the loop, which takes the columns and the left margin from it.
    FitColumns(count);

    for (int index = 0; index < count; ++index) {
        const ICON_PARAM cell{.bkgndDC = m_container.GetWinBackground(),
                              .bkgndOffset = m_container.GetBkgndOffset(),
                              .rect = RECT::At(m_marginX + index % m_columns * m_param.uItemXGap,
                                               m_param.uMarginY + index / m_columns * m_param.uItemYGap,
                                               m_param.uItemCX, m_param.uItemCY),
                              .marginX = m_param.uItemMarginX,
                              .marginY = m_param.uItemMarginY,
                              .textHeight = m_param.uItemTxtCY};
        std::unique_ptr<CQV_Icon>& icon = m_icons.emplace_back();
        if (!qv::Succeeded(CQV_Icon::SafeNewPIcon(icon, m_parent, cell, nullptr, m_message),
                           "CQV_IconList::Create: SafeNewPIcon(%%m_pIcon[%d]) return FALSE!\r\n", index)) {
            // One icon that fails takes the whole list down, container included, so that no
            // half-filled grid remains.
            Destroy();
            return false;
        }
        if (m_firstDelay != 0)
            icon->SetAniDelay(m_firstDelay, m_nextDelay);
        icon->DisableDoubleClick(m_doubleClickDisabled);
        // Added in index order, because the container's focus id is used as the index into
        // m_icons.
        m_container.AddControl(icon.get());
    }
    return true;
}

void CQV_IconList::AttachMessage(UINT message)
{
    // Kept for the icons that SetItemNumber makes later, as well as for Notify.
    m_message = message;
    m_container.AttachCtnMessage(message);
    for (const auto& icon : m_icons)
        icon->AttachMessage(message);
}

bool CQV_IconList::SetIconRes(int index, const ICON_RES& res)
{
    return HasItem(index) && m_icons[index]->SetResource(res);
}

bool CQV_IconList::SetItemText(int, int index, std::u16string_view text)
{
    if (!HasItem(index))
        return false;
    m_icons[index]->SetText(text, true);
    return true;
}

void CQV_IconList::SetTextColor(COLORREF normal, COLORREF focused, COLORREF selected)
{
    for (const auto& icon : m_icons)
        icon->SetTextColor(normal, focused, selected, 0);
}

void CQV_IconList::SetSysDefColor()
{
    const CORE_UI::Common& skin = g_pCoreUI->COM;
    for (const auto& icon : m_icons)
        icon->SetTextColor(skin.DEF_TXT_NOR_CL, skin.DEF_TXT_FOC_CL, skin.DEF_TXT_SEL_CL, skin.DEF_TXT_DSBL_CL);
}

void CQV_IconList::SetAniDelay(int first, int next)
{
    m_firstDelay = first;
    m_nextDelay = next;
    for (const auto& icon : m_icons)
        icon->SetAniDelay(first, next);
}

void CQV_IconList::DisableDoubleClick(bool disable)
{
    m_doubleClickDisabled = disable;
    for (const auto& icon : m_icons)
        icon->DisableDoubleClick(disable);
}

void CQV_IconList::SetTextXOffset(int x)
{
    for (const auto& icon : m_icons) {
        icon->SetTextXBegin(x);
        icon->SetTextFormat(DT_SINGLELINE | DT_VCENTER);
    }
}

bool CQV_IconList::MoveItemID(int from, int to, bool focus)
{
    // The icons keep their cells; it is their texts and pictures that move.
    std::vector<std::pair<std::u16string, ICON_RES>> contents;
    // These are copies, since the loop below overwrites icons whose old contents are still to be
    // written elsewhere.
    for (const auto& icon : m_icons)
        contents.emplace_back(icon->GetText(), icon->GetResource());
    if (!MoveElement(contents, from, to))
        return false;
    // Only the cells between the two places have new contents: a move from 1 to 3 rewrites 1, 2
    // and 3.
    for (int index = std::min(from, to); index <= std::max(from, to); ++index) {
        m_icons[index]->SetText(contents[index].first);
        m_icons[index]->SetResource(contents[index].second);
    }
    // The container reports a focus that moves, but not another program under the same focus.
    if (focus && !ChangeFocus(to, false))
        Notify(CTL_NOTIFY_CHANGED);
    return true;
}

int CQV_IconList::GetFocusedItemID() const
{
    return m_container.HasControlFocused() ? m_container.GetFocusedID() : -1;
}

bool CQV_IconList::ChangeFocus(int index, bool redraw, int* oldIndex)
{
    const int old = GetFocusedItemID();
    if (oldIndex)
        *oldIndex = old;
    // An index outside the list takes the focus away from all icons.
    const bool changed = m_container.ChangeFocus(HasItem(index) ? index : CQV_Container::kNoFocus, redraw);
    ResetNeighbors(old);
    return changed;
}

bool CQV_IconList::MoveFocus(int step, bool wrap, bool redraw)
{
    const int old = GetFocusedItemID();
    const bool moved = m_container.MoveFocus(step, wrap, redraw);
    ResetNeighbors(old);
    return moved;
}

bool CQV_IconList::ChangeWinBackground(HDC background)
{
    if (!m_container.ChangeWinBackground(background))
        return false;
    // The icons get the container's background, as they did when they were made, and not the one
    // passed in.
    for (const auto& icon : m_icons)
        icon->ChangeWinBackground(m_container.GetWinBackground());
    return true;
}

void CQV_IconList::UpdateItemToHDC(HDC dc, int index, int x, int y)
{
    // The offset cancels the icon's place in the grid, so that its top left corner lands on x, y.
    if (HasItem(index))
        m_icons[index]->PaintOver(dc, POINT{x, y} - m_icons[index]->GetRect().TopLeft());
}

int CQV_IconList::GetItemIdByPos(POINT point, RECT* itemRect, bool strict) const
{
    if (m_icons.empty() || !GetRect().Contains(point))
        return -1;
    // The icons' rectangles do not move when the list scrolls, so the scroll position is taken off
    // the origin. With the list's top at 100 and 50 scrolled away, a point at 120 is at 70 among
    // the icons.
    const POINT origin{GetLeft(), GetTop() - m_container.GetScrollPos()};
    const POINT inside = point - origin;
    const auto hit = std::ranges::find_if(m_icons, [&](const auto& icon) { return icon->GetRect().Contains(inside); });
    int index = static_cast<int>(hit - m_icons.begin());
    if (hit == m_icons.end()) {
        if (strict)
            return -1;
        // Without `strict`, a point between the icons goes to a cell by its row and column. An
        // empty cell at the end gives the last icon: with 5 icons in 3 columns, cell 5 becomes 4.
        const int column = std::clamp((inside.x - m_marginX) / m_param.uItemXGap, 0, m_columns - 1);
        // Create does not insist on a vertical gap, so 0 has to be caught before the division.
        const int row = m_param.uItemYGap > 0 ? std::max(inside.y - m_param.uMarginY, 0) / m_param.uItemYGap : 0;
        index = std::min(row * m_columns + column, GetItemNumber() - 1);
    }
    if (itemRect)
        *itemRect = m_icons[index]->GetRect().Offset(origin);
    return index;
}

void CQV_IconList::Notify(CTL_NOTIFY code) const
{
    if (m_message != 0 && GetFocusedItemID() >= 0)
        PostMessage(m_parent, m_message, code, GetFocusedItemID());
}

bool CQV_IconList::PreTranslateMessage(MSG& msg)
{
    if (msg.message == WM_TIMER || !IsValid() || IsHidden())
        return false;
    // The icons and the container send the same message as this list. A click is completed here
    // and not consumed, so it still reaches the owner.
    if (m_message != 0 && msg.message == m_message && msg.wParam == CTL_NOTIFY_CLICK) {
        msg.lParam = GetFocusedItemID();
        return false;
    }

    const int old = GetFocusedItemID();
    // A touch can move the focus inside the container without passing through ChangeFocus, hence
    // the reset that follows.
    const bool consumed = m_container.PreTranslateMessage(msg);
    ResetNeighbors(old);
    return consumed || (PUB_IsKeyMessage(msg) && HandleKey(GridKey(msg.wParam)));
}

bool CQV_IconList::HandleKey(WPARAM key)
{
    if (qv::IsOkKey(key)) {
        Notify(CTL_NOTIFY_CLICK);
        return true;
    }
    if (key > APP_KEY_RIGHT)
        return false;

    const int focus = GetFocusedItemID();
    // Redrawing single icons could spoil the neighbours they overlap, so then the focus moves
    // without drawing and the whole list is drawn once.
    const bool redrawAll = IconsOverlap();
    // In a grid of a single row, up and down move by one step, like left and right.
    const bool byRows = (key == APP_KEY_UP || key == APP_KEY_DOWN) && GetItemNumber() > m_columns;
    if (byRows && focus >= 0)
        ChangeFocus(key == APP_KEY_UP ? Grid().Above(focus) : Grid().Below(focus), !redrawAll);
    else
        MoveFocus(StepOf(key) * (byRows ? m_columns : 1), true, !redrawAll);
    if (redrawAll)
        Update();
    return true;
}

void CQV_IconList::AddNeighborIconId(GUI_IMAGE strip, SIZE cellSize, bool restart)
{
    if (restart) {
        m_neighborFrames = 0;
        m_neighborCursor = 0;
    }
    if (m_icons.empty())
        return;
    // The neighbours' frames are stored in every icon behind its own focus frames: with 8 of its
    // own, they are 8, 9 and so on. The first icon's count serves for all, so the icons need
    // equally many.
    const int frame = m_icons.front()->GetFocFrameNum() + m_neighborFrames;
    if (frame >= ICON_RES::kMaxFrames)
        return;
    for (const auto& icon : m_icons)
        icon->SetFocusRes(frame, strip, cellSize);
    ++m_neighborFrames;
}

bool CQV_IconList::ShowNextFrame()
{
    const int focus = GetFocusedItemID();
    // Without a next frame for the focused icon, its neighbours stand still too.
    if (focus < 0 || !m_icons[focus]->ShowNextFrame())
        return false;
    if (m_neighborFrames > 0) {
        for (const int neighbor : Grid().Neighbors(focus))
            m_icons[neighbor]->ShowSpecialFrame(m_icons.front()->GetFocFrameNum() + m_neighborCursor);
        m_neighborCursor = (m_neighborCursor + 1) % m_neighborFrames;
    }
    return true;
}

// To be called after the focus may have moved, with the focus from before. Does nothing if there
// was none or it stayed.
void CQV_IconList::ResetNeighbors(int oldFocus)
{
    if (oldFocus < 0 || oldFocus == GetFocusedItemID())
        return;
    for (const int neighbor : Grid().Neighbors(oldFocus)) {
        if (m_icons[neighbor]->GetSpecialFrame() != 0)
            m_icons[neighbor]->ShowSpecialFrame(0);
    }
    // The new neighbours start with their first frame.
    m_neighborCursor = 0;
}
