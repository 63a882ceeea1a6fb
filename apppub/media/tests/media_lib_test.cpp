/*
 * Checks how the engine is loaded and unloaded, which sources keep the output switched on, and how
 * short sounds and key-held seeking behave. Modules and entry points are hidden from the loader to
 * imitate an incomplete engine. The output tests run several sources at once and end them one by
 * one, so the order of their steps is what they test.
 */
#include "apppub/media/tests/media_test.h"

#include "apppub/media/wav_sound_play.h"
#include "apppub/pub/hardware/fm_api.h"
#include "platform/kernel/module.h"
#include "platform/scope_exit.h"

#include <fstream>
#include <sstream>

namespace qv {
namespace {

using MediaLib = MediaTest;
using ShortSound = MediaTest;

// Hides a module or an entry point until the returned guard goes out of scope. Dropping the result
// would undo it at once, hence nodiscard.
[[nodiscard]] auto Missing(std::string_view name)
{
    platform::SetMissingFromImage(name, true);
    return ScopeExit([=] { platform::SetMissingFromImage(name, false); });
}

TEST(MediaLibDeathTest, GivesItsVersionWithoutLoadingTheDecoders)
{
    // This style runs the test program afresh instead of only forking it, so decoders mapped by
    // earlier tests do not show up.
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a new process, which has played nothing
    const auto askForVersion = [] {
        const bool answered = MediaLib_Load(true) && MediaLib_GetVersion() != u"NO_NTDV";
        std::ostringstream modules;
        // Linux lists the files mapped into the process here; libavcodec must not be among them
        // even after a load with init.
        modules << std::ifstream("/proc/self/maps").rdbuf();
        std::exit(answered && modules.str().find("libavcodec") == std::string::npos ? 0 : 1);
    };
    EXPECT_EXIT(askForVersion(), testing::ExitedWithCode(0), "");
}

TEST_F(MediaLib, AnEngineThatIsMissingOrIncompleteIsNotLoaded)
{
    const std::u16string song = MakeMedia(device, "NandFlash/a.wav", ToneInput(440, 0.1));
    // First the whole module is missing, then a single required entry point; both must look the
    // same to callers.
    for (const char* name : {"NTDV.dll", "NTDV_Pause"}) {
        const auto missing = Missing(name);
        EXPECT_FALSE(MediaLib_Load(true));
        EXPECT_EQ(MediaLib_GetVersion(), u"NO_NTDV");
        EXPECT_EQ(CQV_AudioAPI::PlayFromFile(0, 0, song, info), MEDIA_ERROR_NO_ENGINE);
        // Without an engine the video player answers with a different error from the audio player.
        EXPECT_EQ(CQV_VideoAPI::PlayFromFile(0, 0, song, info), MEDIA_ERROR_PARAM);
        EXPECT_FALSE(CQV_VideoAPI::GetFileinfo(song, info) || CQV_AudioAPI::Stop() || CQV_AudioAPI::Resume());
        EXPECT_EQ(CQV_AudioAPI::GetNotify(), NTDV_NOTIFY_NONE);
    }

    // An optional entry point, in contrast: the engine loads, and only the call that needs it
    // fails.
    const auto missing = Missing("NTDV_SetSubtitleFontColor");
    ASSERT_TRUE(MediaLib_Load(false));
    EXPECT_FALSE(CQV_VideoAPI::SetSubtitleFontColor(1, 2, 3));
    EXPECT_TRUE(CQV_VideoAPI::Stop());
    EXPECT_EQ(PlayAudio(u"\\NandFlash\\none.mp3"), MEDIA_ERROR_NOT_EXIST);
    // The song has no picture, so the video player refuses it.
    EXPECT_EQ(PlayVideo(song), MEDIA_ERROR_REFUSED);
    // Starts that failed must leave neither the flag nor the output on.
    EXPECT_FALSE(MediaLib_IsPlaying() || OutputIsOn());
}

TEST_F(MediaLib, APlaybackThroughAnEngineOfItsOwnCountsAsOne)
{
    CQV_AudioAPI::NoteOwnPlayback(/*playing=*/true, /*paused=*/false);
    EXPECT_TRUE(MediaLib_IsPlaying(true) && OutputIsOn());
    CQV_AudioAPI::NoteOwnPlayback(/*playing=*/true, /*paused=*/true);
    EXPECT_TRUE(MediaLib_IsPlaying(false));
    // A pause switches the output off and hides the playback from those who ask with notPaused,
    // though it still counts as playing.
    EXPECT_FALSE(MediaLib_IsPlaying(true) || OutputIsOn());
    CQV_AudioAPI::NoteOwnPlayback(/*playing=*/true, /*paused=*/false);
    EXPECT_TRUE(OutputIsOn());
    CQV_AudioAPI::NoteOwnPlayback(/*playing=*/false, /*paused=*/false);
    EXPECT_FALSE(MediaLib_IsPlaying() || OutputIsOn());
}

TEST_F(MediaLib, TheOutputStaysOnWhileAnySourceNeedsIt)
{
    const std::u16string song = MakeMedia(device, "NandFlash/a.wav", ToneInput(440, 300) + "-ar 2000");
    // Five minutes outlast the test, and the low sample rate keeps the file small.
    ASSERT_EQ(PlayAudio(song), MEDIA_ERROR_NONE);
    EXPECT_TRUE(MediaLib_IsPlaying(true) && OutputIsOn());
    ASSERT_TRUE(CQV_AudioAPI::Pause());
    EXPECT_TRUE(MediaLib_IsPlaying(false));
    EXPECT_FALSE(MediaLib_IsPlaying(true) || OutputIsOn());

    CQV_WavSoundPlay sound;
    // The end of the short sound would switch the output off if the paused song did not still
    // count.
    ASSERT_TRUE(sound.PlayFromFile(song) && sound.Stop());
    EXPECT_TRUE(OutputIsOn()) << "a paused playback counts";
    ASSERT_TRUE(sound.PlayFromFile(song));
    // Unloading ends the song, but the short sound does not go through this engine and keeps the
    // output on.
    MediaLib_UnLoad(true);
    EXPECT_FALSE(MediaLib_IsPlaying());
    EXPECT_TRUE(OutputIsOn());

    CQV_FmAPI radio;
    // The radio is receiving before the sound stops, so the output passes from one to the other
    // without being switched off.
    ASSERT_TRUE(radio.Open() && radio.PlayReceive(9150) && sound.Stop());
    EXPECT_FALSE(WavSound_IsPlaying());
    EXPECT_TRUE(OutputIsOn());
    radio.Stop();
    EXPECT_FALSE(OutputIsOn());
}

TEST_F(ShortSound, ReportsItsEndOrIsWaitedFor)
{
    const std::u16string beep = MakeMedia(device, "NandFlash/a.wav", ToneInput(440, 0.2));
    CQV_WavSoundPlay sound;
    LONG code = 0;
    ASSERT_TRUE(sound.PlayFromFile(beep, Window(), WM_APP));
    // A failed start must not keep the running beep from reporting its end.
    EXPECT_FALSE(sound.PlayFromFile(u"\\NandFlash\\none.wav"));
    ASSERT_TRUE(
        device.WaitUntil([&] { return std::ranges::count(window->Take(), WM_APP, &Listener::Heard::message); }));
    EXPECT_TRUE(sound.GetEventCode(code));
    EXPECT_EQ(code, EC_COMPLETE);
    // The end is handed out once; a second question finds nothing.
    EXPECT_FALSE(sound.GetEventCode(code));
    // A sound that has run out still counts as playing until it is stopped or waited for.
    EXPECT_TRUE(WavSound_IsPlaying());
    EXPECT_TRUE(sound.WaitForStopAndDestroy()) << "there is nothing left to wait for";

    const FrameCount start = CurrentFrame();
    EXPECT_TRUE(CQV_WavSoundPlay::PlayAndWaitForStop(beep));
    EXPECT_GT(MillisecondsHeardSince(start), 0);
    // The call may not return before the full 200 ms of the beep have passed on the output's
    // clock.
    EXPECT_GE(CurrentFrame() - start, FramesIn(200));
    EXPECT_FALSE(WavSound_IsPlaying() || OutputIsOn());

    // Begins like a WAV file but has no usable content.
    device.Put("NandFlash/bad.wav", "RIFF....WAVEjunk");
    EXPECT_FALSE(sound.PlayFromFile(u"\\NandFlash\\bad.wav"));
    EXPECT_FALSE(WavSound_IsPlaying());
}

TEST_F(ShortSound, IsCutByTheNextOneAndEndsWhenItsCardIsPulled)
{
    device.Set("card", "in");
    const std::u16string low = MakeMedia(device, "NandFlash/low.wav", ToneInput(300, 300) + "-ar 4000");
    const std::u16string high = MakeMedia(device, "Storage Card/high.wav", ToneInput(600, 300) + "-ar 4000");
    CQV_WavSoundPlay sound;
    // Both starts use the same object, and the second must silence the first.
    ASSERT_TRUE(sound.PlayFromFile(low) && sound.PlayFromFile(high));
    ASSERT_TRUE(WaitForPitch(600));
    EXPECT_LT(platform::LevelAt(platform::HeardBetween(CurrentFrame(), CurrentFrame() + FramesIn(200)), 300), 500);
    device.Set("card", "out");
    // The sound would last 300 seconds, so the wait can return only because the pulled card ended
    // it.
    EXPECT_TRUE(sound.WaitForStopAndDestroy());
    EXPECT_FALSE(WavSound_IsPlaying());
}

// The start is 500 and the step 1000, multiplied by counter / divisor in whole numbers and capped
// at maxFactor. 10 / 3 gives three steps and 3500; 20 / 3 would give six, but the cap of four
// makes it 4500; 2 / 3 gives none. A divisor of zero counts as one step.
TEST(SeekPos, StepsFurtherTheLongerTheKeyIsHeld)
{
    struct Case {
        MEDIA_SEEK_DIRECTION direction;
        DWORD counter, divisor, maxFactor;
        LONG expected;
    };
    for (const auto& [direction, counter, divisor, maxFactor, expected] : {
             Case{MEDIA_SEEK_FORWARD, 10, 3, 4, 3500},
             Case{MEDIA_SEEK_FORWARD, 20, 3, 4, 4500},
             Case{MEDIA_SEEK_FORWARD, 20, 3, 1, 1500},
             Case{MEDIA_SEEK_FORWARD, 2, 3, 4, 500},
             Case{MEDIA_SEEK_BACKWARD, 20, 0, 4, -500},
         }) {
        MEDIA_SEEK seek{direction, 500, counter};
        MEDIA_SeekPos(seek, 1000, divisor, maxFactor);
        // The position is unsigned, so going back past zero wraps; the cast makes it -500 again.
        EXPECT_EQ(static_cast<LONG>(seek.position), expected);
    }
}

} // namespace
} // namespace qv
