/*
 * Draws a circular film strip of icons with a text box and a row of dots, and turns keys and taps
 * into scrolling or a choice. PhotoStrip does the geometry: Places gives the icons at rest, or one
 * step of a scroll while m_move is set, and both Paint and the hit test read it. MoveFocus plays
 * those steps and then changes m_focus. Create empties the slots, so until SetItemList fills them
 * there is no icon to draw and no focus to move.
 */
#include "core/lists/styles/photo_bar.h"

#include "core/controls/input.h"
#include "core/graphics/image.h"
#include "core/lists/styles/dot_row.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/window/message.h"

#include <utility>

CQV_PhotoBar::CQV_PhotoBar() : BarMenu("CQV_PhotoBar", g_pCoreUI->PHOTOBAR), m_text(m_style.SEL_TXT_PARAM) {}

CQV_PhotoBar::~CQV_PhotoBar()
{
    // The animation's thread runs this class's PlaySelectAniInThread, so it has to end before the
    // members go; the base's destructor would be too late.
    StopSelectAni();
}

bool CQV_PhotoBar::Create(HWND parent, const PHOTOBAR_PARAM& param, const PHOTOBAR_RES& res)
{
    const RECT& bar = param.BarRect;
    const bool fits = bar.right <= param.Rect.Width() && bar.bottom <= param.Rect.Height();
    if (!BeginCreate("PhotoBar", parent, param.Rect, res.Frames, fits)) {
        if (!fits)
            qv::Log("m_Param.BarRect: l: %d, t: %d, r: %d, b: %d!\r\n", bar.left, bar.top, bar.right, bar.bottom);
        return false;
    }
    m_param = param;
    m_res = res;
    m_slotFrames.clear();
    return FinishCreate(parent, param.hBkgndDC);
}

bool CQV_PhotoBar::SetItemList(std::span<const WORD> icons, std::span<const WORD> slotFrames)
{
    const bool framesExist = std::ranges::all_of(slotFrames, [&](int frame) { return frame < m_frames.wFrameNumber; });
    // All the checks come before the first change, so a refused call leaves the old list in place.
    if (!IsValid() || icons.size() > MAINMENU_MAX_ITEMS || slotFrames.size() > icons.size() || !framesExist)
        return false;
    const std::lock_guard lock(m_lock);
    m_slotFrames.assign(slotFrames.begin(), slotFrames.end());
    if (m_style.DEF_FOCUS_CENTER)
        m_focus = -1;
    SetItems(icons);
    return true;
}

void CQV_PhotoBar::SetFocus(int index)
{
    // Centring rounds down: with 10 items a negative index becomes (10 - 1) / 2 = 4. An empty list
    // keeps the negative index.
    if (index < 0 && !m_items.empty())
        index = m_style.DEF_FOCUS_CENTER ? (GetItemNumber() - 1) / 2 : 0;
    m_focus = index;
}

void CQV_PhotoBar::SetTextFontSize(int size)
{
    const std::lock_guard lock(m_lock);
    m_text.fontSize = static_cast<BYTE>(size);
}

void CQV_PhotoBar::SetTextColor(COLORREF text, COLORREF, COLORREF)
{
    const std::lock_guard lock(m_lock);
    m_text.color = text;
}

void CQV_PhotoBar::SetSysDefColor()
{
    SetTextColor(m_style.SEL_TXT_PARAM.color, 0, 0);
}

qv::PhotoStrip CQV_PhotoBar::StripOf(qv::FrameSizes sizes) const
{
    return {m_param.BarRect, GetItemNumber(), m_slotFrames, sizes};
}

qv::IconPlaces CQV_PhotoBar::Places() const
{
    // PhotoStrip reads the first and the last slot without a check, so it must not be asked
    // without slots.
    if (m_slotFrames.empty())
        return {};
    const auto sizes = FrameSizes();
    return m_move ? StripOf(sizes).Moving(m_focus, *m_move) : StripOf(sizes).AtRest(m_focus);
}

