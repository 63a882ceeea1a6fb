/*
 * Tests the sound code from WAV files, voices and the tuner through to the mixed output and the
 * wave input. Set changes one output as a driver would; Coming and PeakOfSteady listen to frames
 * ahead of the clock, so they need not wait for them to pass, whereas Record takes real time. The
 * spectrum is computed from samples alone, so its test needs no device.
 */
#include "host/simulator/fixture/media.h"
#include "platform/drivers/driver.h"
#include "platform/drivers/hardware.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/sound/broadcast.h"
#include "platform/sound/meter.h"
#include "platform/sound/mixer.h"
#include "platform/sound/play_sound.h"
#include "platform/sound/spectrum.h"
#include "platform/sound/voice.h"
#include "platform/sound/wav_reader.h"
#include "platform/sound/wave_in.h"
#include "platform/sound/wave_out.h"

#include <gmock/gmock.h>

namespace qv::platform {
namespace {

constexpr DWORD kStation = 9150;

// GoogleTest builds the fixture anew for each test, and with it the LocalDevice.
class Sound : public testing::Test {
protected:
    // Storing the value alone would not do: the mixer uses the settings that FollowAudioPath last
    // recorded.
    static void Set(std::atomic<DWORD> Outputs::*output, DWORD value)
    {
        GetHardware().outputs.*output = value;
        FollowAudioPath();
    }

    /// What the speaker gives from now on, which is known as soon as it has been written.
    static std::vector<SoundFrame> Coming()
    {
        const FrameCount now = CurrentFrame();
        return HeardBetween(now, now + FramesIn(900));
    }

    static SoundFrame PeakOfSteady(SHORT level, Voice::Kind kind)
    {
        // Taken before the voice writes, so the window covers the sound from its first frame. The
        // voice must live until the output has been read; its destructor then cuts the rest, which
        // keeps it out of the next measurement.
        const FrameCount start = CurrentFrame();
        Voice voice(kind);
        voice.Write(std::vector<SoundFrame>(FramesIn(900), {level, level}));
        return PeakOf(HeardBetween(start, CurrentFrame() + FramesIn(900)));
    }

    std::vector<SoundFrame> Record(UINT source)
    {
        const UniqueHandle filled(CreateEvent());
        std::vector<SoundFrame> sound(FramesIn(400));
        // Half of 400 ms is 8820 frames of 4 bytes, the 35280 bytes expected below.
        WAVEHDR first{std::span(sound).first(sound.size() / 2)};
        WAVEHDR second{std::span(sound).last(sound.size() / 2)};
        WaveInput input;
        EXPECT_EQ(input.Open(source, filled.get()), MMSYSERR_NOERROR);
        input.AddBuffer(first);
        input.AddBuffer(second);
        // Buffers alone must not start the recording.
        EXPECT_EQ(WaitForSingleObject(filled.get(), 0), WAIT_TIMEOUT);
        const FrameCount start = CurrentFrame();
        input.Start();
        // The event does not tell which buffer is full, so the loop runs until the second one has
        // bytes. By the first wake-up the first must be complete, which checks the order.
        while (second.dwBytesRecorded == 0 && WaitForSingleObject(filled.get(), device.kTimeoutMs) == WAIT_OBJECT_0)
            EXPECT_EQ(first.dwBytesRecorded, 35280u);
        // 400 ms of sound cannot be there before 400 ms have passed on the device's clock.
        EXPECT_GE(CurrentFrame() - start, std::ssize(sound));
        return sound;
    }

