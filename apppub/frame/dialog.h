// The base of every dialog of the system. It places and shows the window, passes each message through
// the global filter, blocks input until the first erase, draws without flicker or with a slide, and
// closes on WM_PUB_CLOSE_WND. A dialog adds InitControls, Draw and HandleMessage, and binds its own
// messages with On(). For one that fills the screen under a title bar, see screen.h.
#pragma once

#include "apppub/pub/pub.h"
#include "platform/window/dialog.h"

namespace qv {

struct DialogTraits {
    /// The class's name, for the log.
    std::string_view name;
    /// What other programs find the window by; empty for none.
    std::u16string_view title;
    /// Its id on the stack of dialogs; with 0 it is not on the stack, and appears without a slide.
    WORD slideId = 0;
    /// PRETRANS_ flags.
    UINT filterFlags = 0;
    /// What DoModal gives after WM_PUB_CLOSE_WND.
    int closeResult = IDOK;
    bool topmost = false;
    /// Opens with YieldToBackgroundMusic.
    bool yieldsToMusic = false;
    /// Begins as a picture of the screen beneath it, which shows where the dialog draws nothing of its own.
    bool showsScreenBeneath = false;
    /// Its own rules say when the volume keys act. Otherwise a volume key sets the volume and shows the volume
    /// pop-up before the dialog sees it, whatever the screen in front is.
    bool ownsVolumeKeys = false;
};

/// While music plays, lowers the calling thread's priority and pauses for a moment.
void YieldToBackgroundMusic();

/// The application area on the screen as it is turned now.
RECT ApplicationArea();

/// For dialogs of which the whole system has at most one: brings it to the front if it is open.
bool ActivateIfOpen(std::u16string_view title);

class Dialog : public CDialog {
public:
    /// What the entry of such a dialog gives when it was open already.
    static constexpr int kAlreadyOpen = -1;
    /// What the entries of menus give when the user has left them, and when they could not open.
    static constexpr int kNoChoice = -1;
    static constexpr int kWrongParameter = -2;

    bool PreTranslateMessage(MSG& msg) override;

    void PostClose() const { PostMessage(WM_PUB_CLOSE_WND); }
    /// Delivers a command once a pop-up has closed and the screen beneath it is whole again.
    void PostAfterErase(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        CQV_Pub::PostMessageInEraseBkgnd(m_hWnd, message, wParam, lParam);
    }

protected:
    explicit Dialog(const DialogTraits& traits, HWND parent = 0, std::string_view logTag = QV_LOG_TAG);

    /// On the screen.
    virtual RECT Placement() const { return ApplicationArea(); }
    /// Builds backgrounds and controls and starts timers, in a window that is shown and still has the old
    /// pixels. False closes the dialog.
    [[nodiscard]] virtual bool InitControls() = 0;
    /// Draws the whole dialog, in window coordinates, over what the window shows now.
    virtual void Draw(HDC dc) = 0;
    /// Keys, touches and the controls' own filters. True consumes the message; keys never go further.
    virtual bool HandleMessage(MSG& msg) = 0;

    virtual UINT FilterFlags() const { return m_traits.filterFlags; }
    /// Sees what the global filter has let through. Passes top-bar updates on to a window with a top bar.
    virtual bool Route(MSG& msg);
    /// WM_PUB_CLOSE_WND with a wParam of 0. Timers end with the window.
    virtual void OnCloseWnd(LPARAM /*lParam*/) { EndDialog(m_traits.closeResult); }
    /// An erase, unless the system is returning home. By default it slides the dialog in or redraws it.
    virtual void EraseBkgnd();
    /// A dialog of this process above this one has taken the keys (`taken`), or has closed. Meanwhile the
    /// controls show no focus: those that could are `drawn` so already, else by default the dialog draws itself
    /// anew before the other one shows. A game or a screen that runs by a timer pauses here, and goes on when
    /// the keys come back.
    virtual void OnKeysTaken(bool taken, bool drawn);

    /// Binds a control's message, of which only the click matters. The action may take the lParam.
    template <typename Action>
    void OnClick(UINT message, Action action)
    {
        On(message, [action](WPARAM code, [[maybe_unused]] LPARAM value) {
            if (code != CTL_NOTIFY_CLICK)
                return;
            if constexpr (std::is_invocable_v<Action, LPARAM>)
                action(value);
            else
                action();
        });
    }

    /// Logs the class, OnInitDialog and the step when that has failed.
    bool Step(std::string_view step, bool succeeded) const;
    /// Draws off screen and shows the result in one blit.
    void Redraw();
    /// WM_PUB_POP_PUB_DLG for a pop-up: it closes, and its parent opens the public dialog.
    void GiveWayToPubDlg(WPARAM param, LPARAM dialogId);

    bool OnInitDialog() override;
    void OnEraseBkgnd() override;

    const DialogTraits m_traits;

private:
    /// A volume key, for a dialog that has no rules of its own for it.
    bool TakeVolumeKey(const MSG& msg);
    /// Covers the window beneath, if it is of this process, until this one's window has gone.
    void TakeKeysFromOwner();

    std::string_view m_logTag;
    bool m_ready = false;
};

} // namespace qv
