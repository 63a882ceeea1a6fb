#include "desktop/launch/launcher.h"

#include "apppub/pub/hardware/device_api.h"
#include "core/state/gesture.h"
#include "core/util/log.h"
#include "desktop/app_ids.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/home/main_menu.h"
#include "desktop/home/menus.h"
#include "desktop/home/recent_items.h"
#include "desktop/home/view.h"
#include "desktop/launch/programs.h"
#include "desktop/messages.h"
#include "desktop/sysmng/entries.h"
#include "desktop/texts.h"
#include "platform/kernel/clock.h"

namespace qv::desktop {
namespace {

bool PagesHold(IdRange range)
{
    return std::ranges::any_of(g_AppConfig.APP_LIST.APP_ID_LIST, [&](const APP_ID_LIST_DATA& page) {
        return std::ranges::any_of(ListValues(page), [&](WORD id) { return range.Has(id); });
    });
}

void ChooseScreenSaver(UINT kind)
{
    const auto kinds = ListValues(g_PubUI.SCREEN_SAVER.TYPE_LIST);
    if (const auto found = std::ranges::find(kinds, kind); found != kinds.end())
        g_PubSetting.SCRN_SAVER_ID = static_cast<DWORD>(found - kinds.begin());
}

} // namespace

std::optional<WORD> ProgramOfFunctionSwitch()
{
    const auto programs = ListValues(g_AppConfig.FUNC_SWITCH_LIST);
    DWORD position = 0;
    if (programs.empty() || !CQV_DeviceAPI::GetSwitchKeyState(APP_KEY_FUNC_SWITCH, position)
        || position >= programs.size())
        return {};
    return programs[position];
}

Launcher::Launcher(CQV_DsktpDlg& desktop) : m_desktop(desktop)
{
    desktop.On(WM_DSKTP_RUN_APP, [this](WPARAM id, LPARAM parameter) { OnRunApp(static_cast<UINT>(id), parameter); });
    desktop.On(WM_DSKTP_MAINMENU_NOTIFY, this, &Launcher::OnMainMenuSelect);
    desktop.On(WM_DSKTP_EXPRESS_ITEM, this, &Launcher::OnExpressItem);
    desktop.On(WM_PUB_RESET_FOCUS, this, &Launcher::OnResetFocus);
    desktop.On(WM_PUB_FREE_MEMORY, this, &Launcher::OnFreeMemory);
    for (const UINT request : {WM_PUB_OPEN_CAMERA, WM_PUB_OPEN_AVIN})
        desktop.On(request, [this, request](WPARAM wParam, LPARAM lParam) { OnOpenCamera(request, wParam, lParam); });
}

void Launcher::OpenLists()
{
    if (PagesHold(kToolIds))
        m_tools.Open(APP_ID_TOOLBX);
    if (PagesHold(kGameIds))
        m_games.Open(APP_ID_GAME);
}

std::u16string Launcher::Title(UINT id) const
{
    if (!kToolIds.Has(id) && !kGameIds.Has(id))
        return GetAppTitle(id);
    const ProgramList& list = kToolIds.Has(id) ? m_tools : m_games;
    const auto entry = list.Find(id);
    return entry ? list.Title(*entry) : std::u16string();
}

void Launcher::OnMainMenuSelect(WPARAM code, LPARAM slot)
{
    if (code == CTL_NOTIFY_CHANGED)
        m_desktop.mainMenu->UpdateBigIcon(static_cast<int>(slot), true);
    const auto programs = m_desktop.mainMenu->Programs();
    if (code != CTL_NOTIFY_CLICK || m_desktop.state.appRunning || slot < 0 || slot >= std::ssize(programs))
        return;

    g_AppSharedData.LAUNCH_KEY = APP_KEY_NONE;
    const bool switchDecides = IsSwitchModel() && g_AppConfig.FUNC_SWITCH_LIST[qv::kListCount] != 0;
    if (const auto id = switchDecides ? ProgramOfFunctionSwitch() : programs[slot])
        OnRunApp(*id);
}

void Launcher::OnExpressItem(WPARAM code, LPARAM index)
{
    const auto ids = ListValues(g_MainUI.DSKTP_EXP_TOOL.EXP_ID_LIST);
    if (code == CTL_NOTIFY_CLICK && index >= 0 && index < std::ssize(ids))
        OnRunApp(ids[index], kExpressIds.Has(ids[index]) ? index : 0);
}

void Launcher::OnResetFocus(WPARAM choose, LPARAM slot)
{
    if (!m_desktop.mainMenu->Control())
        return;
    Log("CQV_DsktpDlg::OnResetFocus: wParam: %d, lParam: %d!\r\n", choose, slot);
    if (choose) {
        m_desktop.state.appRunning = false;
        OnMainMenuSelect(CTL_NOTIFY_CLICK, slot);
    } else {
        m_desktop.mainMenu->ResetMainMenuFocus(static_cast<int>(slot));
    }
}

void Launcher::OnOpenCamera(UINT message, WPARAM wParam, LPARAM inFront)
{
    const bool camera = message == WM_PUB_OPEN_CAMERA;
    Log("CQV_DsktpDlg::%s: %d %d!\r\n", camera ? "OnOpenCamera" : "OnOpenAvIn", wParam, inFront);
    if (inFront) {
        CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_PAUSE);
        OnRunApp(camera ? APP_ID_CAMERA : APP_ID_AVIN);
    } else if (!FindWindow(camera ? u"CQV_CameraDlg" : u"CQV_AvInDlg")) {
        m_desktop.RepeatInFront(message, wParam, BKGND_PLAY_PAUSE);
    }
}

