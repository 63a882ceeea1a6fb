// The core library with the built skin and language, without the application library, and a screen for its controls:
//
//     class Button : public qv::CoreTest {};
//
//     TEST_F(Button, ClicksWhenTapped)
//     {
//         CQV_Button button;
//         button.Create(Window(), {.bkgndDC = Background(), .rect = RECT::At(10, 10, 100, 48)});
//         button.AttachMessage(kMessage);
//         Host(button);
//         Tap({20, 20});
//         EXPECT_THAT(TakePosted(), Contains(Posted{kMessage, CTL_NOTIFY_CLICK}));
//     }
//
// Screenshot("name") writes name.png into the folder that QV_SCREENSHOTS names; QV_SKIN and QV_LANGUAGE choose
// another skin and language to look at.
#pragma once

#include "core/state/app_key.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "platform/window/message.h"

#include <gmock/gmock.h>

namespace qv {

/// Loads layout, bitmaps, public images and texts into the core library, and resets its parameters and input state.
void LoadCoreForTest();

struct Posted {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    friend bool operator==(const Posted&, const Posted&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Posted& posted);
};

class CoreTest : public ::testing::Test {
protected:
    using Posted = qv::Posted;

    static constexpr SIZE kScreen{800, 480};
    static constexpr UINT kMessage = WM_APP + 1;

    CoreTest();
    ~CoreTest() override;

    /// A shown window over the whole screen, and its background in the skin's ground colour.
    HWND Window() const;
    HDC Background() const;

    /// Offers the window's messages to the control from now on, and draws it. It must outlive the last input.
    template <typename Control>
    void Host(Control& control)
    {
        Host([&control](MSG& msg) { return control.PreTranslateMessage(msg); });
        control.Update();
    }
    void Host(std::function<bool(MSG&)> filter);
    /// Forgets the hosted controls and wipes the screen.
    void Clear();

    // Input, as it leaves the global filter. Each tells whether a control took its last message.

    bool Press(APP_KEY key);
    /// That many counted key-downs.
    bool Hold(APP_KEY key, int count);
    bool PenDown(POINT point);
    bool PenMove(POINT point);
    bool PenUp(POINT point);
    bool Tap(POINT point);
    /// A stroke in even steps, stamped as if it had taken that long.
    bool Drag(POINT from, POINT to, DWORD durationMs = 400);
    /// The desktop's ticks while the pen is held.
    void LongPressTicks(int count);
    bool Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    /// The messages that were posted to the window and that no control took, since the last call.
    std::vector<Posted> TakePosted();
    /// The texts drawn since the last call, in UTF-8.
    static std::vector<std::string> TakeTexts();
    static COLORREF Pixel(POINT point);
    /// The screen's pixels within a rectangle, to compare with those of another moment.
    static std::vector<COLORREF> Pixels(const RECT& rect);
    static void Screenshot(std::string_view name);

private:
    class Screen;
    bool Pen(UINT message, POINT point, DWORD time);

    std::unique_ptr<Screen> m_screen;
};

} // namespace qv
