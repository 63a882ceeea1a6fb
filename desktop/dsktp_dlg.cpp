/*
 * Builds the desktop window, brings it back after programs and skin changes, and hands requests on
 * to its parts. InitControls makes the first screen while State::initializing holds back drawing;
 * PowerOnInit then ends the power-on phase once. Each return to the front goes through
 * OnEraseBkgnd, which redraws, closes the account of the program that ran and posts the request
 * that RepeatInFront put aside. A change of skin runs ReleaseDesktopUi and InitDesktop again
 * within ReInitDesktop. The parts share the dialog's state member, which the device thread also
 * uses.
 */
#include "desktop/dsktp_dlg.h"

#include "apppub/media/media_lib.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/graphics/image.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "desktop/device_thread.h"
#include "desktop/events/events.h"
#include "desktop/home/bitmaps.h"
#include "desktop/home/drag.h"
#include "desktop/home/dsktp_tool.h"
#include "desktop/home/main_menu.h"
#include "desktop/home/menus.h"
#include "desktop/home/player_bar.h"
#include "desktop/home/recent_items.h"
#include "desktop/home/shelf_slide.h"
#include "desktop/home/view.h"
#include "desktop/launch/launcher.h"
#include "desktop/launch/programs.h"
#include "desktop/messages.h"
#include "desktop/settings/sys_manage_dlg.h"
#include "desktop/sysmng/system_info.h"
#include "desktop/texts.h"
#include "desktop/timers/battery_watch.h"
#include "desktop/timers/dialog_requests.h"
#include "desktop/timers/disk_watch.h"
#include "desktop/timers/timers.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"

#include <utility>

using namespace qv::desktop;

namespace {

constexpr qv::DialogTraits kTraits{
    .name = "CQV_DsktpDlg",
    .title = qv::kDesktopTitle,
    .slideId = 202,
    .filterFlags = PRETRANS_NO_HOME_KEY | PRETRANS_NO_CAMERA_KEYS | PRETRANS_PASS_PUB_DLG | PRETRANS_QUICK_LONG_PRESS,
    .ownsVolumeKeys = true, // SUPPORT_VOLUME_KEY
};

constexpr DWORD kBeforeReInitMs = 3000;

// Off is also the answer when the board has no such key or its state cannot be read.
bool IsSwitchOn(APP_KEY key)
{
    DWORD on = 0;
    return CQV_Pub::GetBoardKeyID(key) >= 0 && CQV_DeviceAPI::GetSwitchKeyState(key, on) && on != 0;
}

/// Turns the screen the way the skin is laid out. True when it had to.
bool RestoreOrientation()
{
    const auto [wantedTurn, wantedMode] = g_PubUI.LCD.DEF_ROTATE_MODE;
    WORD mode = 0;
    const int turn = CQV_DeviceAPI::GetLcdOrientation(&mode);
    if (turn == wantedTurn && mode == wantedMode)
        return false;

    CQV_DeviceAPI::HideMainOsd(true);
    if (mode != wantedMode)
        CQV_DeviceAPI::SetLcdOrientation(LCD_ROTATE_0, mode, true);
    if (turn != wantedTurn)
        CQV_DeviceAPI::SetLcdOrientation(wantedTurn, wantedMode, true);
    return true;
}

// Loads the library just to ask for its version and unloads it again. The version stays empty when
// the system information does not show it or the library does not load.
void ReadMediaLibVersion()
{
    g_AppConfig.MEDIALIB_VERSION = u"";
    if ((g_AppConfig.SYSINFO_FLAG[SYSINFO_SOFTWARE] & SYSINFO_MEDIA_ENGINE) && MediaLib_Load(false)) {
        g_AppConfig.MEDIALIB_VERSION = MediaLib_GetVersion();
        MediaLib_UnLoad(false);
    }
}

} // namespace

