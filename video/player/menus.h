// The pop-up menu of the play screen, and the settings that it and the console's buttons change.
#pragma once

#include "core/graphics/ddraw_hdc.h"
#include "core/lists/pop_menu_data.h"

#include <string>

class CQV_VideoPlayerDlg;

namespace qv::video {

/// A file of 9 s or less cannot be played from a typed time: it offers no such item, and the button does nothing.
bool CanPlayFromATime(DWORD duration);

class Menus {
public:
    explicit Menus(CQV_VideoPlayerDlg& dialog) : m_dlg(dialog) {}

    /// Makes the menu control and fills the levels that do not change while the screen shows.
    [[nodiscard]] bool InitPopMenu();
    void OpenMenu(CQV_PopMenuData& menu);
    /// The menu key: opens the main level, filled for what plays now, or puts the menu away.
    void OnPopMenu();
    void OnPopMenuNotify();

    // The settings, from a menu (CTL_NOTIFY_CHANGED with the value) or a button (CTL_NOTIFY_CLICK: the next)
    void OnRepeatMode(WPARAM code, LPARAM value);
    void OnFitMode(WPARAM code, LPARAM value);
    void OnSubtitleFont(WPARAM code, LPARAM value);
    void OnSubtitleColor(WPARAM code, LPARAM value);
    void OnBalance(WPARAM code, LPARAM value);
    void OnFmTransfer();
    void OnCapture(WPARAM code);
    void NextSubtitleTrack();
    void NextAudioTrack();

    // Playing from a time typed in the number editor
    void OnTimePlay();
    void OnEditNumOK();

private:
    RECT GetPopMenuRect(int items) const;
    /// The label of an audio track: its name, or its number where the name says it is undetermined.
    std::u16string AudioTrackLabel(DWORD track) const;

    CQV_VideoPlayerDlg& m_dlg;
    /// A copy of what the console overlay shows as a pop-up (the menu, the number editor) opens over it:
    /// their rounded edges are blended over that, not over the overlay's key colour.
    bool CopyConsoleBeneath();

    /// What the console overlay showed where a pop-up opens.
    CQV_DDrawHDC m_PopUpBkgnd;
    CQV_PopMenuData m_MenuMain, m_MenuRepeat, m_MenuFit, m_MenuBalance, m_MenuSubtitle, m_MenuAudio, m_MenuSubtitleFont,
        m_MenuSubtitleColor, m_MenuCapture, m_MenuBrightness;
    /// The time in the number editor, "hh:mm:ss".
    std::u16string m_szTimeText;
};

} // namespace qv::video
