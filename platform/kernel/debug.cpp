#include "platform/kernel/debug.h"

#include "platform/kernel/device.h"
#include "platform/kernel/region.h"
#include "platform/kernel/supervisor.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qv::platform {

std::string DebugLogPath(const std::string& home)
{
    return home + "/debug.log";
}

std::string ReadDebugLog()
{
    std::ostringstream text;
    text << std::ifstream(DebugLogPath(DeviceHome()), std::ios::binary).rdbuf();
    return std::move(text).str();
}

} // namespace qv::platform

void OutputDebugString(std::string_view text)
{
    using namespace qv::platform;
    // The log starts over at this size, so that a program in a loop cannot fill the host's disk.
    constexpr off_t kLargestLog = 64 << 20;
    static const int log = open(DebugLogPath(DeviceHome()).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // A program's standard error is the log already.
    static const bool echo = std::getenv("QV_DEBUG") && !std::getenv(kDeviceVariable);

    if (lseek(log, 0, SEEK_END) > kLargestLog && ftruncate(log, 0) != 0)
        return;
    if (write(log, text.data(), text.size()) < 0 || echo)
        std::fwrite(text.data(), 1, text.size(), stderr);
    StopIfHeldAt(text);
}
