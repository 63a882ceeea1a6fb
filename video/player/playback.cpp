// Starting, pausing, stopping and moving through the list.
#include "video/player/playback.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/scoped.h"
#include "platform/kernel/clock.h"
#include "platform/storage/file.h"
#include "skeleton/program.h"
#include "video/images.h"
#include "video/messages.h"

#include "video/player/player_dlg.h"
#include "video/screen_parts.h"
#include "video/texts.h"
#include "video/video_app.h"
#include "video/video_setting.h"

#include <utility>

using namespace qv::video;

namespace {

constexpr DWORD kPollMs = 100;
constexpr DWORD kDecodeWaitMs = 3000;
constexpr DWORD kDisplayWaitMs = 20000;
constexpr DWORD kBetweenFilesMs = 300;
constexpr UINT kAskMode = MSGBOX_YES_NO | MSGBOX_ICON_QUESTION;

/// The elements of VDOPLY.ERROR_FILE_FLAG.
enum { kFailuresToSkip, kAskToGoOn, kCloseTime, kDefaultNo };
/// The elements of VDOPLY.BOOKMARK_FLAG.
enum { kSaveBeforeMoving, kResumeCloseTime, kResumeDefaultNo };

/// Whether the storage gives the file's first and last bytes. A video that stops for want of them is not
/// one that cannot be played, and the user is told so: a card or flash that fails to read is another fault.
bool StorageReads(std::u16string_view path)
{
    constexpr std::uint64_t kEnds = 64 * 1024;
    const qv::File file(path);
    if (!file)
        return false;
    const std::uint64_t size = file.Size();
    std::vector<BYTE> bytes(static_cast<std::size_t>(std::min(size, kEnds)));
    return file.ReadAt(0, bytes) == bytes.size() && file.ReadAt(size - bytes.size(), bytes) == bytes.size();
}

UINT CountdownBits(BYTE selector)
{
    return static_cast<UINT>(selector) * MSGBOX_CLOSE_SOON & MSGBOX_COUNTDOWN_MASK;
}

/// Sleeps until the engine's thread has cleared the flag, or the time is up.
bool WaitFor(const std::atomic<bool>& pending, DWORD mostMs)
{
    for (DWORD waited = 0; pending; waited += kPollMs) {
        if (waited >= mostMs)
            return false;
        Sleep(kPollMs);
    }
    return true;
}

} // namespace

namespace qv::video {

void Playback::To(LPARAM keepConsole)
{
    if (m_dlg.m_nPlayState == MEDIA_PLAYER_PAUSED) {
        qv::Log("CQV_VideoPlayerDlg::To Resume!\r\n");
        if (!CQV_VideoAPI::Resume())
            return;
        m_dlg.m_nPlayState = MEDIA_PLAYER_PLAYING;
        CQV_Pub::DisableAutoStandby(true);
        if (keepConsole != 1 && !m_dlg.m_console.IsBoxShown())
            m_dlg.m_console.HideConsole();
        m_dlg.m_console.UpdatePlayButton(true);
        m_dlg.m_TimeProg.DisableModify(false);
        return;
    }
    if (m_dlg.m_nPlayState == MEDIA_PLAYER_PLAYING) {
        qv::Log("CQV_VideoPlayerDlg::To Pause!\r\n");
        if (!CQV_VideoAPI::Pause())
            return;
        m_dlg.m_nPlayState = MEDIA_PLAYER_PAUSED;
        CQV_Pub::DisableAutoStandby(false);
        m_dlg.m_console.ShowConsole();
        m_dlg.m_console.UpdatePlayButton(true);
        m_dlg.m_TimeProg.DisableModify(true);
        return;
    }

    // The start of the current file: questions about the one before it are void now.
    while (m_dlg.m_console.IsBoxShown() && m_dlg.m_MsgBoxArray.GetMsgBoxCount() != 0)
        m_dlg.m_console.OnMsgBoxNotify(MSGBOX_BTN_RIGHT, false);
    // The editor goes with the file it was opened on, and so does its picture in the console.
    if (m_dlg.m_EditNum.IsValid() && !m_dlg.m_EditNum.IsHidden()) {
        m_dlg.m_EditNum.Hide(true);
        m_dlg.m_console.RedrawConsole();
    }
    m_dlg.m_uResumePos = m_dlg.GetBookMark(true);
    const bool consoleOffOnTv = !g_VdoPlyUI.VDOPLY.VDO_TVOUT_SHOW_CONSOL && CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD
                                && g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING];
    if (consoleOffOnTv || m_dlg.m_uResumePos == 0 || g_nPlayLastPath != PLAY_LAST_NONE) {
        g_nPlayLastPath = PLAY_LAST_NONE;
        PlayFromFile();
        return;
    }

