// A seeded storm of keys, taps, drags, plugs, switches, clock changes and hardware faults through a
// running device that holds media of every kind on its flash disk and its card. Nothing crashes, no
// sanitizer speaks and the watchdog never steps in; and every few hundred events the user puts the
// hardware back and presses the home key, which must bring the home screen in time without a program
// being killed on the way, and the home screen must then answer a key of its own.
#include "apppub/pub/hardware/device_types.h"
#include "host/simulator/fixture/media.h"
#include "host/soak/tests/soak.h"
#include "platform/graphics/display.h"
#include "platform/kernel/debug.h"

#include <gtest/gtest-spi.h>

#include <array>
#include <charconv>
#include <chrono>
#include <deque>
#include <functional>

namespace qv::soak {
namespace {

/// The device is looked at and the user goes home this often: a fault then shows near the event that
/// caused it.
constexpr long kEventsBetweenLooks = 200;
constexpr long kEventsBetweenReports = 5000;
/// How many of the last events a failure shows, so that it can be followed.
constexpr std::size_t kEventsShown = 25;
constexpr int kLongestHoldMs = 800;
constexpr int kLongestDragMs = 400;
/// However stuck the program in front, the home key, pressed again while nothing happens, brings the home
/// screen within this time. A program that does not close is killed, and the kill counts as a failure.
constexpr int kHomeWithinMs = 30'000;
constexpr int kPresses = 3;
/// How the simulator refuses a touch at a point off the screen.
constexpr std::string_view kOffTheScreen = "is not on the screen of";
/// What the device logs as it switches off for good: from the home screen's menu, by the battery or by a timer.
/// A request that ends in standby, or that the user cancels, is logged by the home screen but never reaches
/// this, so the home screen's own "OnShutDown" does not tell that the device went off on purpose.
const std::string kSwitchingOff = Format("ShutDown: To set SHUTDOWN param as %d...", SHUTDOWN_POWER_OFF);
constexpr std::string_view kSwitchedOff = "ShutDown: OK!";
/// Whether what the device logged in a step shows it asked to switch off for good and doing so. What came
/// before the step is no explanation: the power-off screen plays before the device goes, so the user's own
/// request may lie steps back, but the switch-off itself lies in the step that found the device off.
bool WasSwitchedOff(std::string_view loggedInTheStep)
{
    const std::size_t asked = loggedInTheStep.find(kSwitchingOff);
    return asked != loggedInTheStep.npos && loggedInTheStep.find(kSwitchedOff, asked) != loggedInTheStep.npos;
}

/// The home screen's menu, which only its menu key or a touch brings up.
constexpr std::string_view kHomeMenu = "CQV_PopMenuDlg";

// The power key is left out: a user who holds it means to switch off. The home screen's menu can
// switch off too, and the device is then switched on again.
constexpr std::array kKeys = {"up",          "down",     "left",     "right",           "ok",
                              "exit",        "menu",     "home",     "standby",         "shutter",
                              "video",       "photo",    "camera",   "camera-2",        "volume-up",
                              "volume-down", "mute",     "balance",  "volume",          "rewind",
                              "forward",     "previous", "next",     "tv-out",          "subtitle",
                              "audio-track", "zoom-in",  "zoom-out", "subtitle-colour", "games",
                              "tv"};

/// Hardware that the user or the world changes: plugs, switches, the battery, the room on the disks and
/// the camera's faults.
struct Control {
    const char* name;
    std::array<const char*, 5> values; ///< the first is how it rests
    int count;
};

constexpr Control kControls[] = {
    {"card", {"in", "out", "read-only"}, 3},
    {"usb-disk", {"out", "in", "read-only"}, 3},
    {"usb", {"out", "pc", "ejected", "charger"}, 4},
    {"charger", {"out", "in"}, 2},
    {"earphone", {"out", "in"}, 2},
    {"tv", {"out", "in"}, 2},
    {"hdmi", {"out", "in"}, 2},
    {"orientation", {"0", "1", "2", "3"}, 4},
    {"hold-switch", {"off", "on"}, 2},
    {"camera-switch", {"off", "on"}, 2},
    {"mode-switch", {"off", "on"}, 2},
    {"function-switch", {"off", "on"}, 2},
    // Low, then too low to run on, when the home screen switches the device off.
    {"battery", {"80", "40", "9", "5", "1"}, 5},
    // Full, or with room for a small file only.
    {"flash-free", {"4G", "0", "16K"}, 3},
    {"card-free", {"4G", "0", "16K"}, 3},
    {"camera-fault", {"none", "no-sensor", "no-frames", "capture", "file-full"}, 5},
    {"camera-light", {"bright", "dark"}, 2},
};

/// A steady picture of colour bars.
std::string Picture(int width, int height)
{
    return Format(" -f lavfi -i testsrc=size=%dx%d -frames:v 1 ", width, height);
}

/// A moving picture with a tone; one of a single frame ends as soon as it starts.
std::string Film(double seconds, std::string_view codecs = "-c:v mpeg4 -c:a aac")
{
    return Format(" -f lavfi -i testsrc=size=160x120:rate=30:d=%g %s -shortest %s", seconds, ToneInput(440, seconds),
                  codecs);
}

/// Puts songs, videos, pictures and books of each kind, some of them broken or very short, where the
/// programs look for them on the flash disk and on the card.
void PutMedia(const DeviceFixture& device)
{
    for (const std::string_view disk : {"NandFlash/", "Storage Card/"}) {
        const auto at = [&](std::string_view path) { return std::string(disk) + std::string(path); };
        MakeMedia(device, at("Music/tone.mp3"), ToneInput(440, 3));
        MakeMedia(device, at("Music/blip.mp3"), ToneInput(880, 0.05));
        MakeMedia(device, at("Music/tone.flac"), ToneInput(330, 1));
        device.Put(at("Music/tone.lrc"), "[00:00.00]first line\r\n[00:01.50]second line\r\n");
        MakeMedia(device, at("Videos/clip.mp4"), Film(2));
        MakeMedia(device, at("Videos/one.mp4"), Film(1.0 / 30, "-frames:v 1 -c:v mpeg4 -an"));
        MakeMedia(device, at("Videos/tenth.mp4"), Film(0.1));
        device.Put(at("Videos/clip.srt"), "1\r\n00:00:00,000 --> 00:00:01,500\r\nA subtitle\r\n");
        MakeMedia(device, at("Pictures/bars.jpg"), Picture(320, 240));
        MakeMedia(device, at("Pictures/tall.png"), Picture(40, 900));
        MakeMedia(device, at("Pictures/moving.gif"), " -f lavfi -i testsrc=size=64x48:rate=5:d=1 ");
        for (const std::string_view book : {"User guide.txt", "User guide.epub", "User guide.pdf"})
            if (!device.Exists(at("Books/") + std::string(book)))
                device.Put(at("Books/") + std::string(book), device.Read("NandFlash/Books/" + std::string(book)));
    }
    MakeMedia(device, "NandFlash/Music/tone.wav", ToneInput(220, 1));
    MakeMedia(device, "NandFlash/Music/tone.ogg", ToneInput(550, 1) + "-c:a libvorbis");
    MakeMedia(device, "NandFlash/Music/tone.m4a", ToneInput(660, 1));
    MakeMedia(device, "NandFlash/Videos/clip.avi", Film(1));
    MakeMedia(device, "NandFlash/Pictures/bars.bmp", Picture(200, 150));
    MakeMedia(device, "NandFlash/Pictures/bars.tif", Picture(100, 80));
    MakeMedia(device, "NandFlash/Pictures/bars.ico", Picture(32, 32));
    MakeMedia(device, "NandFlash/Music/tone.aac", ToneInput(770, 1));
    // Each other kind of video the player takes, with the codecs that go with it, and one as the camera
    // records it: a key frame and a fragment each second.
    for (const std::string_view video : {"clip.mkv", "clip.mov", "clip.flv", "clip.mpg", "clip.ts"})
        MakeMedia(device, "NandFlash/Videos/" + std::string(video), Film(1, ""));
    MakeMedia(device, "NandFlash/Videos/clip.3gp", Film(1, "-c:v mpeg4 -c:a aac -ar 16000"));
    MakeMedia(
        device, "NandFlash/Videos/Camera/VID0000.mp4",
        Film(2, "-c:v libx264 -preset ultrafast -g 30 -c:a aac -movflags empty_moov+default_base_moof+frag_keyframe"));
    device.Put("NandFlash/Books/page.htm", "<html><body><h1>A heading</h1><p>A page</p></body></html>");
    device.Put("NandFlash/Books/notes.xml",
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><notes><note>A note</note></notes>");

    device.Put("NandFlash/Books/page.html", "<html><head><title>Page</title></head><body><p>A page</p></body></html>");
    device.Put("NandFlash/Books/tale.fb2", "<?xml version=\"1.0\" encoding=\"utf-8\"?><FictionBook><body><section>"
                                           "<p>A tale</p></section></body></FictionBook>");
    device.Put("NandFlash/Books/wide.txt", std::string("\xFF\xFEw\0i\0d\0e\0", 10));
    device.Put("NandFlash/Books/gbk.txt", "\xC4\xE3\xBA\xC3\r\n");
    device.Put("NandFlash/Books/empty.txt");
    // Cut short, as a copy that was pulled out half-way leaves them.
    for (const std::string_view book : {"User guide.epub", "User guide.pdf"}) {
        const std::string whole = device.Read("NandFlash/Books/" + std::string(book));
        device.Put("Storage Card/Books/half " + std::string(book), whole.substr(0, whole.size() / 2));
    }
}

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

    /// Most often around the turn of a minute, a day or a year, when clocks and alarms move on.
    std::string AnyMoment()
    {
        const int year = Between(2000, 2037), month = Between(1, 12), day = Between(1, 28);
        if (Between(0, 1) == 0)
            return Format("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, Between(0, 23), Between(0, 59),
                          Between(0, 59));
        const bool yearEnds = Between(0, 1) == 0;
        return Format("%04d-%02d-%02d %02d:59:%02d", year, yearEnds ? 12 : month, yearEnds ? 31 : day,
                      yearEnds ? 23 : Between(0, 23), Between(55, 59));
    }

    /// Keys come most often, as they do from a user.
    void OneEvent()
    {
        constexpr int kKeyShare = 45, kTapShare = 27, kDragShare = 13, kControlShare = 12;
        const int kind = Between(0, 99);
        if (kind < kKeyShare) {
            const bool held = Between(0, 19) == 0;
            const char* const key = kKeys[Between(0, kKeys.size() - 1)];
            const int holdMs = held ? Between(0, kLongestHoldMs) : 0;
            Tell(Format("key %s --hold %d", key, holdMs));
            device.Key(key, holdMs);
        } else if (kind < kKeyShare + kTapShare) {
            const POINT at = AnyPoint(Screen());
            const int holdMs = Between(0, 19) == 0 ? Between(0, kLongestHoldMs) : 0;
            Tell(Format("tap %d %d --hold %d", at.x, at.y, holdMs));
            device.Tap(at.x, at.y, holdMs);
        } else if (kind < kKeyShare + kTapShare + kDragShare) {
            const SIZE screen = Screen();
            const POINT from = AnyPoint(screen), to = AnyPoint(screen);
            const int ms = Between(1, kLongestDragMs);
            Tell(Format("drag %d %d %d %d --ms %d", from.x, from.y, to.x, to.y, ms));
            device.Drag(from, to, ms);
        } else if (kind < kKeyShare + kTapShare + kDragShare + kControlShare) {
            const Control& control = kControls[Between(0, std::size(kControls) - 1)];
            const char* const value = control.values[Between(0, control.count - 1)];
            Tell(Format("set %s %s", control.name, value));
            device.Set(control.name, value);
        } else {
            const std::string moment = AnyMoment();
            Tell(Format("set clock '%s'", moment));
            device.Set("clock", moment);
        }
    }

    /// The user puts the hardware back as it rests, goes home and opens the home screen's menu.
    void GoHome()
    {
        Tell("(every control as it rests)");
        for (const Control& control : kControls)
            device.Set(control.name, control.values[0]);
        // A user whose key still does nothing slides the hold switch to and fro before the last press, in
        // case the keys are locked.
        const auto freeTheKeys = [&] {
            std::printf("after event %ld a key did nothing twice, and the hold switch was slid to and fro\n", sent);
            for (const char* position : {"on", "off"}) {
                Tell(Format("set hold-switch %s", position));
                device.Set("hold-switch", position);
            }
            // The slide asks for the key-lock screen and closes it again, and a screen that is starting
            // takes no key: the user sees it settle before pressing. A screen that never rests, such as a
            // playing video, is pressed on all the same.
            static_cast<void>(device.WaitIdle(kHomeWithinMs / kPresses));
        };
        ASSERT_TRUE(Press(
            "home", [&] { return AtHome(device, kHomeWithinMs / kPresses); }, freeTheKeys))
            << "the home key did not bring the home screen in time";
        ASSERT_EQ(Trouble(device.Log()), "");
        // Its clock and timers draw anew on their own, but only a key brings up its menu.
        ASSERT_TRUE(Press(
            "menu", [&] { return device.WaitWindow(kHomeMenu, kHomeWithinMs / kPresses); }, freeTheKeys,
            [&] { AnswerABox(); }))
            << "the home screen does not answer a key";
        Tell("key exit");
        device.Key("exit");
        // The menu goes once it has read the key, and a loaded device may take a while: the user sees it
        // go before looking for a box that came up behind it.
        static_cast<void>(AtHome(device, kHomeWithinMs / kPresses));
        ASSERT_TRUE(AnswerWhatComesUpAtHome());
    }

    /// The boxes that the home screen may bring up once it is in front are answered, and it is in front
    /// again. It sends a message it finds missed once more, and that box may come up only after the first.
    testing::AssertionResult AnswerWhatComesUpAtHome()
    {
        AnswerABox();
        if (!AtHome(device, kHomeWithinMs / kPresses))
            AnswerABox();
        return AtHome(device);
    }

    /// An alarm that rings, or a message, may come up on the home screen at any moment: the user who sees
    /// it answers it with OK.
    void AnswerABox()
    {
        const auto windows = device.Windows();
        const auto front = std::ranges::find_if(windows, &DeviceFixture::Window::shown);
        // The home screen's own menu is no box: OK on it would choose one of its commands.
        if (front == windows.end() || front->program != "QV_Main.exe" || front->title == kHome
            || front->title == kHomeMenu)
            return;
        Tell("key ok");
        device.Key("ok");
        static_cast<void>(AtHome(device, kHomeWithinMs / kPresses));
    }

    /// A screen takes no input from the moment it is asked for until it has drawn itself, and the home
    /// screen asks for itself anew when it arrives for a cable that was pulled out, so a user who sees
    /// nothing happen presses again.
    testing::AssertionResult Press(
        const char* key, const std::function<testing::AssertionResult()>& answered,
        const std::function<void()>& beforeLastPress = [] {}, const std::function<void()>& beforeEachPress = [] {})
    {
        for (int press = 1;; ++press) {
            beforeEachPress();
            if (press == kPresses)
                beforeLastPress();
            Tell(Format("key %s", key));
            device.Key(key);
            auto answer = answered();
            if (answer || press == kPresses)
                return answer;
        }
    }

    /// Runs a step of the user's. A device that went off on the way must have been told to, and is
    /// switched on again; a failure tells the seed and the last events.
    void Step(const std::function<void()>& step)
    {
        const std::uintmax_t stepBegan = LogEnd();
        testing::TestPartResultArray failures;
        {
            const testing::ScopedFakeTestPartResultReporter catcher(&failures);
            step();
        }
        // A device that has logged its switch-off goes a moment later: it is waited for here, so that the
        // next step does not find it gone without the switch-off in its own part of the log.
        if (device.IsOn() && WasSwitchedOff(LoggedSince(stepBegan)))
            static_cast<void>(device.WaitUntil([&] { return !device.IsOn(); }));
        if (device.IsOn()) {
            for (int failure = 0; failure < failures.size(); ++failure) {
                const std::string_view message = failures.GetTestPartResult(failure).message();
                // A program turned the screen between the look at its size and the touch, and the
                // simulator refused a point off the turned screen: nothing reached the device.
                if (message.find(kOffTheScreen) == std::string_view::npos)
                    ADD_FAILURE() << message << Story();
            }
            return;
        }
        // The log starts anew with the device, so it is read first.
        const std::string log = device.Log();
        ASSERT_TRUE(WasSwitchedOff(LoggedSince(stepBegan))) << "the device went off by itself" << Story();
        ASSERT_EQ(Trouble(log), "") << Story();
        ++powerOffs;
        Tell("(switched on again)");
        device.Start();
        static_cast<void>(AtHome(device));
        ASSERT_TRUE(AnswerWhatComesUpAtHome()) << Story();
    }

    /// Where the device's log ends now. Read as a size, since a long run's log grows large for reading it whole
    /// at every event; it starts anew with the device, which is on as a step begins.
    std::uintmax_t LogEnd() const
    {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(platform::DebugLogPath(device.Home()), missing);
        return missing ? 0 : size;
    }

    /// What the device logged from `from` on, as `Log` gives it.
    std::string LoggedSince(std::uintmax_t from) const
    {
        std::ifstream file(platform::DebugLogPath(device.Home()), std::ios::binary);
        file.seekg(static_cast<std::streamoff>(from));
        std::string logged(std::istreambuf_iterator<char>(file), {});
        std::erase(logged, '\r');
        return logged;
    }

    void Tell(std::string_view event)
    {
        if (traced)
            std::printf("event %ld: %.*s\n", sent, static_cast<int>(event.size()), event.data());
        events.push_back(Format("%ld: %s", sent, event));
        if (events.size() > kEventsShown)
            events.pop_front();
    }

    /// How to follow a failure: the seed, and the device commands of the last events.
    std::string Story() const
    {
        std::string story = Format("\nafter event %ld of seed %ld; the last events were:\n", sent, seed);
        for (const std::string& event : events)
            story += "  " + event + '\n';
        return story;
    }

    /// The whole log and the screen of a device that failed, beside the sanitizers' reports.
    void KeepEvidence()
    {
        if (!device.IsOn())
            return;
        const auto stem = std::filesystem::temp_directory_path() / Format("qv-soak-seed-%ld", seed);
        std::ofstream(stem.string() + ".log") << device.Log();
        device.Shot(stem.string() + ".png");
        std::printf("the device's log and screen are in %s.log and .png\n", stem.c_str());
    }

    const long seed = FromEnvironment("QV_SOAK_SEED", 1);
    /// Every event is printed as it is sent, as the simulator's command that repeats it.
    const bool traced = FromEnvironment("QV_SOAK_TRACE", 0) != 0;
    std::mt19937 random = SeededRandom();
    SanitizerReports reports;
    Device device{{.hardware = {{"card", "in"}}, .start = false}};
    long sent = 0, powerOffs = 0;
    std::deque<std::string> events;
};

TEST_F(RandomInput, LeavesTheDeviceWholeAndAnswering)
{
    PutMedia(device);
    device.Start();
    ASSERT_TRUE(AtHome(device));
    const long count = FromEnvironment("QV_SOAK_EVENTS", 200);
    const auto begin = std::chrono::steady_clock::now();
    long homecomings = 0;
    for (; sent < count && !HasFailure(); ++sent) {
        Step([&] { OneEvent(); });
        if ((sent + 1) % kEventsBetweenLooks == 0 && !HasFailure()) {
            // Not asserted: the device's log and screen are kept below.
            EXPECT_EQ(Trouble(device.Log()), "") << Story();
            EXPECT_EQ(reports.Read(), "") << Story();
            if (HasFailure())
                break;
            Step([&] { GoHome(); });
            ++homecomings;
        }
        // A long run tells how far it has come.
        if ((sent + 1) % kEventsBetweenReports == 0) {
            std::printf("%ld events\n", sent + 1);
            std::fflush(stdout);
        }
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%ld events in %.0f s; the user went home %ld times and switched the device off %ld times\n", sent,
                seconds, homecomings, powerOffs);
    if (HasFailure()) {
        KeepEvidence();
        return;
    }

    Step([&] { GoHome(); });
    EXPECT_EQ(Trouble(device.Log()), "") << Story();
    EXPECT_EQ(reports.Read(), "") << Story();
}

} // namespace
} // namespace qv::soak
