#include "desktop/events/service_menu.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/programs/watchdog_pause.h"
#include "core/frame/sys_busy.h"
#include "core/ini/ini.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/core_ui.h"
#include "core/state/debug_mode.h"
#include "core/state/gesture.h"
#include "core/util/log.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/events/power_off.h"
#include "desktop/home/main_menu.h"
#include "desktop/home/menus.h"
#include "desktop/home/shelf_slide.h"
#include "desktop/home/view.h"
#include "desktop/launch/programs.h"
#include "desktop/messages.h"
#include "desktop/texts.h"
#include "platform/kernel/clock.h"
#include "platform/text/unicode.h"

namespace qv::desktop {
namespace {

enum Item : int {
    kRotate = 33109,
    kDumpSystem = 33110,
    kDumpLogs = 33111,
    kDebugMode = 33112,
    kSystemInfo = 33113,
    kRunLauncher = 33114
};
static_assert(kRotate == 0x8155);
static_assert(kDumpSystem == 0x8156);
static_assert(kDumpLogs == 0x8157);
static_assert(kDebugMode == 0x8158);
static_assert(kSystemInfo == 0x8159);
static_assert(kRunLauncher == 0x815A);

constexpr int kOrientations = 4;
constexpr std::u16string_view kLauncherFile = u"BootQV.exe";

CQV_PopMenuData AllStylesMenu()
{
    CQV_PopMenuData menu;
    for (int kind = 0; kind < DSKTP_STYLE_KIND_NUM; ++kind)
        menu.AddItem(MainText("DSKTP_STYLE", std::to_string(kind)), WM_DSKTP_CHANGE_STYLE);
    menu.SetFocusItem(CurrentStyle(), true);
    return menu;
}

CQV_PopMenuData RotationMenu()
{
    CQV_PopMenuData menu;
    for (int turn = 0; turn < kOrientations; ++turn) {
        const int fromDefault =
            (turn + kOrientations - g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation]) % kOrientations;
        menu.AddItem(g_pPubLangIni->ReadText("ROTATE_LCD", std::to_string(fromDefault)), kRotate);
    }
    menu.SetFocusItem(CQV_DeviceAPI::GetLcdOrientation(), true);
    return menu;
}

} // namespace

ServiceMenu::ServiceMenu(CQV_DsktpDlg& desktop) : m_desktop(desktop)
{
    desktop.On(WM_DSKTP_ENG_MODE, this, &ServiceMenu::OnEngMode);
    desktop.On(WM_DSKTP_POP_HIDE_FUNCTION, this, &ServiceMenu::OnPopHideFunction);
}

bool ServiceMenu::MatchKeySequence(UINT key)
{
    CQV_Gesture::AddKey(static_cast<WORD>(key));
    if (CQV_Gesture::IsMatchKeyList(ListValues(g_AppConfig.KEY_MAPPING.ENG_MODE_KEY_LIST)))
        m_desktop.PostMessage(WM_DSKTP_ENG_MODE);
    else if (CQV_Gesture::IsMatchHideFuncKeyList(g_AppConfig.SUPPORT_TOUCH, ShelfSlide::IsEnabled()))
        m_desktop.PostMessage(WM_DSKTP_POP_HIDE_FUNCTION);
    else
        return false;
    CQV_Gesture::CleanKeyList();
    return true;
}

void ServiceMenu::OnEngMode()
{
    m_desktop.mainMenu->UnfocusMainMenu();
    m_desktop.BeginApp();
    if (!RunInbuiltApp(APP_ID_ENGMDE))
        m_desktop.CancelApp();
    CQV_Gesture::CleanKeyList();
}

void ServiceMenu::OnPopHideFunction(WPARAM, LPARAM where)
{
    m_desktop.mainMenu->UnfocusMainMenu();
    const std::u16string launcher = CQV_Pub::GetAppPath(NAND_FLASH_DIR, kLauncherFile);
    CQV_PopMenuData styles = AllStylesMenu();
    CQV_PopMenuData rotations = RotationMenu();

    CQV_PopMenuData menu;
    menu.AddItem(MainText("DSKTP_STYLE", "DESKTOP_STYLE"), WM_DSKTP_CHANGE_STYLE, &styles);
    menu.AddItem(g_pPubLangIni->ReadText("ROTATE_LCD", "ROTATE_LCD"), kRotate, &rotations);
    menu.AddItem(MainText("DESKTOP", "DUMP_SYS_DIR"), kDumpSystem);
    menu.AddItem(MainText("DESKTOP", "DUMP_LOG_FILE"), kDumpLogs);
    menu.AddItem(MainText("DESKTOP", "ENTER_DEBUG_MODE"), kDebugMode);
    menu.AddItem(MainText("SYS_MANAGE", "SYSTEM_INFO"), kSystemInfo);
    if (CQV_FileManage::IsExist(launcher))
        menu.AddItem(kLauncherFile, kRunLauncher);
    menu.AddItem(GetAppTitle(APP_ID_ENGMDE), WM_DSKTP_ENG_MODE);

    switch (PopMenuAt(menu, where)) {
    case WM_DSKTP_CHANGE_STYLE:
        return ForceStyle(styles.GetFocusedItemID());
    case kRotate:
        return Rotate(rotations.GetFocusedItemID());
    case kDumpSystem:
        return Dump(CQV_Pub::GetAppDir(SYS_DIR), u"DumpSys\\", true);
    case kDumpLogs:
        return Dump(CQV_Pub::GetAppPath(SYS_DIR, u"Log\\Log*.txt"), u"DumpLog\\", false);
    case kDebugMode:
        return CQV_FileManage::EnterDebugMode(DEBUG_INPUT_SERVICE_MENU);
    case kSystemInfo:
        return ShowSystemInfo();
    case kRunLauncher:
        return RunLauncher(launcher);
    case WM_DSKTP_ENG_MODE:
        return m_desktop.PostAfterErase(WM_DSKTP_ENG_MODE);
    }
}

