// A thread that does something for each frame, on the device's clock. When it falls behind it leaves frames out.
#pragma once

#include "platform/kernel/shared_sync.h"
#include "platform/kernel/thread.h"
#include "platform/sound/frames.h"

namespace qv::camera {

/// Declare it after the members that its step uses: the destructor waits for the thread.
class FrameClock {
public:
    ~FrameClock() { Stop(); }

    /// The step gets the frame's number, from 0, and gives false to end.
    bool Start(DWORD framesPerSecond, std::function<bool(std::int64_t frame)> step);
    void Stop();
    /// The moment of frame 0.
    FrameCount Origin() const { return m_origin; }

private:
    FrameCount m_origin = 0;
    std::atomic<bool> m_stopping = false;
    SharedSignal m_changed;
    UniqueHandle m_thread;
};

} // namespace qv::camera
