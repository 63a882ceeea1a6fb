// The viewer's console: the frame and a row of buttons in an overlay above the picture, which shows on
// demand and hides itself after a pause. The menu and the message boxes draw into the same overlay.
#include "apppub/dialogs/dismiss.h"
#include "apppub/media/player_state.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/pub_resources.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "pictures/images.h"
#include "pictures/messages.h"
#include "pictures/settings/picbrw_setting.h"
#include "pictures/viewer/pic_browser_dlg.h"
#include "skeleton/console.h"
#include "skeleton/program.h"

namespace {

/// A fade of one step is none.
constexpr int kOneStep = 1;

} // namespace

bool CQV_PicOsdBrowserDlg::ConsoleTakesKeys() const
{
    return g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE && m_container.IsValid()
           && m_container.HasControlFocusEnabled();
}

POINT CQV_PicOsdBrowserDlg::ConsolePosition() const
{
    const auto& ui = g_PicBrwUI.CONSOLE;
    return {(m_screen.cx - ui.OSD_SIZE.cx) / 2, m_screen.cy - ui.OSD_BOT_MARGIN - ui.OSD_SIZE.cy};
}

MSG CQV_PicOsdBrowserDlg::InConsole(MSG msg) const
{
    if (PUB_IsTouchMessage(msg))
        msg.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - ConsolePosition());
    return msg;
}

void CQV_PicOsdBrowserDlg::LendConsole(qv::Control& control)
{
    control.RegisterHdcCBFunc([this] { return m_consoleOSD.GetHDC(); }, [](HDC) {});
}

bool CQV_PicOsdBrowserDlg::InitConsoleOSD()
{
    const SIZE size = g_PicBrwUI.CONSOLE.OSD_SIZE;
    if (!m_consoleOSD.Init(m_hWnd, size.cx, size.cy))
        return false;
    qv::SetConsoleOverlayLook(m_consoleOSD);
    m_consoleOSD.Clean();

    // Between the frame and the buttons, unless the layout places the boxes.
    const auto& console = g_PicBrwUI.CONSOLE.CONSOLE_RECT;
    const int buttonsTop = console.IsEmpty() ? m_screen.cy : console.y;
    const int middle = (buttonsTop + m_Window.GetWinBottom() - g_pCoreUI->MSGBOX.SMALL_BKGND_SIZE.cy) / 2;
    const int top = g_PicBrwUI.PICBRW.MSGBOX_Y >= 0 ? g_PicBrwUI.PICBRW.MSGBOX_Y : std::max(middle, 0);
    m_files.InitBoxes(top);
    LendConsole(m_Window);
    LendConsole(m_container);
    return true;
}

bool CQV_PicOsdBrowserDlg::InitContainer()
{
    const auto& ui = g_PicBrwUI.CONSOLE;
    if (ui.CONSOLE_RECT.IsEmpty()) {
        qv::Log("CQV_PicOsdBrowserDlg::InitContainer: CONSOLE_RECT.cx/cy is 0!\r\n");
        return true;
    }
    const bool hasOwnLook = AlphaBitmap_LoadFromFile(m_consoleBkgnd.Receive(),
                                                     CQV_Pub::GetUiPath(ALPHABMP_DIR, u"PicBrw_Console_Bkgnd.abm"));
    const CONTAINER_ADVPM look{.background =
                                   hasOwnLook ? &m_consoleBkgnd.Data() : &g_PubAlphaBmp[PUB_ABMP_CONSOLE_BKGND_OSD]};
    UINT style = CONTAINER_NO_SCROLL | CONTAINER_OPAQUE_TO_TOUCH;
    if (g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG == CONSOLE_FOCUS_LASTING)
        style |= CONTAINER_KEEP_FOCUS;
    if (!m_container.Create(m_hWnd, {.rect = ui.CONSOLE_RECT.ToRect(), .style = style}, &look))
        return false;
    m_container.AttachMessage(WM_PICVIEW_CONSOLE);
    for (UINT row = 0; row < PICVIEW_BTN_NUM; ++row)
        AddButton(static_cast<PICVIEW_BTN>(row));
    UpdatePlayButton();
    UpdateFileButtons();
    // The icon may stand in the console, on its background, instead of over the picture.
    if (m_stateIcon.IsValid() && g_PicBrwUI.PICBRW.STATE_ICON_FLAG[qv::StateIconLayout::kJoinsConsole]) {
        m_stateIcon.RegisterHdcCBFunc({}, {});
        m_container.AddControl(&m_stateIcon);
    }
    ShowMusicState(false);
    InitTextButtons();
    if (!InitZoomBar())
        qv::Log("CQV_PicOsdBrowserDlg::InitContainer: the zoom bar could not be made!\r\n");
    if ((m_Window.HasVolumeButton() || g_PubUI.COM.BKPLAY_POP_VOLDLG) && !InitVolume())
        qv::Log("CQV_PicOsdBrowserDlg::InitContainer: the volume could not be made!\r\n");
    return true;
}

