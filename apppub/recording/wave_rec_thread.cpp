// The recorder's thread, which keeps the ring of buffers turning.
#include "apppub/recording/record_api.h"
#include "core/util/log.h"
#include "platform/kernel/sync.h"
#include "platform/window/message.h"

#include <algorithm>

namespace {

/// The owner gets a buffer when so many later ones are full, so the last moments before a stop, with the
/// click of its key, never reach the file.
constexpr std::size_t kHandOverLag = 2;
constexpr std::size_t kRequeueLag = 4;
constexpr DWORD kLongestGapMs = 2 * CQV_WaveRec::kBufferMs;

/// Whether a call of the wave input succeeded; a failure is logged with its code.
bool CallSucceeded(std::string_view call, MMRESULT result)
{
    return qv::Succeeded(result == MMSYSERR_NOERROR, "GetPCMData: %s failed, MmErroCode: %x\r\n", call, result);
}

/// It asks the buffer itself, because two signals may come as one when this thread has been held up.
bool WaitUntilFull(const WAVEHDR& header, HANDLE filled)
{
    while (header.dwBytesRecorded == 0 && WaitForSingleObject(filled, kLongestGapMs) == WAIT_OBJECT_0) {
    }
    return header.dwBytesRecorded != 0;
}

} // namespace

void CQV_WaveRec::Record(UINT device)
{
    GetPCMData(device);
    const bool endedByItself = !m_bStopRecod;
    m_recording = false;
    if (endedByItself) {
        qv::Log("pThredParam->pCWaveRec->m_bStopRecod");
        PostMessage(m_owner, m_endMessage);
    }
}

void CQV_WaveRec::GetPCMData(UINT device)
{
    qv::Log("Enter CQV_WaveRec::GetPCMData!\r\n");
    qv::LogRecordingFormat();
    qv::Log("dwDeviceId:%d\r\n", device);
    qv::UniqueHandle filled(CreateEvent());
    if (!qv::Succeeded(static_cast<bool>(filled), "GetPCMData: CreateEvent failed\r\n"))
        return;
    qv::WaveInput input;
    if (const MMRESULT result = input.Open(device, filled.get());
        !qv::Succeeded(result == MMSYSERR_NOERROR, "GetPCMData: waveInOpen failed. MmErroCode: %x\r\n", result))
        return;

    const auto queue = [&](WAVEHDR& header) { return CallSucceeded("waveInAddBuffer", input.AddBuffer(header)); };
    if (!std::ranges::all_of(m_headers, queue) || !CallSucceeded("waveInStart", input.Start()))
        return;
    qv::Log("GetPCMData: pThredParam->dwDuration: %x!\r\n", kBufferMs);
    PassBuffersOn(input, filled.get());

    CallSucceeded("Warning: waveInReset", input.Reset());
    filled.reset();
    qv::Log("GetPCMData: CloseHandle(hEvent) successful\r\n");
    if (const MMRESULT result = input.Close();
        qv::Succeeded(result == MMSYSERR_NOERROR, "GetPCMData: waveInClose failed:%d\r\n", result))
        qv::Log("GetPCMData: waveInClose Successful!\r\n");
}

void CQV_WaveRec::PassBuffersOn(qv::WaveInput& input, HANDLE filled)
{
    for (std::size_t turn = 0; !m_bStopRecod; ++turn) {
        if (!WaitUntilFull(m_headers[turn % kBuffers], filled))
            return qv::Log("GetPCMData: Waiting(hEvent) timeout!\r\n");
        if (m_bStopRecod)
            return;
        if (!m_bPauseRecod)
            m_recordedMs += kBufferMs;
        if (turn >= kHandOverLag) {
            const std::size_t index = (turn - kHandOverLag) % kBuffers;
            PostMessage(m_owner, m_bufferMessage, m_headers[index].dwBytesRecorded, static_cast<LPARAM>(index));
        }
        if (turn >= kRequeueLag
            && !CallSucceeded("waveInAddBuffer", input.AddBuffer(m_headers[(turn - kRequeueLag) % kBuffers])))
            return;
    }
}
