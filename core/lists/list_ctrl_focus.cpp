// The list's keys, its focus, and the scrolling that follows the focus.
#include "core/lists/list_ctrl.h"

#include "core/controls/input.h"
#include "core/state/core_param.h"

#include <algorithm>
#include <utility>

namespace {

// The four keys that move the focus, by what they do. Up and left are not fixed to one role, so
// HandleKeypadMessage() compares the key with these fields and not with the arrow keys themselves.
struct KeyRoles {
    APP_KEY previousItem;
    APP_KEY nextItem;
    APP_KEY previousPage;
    APP_KEY nextPage;
};

/// By KEY_TRANS.LSTCTL_EXCH_DIR.
constexpr std::array<KeyRoles, 4> kKeyRoles{{
    {APP_KEY_UP, APP_KEY_DOWN, APP_KEY_LEFT, APP_KEY_RIGHT},
    {APP_KEY_LEFT, APP_KEY_RIGHT, APP_KEY_UP, APP_KEY_DOWN},
    {APP_KEY_UP, APP_KEY_DOWN, APP_KEY_NONE, APP_KEY_NONE},
    {APP_KEY_DOWN, APP_KEY_UP, APP_KEY_NONE, APP_KEY_NONE},
}};

} // namespace

// Returns false for a key the list has no use for, so the caller can pass it on. An OK key counts
// as handled even when no item has the focus, but the owner is told of a click only when one has.
bool CQV_ListCtrl::HandleKeypadMessage(WPARAM key)
{
    const KEY_TRANS_PARAM& keys = Core_GetParam().KeyTrans;
    // A setting beyond the table falls back to its first row.
    const KeyRoles& roles = kKeyRoles[keys.LSTCTL_EXCH_DIR < kKeyRoles.size() ? keys.LSTCTL_EXCH_DIR : 0];
    // Rows without page keys hold APP_KEY_NONE in their place, so that value must be ruled out
    // first or it would pass for a page key.
    const bool pageKey = key != APP_KEY_NONE && (key == roles.previousPage || key == roles.nextPage);

    if (!pageKey && key != roles.previousItem && key != roles.nextItem) {
        if (!qv::IsOkKey(key))
            return false;
        if (CurPage().HasFocus())
            NotifyOwner(CTL_NOTIFY_CLICK);
        return true;
    }

    // In a grid one pair of keys moves by lines and the other by items.
    const bool byLine = pageKey ? keys.LSTCTL_NO_PAGE_KEY : !keys.LSTCTL_NO_PAGE_KEY && !keys.NO_LEFTRIGHT_KEY;
    // In a grid of 3 columns with the first row of the table and both NO_ settings off, down moves
    // by 3 and right by 1. With LSTCTL_NO_PAGE_KEY on, down moves by 1 and right by 3. Whole
    // screens are turned only in a list of one column.
    const bool byScreen = pageKey && m_layout.columns == 1 && !m_turnPageDisabled;
    StopAutoDraging();
    if (key == roles.nextItem || key == roles.nextPage)
        AddStep(byScreen ? ItemsToNextScreen() : byLine ? ItemsToNextLine() : 1);
    else
        SubStep(byScreen ? ItemsToPreviousScreen() : byLine ? ItemsToPreviousLine() : 1);
    return true;
}

int CQV_ListCtrl::ItemsToNextLine() const
{
    return m_layout.IsGridItem(CurPage().focus) ? m_layout.columns : 1;
}

int CQV_ListCtrl::ItemsToPreviousLine() const
{
    // From the grid's first row the way leads to the last single item.
    const int focus = CurPage().focus;
    // With 2 single items before a grid of 3 columns, focus 6 goes back by min(5, 3) = 3 to item
    // 3, while focus 3 goes back by min(2, 3) = 2 to item 1, the last single one.
    return m_layout.IsGridItem(focus) ? std::min(focus - m_layout.firstGridItem + 1, m_layout.columns) : 1;
}

// At least 1, so that a key press still asks for a step when the layout finds no item further on.
// What happens at the end of the list is then left to CTL_AddStep() and m_loopDisabled.
int CQV_ListCtrl::ItemsToNextScreen() const
{
    return std::max(m_layout.ItemOneScreenAfter(CurPage().focus, CurPage().count) - CurPage().focus, 1);
}

int CQV_ListCtrl::ItemsToPreviousScreen() const
{
    return std::max(CurPage().focus - m_layout.ItemOneScreenBefore(CurPage().focus), 1);
}

// Without a focus the first press lands on item 0, whatever the step; SubStep() lands on the last
// item instead. The owner is notified after the change and so finds the new focus in place. An
// empty list does nothing.
void CQV_ListCtrl::AddStep(int items)
{
    const Page& page = CurPage();
    int item = page.HasFocus() ? page.focus : 0;
    if (page.HasFocus() ? CTL_AddStep(item, page.count, items, m_loopDisabled) : page.count > 0) {
        ChangeFocus(item, m_freezeLines, true);
        NotifyOwner(CTL_NOTIFY_CHANGED);
    }
}

void CQV_ListCtrl::SubStep(int items)
{
    const Page& page = CurPage();
    int item = page.HasFocus() ? page.focus : page.count - 1;
    if (page.HasFocus() ? CTL_SubStep(item, page.count, items, m_loopDisabled) : page.count > 0) {
        ChangeFocus(item, m_freezeLines, true);
        NotifyOwner(CTL_NOTIFY_CHANGED);
    }
}

