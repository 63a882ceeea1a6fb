/*
 * Starts, lists, holds and ends programs through a process table in shared memory. A program is
 * not started here: the request is put into the table, and the supervisor answers it with an id or
 * an error. Waits sleep on the table's one signal, changed, and test their condition again when it
 * is notified, so code that alters what others wait for must notify it. Programs learn their own
 * path and command line from environment variables.
 */
#include "platform/kernel/process.h"

#include "platform/kernel/supervisor.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace qv::platform {
namespace {

// Holds only the id. Whether the program still runs is looked up in the table each time, so the
// handle stays usable after the program has ended.
class Process : public HandleObject {
public:
    explicit Process(DWORD id) : m_id(id) {}

    DWORD Wait(DWORD timeoutMs) override
    {
        ProcessTable& table = TheProcessTable();
        return table.changed.WaitUntil([&] { return !table.IsRunning(m_id); }, timeoutMs) ? WAIT_OBJECT_0
                                                                                          : WAIT_TIMEOUT;
    }

    void Kill() const
    {
        ProcessTable& table = TheProcessTable();
        const std::lock_guard lock(table.mutex);
        // The host may give the id of an ended process to an unrelated one. The check under the
        // lock keeps the signal to programs that the table still lists as running.
        if (table.IsRunning(m_id))
            kill(static_cast<pid_t>(m_id), SIGKILL);
    }

private:
    DWORD m_id;
};

// One request at a time: launchTurn is held from the question until the answer has been read, so
// the launch, the id and the error in the table belong to this caller. Equal counters mean that
// nothing is pending. With both at 7, asking makes launchesAsked 8, and the wait ends when
// launchesAnswered is 8 too.
DWORD AskSupervisorToStart(const Launch& launch)
{
    // How often a waiting caller checks that the device is still on. Without it, a supervisor that
    // is gone would leave the caller waiting.
    constexpr DWORD kPowerCheckMs = 1000;
    ProcessTable& table = TheProcessTable();
    const std::lock_guard turn(table.launchTurn);
    const auto awaitAnswer = [&table] {
        // The simulator's commands outlive the supervisor, and must not wait for it for ever.
        while (!table.changed.WaitUntil([&] { return table.launchesAnswered == table.launchesAsked; }, kPowerCheckMs)) {
            if (!IsDeviceOn(DeviceHome()))
                return false;
        }
        return true;
    };

    // Whoever had the turn before may have died with a launch unanswered.
    table.changed.Notify();
    if (!awaitAnswer())
        return Fail<DWORD>(ERROR_NOT_READY);
    // Written before the counter goes up, because the raised counter tells the supervisor that the
    // launch is complete.
    table.launch = launch;
    ++table.launchesAsked;
    table.changed.Notify();
    if (!awaitAnswer())
        return Fail<DWORD>(ERROR_NOT_READY);
    return table.launchedId != 0 ? table.launchedId : Fail<DWORD>(table.launchError);
}

std::u16string InProgramFolder(std::string_view hostPath)
{
    // Keeps what follows the last slash: "/tmp/helper" becomes "helper" in the program folder.
    // Without a slash, rfind gives npos, and npos + 1 is 0, so the whole name is kept.
    return std::u16string(kProgramFolder) + u'\\' + FromUtf8(hostPath.substr(hostPath.rfind('/') + 1));
}

} // namespace

std::vector<ProcessInfo> ListProcesses()
{
    ProcessTable& table = TheProcessTable();
    const std::lock_guard lock(table.mutex);
    std::vector<ProcessInfo> processes;
    for (const ProcessTable::Program& program : table.programs) {
        // An id of 0 marks an unused place in the table.
        if (program.id == 0)
            continue;
        const std::u16string path = program.path.str();
        processes.push_back({program.id, path, path.substr(path.rfind(u'\\') + 1), program.held});
    }
    return processes;
}

