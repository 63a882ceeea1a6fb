/*
 * Records into the caller's buffers on a thread of its own. Adding a buffer queues a pointer to it
 * and wakes that thread, which sleeps until the front buffer's last frame is due, fills it from
 * the microphone or the tuner and sets the event. Open must come first; buffers may be queued
 * before or after Start, and Reset leaves the input open for another Start.
 */
#include "platform/sound/wave_in.h"

#include "platform/drivers/hardware.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/sound/broadcast.h"
#include "platform/sound/microphone.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace qv {

using namespace platform;

namespace {

void ReceiveRadio(FrameCount first, std::span<SoundFrame> out)
{
    const Outputs& outputs = GetHardware().outputs;
    if (const DWORD frequency = outputs.receiving; frequency != 0 && !outputs.tunerMuted)
        ReceiveBroadcast(frequency, first, out);
    else
        std::ranges::fill(out, SoundFrame{});
}

} // namespace

class WaveInput::Recorder {
public:
    Recorder(UINT device, HANDLE event) : m_event(event)
    {
        if (device == WAVE_IN_MICROPHONE)
            m_microphone.emplace();
    }
    // The thread uses the members, so it must have ended before they go.
    ~Recorder() { Reset(); }

    void Add(WAVEHDR& header)
    {
        const std::lock_guard lock(m_mutex);
        header.dwBytesRecorded = 0;
        // A buffer that joins others continues where they end; after a gap it begins at the
        // present frame.
        if (m_queue.empty())
            m_next = CurrentFrame();
        m_queue.push_back(&header);
        m_changed.Notify();
    }

    bool Start()
    {
        const std::lock_guard lock(m_mutex);
        if (!m_thread) {
            m_stopping = false;
            // Buffers queued earlier record from here, not from when they were added.
            m_next = CurrentFrame();
            m_thread.reset(CreateThread([this] { Record(); }, THREAD_PRIORITY_HIGHEST));
        }
        return m_thread != nullptr;
    }

    void Reset()
    {
        m_stopping = true;
        m_changed.Notify();
        // Waits without the mutex, which the thread may need to finish its last pass. The emptied
        // m_thread lets Start make a new one.
        if (const UniqueHandle thread = std::move(m_thread))
            WaitForSingleObject(thread.get(), INFINITE);
        const std::lock_guard lock(m_mutex);
        m_queue.clear();
    }

private:
    void Record()
    {
        // The count is taken before the flag and the queue are looked at, so a change after that
        // look shows against `seen`.
        for (DWORD seen = m_changed.Count(); !m_stopping; seen = m_changed.Count())
            m_changed.Wait(seen, FillWhenDue());
    }

    /// Gives the time until there is more to do.
    DWORD FillWhenDue()
    {
        const std::lock_guard lock(m_mutex);
        if (m_queue.empty())
            return INFINITE;
        WAVEHDR& header = *m_queue.front();
        const FrameCount length = std::ssize(header.data);
        // After a hold-up it catches up gently: two signals in a burst would count as one.
        const FrameCount due = std::max(m_next + length, m_lastSignal + length * 3 / 4);
        if (const FrameCount left = due - CurrentFrame(); left > 0)
            return static_cast<DWORD>(MillisecondsOf(left) + 1);

        if (m_microphone)
            m_microphone->Read(m_next, header.data);
        else
            ReceiveRadio(m_next, header.data);
        m_next += length;
        m_queue.pop_front();
        // Set after the data, since nonzero marks the buffer as filled; the header is not touched
        // afterwards.
        header.dwBytesRecorded = static_cast<DWORD>(header.data.size_bytes());
        m_lastSignal = CurrentFrame();
        SetEvent(m_event);
        return 0;
    }

    const HANDLE m_event;
    std::optional<Microphone> m_microphone;
    UniqueHandle m_thread;
    SharedSignal m_changed;
    std::atomic<bool> m_stopping = false;

    // Held for every use of the fields below.
    std::mutex m_mutex;
    std::deque<WAVEHDR*> m_queue;
    FrameCount m_next = 0;
    FrameCount m_lastSignal = 0;
};

WaveInput::WaveInput() = default;
WaveInput::~WaveInput() = default;

MMRESULT WaveInput::Open(UINT device, HANDLE event)
{
    // Even an Open that fails ends the earlier recording.
    m_recorder.reset();
    if (device != WAVE_IN_MICROPHONE && device != WAVE_IN_RADIO)
        return MMSYSERR_BADDEVICEID;
    if (!event)
        return MMSYSERR_INVALPARAM;
    if (GetBrokenDriver() == kAudioDriver)
        return MMSYSERR_NODRIVER;
    m_recorder = std::make_unique<Recorder>(device, event);
    return MMSYSERR_NOERROR;
}

MMRESULT WaveInput::AddBuffer(WAVEHDR& header)
{
    if (!m_recorder)
        return MMSYSERR_INVALHANDLE;
    if (header.data.empty())
        return MMSYSERR_INVALPARAM;
    m_recorder->Add(header);
    return MMSYSERR_NOERROR;
}

MMRESULT WaveInput::Start()
{
    if (!m_recorder)
        return MMSYSERR_INVALHANDLE;
    return m_recorder->Start() ? MMSYSERR_NOERROR : MMSYSERR_NOMEM;
}

MMRESULT WaveInput::Reset()
{
    if (!m_recorder)
        return MMSYSERR_INVALHANDLE;
    m_recorder->Reset();
    return MMSYSERR_NOERROR;
}

MMRESULT WaveInput::Close()
{
    const MMRESULT result = Reset();
    m_recorder.reset();
    return result;
}

} // namespace qv
