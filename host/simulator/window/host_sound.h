// Connects the device to the host's speaker and microphone. Each is open only while it is needed, so a
// silent device costs nothing; a host without them stays silent.
#pragma once

#include <atomic>
#include <thread>

namespace qv::simulator {

class HostSound {
public:
    HostSound();
    ~HostSound();

private:
    void Run();

    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

} // namespace qv::simulator
