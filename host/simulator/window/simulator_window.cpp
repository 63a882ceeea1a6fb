/*
 * Runs the window's loop on the calling thread until the device is off. The other threads leave
 * the window alone: they push SDL events, which end the loop's wait. Each turn redraws what
 * differs from what is shown, sleeps until an event or a due moment, passes input to the hand and
 * lets it repeat a held key. Closing the window starts a series of power key presses, which the
 * same loop carries on.
 */
#include "host/simulator/window/simulator_window.h"

#include "host/simulator/window/casing.h"
#include "host/simulator/window/hand.h"
#include "host/simulator/window/host_window.h"
#include "host/simulator/window/power_key.h"
#include "platform/graphics/display.h"
#include "platform/graphics/monitor.h"
#include "platform/text/format.h"
#include "platform/window/input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace qv::simulator {
namespace {

using namespace platform;

// Handle has no case for it: its arrival alone ends the wait, and the next Refresh looks for what
// changed.
constexpr Uint32 kWakeEvent = SDL_USEREVENT;
constexpr Uint32 kDeviceOffEvent = SDL_USEREVENT + 1;

/// A program draws a frame in many calls; looking more often than this would only slow it down.
constexpr Uint32 kShortestFrameMs = 8;

std::int64_t Now()
{
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

void Push(Uint32 type)
{
    SDL_Event event{.type = type};
    SDL_PushEvent(&event);
}

/// Wakes the window's loop after every change that a signal of the device announces.
class Watcher {
public:
    explicit Watcher(SharedSignal& signal)
        : m_signal(signal), m_thread([this](const std::stop_token& stop) { Watch(stop); })
    {
    }
    ~Watcher()
    {
        // The stop is requested before the signal, or the thread could wake, see no request and
        // wait again. The destructor of m_thread then joins it.
        m_thread.request_stop();
        m_signal.Notify();
    }

private:
    void Watch(const std::stop_token& stop)
    {
        // The count is read before the push and the pause, so a change that comes meanwhile makes
        // it differ by the time of Wait. The pause allows at most 125 wakes a second.
        for (DWORD seen = m_signal.Count(); !stop.stop_requested(); seen = m_signal.Count()) {
            Push(kWakeEvent);
            SDL_Delay(kShortestFrameMs);
            m_signal.Wait(seen);
        }
    }

    SharedSignal& m_signal;
    std::jthread m_thread;
};

/// The eye makes up for most of a dimmer light, so only the lowest levels look dark.
BYTE Brightness(const DisplayStatus& display)
{
    if (display.output != DisplayOutput::Panel)
        return 0xFF;
    // Level 100 gives 255, level 50 gives 232 and level 1 still 81. The formula would give 76 at
    // level 0, so a light that is off has its own case.
    return display.backLight == 0 ? 0
                                  : static_cast<BYTE>(0xFF * (1 - 0.7 * std::pow(1 - display.backLight / 100.0, 3)));
}

/// For two composed pictures.
bool LookAlike(const PixelView& one, const PixelView& other)
{
    return one.Size() == other.Size() && std::equal(one.bits, one.At(0, one.height), other.bits);
}

std::u16string Describe(const DisplayStatus& display)
{
    std::u16string text = Format(u"%d × %d  ·  ", display.size.cx, display.size.cy);
    if (display.rotation != 0)
        text += Format(u"Turned %d°  ·  ", display.rotation);
    if (display.output != DisplayOutput::Panel)
        return text + (display.output == DisplayOutput::Tv ? u"TV output" : u"HDMI output");
    return text + (display.backLight == 0 ? u"Back light off" : Format(u"Back light %d%%", display.backLight));
}

class SimulatorWindow {
public:
    explicit SimulatorWindow(const WindowHooks& hooks) : m_hooks(hooks) {}

    void Run()
    {
        const Watcher display(DisplayChanges());
        const Watcher hardware(GetHardware().changed);
        // Joining this thread after the loop does not hold Run up, since the loop runs until the
        // event that the thread pushes last.
        const std::jthread power([this] {
            m_hooks.waitUntilOff();
            Push(kDeviceOffEvent);
        });
        while (!m_deviceIsOff) {
            Refresh();
            SDL_Event event;
            // Waits for the first event and then empties the queue, so a burst of mouse moves
            // costs one redraw.
            for (int more = SDL_WaitEventTimeout(&event, MsUntilNextStep()); more; more = SDL_PollEvent(&event))
                Handle(event);
            m_hand.Repeat(Now());
            ContinuePowerOff();
        }
    }

private:
    CasingLayout Layout() const { return {m_screenSize, m_window.Size()}; }

    /// Negative when nothing is due.
    int MsUntilNextStep() const
    {
        const std::optional<std::int64_t> due = m_nextPowerPress ? m_nextPowerPress : m_hand.NextRepeat();
        return due ? static_cast<int>(std::max<std::int64_t>(*due - Now(), 0)) : -1;
    }

    void Handle(const SDL_Event& event)
    {
        switch (event.type) {
        case kDeviceOffEvent:
            m_deviceIsOff = true;
            break;
        case SDL_QUIT:
            BeginPowerOff();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window.event);
            break;
        case SDL_KEYDOWN:
            // The host's own key repeats are dropped, because the hand makes the repeats itself.
            // Releases are not filtered by modifiers, so a key let go while Ctrl is down is still
            // released.
            if (!event.key.repeat && !(event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)))
                m_hand.Press(ButtonForShortcut(event.key.keysym.sym), Now());
            break;
        case SDL_KEYUP:
            m_hand.Release(ButtonForShortcut(event.key.keysym.sym));
            break;
        case SDL_MOUSEMOTION:
            m_hand.MouseMove(Layout(), m_window.ToPixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                m_hand.MouseDown(Layout(), m_window.ToPixels(event.button.x, event.button.y), Now());
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                m_hand.MouseUp();
            break;
        }
    }

    void HandleWindowEvent(Uint8 what)
    {
        // Without the focus a key's release goes to another window, so the hand lets go now.
        if (what == SDL_WINDOWEVENT_FOCUS_LOST)
            m_hand.LetGo();
        else if (what == SDL_WINDOWEVENT_LEAVE)
            m_hand.MouseLeft();
        else
            m_needsPresenting = true;
    }

    /// Closing the window a second time does not wait for the device any longer.
    void BeginPowerOff()
    {
        // Tested before the next line sets m_nextPowerPress. The first closing grants 5 presses;
        // the second leaves none, so ContinuePowerOff cuts the power at once.
        m_powerPressesLeft = m_nextPowerPress ? 0 : kPowerPresses;
        m_nextPowerPress = Now();
    }

    // With the first press at 0 s the others follow at 3, 6, 9 and 12 s, and the power is cut at
    // 15 s if the device is still on. The cut is then repeated every 3 s until the device's end is
    // reported.
    void ContinuePowerOff()
    {
        if (m_deviceIsOff || !m_nextPowerPress || Now() < *m_nextPowerPress)
            return;
        m_nextPowerPress = Now() + kMsBetweenPowerPresses;
        if (m_powerPressesLeft == 0)
            return m_hooks.cutPower();
        --m_powerPressesLeft;
        PressPowerKey();
    }

    void Refresh()
    {
        // The screen goes first: it may reshape the window and it renews m_display, and the casing
        // is built from both.
        RefreshScreen();
        RefreshCasing();
        if (std::exchange(m_needsPresenting, false))
            m_window.Present(Layout().Screen(), Brightness(m_display));
    }

    void RefreshScreen()
    {
        // Read before the picture is composed, so a change during the drawing is caught in the
        // next turn.
        const DWORD count = DisplayChangeCount();
        if (std::exchange(m_shownCount, count) == count)
            return;
        // The exchange returns the old status, so old and new brightness are compared. A change of
        // the light alone needs presenting but no new texture.
        const BYTE brightness = Brightness(std::exchange(m_display, GetDisplayStatus()));
        m_needsPresenting |= brightness != Brightness(m_display);
        // At rest the title bar is drawn again and again, exactly as it was.
        Surface picture = ComposeScreen();
        if (LookAlike(picture.Pixels(), m_shownPicture.Pixels()))
            return;
        if (picture.Size() != m_screenSize)
            m_window.Reshape(CasingLayout::NaturalSize(m_screenSize), CasingLayout::NaturalSize(picture.Size()));
        m_screenSize = picture.Size();
        m_window.SetScreen(picture.Pixels());
        m_shownPicture = std::move(picture);
        m_needsPresenting = true;
    }

    void RefreshCasing()
    {
        // Gathers what the casing is painted from, so comparing it with the last one tells whether
        // to paint again. A resized window counts too, through the layout.
        CasingState state{Layout(), Describe(m_display), DescribePower(), m_hand.Hovered(), m_hand.Pressed()};
        for (const StripButton& button : StripButtons()) {
            if (button.IsOn())
                state.lit.push_back(&button);
        }
        if (state == m_shownCasing)
            return;
        m_window.SetCasing(PaintCasing(state).Pixels());
        m_shownCasing = std::move(state);
        m_needsPresenting = true;
    }

    std::u16string DescribePower() const
    {
        if (m_nextPowerPress)
            return u"Powering off…";
        return Format(IsCharging() ? u"Charging, %u%%" : u"Battery %u%%", GetHardware().batteryPercent.load());
    }

    const WindowHooks& m_hooks;
    SIZE m_screenSize = ScreenSize();
    HostWindow m_window{CasingLayout::NaturalSize(m_screenSize)};
    Hand m_hand;

    DisplayStatus m_display;
    std::optional<DWORD> m_shownCount;
    Surface m_shownPicture;
    std::optional<CasingState> m_shownCasing;
    bool m_needsPresenting = true;

    // Set from the first closing on: the time, on Now's clock, of the next press or cut.
    std::optional<std::int64_t> m_nextPowerPress;
    int m_powerPressesLeft = 0;
    bool m_deviceIsOff = false;
};

} // namespace

void RunWindow(const WindowHooks& hooks)
{
    SimulatorWindow(hooks).Run();
}

} // namespace qv::simulator
