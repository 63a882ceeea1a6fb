// What a touch does to a text display: it drags and flings the text, selects, curls a page or places the cursor.
#include "apppub/text/text_disp_impl.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/window/message.h"

#include <utility>

namespace {

/// A corner that is let go no further than this from where it was taken falls back.
constexpr int kLeastTurnDistance = 20;

} // namespace

// Routes keys to paging and turns touches into drags, selections, page curls, pen strokes or
// cursor moves. OnPress takes ownership of a touch and decides whether it may become a gesture,
// the moves settle which one, and OnRelease finishes it. `touch` holds that state and `ownsTouch`
// keeps out moves whose press was not on the text. A released drag may go on in the drag thread,
// which bounces overdragged text back or flings it through ChangeBeginTop. A new press stops that
// thread first. What the text leaves unused may go to the scroll bar.
bool CQV_TextDisp::HandleMessage(const MSG& msg)
{
    if (PUB_IsKeyMessage(msg))
        return m->HandleKeypadMessage(msg);

    // The scroll bar gets this copy, whose point is measured from the display's corner; the
    // caller's message stays unchanged.
    MSG own = msg;
    const bool longPress = msg.message == WM_PUB_TOUCH_LONG_PRESS;
    if (PUB_IsTouchMessage(msg) || longPress) {
        const POINT point = PointFromLParam(msg.lParam) - m_rect.TopLeft();
        own.lParam = LParamFromPoint(point);
        // A long press is reported as unhandled even after it has ended a gesture here, so the
        // caller can still act on it.
        if (m->HandleTouchMessage(msg.message, point))
            return !longPress;
    }
    return m->scrollBar && !m->dragThread.IsRunning() && m->scrollBar->PreTranslateMessage(own);
}

void CQV_TextDisp::CancelTouch()
{
    // This forgets the gesture without finishing it, so OnRelease copies the state before calling
    // here.
    m->touch = Impl::Touch::Idle;
    m->ownsTouch = false;
    m->stroke.points.clear();
}

bool CQV_TextDisp::Impl::HandleTouchMessage(UINT message, POINT point)
{
    if (message == WM_LBUTTONDOWN)
        return OnPress(point);
    if (!ownsTouch)
        return false;
    if (touch == Touch::Writing)
        return HandlePen(message, point);
    return message == WM_MOUSEMOVE ? HandleMouseMove(point) : OnRelease(point, message != WM_LBUTTONUP);
}

bool CQV_TextDisp::Impl::OnPress(POINT point)
{
    // Must be read before the stop below. It marks a press that merely halts moving text, which
    // then neither begins a selection nor counts as a tap.
    pressStoppedDrag = dragThread.IsRunning();
    owner.StopAutoDraging();
    owner.CancelTouch();
    // The text's margin may reach over the scroll bar, which would then never have a press of its own.
    const bool onScrollBar = scrollBar && point.x >= scrollBar->GetLeft() && scrollBar->GetTotalStep() > 0;
    if (!Bounds().Contains(point) || onScrollBar)
        return false;
    ownsTouch = true;
    if (penMode && HandlePen(WM_LBUTTONDOWN, point))
        return true;

    touchDown = selectionStart = selectionEnd = point;
    const bool mayDrag = dragFlag == TXTDSP_DRAG_ALWAYS || (dragFlag == TXTDSP_DRAG_LONG_TEXT && owner.HasMultiPages());
    // If neither selecting nor moving is possible the state stays Idle, yet the press is still
    // owned, so its release can place the cursor or be taken as a swipe.
    if ((selectable && HasText()) || (slideTurn ? CanCurl() && !penMode : mayDrag && !IsSingleLine()))
        touch = Touch::Pressed;
    return true;
}

bool CQV_TextDisp::Impl::HandleMouseMove(POINT point)
{
    if (touch == Touch::Idle)
        return false;
    // Selection is tried before dragging and curling, and once begun it keeps the touch until
    // release.
    if (touch == Touch::Selecting || BeginsSelection(point)) {
        touch = Touch::Selecting;
        selectionEnd = point;
        ReverseText();
        return true;
    }
    if (slideTurn)
        return DragCorner(point);
    DragText(point);
    return true;
}

