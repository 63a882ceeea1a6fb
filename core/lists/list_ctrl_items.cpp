// The list's pages and items, in both data modes.
#include "core/lists/list_ctrl.h"

#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/text/case.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kPageSlideSteps = 5;
constexpr DWORD kPageSlideDelayMs = 20;

} // namespace

// Guards the calls that make sense in one data mode only. With LISTCTRL_CALLBACK_OFF the list
// holds texts and icons itself; otherwise it keeps counts and the owner draws. A call in the wrong
// mode is logged and refused.
bool CQV_ListCtrl::RequireMode(LISTCTRL_MODE mode, std::string_view operation) const
{
    if (HoldsItems() == (mode == LISTCTRL_CALLBACK_OFF))
        return true;
    if (HoldsItems())
        qv::Log("CQV_ListCtrl::%s: LISTCTRL_CALLBACK_OFF mode can't use this function!\r\n", operation);
    else
        qv::Log("CQV_ListCtrl::%s: LISTCTRL_CALLBACK_ON mode can't use this function!\r\n", operation);
    return false;
}

bool CQV_ListCtrl::SetTotalPageNum(int pages)
{
    if (!RequireMode(LISTCTRL_CALLBACK_ON, "SetTotalPageNum") || pages < 1 || pages > LISTCTRL_MAX_PAGES)
        return false;
    const std::lock_guard lock(m_lock);
    m_pageCount = pages;
    // The current page must stay below the count, as CurPage() and the drawing rely on it. Cutting
    // 5 pages to 2 while page 4 is shown moves to page 1.
    m_pageId = std::min(m_pageId, pages - 1);
    return true;
}

bool CQV_ListCtrl::SetCurPageID(int page, bool redraw, bool slide)
{
    if (!RequireMode(LISTCTRL_CALLBACK_ON, "SetCurPageID"))
        return false;
    StopAutoDraging();
    const int oldPage = std::exchange(m_pageId, std::clamp(page, 0, m_pageCount - 1));
    if (!redraw)
        return true;

    if (slide && m_pageId != oldPage) {
        // The page ID is switched first, and the new page then slides in from its own side: a
        // higher page starts on the right, which takes a negative offset.
        const int direction = m_pageId > oldPage ? -1 : 1;
        // Four frames lead up to the resting one: at a width of 320 the distances are 256, 192,
        // 128 and 64, and ChangePageBeginX(0) follows the loop. The caller is held up for about 80
        // ms by the pauses. The page sliding out is the direct neighbour, so a jump from page 0 to
        // 3 shows page 2 leaving.
        for (int step = 1; step < kPageSlideSteps; ++step) {
            ChangePageBeginX(direction * (m_layout.width - m_layout.width * step / kPageSlideSteps));
            Sleep(kPageSlideDelayMs);
        }
    }
    ChangePageBeginX(0);
    return true;
}

int CQV_ListCtrl::GetTotalNumber(int page) const
{
    return HasPage(page) ? m_pages[page].count : 0;
}

// Nothing is drawn here; m_countsChanged makes the next frame check the scroll position. A smaller
// count drops the page's focus and begin, as the list cannot know which of the owner's items are
// gone, while an equal or larger one keeps them.
bool CQV_ListCtrl::SetTotalNumber(int page, int count)
{
    if (!IsValid() || !RequireMode(LISTCTRL_CALLBACK_ON, "SetTotalNumber") || !HasPage(page) || count < 0)
        return false;
    const std::lock_guard lock(m_lock);
    Page& state = m_pages[page];
    if (count < state.count) {
        qv::Log("CQV_ListCtrl::SetTotalNumber: Some items be deleted, move the focus to 0!\r\n");
        state = {};
    }
    state.count = count;
    state.focus = std::min(state.focus, std::max(count - 1, 0));
    m_countsChanged = true;
    RestartScrollingText();
    return true;
}

void CQV_ListCtrl::CountNewItem(Page& page, int index, bool keepFocus)
{
    // Keeps the focus on the same item and not on the same index: with the focus on 3, an
    // insertion at 1 moves it to 4. An insertion at the focused index pushes that item on too,
    // hence the >=.
    if (keepFocus && page.focus >= index && page.HasFocus())
        ++page.focus;
    ++page.count;
    m_countsChanged = true;
}

bool CQV_ListCtrl::AddItem(int page)
{
    if (!IsValid() || !RequireMode(LISTCTRL_CALLBACK_ON, "AddItem") || !HasPage(page))
        return false;
    const std::lock_guard lock(m_lock);
    CountNewItem(m_pages[page], m_pages[page].count, false);
    return true;
}

bool CQV_ListCtrl::InsertItem(int index, bool keepFocus)
{
    if (!IsValid() || !RequireMode(LISTCTRL_CALLBACK_ON, "InsertItem"))
        return false;
    const std::lock_guard lock(m_lock);
    CountNewItem(CurPage(), index, keepFocus);
    return true;
}

// index must lie in 0..count; the callers see to that. Texts and icons are stored only if the list
// shows them, so either vector may stay empty while the count grows. They are not divided by page,
// and the paging calls refuse this mode.
void CQV_ListCtrl::StoreItem(int index, std::u16string_view text, DWORD icon, bool keepFocus)
{
    const std::lock_guard lock(m_lock);
    if (HasTexts())
        m_texts.emplace(m_texts.begin() + index, text);
    if (HasIcons())
        m_icons.insert(m_icons.begin() + index, icon);
    CountNewItem(CurPage(), index, keepFocus);
}

bool CQV_ListCtrl::AddItem(std::u16string_view text, DWORD icon)
{
    if (!IsValid() || !RequireMode(LISTCTRL_CALLBACK_OFF, "AddItem"))
        return false;
    StoreItem(CurPage().count, text, icon, false);
    return true;
}

