// A second, plain play screen over the optional player library. It plays the fixed test media of
// the flash disk, shows position and rate, changes the rate with the seek buttons, plays short
// sound effects with the capture button, and closes on a double tap. Without the library it shows
// its console and does nothing else.
#pragma once

#include "apppub/frame/dialog.h"
#include "apppub/media/player_state.h"
#include "core/controls/container.h"
#include "core/controls/icon.h"
#include "core/frame/sys_busy.h"
#include "core/frame/window.h"
#include "core/graphics/dd_overlay.h"
#include "core/graphics/ibitmap.h"
#include "video/player2/player_library.h"
#include "video/player2/second_player.h"
#include "video/video_ui.h"

#include <memory>
#include <optional>

class CQV_VideoPlayer2Dlg : public qv::Dialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_VideoPlayer2Dlg";

    explicit CQV_VideoPlayer2Dlg(HWND parent = 0);
    ~CQV_VideoPlayer2Dlg() override;

private:
    RECT Placement() const override;
    [[nodiscard]] bool InitControls() override;
    void Draw(HDC dc) override;
    /// The screen in the layout's background colour, drawn at once.
    void FillBkgnd();
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override;

    [[nodiscard]] bool InitWindow();
    void InitVdo();
    /// The words of the position line in the user's language.
    void InitWords();
    [[nodiscard]] bool InitContainer();
    [[nodiscard]] bool InitConsoleOSD();
    void AttachConsole();
    void ShowConsole();
    void OnPlay();
    void OnRate(bool faster);
    void OnSoundEffect();
    void OnTap();
    /// The media has played to its end.
    void OnEnd();
    /// Where the picture is seen: the screen less the frame and the console.
    RECT PictureArea() const;
    bool IsOnConsole(POINT point) const;
    void UpdatePlayButton();
    void StartBusy();
    void EndBusy();
    void InitStateIcon();
    void UpdateStateIcon();
    bool HasPlayer() const { return m_hPlayer != 0; }
    /// Tells the device whether the library's playback goes on, so that it is heard.
    void NotePlayback(bool started);

    CQV_DDOVERLAY m_ConsoleOSD;
    CQV_DDOVERLAY m_BusyOSD;
    CQV_SysBusy m_SysBusy;
    SYSBUSY_ADVPM m_busyLook;
    CQV_Icon m_StateIcon;
    int m_nStateIconCtnID = -1;
    CQV_Window m_Window;
    CQV_Container m_Container;
    CQV_IBitmap m_ConsoleBkgnd;
    std::array<std::unique_ptr<CQV_Button>, VDO_BTN_NUM> m_pConsoleBtn;
    MEDIA_PLAYER_STATE m_nPlayState = MEDIA_PLAYER_IDLE;
    int m_nScreenCx = 0;
    int m_nScreenCy = 0;
    int m_nConsoleX = 0;
    int m_nConsoleY = 0;
    bool m_bConsoleDetached = true;
    HMODULE m_hPlayerLib = nullptr;
    qv::video::PlayerLibrary m_library;
    qv::video::SPlayerHandle m_hPlayer = 0;
    DWORD m_uRate = 100;
    DWORD m_uVolume = 95;
    DWORD m_uDurationSec = 0;
    DWORD m_uDurationMs = 0;
    qv::video::PlaybackWords m_words;
    bool m_bTimerRunning = false;
    std::optional<DWORD> m_lastTapTick;
    DWORD m_uEffectCount = 0;
    /// The library plays the media, or holds it paused.
    bool m_bLibraryPlays = false;
};