    const auto& flags = g_AppConfig.VDOPLY.BOOKMARK_FLAG;
    UINT mode = kAskMode | CountdownBits(flags[kResumeCloseTime]);
    if (!flags[kResumeDefaultNo])
        mode |= MSGBOX_FOCUS_FIRST;
    if (g_PubUI.COM.OSD_ONLY_FOR_CONSOLE) {
        m_dlg.m_console.HideConsole();
        m_dlg.FillBkgnd();
        CQV_DeviceAPI::HideMainOsd(false);
        const int answer = CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "PLAY_FROM_BOOKMARK", mode, m_dlg.m_hWnd);
        CQV_DeviceAPI::HideMainOsd(true);
        if (answer < 0)
            return;
        if (answer != IDYES)
            m_dlg.m_uResumePos = 0;
        PlayFromFile();
        return;
    }
    m_dlg.DetachConsole();
    m_dlg.m_console.ShowConsole(true);
    m_dlg.m_console.ShowMsgBox(VDO_MSGBOX_RESUME, OwnText("MESSAGE", "PLAY_FROM_BOOKMARK"), mode);
}

void Playback::PlayFromFile()
{
    m_dlg.m_console.Rearm();
    m_dlg.m_console.HideConsole(true);
    SYSBUSY_ADVPM look;
    const SYSBUSY_PARAM_EX busy = PrepareBusy(look);

    const std::u16string path = m_dlg.CurrentPath();
    m_dlg.m_info = {};
    *m_decodePending = true;
    *m_displayPending = true;
    m_dlg.m_info.onDecodeReady = [pending = m_decodePending] {
        qv::Log("VideoDecodeReadyCallback arrived!\r\n");
        *pending = false;
    };
    m_dlg.m_info.onDisplayReady = [pending = m_displayPending] {
        qv::Log("DisplayReadyCallback arrived!\r\n");
        *pending = false;
    };
    m_dlg.m_info.startFromPosition = m_dlg.m_uResumePos != 0;
    m_dlg.m_info.codePage = CQV_Pub::GetLangCodePage(g_PubSetting.LANGUAGE_ID);
    for (std::size_t kind = 0; kind < m_dlg.m_info.formatDisabled.size(); ++kind)
        m_dlg.m_info.formatDisabled[kind] = g_AppConfig.VDOPLY.FORMAT_DSBL[kind] != 0;
    m_dlg.m_info.hdmi = CQV_DeviceAPI::IsInHdmiMode();

    const MEDIA_ERROR_TYPE result =
        CQV_VideoAPI::PlayFromFile(m_dlg.m_hWnd, MediaLib_NotifyMessage(), path, m_dlg.m_info, &busy);
    if (result != MEDIA_ERROR_NONE) {
        EndBusy();
        m_dlg.m_uResumePos = 0;
        ++m_uErrorFileCount;
        m_dlg.AttachConsole();
        m_dlg.UpdateFileTexts();
        m_dlg.m_TimeProg.DisableModify(true);
        m_dlg.m_console.UpdateTimeButton(true);
        CQV_Pub::DisableAutoStandby(false);
        const DWORD files = static_cast<DWORD>(m_dlg.m_pFileManage->GetFileCount());
        const DWORD repeat = g_VdoPlySetting.REPEAT_MODE;
        if (m_uErrorFileCount < g_AppConfig.VDOPLY.ERROR_FILE_FLAG[kFailuresToSkip] && m_uErrorFileCount < files
            && repeat != REPEAT_NONE && repeat != REPEAT_ONE && MoveByRepeatMode(/*next=*/true, /*manual=*/false))
            To();
        else
            ErrorFileMsg();
        return;
    }

    m_dlg.m_nPlayState = MEDIA_PLAYER_PLAYING;
    m_dlg.m_info.window = {0, 0, m_dlg.m_nScreenCx, m_dlg.m_nScreenCy};
    // Stretched, the picture needs no window of its own, but on a television that shrinks it or that shows
    // a picture of its own width.
    const UINT fit = m_dlg.CurrentFitValue();
    const auto& zoom = g_PubUI.COM.TVOUT_SCREEN_ZOOM_PER;
    const bool tvPlaces = (CQV_DeviceAPI::IsInHdmiMode()
                           && (static_cast<LONG>(m_dlg.m_info.width) == g_PubUI.LCD.TVOUT_SIZE.cx || zoom[kHdmiZoom]))
                          || (CQV_DeviceAPI::IsInTvOutMode() && zoom[kTvOutZoom]);
    if (fit != WIN_FIT_STRETCH || tvPlaces)
        m_dlg.SetVideoWindow(fit, false);
    if (m_dlg.m_uResumePos != 0) {
        m_dlg.m_seeking.SeekTo(m_dlg.m_uResumePos);
        m_dlg.m_uResumePos = 0;
    }
    m_dlg.SetSubtitleFontSize();
    if (!WaitFor(*m_decodePending, kDecodeWaitMs))
        qv::Log("CQV_VideoPlayerDlg::PlayFromFile: Wait VideoDecodeReadyCallback timeout!\r\n");
    if (!WaitFor(*m_displayPending, kDisplayWaitMs))
        qv::Log("CQV_VideoPlayerDlg::PlayFromFile: Wait DisplayReadyCallback timeout!\r\n");
    EndBusy();

    m_dlg.m_nSubtitleIndex = 0;
    m_uErrorFileCount = 0;
    m_dlg.AttachConsole();
    m_dlg.UpdateFileTexts();
    m_dlg.m_console.UpdatePlayButton(true);
    m_dlg.m_console.UpdateTimeButton(true);
    m_dlg.m_TimeProg.DisableModify(false);
    CQV_Pub::DisableAutoStandby(true);
    // The camera's film comes with its name, its place among the camera's films and the way back, which
    // stay in sight until the user acts.
    if (g_bCameraReview && !std::exchange(m_reviewShown, true)) {
        m_keepsConsoleAtFirstPicture = true;
        m_dlg.m_console.ShowUntilInput();
    }
}