void CQV_PicOsdBrowserDlg::AddButton(PICVIEW_BTN row)
{
    const QV_RECT place = g_PicBrwUI.CONSOLE.BTN_RECT[row];
    if (place.x < 0 || place.IsEmpty())
        return;
    BUTTON_RES images{.module = g_hAppResDLL};
    CQV_Button::InitButtonResBy_CAP(images, PICVIEW_BTN_TABLE[row], row == PICVIEW_BTN_ADOPLY);
    if (row == PICVIEW_BTN_PREV_FILE || row == PICVIEW_BTN_NEXT_FILE)
        images.disabled = row == PICVIEW_BTN_PREV_FILE ? IDB_PIC_PREV_DISABLED : IDB_PIC_NEXT_DISABLED;
    auto& button = m_buttons[row];
    if (!CQV_Button::SafeNewPButton(button, m_hWnd, {.rect = place.ToRect()}, &images, PICVIEW_BTN_TABLE[row].message))
        return;
    if (row == PICVIEW_BTN_PREV_FILE || row == PICVIEW_BTN_NEXT_FILE) {
        const auto [firstDelay, interval] = g_pCoreUI->GESTURE.LONGPRESS_SCROLL;
        button->SetTouchLongPressCount(firstDelay, interval);
    }
    button->DisableFocus(g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG == CONSOLE_FOCUS_NONE);
    m_container.AddControl(button.get(), CONTAINER_BY_LEFT);
}

void CQV_PicOsdBrowserDlg::DrawConsole()
{
    if (!m_consoleOSD.IsValid())
        return;
    const HDC dc = m_consoleOSD.GetHDC();
    m_consoleOSD.Clean();
    // A skin whose overlay is only for the console keeps the frame off it.
    if (!g_PubUI.COM.OSD_ONLY_FOR_CONSOLE)
        m_Window.Update(dc, true, WINDOW_AREA_ALL);
    if (m_container.IsValid())
        m_container.Update(dc);
    if (m_stateIcon.IsValid() && !m_stateIcon.IsHidden()
        && !g_PicBrwUI.PICBRW.STATE_ICON_FLAG[qv::StateIconLayout::kJoinsConsole])
        m_stateIcon.Update(dc);
    if (m_volume.IsValid() && !m_volume.IsHidden())
        m_volume.Update(dc);
    if (MenuShown())
        m_menu.Update(dc);
    if (BoxShown())
        m_files.Update(dc);
}

void CQV_PicOsdBrowserDlg::ShowConsole(bool show, bool fade)
{
    m_consoleCountdown.Start(g_PubUI.OSD.CONSOLE_HIDE_CD);
    if (!m_consoleOSD.IsValid() || show == m_consoleOSD.IsShown())
        return;
    if (show) {
        // On a TV the console would lie over the picture on the set; the skin may want it there all the same.
        if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD && g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING]
            && !g_PicBrwUI.PICBRW.PIC_TVOUT_SHOW_CONSOL)
            return;
        ShowMusicState(false);
        UpdateStateIcon();
        DrawConsole();
    } else {
        HideVolume();
        m_menu.Hide();
        if (m_container.IsValid() && m_container.HasControlFocused())
            m_container.ChangeFocus(CQV_Container::kNoFocus, false, &m_savedFocus);
    }
    // A console that answers a button comes and goes at once.
    const auto& osd = g_PubUI.OSD;
    if (!fade)
        m_consoleOSD.SetFade(kOneStep, 0);
    const POINT at = ConsolePosition();
    SIZE size{};
    if (show && CQV_DeviceAPI::TurnsOsdWithScreen(g_PicBrwUI.PICBRW.ROTATE_MODE[kRotateMode])) {
        // The driver turns the overlay with the screen, and takes it as a square of the screen's height.
        CQV_DeviceAPI::SetOsdParam(OSD_PARAM_TURNED);
        size = {m_screen.cy, m_screen.cy};
    }
    m_consoleOSD.Show(show, at.x, at.y, size.cx, size.cy);
    // What the buttons drew went with the overlay.
    if (!show && m_container.IsValid())
        m_container.PaintedNowhere();
    if (!fade)
        m_consoleOSD.SetFade(osd.CONSOLE_FADE_COUNT, osd.CONSOLE_FADE_DELAY);
}

void CQV_PicOsdBrowserDlg::LendKeys(bool lend)
{
    if (lend) {
        if (!m_keysLent && m_container.IsValid() && m_container.HasControlFocused()) {
            m_container.ChangeFocus(CQV_Container::kNoFocus, /*redraw=*/false, &m_savedFocus);
            m_keysLent = true;
        }
    } else if (std::exchange(m_keysLent, false) && m_consoleOSD.IsShown()) {
        m_container.ChangeFocus(m_savedFocus, /*redraw=*/false);
    }
}

