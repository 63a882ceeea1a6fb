// Building and drawing. What the view does when something changes is in view_changes.cpp.
#include "desktop/home/view.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/screen/pub_images.h"
#include "core/lists/express_tool.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/home/bitmaps.h"
#include "desktop/home/drag.h"
#include "desktop/home/dsktp_tool.h"
#include "desktop/home/main_menu.h"
#include "desktop/home/menu_styles.h"
#include "desktop/home/player_bar.h"
#include "desktop/home/storage_info.h"
#include "desktop/images.h"
#include "desktop/messages.h"
#include "desktop/texts.h"
#include "platform/kernel/clock.h"

#include <utility>

namespace qv::desktop {
namespace {

/// The style of the panel behind the whole screen (DLG_BKGND_STYLE's first) for a desktop that is nothing but
/// its wallpaper.
constexpr BYTE kNoPanels = 6;

/// In the order of DSKTP_ICONBAR_ICON.
constexpr BUTTON_RES_EX kIconBar[] = {
    {true, WM_PUB_POP_MENU, IDB_PUB_MENU, IDB_PUB_MENU_PRESSED, IDB_PUB_MENU_PRESSED},
    {false, WM_PUB_CHANGE_SKIN, IDB_ICONBAR_SKIN, IDB_ICONBAR_SKIN + 1, IDB_ICONBAR_SKIN + 1},
    {false, WM_DSKTP_CHANGE_STYLE, IDB_ICONBAR_STYLE, IDB_ICONBAR_STYLE + 1, IDB_ICONBAR_STYLE + 1},
    {false, WM_DSKTP_CHANGE_TOOL, IDB_ICONBAR_TOOL, IDB_ICONBAR_TOOL + 1, IDB_ICONBAR_TOOL + 1},
};

/// The elements of WINDOW_INFO_FLAG.
enum { kDisabledHome, kDisabledExit, kNoTime, kBrandIcon, kTitleText, kIconBarText };

// The element at kListCount decides: a zero there gives the plain frame, and DrawPanels then
// starts the client area at the title's bottom instead of the icon bar's.
bool HasIconBar()
{
    return g_MainUI.DSKTP.ICONBAR_ICON_LIST[qv::kListCount] != 0;
}

bool HasExitButton()
{
    return g_MainUI.DSKTP.MAINMENU_ANI_PARAM[MAIN_UI::kExitButton] != 0;
}

// Without an exit button, the two flags choose between a greyed and an absent button: with both
// flags zero and no icon bar the result is WINDOW_VOLUME_BTN, WINDOW_PLAIN, WINDOW_NO_HOME_BTN and
// WINDOW_NO_EXIT_BTN together. With an exit button these two flags have no effect.
UINT FrameType()
{
    const auto& flags = g_MainUI.DSKTP.WINDOW_INFO_FLAG;
    UINT type = WINDOW_VOLUME_BTN | (HasIconBar() ? WINDOW_ICONBAR : WINDOW_PLAIN);
    if (!HasExitButton()) {
        type |= flags[kDisabledHome] ? WINDOW_HOME_BTN_DISABLED : WINDOW_NO_HOME_BTN;
        type |= flags[kDisabledExit] ? WINDOW_EXIT_BTN_DISABLED : WINDOW_NO_EXIT_BTN;
    }
    return flags[kNoTime] ? type | WINDOW_NO_TIME : type;
}

// Takes the layout's number: 1 gives the application's title, 2 the brand name, and 0 or a number
// above 2 an empty text.
std::u16string FrameText(BYTE choice)
{
    enum { kNone, kTitle, kBrand };
    if (choice == kTitle)
        return GetAppTitle(APP_ID_MAIN);
    return choice == kBrand ? std::u16string(g_AppConfig.BRAND_NAME) : std::u16string();
}

bool ToolFlag(int flag)
{
    return g_MainUI.DSKTP_EXP_TOOL.TOOL_FLAG[flag] != 0;
}

} // namespace

void View::Build()
{
    CreateBkgndHDC(true);
    // The background above was composed before this widget existed. CreateWidget marks it stale,
    // so the first DrawInto composes it again, now with the widget's panel.
    if (!ToolFlag(TOOL_CREATED_LATE)) {
        CQV_Pub::LoadPubLangIni(g_PubSetting.LANGUAGE_ID);
        CreateWidget();
    }
    // A failure here does not stop the build; drawing and sharing the background ask
    // m_Window.IsValid() first.
    qv::Succeeded(InitWindow(), "---ASSERT---CQV_DsktpDlg::OnInitDialog: InitWindow() return FALSE!\r\n");
    CreateMainMenu();
}

// Parts go before what they draw from. They were handed the background's handle by
// ShareBackground, and the calendar keeps a pointer to one of the bitmaps, which are therefore
// cleared last.
void View::Release()
{
    m_desktop.mainMenu->FreeMainMenu();
    m_desktop.tool->FreeDsktpTool();
    m_desktop.tool->FreeExpressTool();
    m_desktop.player->Release();
    m_Window.Destroy();
    m_BkgndHDC.Destroy();
    m_desktop.bitmaps->Clear();
}

void View::CreateMainMenu()
{
    const HWND window = m_desktop.GetSafeHwnd();
    if (!m_desktop.tool->InitExpressTool(window, Background()))
        qv::Log("CQV_DsktpDlg::CreateMainMenu: the express tool could not be made!\r\n");
    // Without a menu there is no control to attach the callback to, so a failure ends here,
    // whereas a failed express tool is just logged.
    if (!qv::Succeeded(m_desktop.mainMenu->CreateMainMenu(window, Background()),
                       "---ASSERT---CQV_DsktpDlg::OnInitDialog: m_MainMenu.CreateMainMenu() return FALSE!\r\n"))
        return;
    // The callback keeps `this`, so the view has to outlive the menu control. It runs for the
    // start and the end of the animation, but the express tool collapses at the start alone.
    m_desktop.mainMenu->Control()->SetSelectAniCallBack([this](bool playing) {
        g_AppSharedData.DSKTP_SELECT_ANI = playing;
        if (playing && ToolFlag(TOOL_HIDES_ON_SELECT))
            m_desktop.tool->CollapseExpressTool();
    });
}

void View::CreateWidget()
{
    if (!m_desktop.tool->InitDsktpTool(m_desktop.GetSafeHwnd()))
        qv::Log("CQV_DsktpDlg::CreateWidget: the desktop tool could not be made!\r\n");
    // The widget's panel, and with TOOL_IN_BKGND the widget itself, is part of the background. The
    // mark is set even when no widget could be made, so that the panel of the former one goes
    // away.
    InvalidateBackground();
}

void View::ApplyStyle()
{
    m_desktop.mainMenu->FreeMainMenu();
    m_desktop.tool->FreeDsktpTool();
    m_desktop.tool->FreeExpressTool();
    m_desktop.bitmaps->Clear();

    // The order matters: DrawPanels needs the new widget's rectangle, and the menu and express
    // tool are created with the handle of the new background.
    CreateWidget();
    CreateBkgndHDC();
    CreateMainMenu();
    // The area the player may be dragged in belongs to the style, so its old place may lie outside
    // the new one.
    m_desktop.player->KeepInside(g_MainUI.DSKTP_STYLE.DRAG_RECT[g_MainAppSetting.DSKTP_STYLE_ID].ToRect());
}

bool View::InitWindow()
{
    const auto& ui = g_MainUI.DSKTP;
    m_Window.Destroy();
    if (!m_Window.Create(m_desktop.GetSafeHwnd(), Background(), FrameType()))
        return false;
    // A negative WINDOW_Y reduces the frame to its battery icon, and texts, buttons and icons are
    // not set up. Zero leaves the frame where it was created, and 20 moves it down to y = 20 at
    // the end.
    if (ui.WINDOW_Y < 0) {
        m_Window.OnlyShowBatteryIcon();
        return true;
    }

    if (ui.WINDOW_INFO_FLAG[kBrandIcon])
        m_Window.SetTitleIcon(g_hMainResDLL, UINT{IDB_BRAND}, ui.BRAND_RECT.ToRect());
    SetFrameTexts();
    if (ui.ICONBAR_ICON_RIGHT != 0)
        m_Window.SetIconBarIconRight(ui.ICONBAR_ICON_RIGHT);
    if (HasExitButton()) {
        m_Window.AttachExitBtnMessage(WM_DSKTP_WINDOW_EXIT);
        m_Window.SetBtnResource(WINDOW_BTN_EXIT, g_hMainResDLL, UINT{IDB_WINDOW_EXIT}, IDB_WINDOW_EXIT + 1,
                                IDB_WINDOW_EXIT + 1);
    }
    CQV_Pub::InitListWindowIconList(m_Window, kIconBar, ui.ICONBAR_ICON_LIST, ui.ICONBAR_ICON_ATLEFT, g_hMainResDLL,
                                    ICON_BAR_NO_PARENT_FOLDER);
    if (ui.WINDOW_Y > 0)
        m_Window.MoveTo(0, ui.WINDOW_Y);
    return true;
}

// The title is set even when its text is empty, but a choice of 0 leaves the icon bar's text
// untouched. Runs again on a change of language, because the application's title depends on it.
void View::SetFrameTexts()
{
    m_Window.SetTitleText(FrameText(g_MainUI.DSKTP.WINDOW_INFO_FLAG[kTitleText]));
    if (const BYTE choice = g_MainUI.DSKTP.WINDOW_INFO_FLAG[kIconBarText])
        m_Window.SetIconBarText(FrameText(choice));
}

void View::CreateBkgndHDC(bool reloadWallpaper)
{
    const SIZE size = g_PubUI.LCD.SIZE;
    // On failure m_rebuildBkgnd keeps its value, and an invalid context makes the next DrawInto
    // try again.
    if (!m_BkgndHDC.Create(m_desktop.GetSafeHwnd(), size.cx, size.cy, "CQV_DsktpDlg::CreateBkgndHDC"))
        return;
    m_rebuildBkgnd = false;
    // FreeMemory unloads these pictures together with the background, so they have to be back
    // before the panels are drawn.
    m_desktop.bitmaps->Reload();
    CQV_Pub::DrawDsktpBkgnd(m_BkgndHDC, reloadWallpaper ? static_cast<int>(g_PubSetting.DSKTP_BKGND_PIC_ID)
                                                        : CQV_Pub::kCurrentPicture);
    DrawPanels();
    if (ToolFlag(TOOL_IN_BKGND))
        m_desktop.tool->DrawDsktpTool(Background());
    // Comes last, when the picture is complete; the parts must replace the handle they hold from
    // an earlier context.
    ShareBackground(Background());
}

void View::DrawPanels()
{
    const auto [whole, menu, widget, storage] = g_MainUI.DSKTP.DLG_BKGND_STYLE;
    RECT client = m_BkgndHDC.Bounds();
    client.top = HasIconBar() ? g_pCoreUI->WINDOW.ICONBAR_BOTTOM : g_pCoreUI->WINDOW.TITLE_BOTTOM;
    // Runs before the test for kNoPanels, so on a TV output even a desktop of mere wallpaper gets
    // the public dialog background below its bars.
    if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD
        && g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] != TVOUT_BY_ESCAPE_ONLY)
        CQV_Pub::DialogDrawPubBkgnd(m_BkgndHDC, &client, g_PubUI.COM.DLG_BKGND_STYLE);
    if (whole == kNoPanels)
        return;

    CQV_Pub::DialogDrawAppABMP(m_BkgndHDC, client, u"Dsktp_Bkgnd", whole);
    // One bitmap for the whole screen already includes the places of menu, widget and storage
    // gauge, so these get no panels of their own.
    if (whole == DLG_BKGND_APP_BITMAP)
        return;
    CQV_Pub::DialogDrawAppABMP(m_BkgndHDC, MenuArea(CurrentStyle()), u"Dsktp_MainMenu_Bkgnd", menu);
    if (const Widget* shown = m_desktop.tool->Widget())
        CQV_Pub::DialogDrawAppABMP(m_BkgndHDC, shown->Rect(), u"Dsktp_Tool_Bkgnd", widget);
    if (IsStorageInfoShown())
        CQV_Pub::DialogDrawAppABMP(m_BkgndHDC, g_MainUI.DSKTP_SYSINFO.RECT.ToRect(), u"Dsktp_SysInfo_Bkgnd", storage);
}

