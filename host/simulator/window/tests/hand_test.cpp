/*
 * Drives the hand with mouse positions, buttons and times, and checks the input that reaches a
 * real window of the platform. The window's handlers write each message into one string, which
 * Input collects after pumping the queue, so a test compares both content and order. Times are
 * plain numbers passed in, so no test has to wait for a hold.
 */
#include "host/simulator/window/hand.h"
#include "platform/graphics/display.h"
#include "platform/text/format.h"
#include "platform/window/input.h"
#include "platform/window/wnd.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

namespace qv::simulator {
namespace {

/// A hand on a window of twice the natural size, with 100 spare pixels at each side, and a program that notes its
/// input.
class HandTest : public testing::Test {
protected:
    HandTest()
    {
        EXPECT_TRUE(m_window.CreateWindow(RECT::Of(kPanelSize)));
        m_window.ShowWindow(SW_SHOW);
        m_window.On(WM_KEYDOWN, [this](WPARAM code) { m_input += Format("held %d;", code); });
        m_window.On(WM_KEYUP, [this](WPARAM code) { m_input += Format("key %d;", code); });
        m_window.On(WM_LBUTTONDOWN, [this](POINT at) { m_input += Format("down %d,%d;", at.x, at.y); });
        m_window.On(WM_MOUSEMOVE, [this](POINT at) { m_input += Format("move %d,%d;", at.x, at.y); });
        m_window.On(WM_LBUTTONUP, [this](POINT at) { m_input += Format("up %d,%d;", at.x, at.y); });
    }

    // Empties the record as well, so each expectation covers what came since the last call.
    std::string Input()
    {
        PumpMessages();
        return std::exchange(m_input, {});
    }

    const SIZE m_natural = CasingLayout::NaturalSize(kPanelSize);
    const CasingLayout m_layout{kPanelSize, {2 * m_natural.cx + 200, 2 * m_natural.cy}};
    Hand m_hand;

private:
    CWnd m_window;
    std::string m_input;
};

TEST_F(HandTest, TheMouseIsThePenAndStaysOnTheScreen)
{
    const POINT corner = m_layout.Screen().TopLeft();
    m_hand.MouseMove(m_layout, corner);
    // At twice the size, 21 and 40 pixels from the corner are 10 and 20 on the screen. The next
    // move, far outside, is held at the edge, 799 and 0.
    m_hand.MouseDown(m_layout, corner + POINT{21, 40}, 0);
    m_hand.MouseMove(m_layout, {9999, -50});
    m_hand.MouseUp();
    EXPECT_EQ(Input(), "down 10,20;move 799,0;up 799,0;");

    // One pixel outside the corner, a press is no longer the pen's.
    m_hand.MouseDown(m_layout, corner - POINT{1, 1}, 0);
    m_hand.MouseUp();
    EXPECT_EQ(Input(), "");
}

TEST_F(HandTest, AShortPressIsAReleaseAloneAndAHoldRepeats)
{
    const StripButton* const ok = ButtonForShortcut(SDLK_KP_ENTER);
    m_hand.Press(ok, 0);
    m_hand.Repeat(platform::kKeyHoldDelayMs - 1);
    m_hand.Release(ok);
    EXPECT_EQ(Input(), "key 4;");

    m_hand.Press(ok, 0);
    m_hand.Repeat(*m_hand.NextRepeat());
    EXPECT_EQ(Input(), "held 4;");
    m_hand.Repeat(*m_hand.NextRepeat());
    // Letting go sends the release, so the Release after it must add nothing.
    m_hand.LetGo();
    m_hand.Release(ok);
    EXPECT_EQ(Input(), "held 4;key 4;");
    EXPECT_FALSE(m_hand.NextRepeat());
}

TEST_F(HandTest, EveryButtonHasAPlaceAndAShortcutOfItsOwn)
{
    for (const StripButton& button : StripButtons()) {
        EXPECT_EQ(ButtonForShortcut(button.shortcut), &button);
        const bool wasOn = button.IsOn();
        m_hand.MouseDown(m_layout, m_layout.FromStrip(button.place).Center(), 0);
        EXPECT_EQ(m_hand.Pressed(), &button);
        m_hand.MouseUp();
        // Both sides must agree: a click leaves a key's state as it was, and changes that of a
        // plug, a switch or the tilt.
        EXPECT_EQ(button.IsOn() == wasOn, std::holds_alternative<Key>(button.action));
    }
}

} // namespace
} // namespace qv::simulator
