/*
 * Carries out the viewer's commands on the current picture's file and answers interruptions from
 * the rest of the device, such as alarms, a USB cable or removed storage. Questions and notices go
 * through one message box drawn on the console: PopMessageBox queues them, and OnMessageBoxEnd
 * takes the answer and acts on the box's id, so a command that asks first is finished there. Tick
 * ends boxes whose time is up. The picture, index, play state and zoom step are the dialog's own
 * members, changed here directly. InitBoxes has to come first, since without a valid box
 * PopMessageBox does nothing.
 */
#include "pictures/viewer/pic_browser_files.h"

#include "apppub/dialogs/alarm_dlg.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/top_msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/frame/sys_busy.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "pictures/messages.h"
#include "pictures/settings/picbrw_setting.h"
#include "pictures/settings/wallpaper.h"
#include "pictures/texts.h"
#include "pictures/viewer/pic_browser_dlg.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/text/format.h"

namespace qv::pictures {

namespace {

// As wide as the file manager's details, so that a file's name keeps to one line there too.
constexpr UINT kAttributeBoxStyle = MSGBOX_LARGE | MSGBOX_TEXT_LEFT | MSGBOX_ICON_INFO;
// Ten looks with a pause of 100 ms between them make OnBackgroundPlayToggle wait about a second at
// most for the player.
constexpr WORD kMusicAnswerLooks = 10;
constexpr DWORD kMusicAnswerPauseMs = 100;
// Windows CE thread priorities, where the lower number runs first: 250 is more urgent than 253.
constexpr int kAlone = 250;
constexpr int kBelowMusic = 253;

// Both messages are posted, so the caller goes on without waiting for either to be handled.
void Acknowledge(PUB_DIALOG_ID id)
{
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
    CQV_Pub::PostMessageToWindow(WM_PUB_PUB_DLG_DONE, {}, id);
}

} // namespace

// The code selects the step: a click only opens the menu, CTL_NOTIFY_CHANGED saves in the chosen
// mode, and any other code just shows the picture again at its zoom step.
void ViewerFiles::OnWallpaper(WPARAM code, LPARAM mode)
{
    if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD && !g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING]) {
        qv::Log("CQV_PicOsdBrowserDlg::OnWallpaper: Can save Wallpaper in TVOUT state\r\n");
        return;
    }
    if (code == CTL_NOTIFY_CLICK) {
        // The button: the menu of the three ways.
        m_dlg.m_menu.OpenWallpaperMenu();
        return;
    }
    if (code != CTL_NOTIFY_CHANGED) {
        m_dlg.m_PicOsdDisp.ShowZoomedPic(m_dlg.m_zoomStep);
        return;
    }
    if (!m_dlg.m_bShowSuccess) {
        qv::Log("CQV_PicOsdBrowserDlg::OnWallpaper: m_bShowSuccess is FALSE!\r\n");
        return;
    }

    // The picture and console give way to the main screen, which is drawn afresh, so that the busy
    // sign and the result box can be seen. The play state is put aside as stopped and comes back
    // once the box is closed.
    m_dlg.m_PicOsdDisp.HidePic();
    const DWORD playState = std::exchange(m_dlg.m_playState, PICVIEW_STOPPED);
    CQV_Pub::DisableAutoStandby(false);
    m_dlg.ShowConsole(false);
    CQV_DeviceAPI::HideMainOsd(false);
    m_dlg.Draw(qv::WindowDC(m_dlg.m_hWnd));
    // The lambda limits the life of the busy sign to the saving, so it is gone before the result
    // box opens.
    const bool saved = [&] {
        CQV_SysBusy busy;
        busy.Start(m_dlg.m_hWnd, g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY, CQV_DeviceAPI::IsLcdVerticalRotated());
        CQV_Pub::PrintMemoryInfo(u"Start SaveWallpaper");
        // Only the low 16 bits of the parameter carry the mode.
        const bool done = SaveWallpaper(
            m_dlg.CurrentPath(), CQV_Pub::GetUiPath(DSKTP_PIC_DIR, u"Desktop_User_Bkgnd.bmp"),
            static_cast<WALLPAPER_MODE>(mode & 0xFFFF), g_PubUI.LCD.SIZE, g_PicBrwUI.PICBRW.WALLPAPER_BKGND_CL);
        CQV_Pub::PrintMemoryInfo(u"End SaveWallpaper");
        return done;
    }();

    if (qv::Succeeded(saved, "OnWallpaper::Save wallpaper failed!\r\n")) {
        // An id below DSKTP_PIC_NUM is raised to that number, and one already at or above it is
        // kept. With 5 pictures, id 2 becomes 5, while 5 stays.
        if (g_PubSetting.DSKTP_BKGND_PIC_ID < g_PubUI.COM.DSKTP_PIC_NUM)
            g_PubSetting.DSKTP_BKGND_PIC_ID = g_PubUI.COM.DSKTP_PIC_NUM;
        m_wallpaperChanged = true;
        // On a set the desktop, and with it the wallpaper, is only on the device's own screen.
        const bool onTv = CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD;
        CQV_MsgBoxDlg::MessageBox(BrowserText("MESSAGE", onTv ? "SAVE_WALLPAPER_OK_IN_TVOUT" : "SETTING_SUCCESS"),
                                  MSGBOX_OK, m_dlg.m_hWnd);
        CQV_Pub::PostMessageToWindow(WM_PUB_CHANGE_BKGND_PIC, {}, 1);
    } else {
        CQV_MsgBoxDlg::MessageBox(BrowserText("MESSAGE", "SETTING_FAILED"), MSGBOX_OK, m_dlg.m_hWnd);
    }
    // Undoes the preparation: the main screen is hidden again before the picture returns, and
    // standby is held off only if the slide show was playing.
    CQV_DeviceAPI::HideMainOsd(true);
    m_dlg.m_playState = playState;
    CQV_Pub::DisableAutoStandby(m_dlg.m_playState == PICVIEW_PLAYING);
    m_dlg.m_PicOsdDisp.ShowZoomedPic(m_dlg.m_zoomStep);
}

