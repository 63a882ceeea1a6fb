/*
 * Records from a wave input into a file through a ring of buffers shared by two threads. StartRec
 * opens the file and starts the thread, which fills the buffers and posts each one's size and
 * index to the owner. The owner answers with WriteAudioFile, so the file is written on the owner's
 * side and not by the recording thread. StopRec tells the thread to end, makes up for buffers that
 * did not reach the file and finishes it.
 */
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "apppub/recording/mp3_encoder.h"
#include "apppub/recording/record_api.h"
#include "apppub/recording/recording_file.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/window/message.h"

#include <algorithm>

namespace {

constexpr DWORD kBitsPerKilobit = 1000;
constexpr DWORD kBitsPerByte = 8;

// Gives 0 when the quality lies outside the configured list, which GetMaxRecDuration takes as no
// recording time for a compressed file.
DWORD KilobitsPerSecond()
{
    const auto rates = qv::ListValues(g_AppConfig.ADOREC.BITRATE_LIST);
    return g_PubSetting.REC_QUALITY < rates.size() ? rates[g_PubSetting.REC_QUALITY] : 0;
}

} // namespace

CQV_WaveRec::CQV_WaveRec()
{
    if (g_PubSetting.REC_QUALITY >= qv::ListValues(g_AppConfig.ADOREC.BITRATE_LIST).size())
        g_PubSetting.REC_QUALITY = 0;
}

CQV_WaveRec::~CQV_WaveRec()
{
    UnInit();
}

bool CQV_WaveRec::Init(HWND owner, UINT, UINT bufferMessage, UINT endMessage)
{
    if (!owner) {
        qv::Log("CQV_WaveRec::Init: hParentWnd is NULL!\r\n");
        return false;
    }
    // Ends any earlier recording before the buffers are laid out anew.
    UnInit();
    m_bufferMessage = bufferMessage;
    m_endMessage = endMessage;
    m_WaveData.SetWaveInfo(qv::kRecordingFormat.nSamplesPerSec, qv::kRecordingFormat.nChannels);
    m_sound.resize(kBuffers * kBufferFrames);
    // The headers are slices of the one block m_sound, so it must not be resized while they are in
    // use.
    for (std::size_t i = 0; i < kBuffers; ++i)
        m_headers[i].data = std::span(m_sound).subspan(i * kBufferFrames, kBufferFrames);

    m_encoder = std::make_unique<qv::Mp3Encoder>();
    if (!qv::Succeeded(m_encoder->IsValid() && ResetBitRate(), "CQV_WaveRec::Init: ResetBitRate() return FALSE!\r\n")) {
        UnInit();
        return false;
    }
    m_owner = owner;
    return true;
}

void CQV_WaveRec::UnInit()
{
    if (m_file)
        StopRec();
    // The thread works on the headers and their memory, so it is stopped before either is let go.
    // The file was created with the encoder, which is why StopRec comes earlier still.
    m_thread.Stop();
    for (WAVEHDR& header : m_headers)
        header.data = {};
    m_sound = std::vector<qv::SoundFrame>();
    m_encoder.reset();
    m_owner = 0;
}

bool CQV_WaveRec::ResetBitRate()
{
    if (!m_encoder)
        return false;
    const DWORD bitsPerSecond = KilobitsPerSecond() * kBitsPerKilobit;
    if (!qv::Succeeded(m_encoder->SetBitRate(bitsPerSecond), "CQV_WaveRec::ResetBitRate: MPAE_Configure() failed!\r\n"))
        return false;
    qv::Log("CQV_WaveRec::ResetBitRate as: %dbps!\r\n", bitsPerSecond);
    return true;
}

bool CQV_WaveRec::StartRec(REC_FILE_TYPE type, std::u16string_view path, UINT device, REC_ERROR* error)
{
    constexpr int kHighestPriority = 249;
    const auto fail = [=](REC_ERROR reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!IsValid())
        return fail(REC_ERROR_NOT_INITIALISED);
    // A stopped recording's thread may still be letting the microphone go; it ends within a buffer or two.
    if (m_recording && m_bStopRecod)
        m_thread.Stop();
    if (m_recording)
        return fail(REC_ERROR_RECORDING);
    // A recording that ended by itself has cleared m_recording but left its file open, so that
    // file is finished first.
    if (m_file)
        StopRec();

    // Must follow StopRec, which raises m_bStopRecod; a new thread that found it raised would
    // leave at once.
    m_bStopRecod = m_bPauseRecod = false;
    m_recordedMs = m_writtenMs = 0;
    m_loss = RecordingLoss::None;
    m_file = qv::RecordingFile::Create(type, path, *m_encoder);
    if (!m_file)
        return fail(REC_ERROR_CREATE_FILE);
    // The thread clears this, and may do so at once.
    m_recording = true;
    const bool started = m_thread.Start(
        "CQV_WaveRec: Wait GetPCMData", [this, device] { Record(device); }, kHighestPriority);
    if (!qv::Succeeded(started, APP_ID_PUBLIC, "RecordFile::Init: CreateThread return NULL!\r\n")) {
        m_recording = false;
        m_file.reset();
        return fail(REC_ERROR_THREAD);
    }
    return true;
}