// Also takes null: FreeMemory passes it before destroying the context, so that the parts let go of
// the handle first.
void View::ShareBackground(HDC background)
{
    m_desktop.mainMenu->ChangeBackground(background);
    if (m_Window.IsValid())
        m_Window.ChangeWinBackground(background);
    if (CQV_MiniPlayer* player = m_desktop.player->Control())
        player->ChangeWinBackground(background);
    if (CQV_CtlExpressTool* express = m_desktop.tool->ExpressTool())
        express->ChangeWinBackground(background);
}

// AUTO_RUN_APP_ID is read and zeroed in one step. With an id above APP_ID_MAIN the first call
// skips Present but still sets m_drawn, so the second call presents.
void View::Draw()
{
    // A program that starts with the device comes without a glimpse of the desktop.
    if (std::exchange(g_MainUI.DSKTP.AUTO_RUN_APP_ID, 0) <= APP_ID_MAIN || m_drawn)
        m_desktop.Present();
    CQV_DeviceAPI::HideMainOsd(false);
    // m_drawn is set before PowerOnInit runs, so a Draw from within it does not start it again.
    if (!std::exchange(m_drawn, true)) {
        Log("Tick DsktpDlg/EraseBkgnd: %d\r\n", GetTickCount());
        m_desktop.PowerOnInit();
    }
}