// Nothing is deleted here; a yes reaches OnDeleteAnswered through OnMessageBoxEnd.
void ViewerFiles::AskDelete()
{
    PopMessageBox(PICVIEW_BOX_DELETE, CQV_MsgBoxDlg::DeleteQuestionFor(m_dlg.CurrentPath()),
                  CQV_MsgBoxDlg::kDeleteAskStyle);
}

// The file goes first. If that fails, the list, the index and the picture shown all stay as they
// were.
void ViewerFiles::OnDeleteAnswered()
{
    const int index = static_cast<int>(m_dlg.m_current);
    if (CQV_FileManage::DeletePath(m_dlg.CurrentPath(), /*recursive=*/true, /*removeDir=*/true,
                                   /*clearAttributes=*/true)
        != FILMNG_NO_ERROR)
        return;
    CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED);
    m_dlg.m_PicOsdDisp.HidePic();
    m_dlg.m_pFileManage->RemoveAt(index);
    // A neighbour worked out before the removal may now be off by one, so it is dropped.
    m_dlg.m_next = -1;
    // The index is the one from before the removal. The file manager's window is told only when
    // the message can't be posted to the picture list.
    if (!CQV_Pub::PostMessageToWindow(WM_PUB_REMOVE_ITEM, u"CQV_PicListDlg", index))
        CQV_Pub::PostMessageToWindow(WM_PUB_REMOVE_ITEM, u"CQV_FileMngDlg", index);

    if (m_dlg.m_pFileManage->GetFileCount() > 0) {
        // The following entry has moved into the freed index, so the index changes only when the
        // last entry went: with 5 entries and index 4 removed, 4 remain and the index becomes 3.
        // The file count above 0 keeps the subtraction from wrapping.
        m_dlg.m_current = std::min<DWORD>(m_dlg.m_current, m_dlg.m_pFileManage->GetCount() - 1);
        // The 1 is kStepReload, as the index already names the picture to show.
        m_dlg.PostMessage(WM_PICVIEW_NEXT, 0, 1);
        return;
    }
    // With no picture left the viewer has nothing to show; closing this box closes the viewer.
    m_dlg.m_current = 0;
    m_dlg.m_bShowSuccess = false;
    PopMessageBox(PICVIEW_BOX_NO_FILE, BrowserText("MESSAGE", "NO_FILE"), MSGBOX_OK);
    m_dlg.UpdateFileInfo();
}

void ViewerFiles::OnAttribute()
{
    if (m_dlg.m_pFileManage->GetFileCount() == 0)
        return;
    const std::u16string path = m_dlg.CurrentPath();
    std::u16string text = CQV_FileManage::GetFileAttributeString(path, true);
    // The picture's size is passed on only if it was shown successfully; otherwise the engine has
    // no size for this file.
    text +=
        PictureAttributeLines(path, m_dlg.m_bShowSuccess ? std::optional(m_dlg.m_PicOsdDisp.FullSize()) : std::nullopt);
    PopMessageBox(PICVIEW_BOX_ATTRIBUTES, text, kAttributeBoxStyle);
}

