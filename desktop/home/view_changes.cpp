// How the home screen follows changes of wallpaper, colours, language, time and memory.
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/lists/express_tool.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/home/bitmaps.h"
#include "desktop/home/drag.h"
#include "desktop/home/dsktp_tool.h"
#include "desktop/home/main_menu.h"
#include "desktop/home/player_bar.h"
#include "desktop/home/view.h"
#include "desktop/messages.h"

namespace qv::desktop {
namespace {

// Windows are addressed by these titles, so they must match the receivers' titles exactly.
constexpr std::u16string_view kProgramFolder = u"CQV_AppListDlg";
constexpr std::u16string_view kFileManager = u"CQV_FileMngDlg";
constexpr std::u16string_view kSettingsMenu = u"CQV_SysMngMenuDlg";

void Forward(UINT message, WPARAM wParam, LPARAM lParam, std::initializer_list<std::u16string_view> titles)
{
    for (const std::u16string_view title : titles)
        CQV_Pub::PostMessageToWindow(message, title, wParam, lParam);
}

// Either control may be absent. Rotation asks for full freeing, FreeMemory for the lesser kind.
void FreeTempMemoryOfTools(CQV_DsktpDlg& desktop, bool full)
{
    if (CQV_CtlExpressTool* express = desktop.tool->ExpressTool())
        express->FreeTempMemory(full);
    if (CQV_MiniPlayer* player = desktop.player->Control())
        player->FreeTempMemory(full);
}

} // namespace

// The handlers keep `this`, so the view must stay at its address for as long as the desktop passes
// messages on. They are registered during construction, so what the desktop keeps them in must
// already exist by then.
View::View(CQV_DsktpDlg& desktop) : m_desktop(desktop)
{
    desktop.On(WM_PUB_CHANGE_BKGND_PIC, this, &View::OnChangeBkgndPic);
    desktop.On(WM_DSKTP_CHANGE_BKGND_MASK, this, &View::OnChangeBkgndMask);
    desktop.On(WM_PUB_CHANGE_TEXT_COLOR, this, &View::OnChangeTextColor);
    desktop.On(WM_PUB_LCD_ROTATED, this, &View::OnLcdRotated);
    desktop.On(WM_DSKTP_CHANGE_LANGUAGE, this, &View::OnChangeLanguage);
    desktop.On(WM_DSKTP_TIME_CHANGED, [this](WPARAM readClock) { OnTimeChanged(readClock != 0); });
    // Frees the shared wallpaper memory alone; m_BkgndHDC has its own copy of the picture and
    // stays usable.
    desktop.On(WM_PUB_FREE_BKGND_PIC, [](WPARAM wParam, LPARAM lParam) {
        Log("CQV_DsktpDlg::OnFreeBkgndPic: wParam: %d, lParam: %d!\r\n", wParam, lParam);
        CQV_Pub::FreeDsktpBkgndMem();
    });
}

void View::OnChangeBkgndPic(WPARAM reload, LPARAM lParam)
{
    Log("CQV_DsktpDlg::OnChangeBkgndPic: wParam: %d, lParam: %d, BkgndHDC: %d!\r\n", reload, lParam,
        m_BkgndHDC.IsValid());
    // While the background is freed, a reload just loads the new wallpaper. The rebuild in
    // DrawInto asks for the current picture and so finds it. Nothing is drawn here;
    // ChangeWallpaper does that itself afterwards.
    if (m_BkgndHDC.IsValid())
        CreateBkgndHDC(reload != 0);
    else if (reload)
        CQV_Pub::LoadDsktpBkgnd(g_PubSetting.DSKTP_BKGND_PIC_ID);
    Forward(WM_PUB_CHANGE_BKGND_PIC, reload, lParam, {kProgramFolder, kFileManager, kSettingsMenu});
}

void View::OnChangeBkgndMask(WPARAM wParam, LPARAM lParam)
{
    Log("CQV_DsktpDlg::OnChangeBkgndMask: wParam: %d, lParam: %d!\r\n", wParam, lParam);
    InvalidateBackground();
    Forward(WM_DSKTP_CHANGE_BKGND_MASK, wParam, lParam, {kProgramFolder, kSettingsMenu});
}

void View::ChangeWallpaper(bool next)
{
    const DWORD builtIn = g_PubUI.COM.DSKTP_PIC_NUM;
    if (builtIn == 0 || CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD)
        return;
    // The user's own picture, if the file exists, counts as one more after the built-in ones.
    const DWORD count = builtIn + CQV_FileManage::IsExist(CQV_Pub::GetUiPath(DSKTP_PIC_DIR, u"Desktop_User_Bkgnd.bmp"));
    DWORD& picture = g_PubSetting.DSKTP_BKGND_PIC_ID;
    // Adding count - 1 steps back without letting the unsigned value fall below zero. With 5
    // built-in pictures and a user's one, count is 6: next from 5 gives 6 % 6 = 0, and previous
    // from 0 gives 5 % 6 = 5. A stored id of 9 is first cut to 5.
    picture = (std::min(picture, count - 1) + (next ? 1 : count - 1)) % count;
    OnChangeBkgndPic(true, 0);
    Draw();
}

void View::OnChangeTextColor(WPARAM everywhere, LPARAM lParam)
{
    m_desktop.mainMenu->SetColors();
    // Zero means that the change concerns the menu's texts alone, and no other window is told.
    if (!everywhere)
        return;
    m_Window.SetTextColor(CQV_Pub::GetSysColor(g_pCoreUI->WINDOW.TITLE_TXT_PARAM.color),
                          CQV_Pub::GetSysColor(g_pCoreUI->WINDOW.ICONBAR_TXT_PARAM.color));
    if (CQV_CtlExpressTool* express = m_desktop.tool->ExpressTool())
        express->SetTextColor(g_MainUI.DSKTP_EXP_TOOL.TXT_CL);
    if (CQV_MiniPlayer* player = m_desktop.player->Control())
        player->SetTextColor(CQV_Pub::GetSysColor(g_MainUI.DSKTP_PLAYER.TXT_CL));
    Forward(WM_PUB_CHANGE_TEXT_COLOR, everywhere, lParam,
            {kProgramFolder, kSettingsMenu, u"CQV_AudioListDlg", u"CQV_FMPlayerDlg"});
}

void View::OnLcdRotated(WPARAM wParam, LPARAM lParam)
{
    Log("CQV_DsktpDlg::OnLcdRotated: wParam: %d, lParam: %d!\r\n", wParam, lParam);
    Forward(WM_PUB_LCD_ROTATED, wParam, lParam, {kProgramFolder, kFileManager});
    // Buffers are dropped here, but the composed background and the frame itself stay, and nothing
    // is redrawn.
    m_desktop.mainMenu->FreeTempMemory(true);
    m_Window.FreeTempMemory(true);
    FreeTempMemoryOfTools(m_desktop, true);
    m_desktop.drag->ReleaseOverlay();
}

void View::OnChangeLanguage()
{
    Log("CQV_DsktpDlg::OnChangeLanguage!\r\n");
    SetFrameTexts();
    m_desktop.mainMenu->SetTexts();
    m_desktop.tool->SetExpressTitle();
    // A widget painted into the background has its weekday names there in the old language.
    InvalidateBackground();
    Forward(WM_DSKTP_CHANGE_LANGUAGE, 0, 0, {kProgramFolder});
    // The news may come after the erase that followed the settings.
    if (m_drawn)
        DrawIfInFront();
}

void View::OnTimeChanged(bool readClock)
{
    // Comes before the early returns, because the widget draws the stored time, which has to be
    // refreshed even if nothing is drawn now.
    CQV_TopBar::GetSystemTime(readClock);
    Widget* widget = m_desktop.tool->Widget();
    if (!widget || !m_BkgndHDC.IsValid())
        return;

    const bool inBackground = g_MainUI.DSKTP_EXP_TOOL.TOOL_FLAG[TOOL_IN_BKGND];
    // Marked before the test for rest, so that a skipped drawing is made up for by the next one,
    // whatever causes it.
    if (inBackground)
        InvalidateBackground();
    if (!IsAtRest())
        return;
    // Redraw repaints the widget's rectangle alone. That would paint over a player lying on it,
    // and would put a second time over the old one if the widget is in the background.
    if (inBackground || m_desktop.player->Overlaps(widget->Rect()))
        Draw();
    else
        Redraw(*widget);
}

// A menu that does not exist counts as still. The desktop must have been drawn once, so a tick of
// the clock cannot bring about the first drawing.
bool View::IsAtRest() const
{
    const CQV_MainMenu* menu = m_desktop.mainMenu->Control();
    return m_drawn && m_desktop.IsForeground() && !m_desktop.state.appRunning
           && m_desktop.drag->Mode() == DragMode::None && !(menu && menu->IsUpdating())
           && !m_desktop.tool->IsExpressToolBusy();
}

void View::Redraw(Widget& widget)
{
    const RECT area = widget.Rect();
    CQV_DDrawHDC buffer;
    if (!buffer.Create(m_desktop.GetSafeHwnd(), area.Width(), area.Height(), "CQV_DsktpTool::UpdateToHDC"))
        return;
    // The buffer's origin is the widget's corner: a widget at (100, 60) is backed by the
    // background from (100, 60), is drawn at (0, 0) and is shown at (100, 60) again. Going through
    // the buffer avoids flicker.
    buffer.BitBlt(0, 0, area.Width(), area.Height(), m_BkgndHDC, area.left, area.top);
    widget.Draw(buffer.GetHdc(), {});
    buffer.Show(area.left, area.top, area.Width(), area.Height());
}

// Frees in two stages and stops as soon as the reported memory reaches APP_MAX_MEMORY. What the
// first stage drops comes back with the next DrawInto, which finds the background invalid.
void View::FreeMemory()
{
    const DWORD wanted = g_MainUI.DSKTP.APP_MAX_MEMORY;
    if (CQV_Pub::PrintMemoryInfo(u"Before FreeDsktpMemory") >= wanted)
        return;

    ShareBackground(nullptr);
    m_BkgndHDC.Destroy();
    m_desktop.mainMenu->FreeTempMemory();
    m_desktop.bitmaps->Unload();
    if (CQV_Pub::PrintMemoryInfo(u"After FreeDsktpMemory(Part)") >= wanted)
        return;

    FreeTempMemoryOfTools(m_desktop, false);
    // The figure is not compared, since no further stage follows.
    CQV_Pub::PrintMemoryInfo(u"After FreeDsktpMemory(Full)");
}

} // namespace qv::desktop
