// Recording: the wave input fills the buffers that it is given, in order and in real time, with the
// device's frames (44.1 kHz, two channels, 16 bits).
#pragma once

#include "platform/kernel/handle.h"
#include "platform/sound/frames.h"

#include <atomic>
#include <memory>
#include <span>

inline constexpr UINT WAVE_IN_MICROPHONE = 0;
/// What the tuner receives, before any gain; silence while it is off or muted.
inline constexpr UINT WAVE_IN_RADIO = 2;

enum MMRESULT : UINT {
    MMSYSERR_NOERROR = 0,
    MMSYSERR_BADDEVICEID = 2,
    MMSYSERR_INVALHANDLE = 5,
    MMSYSERR_NODRIVER = 6, ///< The audio driver is broken (`qvsim set broken-driver WAV1:`).
    MMSYSERR_NOMEM = 7,
    MMSYSERR_INVALPARAM = 11,
};

/// It must stay where it is while it is queued.
struct WAVEHDR {
    std::span<qv::SoundFrame> data;
    /// 0 while it is queued.
    std::atomic<DWORD> dwBytesRecorded = 0;
};

namespace qv {

class WaveInput {
public:
    WaveInput();
    ~WaveInput();

    /// The event is set once for each buffer that has been filled, and never twice in quick succession.
    MMRESULT Open(UINT device, HANDLE event);
    /// What sounds while no buffer is queued is lost. Any thread may add one.
    MMRESULT AddBuffer(WAVEHDR& header);
    MMRESULT Start();
    /// Stops, and lets go of the queued buffers, which stay empty.
    MMRESULT Reset();
    MMRESULT Close();

private:
    class Recorder;
    std::unique_ptr<Recorder> m_recorder;
};

} // namespace qv