// One box is made hidden and used for all messages. If it can't be made it stays invalid, which
// PopMessageBox and Tick check before using it.
void ViewerFiles::InitBoxes(int top)
{
    if (!m_msgBox.Create(m_dlg.m_hWnd, nullptr, m_dlg.m_screen.cx, top))
        return;
    m_msgBox.AttachMessage(WM_PICVIEW_MSGBOX_END);
    m_dlg.LendConsole(m_msgBox);
    m_msgBox.Hide(true);
}

bool ViewerFiles::IsAlarmTone(const MSG& msg) const
{
    return m_AlarmSound.IsRunning() && msg.message == WM_PUB_ALARM_TONE_NOTIFY;
}

void ViewerFiles::Tick(DWORD periodMs)
{
    // The question about the cable goes when the cable does, answered as a no.
    const USB_STATE usb = CQV_DeviceAPI::GetUsbState();
    if (m_msgBox.IsValid() && m_msgBox.CheckLastMsgBoxID(PUB_DLG_USB_ATTACH)
        && (usb == USB_STATE_DETACHED || usb == USB_STATE_CHARGER))
        OnMessageBoxEnd(MSGBOX_BTN_RIGHT);
    // A count of 0 means that the box has no time limit, so it is tested before counting down.
    // When the time runs out, the focused button gives the answer.
    if (m_msgBox.IsValid() && m_msgBox.GetCountDown() != 0 && m_msgBox.CountDown(periodMs) == 0)
        OnMessageBoxEnd(m_msgBox.GetFocusedBtnID());
    if (m_AlarmSound.IsRunning())
        m_AlarmSound.CountDown(periodMs);
}

// Boxes may pile up, but the keys are lent only for the first and given back after the last. Two
// boxes in a row thus make one LendKeys(true) and one LendKeys(false).
void ViewerFiles::PopMessageBox(UINT id, std::u16string text, UINT style, bool unique)
{
    if (g_PubUI.COM.OSD_ONLY_FOR_CONSOLE || !m_msgBox.IsValid())
        return;
    // The console's focus is put aside before the box is made, as the box takes the window's focus from it; so
    // the focus comes back to the button that had it once the box goes.
    const bool first = !IsBoxShown();
    if (first) {
        m_dlg.m_menu.Hide();
        m_dlg.HideVolume();
        m_dlg.LendKeys(true);
    }
    // A refused box takes back the lending, but only if this call did it and no box is up.
    if (!m_msgBox.PushMsgBoxInfo({id, std::move(text), style}, unique)) {
        if (first && !IsBoxShown())
            m_dlg.LendKeys(false);
        return;
    }
    m_msgBox.Hide(false);
    m_dlg.ShowConsole(true);
    m_dlg.DrawConsole();
}

void ViewerFiles::OnMessageBoxEnd(LPARAM button)
{
    // The button is translated while the closed box is still the current one; after the pop, the
    // buttons would be those of another box or none.
    const int result = m_msgBox.GetRetValByButton(button);
    MSGBOX_INFO box;
    if (!m_msgBox.PopMsgBoxInfo(box))
        return;
    // A negative result means that no box is waiting.
    if (m_msgBox.ShowNextMsgBox() < 0) {
        m_msgBox.Hide(/*hide=*/true, /*redraw=*/false);
        m_dlg.LendKeys(false);
    }
    m_dlg.DrawConsole();

    // The answer is acted on last, when the closed box is off the queue, because the action may
    // open another: deleting the last picture brings up PICVIEW_BOX_NO_FILE. Ids without a case
    // need nothing more.
    switch (box.id) {
    case PICVIEW_BOX_DELETE:
        if (result == IDYES)
            OnDeleteAnswered();
        break;
    case PICVIEW_BOX_NO_FILE:
        m_dlg.PostClose();
        break;
    case PICVIEW_BOX_ALARM:
        m_AlarmSound.StopPlay();
        break;
    case PUB_DLG_USB_ATTACH:
        // The slide show is stopped before the connection is asked for. Any answer but yes,
        // including the one Tick gives when the cable goes, turns the USB function off.
        if (result == IDYES) {
            m_dlg.Play(false);
            CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
        } else {
            CQV_DeviceAPI::EnableUSBFunction(false);
        }
        qv::Log("CQV_UsbAttach::End by %d!\r\n", result);
        break;
    default:
        break;
    }
}