SYSBUSY_PARAM_EX Playback::PrepareBusy(SYSBUSY_ADVPM& look)
{
    if (PrepareBusyOverlay(m_dlg.m_BusyOSD, m_dlg.m_SysBusy, m_dlg.m_hWnd, SURFACE_RGB565 | SURFACE_MEMORY_VIDEO,
                           look)) {
        if (!ConsoleOffOnTv()) {
            if (HandlesTv() && IsOnTv() && TurnsThePanel())
                CQV_DeviceAPI::SetOsdParam(kOsdStretched);
            m_dlg.m_BusyOSD.Show(true, (m_dlg.m_nScreenCx - m_dlg.m_BusyOSD.GetWidth()) / 2,
                                 (m_dlg.m_nScreenCy - m_dlg.m_BusyOSD.GetHeight()) / 2);
        }
        return {.busy = &m_dlg.m_SysBusy, .advanced = &look};
    }
    // Without an overlay of its own the indicator turns on the main layer, over the screen's ground.
    m_dlg.FillBkgnd();
    CQV_DeviceAPI::HideMainOsd(false);
    return {.busy = &m_dlg.m_SysBusy, .rotated = CQV_DeviceAPI::IsLcdVerticalRotated()};
}

void Playback::EndBusy()
{
    m_dlg.m_SysBusy.End();
    if (m_dlg.m_BusyOSD.IsValid())
        m_dlg.m_BusyOSD.UnInit();
    else
        CQV_DeviceAPI::HideMainOsd(true);
}

