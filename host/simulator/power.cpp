/*
 * Forks a supervisor process that brings the device up, while the caller waits on a pipe for one
 * message: the word for success or the reason for failure. The child leaves the caller's session,
 * prepares volumes, image and settings, and only then runs the boot program. With an owner given,
 * a thread cuts the power when that process ends; StopDevice cuts it from a process that joins the
 * device, then polls until it is off.
 */
#include "host/simulator/power.h"

#include "host/simulator/home.h"
#include "host/simulator/refusal.h"
#include "host/simulator/settings.h"
#include "platform/kernel/device.h"
#include "platform/text/unicode.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

namespace qv::simulator {
namespace {

using namespace std::chrono_literals;

/// What the supervisor reports in place of a reason.
constexpr std::string_view kBooted = "booted";

void Prepare(const std::string& home, const StartOptions& options)
{
    MakeVolumes(home);
    // A device that is on already is refused here, before the image or a setting can change it.
    // canonical throws for a path that does not exist, so MakeVolumes comes first.
    if (!platform::CreateDevice(std::filesystem::canonical(home)))
        throw Refusal("the device in %s is on already", home);
    if (!options.withoutImage)
        UpdateFromImage(home, BuildFolder() + "/image");
    for (const std::string_view setting : options.settings) {
        // Splits at the first equals sign, so a value may hold more of them: "hold-at-log=a=b"
        // sets "a=b".
        const std::size_t equals = setting.find('=');
        if (equals == setting.npos)
            throw Refusal("'%s' is not NAME=VALUE", setting);
        ChangeSetting(setting.substr(0, equals), setting.substr(equals + 1));
    }
}

// Sleeps until the owner ends, which is when its pidfd turns readable. An owner that is gone
// already gives ESRCH, and the power goes off at once.
void PowerOffAfter(int owner)
{
    pollfd process{.fd = static_cast<int>(syscall(SYS_pidfd_open, owner, 0)), .events = POLLIN};
    if (process.fd >= 0)
        TEMP_FAILURE_RETRY(poll(&process, 1, -1));
    else if (errno != ESRCH)
        return; // this host cannot watch a process
    platform::PowerOff();
}

/// Lets go of the caller's terminal and pipes, so that nobody waits for the device's end.
void Detach(int report)
{
    setsid();
    const int nowhere = open("/dev/null", O_RDWR);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        dup2(nowhere, stream);
    // The two ranges spare the report alone: if it is 5, they close 3 to 4 and 6 upwards, nowhere
    // among them.
    close_range(STDERR_FILENO + 1, report - 1, 0);
    close_range(report + 1, ~0U, 0);
}

[[noreturn]] void Supervise(const std::string& home, const StartOptions& options, int report)
{
    // Reports once: after the first outcome the pipe is closed and report becomes -1, so an error
    // after the boot goes unsaid.
    const auto say = [&report](std::string_view outcome) {
        if (report >= 0 && write(report, outcome.data(), outcome.size()) >= 0)
            close(std::exchange(report, -1));
    };
    Detach(report);
    try {
        Prepare(home, options);
        if (options.owner != 0)
            std::thread(PowerOffAfter, options.owner).detach();
        if (!platform::RunDevice(FromUtf8(options.boot), [&] { say(kBooted); }))
            throw Refusal("cannot start %s", options.boot);
    } catch (const std::exception& error) {
        say(error.what());
    }
    // Skips the exit handlers and the buffered output that fork copied from the caller.
    _exit(EXIT_SUCCESS);
}

} // namespace

int StartDevice(const std::string& home, const StartOptions& options)
{
    int report[2];
    const pid_t supervisor = pipe2(report, O_CLOEXEC) == 0 ? fork() : -1;
    if (supervisor < 0)
        throw Refusal("cannot make a process: %s", std::strerror(errno));
    if (supervisor == 0)
        Supervise(home, options, report[1]);

    // While this end stayed open, the read below could not see the pipe's end if the supervisor
    // died without a word.
    close(report[1]);
    std::array<char, PIPE_BUF> outcome{};
    // The byte held back keeps a zero at the end, so the outcome can be used as a C string.
    const bool answered = read(report[0], outcome.data(), outcome.size() - 1) > 0;
    close(report[0]);
    if (outcome.data() != kBooted) {
        waitpid(supervisor, nullptr, 0);
        throw Refusal("%s", answered ? outcome.data() : "the device died while it started");
    }
    return supervisor;
}

void StartDeviceInWindow(const std::string& home, StartOptions options)
{
    // exec keeps the process id, so the id taken here becomes the window's, and the device goes
    // off with it.
    options.owner = getpid();
    const std::string supervisor = std::to_string(StartDevice(home, options));
    // The window is a program of its own, so that the other commands need not load its libraries.
    const std::string window = BuildFolder() + "/bin/qvscreen";
    execl(window.c_str(), window.c_str(), home.c_str(), supervisor.c_str(), nullptr);
    throw Refusal("cannot start %s: %s", window, std::strerror(errno));
}

bool HostHasDisplay()
{
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY"}, [](const char* name) {
        const char* const value = std::getenv(name);
        return value && *value;
    });
}

void StopDevice(const std::string& home)
{
    if (!platform::JoinDevice(home))
        return;
    platform::PowerOff();
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (platform::IsDeviceOn(home)) {
        if (std::chrono::steady_clock::now() > deadline)
            throw Refusal("the device in %s does not go off", home);
        std::this_thread::sleep_for(1ms);
    }
}

} // namespace qv::simulator
