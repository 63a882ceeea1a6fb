// Starting, finding and ending the device's programs.
#pragma once

#include "platform/kernel/handle.h"

#include <string>
#include <string_view>
#include <vector>

/// Starts the program at a device path and gives its process id, or 0 at once when it is missing or
/// cannot be run. The command line arrives as it is, without program name or quotes.
DWORD CreateProcess(std::u16string_view path, std::u16string_view commandLine = {});

/// Null when no such program is running. Waiting for the handle waits for the program's end.
HANDLE OpenProcess(DWORD processId);

/// Kills the program. Its windows, overlays and other belongings are gone when this returns.
bool TerminateProcess(HANDLE process);

DWORD GetCurrentProcessId();
std::u16string GetCommandLine();

/// The device path of the running program. A test counts as lying in \HideNand\Sys\App.
std::u16string GetModuleFileName();

namespace qv {
/// Whether the program has just crashed. So does one with a missing or damaged file, which
/// CreateProcess returns too early to tell.
bool HasCrashed(DWORD processId);
/// False already when its windows vanish, a moment before a wait for it ends.
bool IsAlive(DWORD processId);
} // namespace qv

namespace qv::platform {

struct ProcessInfo {
    DWORD id = 0;
    std::u16string path;
    std::u16string name; ///< "QV_Main.exe"
    bool held = false;   ///< Stopped by HoldAtLog.
};

/// The programs that the device has started and that still run.
std::vector<ProcessInfo> ListProcesses();

/// For tests of what comes first when programs start side by side: a program that logs a line holding
/// this text stops right after it, until the hold is lifted with an empty text. Meanwhile it counts as
/// resting.
void HoldAtLog(std::string_view text);
std::string HeldAtLog();

/// CreateProcess for an executable that lies outside the volumes, such as a test's helper.
DWORD CreateHostProcess(const std::string& hostPath, std::u16string_view commandLine = {});

/// Drops what a program owned, however it ended. Define one at namespace scope in this library:
///     const ProcessEndHook kDropOverlays(&DropOverlaysOf);
/// Hooks run in the device's supervisor, before anyone learns of the end. The last ones free
/// its buffers and destroy its windows.
struct ProcessEndHook {
    explicit ProcessEndHook(void (*drop)(DWORD processId), bool last = false);
};

} // namespace qv::platform
