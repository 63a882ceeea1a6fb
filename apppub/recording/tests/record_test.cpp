#include "apppub/recording/tests/recorder_test.h"
#include "platform/binary.h"
#include "platform/kernel/module.h"
#include "platform/scope_exit.h"
#include "platform/storage/power_loss.h"
#include "platform/text/unicode.h"

namespace qv {
namespace {

using platform::LevelAt;
using platform::PeakOf;
using Recorder = RecorderTest;

constexpr std::size_t kBuffer = FramesIn(CQV_WaveRec::kBufferMs);
constexpr std::u16string_view kWav = u"\\NandFlash\\a.wav";
constexpr int kUntilItEnds = 1000;

TEST_F(Recorder, WritesAnUnbrokenWavBetweenSilencesAndLeavesOutAPause)
{
    // A whole number of its periods fits into a buffer, so that the pause does not show.
    device.Set("microphone", "1000");
    Start(REC_FILE_WAV, kWav);
    Answer(11);
    recorder.PauseRec(true);
    Answer(1);
    const DWORD paused = recorder.GetCurRecDuration();
    Answer(2);
    EXPECT_EQ(recorder.GetCurRecDuration(), paused);
    recorder.PauseRec(false);
    Answer(1);
    ASSERT_TRUE(recorder.StopRec());
    EXPECT_FALSE(recorder.StopRec());

    const std::vector<SoundFrame> sound = DecodeMedia(device, "NandFlash/a.wav");
    ASSERT_THAT(sound.size(), testing::AnyOf(15 * kBuffer, 16 * kBuffer));
    EXPECT_EQ(PeakOf(std::span(sound).first(kBuffer)), SoundFrame{});
    EXPECT_NEAR(LevelAt(std::span(sound).subspan(kBuffer, 11 * kBuffer), 1000), 8192, 50);
    EXPECT_EQ(PeakOf(std::span(sound).subspan(12 * kBuffer)), SoundFrame{});

    const std::string file = device.Read("NandFlash/a.wav");
    ByteReader header(AsBytes(file));
    header.Seek(4);
    EXPECT_EQ(header.U32(), file.size() - 8);
    header.Seek(42);
    EXPECT_EQ(header.U32(), file.size() - 46);
    EXPECT_EQ(ends, 0);
}

TEST_F(Recorder, WritesMp3AfterMp3AtTheChosenRateAndThePlayerPlaysIt)
{
    constexpr std::u16string_view kPath = u"\\NandFlash\\a.mp3";
    for (const auto& [quality, hertz, stream] :
         {std::tuple(0, 500, "mp3,44100,2,192000\n"), std::tuple(2, 800, "mp3,44100,2,64000\n")}) {
        g_PubSetting.REC_QUALITY = quality;
        ASSERT_TRUE(recorder.ResetBitRate());
        device.Set("microphone", std::to_string(hertz));
        Start(REC_FILE_MP3, kPath);
        Answer(5);
        ASSERT_TRUE(recorder.StopRec());
        EXPECT_EQ(ProbeMedia(device, "NandFlash/a.mp3", "stream=codec_name,sample_rate,channels,bit_rate"), stream);
        const std::vector<SoundFrame> sound = DecodeMedia(device, "NandFlash/a.mp3");
        ASSERT_GT(sound.size(), 7 * kBuffer);
        EXPECT_GT(LevelAt(std::span(sound).subspan(2 * kBuffer, 3 * kBuffer), hertz), 7000);
    }

    ASSERT_EQ(PlayAudio(kPath), 0);
    EXPECT_NEAR(info.duration, 1650, 200);
    EXPECT_TRUE(WaitForPitch(800));
    EXPECT_EQ(WaitForEnd(), NTDV_NOTIFY_PLAY_COMPLETE);
}

TEST_F(Recorder, DoesNotCarrySoundOverIntoTheNextRecording)
{
    Start(REC_FILE_MP3, u"\\NandFlash\\a.mp3");
    Answer(2);
    recorder.PauseRec(true); // so that no silence follows
    recorder.StopRec();
    Start(REC_FILE_MP3, u"\\NandFlash\\b.mp3");
    Answer(1);
    recorder.StopRec();
    EXPECT_EQ(PeakOf(DecodeMedia(device, "NandFlash/b.mp3")), SoundFrame{});
}

TEST_F(Recorder, TellsWhyItCannotStart)
{
    const auto errorOf = [](CQV_RecordAPI& which, std::u16string_view path) {
        REC_ERROR error = REC_ERROR_NONE;
        which.StartRec(REC_FILE_WAV, path, WAVE_IN_MICROPHONE, &error);
        return error;
    };
    EXPECT_EQ(errorOf(recorder, u"\\NandFlash\\nowhere\\a.wav"), REC_ERROR_CREATE_FILE);
    EXPECT_EQ(errorOf(recorder, kWav), REC_ERROR_NONE);
    EXPECT_EQ(errorOf(recorder, kWav), REC_ERROR_RECORDING);

    CQV_RecordAPI other;
    for (const char* missing : {"NVTMPAE.dll", "MPAE_Run"}) {
        platform::SetMissingFromImage(missing, true);
        EXPECT_FALSE(other.Init(Window(), CQV_WaveRec::kBufferMs, kBufferMessage, kEndMessage));
        EXPECT_EQ(errorOf(other, kWav), REC_ERROR_NOT_INITIALISED);
        platform::SetMissingFromImage(missing, false);
    }
}

TEST_F(Recorder, APowerCutKeepsEveryBufferWrittenSoFarAndAWavOfNoSizePlaysToItsEnd)
{
    constexpr int kBuffers = 4;
    platform::TurnOnPowerLoss(device.Home());
    const ScopeExit off([&] { platform::TurnOffPowerLoss(device.Home()); });
    device.Set("microphone", "1000");
    for (const auto& [type, path] :
         {std::pair(REC_FILE_WAV, "NandFlash/a.wav"), std::pair(REC_FILE_MP3, "NandFlash/a.mp3")}) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            Start(type, u"\\" + FromUtf8(path));
            Answer(kBuffers);
            platform::CutPower(device.Home(), seed);
            // MP3 frames do not end with the buffers, and the encoder holds some back.
            EXPECT_GT(DecodeMedia(device, path).size(), (kBuffers - 1) * kBuffer) << path << " seed " << seed;
            // The device's own player takes it as it is after the cut, its sizes still unwritten, and plays
            // it to its end.
            ASSERT_EQ(PlayAudio(u"\\" + FromUtf8(path)), 0) << path << " seed " << seed;
            EXPECT_GE(info.duration, (kBuffers - 1) * CQV_WaveRec::kBufferMs) << path << " seed " << seed;
            EXPECT_EQ(WaitForEnd(), NTDV_NOTIFY_PLAY_COMPLETE) << path << " seed " << seed;
            ASSERT_TRUE(recorder.StopRec());
        }
    }
}

