/*
 * Shows pages of icons with texts in a list control, with a row of dots for the pages and an
 * animation for the chosen item. The list control keeps the counts, the focus and the current
 * page, while m_pages holds each item's icon and text; the two must always agree, so both change
 * under the list's drawing lock. The list calls back into DrawItem for the contents. Its own
 * notifications are watched on their way through PreTranslateMessage, where a click starts the
 * animation and the end of a drag redraws the dots.
 */
#include "core/lists/styles/item_list.h"

#include "core/lists/drawing.h"
#include "core/lists/styles/dot_row.h"
#include "core/util/log.h"
#include "platform/window/message.h"

namespace {

bool HasPixels(const BitmapData* bitmap)
{
    return bitmap && bitmap->IsValid();
}

} // namespace

CQV_ItemList::CQV_ItemList() : AnimatedMenu("CQV_ItemList", g_pCoreUI->ITEMLIST) {}

CQV_ItemList::~CQV_ItemList()
{
    // The animation uses m_list and m_param, so it has to end while they still exist.
    StopSelectAni();
}

bool CQV_ItemList::Create(HWND parent, const ITEMLIST_PARAM& param, const ITEMLIST_RES& res)
{
    Destroy();
    if (!parent) {
        qv::Log("CQV_ItemList::Create: Wrong parameter, parentWnd/pItmLstParam/pItmLstRes is NULL!\r\n");
        return false;
    }
    m_param = param;
    m_res = res;

    // A page that holds more than the list shows gets a scroll bar, unless the layout's mode rules it out.
    const LISTCTRL_PARAM list{.ResType = param.uResType,
                              .hBkgndDC = param.hBkgndDC,
                              .ItemCY = param.uItemCY,
                              .Mode = param.uListMode,
                              .Rect = param.ListRect.Offset(param.MenuRect.TopLeft())};
    const LISTCTRL_ADVPM look{
        .Margins = {param.uMarginX, param.uMarginX, 0, param.uMarginX, param.uMarginY, param.uMarginY},
        .ContentXMargin = param.uContentMarginX,
        .IconYMargin = param.uContentMarginY,
        .IconXMargin = g_pCoreUI->LSTCTL.ICON_XMARGIN,
        .ItemWidth = param.uItemCX,
        .MarginsGiven = true,
        .ImagesGiven = true,
        .BkgndImage = res.pListBkgnd,
        .NorItemImage = res.pItemBkgnd,
        .SelItemImage = res.pItemFocBkgnd};
    if (!m_list.Create(parent, list, &look))
        return false;

    const SIZE iconSize{param.uIconCX, param.uIconCY};
    // As many whole items as fit between the margins: (320 - 2 * 10) / 100 = 3. Without an item
    // width there is one column.
    const int columns = param.uItemCX > 0 ? (list.Rect.Width() - 2 * param.uMarginX) / param.uItemCX : 1;
    m_list.RegisterDrawItemCBFunc([this](auto& surface, auto& item) { return DrawItem(surface, item); });
    m_list.SetDragFlag(LISTCTRL_DRAG_ON_OVERFLOW);
    m_list.SetIconSize(iconSize);
    m_list.SetMultiColumnParam({.Columns = std::max(columns, 1), .IconSize = iconSize});
    m_list.SetTextFontSize(m_style.NOR_TXT_PARAM.fontSize, m_style.FOC_TXT_PARAM.fontSize);
    m_list.SetTextColor(m_style.NOR_TXT_PARAM.color, m_style.FOC_TXT_PARAM.color);
    EnableKeysIfFocusShows();
    return true;
}

void CQV_ItemList::Destroy()
{
    StopSelectAni();
    m_list.Destroy();
    m_pages = {};
}

void CQV_ItemList::FreeTempMemory(bool full)
{
    StopSelectAni();
    m_list.FreeTempMemory(full);
    // UpdatePageIndication creates this surface again when it next needs it.
    m_dots.Destroy();
}

// An item can take the focus only if that would be visible, through a focused icon or a focused
// background. Runs again in SetResource, which may change the answer.
void CQV_ItemList::EnableKeysIfFocusShows()
{
    m_list.DisableItemFocus(!HasPixels(m_focusedIcons) && !HasPixels(m_res.pItemFocBkgnd));
}