    LocalDevice device;
};

TEST_F(Sound, VolumeGainAndSwitchGovernWhatIsHeard)
{
    // The output starts switched off, which silences program voices but not system ones.
    EXPECT_EQ(PeakOfSteady(8000, Voice::Kind::Program), SoundFrame{});
    EXPECT_EQ(PeakOfSteady(8000, Voice::Kind::System), (SoundFrame{8000, 8000}));

    // Goes through the driver instead of Set, so it also checks that the driver reports its change
    // to the mixer.
    ASSERT_TRUE(Driver(kAudioDriver).Send(IOCTL_EARPHONE_SWITCH, DWORD{1}));
    // The low word is the left side: 0x8000 of 0xFFFF halves 8000 to 4000, and the right side gets
    // nothing.
    waveOutSetVolume(MAKELONG(0x8000, 0));
    EXPECT_EQ(PeakOfSteady(8000, Voice::Kind::Program), (SoundFrame{4000, 0}));

    waveOutSetVolume(UINT32_MAX);
    ASSERT_TRUE(Driver(kAudioDriver).Send(IOCTL_AUDIO_GAIN, DWORD{21}));
    EXPECT_EQ(PeakOfSteady(9000, Voice::Kind::Program), (SoundFrame{3000, 3000}));
}

TEST_F(Sound, ProcessesAreMixedAndOneThatIsKilledFallsSilent)
{
    Set(&Outputs::earphoneSwitch, 1);
    const std::u16string low = MakeMedia(device, "NandFlash/low.wav", ToneInput(300, 200) + "-ar 4000");
    MakeMedia(device, "NandFlash/high.wav", ToneInput(1000, 200) + "-ar 8000");
    // The second sound comes from another process, so hearing both shows that they write to the
    // same mixer.
    const UniqueHandle hummer(OpenProcess(device.Launch(device.Install("Hummer.exe"), "\\NandFlash\\high.wav")));
    SoundPlayer player;
    ASSERT_TRUE(player.Open(low) && player.Run());
    // The launched process needs time to start playing, so the output is sampled again until both
    // tones are in it.
    ASSERT_TRUE(device.WaitUntil([] { return LevelAt(Coming(), 300) > 10000 && LevelAt(Coming(), 1000) > 10000; }));

    // A terminated process runs no destructors. Its queued frames, up to 800 ms, would sound on if
    // the mixer did not cut the tracks of processes that end.
    TerminateProcess(hummer.get());
    EXPECT_LT(LevelAt(Coming(), 1000), 100);
    player.Stop();
    EXPECT_FALSE(HasSoundedSince(CurrentFrame()));
}

TEST_F(Sound, EachStationHasItsPitchAndTheRestHisses)
{
    Set(&Outputs::earphoneSwitch, 1);
    for (const DWORD station : GetStations()) {
        Set(&Outputs::receiving, station);
        EXPECT_NEAR(PitchOf(Coming()), StationPitch(station), 2);
    }
    // No station sends here, so a faint noise is expected: more than nothing, but under 1000.
    Set(&Outputs::receiving, kStation + 10);
    EXPECT_THAT(PeakOf(Coming()).left, testing::AllOf(testing::Gt(0), testing::Lt(1000)));
    Set(&Outputs::tunerMuted, 1);
    EXPECT_EQ(PeakOf(Coming()), SoundFrame{});
}

TEST_F(Sound, ReadsEveryUncompressedWav)
{
    for (const char* options : {"-c pcm_u8 -ar 8000 -ac 1", "-c pcm_s16le -ar 22050", "-c pcm_s24le -ar 96000",
                                "-c pcm_s32le -ac 6", "-c pcm_f32le -ar 48000"}) {
        SCOPED_TRACE(options);
        MakeMedia(device, "NandFlash/a.wav", ToneInput(500, 0.5) + options);
        const std::string file = device.Read("NandFlash/a.wav");
        const auto reader = WavReader::Open(AsBytes(file));
        ASSERT_TRUE(reader);
        // Asks for twice the length of the file; the reader must stop at exactly 500 ms, whatever
        // the stored rate.
        const std::vector<SoundFrame> sound = reader->Read(0, FramesIn(1000));
        EXPECT_EQ(std::ssize(sound), FramesIn(500));
        EXPECT_NEAR(LevelAt(sound, 500), 16384, 500);

        // The header still promises the whole length, but only the data that is there may count,
        // about 250 ms.
        const auto cut = WavReader::Open(AsBytes(file).first(file.size() / 2));
        EXPECT_NEAR(std::ssize(cut.value().Read(0, FramesIn(1000))), FramesIn(250), FramesIn(10));
        // 30 bytes end before any data chunk.
        EXPECT_FALSE(WavReader::Open(AsBytes(file).first(30)));
    }
    MakeMedia(device, "NandFlash/a.wav", ToneInput(500, 0.1) + "-c adpcm_ima_wav");
    EXPECT_FALSE(PlaySound(AsBytes(device.Read("NandFlash/a.wav"))));
}

TEST_F(Sound, AKeyToneHasBeenHeardWhenTheCallReturns)
{
    MakeMedia(device, "NandFlash/a.wav", ToneInput(700, 0.1));
    const FrameCount start = CurrentFrame();
    ASSERT_TRUE(PlaySound(AsBytes(device.Read("NandFlash/a.wav"))));
    // Counts the frames that are not silent. Had the call returned early, part of the 100 ms would
    // be missing; the tolerance allows for zeros within the tone.
    EXPECT_NEAR(std::ranges::count_if(HeardSince(start), &SoundFrame::left), FramesIn(100), FramesIn(5));
}

TEST_F(Sound, TheWaveInputRecordsTheChosenSourceInRealTime)
{
    device.Set("microphone", "600");
    EXPECT_NEAR(LevelAt(Record(WAVE_IN_MICROPHONE), 600), 8192, 50);
    // Shorter than the 400 ms recording, so the result also depends on what follows the end of the
    // file.
    MakeMedia(device, "NandFlash/a.wav", ToneInput(900, 0.15));
    device.Set("microphone", device.HostPath("NandFlash/a.wav"));
    EXPECT_NEAR(LevelAt(Record(WAVE_IN_MICROPHONE), 900), 16384, 50);

    // The output switch stays off in this test: the radio is recorded whether or not the speaker
    // is on.
    EXPECT_EQ(PeakOf(Record(WAVE_IN_RADIO)), SoundFrame{});
    Set(&Outputs::receiving, kStation);
    EXPECT_NEAR(PitchOf(Record(WAVE_IN_RADIO)), StationPitch(kStation), 2);

    const UniqueHandle event(CreateEvent());
    EXPECT_EQ(WaveInput().Open(1, event.get()), MMSYSERR_BADDEVICEID);
    device.Set("broken-driver", "WAV1:");
    EXPECT_EQ(WaveInput().Open(WAVE_IN_MICROPHONE, event.get()), MMSYSERR_NODRIVER);
}

TEST(Spectrum, ShowsAToneInItsBandAt800UnitsADecibel)
{
    std::vector<SoundFrame> tone(SpectrumLength(kSampleRate));
    ASSERT_EQ(tone.size(), 354u);
    const auto bandsAt = [&](double level) {
        SoundTone(2000, level, 0, tone);
        std::vector<SHORT> samples(tone.size());
        std::ranges::transform(tone, samples.begin(), &SoundFrame::left);
        return SpectrumOf(samples, kSampleRate);
    };
    const Spectrum loud = bandsAt(0.1);
    // 2000 Hz is bin 16, and the bands begin with bin 1.
    EXPECT_EQ(std::ranges::max_element(loud) - loud.begin(), 15);
    EXPECT_NEAR(loud[15], 25960, 100); // 20 log(3277 * 128) - 80 decibels
    // A tenth of the amplitude is 20 decibels less.
    EXPECT_NEAR(loud[15] - bandsAt(0.01)[15], 20 * 800, 50);
    EXPECT_THAT(bandsAt(0), testing::Each(0));
}

} // namespace
} // namespace qv::platform
