#include "platform/kernel/supervisor.h"

#include "platform/immortal.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"
#include "platform/kernel/shared_memory.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <deque>
#include <mutex>
#include <strings.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qv::platform {
namespace {

struct Hooks {
    std::mutex running;
    std::deque<void (*)(DWORD)> processEnd;
    std::vector<void (*)()> reboot;
};

void ReportEnd(const ProcessTable::Program& program, const siginfo_t& end)
{
    const std::string path = ToUtf8(program.path);
    if (end.si_code != CLD_EXITED && end.si_status != SIGKILL)
        OutputDebugString(Format("---ASSERT---%s crashed: %s\r\n", path, strsignal(end.si_status)));
    else if (end.si_code == CLD_EXITED && end.si_status != EXIT_SUCCESS)
        OutputDebugString(Format("%s ended with code %d\r\n", path, end.si_status));
}

/// The host's loader gives up over a missing or foreign library, and trips over a file that is cut short.
bool IsCrash(const siginfo_t& end)
{
    constexpr int kLoaderGaveUp = 127;
    return end.si_code == CLD_EXITED ? end.si_status == kLoaderGaveUp : end.si_status != SIGKILL;
}

/// The child is reaped last, so that its id cannot pass to another process while anything bears it.
void AwaitEnd(ProcessTable::Program& program)
{
    const DWORD id = program.id;
    siginfo_t end{};
    TEMP_FAILURE_RETRY(waitid(P_PID, id, &end, WEXITED | WNOWAIT));
    program.dead = true;
    ReportEnd(program, end);
    {
        auto& hooks = Immortal<Hooks>();
        const std::lock_guard lock(hooks.running);
        for (const auto drop : hooks.processEnd)
            drop(id);
    }
    ProcessTable& table = TheProcessTable();
    const std::lock_guard lock(table.mutex);
    waitpid(static_cast<pid_t>(id), nullptr, 0);
    if (IsCrash(end))
        table.lastCrashedId = id;
    program.id = 0;
    program.dead = false;
    program.held = false;
    table.changed.Notify();
}

DWORD Start(const Launch& launch)
{
    ProcessTable& table = TheProcessTable();
    const std::lock_guard lock(table.mutex);
    const auto program = std::ranges::find_if(table.programs, [](const auto& entry) { return entry.id == 0; });
    if (program == table.programs.end())
        return Fail<DWORD>(ERROR_NOT_ENOUGH_MEMORY);
    const DWORD id = Spawn(launch);
    if (id != 0) {
        program->path = launch.path;
        program->id = id;
        std::thread(&AwaitEnd, std::ref(*program)).detach();
    }
    return id;
}

bool Start(std::u16string_view path)
{
    const std::optional<Launch> launch = PrepareLaunch(path, {});
    if (launch && Start(*launch) != 0)
        return true;
    OutputDebugString(Format("Cannot start %s: error %d\r\n", ToUtf8(path), GetLastError()));
    return false;
}

void AnswerLaunch(ProcessTable& table, bool refuse)
{
    const std::lock_guard lock(table.mutex);
    if (table.launchesAnswered == table.launchesAsked)
        return;
    table.launchedId = refuse ? Fail<DWORD>(ERROR_NOT_READY) : Start(table.launch);
    table.launchError = GetLastError();
    table.launchesAnswered = table.launchesAsked.load();
    table.changed.Notify();
}

bool IsProgramRunning(std::u16string_view path)
{
    return std::ranges::any_of(ListProcesses(), [wanted = ToUtf8(path)](const ProcessInfo& process) {
        return strcasecmp(ToUtf8(process.path).c_str(), wanted.c_str()) == 0;
    });
}

/// Acts on a wake-up that is due; gives how long the supervisor may sleep.
DWORD ServeWakeUp(ProcessTable& table)
{
    constexpr std::uint64_t kTicksPerMs = FILETIME::kPerSecond / 1000;
    const std::lock_guard lock(table.mutex);
    if (table.wakeUpProgram.empty())
        return INFINITE;
    if (const FILETIME now = GetCurrentFileTime(); now < table.wakeUpTime) {
        const std::uint64_t leftMs = (table.wakeUpTime.ticks - now.ticks) / kTicksPerMs + 1;
        return static_cast<DWORD>(std::min<std::uint64_t>(leftMs, INFINITE - 1));
    }
    if (!IsProgramRunning(table.wakeUpProgram))
        Start(table.wakeUpProgram.view());
    table.wakeUpProgram.clear();
    return INFINITE;
}

/// Serves launches and wake-ups until the power is cut, and then ends every program.
PowerRequest Serve()
{
    ProcessTable& table = TheProcessTable();
    for (;;) {
        const DWORD seen = table.changed.Count();
        if (table.pendingPower != PowerRequest::None)
            break;
        AnswerLaunch(table, false);
        table.changed.Wait(seen, ServeWakeUp(table));
    }
    KeepTimeWhileOff();
    KillAllPrograms();
    AnswerLaunch(table, true);

    const PowerRequest request = table.pendingPower.exchange(PowerRequest::None);
    if (request == PowerRequest::Reboot) {
        for (const auto reset : Immortal<Hooks>().reboot)
            reset();
    }
    return request;
}

void RequestPower(PowerRequest request)
{
    ProcessTable& table = TheProcessTable();
    const std::lock_guard lock(table.mutex);
    table.lastPower = request;
    if (table.pendingPower != PowerRequest::Off)
        table.pendingPower = request;
    table.changed.Notify();
}

} // namespace