// Takes the two values of the buffer message. A buffer that arrives during a pause or after the
// file is closed is dropped and counts as success.
bool CQV_WaveRec::WriteAudioFile(WPARAM bytes, LPARAM index)
{
    if (m_bPauseRecod) {
        qv::Log("CQV_WaveRec::WriteAudioFile m_bPauseRecod\r\n");
        return true;
    }
    if (!m_file) {
        qv::Log("CQV_WaveRec::WriteAudioFile m_bFileClosed\r\n");
        return true;
    }
    if (index < 0 || index >= std::ssize(m_headers) || bytes > m_headers[index].data.size_bytes())
        return false;
    if (bytes == 0 || Write(m_headers[index].data.first(bytes / sizeof(qv::SoundFrame))))
        return true;
    qv::Log("CQV_WaveRec::WriteAudioFile: the write failed, the recording ends here\r\n");
    // Set before StopRec, which then skips the missing silence instead of writing to the failed
    // file again.
    m_loss = RecordingLoss::Cut;
    StopRec();
    PostMessage(m_owner, m_endMessage);
    return false;
}

bool CQV_WaveRec::Write(std::span<qv::SoundFrame> sound)
{
    // Comes before the silencing below, so the waveform view shows the first buffer although the
    // file gets silence in its place.
    m_WaveData.PushSamples({reinterpret_cast<const SHORT*>(sound.data()), sound.size_bytes() / sizeof(SHORT)});
    // The first buffer holds the click of the key that started the recording.
    if (m_writtenMs == 0)
        std::ranges::fill(sound, qv::SoundFrame{});
    if (!m_file->Write({reinterpret_cast<const BYTE*>(sound.data()), sound.size_bytes()}))
        return false;
    // Counts a whole buffer whatever its size, as the thread does for m_recordedMs, so that the
    // two can be compared.
    m_writtenMs += kBufferMs;
    return true;
}

bool CQV_WaveRec::PauseRec(bool pause)
{
    // The thread keeps the buffers turning during a pause but does not add to m_recordedMs.
    m_bPauseRecod = pause;
    qv::Log("Enter CQV_WaveRec::PauseRec()\r\n");
    return true;
}

bool CQV_WaveRec::StopRec()
{
    // Only asks the thread to end and does not wait for it; StartRec and UnInit do the waiting.
    m_bStopRecod = true;
    qv::Log("CQV_WaveRec::StopRec: WritenDuration=%d, RecDurtaion=%d\r\n", m_writtenMs, GetCurRecDuration());
    if (!m_file)
        return false;
    if (m_loss == RecordingLoss::None)
        WriteMissingSilence();
    // m_file is empty from here on, so a second call returns false and late buffers are dropped.
    if (std::exchange(m_file, nullptr)->Finish())
        return true;
    m_loss = RecordingLoss::Lost;
    return false;
}

// The thread hands a buffer over two turns after counting it, so the last ones are still missing
// at a stop. With 10 buffers recorded and 8 written, 2 are missing and 3 silent ones are added.
void CQV_WaveRec::WriteMissingSilence()
{
    constexpr DWORD kFewMissing = 4;
    constexpr int kSilencesForFew = 3;
    constexpr int kSilencesForMany = 4;
    if (m_writtenMs >= m_recordedMs)
        return;
    const DWORD missing = (m_recordedMs - m_writtenMs) / kBufferMs;
    qv::Log("Enter CQV_WaveRec::SubBufCount = %d\r\n", missing);
    std::vector<qv::SoundFrame> silence(kBufferFrames);
    int left = missing <= kFewMissing ? kSilencesForFew : kSilencesForMany;
    while (left > 0 && !m_bPauseRecod && Write(silence))
        --left;
}

DWORD CQV_WaveRec::GetMaxRecDuration(REC_FILE_TYPE type, std::u16string_view path, DWORD limit,
                                     std::uint64_t freed) const
{
    const DWORD bytesPerSecond = type == REC_FILE_WAV ? qv::kRecordingFormat.nAvgBytesPerSec
                                                      : KilobitsPerSecond() * kBitsPerKilobit / kBitsPerByte;
    if (bytesPerSecond == 0) {
        qv::Log("CQV_WaveRec::GetMaxRecDuration: ERROR: SecondSpace is 0, BITRATE_LIST[%d]: %d!\r\n",
                g_PubSetting.REC_QUALITY + 1, KilobitsPerSecond());
        return 0;
    }
    std::uint64_t free = 0;
    if (!CQV_FileManage::GetDiskFreeSpace(CQV_FileName::GetDirFromPath(path), nullptr, &free))
        return 0;
    free += freed;
    qv::Log("CQV_WaveRec::GetMaxRecDuration: Free disk space: %I64dB, second space: %dB!\r\n", free, bytesPerSecond);

    const DWORD reserve = g_AppConfig.ADOREC.REC_DURATION[kRecReserve];
    // For example, 10,000,000 bytes at 128 kbit/s, which is 16,000 bytes a second, last 625
    // seconds. A reserve of 60 leaves 565, and a unit of 60 rounds that down to 540.
    auto seconds = static_cast<DWORD>(free / bytesPerSecond);
    // Subtracts no more than there is, because the unsigned value would wrap round below 0.
    seconds -= std::min(seconds, reserve);
    seconds -= seconds % std::max<DWORD>(g_AppConfig.ADOREC.MAX_DUR_UINT, 1);
    // Applied after the rounding, so a limit that takes effect is returned exactly, even if it is
    // no multiple of the unit.
    if (limit != 0)
        seconds = std::min(seconds, limit);
    if (seconds == 0)
        qv::Log("CQV_WaveRec::GetMaxRecDuration: Disk space is not enough!\r\n");
    return seconds;
}

bool CQV_WaveRec::GetWaveData(std::span<SHORT> values, int mode, DWORD& got) const
{
    // No sound is pushed during a pause, so the view then gets the same values again.
    return m_WaveData.GetWaveData(values, mode, got);
}
