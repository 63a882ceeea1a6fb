#include "core/state/gesture.h"

#include "core/state/shared_section.h"
#include "core/state/stroke.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"

#include <atomic>
#include <cstdlib>

namespace {

constexpr DWORD kLongPressUnitMs = 100;
constexpr WORD kLeastDeceleration = 2;

/// Written by the program in front. The flags are also polled by the desktop and by workers.
struct Input {
    static constexpr std::string_view kSharedName = "core.gesture";

    qv::Stroke stroke;
    POINT lastPosition;
    bool doubleClick = false;
    bool longPressReported = false;
    std::atomic<bool> down = false;
    std::atomic<bool> checkingLongPress = false;
    qv::Ring<WORD, kKeyRingSize> keys;
};

Input& State()
{
    return qv::CoreShared<Input>();
}

const CORE_UI::Gesture& Limits()
{
    return g_pCoreUI->GESTURE;
}

bool CompletesDoubleClick(const Input& input, qv::TouchPoint next)
{
    // The first touch must have been a tap, and a third tap begins a new pair.
    const SIZE tolerance = Limits().DBLCLK_MAX_OFFSET;
    if (input.stroke.IsEmpty() || input.doubleClick || !input.stroke.StayedWithin(tolerance))
        return false;
    const qv::TouchPoint first = input.stroke.Down();
    const DWORD delay = next.time - first.time;
    const POINT apart = next.point - first.point;
    return delay >= Limits().DBLCLK_DELAY_MS[CORE_UI::Gesture::kShortestDoubleTap]
           && delay <= Limits().DBLCLK_DELAY_MS[CORE_UI::Gesture::kLongestDoubleTap]
           && std::abs(apart.x) <= tolerance.cx && std::abs(apart.y) <= tolerance.cy;
}

} // namespace

void CQV_Gesture::AddTouchDownPoint(POINT point, DWORD time)
{
    Input& input = State();
    input.doubleClick = CompletesDoubleClick(input, {point, time});
    input.stroke = qv::Stroke({point, time});
    input.lastPosition = point;
    input.longPressReported = false;
    input.down = true;
    input.checkingLongPress = true;
}

void CQV_Gesture::AddTouchMovePoint(POINT point, DWORD time)
{
    Input& input = State();
    if (!input.down)
        return;
    input.stroke.Add({point, time});
    input.lastPosition = point;
}

void CQV_Gesture::AddTouchUpPoint(POINT point, DWORD time)
{
    Input& input = State();
    if (input.down.exchange(false))
        input.stroke.Add({point, time});
    input.checkingLongPress = false;
}

void CQV_Gesture::CleanTouchPoints()
{
    Input& input = State();
    input.down = false;
    input.checkingLongPress = false;
    input.stroke = {};
    input.lastPosition = {};
    input.doubleClick = false;
}

bool CQV_Gesture::IsTouchDown()
{
    return State().down;
}

POINT CQV_Gesture::GetTouchDownPoint(DWORD* time)
{
    const qv::TouchPoint down = State().stroke.Down();
    if (time)
        *time = down.time;
    return down.point;
}

POINT CQV_Gesture::GetLastPosition()
{
    return State().lastPosition;
}

SIZE CQV_Gesture::GetMaxOffset()
{
    return State().stroke.MaxOffset();
}

void CQV_Gesture::PrintfTouchPointList()
{
    const auto& points = State().stroke.Points();
    std::string list;
    for (std::size_t age = points.Size(); age-- > 0;)
        list += qv::Format(" (%d, %d)", points.Back(age).point.x, points.Back(age).point.y);
    qv::Log("CQV_Gesture: %d touch points:%s\r\n", points.Size(), list);
}

bool CQV_Gesture::IsCheckingLongPress()
{
    return State().checkingLongPress;
}

bool CQV_Gesture::CheckTouchLongPress(LONGPRESS_KIND kind)
{
    Input& input = State();
    if (!input.checkingLongPress || input.longPressReported || !input.stroke.StayedWithin(Limits().MOVE_MIN_OFFSET))
        return false;
    const DWORD held = GetTickCount() - input.stroke.Down().time;
    input.longPressReported = held >= Limits().LONGPRESS_TIME_CS[kind] * kLongPressUnitMs;
    return input.longPressReported;
}

void CQV_Gesture::DisableTouchLongPressCheck()
{
    State().checkingLongPress = false;
}

GESTURE_TYPE CQV_Gesture::GetGestureDirection(bool withCircles)
{
    return State().stroke.Classify(Limits(), withCircles);
}

APP_KEY CQV_Gesture::GetGestureDirectionEx()
{
    const GESTURE_TYPE direction = GetGestureDirection(false);
    if (direction < GESTURE_UP || direction > GESTURE_RIGHT)
        return APP_KEY_NONE;
    return static_cast<APP_KEY>(APP_KEY_UP + (direction - GESTURE_UP));
}

GESTURE_TYPE CQV_Gesture::GetGestureDblClick()
{
    return State().doubleClick ? GESTURE_DBLCLICK : GESTURE_NONE;
}

bool CQV_Gesture::GetDragParam(GESTURE_DRAG_PM& drag, bool vertical)
{
    drag = {.wDeceleration = std::max(Limits().DRAG_DECELERATION, kLeastDeceleration)};
    const auto speed = State().stroke.FinalSpeed(vertical);
    if (speed && std::abs(*speed) > Limits().DRAG_SPEED_DES[vertical]) {
        const LONG fastest = Limits().DRAG_MAX_SPEED[vertical];
        drag.lDragSpeed = std::clamp(*speed, -fastest, fastest);
    }
    return speed.has_value();
}

LONG CQV_Gesture::GetDragPixel(LONG speed, bool vertical)
{
    return speed / std::max<LONG>(Limits().DRAG_PIXEL_DIV[vertical], 1);
}

bool CQV_Gesture::DragSpeedDecrease(GESTURE_DRAG_PM& drag, bool vertical)
{
    // The braking sets in gently and grows to its full strength.
    const std::int64_t full = Limits().DRAG_SPEED_DES[vertical];
    const std::int64_t growing = std::int64_t{drag.wStepCount} * drag.wDeceleration;
    const auto loss = static_cast<LONG>(drag.wDeceleration != 0 ? std::min(growing, full) : full);
    ++drag.wStepCount;
    if (std::abs(drag.lDragSpeed) <= loss) {
        drag.lDragSpeed = 0;
        return false;
    }
    drag.lDragSpeed += drag.lDragSpeed > 0 ? -loss : loss;
    return true;
}

void CQV_Gesture::DragSleep(LONG speed, bool vertical)
{
    Sleep(std::max(Limits().DRAG_MAX_SLEEP - std::abs(GetDragPixel(speed, vertical)), 0));
}

void CQV_Gesture::AddKey(WORD key)
{
    State().keys.Add(key);
}

void CQV_Gesture::CleanKeyList()
{
    State().keys.Clear();
}

bool CQV_Gesture::IsMatchKeyList(std::span<const WORD> keys)
{
    return State().keys.EndsWith(keys);
}

bool CQV_Gesture::IsMatchHideFuncKeyList(bool touch, bool bookShelf)
{
    const auto& codes = g_pCoreUI->ACCESS_CODE;
    const auto& touchCode = bookShelf ? codes.HIDE_FUNC_KEY_LIST_SHELF : codes.HIDE_FUNC_KEY_LIST_TCH;
    return IsMatchKeyList(qv::ListValues(touch ? touchCode : codes.HIDE_FUNC_KEY_LIST));
}
