/*
 * Builds a game's captioned buttons and decides which input reaches them. HandleButtonGame tries
 * the key handler, then the touch handler, then the game's callback, and the first to return true
 * ends the search. The key handler's branches hang on whether a play key is mapped and whether a
 * button has the focus; it tells one press from a held key's repeats by the count in lParam.
 */
#include "games/common/game_buttons.h"

#include "apppub/pub/app_config.h"
#include "core/controls/control_images.h"
#include "core/state/app_key.h"
#include "core/state/messages.h"
#include "skeleton/program.h"

#include <algorithm>

namespace qv::games {

BUTTON_RES GameButtonLook()
{
    return {.module = nullptr,
            .normal = qv::control_image::kPlate,
            .focused = qv::control_image::kPlateFocused,
            .pressed = qv::control_image::kPlatePressed,
            .disabled = qv::control_image::kPlateDisabled};
}

bool CreateCaptionButtons(HWND parent, const ButtonLook& look, std::initializer_list<CaptionButton> rows)
{
    const BUTTON_RES plates = GameButtonLook();
    for (const CaptionButton& row : rows) {
        if (look.skipEmpty && (row.rect.cx == 0 || row.rect.cy == 0))
            continue;
        // A failure stops here: the buttons of earlier rows stay created and later rows are not
        // tried.
        if (!row.button.Create(parent, {.bkgndDC = look.background, .rect = row.rect.ToRect()}, &plates))
            return false;
        row.button.SetText(g_AppLangIni.ReadText(look.section, row.caption));
        row.button.AttachMessage(row.message);
        if (!look.takesFocus)
            row.button.DisableFocus();
    }
    return true;
}

bool AnyTakesFocus(const qv::ControlList& buttons)
{
    return std::ranges::any_of(buttons, [](const CQV_CtnControl* button) {
        return button && button->IsValid() && !button->IsFocusDisabled();
    });
}

bool IsKeyPress(const MSG& msg)
{
    // The message filter counts a held key's key-downs in lParam, and gives its last key-up the count.
    constexpr LPARAM kFirstHeldKeyDown = 1;
    // A key held for three counts comes as key-downs 1, 2, 3 and a key-up with 3, of which only
    // the first is a press; a tap is a key-up with 0.
    return (msg.message == WM_KEYUP && msg.lParam == 0)
           || (msg.message == WM_KEYDOWN && msg.lParam == kFirstHeldKeyDown);
}

bool KeyPresses::BeganHere(const MSG& msg)
{
    // The message filter counts a held key's key-downs in lParam, and gives its last key-up the count;
    // a short press is its key-up alone, with none.
    constexpr LPARAM kFirstHeldKeyDown = 1;
    if (msg.message == WM_KEYDOWN) {
        if (msg.lParam <= kFirstHeldKeyDown) {
            m_held.insert(msg.wParam);
            return true;
        }
        // A repeat counts only if its first key-down was recorded here: when a box took count 1,
        // count 2 finds nothing in the set and is refused.
        return m_held.contains(msg.wParam);
    }
    // Erasing both answers and forgets the key, so the next hold has to begin here again.
    if (msg.message == WM_KEYUP && msg.lParam != 0)
        return m_held.erase(msg.wParam) != 0;
    return true;
}

bool HandleButtonKeys(HWND window, const MSG& msg, const qv::ControlList& buttons, const ButtonKeys& keys)
{
    const auto& mapping = g_AppConfig.KEY_MAPPING;
    const bool hasPlayKey = mapping.PLAY_KEY != APP_KEY_NONE;
    const bool press = IsKeyPress(msg);
    // Negative when no button has the focus. Read once, so the branches below judge the state from
    // before this key.
    const int focus = CQV_Button::BtnListGetFocID(buttons);
    const auto pressFocused = [&] {
        if (keys.boardTakesKeys)
            buttons[focus]->Focused(/*focus=*/false, /*redraw=*/true);
        PostMessage(window, buttons[focus]->GetMessageID(), 0, 0);
    };
    const WPARAM key = msg.wParam;
    if (key == APP_KEY_ESC) {
        if (hasPlayKey) {
            // The question that comes takes the keys, and so the focus: no mark stays on a button under it.
            if (press && focus >= 0)
                buttons[focus]->Focused(/*focus=*/false, /*redraw=*/true);
            if (press)
                PostMessage(window, keys.exitMessage, 0, 0);
        } else if (press && focus >= 0) {
            // Without a play key the exit key switches the buttons on and off: it drops the focus,
            // or gives it to the first button.
            buttons[focus]->Focused(/*focus=*/false, /*redraw=*/true);
        } else if (press && !buttons.empty()) {
            buttons[0]->Focused(/*focus=*/true, /*redraw=*/true);
        }
        return true;
    }
    if (key == mapping.POPMENU_KEY) {
        // With a play key this key steps into the buttons and out again. Without one it presses
        // the focused button, and with none focused it falls through to the false below, left to
        // the caller.
        if (focus >= 0) {
            if (press && hasPlayKey)
                buttons[focus]->Focused(/*focus=*/false, /*redraw=*/true);
            else if (press)
                pressFocused();
            return true;
        }
        if (hasPlayKey) {
            if (press)
                CQV_Button::BtnListMoveFocus(buttons, /*forward=*/true, /*wrap=*/true);
            return true;
        }
    }
    if (!keys.directions || focus < 0)
        return false;
    if (key == APP_KEY_DOWN || key == APP_KEY_RIGHT || key == APP_KEY_UP || key == APP_KEY_LEFT) {
        // There is no test for a press here, so a held key's repeats keep moving the focus.
        CQV_Button::BtnListMoveFocus(buttons, /*forward=*/key == APP_KEY_DOWN || key == APP_KEY_RIGHT,
                                     /*wrap=*/hasPlayKey);
        return true;
    }
    if (key == APP_KEY_OK) {
        if (press)
            pressFocused();
        return true;
    }
    return false;
}

bool HandleButtonTouch(const qv::ControlList& buttons, MSG& msg)
{
    if (!g_AppConfig.SUPPORT_TOUCH || !CQV_Button::BtnListPreTranslateMessage(buttons, msg))
        return false;
    if (msg.message == WM_LBUTTONUP) {
        for (CQV_CtnControl* button : buttons) {
            if (button && button->IsFocused())
                button->Focused(/*focus=*/false, /*redraw=*/true);
        }
    }
    return true;
}

bool HandleButtonGame(HWND window, MSG& msg, const qv::ControlList& buttons, const ButtonKeys& keys,
                      const std::function<bool(const MSG&)>& game)
{
    if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && HandleButtonKeys(window, msg, buttons, keys))
        return true;
    if (HandleButtonTouch(buttons, msg))
        return true;
    if (game(msg))
        return true;
    return PUB_IsKeyMessage(msg);
}

} // namespace qv::games
