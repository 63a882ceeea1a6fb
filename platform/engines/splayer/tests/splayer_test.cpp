// The player library as a program uses it, on a device in the test's own process.
#include "host/simulator/fixture/media.h"
#include "platform/drivers/driver.h"
#include "platform/engines/splayer/splayer.h"
#include "platform/kernel/module.h"
#include "platform/sound/meter.h"
#include "platform/sound/mixer.h"
#include "platform/sound/wave_out.h"
#include "platform/window/wnd.h"

#include <gmock/gmock.h>

#include <atomic>

namespace qv {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
// An 800 x 480 area shows the 160 x 120 test pictures as 640 x 480 from x = 80, so this point lies
// inside them.
constexpr POINT kMiddle = {400, 240};
/// The peak of a test tone played at full volume.
constexpr int kTonePeak = 0x4000;

/// Red, then green from the second second; no sound of its own.
constexpr std::string_view kRedThenGreen = " -f lavfi -i \"color=red:s=160x120:r=25:d=3,"
                                           "drawbox=c=lime:t=fill:enable='gte(t,1)'\" -c:v mpeg4 ";
/// Red throughout, for what must be seen however late the test looks; no sound of its own.
constexpr std::string_view kRedOnly = " -f lavfi -i color=red:s=160x120:r=25:d=3 -c:v mpeg4 ";

// Counted on the player's thread and read by the test, hence atomic; a plain function pointer has
// no object to count in, hence global.
std::atomic<int> s_displayReadyCalls = 0;

void CountDisplayReady()
{
    ++s_displayReadyCalls;
}

bool IsNear(COLORREF a, COLORREF b)
{
    // The shifts pick red, green and blue in turn. Compressed video does not give colours back
    // exactly, so 240 still passes for 255, while pure red and pure green differ by 255 in two
    // channels.
    return std::ranges::all_of(std::array{0, 8, 16}, [=](int shift) {
        return std::abs(static_cast<BYTE>(a >> shift) - static_cast<BYTE>(b >> shift)) < 40;
    });
}

/// What the speaker gives from now on, which is known as soon as it has been written.
std::vector<SoundFrame> Coming()
{
    // As long as the lead that the player keeps queued, so the span covers sound already written
    // but not yet heard.
    const FrameCount now = CurrentFrame();
    return platform::HeardBetween(now, now + FramesIn(200));
}

/// The library's entry points, taken by name as a program takes them.
struct Api {
    // Only the types come from the header, so the test follows a changed signature without linking
    // to the functions.
    decltype(&SPlayer_Create) Create = nullptr;
    decltype(&SPlayer_Destroy) Destroy = nullptr;
    decltype(&SPlayer_Open) Open = nullptr;
    decltype(&SPlayer_Close) Close = nullptr;
    decltype(&SPlayer_Play) Play = nullptr;
    decltype(&SPlayer_Pause) Pause = nullptr;
    decltype(&SPlayer_Resume) Resume = nullptr;
    decltype(&SPlayer_Stop) Stop = nullptr;
    decltype(&SPlayer_GetDuration) GetDuration = nullptr;
    decltype(&SPlayer_GetPosition) GetPosition = nullptr;
    decltype(&SPlayer_SetVideoPos) SetVideoPos = nullptr;
    decltype(&SPlayer_SetDisplayReadyCallback) SetDisplayReadyCallback = nullptr;
    decltype(&SPlayer_PlayAudioEffect) PlayAudioEffect = nullptr;
    decltype(&SPlayer_SetRate) SetRate = nullptr;
    decltype(&SPlayer_GetRate) GetRate = nullptr;
    decltype(&SPlayer_SetVolume) SetVolume = nullptr;
    decltype(&SPlayer_GetVolume) GetVolume = nullptr;