// The members are made in the order of their declaration, so a part can be handed only those
// before it: the tool needs the bitmaps and the recent items, the battery watch the requests. The
// main menu comes before the launcher and therefore gets a function that looks the launcher up
// when it is called, which must not happen during construction.
CQV_DsktpDlg::CQV_DsktpDlg()
    : Dialog(kTraits), bitmaps(std::make_unique<Bitmaps>()), recent(std::make_unique<RecentItems>(*this)),
      mainMenu(std::make_unique<CQV_DsktpMainMenu>(*bitmaps, [this](UINT id) { return launcher->Title(id); })),
      tool(std::make_unique<CQV_DsktpTool>(*bitmaps, *recent)), player(std::make_unique<PlayerBar>()),
      view(std::make_unique<View>(*this)), drag(std::make_unique<Drag>(*this)),
      shelf(std::make_unique<ShelfSlide>(*this)), menus(std::make_unique<Menus>(*this)),
      launcher(std::make_unique<Launcher>(*this)), requests(std::make_unique<DialogRequests>()),
      battery(std::make_unique<BatteryWatch>(*requests)), disks(std::make_unique<DiskWatch>()),
      timers(std::make_unique<Timers>(*this)), events(std::make_unique<Events>(*this)),
      m_erased(CreateEvent(/*manualReset=*/false, /*initiallySet=*/false, kErasedEvent))
{
}

CQV_DsktpDlg::~CQV_DsktpDlg()
{
    // The thread goes first, and this waits for its body: it uses the window and the state, which
    // must outlast it.
    m_deviceThread.reset();
    ReleaseDesktopUi();
}

bool CQV_DsktpDlg::OnInitDialog()
{
    const bool ready = Dialog::OnInitDialog();
    // Input waits for a screen's first drawing. A program started before the desktop may already stand
    // drawn in front of it; the desktop is then not drawn until it comes to the front, and would hold the
    // input of that program blocked until then.
    if (ready && GetForegroundWindow() != m_hWnd)
        CQV_Pub::DisableUserOper(USER_OPER_NONE);
    return ready;
}

bool CQV_DsktpDlg::InitControls()
{
    CQV_Pub::RegisterDsktpWnd(m_hWnd);
    // Registers the cables before the layout is loaded, and leaves the slower devices to the
    // background.
    m_deviceThread = std::make_unique<DeviceThread>(m_hWnd, state);
    CQV_DeviceAPI::SwitchLED(LED_SYSTEM, 1);
    CQV_TopBar::GetSystemTime();
    CQV_TopBar::SetValue(TOPBAR_TIME, g_PubSetting.TIME_MODE);

    // Even without a layout the desktop must stay: the device's events and timers depend on it. Its controls
    // draw themselves as they are made; hidden meanwhile, the window shows its first screen whole.
    state.initializing = true;
    ShowWindow(SW_HIDE);
    qv::Succeeded(InitDesktop(false), "---ASSERT---CQV_DsktpDlg::OnInitDialog: InitWindow() return FALSE!\r\n");
    ShowWindow(SW_SHOW);
    state.initializing = false;

    CQV_DeviceAPI::PrintBatteryInfo(false);
    battery->CheckBattery(false);
    CQV_DeviceAPI::PrintBatteryInfo(true);
    if (!IsSwitchModel())
        ScheduleStartUp();
    if (const auto path = CQV_Pub::GetAppPath(SYS_SET_DIR, u"PublicSet.ini"); !CQV_FileManage::IsExist(path)) {
        // The upgrade also counts as something pending, which keeps the charge screen out of its
        // way until the message arrives after the erase.
        state.upgradePending = state.startAppPending = true;
        PostAfterErase(WM_DSKTP_NEED_UPGRADE);
        qv::Log("CQV_DsktpDlg::OnInitDialog: %s not found, need to upgrade software!\r\n", path);
    }

    const CQV_Window& frame = view->Frame();
    // One of the three buttons is enough. The test below is run only for a skin that does without
    // the image factory and has a hidden frame or none of these buttons.
    const bool hasButtons =
        frame.HasVolumeButton() || frame.HasTitleButton(WINDOW_BTN_EXIT) || frame.HasTitleButton(WINDOW_BTN_HOME);
    if (!g_MainUI.DSKTP.DSKTP_USED_IMAGE_FACTORY && (frame.IsHidden() || !hasButtons))
        CQV_Image::ImagingFactoryTest();

    timers->Start();
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
    if (ShelfSlide::IsEnabled() && !shelf->CreateBookShelf())
        qv::Log("CQV_DsktpDlg::OnInitDialog: the book shelf could not be made!\r\n");
    qv::Log("CQV_DsktpDlg OnInitDialog OK\r\n");
    return true;
}