bool ProcessTable::IsRunning(DWORD id) const
{
    return id != 0 && std::ranges::any_of(programs, [id](const Program& program) { return program.id == id; });
}

ProcessTable& TheProcessTable()
{
    static auto& table = Shared<ProcessTable>("kernel.processes", SharedLifetime::Device);
    return table;
}

ProcessEndHook::ProcessEndHook(void (*drop)(DWORD), bool last)
{
    auto& hooks = Immortal<Hooks>().processEnd;
    hooks.insert(last ? hooks.end() : hooks.begin(), drop);
}

RebootHook::RebootHook(void (*reset)())
{
    Immortal<Hooks>().reboot.push_back(reset);
}

bool RunDevice(std::u16string_view bootProgram, const std::function<void()>& booted)
{
    const auto boot = [bootProgram] { return bootProgram.empty() || Start(bootProgram); };
    if (!boot())
        return false;
    if (booted)
        booted();
    while (Serve() == PowerRequest::Reboot) {
        if (!boot())
            return false;
    }
    return true;
}

void SuperviseInBackground()
{
    std::thread([] {
        for (;;)
            Serve();
    }).detach();
}

void WakeSupervisor()
{
    TheProcessTable().changed.Notify();
}

void KillAllPrograms()
{
    ProcessTable& table = TheProcessTable();
    table.changed.WaitUntil([&table] {
        const std::lock_guard lock(table.mutex);
        const std::vector<ProcessInfo> left = ListProcesses();
        for (const ProcessInfo& process : left)
            kill(static_cast<pid_t>(process.id), SIGKILL);
        return left.empty();
    });
}

void ResetPrivateDevice()
{
    ProcessTable& table = TheProcessTable();
    KillAllPrograms();
    for (const auto reset : Immortal<Hooks>().reboot)
        reset();
    const std::lock_guard lock(table.mutex);
    table.lastPower = PowerRequest::None;
    table.wakeUpProgram.clear();
}

void PowerOff()
{
    RequestPower(PowerRequest::Off);
}

void Reboot()
{
    RequestPower(PowerRequest::Reboot);
}

PowerRequest LastPowerRequest()
{
    return TheProcessTable().lastPower;
}

std::optional<SYSTEMTIME> PendingWakeUp()
{
    ProcessTable& table = TheProcessTable();
    const std::lock_guard lock(table.mutex);
    if (table.wakeUpProgram.empty())
        return std::nullopt;
    return FileTimeToSystemTime(table.wakeUpTime);
}

} // namespace qv::platform

bool CeRunAppAtTime(std::u16string_view program, const SYSTEMTIME& time)
{
    using namespace qv::platform;
    const std::optional<FILETIME> when = SystemTimeToFileTime(time);
    if (!when || program.empty() || program.size() >= MAX_PATH)
        return Fail(ERROR_INVALID_PARAMETER);
    ProcessTable& table = TheProcessTable();
    const std::lock_guard lock(table.mutex);
    table.wakeUpTime = *when;
    table.wakeUpProgram = program;
    table.changed.Notify();
    return true;
}
