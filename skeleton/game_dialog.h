// The main dialog of a game: the whole screen is its own, with no title bar. The top bar's updates go on
// to the desktop, the exit key asks whether to leave, and the screen saver and the automatic key lock keep
// away while the game is in front. The game's timers hold while anything else is in front of it.
#pragma once

#include "apppub/frame/dialog.h"
#include "core/graphics/ddraw_hdc.h"
#include "skeleton/main_dialog.h"

#include <optional>

namespace qv {

class GameDialog : public Dialog {
protected:
    /// `exitMessage` is the game's own command to leave: its exit button, its menu and the exit key post it.
    GameDialog(const DialogTraits& traits, UINT exitMessage, std::string_view logTag = QV_LOG_TAG);

    /// The controls, once the background stands. False closes the dialog.
    [[nodiscard]] virtual bool InitContent() = 0;
    /// Over the background.
    virtual void DrawContent(HDC dc) = 0;
    /// Fills m_bkgndDC, which is as large as the screen: by default with the desktop's picture.
    virtual void DrawBackground();

    /// Asks whether to leave the game; only yes closes it.
    void ConfirmExit();

    /// Whether the game has the front: any window before it holds the game, be it the game's own menu or
    /// box, the system's (an alarm, a USB question, the key lock, the volume) or another program's.
    [[nodiscard]] bool IsInFront() const;
    /// A timer of the game's, only while it is in front: its clock, its falls and its blinks stand behind
    /// anything else and go on where they were once the game is in front again.
    virtual void OnPlayTimer(UINT /*id*/) {}
    /// The tick count less the time the game stood behind another window, as its timers notice it: a game
    /// that times its steps by it takes up each where it stood.
    [[nodiscard]] DWORD PlayTime() const;

    bool OnInitDialog() override;
    [[nodiscard]] bool InitControls() override;
    void Draw(HDC dc) override;
    /// The exit key asks, unless HandleMessage takes it.
    bool Route(MSG& msg) override;
    void EraseBkgnd() override;
    void OnTimer(UINT id) final;
    void OnCloseWnd(LPARAM lParam) override;

    CQV_DDrawHDC m_bkgndDC;

private:
    UINT m_exitMessage;
    /// Since the first tick that found the game behind another window.
    std::optional<DWORD> m_heldSince;
    DWORD m_heldMs = 0;
};

} // namespace qv