    bool Load(HMODULE library)
    {
        bool all = true;
        // `all` is updated after the entry is set, so one missing name does not stop the others
        // from being bound; its own entry is null.
        const auto Bind = [&]<typename Function>(Function*& entry, std::string_view name) {
            entry = GetProcAddress<Function>(library, name);
            all = all && entry != nullptr;
        };
        Bind(Create, "SPlayer_Create");
        Bind(Destroy, "SPlayer_Destroy");
        Bind(Open, "SPlayer_Open");
        Bind(Close, "SPlayer_Close");
        Bind(Play, "SPlayer_Play");
        Bind(Pause, "SPlayer_Pause");
        Bind(Resume, "SPlayer_Resume");
        Bind(Stop, "SPlayer_Stop");
        Bind(GetDuration, "SPlayer_GetDuration");
        Bind(GetPosition, "SPlayer_GetPosition");
        Bind(SetVideoPos, "SPlayer_SetVideoPos");
        Bind(SetDisplayReadyCallback, "SPlayer_SetDisplayReadyCallback");
        Bind(PlayAudioEffect, "SPlayer_PlayAudioEffect");
        Bind(SetRate, "SPlayer_SetRate");
        Bind(GetRate, "SPlayer_GetRate");
        Bind(SetVolume, "SPlayer_SetVolume");
        Bind(GetVolume, "SPlayer_GetVolume");
        return all;
    }
};

// Each test gets a device, a window, the loaded library and one player of its own. A failed
// assertion in SetUp skips the test body but not TearDown, which must cope with what was never
// set.
class SPlayer : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Driver(kAudioDriver).Send(IOCTL_EARPHONE_SWITCH, DWORD{1}));
        // Full for both channels, one in each half of the value, so that the peaks measured depend
        // on the player's volume.
        waveOutSetVolume(UINT32_MAX);
        ASSERT_TRUE(window.CreateWindow(RECT::At(0, 0, 800, 480)));
        library = LoadLibrary(u"SPlayerLib.dll");
        ASSERT_NE(library, nullptr);
        ASSERT_TRUE(api.Load(library));
        player = api.Create(window.GetSafeHwnd());
        ASSERT_NE(player, 0u);
        // The counter outlives a test, so it must not carry calls over from the one before.
        s_displayReadyCalls = 0;
    }
    void TearDown() override
    {
        // Null when the library did not load. The player goes before the library, as its threads
        // run the library's code.
        if (api.Destroy)
            api.Destroy(player);
        FreeLibrary(library);
    }

    /// A tone in a file of its own.
    std::u16string Tone(std::string_view name, int hertz, double seconds)
    {
        return MakeMedia(device, Format("NandFlash/Test/%s", name), ToneInput(hertz, seconds));
    }
    std::u16string Video() { return MakeMedia(device, "NandFlash/Test/a.mov", kRedThenGreen); }

    DWORD Position() const
    {
        DWORD position = 0;
        EXPECT_TRUE(api.GetPosition(player, &position));
        return position;
    }
    testing::AssertionResult WaitForColor(COLORREF color)
    {
        return device.WaitUntil([&] { return IsNear(device.Pixel(kMiddle.x, kMiddle.y), color); });
    }
    testing::AssertionResult WaitForPitch(int hertz)
    {
        // Only sound still to come is measured, so a pitch already played does not count. The
        // threshold must also be reached by a tone at half volume, which TheVolumeScalesTheSound
        // waits for.
        return device.WaitUntil([=] { return platform::LevelAt(Coming(), hertz) > 4000; });
    }
    /// How far the position moves while the device's clock moves that far.
    DWORD Progress(DWORD ms)
    {
        // Measured on the device's clock, the one RateClock runs on, so a slow host does not
        // distort the result. At rate 200, 1000 ms move the position by about 2000.
        const DWORD from = Position();
        const FrameCount start = CurrentFrame();
        EXPECT_TRUE(device.WaitUntil([&] { return CurrentFrame() >= start + FramesIn(ms); }));
        return Position() - from;
    }

    // Declared first and so destroyed last, after the window.
    LocalDevice device;
    CWnd window;
    HMODULE library = nullptr;
    Api api;
    SPLAYER_HANDLE player = 0;
};