void HoldAtLog(std::string_view text)
{
    ProcessTable& table = TheProcessTable();
    const std::lock_guard lock(table.mutex);
    table.holdAtLog = text;
    table.holding = !text.empty();
    // Wakes the programs that are held, which then compare their line with the new text. Changing
    // the text can thus release one as well as lifting the hold.
    table.changed.Notify();
}

std::string HeldAtLog()
{
    ProcessTable& table = TheProcessTable();
    const std::lock_guard lock(table.mutex);
    return table.holdAtLog.str();
}

void StopIfHeldAt(std::string_view line)
{
    // The supervisor and the simulator's commands log too, and are never held.
    static const bool program = std::getenv(kProgramVariable) != nullptr;
    if (!program)
        return;
    ProcessTable& table = TheProcessTable();
    // A quick look without the lock, so that logging costs little while no hold is set. The test
    // that counts follows under the lock.
    if (!table.holding)
        return;
    const DWORD self = GetCurrentProcessId();
    // Runs again after each notification. A program that logs before it is in the table finds no
    // entry at first, and marks itself as held in a later round. The last round, with held false,
    // clears the mark again.
    table.changed.WaitUntil([&] {
        // The supervisor enters a program in the table under this lock, as soon as it has started it.
        const std::lock_guard lock(table.mutex);
        const bool held = table.holding && line.find(table.holdAtLog.view()) != std::string_view::npos;
        const auto entry = std::ranges::find_if(table.programs, [self](const auto& entry) { return entry.id == self; });
        // Notifies only when the mark changes. Notifying in every round would wake this very wait
        // again and again.
        if (entry != table.programs.end() && entry->held.exchange(held) != held)
            table.changed.Notify();
        return !held;
    });
}

// Goes round PrepareLaunch, which works from a device path, and reports the program as if it lay
// in the program folder.
DWORD CreateHostProcess(const std::string& hostPath, std::u16string_view commandLine)
{
    Launch launch;
    launch.hostPath = hostPath;
    launch.path = InProgramFolder(hostPath);
    launch.commandLine = commandLine;
    return AskSupervisorToStart(launch);
}

} // namespace qv::platform

using namespace qv::platform;

DWORD CreateProcess(std::u16string_view path, std::u16string_view commandLine)
{
    const std::optional<Launch> launch = PrepareLaunch(path, commandLine);
    return launch ? AskSupervisorToStart(*launch) : 0;
}

HANDLE OpenProcess(DWORD processId)
{
    ProcessTable& table = TheProcessTable();
    const std::lock_guard lock(table.mutex);
    if (!table.IsRunning(processId))
        return Fail<HANDLE>(ERROR_INVALID_PARAMETER);
    return MakeHandle(std::make_shared<Process>(processId));
}

bool TerminateProcess(HANDLE handle)
{
    const auto process = FromHandle<Process>(handle);
    if (!process)
        return false;
    process->Kill();
    // SIGKILL only starts the end. The wait lasts until the table no longer lists the program as
    // running; for one that had already ended it returns at once.
    return process->Wait(INFINITE) == WAIT_OBJECT_0;
}

bool qv::HasCrashed(DWORD processId)
{
    // The table remembers one id, so a later crash of another program replaces it.
    return processId != 0 && TheProcessTable().lastCrashedId == processId;
}

bool qv::IsAlive(DWORD processId)
{
    return std::ranges::any_of(TheProcessTable().programs, [=](const ProcessTable::Program& program) {
        // Unused places have the id 0, so without the last test the id 0 would count as alive.
        return !program.dead && program.id == processId && processId != 0;
    });
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

std::u16string GetCommandLine()
{
    const char* commandLine = std::getenv(kCommandLineVariable);
    return qv::FromUtf8(commandLine ? commandLine : "");
}

std::u16string GetModuleFileName()
{
    const char* path = std::getenv(kProgramVariable);
    // Without the variable the process was not started as a program of the device, and its host
    // name is used.
    return path ? qv::FromUtf8(path) : InProgramFolder(program_invocation_name);
}
