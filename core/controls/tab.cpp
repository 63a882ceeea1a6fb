/*
 * Keeps one chosen index over a set of buttons and lets pen-down and the arrow keys move it. Both
 * ways go through Choose, which notifies only when the index really changes, while
 * SetFocusedButton alone changes it silently. The tabs keep their rectangles in the same
 * coordinates as the row, so both have to move together.
 */
#include "core/controls/tab.h"

#include "core/controls/control_images.h"
#include "core/state/messages.h"
#include "platform/window/message.h"

#include <utility>

bool CQV_Tab::Create(HWND parent, const TAB_PARAM& param, const BUTTON_RES* res)
{
    if (!CreateControl("CQV_Tab", parent, RECT::Of({1, 1}), param.bkgndDC, param.bkgndOffset))
        return false;
    // The 1 by 1 rectangle served creation only; the row starts empty and AddButton unites it with
    // the rectangle of each tab.
    m_rect = {};
    m_tabs.clear();
    m_chosen = -1;
    m_res = res ? *res : BUTTON_RES{.focused = qv::control_image::kTabChosen};
    return true;
}

void CQV_Tab::Destroy()
{
    m_tabs.clear();
    m_chosen = -1;
    Control::Destroy();
}

void CQV_Tab::Move(int dx, int dy)
{
    Control::Move(dx, dy);
    for (const auto& tab : m_tabs)
        tab->Move(dx, dy);
}

bool CQV_Tab::AddButton(const RECT& rect, std::u16string_view caption, const BUTTON_RES* res, int* index)
{
    std::unique_ptr<CQV_Button> tab;
    if (!CQV_Button::SafeNewPButton(tab, m_parent, {.rect = rect}, res ? res : &m_res))
        return false;
    tab->SetText(caption);
    // Taken before the push, the count is the new tab's index: 0 for the first.
    if (index)
        *index = GetButtonCount();
    // The chosen tab looks focused; the mark is the ring that the tab control draws around it.
    tab->LeaveFocusMarkToOwner();
    m_tabs.push_back(std::move(tab));
    m_rect = m_rect.Union(rect);
    return true;
}

bool CQV_Tab::SetButtonText(int index, std::u16string_view text)
{
    if (index < 0 || index >= GetButtonCount())
        return false;
    m_tabs[index]->SetText(text);
    return true;
}

void CQV_Tab::SetTextColor(COLORREF normal, COLORREF focused, COLORREF pressed, COLORREF disabled)
{
    m_colors = {normal, focused, pressed, disabled};
}

bool CQV_Tab::SetFocusedButton(int index, bool redraw)
{
    if (index < 0 || index >= GetButtonCount())
        return false;
    m_chosen = CTLLST_ChangeFocus(m_chosen, index, m_tabs, false);
    if (redraw)
        Redraw();
    return true;
}

bool CQV_Tab::Choose(int index)
{
    if (index == m_chosen || !SetFocusedButton(index))
        return false;
    Notify(CTL_NOTIFY_PRESS, index);
    return true;
}

bool CQV_Tab::MoveFocus(bool forward)
{
    int next = m_chosen;
    // With none chosen, -1 + 1 starts the forward search at tab 0. If the search ends on the tab
    // already chosen, Choose returns false and nothing is posted.
    return !m_tabs.empty() && CTLLST_GetNextFocusEnabledCtl(next, forward ? m_chosen + 1 : m_chosen, forward, m_tabs)
           && Choose(next);
}

bool CQV_Tab::HandleMessage(const MSG& msg)
{
    if (msg.message == WM_LBUTTONDOWN) {
        m_touched = false;
        for (int index = 0; index < GetButtonCount() && !m_touched; ++index) {
            m_touched = m_tabs[index]->GetRect().Contains(PointFromLParam(msg.lParam));
            if (m_touched)
                Choose(index);
        }
        return m_touched;
    }
    // The rest of a stroke belongs to the row only if its pen-down hit a tab; pen-up reports that
    // once and clears it.
    if (PUB_IsTouchMessage(msg))
        return msg.message == WM_LBUTTONUP ? std::exchange(m_touched, false) : m_touched;

    const int direction = PUB_IsKeyMessage(msg) && IsFocused() ? qv::ArrowDirection(msg.wParam) : 0;
    if (direction != 0 && !qv::EndsKeyHold(msg))
        MoveFocus(direction > 0);
    // The message that ends a key hold is consumed too, though it moves nothing.
    return direction != 0;
}

bool CQV_Tab::DrawsFocusMark() const
{
    return IsFocusVisible() && m_chosen >= 0;
}

void CQV_Tab::Paint(HDC dc, const RECT& at)
{
    const POINT origin = at.TopLeft() - m_rect.TopLeft();
    const auto [normal, focused, pressed, disabled] = m_colors.value_or(qv::DefaultTextColors());

    for (const auto& tab : m_tabs) {
        // Set anew at each paint, which is how the settings reach tabs added before or after them.
        tab->SetTextFormat(m_textFormat.value_or(qv::kCenteredLine));
        tab->SetTextXBegin(m_textBegin);
        tab->SetTextColor(normal, focused, pressed, disabled);
        tab->PaintOver(dc, origin);
    }
    // Drawn after the tabs, so that no neighbour covers the ring. The condition has to match
    // DrawsFocusMark.
    if (IsFocusVisible() && m_chosen >= 0)
        qv::FillImage(dc, m_tabs[m_chosen]->GetRect().Offset(origin), nullptr, qv::control_image::kFocusRing);
}
