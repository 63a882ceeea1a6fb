// Runs the test's helper program (QV_PROBE) on the test's private device.
#pragma once

#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"

namespace qv::platform {

inline constexpr DWORD kPatienceMs = 60'000;

class Probe {
public:
    explicit Probe(std::u16string_view command)
        : m_id(CreateHostProcess(QV_PROBE, command)), m_process(OpenProcess(m_id))
    {
    }
    ~Probe() { Kill(); }

    DWORD Id() const { return m_id; }
    void Kill() const { TerminateProcess(m_process.get()); }
    bool WaitForEnd() const { return m_id != 0 && WaitForSingleObject(m_process.get(), kPatienceMs) != WAIT_TIMEOUT; }

    /// Probes say their process id, a colon and a text, on a line of its own. The whole line must
    /// match: once ids wrap, one probe's id can end another's.
    bool Says(const std::string& text) const
    {
        const std::string line = '\n' + std::to_string(m_id) + ": " + text + '\n';
        return WaitFor([&] { return ('\n' + ReadDebugLog()).find(line) != std::string::npos; });
    }

    static bool Logged(const std::string& text)
    {
        return WaitFor([&] { return ReadDebugLog().find(text) != std::string::npos; });
    }

    template <typename Condition>
    static bool WaitFor(Condition condition)
    {
        for (const DWORD start = GetTickCount(); GetTickCount() - start < kPatienceMs; Sleep(2)) {
            if (condition())
                return true;
        }
        return false;
    }

private:
    DWORD m_id;
    UniqueHandle m_process;
};

} // namespace qv::platform
