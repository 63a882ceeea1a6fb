// A seeded storm of keys, taps, drags and plugs through the running device. Nothing crashes, no
// sanitizer speaks, the watchdog never steps in, and at the end the device still answers its user.
#include "host/soak/tests/soak.h"
#include "platform/graphics/display.h"

#include <gtest/gtest-spi.h>

#include <array>
#include <charconv>
#include <chrono>

namespace qv::soak {
namespace {

/// The device is looked at this often: a fault then shows near the event that caused it.
constexpr long kEventsBetweenLooks = 200;
constexpr long kEventsBetweenReports = 5000;
constexpr int kLongestHoldMs = 800;
constexpr int kLongestDragMs = 400;
/// How the simulator refuses a touch at a point off the screen.
constexpr std::string_view kOffTheScreen = "is not on the screen of";
/// What the home screen logs when its menu is told to switch off.
constexpr std::string_view kUserPowerOff = "OnShutDown";

// The power key is left out: a user who holds it means to switch off. The home screen's menu can
// switch off too, and the device is then switched on again.
constexpr std::array kKeys = {"up",          "down",     "left",     "right",           "ok",
                              "exit",        "menu",     "home",     "standby",         "shutter",
                              "video",       "photo",    "camera",   "camera-2",        "volume-up",
                              "volume-down", "mute",     "balance",  "volume",          "rewind",
                              "forward",     "previous", "next",     "tv-out",          "subtitle",
                              "audio-track", "zoom-in",  "zoom-out", "subtitle-colour", "games",
                              "tv"};

struct Plug {
    const char* name;
    std::array<const char*, 4> values; ///< the first is how it is left at the end
    int count;
};

constexpr Plug kPlugs[] = {
    {"card", {"out", "in", "read-only"}, 3},
    {"usb-disk", {"out", "in", "read-only"}, 3},
    {"usb", {"out", "pc", "ejected", "charger"}, 4},
    {"charger", {"out", "in"}, 2},
    {"earphone", {"out", "in"}, 2},
    {"tv", {"out", "in"}, 2},
    {"hdmi", {"out", "in"}, 2},
    {"orientation", {"0", "1", "2", "3"}, 4},
    {"hold-switch", {"off", "on"}, 2},
};

class RandomInput : public testing::Test {
protected:
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random); }

    /// A program may have turned the screen, and then a point of the panel may lie off it.
    SIZE Screen()
    {
        const std::string size = device.Get("screen");
        SIZE screen = kPanelSize;
        const char* const end = size.data() + size.size();
        const auto width = std::from_chars(size.data(), end, screen.cx);
        if (width.ec == std::errc{} && width.ptr != end)
            std::from_chars(width.ptr + 1, end, screen.cy);
        return screen;
    }

    POINT AnyPoint(SIZE screen) { return {Between(0, screen.cx - 1), Between(0, screen.cy - 1)}; }

    /// Keys come most often, as they do from a user.
    void OneEvent()
    {
        constexpr int kKeyShare = 50, kTapShare = 30, kDragShare = 15;
        const int kind = Between(0, 99);
        if (kind < kKeyShare) {
            const bool held = Between(0, 19) == 0;
            device.Key(kKeys[Between(0, kKeys.size() - 1)], held ? Between(0, kLongestHoldMs) : 0);
        } else if (kind < kKeyShare + kTapShare) {
            const POINT at = AnyPoint(Screen());
            device.Tap(at.x, at.y, Between(0, 19) == 0 ? Between(0, kLongestHoldMs) : 0);
        } else if (kind < kKeyShare + kTapShare + kDragShare) {
            const SIZE screen = Screen();
            const POINT from = AnyPoint(screen), to = AnyPoint(screen);
            device.Drag(from, to, Between(1, kLongestDragMs));
        } else {
            const Plug& plug = kPlugs[Between(0, std::size(kPlugs) - 1)];
            device.Set(plug.name, plug.values[Between(0, plug.count - 1)]);
        }
    }

    std::mt19937 random = SeededRandom();
    SanitizerReports reports;
    Device device;
};

TEST_F(RandomInput, LeavesTheDeviceWholeAndAnswering)
{
    ASSERT_TRUE(AtHome(device));
    const long events = FromEnvironment("QV_SOAK_EVENTS", 200);
    const auto begin = std::chrono::steady_clock::now();
    long sent = 0, powerOffs = 0;
    for (; sent < events && !HasFailure(); ++sent) {
        testing::TestPartResultArray failures;
        {
            const testing::ScopedFakeTestPartResultReporter catcher(&failures);
            OneEvent();
        }
        if (device.IsOn()) {
            for (int failure = 0; failure < failures.size(); ++failure) {
                const std::string_view message = failures.GetTestPartResult(failure).message();
                // A program turned the screen between the look at its size and the touch, and the
                // simulator refused a point off the turned screen: nothing reached the device.
                if (message.find(kOffTheScreen) == std::string_view::npos)
                    ADD_FAILURE() << message;
            }
        } else {
            // The log starts anew with the device, so it is read first.
            const std::string log = device.Log();
            ASSERT_NE(log.find(kUserPowerOff), log.npos) << "the device went off by itself after event " << sent;
            ASSERT_EQ(Trouble(log), "") << "after event " << sent;
            ++powerOffs;
            device.Start();
            ASSERT_TRUE(AtHome(device));
        }
        if ((sent + 1) % kEventsBetweenLooks == 0) {
            ASSERT_EQ(Trouble(device.Log()), "") << "after event " << sent;
            ASSERT_EQ(reports.Read(), "") << "after event " << sent;
        }
        // A long run tells how far it has come.
        if ((sent + 1) % kEventsBetweenReports == 0) {
            std::printf("%ld events\n", sent + 1);
            std::fflush(stdout);
        }
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%ld events in %.0f s; the user switched the device off %ld times\n", sent, seconds, powerOffs);

    for (const Plug& plug : kPlugs)
        device.Set(plug.name, plug.values[0]);
    device.Key("home");
    ASSERT_TRUE(AtHome(device));
    device.ForgetTexts();
    device.Key("right");
    ASSERT_TRUE(device.WaitUntil([&] { return !device.Texts().empty(); })) << "a key is not answered";
    EXPECT_EQ(Trouble(device.Log()), "");
    EXPECT_EQ(reports.Read(), "");
}

} // namespace
} // namespace qv::soak