void CQV_PhotoBar::PaintBackground(HDC dc)
{
    if (m_res.uBkgndResID != 0)
        CQV_Image::LoadImageFromRes(dc, m_res.uBkgndResID, m_param.BarRect, m_res.hModule);
    if (m_param.bDisplayBkgnd && m_res.pBarBkgnd)
        CQV_Image::FillAlphaBitmap(dc, *m_res.pBarBkgnd, m_param.BarRect);
}

void CQV_PhotoBar::Paint(HDC dc)
{
    const qv::IconPlaces places = Places();
    for (const qv::IconPlace& place : places) {
        // The clip starts at the control's top, not the bar's, so an icon that rises above the bar
        // is cut at the sides only.
        const qv::ScopedClip inBar(dc, {m_param.BarRect.left, 0, m_param.BarRect.right, m_param.BarRect.bottom});
        DrawIcon(dc, Bounced(place, m_param.BarRect.top));
    }

    // At rest the middle place holds the focused item: with 5 slots that is index 2, and Arrange
    // starts 2 items before the focus.
    if (!places.empty() && !m_travelling && !IsBouncing() && m_param.uTxtBkgndCX > 0 && m_param.uTxtBkgndCY > 0) {
        const RECT box = BoxOver(places[places.size() / 2].rect, m_param.uTxtBkgndCX, m_param.wTxtBkgndTop,
                                 m_param.wTxtBkgndTop + m_param.uTxtBkgndCY);
        if (m_res.uTxtBkgndResID != 0)
            CQV_Image::LoadImageFromRes(dc, m_res.uTxtBkgndResID, box, m_res.hModule);
        DrawItemText(dc, m_focus, {box.left, m_param.wTxtTop, box.right, Bounds().bottom}, m_text);
    }

    const SIZE dot{m_param.uFocIndIconCX, m_param.uFocIndIconCY};
    qv::DotRow{m_param.FocIndRect, dot, m_res.hModule, m_res.uFocIndResID}.Draw(dc, GetItemNumber(), m_focus);
}

void CQV_PhotoBar::MoveFocus(int distance)
{
    if (m_slotFrames.empty())
        return;
    const int direction = distance > 0 ? 1 : -1;
    const auto sizes = FrameSizes();
    const int steps = std::min<int>(m_style.FOCUS_ANI_STEP, CORE_UI::MenuStyle::kMostFocusSteps);
    const auto moves = StripOf(sizes).Moves(distance > 0, std::span(m_style.STEP_PERCENT).first(steps + 1));

    // One round moves the focus by one item and posts its own notification. With no steps
    // configured `moves` is empty, and the focus jumps.
    while (distance != 0) {
        m_travelling = true;
        for (const qv::PhotoStrip::Move& move : moves) {
            m_move = move;
            Update();
            Sleep(m_style.FOCUS_ANI_DELAY);
        }
        // The steps are measured from the old focus, so the move has to end before m_focus
        // changes.
        m_move.reset();
        m_focus = qv::Wrap(m_focus + direction, GetItemNumber());
        distance -= direction;
        m_travelling = distance != 0;
        Notify(CTL_NOTIFY_CHANGED);
        Update();
    }
}

bool CQV_PhotoBar::HandleKey(WPARAM key)
{
    // Escape counts as handled though it does nothing here; other unknown keys go back to the
    // caller.
    if (const int step = StepOf(key); step != 0)
        MoveFocus(step);
    else if (qv::IsOkKey(key))
        Choose();
    else
        return key == APP_KEY_ESC;
    return true;
}

bool CQV_PhotoBar::HandleTouch(UINT message, POINT point)
{
    // Moving the pen keeps the mark of a tap; any other message uses it up, even one outside the
    // control.
    const bool tapped = message == WM_MOUSEMOVE ? m_tapped : std::exchange(m_tapped, false);
    if (!Bounds().Contains(point) || message == WM_PUB_TOUCH_LONG_PRESS)
        return false;
    if (message == WM_LBUTTONUP) {
        if (tapped)
            Choose();
        return tapped;
    }
    if (message == WM_LBUTTONDOWN && m_param.BarRect.Contains(point)) {
        const int item = qv::ItemAt(Places(), point);
        m_tapped = item == m_focus;
        if (item >= 0)
            MoveFocus(StripOf({}).Distance(m_focus, item));
    }
    return true;
}
