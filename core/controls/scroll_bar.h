// The vertical scroll bar of lists, texts and containers. A touch on the track turns a page, again
// and again while it is held; the thumb can be dragged. Each move posts CTL_NOTIFY_STEP with the position.
#pragma once

#include "core/controls/control.h"
#include "core/controls/input.h"

struct SCRBAR_PARAM {
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset; ///< where the owner's origin lies in the background
    RECT rect;        ///< relative to the owner, as are the touch points it is given
};

/// Pictures in place of the default ones, grown to size.
struct SCRBAR_ADVPM {
    HMODULE module = nullptr;
    GUI_IMAGE track;
    GUI_IMAGE thumb;
    GUI_IMAGE thumbPressed;
};

class CQV_ScrollBar : public qv::Control {
public:
    [[nodiscard]] bool Create(HWND parent, const SCRBAR_PARAM& param, const SCRBAR_ADVPM* advanced = nullptr);
    static bool SafeNewPScrBar(std::unique_ptr<CQV_ScrollBar>& slot, HWND parent, const SCRBAR_PARAM& param,
                               const SCRBAR_ADVPM* advanced = nullptr, UINT message = 0);

    /// The positions are 0 to `steps`. With 0 the bar shows no thumb and takes no touch.
    void SetTotalStep(int steps);
    int GetTotalStep() const { return m_total; }
    void SetCurStep(int step);
    int GetCurStep() const { return m_step; }
    /// How far an arrow key and a touch on the track move; 0 keeps a value. The thumb shows the page's share.
    void SetAddend(int line, int page);
    void SetMinThumbLength(int length) { m_minThumbLength = length; }
    /// Posts CTL_NOTIFY_SCRBAR_REDRAW in place of drawing itself.
    void SetOwnerRedraw(bool ownerRedraws);
    void SetLocation(const RECT& rect) { m_rect = rect; }
    void Resize(const RECT& rect) { SetLocation(rect); }

    /// Whether a touch that began on the bar is still down.
    bool IsTracking() const { return m_touch != Touch::None; }
    RECT GetThumbRect() const;
    CONTROL_TYPE GetControlType() const override { return CONTROL_SCROLLBAR; }

protected:
    void Paint(HDC dc, const RECT& at) override;
    bool HandleMessage(const MSG& msg) override;
    void CancelTouch() override { m_touch = Touch::None; }

private:
    enum class Touch { None, Thumb, Track };

    bool OnTouchDown(POINT point);
    bool OnKey(const MSG& msg);
    void DragThumb(POINT point);
    void PageTowardsTouch();
    void ScrollTo(long long step);
    int ThumbLength() const;

    SCRBAR_ADVPM m_look;
    int m_total = 0;
    int m_step = 0;
    int m_line = 1;
    int m_page = 1;
    int m_minThumbLength = 0;
    Touch m_touch = Touch::None;
    POINT m_touchPoint;
    int m_stepAtTouch = 0;
    qv::HoldRepeat m_repeat;
};
