/*
 * Plays generated songs through CQV_AudioAPI on the simulated device and judges them by the
 * notices, the reported position and the sound that reached the mixer. The tests wait for a
 * condition instead of sleeping for a fixed time. Heard time is measured from a frame number taken
 * beforehand, so the order of taking that number and resuming matters. Later tests disturb the
 * playback with racing seeks, a pulled card and failing reads.
 */
#include "apppub/media/tests/media_test.h"
#include "platform/storage/storage_faults.h"

#include <thread>

namespace qv {
namespace {

class Audio : public MediaTest {
protected:
    /// Longer than any test may take.
    std::u16string LongTone(int hertz)
    {
        // One second of tone repeated 300 times more lasts about five minutes; the low rate and
        // single channel keep the file small.
        return MakeMedia(device, "NandFlash/long.wav", ToneInput(hertz, 1) + "-af aloop=300:44100 -ar 11025 -ac 1");
    }
};

TEST_F(Audio, PlaysEveryFormatFromExactlyWhereItIsSent)
{
    struct Case {
        const char* file;
        const char* options;
        std::u16string_view name;
        DWORD sampleRate;
    };
    for (const auto& [file, options, name, sampleRate] : {
             Case{"a.mp3", "-q:a 5", u"MP3", 44100},
             Case{"bare.mp3", "-write_xing 0 -id3v2_version 0", u"MP3", 44100},
             Case{"cover.mp3", "-f lavfi -i color=red:d=0.04 -map 0 -map 1 -c:v mjpeg", u"MP3", 44100},
             Case{"a.wma", "", u"WMA", 44100},
             Case{"a.wav", "-c adpcm_ima_wav -ar 22050 -ac 1", u"WAV", 22050},
             Case{"a.aac", "", u"AAC", 44100},
             Case{"a.ogg", "-ar 32000", u"OGG", 32000},
             Case{"a.flac", "-ar 96000", u"FLAC", 96000},
             Case{"a.m4a", "-ar 48000", u"M4A", 48000},
         }) {
        SCOPED_TRACE(file);
        ASSERT_EQ(PlayAudio(MakeMedia(device, Format("NandFlash/%s", file), ToneInput(440, 5) + options)),
                  MEDIA_ERROR_NONE);
        EXPECT_TRUE(info.formatName == name);
        EXPECT_NEAR(info.duration, 5000, 200);
        EXPECT_EQ(info.sampleRate, sampleRate);
        EXPECT_GT(info.bitRate, 0u);
        EXPECT_EQ(info.width, 0u);

        // The second Pause comes when playback is already paused and must still succeed.
        ASSERT_TRUE(CQV_AudioAPI::Pause() && CQV_AudioAPI::SetCurrentPosition(4600) && CQV_AudioAPI::Pause());
        EXPECT_EQ(Position(), 4600u);
        // Taken while paused, so that only the sound after Resume is counted.
        const FrameCount start = CurrentFrame();
        ASSERT_TRUE(CQV_AudioAPI::Resume());
        EXPECT_GE(Position(), 4600u);
        EXPECT_EQ(WaitForEnd(), NTDV_NOTIFY_PLAY_COMPLETE);
        // From 4600 to 5000 leaves 400 ms; the range of 360 to 500 leaves room for the padding.
        EXPECT_NEAR(MillisecondsHeardSince(start), 430, 70); // encoders pad their ends
        EXPECT_NEAR(Position(), 5000, 120);
        // WaitForEnd has already fetched the final notice, and nothing may follow it.
        EXPECT_EQ(CQV_AudioAPI::GetNotify(), NTDV_NOTIFY_NONE);
    }
}

TEST_F(Audio, PausingLosesNothingAndTheEndCanBeLeftAgain)
{
    const std::u16string song = MakeMedia(device, "NandFlash/a.flac", ToneInput(440, 0.8));
    ASSERT_EQ(PlayAudio(song), MEDIA_ERROR_NONE);
    ASSERT_EQ(WaitForEnd(), NTDV_NOTIFY_PLAY_COMPLETE);
    EXPECT_EQ(Position(), 800u);

    const FrameCount start = CurrentFrame();
    // Seeking away from the end is enough to make the song sound again, with neither a new
    // PlayFromFile nor a Resume.
    ASSERT_TRUE(CQV_AudioAPI::SetCurrentPosition(0));
    ASSERT_TRUE(device.WaitUntil([] { return Position() > 100; }));
    CQV_AudioAPI::Pause();
    const DWORD paused = Position();
    // Waits until the last 200 ms are silent, since sound already handed over may still be heard
    // after the pause; the position must not move meanwhile.
    ASSERT_TRUE(device.WaitUntil([] { return platform::PeakOf(JustHeard()) == SoundFrame{}; }));
    EXPECT_EQ(Position(), paused);
    CQV_AudioAPI::Resume();
    ASSERT_EQ(WaitForEnd(), NTDV_NOTIFY_PLAY_COMPLETE);
    // The parts before and after the pause add up to the whole 800 ms, so nothing was dropped or
    // played twice.
    EXPECT_NEAR(MillisecondsHeardSince(start), 800, 30);
}

TEST_F(Audio, ANewPlayDropsTheNoticesOfTheOld)
{
    const std::u16string longTone = LongTone(440);
    ASSERT_EQ(PlayAudio(MakeMedia(device, "NandFlash/a.wav", ToneInput(440, 0.05))), MEDIA_ERROR_NONE);
    // Looks only for the message and does not call GetNotify, so the notice of the first song is
    // still waiting when the second starts.
    ASSERT_TRUE(device.WaitUntil(
        [&] { return std::ranges::count(window->Take(), MediaLib_NotifyMessage(), &Listener::Heard::message); }));
    ASSERT_EQ(PlayAudio(longTone), MEDIA_ERROR_NONE);
    EXPECT_EQ(CQV_AudioAPI::GetNotify(), NTDV_NOTIFY_NONE);
}

TEST_F(Audio, TheEqualizerAndTheMeterActWhileItPlays)
{
    const auto waitForLevel = [&](double level) {
        // Accepts a level within 5 percent of the wanted one, measured at the tone's own 910 Hz.
        return device.WaitUntil([=] { return std::abs(platform::LevelAt(JustHeard(), 910) / level - 1) < 0.05; });
    };
    ASSERT_EQ(PlayAudio(LongTone(910)), MEDIA_ERROR_NONE);
    ASSERT_TRUE(waitForLevel(11585)); // mono is shared out among two channels
    ASSERT_TRUE(CQV_AudioAPI::SetAudioEffect({{0, 0, -12, 0, 0}}));
    // A setting of -12 must leave a quarter of the level, about 2896, which is what a cut of 12 dB
    // comes to.
    EXPECT_TRUE(waitForLevel(11585.0 / 4));
    ASSERT_TRUE(CQV_AudioAPI::SetAudioEffect({{0, 0, 6, 0, 0}}));
    EXPECT_TRUE(waitForLevel(16384));

    std::array<SHORT, 1024> bands{};
    DWORD got = 0;
    // Until EnableWaveData is called there is nothing to fetch, and the call says so.
    EXPECT_FALSE(CQV_AudioAPI::GetWaveData(bands, NTDV_WAVE_SPECTRUM, got));
    CQV_AudioAPI::EnableWaveData(true);
    EXPECT_TRUE(device.WaitUntil([&] {
        return CQV_AudioAPI::GetWaveData(bands, NTDV_WAVE_SPECTRUM, got) && bands[6] > 30000 && bands[60] < 15000;
    }));
    // The buffer has room for 1024 values, but a spectrum fills only 128.
    EXPECT_EQ(got, 128u);
}

TEST_F(Audio, SeeksMayRaceWithStartsStopsAndUnloading)
{
    const std::u16string song = MakeMedia(device, "NandFlash/a.mp3", ToneInput(440, 5));
    const std::jthread seeker([](const std::stop_token& stop) {
        // The positions run 0, 777 and so on to 5439, then 216, so some lie beyond the end of the
        // five-second song. Results are ignored because the engine may be unloaded at that moment.
        for (DWORD position = 0; !stop.stop_requested(); position = (position + 777) % 6000) {
            CQV_AudioAPI::SetCurrentPosition(position);
            std::this_thread::yield();
        }
    });
    // Rounds 0, 3 and so on to 27 unload the engine under the seeker. The last round, 29, does
    // not, so Stop finds an engine and must succeed.
    for (int round = 0; round < 30; ++round) {
        ASSERT_EQ(PlayAudio(song), MEDIA_ERROR_NONE);
        if (round % 3 == 0)
            MediaLib_UnLoad(true);
    }
    EXPECT_TRUE(CQV_AudioAPI::Stop());
    // The seeker is still running here, and its seeks must not bring a stopped song back.
    EXPECT_FALSE(platform::HasSoundedSince(CurrentFrame()));
}

TEST_F(Audio, AFileCannotMakeTheEngineOpenAnother)
{
    MakeMedia(device, "NandFlash/secret.mp3", ToneInput(440, 1));
    // A playlist under the name of a song. The file it points to exists and can be played, so the
    // refusal cannot come from a missing file.
    device.Put("NandFlash/a.mp3", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n"
                                      + device.HostPath("NandFlash/secret.mp3") + "\n#EXT-X-ENDLIST\n");
    EXPECT_EQ(PlayAudio(u"\\NandFlash\\a.mp3"), MEDIA_ERROR_REFUSED);
}

TEST_F(Audio, PullingTheCardEndsThePlayback)
{
    device.Set("card", "in");
    ASSERT_EQ(PlayAudio(MakeMedia(device, "Storage Card/a.wav", ToneInput(440, 1) + "-af aloop=100:44100")),
              MEDIA_ERROR_NONE);
    device.Set("card", "out");
    // Losing the card counts as an ordinary end, not as a failure. The song lasts about 101
    // seconds, so a position below 100 shows that it was cut short.
    EXPECT_EQ(WaitForEnd(), NTDV_NOTIFY_PLAY_COMPLETE);
    EXPECT_LT(Position(), 100'000u);
}

TEST_F(Audio, ASongWhoseStorageKeepsFailingEndsAsAFailureWhereOneFailedReadIsReadAgain)
{
    using platform::StorageOperation;
    const std::u16string song = MakeMedia(device, "NandFlash/a.wav", ToneInput(440, 2));
    const auto failFrom = [](std::uint32_t nth, bool lasting) {
        platform::SetStorageFault(
            {.operation = StorageOperation::Read, .nth = nth, .everyAfter = lasting, .path = u"\\NandFlash\\a.wav"});
    };
    failFrom(0, false);
    // The first play runs to its end to find out how many reads the whole song takes.
    ASSERT_EQ(PlayAudio(song), MEDIA_ERROR_NONE);
    ASSERT_EQ(WaitForEnd(), NTDV_NOTIFY_PLAY_COMPLETE);
    const std::uint32_t reads = platform::GetStorageCounts().made[static_cast<int>(StorageOperation::Read)];
    // Keeps reads - 2 clear of the first reads, which tell the format.
    ASSERT_GT(reads, 4u);

    struct Row {
        bool lasting;
        NTDV_NOTIFY end;
    };
    // A fault that lasts must end the song as a failure; one that strikes a single time must be
    // overcome by reading again.
    for (const Row row : {Row{true, NTDV_NOTIFY_PLAY_FAIL}, Row{false, NTDV_NOTIFY_PLAY_COMPLETE}}) {
        // In the middle of the song, once its start has been read to tell its format.
        failFrom(reads - 2, row.lasting);
        ASSERT_EQ(PlayAudio(song), MEDIA_ERROR_NONE) << "lasting " << row.lasting;
        EXPECT_EQ(WaitForEnd(), row.end) << "lasting " << row.lasting;
        // Shows that the fault really struck; without this the second row could pass with no
        // failed read at all.
        EXPECT_GT(platform::GetStorageCounts().failed, 0u);
    }
    platform::ClearStorageFault();
}

} // namespace
} // namespace qv
