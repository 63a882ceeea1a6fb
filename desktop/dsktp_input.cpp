// The way of a key or a touch through the desktop.
#include "apppub/pub/hardware/device_api.h"
#include "core/state/gesture.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/events/events.h"
#include "desktop/home/drag.h"
#include "desktop/home/dsktp_tool.h"
#include "desktop/home/main_menu.h"
#include "desktop/home/player_bar.h"
#include "desktop/home/shelf_slide.h"
#include "desktop/home/view.h"
#include "desktop/launch/launcher.h"
#include "desktop/timers/timers.h"

using namespace qv::desktop;

namespace {

/// SUPPORT_VOLUME_KEY.
enum { kNoVolumeKeys, kVolumeKeysWithMusic };
/// CHG_BKGND_BY_GESTURE.
enum { kSwipeNever, kSwipeUnlessAutomatic };

bool SwipeChangesWallpaper()
{
    const BYTE mode = g_MainUI.DSKTP.CHG_BKGND_BY_GESTURE;
    return mode != kSwipeNever && !(mode == kSwipeUnlessAutomatic && WallpaperPeriod() != 0);
}

} // namespace

bool CQV_DsktpDlg::PreTranslateMessage(MSG& msg)
{
    // Before the global filter, which keeps some keys to itself.
    if (PUB_IsKeyMessage(msg))
        drag->CancelDrag(msg);
    return Dialog::PreTranslateMessage(msg);
}

bool CQV_DsktpDlg::Route(MSG& msg)
{
    if (PUB_IsUserMessage(msg))
        timers->OnUserInput();
    if (msg.message == WM_PUB_POP_PUB_DLG && msg.lParam != PUB_DLG_TOP_NOTICE)
        drag->CancelDrag(msg);
    if (msg.message == WM_PUB_TOPBAR_UPDATE)
        return view->Frame().PreTranslateMessage(msg);

    if (state.appRunning)
        return false;
    return HandleKey(msg) || FollowPen(msg) || (!CQV_Pub::IsReturningHome() && HandleMessage(msg));
}

bool CQV_DsktpDlg::HandleMessage(MSG& msg)
{
    // A long press is the desktop's: it lifts an icon or opens the menu.
    if (msg.message == WM_PUB_TOUCH_LONG_PRESS)
        return false;
    CQV_MainMenu* menu = mainMenu->Control();
    return view->Frame().PreTranslateMessage(msg) || (menu && menu->PreTranslateMessage(msg))
           || player->PreTranslateMessage(msg) || tool->PreTranslateMessage(msg) || HandleFreeTouch(msg);
}

bool CQV_DsktpDlg::HandleKey(const MSG& msg)
{
    if (!PUB_IsKeyMessage(msg))
        return false;
    const auto key = static_cast<UINT>(msg.wParam);
    const bool released = msg.message == WM_KEYUP;
    if ((released && events->MatchKeySequence(key)) || HandleVolumeKey(key, released)
        || HandleSpecialAppKey(key, released))
        return true;

    const auto [lockKey, locksOnRelease] = g_AppConfig.KEY_MAPPING.KEY_LOCK_KEY;
    if (key == lockKey && released == (locksOnRelease != 0))
        return PostMessage(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_KEY_LOCK);
    if (key == g_AppConfig.KEY_MAPPING.POPMENU_KEY && released && g_MainUI.DSKTP.SUPPORT_POPMENU)
        return PostMessage(WM_PUB_POP_MENU);
    return false;
}

bool CQV_DsktpDlg::HandleVolumeKey(UINT key, bool released)
{
    const BYTE support = g_MainUI.DSKTP.SUPPORT_VOLUME_KEY;
    if (support == kNoVolumeKeys || (support == kVolumeKeysWithMusic && !CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING)))
        return false;
    // On some boards two arrows double as volume keys, and the grid needs all four.
    const bool gridKeepsArrows =
        CurrentStyle() == DSKTP_STYLE_ICON_GRID && g_MainUI.MAGIC.MAGIC_FLAG[MAGIC_ONLY_VOLUME_KEYS];
    if (released && gridKeepsArrows && key != APP_KEY_VOLUME_UP && key != APP_KEY_VOLUME_DOWN)
        return false;

    if (!CQV_DeviceAPI::ChangeVolumeByKey(key, g_AppConfig.VOL_USER_CHG_STEP[released ? 0 : 1]))
        return false;
    if (g_PubUI.COM.BKPLAY_POP_VOLDLG)
        PostMessage(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_VOLUME);
    return true;
}

bool CQV_DsktpDlg::HandleSpecialAppKey(UINT key, bool released)
{
    if (key == APP_KEY_GAME || key == APP_KEY_DTV) {
        launcher->OnRunApp(key == APP_KEY_GAME ? APP_ID_GAME : APP_ID_DTVPLY);
        return true;
    }
    if ((key < APP_KEY_SHUTTER || key > APP_KEY_LAST_LAUNCH) && (key != APP_KEY_CAMERA_SWITCH || released))
        return false;

    if (FindWindow(u"CQV_CameraDlg")) {
        qv::Log("HandleSpecialAppKey->FindWindow CQV_CameraDlg \r\n");
    } else {
        g_AppSharedData.LAUNCH_KEY = key;
        launcher->OnRunApp(APP_ID_CAMERA);
    }
    return true;
}

bool CQV_DsktpDlg::FollowPen(const MSG& msg)
{
    if (msg.message == WM_MOUSEMOVE)
        return drag->MoveDrag(PointFromLParam(msg.lParam)) || shelf->TrackSlide(PointFromLParam(msg.lParam));
    return msg.message == WM_LBUTTONUP && (drag->EndDrag(msg) || shelf->EndSlide());
}

bool CQV_DsktpDlg::HandleFreeTouch(const MSG& msg)
{
    if (msg.message == WM_LBUTTONDOWN) {
        const POINT point = PointFromLParam(msg.lParam);
        if (!drag->StartDrag(point) && ShelfSlide::IsEnabled())
            shelf->BeginSlideTracking(point);
        return true;
    }
    // A stroke ends here even when a window has opened over it meanwhile.
    if (msg.message != WM_LBUTTONUP || !IsForeground())
        return false;

    const APP_KEY stroke = CQV_Gesture::GetGestureDirectionEx();
    if (stroke == APP_KEY_NONE)
        return false;
    if (events->MatchKeySequence(stroke))
        return true;
    const POINT start = CQV_Gesture::GetTouchDownPoint();
    const bool onFreeSpace = start.y >= view->Frame().GetWinBottom() && !tool->IsPointInExpressTool(start)
                             && !player->Contains(start) && !mainMenu->IsPointInMenu(start);
    if (onFreeSpace && SwipeChangesWallpaper())
        view->ChangeWallpaper(stroke == APP_KEY_DOWN || stroke == APP_KEY_RIGHT);
    return true;
}