// Sets the focus without drawing or sending CTL_NOTIFY_CHANGED. An index out of range is clamped,
// so 99 in a page of 10 items gives 9.
void CQV_ListCtrl::SetFocItem(int page, int index)
{
    if (!IsValid() || !HasPage(page) || m_pages[page].count == 0 || index == m_pages[page].focus)
        return;
    const std::lock_guard lock(m_lock);
    Page& state = m_pages[page];
    const int item = std::clamp(index, 0, state.count - 1);
    if (page == m_pageId) {
        ChangeFocus(item, m_freezeLines, false);
    } else {
        // begin has to be computed before the focus is overwritten, since BeginToShow() reads the
        // old focus from state.
        state.begin = BeginToShow(state, item, m_freezeLines);
        state.focus = item;
    }
}

bool CQV_ListCtrl::SetFocItem(POINT point)
{
    if (!IsValid())
        return false;
    StopAutoDraging();
    const int item = TouchedItem(point - TouchOrigin());
    if (item < 0)
        return false;
    // Compared before ChangeFocus() overwrites the focus. Touching the item that already has it
    // returns true as well, but sends no notification.
    const bool changed = item != CurPage().focus;
    m_touch = Touch::Idle;
    ChangeFocus(item, 0, true);
    if (changed)
        NotifyOwner(CTL_NOTIFY_CHANGED);
    return true;
}

// No focus is stored as an index one past the last item. BeginToShow() leaves begin alone for such
// an index, so the page does not scroll.
void CQV_ListCtrl::UnfocusedItem(bool redraw)
{
    if (IsValid() && CurPage().HasFocus())
        ChangeFocus(CurPage().count, m_freezeLines, redraw);
}

void CQV_ListCtrl::ShowFocus(bool show, bool redraw)
{
    // An explicit show ends the yielded state even when the focus was already visible, hence its
    // place before the early return.
    if (show)
        m_focusYielded = false;
    if (show == m_focusShown)
        return;
    m_focusShown = show;
    if (redraw && IsValid() && CurPage().HasFocus())
        UpdateItem(CurPage().focus);
}

void CQV_ListCtrl::HighlightFocusedItem(bool highlight, bool redraw)
{
    // Taken before the flags change, so that the item is redrawn only if its highlight really went
    // on or off.
    const bool was = IsHighlighted() && m_focusShown;
    m_highlightsFocus = highlight;
    m_holdsKeys = false;
    // A mark given up to another control of the window comes back as the highlight, which stays lit beside it.
    if (highlight && std::exchange(m_focusYielded, false))
        m_focusShown = true;
    if (redraw && was != (IsHighlighted() && m_focusShown) && IsValid() && CurPage().HasFocus())
        UpdateItem(CurPage().focus);
}

int CQV_ListCtrl::BeginToShow(const Page& page, int item, int keepLines) const
{
    if (!page.HasItem(item))
        return page.begin;
    // Only a finger can have scrolled the focus out of view on the side it is moving away from.
    return m_layout.BeginToShow(item, page.focus, page.begin, page.count, keepLines, Core_GetParam().bSupportTouch);
}

// The common path for moving the focus. A move that scrolls redraws through ChangeBeginPos(); one
// that stays in view repaints just the old and the new item.
void CQV_ListCtrl::ChangeFocus(int item, int keepLines, bool redraw)
{
    const std::lock_guard lock(m_lock);
    Page& page = CurPage();
    // The old focus tells the layout which way the focus moves, so this must run before the
    // exchange below.
    const int begin = BeginToShow(page, item, keepLines);
    const int old = std::exchange(page.focus, item);
    RestartScrollingText();

    if (begin != page.begin) {
        ChangeBeginPos(begin, Overshoot::No, redraw);
    } else if (redraw && item != old) {
        // After a change of count, single items cannot be repainted in place: the page may have to
        // scroll first, which ApplyCountChange() does as part of a whole frame.
        if (m_selfUpdateDisabled || m_countsChanged) {
            Redraw();
        } else {
            UpdateItem(old);
            UpdateItem(item);
        }
    }
}

void CQV_ListCtrl::ResetBeginPos(bool toStart, bool redraw)
{
    if (!IsValid())
        return;
    const std::lock_guard lock(m_lock);
    // Without toStart this still has an effect: the current position is clamped again to what the
    // page's count allows.
    ChangeBeginPos(toStart ? 0 : CurPage().begin, Overshoot::No, redraw);
}

void CQV_ListCtrl::ChangeBeginPos(int position, Overshoot overshoot, bool redraw)
{
    const std::lock_guard lock(m_lock);
    Page& page = CurPage();
    if (overshoot == Overshoot::No || m_inertiaDisabled) {
        page.begin = std::clamp(position, 0, m_layout.MaxBegin(page.count));
    } else {
        // With 300 visible and a content length of 1000, a drag may take begin from -299 to 1299.
        // One less than the visible length is the limit on the side of the start, so a last strip
        // of the content stays in view there.
        const int slack = std::max(m_layout.VisibleLength() - 1, 0);
        page.begin = std::clamp(position, -slack, m_layout.ContentLength(page.count) + slack);
    }
    if (redraw)
        Redraw();
    // Sent even when the clamped position equals the old one.
    NotifyOwner(CTL_NOTIFY_BEGINPOS);
}

void CQV_ListCtrl::ChangePageBeginX(int offset)
{
    const std::lock_guard lock(m_lock);
    // The offset stays below a full page width, so part of the current page is in view throughout
    // a slide.
    const int limit = std::max(m_layout.width - 1, 0);
    m_slideOffset = std::clamp(offset, -limit, limit);
    Redraw();
}