// A stopped recording's thread may still be letting the microphone go: the next start waits for it, and never
// takes the user's press for one while a recording runs.
TEST_F(Recorder, StartsAgainAtOnceAfterAStopAndAFailedWrite)
{
    for (const std::string_view fault : {"none", "write 2 short-write under \\NandFlash\\a.wav"}) {
        device.Set("storage-fault", fault);
        Start(REC_FILE_WAV, kWav);
        Answer(4);
        recorder.StopRec();
        device.Set("storage-fault", "none");
        REC_ERROR error = REC_ERROR_NONE;
        EXPECT_TRUE(recorder.StartRec(REC_FILE_WAV, u"\\NandFlash\\b.wav", WAVE_IN_MICROPHONE, &error))
            << fault << ": " << error;
        recorder.StopRec();
    }
}

TEST_F(Recorder, EndsWhenTheInputOrTheDiskFailsAndCanStartAgain)
{
    device.Set("broken-driver", "WAV1:");
    Start(REC_FILE_WAV, kWav);
    Answer(kUntilItEnds);
    EXPECT_TRUE(recorder.StopRec());

    device.Set("broken-driver", "none");
    device.Set("flash-free", "160K");
    Start(REC_FILE_WAV, kWav);
    Answer(kUntilItEnds);
    EXPECT_EQ(ends, 1);
    EXPECT_GE(DecodeMedia(device, "NandFlash/a.wav").size(), 2 * kBuffer);
}