// Loads the layout, settings, orientation, texts and lists, and builds the view last, when all of
// them are in place. A layout or main texts that fail to load end it with false and leave the
// later steps undone; both callers log that and go on.
bool CQV_DsktpDlg::InitDesktop(bool again)
{
    if (!LoadDesktopUi())
        return false;
    Main_LoadAppSetting(g_MainAppSetting);
    if (g_AppConfig.KEY_TRANS.MENU_AS_OK_IF_NOUSE && InTvSkin())
        g_MainUI.DSKTP.SUPPORT_POPMENU = 0;
    // Comes after the settings are loaded, which would otherwise put the old style and tool back.
    if (again)
        g_MainAppSetting.DSKTP_STYLE_ID = g_MainAppSetting.DSKTP_TOOL_ID = 0;
    if (RestoreOrientation())
        Invalidate();
    SetWindowPos(RECT::At(g_PubUI.LCD.POS, g_PubUI.LCD.SIZE));

    CQV_SysManageDlg::SetLanguageID(g_PubSetting.LANGUAGE_ID);
    if (!OpenMainTexts(g_PubSetting.LANGUAGE_ID))
        return false;
    launcher->OpenLists();
    recent->Load();
    view->Build();
    return true;
}

// A program set by the skin wins and ends the choice. Otherwise the hold switch may bring up the
// key lock, and besides that at most one program starts: the function switch's, or else the
// camera.
void CQV_DsktpDlg::ScheduleStartUp()
{
    const auto start = [this](WORD id, LPARAM parameter) {
        // The program must not lose its files to a computer before anybody was asked.
        if (g_PubUI.USB_CONNECT.AUTO_CONNECT == kConnectAtPowerOn)
            g_PubUI.USB_CONNECT.AUTO_CONNECT = kAlwaysAsk;
        state.startAppPending = state.startAppAtBoot = true;
        PostAfterErase(WM_DSKTP_RUN_APP, id, parameter);
    };

    if (g_MainUI.DSKTP.AUTO_RUN_APP_ID > APP_ID_MAIN) {
        start(g_MainUI.DSKTP.AUTO_RUN_APP_ID, kOpenLastItem);
        return;
    }
    if (IsSwitchOn(APP_KEY_HOLD_SWITCH))
        PostAfterErase(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_KEY_LOCK);
    if (const auto program = ProgramOfFunctionSwitch())
        start(*program, kOpenLastItem);
    else if (g_MainUI.DSKTP.AUTO_CHECK_CAMERA && IsSwitchOn(APP_KEY_CAMERA_SWITCH))
        start(APP_ID_CAMERA, 0);
}

void CQV_DsktpDlg::PowerOnInit()
{
    // Exchanging the flag lets only the first call through, so callers need not check. It also
    // ends the wait in DeviceThread::WaitForDesktop, while the work below is still going on.
    if (state.desktopShown.exchange(true))
        return;
    const SYSTEMTIME now = CQV_TopBar::GetSystemTime();
    CQV_Pub::PrintToLogFile(APP_ID_MAIN, "Power on at %d-%d-%d, %d:%d:%d\r\n", now.wYear, now.wMonth, now.wDay,
                            now.wHour, now.wMinute, now.wSecond);
    battery->Recheck();
    CQV_DeviceAPI::SetVolume(g_PubSetting.VOLUME, VOLUME_BALANCE_BOTH, false);
    CQV_Pub::LoadPublicResource(g_MainUI.SYSMNG.USE_TAB);
    ReadMediaLibVersion();
    // The first screen was made without this tool, so it must be drawn once more.
    if (g_MainUI.DSKTP_EXP_TOOL.TOOL_FLAG[TOOL_CREATED_LATE]) {
        view->CreateWidget();
        view->Draw();
    }
}

// Serves both the destructor and ReInitDesktop. The shelf, the overlay and the view let go before
// the shared resources are freed and the language files closed. A request still waiting is
// dropped.
void CQV_DsktpDlg::ReleaseDesktopUi()
{
    shelf->CloseBookShelf();
    drag->ReleaseOverlay();
    view->Release();
    FreeMainResources();
    g_MainLangIni.Close();
    g_SysMngLangIni.Close();
    m_waitingRequest.reset();
}