// The bitmaps are not copied and must outlive their use here. `focused` may be null, and the
// normal icons then serve for both states.
bool CQV_ItemList::SetResource(const BitmapData* normal, const BitmapData* focused, int iconCount)
{
    if (!IsValid() || !normal || iconCount <= 0)
        return false;
    const auto lock = m_list.LockDrawing();
    m_normalIcons = normal;
    m_focusedIcons = focused;
    m_iconCount = iconCount;
    // A size missing from the layout comes from the bitmap, where the icons lie side by side: 480
    // wide with 8 icons makes 60 each.
    const SIZE size{m_param.uIconCX > 0 ? m_param.uIconCX : normal->Width / iconCount,
                    m_param.uIconCY > 0 ? m_param.uIconCY : normal->Height};
    m_list.SetIconSize(size, false);
    m_list.SetIconSize(size, true);
    EnableKeysIfFocusShows();
    return true;
}

void CQV_ItemList::SetSysDefColor()
{
    const CORE_UI& ui = *Core_GetUI();
    const COLORREF focused = ui.LSTCTL.DEF_TXT_FOC_CL;
    // The list's own focus colour wins, unless the skin marks it as not set.
    m_list.SetTextColor(ui.COM.DEF_TXT_NOR_CL, focused != ui.COM.INVALID_COLOR ? focused : ui.COM.DEF_TXT_FOC_CL);
}

bool CQV_ItemList::SetTotalPageNum(int pages)
{
    const bool accepted = m_list.SetTotalPageNum(pages);
    // Follows the page count now in force, whether or not the new one was accepted.
    m_list.SetDragFlag(GetTotalPageNum() > 1 ? LISTCTRL_DRAG_ON_OVERFLOW : LISTCTRL_DRAG_ALWAYS);
    return accepted;
}

bool CQV_ItemList::SetCurPageID(int page, bool redraw, bool slide)
{
    if (!m_list.SetCurPageID(page, redraw, slide))
        return false;
    if (redraw)
        UpdatePageIndication(nullptr);
    return true;
}

bool CQV_ItemList::HasItem(int page, int index) const
{
    return index >= 0 && index < m_list.GetTotalNumber(page);
}

bool CQV_ItemList::SetItemList(int page, std::span<const WORD> icons)
{
    const auto lock = m_list.LockDrawing();
    // The list control goes first, as it may refuse the page or the number; m_pages is then left
    // untouched. AddItem and RemoveItem keep to the same order.
    if (!m_list.SetTotalNumber(page, static_cast<int>(icons.size())))
        return false;
    m_pages[page].clear();
    // The new items start without texts, so SetItemText has to come after this.
    for (const WORD icon : icons)
        m_pages[page].push_back({icon, {}});
    return true;
}

bool CQV_ItemList::AddItem(int page)
{
    const auto lock = m_list.LockDrawing();
    if (!m_list.AddItem(page))
        return false;
    m_pages[page].emplace_back();
    return true;
}

bool CQV_ItemList::RemoveItem(int page, int index)
{
    const auto lock = m_list.LockDrawing();
    if (!m_list.RemoveItem(page, index))
        return false;
    m_pages[page].erase(m_pages[page].begin() + index);
    return true;
}

bool CQV_ItemList::SetItemText(int page, int index, std::u16string_view text)
{
    if (!HasItem(page, index))
        return false;
    const auto lock = m_list.LockDrawing();
    m_pages[page][index].text = text;
    return true;
}

bool CQV_ItemList::MoveItemID(int from, int to, bool focus)
{
    const auto lock = m_list.LockDrawing();
    // Works on the current page only. Icon and text move together as one entry, and nothing is
    // redrawn here.
    if (!MoveElement(m_pages[GetCurPageID()], from, to))
        return false;
    if (focus)
        m_list.SetFocItem(to);
    return true;
}

bool CQV_ItemList::ChangeFocus(int index, bool redraw, int* oldIndex)
{
    if (oldIndex)
        *oldIndex = GetFocusedItemID();
    m_list.SetFocItem(index);
    if (redraw)
        m_list.Update();
    // True for every valid list, even if the focus stays where it was.
    return IsValid();
}

int CQV_ItemList::GetItemIdByPos(POINT point, RECT* itemRect, bool strict) const
{
    if (!IsValid())
        return -1;
    int index = m_list.GetItemIDByPoint(point - GetRect().TopLeft());
    if (!strict)
        index = std::clamp(index, 0, m_list.GetTotalNumber());
    else if (!HasItem(GetCurPageID(), index) || !GetRect().Contains(point))
        return -1;
    m_list.GetItemRectByID(itemRect, index);
    return index;
}

bool CQV_ItemList::PreTranslateMessage(MSG& msg)
{
    // The list's notification is only observed here and then passed on, so the list decides
    // whether it is consumed.
    if (m_list.GetMessageID() != 0 && msg.message == m_list.GetMessageID()) {
        if (msg.wParam == CTL_NOTIFY_CLICK)
            PlaySelectAni();
        else if (msg.wParam == CTL_NOTIFY_DRAG_END)
            UpdatePageIndication(nullptr);
    }
    return m_list.PreTranslateMessage(msg);
}

