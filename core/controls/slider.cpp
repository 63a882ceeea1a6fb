/*
 * Converts between steps and pixels along one axis, and turns touches, keys and button nudges into
 * step changes. SetUpSlider must come first, as the geometry derives from the area, axis and look
 * it stores. Travel gives the two ends that the thumb's centre can reach; PositionOf and StepAt
 * both build on it, so what is painted matches what a touch selects. A touch on the body is
 * recorded at pen-down, followed by Drag and closed by Released, and step changes go through
 * ChangeStep.
 */
#include "core/controls/slider.h"

#include "core/controls/control_images.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "platform/window/message.h"

#include <algorithm>
#include <cstdlib>

namespace qv {

namespace image = control_image;

void Slider::SetUpSlider(const RECT& area, bool vertical, bool hasButtons, const PRGBAR_ADVPM& look)
{
    m_area = area;
    m_vertical = vertical;
    m_hasButtons = hasButtons;
    m_look = look;
    if (m_look.buttonSize == SIZE{})
        m_look.buttonSize = g_pCoreUI->PRGBAR.BTN_SIZE;
}

// Replaces only the two edges along the bar's axis; the edges across it stay.
RECT Slider::Span(RECT rect, LONG from, LONG to) const
{
    (m_vertical ? rect.top : rect.left) = from;
    (m_vertical ? rect.bottom : rect.right) = to;
    return rect;
}

RECT Slider::BodyRect() const
{
    const LONG button = m_hasButtons ? Along(m_look.buttonSize) : 0;
    // Negative inflation shrinks the area, taking one button's length off both ends.
    return m_area.Offset(m_rect.TopLeft()).Inflated(m_vertical ? 0 : -button, m_vertical ? -button : 0);
}

RECT Slider::ButtonRect(Zone button) const
{
    if (!m_hasButtons)
        return {};
    const RECT area = m_area.Offset(m_rect.TopLeft());
    const LONG length = Along(m_look.buttonSize);
    // The less button stands at the end where step 0 lies, the more button opposite.
    const bool isFar = (button == Zone::Less) == StartsAtFarEnd();
    const LONG start = Along(area.TopLeft()) + (isFar ? Along(area.Size()) - length : 0);
    return Span(area, start, start + length);
}

SIZE Slider::ThumbSize() const
{
    if (m_look.thumbSize != SIZE{})
        return m_look.thumbSize;
    // With a custom track the default thumb size no longer applies, even when no thumb picture is
    // set.
    return m_look.thumb || m_look.track ? ImageSize(m_look.module, m_look.thumb) : g_pCoreUI->PRGBAR.THUMB_SIZE;
}

RECT Slider::TrackRect() const
{
    const RECT body = BodyRect();
    SIZE size = body.Size();
    if (!m_look.track) {
        // The default track ends under the thumb.
        const LONG thickness = g_pCoreUI->PRGBAR.TRACK_THICK;
        // A body of 200, a thumb of 20 and a thickness of 4 give 184: at both ends the track
        // passes the outermost thumb centre by half its thickness.
        const LONG length = Along(size) - Along(ThumbSize()) + thickness;
        size = m_vertical ? SIZE{thickness, length} : SIZE{length, thickness};
    }
    const SIZE wanted = m_look.trackSize;
    // A wanted width or height of 0 keeps the computed one.
    return body.Centered({wanted.cx ? wanted.cx : size.cx, wanted.cy ? wanted.cy : size.cy});
}

std::array<LONG, 2> Slider::Travel() const
{
    const RECT room = m_look.track ? TrackRect() : BodyRect();
    // A custom track without a thumb picture needs no room for one, so its positions run to the
    // very ends, less the margins.
    const LONG thumb = m_look.thumb || !m_look.track ? Along(ThumbSize()) : 0;
    const LONG first = Along(room.TopLeft()) + m_look.margin[0] + thumb / 2;
    // A body from 0 to 200 with a thumb of 20 and no margins gives 10 and 190. The lower limit of
    // 0 keeps the ends in order when the room is too small.
    return {first, first + std::max(Along(room.Size()) - m_look.margin[0] - m_look.margin[1] - thumb, 0)};
}

LONG Slider::PositionOf(DWORD step) const
{
    const auto [first, last] = Travel();
    // Rounds to the nearest pixel, in 64 bits. Between 10 and 190, step 1 of 4 lies 45 along: at
    // 55, or at 145 when step 0 is at the far end.
    const auto distance = static_cast<LONG>(m_total ? (std::int64_t{last - first} * step + m_total / 2) / m_total : 0);
    return StartsAtFarEnd() ? last - distance : first + distance;
}

DWORD Slider::StepAt(LONG position) const
{
    const auto [first, last] = Travel();
    const std::int64_t length = last - first;
    const std::int64_t distance = std::clamp(StartsAtFarEnd() ? last - position : position - first, 0, last - first);
    // The inverse, rounded to the nearest step: in the same example 77 gives step 1 and 78 gives
    // step 2. Without any travel the step stays as it is.
    return length ? static_cast<DWORD>((distance * m_total + length / 2) / length) : m_step;
}

RECT Slider::GetThumbRect() const
{
    const SIZE size = ThumbSize();
    const LONG start = PositionOf(m_step) - Along(size) / 2;
    return Span(BodyRect().Centered(size), start, start + Along(size));
}

void Slider::PaintSlider(HDC dc, const RECT& at) const
{
    const POINT origin = at.TopLeft() - m_rect.TopLeft();
    const bool isDefault = !m_look.track;
    const RECT track = TrackRect();
    FillImage(dc, track.Offset(origin), isDefault ? nullptr : m_look.module, m_look.track.Or(image::kTrack));

    // A custom track without a fill picture gets no fill, as the default one might not suit it.
    if (m_step > 0 && !IsDisabled() && (m_look.fill || isDefault)) {
        const LONG start = Along(track.TopLeft());
        const LONG end = start + Along(track.Size());
        // Never shorter than it is thick, or its round ends would be cut.
        const LONG least = std::min(track.Width(), track.Height());
        const LONG position = PositionOf(m_step);
        // The last position is a thumb's centre, short of the track's end, so a full bar takes the
        // whole track.
        const RECT fill = m_step == m_total  ? track
                          : StartsAtFarEnd() ? Span(track, std::min(position, end - least), end)
                                             : Span(track, start, std::max(position, start + least));
        FillImage(dc, fill.Offset(origin), m_look.fill ? m_look.module : nullptr, m_look.fill.Or(image::kFill));
    }

    const RECT thumb = GetThumbRect().Offset(origin);
    const bool isLit = DrawsFocusMark() || IsDragging();
    // A custom thumb is drawn in any state; the default one disappears when the bar is read-only
    // or disabled.
    if (m_look.thumb)
        DrawImageCell(dc, thumb, m_look.module, isLit ? m_look.thumbFocused.Or(m_look.thumb) : m_look.thumb, 0);
    else if (isDefault && !m_readOnly && !IsDisabled())
        CenterImage(dc, thumb, nullptr, isLit ? image::kThumbFocused : image::kThumb);

    if (m_hasButtons) {
        PaintButton(dc, origin, Zone::Less);
        PaintButton(dc, origin, Zone::More);
    }
}

void Slider::PaintButton(HDC dc, POINT origin, Zone button) const
{
    const bool isLess = button == Zone::Less;
    const GUI_IMAGE normal = isLess ? m_look.lessButton : m_look.moreButton;
    const GUI_IMAGE pressed = isLess ? m_look.lessButtonPressed : m_look.moreButtonPressed;
    const RECT place = ButtonRect(button).Offset(origin);
    if (normal)
        CenterImage(dc, place, m_look.module, IsTouched(button) ? pressed.Or(normal) : normal);
    else if (IsTouched(button))
        CenterImage(dc, place, nullptr, isLess ? image::kMinusPressed : image::kPlusPressed);
    else
        CenterImage(dc, place, nullptr, isLess ? image::kMinus : image::kPlus);
}

StepControl::Zone Slider::ZoneAt(POINT point) const
{
    for (const Zone button : {Zone::Less, Zone::More}) {
        if (ButtonRect(button).Contains(point))
            return button;
    }
    return BodyRect().Contains(point) ? Zone::Body : Zone::Title;
}

bool Slider::MoveBy(long long amount, bool notify)
{
    // A switch ignores the sign and size of the move: anything but 0 flips it.
    if (m_isSwitch && amount != 0)
        return ChangeStep(m_step == 0 ? m_total : 0, notify);
    return ChangeStep(static_cast<DWORD>(std::clamp<long long>(m_step + amount, 0, m_total)), notify);
}

void Slider::Nudge(int direction)
{
    MoveBy(static_cast<long long>(direction) * m_nudge);
}

bool Slider::OnKey(const MSG& msg)
{
    const bool isSideways = msg.wParam == APP_KEY_LEFT || msg.wParam == APP_KEY_RIGHT;
    // Up starts as -1 and the first flip below makes it 1; on a reversed bar the second flip turns
    // it back, and so on.
    int direction = ArrowDirection(msg.wParam);
    if (direction == 0 || (!isSideways && !m_vertical) || m_thumbOnly)
        return false;
    // Up is more; a key moves the thumb of a reversed bar the way it points.
    for (const bool reverses : {!isSideways, m_reversed, Core_GetParam().KeyTrans.PRGBAR_REV_DIR[m_vertical] != 0})
        direction = reverses ? -direction : direction;
    // A held key would flip a switch back and forth, so it acts once for each press; other bars
    // move with each repeat.
    if (m_isSwitch ? BeginsKeyPress(msg) : !EndsKeyHold(msg))
        Nudge(direction);
    return true;
}

void Slider::OnTouch(Zone zone, const MSG& msg)
{
    if (zone != Zone::Body)
        return;
    const POINT point = PointFromLParam(msg.lParam);
    if (msg.message == WM_LBUTTONDOWN) {
        // Half the larger of thumb and default button, so that a small thumb is still easy to take
        // hold of.
        const LONG reach = std::max(Along(ThumbSize()), Along(g_pCoreUI->PRGBAR.BTN_SIZE)) / 2;
        const LONG offThumb = Along(point) - PositionOf(m_step);
        // A finger that lands just short of an unlock slider's thumb, where the stroke begins, takes it too.
        const bool shortOfThumb = m_thumbOnly && offThumb * (PositionOf(0) - PositionOf(m_total)) > 0;
        m_touchPoint = point;
        m_onThumb = std::abs(offThumb) <= reach || shortOfThumb;
        // Keeping the offset stops the thumb from jumping to the finger's centre; a touch away
        // from the thumb brings it to the finger.
        m_grip = m_onThumb ? offThumb : 0;
        m_dragged = false;
        return;
    }
    // Runs for the pen-up too, so its position counts and can still turn the touch into a drag.
    Drag(point);
    if (msg.message == WM_LBUTTONUP) {
        if (!m_dragged && !m_isSwitch && !m_thumbOnly)
            ChangeStep(StepAt(Along(point)));
        Released(m_dragged);
    }
}

void Slider::Drag(POINT point)
{
    const LONG moved = Along(point) - Along(m_touchPoint);
    const LONG least = m_minimumMove > 0 ? m_minimumMove : Along(g_pCoreUI->GESTURE.MOVE_MIN_OFFSET);
    // Once set it stays set, so a finger that returns to its start goes on dragging and does not
    // end as a tap.
    m_dragged = m_dragged || (moved != 0 && std::abs(moved) >= least);
    if (!m_dragged || (m_thumbOnly && !m_onThumb))
        return;
    if (m_isSwitch)
        ChangeStep((moved > 0) != StartsAtFarEnd() ? m_total : 0);
    else
        ChangeStep(StepAt(Along(point) - m_grip));
}

void Slider::Released(bool dragged)
{
    // Sent after a tap as well, ahead of the click.
    Notify(CTL_NOTIFY_DRAG_END, WM_LBUTTONUP);
    if (!dragged)
        Notify(CTL_NOTIFY_CLICK, m_step);
}

} // namespace qv