void Launcher::OnRunApp(UINT id, LPARAM parameter)
{
    Log("CQV_DsktpDlg::OnRunApp: %d %d!\r\n", id, parameter);
    if (kExpressIds.Has(id))
        RunExpressFunction(id, parameter);
    else if (kSettingsIds.Has(id))
        RunSettingsFunction(m_desktop, id);
    else
        RunProgram(id, parameter == kOpenLastItem);
}

void Launcher::RunProgram(UINT id, bool lastItem)
{
    if (RefusedOnTv(id)) {
        m_desktop.mainMenu->UnfocusMainMenu();
        CQV_Gesture::CleanKeyList();
        return;
    }

    CQV_Pub::PrintMemoryInfo(u"Start App");
    CQV_DeviceAPI::PrintBatteryInfo(false);
    m_desktop.BeginApp();
    const bool started = kToolIds.Has(id)   ? m_tools.OpenExternalApp(id)
                         : kGameIds.Has(id) ? m_games.OpenExternalApp(id)
                                            : RunInbuiltApp(id, lastItem ? u"LAST_ACCESS" : u"");
    if (!Succeeded(started, "CQV_DsktpDlg::OnRunApp: Running app %d failed!\r\n", id)) {
        m_desktop.CancelApp();
        CQV_DeviceAPI::PrintBatteryInfo(true);
    }
    CQV_Gesture::CleanKeyList();
}

void Launcher::RunExpressFunction(UINT id, LPARAM parameter)
{
    if (id <= kWidgetIds.last) {
        m_desktop.menus->OnChangeDsktpTool(kApply, parameter);
        return;
    }
    if (id >= EXPRESS_RECENT_VIDEO && id <= EXPRESS_RECENT_FLASH) {
        m_desktop.PostMessage(WM_DSKTP_RUN_APP, ProgramOfRecentItem(id), kOpenLastItem);
        return;
    }
    if (id >= EXPRESS_SCREEN_SAVER && id <= EXPRESS_LAST_SAVER) {
        if (id != EXPRESS_SCREEN_SAVER)
            ChooseScreenSaver(id - EXPRESS_FIRST_SAVER);
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_SCREEN_SAVER);
        return;
    }

    switch (id) {
    case EXPRESS_POP_MENU:
        m_desktop.PostMessage(WM_PUB_POP_MENU);
        break;
    case EXPRESS_SKIN_MENU:
        m_desktop.PostMessage(WM_PUB_CHANGE_SKIN);
        break;
    case EXPRESS_STYLE_MENU:
        m_desktop.PostMessage(WM_DSKTP_CHANGE_STYLE);
        break;
    case EXPRESS_TOOL_MENU:
        m_desktop.PostMessage(WM_DSKTP_CHANGE_TOOL);
        break;
    case EXPRESS_KEY_LOCK:
        m_desktop.PostMessage(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_KEY_LOCK);
        break;
    case EXPRESS_POCKET_MODE:
        m_desktop.menus->OnPocketMode();
        break;
    case EXPRESS_STANDBY:
        CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY);
        break;
    case EXPRESS_VOLUME:
        if (g_PubUI.COM.BKPLAY_POP_VOLDLG)
            m_desktop.PostMessage(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_VOLUME);
        break;
    case EXPRESS_RECENT_MENU:
        if (g_MainUI.DSKTP_EXP_TOOL.LAST_ACCESS[qv::kListCount] != 0)
            m_desktop.menus->PopRecentMenu();
        break;
    case EXPRESS_SPARE_1:
    case EXPRESS_SPARE_2:
        break;
    default:
        Log("CQV_DsktpDlg::OnRunApp: Unknown EXPRESS ID: %d!\r\n", id);
    }
}

void Launcher::OnFreeMemory()
{
    constexpr DWORD kHeadStartMs = 200;
    constexpr DWORD kPollMs = 100;
    constexpr DWORD kTimeoutMs = 2000;

    Sleep(kHeadStartMs);
    WaitForSelectAnimation();
    for (DWORD waited = 0; m_desktop.IsForeground(); waited += kPollMs) {
        if (waited >= kTimeoutMs) {
            Log("CQV_DsktpDlg::OnFreeMemory: WARNING: timeout!\r\n");
            return;
        }
        Sleep(kPollMs);
    }
    Sleep(g_MainUI.DSKTP.SLEEP_BEFORE_FREE_MEM);
    m_desktop.view->FreeMemory();
}

} // namespace qv::desktop