bool CQV_TextDisp::Impl::BeginsSelection(POINT point)
{
    const auto least = g_pCoreUI->GESTURE.DRAG_MIN_OFFSET;
    // The move must be mostly level: with minimum offsets of 20 across and 10 down, 11 across and
    // 4 down can begin a selection, while 11 down cannot.
    if (!selectable || pressStoppedDrag || touch != Touch::Pressed || std::abs(touchDown.y - point.y) > least.cy
        || std::abs(touchDown.x - point.x) <= least.cx / 2)
        return false;
    return CQV_Gesture::GetDragParam(drag, !slideTurn) && drag.lDragSpeed == 0;
}

void CQV_TextDisp::Impl::DragText(POINT point)
{
    // The text must not slip away under its annotations.
    if ((CanAnnotate() && showAnnotations) || dragFlag == TXTDSP_DRAG_NEVER)
        return;
    const int distance = touchDown.y - point.y;
    // The threshold applies just to the start: with a minimum of 10, a move of 10 is ignored and
    // one of 11 starts the drag, after which single pixels count.
    if (std::abs(distance) <= (touch == Touch::Dragging ? 0 : g_pCoreUI->GESTURE.DRAG_MIN_OFFSET.cy))
        return;
    // The exchange makes this block run once per drag, so the owner gets one notice.
    if (std::exchange(touch, Touch::Dragging) == Touch::Pressed) {
        Post(TXTDSP_NOTIFY_DRAG_BEGAN);
        // The cursor would ride along with the text on the screen: it comes back where the drag ends.
        cursorHiddenByDrag = IsEditor() && cursor.IsOpen();
        if (cursorHiddenByDrag)
            cursor.Close();
    }
    ChangeBeginTop(distance, false);
    // The next distance is measured from here; otherwise the distance already moved would be added
    // again.
    touchDown.y = point.y;
}

bool CQV_TextDisp::Impl::DragCorner(POINT point)
{
    if (touch == Touch::Pressed) {
        if (!CanCurl() || !CQV_Gesture::GetDragParam(drag, true) || drag.lDragSpeed == 0)
            return false;
        const int width = Bounds().right;
        // The outer thirds lift a corner: at a width of 480, forward needs x of at least 320 and
        // backward x below 160. If no curl begins the state stays Pressed, and a later move tries
        // again.
        const bool forward = point.x >= 2 * width / 3 && owner.GetCurPageID() < owner.GetTotalPageNum();
        const bool backward = point.x < width / 3 && owner.GetCurPageID() > 1;
        if (!(forward || backward) || !BeginCurl(forward))
            return false;
        touch = Touch::Curling;
    }
    return HandlePageEffect(point);
}

bool CQV_TextDisp::Impl::OnRelease(POINT point, bool longPress)
{
    const Touch ended = touch;
    owner.CancelTouch();
    if (ended == Touch::Dragging) {
        EndDrag(longPress);
        return true;
    }
    if (ended == Touch::Curling) {
        EndCurl(point);
        return true;
    }
    if (pressStoppedDrag)
        return true;
    // An empty selection falls through and is treated like a tap.
    if (ended == Touch::Selecting && !owner.GetReversedText().empty()) {
        Post(TXTDSP_NOTIFY_SELECTED);
        return true;
    }
    if (slideTurn)
        return !longPress && OnStroke();
    if (IsEditor() && Bounds().Contains(point))
        UpdateCursorByPoint(point);
    return false; // a tap is the owner's
}

void CQV_TextDisp::Impl::EndCurl(POINT point)
{
    const int width = Bounds().right;
    // Pressed at 400 in a display 480 wide, a forward corner turns when let go at 379 and falls
    // back at 380.
    const bool turns = curlsForward ? touchDown.x >= 2 * width / 3 && point.x < touchDown.x - kLeastTurnDistance
                                    : touchDown.x <= width / 3 && point.x > touchDown.x + kLeastTurnDistance;
    // The page unfolds when a forward curl falls back or a backward one turns, and folds over in
    // the other two cases.
    PageTurnOver(point, curlsForward != turns);
    if (turns) {
        // The strokes belong to the page being left, so they are saved while `top` still points to
        // it.
        SavePostilOnTheWay();
        top = Pages().CheckTextTop(top + (curlsForward ? 1 : -1) * metrics.PageHeight());
        // This makes the minimum delay in TurnPage apply after a curl as well.
        turnTick = GetTickCount();
    }
    UpdateDisp();
}

