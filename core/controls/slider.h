// A track with a thumb, as the progress bar, the time bar and the volume control have it.
// Beside the notifications of step_control.h, every touch on the track ends with CTL_NOTIFY_DRAG_END
// (lParam WM_LBUTTONUP), and one that has not moved with CTL_NOTIFY_CLICK as well.
#pragma once

#include "core/controls/step_control.h"

/// The look of a bar. What is zero or missing takes the default; a bar with a track picture of its
/// own gets no default fill or thumb.
struct PRGBAR_ADVPM {
    HMODULE module = nullptr; ///< null: the public image library
    GUI_IMAGE track;          ///< grown to the track's size
    GUI_IMAGE fill;           ///< grown from the start of the track to the thumb
    GUI_IMAGE thumb;
    GUI_IMAGE thumbFocused;
    GUI_IMAGE lessButton;
    GUI_IMAGE lessButtonPressed;
    GUI_IMAGE moreButton;
    GUI_IMAGE moreButtonPressed;
    SIZE trackSize; ///< centred in the room between the buttons
    SIZE thumbSize;
    std::array<WORD, 2> margin{}; ///< of the track, left and right or top and bottom, where the thumb does not go
    SIZE buttonSize;
};

namespace qv {

class Slider : public StepControl {
public:
    /// Where the thumb is now.
    RECT GetThumbRect() const;
    bool IsDragging() const { return IsTouched(Zone::Body); }

protected:
    /// `area` holds the track and the end buttons, and is relative to the control.
    void SetUpSlider(const RECT& area, bool vertical, bool hasButtons, const PRGBAR_ADVPM& look);
    void PaintSlider(HDC dc, const RECT& at) const;
    RECT TrackRect() const;
    /// The coordinate along the bar of the thumb's centre at that step.
    LONG PositionOf(DWORD step) const;

    Zone ZoneAt(POINT point) const override;
    void Nudge(int direction) override;
    void OnTouch(Zone zone, const MSG& msg) override;
    bool OnKey(const MSG& msg) override;
    /// A touch on the track has ended.
    virtual void Released(bool dragged);
    /// Moves by `amount` steps, as far as the range allows.
    bool MoveBy(long long amount, bool notify = true);

    DWORD m_total = 0;
    DWORD m_nudge = 1;
    PRGBAR_ADVPM m_look;
    bool m_reversed = false;
    bool m_isSwitch = false;
    bool m_thumbOnly = false;
    int m_minimumMove = 0;

private:
    LONG Along(POINT point) const { return m_vertical ? point.y : point.x; }
    LONG Along(SIZE size) const { return m_vertical ? size.cy : size.cx; }
    /// Whether step 0 lies at the right or bottom end.
    bool StartsAtFarEnd() const { return m_vertical != m_reversed; }
    /// The part of `rect` between two coordinates along the bar.
    RECT Span(RECT rect, LONG from, LONG to) const;
    RECT ButtonRect(Zone button) const;
    /// What the end buttons leave of the area.
    RECT BodyRect() const;
    SIZE ThumbSize() const;
    /// The first and last coordinate of the thumb's centre.
    std::array<LONG, 2> Travel() const;
    DWORD StepAt(LONG position) const;
    void Drag(POINT point);
    void PaintButton(HDC dc, POINT origin, Zone button) const;

    RECT m_area;
    bool m_vertical = false;
    bool m_hasButtons = false;
    POINT m_touchPoint;
    LONG m_grip = 0;
    bool m_onThumb = false;
    bool m_dragged = false;
};

} // namespace qv