void CQV_PicOsdBrowserDlg::UpdatePlayButton()
{
    CQV_Button* button = m_buttons[PICVIEW_BTN_PLAY].get();
    if (!button)
        return;
    // A touch screen shows what a tap does; keys show what is going on.
    const bool playing = m_playState == PICVIEW_PLAYING;
    const bool showsAction = g_AppConfig.SUPPORT_TOUCH || g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE;
    const UINT image = playing == showsAction ? IDB_PIC_PAUSE : IDB_PIC_PLAY;
    button->SetResource(image, image + 1, image + 1);
    UpdateStateIcon();
    if (m_consoleOSD.IsShown())
        m_container.Update(m_consoleOSD.GetHDC());
}

void CQV_PicOsdBrowserDlg::UpdateFileButtons()
{
    const bool alone = m_pFileManage->GetFileCount() < 2;
    for (const PICVIEW_BTN row : {PICVIEW_BTN_PREV_FILE, PICVIEW_BTN_NEXT_FILE}) {
        CQV_Button* button = m_buttons[row].get();
        if (!button)
            continue;
        // A disabled button cannot keep the keys' focus.
        if (alone && button->IsFocused())
            m_container.MoveFocus(1, true, false);
        button->Disable(alone);
    }
}

void CQV_PicOsdBrowserDlg::ShowMusicState(bool redraw)
{
    CQV_Button* button = m_buttons[PICVIEW_BTN_ADOPLY].get();
    if (!button)
        return;
    const WORD state = g_AppSharedData.BKPLAY_STATE;
    const UINT image = state == MEDIA_PLAYER_PLAYING ? IDB_PIC_MUSIC_PAUSE : IDB_PIC_MUSIC_PLAY;
    button->SetResource(image, image + 1, image + 1);
    button->Disable(state != MEDIA_PLAYER_PLAYING && state != MEDIA_PLAYER_PAUSED);
    if (redraw) {
        UpdateStateIcon();
        if (m_consoleOSD.IsShown())
            m_container.Update(m_consoleOSD.GetHDC());
    }
}

bool CQV_PicOsdBrowserDlg::InitVolume()
{
    if (m_volume.IsValid())
        return true;
    const auto& ui = g_pCoreUI->VOLUME;
    if (!m_volume.Create(m_hWnd, {.type = VolumeTypeOf(ui.DEF_STYLE),
                                  .position = m_screen.cx != g_PubUI.LCD.SIZE.cx ? ui.DEF_POS_V : ui.DEF_POS,
                                  .volume = g_PubSetting.VOLUME,
                                  .maxVolume = g_AppConfig.SYS_VOL_MAX_VAL[kVolumeSteps]}))
        return false;
    m_volume.AttachMessage(WM_PUB_VOLUME_CHANGED);
    m_volume.Hide(true);
    // Below the frame, which would otherwise cover it.
    m_volume.MoveTo(m_volume.GetLeft(), std::max(m_volume.GetTop(), m_Window.GetWinBottom()));
    LendConsole(m_volume);
    return true;
}

void CQV_PicOsdBrowserDlg::ShowVolume()
{
    if (!InitVolume() || !m_volume.CheckBkSizeByMode() || !m_volume.IsHidden() || BoxShown() || MenuShown())
        return;
    m_volume.SetVolume(g_PubSetting.VOLUME);
    LendKeys(true);
    m_volume.Hide(false);
    m_volume.SetAsSuppressible();
    if (m_consoleOSD.IsShown())
        DrawConsole();
    else
        ShowConsole(true);
}

void CQV_PicOsdBrowserDlg::HideVolume()
{
    if (!m_volume.IsValid() || m_volume.IsHidden())
        return;
    m_volume.Hide(true);
    LendKeys(false);
    if (m_consoleOSD.IsShown())
        DrawConsole();
}

bool CQV_PicOsdBrowserDlg::HandleVolume(MSG& msg)
{
    if (!m_volume.IsValid() || m_volume.IsHidden() || !m_volume.IsSuppressible())
        return false;
    if (msg.message == WM_LBUTTONDOWN && !m_volume.GetRect().Contains(PointFromLParam(msg.lParam))) {
        HideVolume();
        return false;
    }
    // As the volume dialog's: OK, exit and the menu key put it away, and the keys that the bar has no use for
    // do nothing under it.
    if (qv::IsDismissKey(msg)) {
        HideVolume();
        return true;
    }
    return m_volume.HandleKeyMessage(msg) || m_volume.PreTranslateMessage(msg) || PUB_IsKeyMessage(msg);
}
