/*
 * Keeps an ordered list of controls it does not own, measures how far down they reach and draws
 * them shifted by the scroll bar's position. A control's index is also what it posts to ask for a
 * redraw, so adding one numbers them all anew. The focus is read from the controls' own states:
 * MoveFocus picks a target, and ChangeFocus switches the two controls, scrolls, draws and
 * notifies. Create has to come first, since it empties the list and AddControl refuses without it.
 */
#include "core/controls/container.h"

#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "core/util/log.h"
#include "platform/graphics/device_context.h"
#include "platform/window/message.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {

/// A container that has no message still needs one for its controls' redraws, and two in one window
/// must differ. These are the last numbers below those of the programs.
UINT NextPrivateMessage()
{
    constexpr UINT kCount = 256;
    static std::atomic<UINT> s_next;
    // The numbers run from 0x7FFF down to 0x7F00 and then start over: the 1st container gets
    // 0x7FFF and the 257th gets it again.
    return WM_APP - 1 - s_next++ % kCount;
}

} // namespace

CQV_Container::CQV_Container() : m_privateMessage(NextPrivateMessage())
{
    m_scrollBar.SetRedrawHandler([this] { Redraw(); });
}

bool CQV_Container::Create(HWND parent, const CONTAINER_PARAM& param, const CONTAINER_ADVPM* advanced,
                           const SCRBAR_PARAM* scrollBar)
{
    // Goes before CreateControl, which cancels a running touch and would otherwise send that to a
    // control that may be gone. A Create that fails has therefore emptied the list too.
    RemoveAllControls();
    if (!CreateControl("CQV_Container", parent, param.rect, param.bkgndDC, param.bkgndOffset))
        return false;
    m_style = param.style;
    m_look = advanced ? *advanced : CONTAINER_ADVPM{.margin = g_pCoreUI->CTN.MARGIN};

    const SIZE size = m_rect.Size();
    const SCRBAR_PARAM atRightEdge{.rect = {size.cx - g_pCoreUI->SCRBAR.WIDTH, 0, size.cx, size.cy}};
    if (m_style & CONTAINER_NO_SCROLL)
        m_scrollBar.Destroy();
    else
        (void)m_scrollBar.Create(parent,
                                 scrollBar ? *scrollBar : atRightEdge); // logs its failure; the list scrolls unseen
    m_scrollBar.SetAddend(0, size.cy);
    return true;
}

void CQV_Container::Destroy()
{
    RemoveAllControls();
    m_scrollBar.Destroy();
    Control::Destroy();
}

void CQV_Container::AttachMessage(UINT message, LPARAM lParam)
{
    Control::AttachMessage(message, lParam);
    AttachControls();
}

void CQV_Container::AttachControls()
{
    for (int index = 0; index < GetControlCount(); ++index)
        m_controls[index]->AttachCtnMessage(RedrawMessage(), index);
}

bool CQV_Container::AddControl(CQV_CtnControl* control, CONTAINER_INSERT where, int* index)
{
    if (!IsValid() || !control || GetControlCount() >= kMaxControls) {
        qv::Log("CQV_Container::AddControl: Can't add control %d!\r\n", GetControlCount());
        return false;
    }
    // True for a held control that belongs strictly behind the new one, so equals stay in the
    // order they were added: with lefts 10, 20 and 40, another 20 gets index 2. For
    // CONTAINER_APPEND it matches nothing and the control goes last.
    const auto comesLater = [&](const CQV_CtnControl* held) {
        return (where == CONTAINER_BY_LEFT && held->GetLeft() > control->GetLeft())
               || (where == CONTAINER_BY_TOP && held->GetTop() > control->GetTop());
    };
    const auto place = m_controls.insert(std::ranges::find_if(m_controls, comesLater), control);
    if (index)
        *index = static_cast<int>(place - m_controls.begin());
    // It may still have the focus from the last time it was held.
    control->Focused(false);
    control->DisableSelfUpdate(true);
    // An insertion in the middle shifts those behind it, and their redraw requests would name the
    // wrong control.
    AttachControls();
    MeasureContent();
    return true;
}

void CQV_Container::RemoveAllControls()
{
    m_controls.clear();
    m_touch = Touch::None;
    m_scrollBar.SetTotalStep(0);
}

CQV_CtnControl* CQV_Container::GetControl(int index) const
{
    return index >= 0 && index < GetControlCount() ? m_controls[index] : nullptr;
}

SIZE CQV_Container::GetBkgndOffset() const
{
    const POINT offset = m_backgroundOffset + m_rect.TopLeft();
    return {offset.x, offset.y};
}

void CQV_Container::MeasureContent()
{
    LONG bottom = 0;
    for (const CQV_CtnControl* control : m_controls)
        bottom = std::max(bottom, control->GetRect().bottom);
    const bool overflows = m_scrollBar.IsValid() && bottom > m_rect.Height();
    // With controls down to 500, a height of 300 and a margin of 10 the range is 210, so at its
    // end the last control stops 10 above the lower edge. Content that just fits gets 0, which
    // also keeps the bar from being drawn.
    m_scrollBar.SetTotalStep(overflows ? bottom + m_look.margin.cy - m_rect.Height() : 0);
}