int CQV_ListCtrl::AddItemAndSort(std::u16string_view text, DWORD icon, bool keepFocus, bool ascending)
{
    if (!IsValid() || !RequireMode(LISTCTRL_CALLBACK_OFF, "AddItem"))
        return -1;
    // A binary search, so the texts must already be in the same order, ignoring case. Equal texts
    // stay in the order they were added: "pear" added to "apple", "Pear" gets index 2. A list
    // without texts has nothing to compare and appends.
    const auto after = std::ranges::partition_point(m_texts, [&](std::u16string_view held) {
        const int order = qv::CompareNoCase(held, text);
        return ascending ? order <= 0 : order >= 0;
    });
    const int index = HasTexts() ? static_cast<int>(after - m_texts.begin()) : CurPage().count;
    StoreItem(index, text, icon, keepFocus);
    return index;
}

bool CQV_ListCtrl::InsertItem(int index, std::u16string_view text, DWORD icon, bool keepFocus)
{
    if (!IsValid() || !RequireMode(LISTCTRL_CALLBACK_OFF, "InsertItem"))
        return false;
    // A negative index inserts at the front, one beyond the end appends.
    StoreItem(std::clamp(index, 0, CurPage().count), text, icon, keepFocus);
    return true;
}

bool CQV_ListCtrl::ModifyItem(int index, std::u16string_view text, DWORD icon)
{
    if (!IsValid() || !RequireMode(LISTCTRL_CALLBACK_OFF, "ModifyItem") || !CurPage().HasItem(index))
        return false;
    const std::lock_guard lock(m_lock);
    if (HasTexts())
        m_texts[index] = text;
    if (HasIcons())
        m_icons[index] = icon;
    // The scroll position belongs to the old text. The new content appears with the next draw, as
    // no redraw is asked for here.
    if (index == CurPage().focus)
        RestartScrollingText();
    return true;
}

std::u16string CQV_ListCtrl::GetFocItemText() const
{
    if (!IsValid() || !RequireMode(LISTCTRL_CALLBACK_OFF, "GetFocItemText") || !HasTexts() || !CurPage().HasFocus())
        return {};
    return m_texts[CurPage().focus];
}

bool CQV_ListCtrl::RemoveItem(int page, int index)
{
    if (!IsValid() || !HasPage(page) || !m_pages[page].HasItem(index))
        return false;
    const std::lock_guard lock(m_lock);
    if (HoldsItems() && HasTexts())
        m_texts.erase(m_texts.begin() + index);
    if (HoldsItems() && HasIcons())
        m_icons.erase(m_icons.begin() + index);

    Page& state = m_pages[page];
    --state.count;
    m_countsChanged = true;
    RestartScrollingText();
    // Items behind the removed one move up, and the focus with them: focus 4 becomes 3 when item 2
    // goes. When the focused item itself goes, its successor takes the focus, or the new last item
    // if there was none. An emptied page ends at 0.
    state.focus = std::min(state.focus - (state.focus > index ? 1 : 0), std::max(state.count - 1, 0));
    if (page != m_pageId) {
        state.begin = 0;
        return true;
    }

    qv::Log("CQV_ListCtrl::RemoveItem: OldBeginPos: %d, FocID: %d!\r\n", state.begin, state.focus);
    if (state.begin > 0) {
        const int back = m_layout.LinesLength(m_layout.LineOf(state.focus), m_freezeLines > 0 ? m_freezeLines - 1 : 1);
        // The view moves back by this length only if that does not lead beyond the start: from
        // begin 100, a length of 40 gives 60, while 120 leaves it at 100. Either way
        // ChangeBeginPos() clamps the result to the shorter content.
        ChangeBeginPos(back <= state.begin ? state.begin - back : state.begin, Overshoot::No, false);
    }
    return true;
}

// The texts and icons go completely, but only the current page's count, focus and position are
// reset; other pages keep theirs.
void CQV_ListCtrl::RemoveAllItems()
{
    const std::lock_guard lock(m_lock);
    m_texts.clear();
    m_icons.clear();
    CurPage() = {};
    m_countsChanged = true;
    RestartScrollingText();
}

// The point is relative to the list's own corner. GetItemRectByID() works the other way, adding
// the corner of GetRect() to its result, so the two do not share coordinates.
int CQV_ListCtrl::GetItemIDByPoint(POINT point) const
{
    const std::lock_guard lock(m_lock);
    return m_layout.ItemAt(point, CurPage().begin, CurPage().count);
}

bool CQV_ListCtrl::GetItemRectByID(RECT* rect, int index) const
{
    if (!IsValid() || !rect || !CurPage().HasItem(index))
        return false;
    const std::lock_guard lock(m_lock);
    *rect = m_layout.ItemRect(index, CurPage().begin).Offset(GetRect().TopLeft());
    return true;
}

void CQV_ListCtrl::GetVisibleItemID(int* first, int* firstWhole, int* last) const
{
    const std::lock_guard lock(m_lock);
    const Page& page = CurPage();
    // A null pointer skips that result. On an empty page the values come out as 0, the same as for
    // item 0, so a caller has to look at the count to tell them apart.
    const auto give = [&](int* result, int item) {
        if (result)
            *result = std::clamp(item, 0, std::max(page.count - 1, 0));
    };
    const int firstItem = m_layout.FirstVisibleItem(page.begin);
    give(first, firstItem);
    give(firstWhole, page.begin <= 0 ? firstItem : m_layout.FirstItemOf(m_layout.LineOf(firstItem) + 1));
    give(last, m_layout.LastVisibleItem(page.begin, page.count));
}