bool CQV_TextDisp::Impl::OnStroke()
{
    switch (const GESTURE_TYPE gesture = CQV_Gesture::GetGestureDirection()) {
    case GESTURE_NO_STROKE:
        return false;
    case GESTURE_UP:
    case GESTURE_DOWN: {
        // A level swipe turns a page only by lifting its corner.
        const bool forward = gesture == GESTURE_UP;
        TurnPage(forward ? 1 : -1, forward);
        Post(TXTDSP_NOTIFY_TURNED);
        return true;
    }
    case GESTURE_CLOCKWISE:
    case GESTURE_ANTI_CLOCKWISE:
        Post(gesture == GESTURE_CLOCKWISE ? TXTDSP_NOTIFY_CLOCKWISE : TXTDSP_NOTIFY_ANTI_CLOCKWISE);
        return true;
    default:
        // Other strokes are used up without an effect, so the owner does not take them for taps.
        return true;
    }
}

void CQV_TextDisp::Impl::EndDrag(bool longPress)
{
    const bool flung = CQV_Gesture::GetDragParam(drag, true) && drag.lDragSpeed != 0;
    // With inertia off the text was clamped at each step, so there is nothing to bring back.
    if (!inertia || !(flung || Pages().IsDraggedOut(top)))
        return ReopenCursor();
    // After a long press the text is put within its limits in one step, without an animation.
    if (longPress) {
        ChangeBeginTop(0, true);
        return ReopenCursor();
    }
    if (CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING))
        drag.wDeceleration *= 2;
    // Once started, the thread reopens the cursor when it ends; if it cannot start, that falls to
    // this call.
    if (!qv::Succeeded(dragThread.Start("CQV_TextDisp: Wait AutoDraging", [this] { AutoDragingInThread(); }),
                       "CQV_TextDisp::HandleTouchMessage: CreateThread return NULL!\r\n"))
        ReopenCursor();
}

void CQV_TextDisp::Impl::ReopenCursor()
{
    // Both the window's thread and the drag thread come here; the exchange under the lock opens
    // the cursor once.
    const Lock lock(mutex);
    if (std::exchange(cursorHiddenByDrag, false))
        cursor.Open();
}

void CQV_TextDisp::StopAutoDraging()
{
    // MoveToLine and TurnPage call this, so a step of the drag thread made through them would ask
    // its own thread to stop.
    m->dragThread.Stop();
}

void CQV_TextDisp::Impl::AutoDragingInThread()
{
    if (Pages().IsDraggedOut(top))
        Bounce();
    else
        Fling();
    ReopenCursor();
    qv::Log("CQV_TextDisp::AutoDragingInThread: end!\r\n");
}

void CQV_TextDisp::Impl::Bounce()
{
    const int longestRest = g_pCoreUI->GESTURE.DRAG_MAX_SLEEP;
    // Each step is half the one before, and the last ones a pixel each.
    int step = top - Pages().Clamp(top);
    const int direction = step < 0 ? -1 : 1;
    while (Pages().IsDraggedOut(top) && !dragThread.StopRequested()) {
        // From a `top` of -40 the steps are 20, 10, 5, 2, 1, 1 and 1, which add up to 40. Without
        // the fallback to `direction` the halving would reach 0 short of the edge.
        step = step / 2 != 0 ? step / 2 : direction;
        ChangeBeginTop(-step, false);
        // Smaller steps rest longer, which slows the text near its edge: with a longest rest of
        // 30, a step of 20 waits 10 and a step of 1 waits 29.
        dragThread.Sleep(std::max(longestRest - std::abs(step), 0));
        RestForMusic();
    }
    // A stop request can end the loop halfway, and this last move keeps the text from resting
    // beyond its limits.
    if (Pages().IsDraggedOut(top))
        ChangeBeginTop(0, true);
}

void CQV_TextDisp::Impl::Fling()
{
    while (!dragThread.StopRequested()) {
        const int before = top;
        const int step = CQV_Gesture::GetDragPixel(drag.lDragSpeed, true);
        ChangeBeginTop(-step, true);
        // A step that leaves `top` unchanged means an end of the text was reached. A step of 0
        // proves nothing, so then the falling speed decides.
        if ((step != 0 && top == before) || !CQV_Gesture::DragSpeedDecrease(drag, true))
            break;
        CQV_Gesture::DragSleep(drag.lDragSpeed, true);
        RestForMusic();
    }
}

void CQV_TextDisp::Impl::RestForMusic()
{
    if (musicPageSleep && CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING))
        dragThread.Sleep(musicPageSleep);
}