bool CQV_Container::ScrollIntoView(int index)
{
    const int before = GetScrollPos();
    // Scrolls no further than needed: in a height of 300 with a margin of 10, a control from 350
    // to 400 wants 340 to 410 and moves position 0 to 110. The minimum is taken last, so of a
    // control too tall to fit the top is shown.
    const RECT wanted = m_controls[index]->GetRect().Inflated(0, m_look.margin.cy);
    m_scrollBar.SetCurStep(std::min(std::max(before, wanted.bottom - m_rect.Height()), wanted.top));
    return GetScrollPos() != before;
}

void CQV_Container::Paint(HDC dc, const RECT& at)
{
    qv::FillImage(dc, at, m_look.module, m_look.background);

    // When a single control is updated, the context is only as large as that control's area, and
    // `at` reaches beyond it with a corner that may be negative.
    const RECT visible = at.Intersection(RECT::Of(GetDCSize(dc)));
    for (CQV_CtnControl* control : m_controls) {
        const RECT place = control->GetRect().Offset(at.left, at.top - GetScrollPos());
        // Scrolled out of the container, a control is nowhere; outside a drawing of a part of it, it keeps
        // what it drew before.
        if (place.Intersection(at).IsEmpty()) {
            control->PaintedNowhere();
            continue;
        }
        if (place.Intersection(visible).IsEmpty())
            continue;
        // The background is already in place, and the control's own piece of it would cover the
        // container's picture.
        control->RedrawWinBkgnd(false);
        control->UpdateToHDC(dc, place.left, place.top);
        control->RedrawWinBkgnd(true);
    }
    if (m_scrollBar.GetTotalStep() > 0)
        m_scrollBar.PaintOver(dc, at.TopLeft());
}

bool CQV_Container::UpdateControl(HDC dc, int index)
{
    const CQV_CtnControl* control = GetControl(index);
    if (!control || !m_shown)
        return false;
    const RECT area = control->GetRect().Offset(ContentOrigin()).Intersection(m_rect);
    return Present(dc, area, area.TopLeft() + m_updateOffset);
}

int CQV_Container::GetFocusedID() const
{
    const int index = CTLLST_GetFocID(m_controls);
    return index < 0 ? kNoFocus : index;
}

CONTROL_TYPE CQV_Container::GetFocusedControlType() const
{
    const CQV_CtnControl* control = GetFocusedControl();
    return control ? control->GetControlType() : CONTROL_NONE;
}

UINT CQV_Container::GetFocusedControlMessageID() const
{
    const CQV_CtnControl* control = GetFocusedControl();
    return control ? control->GetMessageID() : 0;
}

bool CQV_Container::HasControlFocusEnabled() const
{
    return !std::ranges::all_of(m_controls, &CQV_CtnControl::IsFocusDisabled);
}

bool CQV_Container::Focused(bool focus, bool redraw)
{
    if (!focus)
        return ChangeFocus(kNoFocus, redraw);
    return !HasControlFocused() && MoveFocus(1, false, redraw);
}

bool CQV_Container::ChangeFocus(int index, bool redraw, int* oldIndex)
{
    const int previous = GetFocusedID();
    if (oldIndex)
        *oldIndex = previous;
    CQV_CtnControl* control = GetControl(index);
    // An index outside the list, kNoFocus among them, means taking the focus away, which changes
    // nothing if no control had it.
    if (control ? index == previous || control->IsFocusDisabled() : previous == kNoFocus)
        return false;

    if (previous != kNoFocus)
        m_controls[previous]->Focused(false);
    if (control)
        control->Focused(true);
    const bool scrolled = control && ScrollIntoView(index);
    // Scrolling moves all the controls, so the whole container is drawn; otherwise the two places
    // suffice, and UpdateControl ignores a kNoFocus. Drawing waits until both states and the
    // position are final.
    if (redraw && scrolled) {
        Redraw();
    } else if (redraw) {
        UpdateControl(nullptr, previous);
        UpdateControl(nullptr, index);
    }
    if (control)
        Notify(CTL_NOTIFY_CHANGED, index);
    return true;
}

bool CQV_Container::MoveFocus(int step, bool wrap, bool redraw)
{
    std::vector<int> candidates;
    for (int index = 0; index < GetControlCount(); ++index) {
        if (!m_controls[index]->IsFocusDisabled())
            candidates.push_back(index);
    }
    if (candidates.empty() || step == 0)
        return false;

    const auto current = std::ranges::find(candidates, GetFocusedID());
    if (current == candidates.end() && std::abs(step) == 1)
        return ChangeFocus(step > 0 ? candidates.front() : candidates.back(), redraw);

    const auto count = std::ssize(candidates);
    const auto target = (current == candidates.end() ? 0 : current - candidates.begin()) + step;
    if (!wrap && (target < 0 || target >= count))
        return false;
    // The remainder of a negative number is negative, hence the added count: with 4 candidates,
    // target -1 gives -1, then 3. A lone candidate wraps to itself, and ChangeFocus reports false.
    return ChangeFocus(candidates[(target % count + count) % count], redraw);
}