// Requests that a box or the bar can answer stay on the console, and the others get the main
// screen for their own dialog.
void ViewerFiles::OnPopPubDlg(WPARAM param, LPARAM dialogId)
{
    constexpr BYTE kConnectWithoutAsking = 2;

    // The public volume dialog and the program's own are both answered by the bar.
    switch (dialogId) {
    case PUB_DLG_VOLUME:
    case PUB_DLG_OWN_VOLUME:
        if (param == 0)
            m_dlg.ShowVolume();
        else
            m_dlg.HideVolume();
        break;
    case PUB_DLG_TOP_MSG_BOX:
        // Only this request is acknowledged; a notice shares the rest of the handling without it.
        Acknowledge(PUB_DLG_TOP_MSG_BOX);
        [[fallthrough]];
    case PUB_DLG_TOP_NOTICE:
        // The number is checked against TOP_MSG_COUNT before a text is looked up by it.
        if (const auto request = qv::TopMessageRequest::From(param); request.message < TOP_MSG_COUNT)
            PopMessageBox(PICVIEW_BOX_TOP_MESSAGE, CQV_TopMsgBoxDlg::GetText(request.message), request.style,
                          request.onlyOnce);
        break;
    case PUB_DLG_ALARM:
        Acknowledge(PUB_DLG_ALARM);
        // An overlay that is the console's alone has no room for the box, and a tone that no box could
        // stop is not started either.
        if (g_PubUI.COM.OSD_ONLY_FOR_CONSOLE)
            break;
        PopMessageBox(PICVIEW_BOX_ALARM, CQV_AlarmDlg::ArrivedText(static_cast<DWORD>(param)), MSGBOX_TEXT_LEFT);
        m_AlarmSound.StartPlay(m_dlg.m_hWnd);
        break;
    case PUB_DLG_USB_ATTACH:
        if (param == 0)
            break;
        Acknowledge(PUB_DLG_USB_ATTACH);
        // Where no box can ask, or the camera's key takes the viewer away, the computer gets no connection.
        if (g_PubUI.COM.EXIT_CAM_SWITCH_KEY || g_PubUI.COM.OSD_ONLY_FOR_CONSOLE)
            CQV_DeviceAPI::EnableUSBFunction(false);
        else if (g_PubUI.USB_CONNECT.AUTO_CONNECT == kConnectWithoutAsking)
            CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
        else
            PopMessageBox(PUB_DLG_USB_ATTACH, PublicText("MESSAGE", "USB_ATTACHED"), MSGBOX_YES_NO, true);
        break;
    default:
        // Key lock, screen savers and the like are dialogs of their own, which the picture would cover.
        m_dlg.m_PicOsdDisp.HidePic();
        m_dlg.ShowConsole(false);
        CQV_DeviceAPI::HideMainOsd(false);
        CQV_Pub::PopPubDlg(m_dlg.m_hWnd, param, dialogId);
        // The main screen is hidden again only when there is a picture to put back; otherwise it
        // stays visible.
        if (m_dlg.m_bShowSuccess) {
            CQV_DeviceAPI::HideMainOsd(true);
            m_dlg.m_PicOsdDisp.ShowZoomedPic(m_dlg.m_zoomStep);
        }
    }
}

void ViewerFiles::OnBackgroundPlayToggle()
{
    // The state is read before the toggle, so music playing now is about to stop and this thread
    // takes 250; otherwise music is about to start and the thread steps back to 253.
    CeSetThreadPriority(CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING) ? kAlone : kBelowMusic);
    // Read before the message is posted, as a quick answer would otherwise go unnoticed and the
    // loop would wait its full time.
    const WORD before = g_AppSharedData.BKPLAY_STATE;
    CQV_Pub::PostMessageToWindow(WM_PUB_BKGND_PLAY_TOGGLE, u"CQV_AudioPlayerDlg");
    if (!m_dlg.m_buttons[PICVIEW_BTN_ADOPLY])
        return;
    // The player answers through the shared state.
    for (WORD look = 0; look < kMusicAnswerLooks && g_AppSharedData.BKPLAY_STATE == before; ++look)
        Sleep(kMusicAnswerPauseMs);
    m_dlg.ShowMusicState(true);
}

// Acts only on a removal, and only if the current picture lay on the storage that went: 0 stands
// for the SD card, any other value for the USB disk. The index then goes back to the first
// picture; with 3 folders listed ahead, that is index 3.
void ViewerFiles::OnExtStorageAttach(WPARAM attached, LPARAM storage)
{
    if (attached || m_dlg.m_pFileManage->GetFileCount() == 0)
        return;
    const std::u16string path = m_dlg.CurrentPath();
    if (storage == 0 ? !CQV_FileManage::IsSdCardPath(path) : !CQV_FileManage::IsUsbDiskPath(path))
        return;
    CQV_Pub::PrintToLogFile(APP_ID_PICBRW, "CQV_PicOsdBrowserDlg::OnExtStorageAttach: Data lost!\r\n");
    m_dlg.Play(false);
    // The first picture, not the first entry, which may be a folder.
    m_dlg.m_current = m_dlg.m_pFileManage->GetFolderCount();
}

} // namespace qv::pictures