TEST_F(SPlayer, ShowsThePicturesOfOneFileWithTheSoundOfAnother)
{
    const std::u16string video = Video();
    const std::u16string sound = Tone("a.mp3", 440, 2);
    ASSERT_TRUE(api.Open(player, video.c_str(), sound.c_str()));
    ASSERT_TRUE(api.SetDisplayReadyCallback(player, CountDisplayReady, true));
    DWORD duration = 0;
    ASSERT_TRUE(api.GetDuration(player, &duration));
    EXPECT_NEAR(duration, 3000, 100) << "the longer of the two";

    ASSERT_TRUE(api.Play(player));
    ASSERT_TRUE(device.WaitUntil([] { return s_displayReadyCalls > 0; }));
    EXPECT_TRUE(IsNear(device.Pixel(kMiddle.x, kMiddle.y), kRed)) << "the picture is up before the callback";
    EXPECT_TRUE(WaitForPitch(440));
    EXPECT_TRUE(WaitForColor(kGreen));
    // Green begins at 1 s, and pictures after the first wait for their start.
    EXPECT_GE(Position(), 1000u);

    // Equality can be waited for, since the position stops at the duration instead of running past
    // it.
    ASSERT_TRUE(device.WaitUntil([&] { return Position() == duration; }));
    EXPECT_TRUE(IsNear(device.Pixel(kMiddle.x, kMiddle.y), kGreen)) << "the last picture stays";
    EXPECT_EQ(s_displayReadyCalls, 1);

    ASSERT_TRUE(api.Stop(player));
    EXPECT_EQ(Position(), 0u);
    // The picture goes with the thread that owns the overlay, so the screen turns black again.
    EXPECT_TRUE(WaitForColor(RGB(0, 0, 0)));
    ASSERT_TRUE(api.Play(player));
    EXPECT_TRUE(WaitForColor(kRed)) << "from the start again";
    // A play from the start announces anew, and the callback set before the first one still holds.
    EXPECT_TRUE(device.WaitUntil([] { return s_displayReadyCalls == 2; }));
}

TEST_F(SPlayer, TheRateDrivesBothTheClockAndThePitch)
{
    const std::u16string video = Video();
    // 20 s leave room for the position to go on moving; at the end it would stand, and Progress
    // would fall short.
    const std::u16string sound = Tone("a.mp3", 440, 20);
    ASSERT_TRUE(api.Open(player, video.c_str(), sound.c_str()));
    ASSERT_TRUE(api.Play(player));
    ASSERT_TRUE(WaitForPitch(440));

    // The pitch is 440 * rate / 100, so 150 gives 660.
    const struct {
        DWORD rate;
        int pitch;
    } cases[] = {{200, 880}, {50, 220}, {150, 660}};
    for (const auto& [rate, pitch] : cases) {
        ASSERT_TRUE(api.SetRate(player, rate));
        DWORD got = 0;
        ASSERT_TRUE(api.GetRate(player, &got));
        EXPECT_EQ(got, rate);
        EXPECT_TRUE(WaitForPitch(pitch)) << rate;
        EXPECT_NEAR(Progress(1000), rate * 10, 150) << rate;
    }
}

TEST_F(SPlayer, APauseHoldsThePositionAndTheSound)
{
    const std::u16string video = Video();
    ASSERT_TRUE(api.Open(player, video.c_str(), Tone("a.mp3", 440, 20).c_str()));
    EXPECT_FALSE(api.Pause(player)) << "nothing plays yet";
    ASSERT_TRUE(api.Play(player));
    ASSERT_TRUE(WaitForPitch(440));

    ASSERT_TRUE(api.Pause(player));
    EXPECT_TRUE(device.WaitUntil([] { return platform::PeakOf(Coming()).left < 100; }));
    // Exactly 0, since a standing clock returns its mark unchanged.
    EXPECT_EQ(Progress(300), 0u);
    ASSERT_TRUE(api.Resume(player));
    EXPECT_TRUE(WaitForPitch(440));
    EXPECT_GT(Progress(300), 200u);
    EXPECT_FALSE(api.Resume(player)) << "it was not paused";
}

