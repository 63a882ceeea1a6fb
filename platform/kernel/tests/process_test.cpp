/*
 * Checks processes from the outside: helper programs start, speak through the debug log, and exit
 * or get killed, and the tests then look at what is left in the log, the named objects and the
 * free memory. Most steps wait for a line of the log first, because the helper runs at its own
 * pace. The Supervisor tests go one level up and start a second device in a home directory below
 * the test's own, which they watch through its log file and /proc.
 */
#include "platform/kernel/device.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/shared_sync.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/tests/probe.h"
#include "platform/storage/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& hostPath)
{
    std::ostringstream bytes;
    // A file that is missing or cannot be opened yields an empty string, which the polling loops
    // below rely on.
    bytes << std::ifstream(hostPath).rdbuf();
    return bytes.str();
}

/// As a package is unpacked: plain writes, with no execute permission.
void Install(std::u16string_view path, const std::string& bytes = Contents(QV_PROBE))
{
    // The File is a temporary, so it is gone before the caller starts the program.
    ASSERT_TRUE(File(path, File::Mode::Create).Write(bytes));
}

TEST(Process, AnUnpackedProgramStartsAndGetsItsPathAndRawCommandLine)
{
    Install(u"\\NandFlash\\Echo.exe");
    // Case and slashes differ from the installed path on purpose. The log shows that slashes
    // become backslashes while the caller's case stays, and that quotes, double spaces and the
    // dollar sign arrive untouched.
    EXPECT_NE(CreateProcess(u"\\nandflash/ECHO.exe", u"\\书 \"a\"  $b=c"), 0U);
    EXPECT_TRUE(Probe::Logged("\\nandflash\\ECHO.exe <\\书 \"a\"  $b=c>\n"));
}

TEST(Process, WhatIsNoProgramFailsAtOnce)
{
    EXPECT_EQ(CreateProcess(u"\\NandFlash\\Missing.exe"), 0U);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // A shell would run this text as a script, so the start has to be refused by the file's
    // format.
    Install(u"\\NandFlash\\Text.exe", "echo this must not reach a shell\n");
    EXPECT_EQ(CreateProcess(u"\\NandFlash\\Text.exe"), 0U);
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
}

TEST(Process, ACrashIsLogged)
{
    EXPECT_TRUE(Probe(u"crash").WaitForEnd());
    EXPECT_NE(ReadDebugLog().find("KernelProbe.exe crashed"), std::string::npos);
}

TEST(Process, AKilledProgramLeavesNoMutexLockOrBuffer)
{
    // Taken before the holder allocates, so that the same figure after its death proves the buffer
    // was given back.
    const DWORD freeBefore = GlobalMemoryStatus().dwAvailPhys;
    const Probe holder(u"hold");
    ASSERT_TRUE(holder.Says("holding"));
    UniqueHandle mutex(CreateMutex(true, u"Single"));
    // Asking for ownership of an existing mutex only opens it. The holder still owns it, hence the
    // timeout below.
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_TIMEOUT);
    EXPECT_LT(GlobalMemoryStatus().dwAvailPhys, freeBefore);

    holder.Kill();
    EXPECT_EQ(OpenProcess(holder.Id()), nullptr);
    EXPECT_EQ(GlobalMemoryStatus().dwAvailPhys, freeBefore);
    EXPECT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_OBJECT_0);
    // This would block if the lock had died with its holder.
    const std::lock_guard passedOn(LibraryAttachMutex());

    // Closes the last handle first, so that the name disappears. A single reset with the new
    // handle would create it while the old one was still open, and report ERROR_ALREADY_EXISTS.
    mutex.reset();
    mutex.reset(CreateMutex(true, u"Single"));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
}

TEST(Process, NamedEventsCrossProcesses)
{
    // Both events exist before the helper starts. An event that is set stays set until a wait
    // takes it, so it does not matter whether the helper is already waiting.
    const UniqueHandle question(CreateEvent(/*manualReset=*/false, /*initiallySet=*/false, u"Question"));
    const UniqueHandle answer(CreateEvent(/*manualReset=*/false, /*initiallySet=*/false, u"Answer"));
    const Probe other(u"answer");
    SetEvent(question.get());
    EXPECT_EQ(WaitForSingleObject(answer.get(), kPatienceMs), WAIT_OBJECT_0);
    // The helper's wait has consumed the signal, which shows that both processes use one event.
    EXPECT_EQ(WaitForSingleObject(question.get(), 0), WAIT_TIMEOUT);
}

TEST(Process, ASectionAndItsBuffersLastExactlyAsLongAsSomeProcessHoldsIt)
{
    const Probe first(u"attach");
    ASSERT_TRUE(first.Says("attached 101"));
    const DWORD freeWithOneBuffer = GlobalMemoryStatus().dwAvailPhys;
    const Probe second(u"attach");
    ASSERT_TRUE(second.Says("attached 102"));
    // The first process allocated the buffer, yet the third must still be able to open it, because
    // the second holds the section.
    first.Kill();
    const Probe third(u"attach");
    ASSERT_TRUE(third.Says("attached 103"));

    second.Kill();
    third.Kill();
    // With no holder left the count starts over at 100 and a new buffer is allocated. The free
    // memory must then equal the earlier figure for one buffer; a leaked one would make it
    // smaller.
    EXPECT_TRUE(Probe(u"attach").Says("attached 101"));
    EXPECT_EQ(GlobalMemoryStatus().dwAvailPhys, freeWithOneBuffer);
}

