// Dragging an icon, the widget or the mini player. What is dragged rides on an overlay, so nothing
// beneath it is redrawn.
#pragma once

#include "apppub/pub/screen/osd_drag.h"

#include <functional>

class CQV_DsktpDlg;
struct MSG;

namespace qv::desktop {

enum class DragMode { None, Player, Widget, Icon };

/// Handles WM_PUB_TOUCH_LONG_PRESS.
class Drag {
public:
    explicit Drag(CQV_DsktpDlg& desktop);

    DragMode Mode() const { return m_mode; }

    // Each gives false when there is nothing to drag.
    bool StartDrag(POINT point);
    bool MoveDrag(POINT point);
    bool EndDrag(const MSG& penUp);
    /// Puts back whatever is lifted.
    void CancelDrag(const MSG& cause);

    void ReleaseOverlay() { m_overlay.UnInitOsd(); }

private:
    void OnTouchLongPress(POINT point);
    bool LiftIcon(POINT point);
    bool Lift(DragMode mode, const RECT& rect, POINT point, const RECT& range, const std::function<void(HDC)>& draw);
    void Finish();

    CQV_DsktpDlg& m_desktop;
    DragMode m_mode = DragMode::None;
    CQV_OsdDrag m_overlay;
};

} // namespace qv::desktop