TEST_F(SPlayer, TheVolumeScalesTheSound)
{
    const std::u16string video = Video();
    ASSERT_TRUE(api.Open(player, video.c_str(), Tone("a.mp3", 440, 20).c_str()));
    ASSERT_TRUE(api.SetVolume(player, 50));
    DWORD volume = 0;
    ASSERT_TRUE(api.GetVolume(player, &volume));
    EXPECT_EQ(volume, 50u);
    ASSERT_TRUE(api.Play(player));
    ASSERT_TRUE(WaitForPitch(440));
    // The tone is at half of full scale, and a little less once compressed.
    EXPECT_NEAR(platform::PeakOf(Coming()).left, kTonePeak * 0.5, 800);
    ASSERT_TRUE(api.SetVolume(player, 100));
    // More than 14745, which the sound at half volume, near 8192, does not reach, so only the new
    // volume passes.
    EXPECT_TRUE(device.WaitUntil([] { return platform::PeakOf(Coming()).left > kTonePeak * 9 / 10; }));
}

TEST_F(SPlayer, AVideoWithoutAnAudioFilePlaysItsOwnSound)
{
    const std::u16string film = MakeMedia(device, "NandFlash/Test/own.mkv", std::string(kRedOnly) + ToneInput(700, 3));
    // The empty path leaves the sound to the video, whose file holds a 700 Hz tone here.
    ASSERT_TRUE(api.Open(player, film.c_str(), u""));
    ASSERT_TRUE(api.Play(player));
    EXPECT_TRUE(WaitForPitch(700));
    EXPECT_TRUE(WaitForColor(kRed));
}

TEST_F(SPlayer, TheModesOfEffectsMixReplaceOrQueueThem)
{
    const std::u16string low = Tone("low.wav", 300, 1.5);
    const std::u16string high = Tone("high.mp3", 1000, 1.5);
    const auto levels = [] {
        // Both levels come from one span, so the pair describes a single moment.
        const std::vector<SoundFrame> coming = Coming();
        return std::pair{platform::LevelAt(coming, 300) > 3000, platform::LevelAt(coming, 1000) > 3000};
    };
    const auto waitFor = [&](std::pair<bool, bool> wanted) {
        return device.WaitUntil([&] { return levels() == wanted; });
    };

    ASSERT_TRUE(api.PlayAudioEffect(player, low.c_str(), SPLAYER_EFFECT_MIXED, 100)) << "also without media";
    ASSERT_TRUE(api.PlayAudioEffect(player, high.c_str(), SPLAYER_EFFECT_MIXED, 100));
    EXPECT_TRUE(waitFor({true, true}));
    // Waits for silence, so that no tone of this step is taken for one of the next.
    EXPECT_TRUE(waitFor({false, false}));

    ASSERT_TRUE(api.PlayAudioEffect(player, low.c_str(), SPLAYER_EFFECT_MIXED, 100));
    // The low tone must sound first, or there would be nothing to cut off.
    ASSERT_TRUE(waitFor({true, false}));
    ASSERT_TRUE(api.PlayAudioEffect(player, high.c_str(), SPLAYER_EFFECT_REPLACES, 100));
    EXPECT_TRUE(waitFor({false, true}));
    EXPECT_TRUE(waitFor({false, false}));

    ASSERT_TRUE(api.PlayAudioEffect(player, low.c_str(), SPLAYER_EFFECT_QUEUED, 100));
    ASSERT_TRUE(api.PlayAudioEffect(player, high.c_str(), SPLAYER_EFFECT_QUEUED, 100));
    // Both parts of the pair must match, so this does not pass while the high tone is heard as
    // well.
    EXPECT_TRUE(waitFor({true, false}));
    EXPECT_TRUE(waitFor({false, true})) << "the second follows the first";
}