TEST(Process, AProgramThatLogsAHeldLineStopsThereUntilTheHoldIsLifted)
{
    // Set before the helper starts, so that its first line is already caught.
    HoldAtLog("one");
    OutputDebugString("the test's own process is never held: one\n");
    const Probe probe(u"count");
    const auto held = [&] {
        const auto programs = ListProcesses();
        return std::ranges::any_of(
            programs, [&](const ProcessInfo& program) { return program.id == probe.Id() && program.held; });
    };
    ASSERT_TRUE(probe.Says("one"));
    // The line can be in the log a moment before the process is listed as held, so this polls too.
    ASSERT_TRUE(Probe::WaitFor(held));
    // Checked only once the hold is confirmed; earlier, a missing second line would prove nothing.
    EXPECT_EQ(ReadDebugLog().find(": two"), std::string::npos);

    HoldAtLog("");
    EXPECT_TRUE(probe.Says("two"));
    EXPECT_TRUE(probe.WaitForEnd());
}

TEST(Process, TheLastWakeUpStartsItsProgramWhenTheClockGetsThere)
{
    Install(u"\\Windows\\Early.exe");
    Install(u"\\Windows\\Late.exe");
    // The clock stands at 6:00 with wake-ups asked for 7:00 and 8:00. The later request replaces
    // the earlier one, so 8 is pending.
    SetLocalTime({2030, 1, 0, 1, 6});
    EXPECT_TRUE(CeRunAppAtTime(u"\\Windows\\Early.exe", {2030, 1, 0, 1, 7}));
    EXPECT_TRUE(CeRunAppAtTime(u"\\Windows\\Late.exe", {2030, 1, 0, 1, 8}));
    EXPECT_EQ(PendingWakeUp().value().wHour, 8);

    // Jumps to 50 ms before 8:00 and lets the clock run there by itself. The jump also passes
    // 7:00, where the replaced program must not start.
    SetLocalTime({2030, 1, 0, 1, 7, 59, 59, 950});
    EXPECT_TRUE(Probe::Logged("Late.exe <>"));
    EXPECT_EQ(ReadDebugLog().find("Early.exe"), std::string::npos);
    EXPECT_FALSE(PendingWakeUp());
}

/// A device of its own, whose boot program reboots it once.
class Supervisor : public testing::Test {
protected:
    Supervisor()
    {
        fs::create_directories(m_home + "/Windows");
        fs::copy_file(QV_PROBE, m_home + "/Windows/Boot.exe");
    }
    ~Supervisor() override { fs::remove_all(m_home); }

    // The string is taken by value because posix_spawn wants writable characters. The variable is
    // the child's whole environment, so QV_PROBE_POWERS_OFF is absent unless a test passes it.
    pid_t Start(std::string variable = "QV_PROBE=")
    {
        std::string program = QV_PROBE;
        char* const arguments[] = {program.data(), m_home.data(), nullptr};
        char* const environment[] = {variable.data(), nullptr};
        pid_t id = 0;
        posix_spawn(&id, program.c_str(), nullptr, nullptr, arguments, environment);
        return id;
    }

    static int ExitStatus(pid_t id)
    {
        // Stays -1 if the wait fails, so a failure cannot look like success. The result is the raw
        // wait status, which is 0 only for a normal exit with code 0.
        int status = -1;
        waitpid(id, &status, 0);
        return status;
    }

    std::string m_home = DeviceHome() + "/other";
};

TEST_F(Supervisor, RebootsAndThenPowersOff)
{
    EXPECT_EQ(ExitStatus(Start("QV_PROBE_POWERS_OFF=1")), 0);
    EXPECT_FALSE(IsDeviceOn(m_home));
}

TEST_F(Supervisor, KeepsItsHomeToItselfAndTakesItsProgramsAlongWhenKilled)
{
    const pid_t supervisor = Start();
    while (Contents(DebugLogPath(m_home)).find("booted twice") == std::string::npos)
        Sleep(2);
    // The log begins with the speaker's process id, and stoi stops at the colon: "123: booted
    // twice" gives 123.
    const std::string program = "/proc/" + std::to_string(std::stoi(Contents(DebugLogPath(m_home))));
    EXPECT_TRUE(IsDeviceOn(m_home));
    // A second supervisor must fail while the first one has the home.
    EXPECT_NE(ExitStatus(Start()), 0);

    // SIGKILL leaves the supervisor no chance to clean up, so its programs must end without its
    // help.
    kill(supervisor, SIGKILL);
    ExitStatus(supervisor);
    EXPECT_FALSE(IsDeviceOn(m_home));
    const DWORD start = GetTickCount();
    // The program is no child of the test and cannot be waited for. Its cmdline reads as empty
    // both when it is a zombie and when it is gone.
    while (!Contents(program + "/cmdline").empty() && GetTickCount() - start < kPatienceMs)
        Sleep(2);
    EXPECT_EQ(Contents(program + "/cmdline"), "");
}

} // namespace
} // namespace qv::platform