bool CQV_ItemList::ChangeWinBackground(HDC background)
{
    return m_list.ChangeWinBackground(background);
}

void CQV_ItemList::Update(HDC dc)
{
    // The dots go to the same target as the list, and only after the list has drawn.
    if (m_list.Update(dc))
        UpdatePageIndication(dc);
}

bool CQV_ItemList::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) const
{
    // Page and index come from the list control and are checked against m_pages before use.
    if (item.Page < 0 || item.Page >= std::ssize(m_pages) || item.Index < 0
        || item.Index >= std::ssize(m_pages[item.Page]))
        return false;
    const Item& entry = m_pages[item.Page][item.Index];
    if (item.Part == LISTCTRL_PART_TEXT) {
        DrawText(surface.GetHdc(), entry.text, item.Rect, item.Format);
        return true;
    }
    const BitmapData* icons = item.Focused && HasPixels(m_focusedIcons) ? m_focusedIcons : m_normalIcons;
    if (!HasPixels(icons))
        return false;
    // The entry's number picks one icon out of the row in the bitmap.
    const RECT source = icons->Frame(entry.icon, m_iconCount);
    return surface.DrawAlphaBitmap(*icons, item.Rect, &source);
}

void CQV_ItemList::UpdatePageIndication(HDC dc)
{
    const RECT place = m_param.PageIndRect.Offset(m_param.MenuRect.TopLeft());
    const qv::DotRow dots{
        RECT::Of(place.Size()), {m_param.uPageIndIconCX, m_param.uPageIndIconCY}, m_res.hModule, m_res.uPageIndResID};
    // The surface is created last, so a single page or a layout without dots costs no memory.
    if (!dots.IsShown() || GetTotalPageNum() < 2
        || !m_dots.Create(m_list.GetParentWnd(), place.Width(), place.Height()))
        return;
    // Starting from the background wipes out the dots of the page before.
    qv::CopyBackground(m_dots.GetHdc(), dots.rect, m_list.GetWinBkgndHDC(), place.TopLeft());
    dots.Draw(m_dots.GetHdc(), GetTotalPageNum(), GetCurPageID());
    if (dc)
        qv::CopyOut(dc, place.TopLeft(), m_dots, dots.rect);
    else
        m_dots.Show(place.left, place.top, place.Width(), place.Height());
}

void CQV_ItemList::PlaySelectAniInThread()
{
    // Held while the item's place is read and the screen copied, so that both belong to the same
    // picture.
    auto lock = m_list.LockDrawing();
    RECT item;
    if (!qv::Succeeded(m_list.GetTempHDC() && m_list.GetItemRectByID(&item, m_list.GetFocItemID()),
                       "CQV_ItemList::PlaySelectAniInThread: m_ListCtrl.GetTempHDC failed!\r\n"))
        return;

    const SIZE size = StripFrameSize(GetRect().Height());
    RECT area = item.Centered({std::max(item.Width(), size.cx), std::max(item.Height(), size.cy)});
    // The layout may fix the top of the animation, counted from the top of the item: with an item
    // at 200 and an offset of 10, the area moves to 210, wherever centring had put it.
    if (m_param.nSelAniTop >= 0)
        area = area.Offset(0, item.top + m_param.nSelAniTop - area.top);
    const RECT place = area.Centered(size);

    const HWND parent = m_list.GetParentWnd();
    CQV_DDrawHDC under;
    CQV_DDrawHDC frame;
    for (CQV_DDrawHDC* surface : {&under, &frame}) {
        if (!surface->Create(parent, size.cx, size.cy, "CQV_ItemList::PlaySelectAniInThread"))
            return;
    }
    // Copied from the window itself, not from its background, so the strip plays over the item as
    // it is shown.
    qv::CopyBackground(under.GetHdc(), under.Bounds(), qv::WindowDC(parent), place.TopLeft());
    // Released before playing, or the list could not draw until the animation ended. Each frame
    // takes the lock again just to be shown.
    lock.unlock();

    PlayStrip([&](const RECT& source) {
        // Every frame starts from the clean copy, so nothing of the last one shows through. An
        // empty source leaves just the copy, which takes the strip off the screen.
        frame.BitBlt(0, 0, size.cx, size.cy, under);
        if (!source.IsEmpty())
            frame.DrawAlphaBitmap(*Strip(), frame.Bounds(), &source);
        const auto drawing = m_list.LockDrawing();
        return frame.Show(place.left, place.top, size.cx, size.cy);
    });
}