void View::DrawIfInFront()
{
    if (m_desktop.IsForeground())
        Draw();
}

void View::DrawInto(HDC dc)
{
    if (m_rebuildBkgnd || !m_BkgndHDC.IsValid())
        CreateBkgndHDC();
    // Has to precede UpdateDesktop, which asks the player whether it is shown.
    m_desktop.player->Refresh(m_desktop.GetSafeHwnd(), Background(), m_desktop.drag->Mode() == DragMode::Player);
    UpdateDesktop(dc);
}

// Paints from bottom to top, later parts covering earlier ones. The player comes after the widget,
// which is why OnTimeChanged redraws everything when the two overlap.
void View::UpdateDesktop(HDC dc)
{
    BitBlt(dc, 0, 0, m_BkgndHDC.GetWidth(), m_BkgndHDC.GetHeight(), Background(), 0, 0);
    if (CQV_MainMenu* menu = m_desktop.mainMenu->Control())
        menu->Update(dc);
    if (m_Window.IsValid())
        m_Window.Update(dc, true, WINDOW_AREA_ALL);
    m_desktop.mainMenu->DrawBigIcon(dc);
    // With TOOL_IN_BKGND the widget has already arrived with the copied background.
    if (!ToolFlag(TOOL_IN_BKGND))
        m_desktop.tool->DrawDsktpTool(dc);
    if (IsStorageInfoShown())
        DrawStorageInfo(dc);
    if (m_desktop.player->IsShown())
        m_desktop.player->Control()->Update(dc);
    m_desktop.tool->DrawExpressTool(dc);
}

} // namespace qv::desktop