// A write or flush that fails ends the recording where the writes before it ended: a part that a write stored
// before it failed is cut away, so the file holds whole buffers, and its header tells all of them.
TEST_F(Recorder, AFailedWriteEndsTheFileWithTheBuffersWrittenWholeBeforeIt)
{
    constexpr std::size_t kHeader = 46;
    constexpr std::size_t kBufferBytes = kBuffer * sizeof(SoundFrame);
    device.Set("microphone", "1000");
    for (const std::string_view fault : {"write 3", "write 3 short-write", "flush 3"}) {
        device.Set("storage-fault", std::string(fault) + " under \\NandFlash\\a.wav");
        Start(REC_FILE_WAV, kWav);
        Answer(kUntilItEnds);
        device.Set("storage-fault", "none");
        EXPECT_EQ(ends, 1) << fault;
        EXPECT_EQ(recorder.GetLoss(), RecordingLoss::Cut) << fault;
        const std::string wav = device.Read("NandFlash/a.wav");
        ASSERT_GT(wav.size(), kHeader) << fault;
        EXPECT_EQ((wav.size() - kHeader) % kBufferBytes, 0u) << fault << ": " << wav.size() << " bytes";
        ByteReader header(AsBytes(wav));
        header.Skip(kHeader - sizeof(DWORD));
        EXPECT_EQ(header.U32(), wav.size() - kHeader) << fault;
    }
}

TEST_F(Recorder, UnInitCompletesARunningRecordingAndIgnoresLateBuffers)
{
    Start(REC_FILE_WAV, kWav, WAVE_IN_RADIO);
    Answer(1);
    recorder.UnInit();
    const std::string file = device.Read("NandFlash/a.wav");
    EXPECT_TRUE(recorder.WriteAudioFile(kBuffer * sizeof(SoundFrame), 1));
    EXPECT_EQ(device.Read("NandFlash/a.wav"), file);
    EXPECT_GE(DecodeMedia(device, "NandFlash/a.wav").size(), 4 * kBuffer);
}

TEST_F(Recorder, KnowsHowLongTheDiskWillLast)
{
    g_AppConfig.ADOREC.MAX_DUR_UINT = 60;
    g_PubSetting.REC_QUALITY = 1;
    device.Set("flash-free", "10M");
    EXPECT_EQ(recorder.GetMaxRecDuration(REC_FILE_WAV, kWav), 0u);
    EXPECT_EQ(recorder.GetMaxRecDuration(REC_FILE_MP3, kWav), 300u);
    // As if a file of 10 MiB were deleted first.
    EXPECT_EQ(recorder.GetMaxRecDuration(REC_FILE_MP3, kWav, 0, 10 * 1024 * 1024), 960u);
    device.Set("flash-free", "100M");
    EXPECT_EQ(recorder.GetMaxRecDuration(REC_FILE_WAV, kWav), 240u);
    EXPECT_EQ(recorder.GetMaxRecDuration(REC_FILE_WAV, kWav, 100), 100u);
}

TEST(WaveData, KeepsTheLatestMeansRoundedDown)
{
    CQV_WaveData data;
    std::array<SHORT, 1024> values;
    DWORD got = 0;
    EXPECT_FALSE(data.GetWaveData(values, NTDV_WAVE_SPECTRUM, got));
    ASSERT_TRUE(data.SetWaveInfo(44100, 2));
    data.PushSamples(std::vector<SHORT>(2000, 9));
    data.PushSamples(std::array<SHORT, 5>{-3, 0, 3, 0, 77});
    ASSERT_TRUE(data.GetWaveData(values, NTDV_WAVE_SAMPLES, got));
    ASSERT_EQ(got, 354u);
    EXPECT_THAT((std::array{values[0], values[351], values[352], values[353]}), testing::ElementsAre(9, 9, -2, 1));
}

} // namespace
} // namespace qv