void ServiceMenu::ForceStyle(int kind)
{
    if (kind < 0 || kind == CurrentStyle())
        return;
    g_MainAppSetting.DSKTP_STYLE_ID = 0;
    g_MainUI.DSKTP_STYLE.ID_LIST[qv::kFirstListValue] = static_cast<BYTE>(kind); // after the count
    m_desktop.PostAfterErase(WM_DSKTP_CHANGE_STYLE, kApply);
}

void ServiceMenu::Rotate(int orientation)
{
    if (orientation < 0 || orientation == CQV_DeviceAPI::GetLcdOrientation())
        return;
    CQV_DeviceAPI::SetLcdOrientation(orientation, g_PubUI.LCD.DEF_ROTATE_MODE[kRotateMode]);
    if (CQV_DeviceAPI::IsLcdVerticalRotated())
        TurnLayout(orientation);
    m_desktop.view->Draw();
    m_desktop.menus->OnChangeStyle(kShowMenu, 0);
}

void ServiceMenu::TurnLayout(int orientation)
{
    auto& gesture = g_pCoreUI->GESTURE;
    for (QV_SIZE* size :
         {&g_PubUI.LCD.SIZE, &gesture.SLIDE_MIN_OFFSET, &gesture.DRAG_MIN_OFFSET, &gesture.MOVE_MIN_OFFSET})
        std::swap(size->cx, size->cy);
    g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation] = static_cast<WORD>(orientation);

    const SIZE screen = g_PubUI.LCD.SIZE;
    auto& dock = g_MainUI.ZOOMBAR;
    dock.RECT.x = 0;
    dock.RECT.cx = dock.BAR_BKGND_SIZE.cx = screen.cx;
    dock.RECT.y = screen.cy - dock.RECT.cy;
    QV_RECT& grid = g_MainUI.MAGIC.RECT;
    // A grid that stood beside the widget now has its room at the bottom.
    if (std::exchange(grid.x, 0) > 0)
        grid.y = screen.cy - grid.cy;
    grid.cx = screen.cx;
    grid.cy = screen.cy - grid.y;
    Core_SetUiParam({g_PubUI.LCD.POS, screen, g_PubUI.FILMNG.TYPE_ICON_SIZE}, g_PubUI.COM.DLG_BKGND_MARGIN.back());

    m_desktop.SetWindowPos(RECT::At(g_PubUI.LCD.POS, screen));
    m_desktop.view->CreateBkgndHDC();
    if (!m_desktop.view->InitWindow())
        qv::Log("CQV_DsktpDlg::ServiceMenu: the frame could not be made again!\r\n");
    m_desktop.view->ApplyStyle();
}

void ServiceMenu::Dump(std::u16string_view source, std::u16string_view folder, bool recursive)
{
    m_desktop.view->Draw();
    const WatchdogPause pause;
    CQV_SysBusy busy;
    busy.Start(m_desktop.GetSafeHwnd(), g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY);
    CQV_FileManage::CopyPath(source, CQV_Pub::GetAppPath(NAND_FLASH_DIR, folder), recursive);
}

void ServiceMenu::ShowSystemInfo()
{
    m_desktop.view->Draw();
    CQV_MsgBoxDlg::MessageBox(FromUtf8(MemoryLine() + BatteryLine()),
                              MSGBOX_LARGE | MSGBOX_TEXT_LEFT | MSGBOX_ICON_INFO);
}

void ServiceMenu::RunLauncher(std::u16string_view path)
{
    constexpr DWORD kOldLauncherEndsMs = 1000;
    Log("CQV_DsktpDlg::OnPopHideFunction: Run %s!\r\n", path);
    m_desktop.SendMessage(WM_PUB_CLOSE_WND, 0, PowerOff::kWithLauncher);
    // This window lasts until the handler returns, and the new desktop must not take it for a rival.
    m_desktop.SetWindowText({});
    Sleep(kOldLauncherEndsMs);
    CQV_FileManage::ExecuteExeFile(path);
}

} // namespace qv::desktop