TEST_F(SPlayer, RefusesWhatItCannotDoAndKeepsWhatItHad)
{
    const std::u16string video = Video();
    const std::u16string sound = Tone("a.mp3", 440, 1);
    const std::u16string tooLong = Tone("long.wav", 440, 11);
    device.Put("NandFlash/Test/notes.txt", "not a sound");
    DWORD value = 0;

    EXPECT_EQ(api.Create(0), 0u);
    const SPLAYER_HANDLE stranger = player + 1000;
    EXPECT_FALSE(api.Open(stranger, video.c_str(), sound.c_str()));
    EXPECT_FALSE(api.Play(stranger));
    EXPECT_FALSE(api.GetRate(stranger, &value));
    EXPECT_FALSE(api.PlayAudioEffect(stranger, sound.c_str(), 0, 100));
    // An unknown handle is ignored, and the calls further down still reach the real player.
    api.Destroy(stranger);

    EXPECT_FALSE(api.Play(player)) << "nothing is open";
    EXPECT_FALSE(api.GetPosition(player, &value));
    EXPECT_FALSE(api.Open(player, u"\\NandFlash\\Test\\none.mov", sound.c_str()));
    EXPECT_FALSE(api.Open(player, video.c_str(), u"\\NandFlash\\Test\\none.mp3"));
    // The video alone would open; a named audio file without sound still refuses the whole.
    EXPECT_FALSE(api.Open(player, video.c_str(), u"\\NandFlash\\Test\\notes.txt"));
    EXPECT_FALSE(api.Open(player, nullptr, sound.c_str()));

    ASSERT_TRUE(api.Open(player, video.c_str(), sound.c_str()));
    EXPECT_FALSE(api.GetDuration(player, nullptr));
    // 49 and 201 lie just outside the range of 50 to 200, and 0 would have the clock divide by
    // zero.
    for (const DWORD rate : {0u, 40u, 49u, 201u})
        EXPECT_FALSE(api.SetRate(player, rate)) << rate;
    EXPECT_FALSE(api.SetVolume(player, 101));
    EXPECT_FALSE(api.SetVideoPos(player, 0, 0, 0, 480));
    // Left plus width would overflow; the bound of 32768 catches the value before it is added.
    EXPECT_FALSE(api.SetVideoPos(player, INT32_MAX, 0, 800, 480));
    EXPECT_TRUE(api.GetRate(player, &value) && value == SPLAYER_RATE_NORMAL);
    EXPECT_TRUE(api.GetVolume(player, &value) && value == SPLAYER_VOLUME_FULL);

    // 3 is one past SPLAYER_EFFECT_QUEUED, the last mode, which is 2.
    EXPECT_FALSE(api.PlayAudioEffect(player, sound.c_str(), 3, 100));
    EXPECT_FALSE(api.PlayAudioEffect(player, sound.c_str(), 0, 101));
    EXPECT_FALSE(api.PlayAudioEffect(player, tooLong.c_str(), 0, 100));
    EXPECT_FALSE(api.PlayAudioEffect(player, u"\\NandFlash\\Test\\notes.txt", 0, 100));
    EXPECT_FALSE(api.PlayAudioEffect(player, nullptr, 0, 100));

    EXPECT_TRUE(api.Play(player)) << "still open";
    ASSERT_TRUE(api.Close(player));
    EXPECT_FALSE(api.Close(player));
    EXPECT_FALSE(api.GetDuration(player, &value));
}

TEST_F(SPlayer, ThePictureFitsTheWindowWithoutBeingDistorted)
{
    const std::u16string video = MakeMedia(device, "NandFlash/Test/red.mov", kRedOnly);
    // Set before Open, as the place belongs to the player and not to the media.
    ASSERT_TRUE(api.SetVideoPos(player, 100, 100, 400, 100));
    ASSERT_TRUE(api.Open(player, video.c_str(), u""));
    ASSERT_TRUE(api.Play(player));
    ASSERT_TRUE(device.WaitUntil([&] { return IsNear(device.Pixel(300, 150), kRed); }));
    // 160 x 120 in 400 x 100 is 133 x 100 in the middle.
    EXPECT_TRUE(IsNear(device.Pixel(240, 150), kRed));
    // The picture starts at 100 + (400 - 133) / 2 = 233, between the two points tried, and its top
    // is at 100, so 90 lies above it.
    EXPECT_FALSE(IsNear(device.Pixel(220, 150), kRed));
    EXPECT_FALSE(IsNear(device.Pixel(300, 90), kRed));
    ASSERT_TRUE(api.SetVideoPos(player, 0, 0, 800, 480));
    // The picture reached from y = 100 to 200 before, so red at 20 comes from the new place, where
    // it fills 640 x 480.
    EXPECT_TRUE(device.WaitUntil([&] { return IsNear(device.Pixel(400, 20), kRed); })) << "moved while it plays";
}

} // namespace
} // namespace qv
