// How CQV_PicDisp answers keys and the pen.
#include "core/picture/pic_disp.h"

#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "platform/window/message.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Letting go turns the picture once it has been pulled by this share of the display's width.
constexpr int kTurningPullPercent = 12;

} // namespace

bool CQV_PicDisp::PreTranslateMessage(const MSG& msg)
{
    if (!m_cache)
        return false;

    if (msg.message == m_message && msg.wParam == PICDISP_NOTIFY_DECODED) {
        if (CheckBkgndDecode() && m_pull != 0)
            Present(); // the neighbour that is being pulled in may have arrived
        return true;
    }

    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        return OnKey(msg);
    case WM_LBUTTONDOWN: {
        const bool wasFlinging = m_inertia.IsRunning();
        ResetUserOperation();
        const POINT point = PointFromLParam(msg.lParam);
        m_stroke = Stroke{.start = point, .last = point, .stoppedFling = wasFlinging};
        return false;
    }
    case WM_MOUSEMOVE:
        return OnPenMove(PointFromLParam(msg.lParam));
    case WM_LBUTTONUP:
        OnPenMove(PointFromLParam(msg.lParam));
        return OnPenUp();
    default:
        return false;
    }
}

// An arrow key looks that way, so the picture moves the other.
bool CQV_PicDisp::OnKey(const MSG& msg)
{
    const int across = m_param.displaySize.cx * m_param.panPercent / 100;
    const int down = m_param.displaySize.cy * m_param.panPercent / 100;
    const POINT moves[] = {{0, down}, {0, -down}, {across, 0}, {-across, 0}}; // by APP_KEY
    if (msg.wParam > APP_KEY_RIGHT)
        return false;

    const bool endsHold = msg.message == WM_KEYUP && msg.lParam != 0;
    if (!endsHold) {
        ResetUserOperation();
        m_viewport.Pan(moves[msg.wParam]);
        Present();
    }
    return true;
}

bool CQV_PicDisp::OnPenMove(POINT point)
{
    if (!m_stroke)
        return false;
    if (!m_stroke->dragging) {
        const SIZE moved{std::abs(point.x - m_stroke->start.x), std::abs(point.y - m_stroke->start.y)};
        const auto& least = g_pCoreUI->GESTURE.DRAG_MIN_OFFSET;
        if (moved.cx <= static_cast<LONG>(least.cx) && moved.cy <= static_cast<LONG>(least.cy))
            return false;
        m_stroke->dragging = true;
        m_stroke->sideways = moved.cx > moved.cy;
        Notify(PICDISP_NOTIFY_HIDE_CONSOLE);
    }
    Drag(point - std::exchange(m_stroke->last, point));
    return true;
}

// A sideways stroke pulls the picture on past its edge; on the way back that pull is undone first.
void CQV_PicDisp::Drag(POINT by)
{
    const int refused = m_viewport.Pan({m_pull + by.x, by.y}).x;
    if (m_stroke->sideways && m_options.dragTurnsPicture)
        m_pull = std::clamp(refused, -m_param.displaySize.cx, m_param.displaySize.cx);
    Present();
}

bool CQV_PicDisp::OnPenUp()
{
    const Stroke stroke = std::exchange(m_stroke, std::nullopt).value_or(Stroke{});
    if (!stroke.dragging)
        return stroke.stoppedFling;

    if (m_pull == 0)
        StartFling();
    else if (!TurnByPull())
        ResetUserOperation();
    return true;
}

bool CQV_PicDisp::TurnByPull()
{
    const Side side = m_pull < 0 ? kNext : kPrevious;
    const int number = Neighbour(side);
    if (number == kNone || std::abs(m_pull) * 100 < m_param.displaySize.cx * kTurningPullPercent
        || !TurnTo(number, side, true))
        return false;
    Notify(PICDISP_NOTIFY_PIC_CHANGED, number);
    return true;
}

void CQV_PicDisp::StartFling()
{
    GESTURE_DRAG_PM across;
    GESTURE_DRAG_PM down;
    CQV_Gesture::GetDragParam(across, false);
    CQV_Gesture::GetDragParam(down, true);
    if (!m_options.inertia || (across.lDragSpeed == 0 && down.lDragSpeed == 0))
        return;

    m_inertia.Start("CQV_PicDisp: Wait AutoDraging", [this, across, down]() mutable {
        while (!m_inertia.StopRequested()) {
            const POINT step{CQV_Gesture::GetDragPixel(across.lDragSpeed, false),
                             CQV_Gesture::GetDragPixel(down.lDragSpeed, true)};
            if (m_viewport.Pan(step) == step)
                return; // at rest, or against the edges
            Present();
            CQV_Gesture::DragSpeedDecrease(across, false);
            CQV_Gesture::DragSpeedDecrease(down, true);
            const bool vertical = std::abs(down.lDragSpeed) > std::abs(across.lDragSpeed);
            CQV_Gesture::DragSleep(vertical ? down.lDragSpeed : across.lDragSpeed, vertical);
        }
    });
}