bool Playback::OnStop(int nShowState)
{
    if (!m_dlg.IsActive())
        return false;
    m_dlg.DropExtSubtitleOSD();
    m_dlg.m_seeking.JoinSeekWorker();
    CQV_VideoAPI::Stop();
    m_dlg.m_TimeProg.Clean();
    m_dlg.m_TimeProg.DisableModify(true);
    m_dlg.m_nPlayState = MEDIA_PLAYER_STOPPED;
    if (nShowState != 0)
        m_dlg.UpdateTimeProg(true);
    if (nShowState > 0)
        m_dlg.m_console.UpdatePlayButton(true);
    CQV_Pub::DisableAutoStandby(false);
    return true;
}

bool Playback::MoveByRepeatMode(bool next, bool manual)
{
    const auto folders = static_cast<DWORD>(m_dlg.m_pFileManage->GetFolderCount());
    DWORD index = m_dlg.m_uFileIndex - folders;
    if (!CQV_Pub::GetNextByRepeatMode(index, static_cast<DWORD>(m_dlg.m_pFileManage->GetFileCount()),
                                      g_VdoPlySetting.REPEAT_MODE, next, manual))
        return false;
    m_dlg.m_uFileIndex = index + folders;
    return true;
}

void Playback::OnPrevNextFile(bool next, WPARAM code, LPARAM automatic)
{
    const MEDIA_SEEK_DIRECTION direction = next ? MEDIA_SEEK_FORWARD : MEDIA_SEEK_BACKWARD;
    if (code == CTL_NOTIFY_LONG_PRESS) {
        m_dlg.m_console.Rearm();
        if (m_dlg.m_seeking.Direction() == MEDIA_SEEK_NONE && m_dlg.m_nPlayState == MEDIA_PLAYER_PLAYING
            && m_dlg.Duration() != 0) {
            m_dlg.m_seeking.ShowSeekOnFileButton(direction, Seeking::FileButtonLook::Held, Seeking::Draw::Now);
            m_dlg.m_seeking.StartSeek(direction, Seeking::Focus::ToSeekButton);
        }
        return;
    }
    if (code == CTL_NOTIFY_LONG_PRESS_END) {
        m_dlg.m_console.Rearm();
        if (m_dlg.m_seeking.Direction() != MEDIA_SEEK_NONE && m_dlg.IsActive() && m_dlg.Duration() != 0) {
            m_dlg.m_seeking.ShowSeekOnFileButton(direction, Seeking::FileButtonLook::Own, Seeking::Draw::Now);
            m_dlg.m_seeking.EndSeek(Seeking::End::Apply);
        }
        return;
    }
    // With one video there is no other file to go to, whichever way the repeat mode would turn.
    if (code != CTL_NOTIFY_CLICK || !m_dlg.HasOtherFiles())
        return;

    if (g_AppConfig.VDOPLY.BOOKMARK_FLAG[kSaveBeforeMoving])
        m_dlg.SaveBookMark();
    if (!MoveByRepeatMode(next, !(next && automatic == 1)))
        return;
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    if (m_dlg.m_StateIcon.IsValid()) {
        m_dlg.m_console.ShowConsole();
        m_dlg.ShowStateText(next ? IDB_VDO_NEXT_FILE : IDB_VDO_PREV_FILE,
                            PublicText("MEDIA_STATE", next ? "NEXT_FILE" : "PREV_FILE"), 0);
    }
    OnStop(0);
    Sleep(kBetweenFilesMs);
    To();
}

