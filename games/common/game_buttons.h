// The games' own buttons: made from a table, and driven by the keys where the device has no touch
// screen or has no play key.
#pragma once

#include "core/controls/button.h"
#include "core/ini/layout_types.h"
#include "platform/window/message.h"

#include <functional>
#include <set>

namespace qv::games {

struct CaptionButton {
    CQV_Button& button;
    const QV_RECT& rect;
    /// Its caption's key in the game's language file.
    std::string_view caption;
    UINT message;
};

struct ButtonLook {
    HDC background = nullptr;
    std::string_view section;
    /// A rectangle of no width or height makes no button.
    bool skipEmpty = false;
    bool takesFocus = true;
};

/// Every game's worded buttons wear one look, whatever they stand on: a solid plate that the focus rings
/// in the accent, as the system's plates are, and that a press fills.
BUTTON_RES GameButtonLook();

[[nodiscard]] bool CreateCaptionButtons(HWND parent, const ButtonLook& look, std::initializer_list<CaptionButton> rows);

struct ButtonKeys {
    /// Posted by the exit key where there is a play key.
    UINT exitMessage = 0;
    /// The direction keys move the focus, and OK presses the focused button.
    bool directions = true;
    /// A button that OK presses gives the keys to the board, which takes them; a board without a key
    /// cursor takes none, and the button keeps them.
    bool boardTakesKeys = true;
};

/// Whether any of the buttons can take the focus: where none can, the menu and exit keys act at once.
bool AnyTakesFocus(const qv::ControlList& buttons);

/// Whether a key message presses its key: a short press is its key-up alone, and a held key presses
/// once, by its first key-down; neither its repeats nor the key-up that ends it (which some games let
/// through) press again.
bool IsKeyPress(const MSG& msg);

/// Keeps a press that began in a box over the game from going on in the game once the box has closed.
/// A box that closes on a held key's first key-down leaves its further key-downs, and the key-up that
/// ends it, to the window beneath: these are not the game's.
class KeyPresses {
public:
    /// False for a key message of a press whose first message this window did not see. Other messages
    /// are the window's own.
    bool BeganHere(const MSG& msg);

private:
    std::set<WPARAM> m_held;
};

/// The exit key, the menu key and, with a focused button, the direction and OK keys. True when taken.
/// A held key moves the focus on; a press acts once (IsKeyPress).
bool HandleButtonKeys(HWND window, const MSG& msg, const qv::ControlList& buttons, const ButtonKeys& keys);

/// Offers a touch to the buttons where the device has a touch screen; true when one took it. A tap ends
/// with no button focused, as a press by the keys does, so that no focus stays behind what it opened.
bool HandleButtonTouch(const qv::ControlList& buttons, MSG& msg);

/// A game screen with buttons: its buttons' keys and touches come first, then the game's own input. A key
/// that none of them takes goes no further. True when taken.
bool HandleButtonGame(HWND window, MSG& msg, const qv::ControlList& buttons, const ButtonKeys& keys,
                      const std::function<bool(const MSG&)>& game);

} // namespace qv::games
