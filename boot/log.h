// The launcher's debug output and its log file.
#pragma once

#include "platform/kernel/debug.h"
#include "platform/text/format.h"

namespace qv::boot {

inline constexpr std::string_view kLogPrefix = "::APP/BOOTQV:\t";

template <typename... Arguments>
void Debug(std::string_view format, const Arguments&... arguments)
{
    OutputDebugString(std::string(kLogPrefix) + Format(format, arguments...));
}

/// The launcher's way to report a step that can fail: writes the text when it has failed, and passes
/// its result on.
template <typename... Arguments>
bool Succeeded(bool succeeded, std::string_view failure, const Arguments&... arguments)
{
    if (!succeeded)
        Debug(failure, arguments...);
    return succeeded;
}

/// Opened anew for every record, so that a reset right after one does not lose it.
class LogFile {
public:
    /// Goes on with that file; its folder must exist.
    void Continue(std::u16string path) { m_path = std::move(path); }
    /// Begins a fresh file below the system folder, or else on the flash disk.
    void Restart(std::u16string_view sysDir);

    template <typename... Arguments>
    void PrintToLogFile(std::string_view format, const Arguments&... arguments) const
    {
        Append(Format(format, arguments...));
    }

private:
    void Append(std::string_view text) const;

    std::u16string m_path;
};

} // namespace qv::boot
