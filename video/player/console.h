// The console over the picture, the message boxes in it, and the screen's input.
#pragma once

#include "core/graphics/ibitmap.h"
#include "video/video_ui.h"

#include <string_view>

class CQV_VideoPlayerDlg;

namespace qv::video {

class Console {
public:
    explicit Console(CQV_VideoPlayerDlg& dialog) : m_dlg(dialog) {}

    // Making it
    [[nodiscard]] bool InitContainer();
    [[nodiscard]] bool InitTimeProg();

    // Showing and hiding
    void ShowConsole(bool now = false);
    void HideConsole(bool now = false);
    /// Hides the console with what stands over it; true when it was shown.
    bool FadeConsoleAway(bool now = false);
    /// Starts the time without input, after which the console hides, again.
    void Rearm();
    /// Shows the console and keeps it in sight until the user first touches the screen or presses a key.
    void ShowUntilInput();
    bool IsHeldUntilInput() const { return m_heldUntilInput; }
    /// A pop-up in front has the keys: the console's focus mark goes until the menu key brings it back.
    void SetFocusAside();
    void MoveKeyFocus();
    void HidePopUps();
    /// Draws the frame and the buttons again, over what a pop-up has left.
    void RedrawConsole();
    /// Draws the box, the time editor and the menu that show again, over a control of the console beneath them.
    void RedrawPopUps();

    // The buttons
    void UpdatePlayButton(bool redraw);
    void SetButtonImages(VDO_CONSOLE_BTN row, UINT normal, bool redraw);
    /// The button shows `normal` at rest and `lit` where it is focused or pressed.
    void SetButtonImages(VDO_CONSOLE_BTN row, UINT normal, UINT lit, bool redraw);
    void UpdateSettingButtons(bool redraw);
    /// The button that goes to a time is drawn disabled while what plays is too short to take one.
    void UpdateTimeButton(bool redraw);
    /// The seek buttons are drawn disabled while a seek cannot start: paused, or too near an end of the clip.
    void UpdateSeekButtons(bool redraw);
    /// After a setting button was pressed from the keys: the state icon tells the new value.
    void ShowPressedSetting();

    // The message boxes
    void ShowMsgBox(UINT id, std::u16string_view text, UINT mode, bool unique = false);
    /// `startsFile`: the answer to the resume question starts the file, unless another start is under way.
    void OnMsgBoxNotify(LPARAM button, bool startsFile = true);
    bool IsBoxShown() const;
    /// The keys are in the console, or a pop-up stands in it.
    bool IsInUse() const;

    /// Keys, touches and the controls' own filters, as the dialog is given them; true consumes the message.
    bool HandleInput(MSG& msg);
    /// The message with its point moved into the console overlay.
    MSG InOverlay(MSG msg) const;

private:
    void AddConsoleButton(VDO_CONSOLE_BTN row);
    bool HandlePopUps(MSG& msg);
    bool HandleVolumeKey(const MSG& msg);
    bool HandleKeyDown(const MSG& msg);
    bool HandleKeyUp(const MSG& msg);
    bool HandleConsoleTouch(MSG& msg);

    CQV_VideoPlayerDlg& m_dlg;
    CQV_IBitmap m_ConsoleBkgnd;
    int m_nSavedFocus = 0;
    bool m_heldUntilInput = false;
};

} // namespace qv::video
