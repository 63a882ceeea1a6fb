/*
 * Runs the step on a thread of its own and, between steps, waits until the next frame is due,
 * counted in sound frames; Stop wakes that wait and joins the thread.
 */
#include "platform/engines/camera/frame_clock.h"

#include <algorithm>

namespace qv::camera {

bool FrameClock::Start(DWORD framesPerSecond, std::function<bool(std::int64_t)> step)
{
    m_origin = CurrentFrame();
    m_thread.reset(CreateThread([this, framesPerSecond, step = std::move(step)] {
        for (std::int64_t frame = 0; step(frame);) {
            const FrameCount elapsed = CurrentFrame() - m_origin;
            // If frame 3 ends half a second in at 30 frames a second, frame 15 comes next, without
            // a wait.
            frame = std::max(frame + 1, elapsed * framesPerSecond / kSampleRate);
            const FrameCount early = std::max<FrameCount>(frame * kSampleRate / framesPerSecond - elapsed, 0);
            if (m_changed.WaitUntil([this] { return m_stopping.load(); }, static_cast<DWORD>(MillisecondsOf(early))))
                return;
        }
    }));
    return m_thread != nullptr;
}

void FrameClock::Stop()
{
    m_stopping = true;
    m_changed.Notify();
    if (const UniqueHandle thread = std::move(m_thread))
        WaitForSingleObject(thread.get(), INFINITE);
}

} // namespace qv::camera