void CQV_DsktpDlg::ReInitDesktop()
{
    // The watchdog is fed on both sides of the pause, because this thread does nothing else for
    // those 3000 ms.
    CQV_Pub::FeedSoftWatchDog();
    Sleep(kBeforeReInitMs);
    FlushFileChanges();
    ReleaseDesktopUi();
    CQV_Pub::FeedSoftWatchDog();

    CQV_Pub::SwitchUI(g_PubSetting.UI_ID);
    if (!InitDesktop(true))
        qv::Log("CQV_DsktpDlg::ReInitDesktop: the desktop could not be made again!\r\n");
    CQV_Pub::LoadPublicResource(g_MainUI.SYSMNG.USE_TAB);
    if (g_MainUI.DSKTP_EXP_TOOL.TOOL_FLAG[TOOL_CREATED_LATE])
        view->CreateWidget();
    // Must be cleared before the erase, which would otherwise return without drawing. The erase
    // also shows the late tool, so no drawing of its own is needed here.
    state.initializing = false;
    OnEraseBkgnd();
    CQV_Pub::PrintMemoryInfo(u"After ReInitDesktop");
}

void CQV_DsktpDlg::OnEraseBkgnd()
{
    CQV_Pub::EraseBkgnd(m_hWnd);
    if (state.initializing || g_PubSetting.LCD_ROTATING)
        return;
    // A device that is made for one program shows the home screen only to power off, or for a like request.
    if (const auto programs = qv::ListValues(g_AppConfig.APP_LIST.APP_ID_LIST[APP_CONFIG::kFirstPage]);
        programs.size() == 1 && !m_waitingRequest) {
        // No drawing follows on this path to end the power-on phase, so it is ended here. On later
        // returns the call does nothing.
        PowerOnInit();
        PostMessage(WM_DSKTP_RUN_APP, programs[0], kOpenLastItem);
        return;
    }

    // The flag is still set from BeginApp and marks a return from a program; it is cleared further
    // down, once the screen is drawn.
    if (state.appRunning)
        mainMenu->UnfocusMainMenu();
    // Before the drawing, so that the screen shows what the program has just added.
    recent->ReloadIfDirty();
    CQV_Pub::DisableAutoScrnSaver(false);
    CQV_Pub::DisableAutoKeyLock(false);
    timers->OnErase();
    view->Frame().DisableTopBarUpdate(false);
    view->Draw();
    tool->CollapseExpressTool();

    // Read and cleared in one step: the end of a program is acknowledged once, and a plain redraw
    // skips this.
    if (std::exchange(state.appRunning, false)) {
        AcknowledgeProgramEnd();
        CQV_DeviceAPI::PrintBatteryInfo(true);
    }
    FlushFileChanges();
    // Taken out before it is posted, so that the next erase does not deliver it again.
    if (const auto request = std::exchange(m_waitingRequest, {}))
        PostMessage(request->message, request->wParam, kBackInFront);
}

void CQV_DsktpDlg::Draw(HDC dc)
{
    view->DrawInto(dc);
}

void CQV_DsktpDlg::BeginApp()
{
    view->Frame().DisableTopBarUpdate();
    state.appRunning = true;
}

// Unlike the erase after a program, this acknowledges no program end, as none has run.
void CQV_DsktpDlg::CancelApp()
{
    view->Frame().DisableTopBarUpdate(false);
    state.appRunning = false;
}

void CQV_DsktpDlg::RepeatInFront(UINT message, WPARAM wParam, BKGND_PLAY_OPER play)
{
    // Already in front, there is no erase to wait for: the message is posted at once and
    // background play is left alone, whatever `play` says.
    if (IsForeground()) {
        PostMessage(message, wParam, kAlreadyInFront);
        return;
    }
    CQV_Pub::ReturnHome(static_cast<UINT>(wParam));
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, play);
    // There is one place only: a second request before the next erase replaces the first.
    m_waitingRequest = {message, wParam};
}

void CQV_DsktpDlg::FlushFileChanges()
{
    // The count is reset as it is read, so five changed files cost one save, and a call without
    // changes costs none.
    if (std::exchange(state.fatChangeCount, 0) != 0)
        CQV_DeviceAPI::SaveFileSysFatTable();
}
