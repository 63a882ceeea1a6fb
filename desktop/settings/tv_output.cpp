/*
 * Lets the user pick a display output and starts the change to it. SwitchOutputByMenu gets the old
 * and the new type from SelectTvOutMenu, stops with a notice if the cable is missing, and then
 * follows the switching mode in g_AppConfig. That mode either hands the change to another window
 * by message or leads to ChangeTvOutType, which sets the type at once or posts the caller's
 * message. The handler of that message finishes through CompleteTvOutChange.
 */
#include "desktop/settings/tv_output.h"

#include "apppub/dialogs/menu_dlg.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "desktop/app_ids.h"
#include "desktop/settings/captions.h"
#include "platform/kernel/clock.h"

using namespace qv::desktop;

namespace {

/// The key of the notice for an output whose cable is not plugged in; empty when it is.
std::string_view MissingCable(TVOUT_TYPE type)
{
    if (CQV_DeviceAPI::IsInHdmiMode(type) && !CQV_DeviceAPI::CheckHDMI())
        return "HDMI_DETACHED";
    if (CQV_DeviceAPI::IsInTvOutMode(type) && !CQV_DeviceAPI::CheckTvOut())
        return "TVOUT_DETACHED";
    return {};
}

} // namespace

bool SelectTvOutMenu(TVOUT_TYPE& oldType, TVOUT_TYPE& newType)
{
    const TVOUT_TYPE current = CQV_DeviceAPI::GetTvOutType();
    // From an external output only the way back to the built-in screen and the current entry are
    // offered, unless the flag offers all of them.
    const bool offersAll = current == TVOUT_LCD || g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_OFFER_ALL];
    std::vector<BYTE> types;
    Captions captions;
    for (const BYTE type : std::span(g_AppConfig.TVOUT_TYPE_LIST).first(g_AppConfig.TVOUT_TYPE_NUM)) {
        if (offersAll || type == TVOUT_LCD || type == current) {
            types.push_back(type);
            captions.push_back(CQV_DeviceAPI::GetTvOutName(TVOUT_TYPE{type}));
        }
    }
    if (types.empty())
        return false;

    const int chosen =
        CQV_MenuDlg::Menu(GetAppTitle(SYSMNG_MENU_TVOUT), captions, CQV_DeviceAPI::GetTvOutListID(types));
    if (chosen < 0)
        return false;
    // A cable may have changed the output while the menu was open.
    oldType = CQV_DeviceAPI::GetTvOutType();
    // The choice counts the offered entries, not the configured ones. With LCD, HDMI and PAL
    // configured and PAL current, the menu shows LCD and PAL, and choice 1 is PAL.
    newType = TVOUT_TYPE{types[chosen]};
    return newType != oldType;
}

void ShowExitTvOutMsg()
{
    CQV_MsgBoxDlg::MessageBox("MESSAGE", g_AppConfig.SUPPORT_TOUCH ? "EXIT_TVOUT_MSG_TOUCH" : "EXIT_TVOUT_MSG_ESC",
                              MSGBOX_NOTICE | MSGBOX_LARGE | MSGBOX_CLOSE_SOON);
}

void ChangeTvOutType(TVOUT_TYPE oldType, TVOUT_TYPE newType, HWND window, UINT message)
{
    if (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] == TVOUT_BY_ESCAPE_ONLY) {
        CQV_DeviceAPI::SetTvOutType(newType);
        return;
    }

    TVOUT_CHANGE change = TVOUT_CHANGE_OTHER;
    // Both types are HDMI or neither is, so the desktop's background needs no preparation and the
    // window is just painted black.
    if (CQV_DeviceAPI::IsInHdmiMode(oldType) == CQV_DeviceAPI::IsInHdmiMode(newType)) {
        FillRect(qv::WindowDC(window), g_PubUI.LCD.RECT, RGB(0, 0, 0));
    } else if (CQV_DeviceAPI::IsInHdmiMode(oldType)) {
        CQV_Pub::PostMessageToWindow(WM_PUB_TVOUT_BKGND, {}, false, TVOUT_CHANGE_OTHER);
        change = TVOUT_CHANGE_FROM_HDMI;
    } else {
        CQV_DeviceAPI::HideMainOsd(true);
        CQV_Pub::PostMessageToWindow(WM_PUB_TVOUT_BKGND, {}, true);
        change = TVOUT_CHANGE_TO_HDMI;
    }
    // Posted after the background request, so that the desktop gets that one first. The type is
    // still the old one when this function returns.
    PostMessage(window, message, newType, change);
}

namespace qv::desktop {

void CompleteTvOutChange(WPARAM type, LPARAM change)
{
    constexpr DWORD kHdmiSettleMs = 1000;
    // Only a change into or out of HDMI waits, and it blocks the calling thread for that second.
    if (change == TVOUT_CHANGE_FROM_HDMI || change == TVOUT_CHANGE_TO_HDMI)
        Sleep(kHdmiSettleMs);
    CQV_DeviceAPI::SetTvOutType(static_cast<TVOUT_TYPE>(type));
}

void SwitchOutputByMenu(HWND window, UINT message, const std::function<void()>& redraw)
{
    TVOUT_TYPE oldType{};
    TVOUT_TYPE newType{};
    if (!SelectTvOutMenu(oldType, newType))
        return;
    if (const std::string_view notice = MissingCable(newType); !notice.empty()) {
        redraw();
        CQV_MsgBoxDlg::MessageBox("MESSAGE", notice);
        return;
    }

    const BYTE switching = g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING];
    if (switching == TVOUT_BY_DISPLAY_MODE) {
        // In this mode the receiver of the message makes the change; nothing is set here.
        CQV_Pub::PostMessageToWindow(WM_PUB_CHANGE_TVOUT, {}, newType);
        return;
    }
    // The way back is explained before the change starts, and only when leaving for an external
    // output.
    if (switching == TVOUT_BY_ESCAPE_ONLY && newType != TVOUT_LCD) {
        redraw();
        ShowExitTvOutMsg();
    }
    ChangeTvOutType(oldType, newType, window, message);
}

} // namespace qv::desktop
