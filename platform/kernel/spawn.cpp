// Turns a launch into a host process.
#include "platform/kernel/debug.h"
#include "platform/kernel/supervisor.h"
#include "platform/storage/host_path.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qv::platform {
namespace {

std::vector<std::string> EnvironmentFor(const Launch& launch)
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        const std::size_t equals = text.find('=');
        variables.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    variables[kDeviceVariable] = DeviceHome();
    variables[kProgramVariable] = ToUtf8(launch.path);
    variables[kCommandLineVariable] = ToUtf8(launch.commandLine);

    std::string& libraries = variables["LD_LIBRARY_PATH"];
    libraries = HostPath(kProgramFolder).value_or(ImageFolder()) + ':' + ImageFolder()
                + (libraries.empty() ? "" : ':' + libraries);

    std::vector<std::string> environment;
    environment.reserve(variables.size());
    for (const auto& [name, value] : variables)
        environment.emplace_back(name).append(1, '=').append(value);
    return environment;
}

struct Child {
    pid_t parent;
    const char* home;
    const char* logPath;
    char* const* arguments;
    char* const* environment;
    int failurePipe;
};

/// Runs between fork and exec, where only the plainest system calls are safe.
[[noreturn]] void BecomeProgram(const Child& child)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    const int log = open(child.logPath, O_WRONLY | O_APPEND);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);

    if (getppid() == child.parent && chdir(child.home) == 0)
        execve(child.arguments[0], child.arguments, child.environment);
    const int error = errno;
    [[maybe_unused]] const auto written = write(child.failurePipe, &error, sizeof error);
    _exit(EXIT_FAILURE);
}

} // namespace

std::optional<Launch> PrepareLaunch(std::u16string_view path, std::u16string_view commandLine)
{
    const std::optional<std::string> hostPath = HostProgramPath(path);
    if (!hostPath)
        return Fail<std::optional<Launch>>(ERROR_FILE_NOT_FOUND);

    std::u16string devicePath(path);
    std::replace(devicePath.begin(), devicePath.end(), u'/', u'\\');
    Launch launch;
    launch.hostPath = *hostPath;
    launch.path = devicePath;
    launch.commandLine = commandLine;
    if (launch.path != devicePath || launch.commandLine != commandLine)
        return Fail<std::optional<Launch>>(ERROR_FILENAME_EXCED_RANGE);
    return launch;
}

DWORD Spawn(const Launch& launch)
{
    std::string hostPath = launch.hostPath.str();
    char* const arguments[] = {hostPath.data(), nullptr};
    std::vector<std::string> variables = EnvironmentFor(launch);
    std::vector<char*> environment;
    environment.reserve(variables.size() + 1);
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    const std::string logPath = DebugLogPath(DeviceHome());

    // A successful exec closes the pipe with nothing written.
    int failurePipe[2];
    if (pipe2(failurePipe, O_CLOEXEC) != 0)
        return Fail<DWORD>(ERROR_NOT_ENOUGH_MEMORY);
    const Child child{getpid(), DeviceHome().c_str(), logPath.c_str(), arguments, environment.data(), failurePipe[1]};
    const pid_t id = fork();
    if (id == 0)
        BecomeProgram(child);
    close(failurePipe[1]);
    int error = 0;
    const bool failed = TEMP_FAILURE_RETRY(read(failurePipe[0], &error, sizeof error)) > 0;
    close(failurePipe[0]);

    if (id < 0)
        return Fail<DWORD>(ERROR_NOT_ENOUGH_MEMORY);
    if (failed) {
        TEMP_FAILURE_RETRY(waitpid(id, nullptr, 0));
        return Fail<DWORD>(error == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_BAD_EXE_FORMAT);
    }
    return static_cast<DWORD>(id);
}

} // namespace qv::platform
