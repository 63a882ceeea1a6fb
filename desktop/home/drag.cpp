#include "desktop/home/drag.h"

#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/home/dsktp_tool.h"
#include "desktop/home/main_menu.h"
#include "desktop/home/player_bar.h"
#include "desktop/home/view.h"
#include "desktop/images.h"

#include <algorithm>

namespace qv::desktop {

namespace {

struct Lifted {
    RECT rect;
    POINT drawnAt; ///< of the item, in the lifted rectangle
};

/// What is lifted must be smaller than where it may go, and lie under the pen. A row as wide as its list is cut
/// at its far end, or further on when the pen is there, and leaves room to reach the edges at which a held icon
/// turns the page. An icon that has grown away from the pen comes to it whole.
Lifted FitLifted(const RECT& item, const RECT& range, POINT pen)
{
    const auto fit = [](LONG& low, LONG& high, LONG& drawnAt, LONG at, LONG room, LONG edge) {
        const LONG most = room - 2 * edge;
        if (high - low >= room && most > 0) {
            const LONG cut = std::clamp(at - most + 1, low, high - most);
            drawnAt = low - cut;
            low = cut;
            high = low + most;
        }
        const LONG size = high - low;
        low = std::clamp(low, at - size + 1, at);
        high = low + size;
    };
    const auto edges = g_pCoreUI->GESTURE.DRAG_MIN_OFFSET;
    Lifted lifted{item, {}};
    fit(lifted.rect.left, lifted.rect.right, lifted.drawnAt.x, pen.x, range.Width(), std::max<LONG>(edges.cx, 1));
    fit(lifted.rect.top, lifted.rect.bottom, lifted.drawnAt.y, pen.y, range.Height(), std::max<LONG>(edges.cy, 1));
    return lifted;
}

} // namespace

Drag::Drag(CQV_DsktpDlg& desktop) : m_desktop(desktop)
{
    desktop.On(WM_PUB_TOUCH_LONG_PRESS, this, &Drag::OnTouchLongPress);
}

void Drag::OnTouchLongPress(POINT point)
{
    CQV_Pub::PrintMemoryInfo(u"OnTouchLongPress");
    // Holding a button of the mini player seeks: the press is the bar's, not the desktop's.
    if (m_desktop.player->Contains(point))
        return;
    if (m_mode != DragMode::None || m_desktop.state.appRunning || LiftIcon(point))
        return;
    if (g_PubUI.COM.LONGPRESS_POPMENU) {
        m_desktop.mainMenu->CancelTouch();
        m_desktop.PostMessage(WM_PUB_POP_MENU, 0, LParamFromPoint(point));
    }
}

bool Drag::LiftIcon(POINT point)
{
    CQV_MainMenu* menu = m_desktop.mainMenu->Control();
    if (!g_MainUI.DSKTP.SUPPORT_CHG_MAINMENU || !menu || !menu->GetRect().Contains(point))
        return false;
    RECT rect;
    // A press that makes the zoom bar grow may leave the pen beside its icon, or on another one.
    int item = menu->GetPressedItem(&rect);
    if (item < 0)
        item = menu->GetItemIdByPos(point, &rect, true);
    if (item < 0)
        return false;
    const Lifted lifted = FitLifted(rect, menu->GetRect(), point);
    if (!Lift(DragMode::Icon, lifted.rect, point, menu->GetRect(),
              [&](HDC dc) { menu->UpdateItemToHDC(dc, item, lifted.drawnAt.x, lifted.drawnAt.y); }))
        return false;
    m_desktop.mainMenu->BeginIconDrag(item);
    return true;
}

bool Drag::StartDrag(POINT point)
{
    if (m_mode != DragMode::None)
        return false;
    const auto& ranges = g_MainUI.DSKTP_STYLE;
    const WORD style = g_MainAppSetting.DSKTP_STYLE_ID;
    const auto& flags = g_MainUI.DSKTP_EXP_TOOL.TOOL_FLAG;

    if (m_desktop.player->Contains(point)) {
        CQV_MiniPlayer& player = *m_desktop.player->Control();
        if (!Lift(DragMode::Player, player.GetRect(), point, ranges.DRAG_RECT[style].ToRect(),
                  [&](HDC dc) { player.UpdateToHDC(dc, 0, 0); }))
            return false;
    } else {
        Widget* widget = m_desktop.tool->Widget();
        const QV_RECT range = (flags[TOOL_IN_BKGND] ? ranges.BK_DRAG_RECT : ranges.DRAG_RECT)[style];
        if (!flags[TOOL_DRAGGABLE] || !widget || !widget->Rect().Contains(point)
            || !Lift(DragMode::Widget, widget->Rect(), point, range.ToRect(), [&](HDC dc) { widget->Draw(dc, {}); }))
            return false;
        m_desktop.tool->Lift(true);
        m_desktop.view->InvalidateBackground();
    }
    m_desktop.view->Draw();
    return true;
}

bool Drag::Lift(DragMode mode, const RECT& rect, POINT point, const RECT& range, const std::function<void(HDC)>& draw)
{
    const auto& ui = g_MainUI.DSKTP_STYLE;
    if (ui.DRAG_OSD_ALPHA == 0 || !m_overlay.InitOsd(m_desktop.GetSafeHwnd(), rect, point, range, ui.DRAG_OSD_ALPHA))
        return false;
    draw(m_overlay.GetOsdHdc());
    m_overlay.DrawDragIndicate(nullptr, IDB_DRAG_ARROWS, g_hMainResDLL, ui.DRAG_IND_IMG_SIZE, ui.IND_IMG_FRAME_NUM);
    m_overlay.OsdShow();
    m_mode = mode;
    return true;
}

bool Drag::MoveDrag(POINT point)
{
    if (m_mode == DragMode::None)
        return false;
    m_overlay.OsdMove(point);
    if (m_mode == DragMode::Icon)
        m_desktop.mainMenu->CheckDragPageFlip(point);
    return true;
}

bool Drag::EndDrag(const MSG& penUp)
{
    if (m_mode == DragMode::None)
        return false;
    const POINT corner{m_overlay.GetOsdLeft(), m_overlay.GetOsdTop()};
    Log("Apply OSD_DRAG(%d): OsdPos=%d x %d, wParam=0x%x, lParam=0x%x!\r\n", static_cast<int>(m_mode), corner.x,
        corner.y, penUp.wParam, penUp.lParam);

    bool reordered = false;
    if (m_mode == DragMode::Player) {
        m_desktop.player->Control()->MoveTo(corner.x, corner.y);
    } else if (m_mode == DragMode::Widget) {
        m_desktop.tool->Lift(false);
        m_desktop.tool->Widget()->MoveTo(corner);
    } else {
        reordered = m_desktop.mainMenu->EndIconDrag(PointFromLParam(penUp.lParam));
    }
    Finish();
    // The icon is down in its new place before a failure is told over it.
    if (reordered)
        SaveNewOrder();
    return true;
}

void Drag::CancelDrag(const MSG& cause)
{
    if (m_mode == DragMode::None)
        return;
    Log("Cancel OSD_DRAG(%d) by msg=0x%x, wParam=0x%x, lParam=0x%x!\r\n", static_cast<int>(m_mode), cause.message,
        cause.wParam, cause.lParam);
    m_desktop.tool->Lift(false);
    Finish();
}

void Drag::Finish()
{
    m_mode = DragMode::None;
    m_desktop.view->InvalidateBackground();
    m_desktop.view->DrawIfInFront();
    ReleaseOverlay();
}

} // namespace qv::desktop
