/*
 * Holds what the reading screens share: turning the display, building the frame, and handling
 * power, keys, music and page taps. The functions keep no state of their own and work on the
 * global UI settings and on system-wide switches. TurnDisplay, KeepAwake and BlockCameraKeys
 * change such switches, and LeaveReading sets them back, so it belongs at the end of reading.
 */
#include "ebook/reader/book_screen.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/screen/slides.h"
#include "core/frame/window.h"
#include "core/state/top_bar.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/texts.h"
#include "platform/kernel/thread.h"

namespace qv::ebook {

// Only the lowest bit of the difference counts: with a default of 0, orientations 1 and 3 are
// turned and 2 is not, as its sides are not swapped.
bool IsTurned(DWORD orientation)
{
    return (orientation ^ g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation]) & 1;
}

// A display of 480 by 272 gives a turned page of 272 by 480.
SIZE PageSize(bool turned)
{
    const SIZE size = g_PubUI.LCD.SIZE;
    return turned ? SIZE{size.cy, size.cx} : size;
}

DWORD DeviceOrientation()
{
    return g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation];
}

bool TurnDisplay(DWORD orientation)
{
    // Slides stay disabled even after a turn back to the default; only LeaveReading enables them
    // again.
    if (orientation != DeviceOrientation())
        CQV_DialogSlide::Disable(true);
    return CQV_DeviceAPI::SetLcdOrientation(static_cast<int>(orientation), g_EBookUI.EBKDSP.ROTATE_MODE[kRotateMode]);
}

bool InitReadingFrame(CQV_Window& frame, HWND window, HDC background, bool turned, ICON_BAR_MODE mode)
{
    const UINT type = WINDOW_ICONBAR | WINDOW_PATH_TEXT | WINDOW_VOLUME_BTN | (turned ? WINDOW_ROTATED : WINDOW_PLAIN);
    if (!frame.Create(window, background, type))
        return false;

    // The titles are the desktop's to fill in, and there may be no desktop.
    const std::u16string_view title = g_InbuiltAppTitleList[g_NotebookMode ? APP_ID_NOTEBOOK : APP_ID_EBOOK];
    frame.SetTitleText(title.empty() ? ModeText("EBOOK_LIST") : std::u16string(title));
    const auto& ui = g_EBookUI.EBKDSP;
    CQV_Pub::InitPlayerWindowIconList(frame, CONSOLE_BTN_TABLE, ui.ICONBAR_ICON_LIST, ui.LeftFlags(), g_hEBookRes,
                                      mode);
    return true;
}

void KeepAwake(bool reading)
{
    constexpr BYTE kNotWhileReading = 2;

    CQV_Pub::DisableAutoScrnSaver(reading);
    const auto& lock = g_PubUI.KEY_LOCK.SUPPORT;
    // While reading, the key lock is suspended only if both settings are 2; with 2 and 1 it stays
    // on. On leaving, it is restored whatever they say.
    if (!reading || (lock[kKeyLockWhere] == kNotWhileReading && lock[kKeyLockScreenWhere] == kNotWhileReading))
        CQV_Pub::DisableAutoKeyLock(reading);
}

void BlockCameraKeys()
{
    if (!g_AppConfig.CAMERA.CAN_RUN_ANYTIME)
        CQV_Pub::SetPubPreTranslateFlag(PRETRANS_NO_CAMERA_KEYS);
}

void LeaveReading()
{
    CQV_DialogSlide::Disable(false);
    CQV_Pub::SetPubPreTranslateFlag(0);
    KeepAwake(false);
}

void CommandMusicPlayer(UINT message)
{
    constexpr int kAlone = 250;
    constexpr int kBelowMusic = 253;

    // Read before the message is posted, because the player may change the state in response.
    const bool silences = message == WM_PUB_BKGND_PLAY_TOGGLE && CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING);
    // In Windows CE a lower number is a higher priority: 250 when the command stops the music,
    // otherwise 253.
    CeSetThreadPriority(silences ? kAlone : kBelowMusic);
    CQV_Pub::PostMessageToWindow(message, u"CQV_AudioPlayerDlg");
}

// The volume call comes last because it has an effect: it runs only for a key press during
// playback with the option on.
bool ChangeMusicVolume(const MSG& msg)
{
    return msg.message == WM_KEYDOWN && g_AppSharedData.BKPLAY_STATE == APP_SHARED_DATA::kPlaying
           && g_AppConfig.VOL_BKPLAY_ADJUST && CQV_DeviceAPI::ChangeVolumeByKey(static_cast<UINT>(msg.wParam));
}

bool IsOnRemovedStorage(std::u16string_view path, WPARAM attached, LPARAM storage)
{
    if (attached)
        return false;
    // Storage other than the SD card is taken to be a USB disk.
    return storage == EXT_STORAGE_SD_CARD ? CQV_FileManage::IsSdCardPath(path) : CQV_FileManage::IsUsbDiskPath(path);
}

int PageStepOfTap(int place, int length)
{
    // For a length of 480, places up to 159 go back, 160 to 320 do nothing, and 321 onwards go
    // forward.
    return place < length / 3 ? -1 : place > 2 * length / 3 ? 1 : 0;
}

} // namespace qv::ebook
