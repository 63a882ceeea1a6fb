// Inside the kernel: the table of programs, and how other processes talk to the supervisor.
//
// The supervisor is the parent of every program. So it learns of every death at once, and if it dies
// itself, the host kills them all.
#pragma once

#include "platform/kernel/clock.h"
#include "platform/kernel/device.h"
#include "platform/kernel/region.h"

namespace qv::platform {

inline constexpr std::u16string_view kProgramFolder = u"\\HideNand\\Sys\\App";

/// The variables through which a program learns its device path and its command line.
inline constexpr char kProgramVariable[] = "QV_PROGRAM";
inline constexpr char kCommandLineVariable[] = "QV_COMMAND_LINE";

struct Launch {
    FixedString<4096, char> hostPath;
    FixedPath path;
    FixedString<1024> commandLine;
};

struct ProcessTable {
    struct Program {
        std::atomic<DWORD> id = 0;      ///< 0 for a vacant entry.
        std::atomic<bool> dead = false; ///< What it had is being cleared away.
        std::atomic<bool> held = false; ///< Stopped by HoldAtLog.
        FixedPath path;
    };

    SharedMutex mutex;
    /// Notified after every change to the table.
    SharedSignal changed;
    std::array<Program, kMaxProcesses> programs;
    /// The latest program that crashed or could not be loaded.
    std::atomic<DWORD> lastCrashedId = 0;

    /// Held by whoever has put a launch here, until the answer has come.
    SharedMutex launchTurn;
    Launch launch;
    std::atomic<DWORD> launchesAsked = 0;
    std::atomic<DWORD> launchesAnswered = 0;
    DWORD launchedId = 0;
    DWORD launchError = ERROR_SUCCESS;

    std::atomic<PowerRequest> pendingPower = PowerRequest::None;
    std::atomic<PowerRequest> lastPower = PowerRequest::None;

    FixedPath wakeUpProgram; ///< Empty for no wake-up.
    FILETIME wakeUpTime;

    /// A program that logs a line holding this text stops there; empty for none.
    FixedString<256, char> holdAtLog;
    std::atomic<bool> holding = false;

    bool IsRunning(DWORD id) const;
};
ProcessTable& TheProcessTable();

/// Fails, with the last error set, when there is no such file or a text is too long.
std::optional<Launch> PrepareLaunch(std::u16string_view path, std::u16string_view commandLine);

/// Starts the program as a child of the calling thread; 0, with the last error set, on failure.
DWORD Spawn(const Launch& launch);

/// Called by a program after each line it logs: returns once HoldAtLog does not hold that line.
void StopIfHeldAt(std::string_view line);

/// Makes the supervisor look at the clock again.
void WakeSupervisor();

/// Serves a private device on a thread of its own.
void SuperviseInBackground();

/// Returns when every program has ended and been cleared away.
void KillAllPrograms();

} // namespace qv::platform