void Playback::OnPlayerNotify()
{
    const NTDV_NOTIFY notify = CQV_VideoAPI::GetNotify();
    switch (notify) {
    case NTDV_NOTIFY_NONE:
        return;
    case NTDV_NOTIFY_PLAY_COMPLETE:
        qv::Log("CQV_VideoPlayerDlg::OnPlayerNotify: PLAY_COMPLETE!\r\n");
        // The engine takes a read that fails for the end of the file.
        if (!StorageReads(m_dlg.CurrentPath())) {
            OnStop(1);
            ErrorFileMsg();
        } else if (MoveByRepeatMode(/*next=*/true, /*manual=*/false)) {
            OnStop(0);
            // A clip that ends at once has its end waiting before its start returns: started from here, one
            // start would follow the other before the queue ever reaches a key, the home key included. A
            // timer comes only once nothing else waits.
            m_dlg.SetTimer(kNextFileTimer, 1);
        } else if (m_dlg.m_MsgBoxArray.GetMsgBoxCount() != 0) {
            OnStop(1);
        } else {
            CQV_Pub::PrintToLogFile(APP_ID_VDOPLY,
                                    "CQV_VideoPlayerDlg::Exit because NTDV_NOTIFY_PLAY_COMPLETE and no next file!\r\n");
            m_dlg.PostClose();
        }
        return;
    case NTDV_NOTIFY_VIDEO_DISPLAY_READY:
        qv::Log("CQV_VideoPlayerDlg::OnPlayerNotify: NTDV_NOTIFY_VIDEO_DISPLAY_READY!\r\n");
        // A console that the user has taken the keys into, or opened a pop-up from, while the file opened
        // stays, and so does the one that shows the camera's film.
        if (const bool keep = std::exchange(m_keepsConsoleAtFirstPicture, false);
            m_dlg.m_ConsoleOSD.IsShown() && !m_dlg.m_console.IsBoxShown() && !m_dlg.m_console.IsInUse() && !keep)
            m_dlg.m_console.HideConsole();
        if (m_dlg.m_SubtitleOSD.IsValid()) {
            m_dlg.ShowExtSubtitleOSD(false);
            m_dlg.ShowExtSubtitleOSD(true);
        }
        return;
    case NTDV_NOTIFY_PLAY_FAIL:
        qv::Log("CQV_VideoPlayerDlg::OnPlayerNotify: NTDV_NOTIFY_PLAY_FAIL!\r\n");
        OnStop(1);
        ErrorFileMsg();
        return;
    }
    qv::Log("CQV_VideoPlayerDlg::OnPlayerNotify, Notify = 0x%x!\r\n", static_cast<int>(notify));
}

void Playback::ErrorFileMsg()
{
    const auto& flags = g_AppConfig.VDOPLY.ERROR_FILE_FLAG;
    const bool tooMany = flags[kFailuresToSkip] >= 2 && m_uErrorFileCount >= 2;
    const bool unreadable = !StorageReads(m_dlg.CurrentPath());
    const std::string key = unreadable ? "UNREADABLE_FILE" : tooMany ? "TOO_MANY_UNSUP_FILE" : "UNSUPPORTED_FILE";
    const auto text = [unreadable](const std::string& name) {
        return unreadable ? OwnText("MESSAGE", name) : PublicText("MESSAGE", name);
    };
    m_uErrorFileCount = 0;

    if (g_PubUI.COM.OSD_ONLY_FOR_CONSOLE) {
        m_dlg.m_console.HideConsole();
        m_dlg.FillBkgnd();
        CQV_DeviceAPI::HideMainOsd(false);
        CQV_MsgBoxDlg::MessageBox(text(key), MSGBOX_OK, m_dlg.m_hWnd);
        CQV_DeviceAPI::HideMainOsd(true);
        CQV_Pub::PrintToLogFile(APP_ID_VDOPLY,
                                "CQV_VideoPlayerDlg::Exit because ErrorFileMsg and OSD_ONLY_FOR_CONSOLE!\r\n");
        m_dlg.PostClose();
        return;
    }
    const UINT countdown = CountdownBits(flags[kCloseTime]);
    if (flags[kAskToGoOn] && m_dlg.m_pFileManage->GetFileCount() > 1) {
        UINT mode = kAskMode | countdown;
        if (!flags[kDefaultNo])
            mode |= MSGBOX_FOCUS_FIRST;
        m_dlg.m_console.ShowMsgBox(VDO_MSGBOX_UNSUPPORTED_ASK, text(key + "_ASK"), mode);
    } else {
        m_dlg.m_console.ShowMsgBox(VDO_MSGBOX_UNSUPPORTED_FILE, text(key), MSGBOX_OK | countdown);
    }
}

} // namespace qv::video
