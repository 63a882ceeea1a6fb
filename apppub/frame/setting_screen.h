// A screen of settings: selectors one below the other in a container, and three buttons (defaults, OK,
// cancel) in a row below it or in a column beside it, as the skin has them. The up and down keys go
// through the selectors and on to the buttons; OK and the exit key end the screen by the messages given.
#pragma once

#include "apppub/frame/screen.h"
#include "core/controls/button.h"
#include "core/controls/container.h"

#include <array>

namespace qv {

class SettingScreen : public Screen {
protected:
    /// What the three buttons post, in their order.
    struct ButtonMessages {
        UINT defaults = 0;
        UINT ok = 0;
        UINT cancel = 0;
    };

    SettingScreen(const DialogTraits& traits, HWND parent, ButtonMessages messages)
        : Screen(traits, parent), m_messages(messages)
    {
    }
    ~SettingScreen() override { m_container.RemoveAllControls(); }

    UINT FilterFlags() const override;
    /// The desktop's picture, and the public panel over the settings' client area.
    void DrawBackground() override;
    /// The container over the area, cut off where the buttons begin; it reports by `message`.
    [[nodiscard]] bool InitContainer(RECT area, UINT message);
    [[nodiscard]] bool InitButton();
    /// The container and the buttons.
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void MoveFocus(bool forward);
    ControlList Controls() { return {&m_container, &m_buttons[0], &m_buttons[1], &m_buttons[2]}; }

    CQV_Container m_container;
    /// Defaults, OK, cancel.
    std::array<CQV_Button, 3> m_buttons;

private:
    ButtonMessages m_messages;
};

} // namespace qv
