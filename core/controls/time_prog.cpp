/*
 * Shows a playing position on a slider with a time text at each end and up to two marks. Times are
 * in milliseconds, and they serve directly as the slider's steps, with the duration as its total.
 * Positions from the player come in through SetCurPos, while the user's changes go out through
 * Changed, which can hold them back; Released then sends the last one. Set the duration before the
 * position, which is cut to it.
 */
#include "core/controls/time_prog.h"

#include "core/controls/control_images.h"
#include "core/controls/ctl.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "core/util/time_util.h"

#include <algorithm>

namespace {

constexpr DWORD kSecond = 1000;
constexpr DWORD kHour = 3600 * kSecond;
/// A key crosses the bar in this many presses, or by seconds if that is faster.
constexpr DWORD kKeySteps = 50;

std::u16string TimeText(DWORD time, bool withHours)
{
    // The text has its hours in front, so cutting behind the first colon leaves minutes and
    // seconds: 0:01:23 becomes 01:23.
    const std::u16string text = CQV_Time::ConvertSecondsToHHMMSS(time / kSecond, HHMMSS_UNPADDED);
    return withHours ? text : text.substr(text.find(u':') + 1);
}

} // namespace

bool CQV_TimeProg::Create(HWND parent, const TIMEPROG_PARAM& param, const TIMEPROG_RES* res)
{
    if (!CreateControl("CQV_TimeProg", parent, param.rect, param.bkgndDC, param.bkgndOffset))
        return false;
    const auto& ui = g_pCoreUI->TIMEPRG;
    m_res = res ? *res : TIMEPROG_RES{};
    m_textColors = {Core_GetSysColor(ui.POS_TXT_PARAM.color), Core_GetSysColor(ui.DUR_TXT_PARAM.color)};
    m_fontSizes = {ui.POS_TXT_PARAM.fontSize, ui.DUR_TXT_PARAM.fontSize};
    m_marks = {.images = {qv::control_image::kMarkA, qv::control_image::kMarkB},
               .size = qv::ImageSize(nullptr, qv::control_image::kMarkA)};

    RECT bar = param.barRect;
    m_textRects = {param.posTextRect, param.durTextRect};
    // Without a bar rectangle, the texts take TXT_CX at each end and the bar gets the rest: with
    // 80, a control 640 wide has its bar from 80 to 560. The text rectangles passed in are then
    // ignored.
    if (bar.IsEmpty()) {
        const SIZE size = m_rect.Size();
        bar = {ui.TXT_CX, 0, size.cx - ui.TXT_CX, size.cy};
        m_textRects = {RECT{0, 0, bar.left, size.cy}, RECT{bar.right, 0, size.cx, size.cy}};
    }
    SetUpSlider(bar, /*vertical=*/false, /*hasButtons=*/false,
                {.module = m_res.module,
                 .track = m_res.track,
                 .fill = m_res.fill,
                 .thumb = m_res.thumb,
                 .trackSize = {0, param.trackHeight},
                 .thumbSize = param.thumbSize,
                 .margin = param.margin});
    Clean();
    return true;
}

void CQV_TimeProg::SetDuration(DWORD duration)
{
    m_total = duration;
    m_step = std::min(m_step, duration);
    // A duration of 245'000 gives key steps of 4'900. Below 50 seconds a fiftieth would be less
    // than a second, so the step stays at 1'000.
    m_nudge = std::max(duration / kKeySteps, kSecond);
}

void CQV_TimeProg::SetCurPos(DWORD position)
{
    // While the user drags, the player's position is ignored; otherwise it would pull the thumb
    // away from the finger.
    if (!IsDragging())
        m_step = std::min(position, m_total);
}

// A duration of 0 also brings the position back to 0, since SetDuration cuts it.
void CQV_TimeProg::Clean()
{
    SetDuration(0);
    m_markPositions = {};
    m_hasUnsentChange = false;
}

void CQV_TimeProg::Changed()
{
    // Remembers a change that is held back. One that is sent clears the note, as nothing older is
    // left to report.
    m_hasUnsentChange = m_sendingDisabled;
    if (m_sendingDisabled)
        return;
    Slider::Changed();
    // When sending is paced, each change sent closes the way for the next ones until the flag is
    // cleared.
    m_sendingDisabled = m_pacesSending;
}

void CQV_TimeProg::Released(bool)
{
    // The last change may have been held back during the drag, so it is sent now; without this the
    // receiver would stay at an older position.
    if (m_hasUnsentChange && m_pacesSending)
        Slider::Changed();
    m_hasUnsentChange = false;
}

void CQV_TimeProg::SetABOperation(TIMEPROG_AB_OPERATION operation, DWORD position, bool redraw)
{
    if (operation == TIMEPROG_AB_CLEAR)
        m_markPositions = {};
    else
        m_markPositions[operation == TIMEPROG_MARK_B] = position;
    if (redraw)
        Redraw();
}

void CQV_TimeProg::SetABResList(HMODULE module, GUI_IMAGE markA, GUI_IMAGE markB, int width, int height, int y)
{
    m_marks = {module, {markA, markB}, {width, height}, y};
}

void CQV_TimeProg::Paint(HDC dc, const RECT& at)
{
    // Decided by the total alone, so both texts have the same form and hours do not appear halfway
    // through.
    const bool withHours = m_total >= kHour;
    // The time left is counted from whole seconds, so that both texts change together.
    const DWORD left = m_total - m_step / kSecond * kSecond;
    const std::array texts{TimeText(m_step, withHours), TimeText(m_showsRemain ? left : m_total, withHours)};
    const std::array backgrounds{m_res.posTextBkgnd, m_res.durTextBkgnd};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const RECT place = m_textRects[i].Offset(at.TopLeft());
        // A text without room is left out, so a caller can give a bar rectangle of its own and no
        // place for the times.
        if (place.IsEmpty())
            continue;
        qv::FillImage(dc, place, m_res.module, backgrounds[i]);
        CTL_DrawText(dc, texts[i], place, m_textColors[i], m_fontSizes[i], qv::kCenteredLine);
    }
    // The marks are painted before the slider, which therefore covers them where they overlap.
    PaintMarks(dc, at);
    PaintSlider(dc, at);
}

void CQV_TimeProg::PaintMarks(HDC dc, const RECT& at)
{
    for (std::size_t i = 0; i < m_markPositions.size(); ++i) {
        if (!m_markPositions[i])
            continue;
        // PositionOf counts in the coordinates of m_rect, so the result is moved to where the
        // control is being drawn. A mark past the end is shown at the end.
        const LONG x = PositionOf(std::min(*m_markPositions[i], m_total)) + at.left - m_rect.left;
        const RECT place = RECT::At({x - m_marks.size.cx / 2, at.top + m_marks.top}, m_marks.size);
        qv::CenterImage(dc, place, m_marks.module, m_marks.images[i]);
    }
}
