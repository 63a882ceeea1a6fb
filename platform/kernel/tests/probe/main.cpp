// The other process of the kernel's tests. Its command line says what it does.
#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/device.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/process.h"
#include "platform/kernel/shared_memory.h"
#include "platform/kernel/shared_sync.h"
#include "platform/kernel/sync.h"
#include "platform/text/unicode.h"

#include <csignal>
#include <cstdlib>
#include <map>

namespace {

using namespace qv::platform;

// Only its sameness for every process matters, since Attach allocates and opens the buffer with
// one size.
constexpr std::size_t kBufferSize = 1 << 20;

void Say(const std::string& text)
{
    OutputDebugString(std::to_string(GetCurrentProcessId()) + ": " + text + '\n');
}

// What was acquired stays held while the process sleeps, so callers speak last and the line tells
// a reader that everything is in place.
void SayAndHang(const std::string& text)
{
    Say(text);
    Sleep(INFINITE);
}

/// As a library does: the first process makes a buffer that the later ones use.
void Attach()
{
    // The count starts at 100, so the first process in a fresh section says "attached 101" and the
    // next "attached 102". Hearing 101 again means that the section was made anew.
    struct Section {
        int attached = 100;
        DWORD buffer = 0;
    };
    auto& section = qv::Shared<Section>("probe.section", qv::SharedLifetime::WhileHeld);
    // Zero marks a section whose buffer is still to be allocated. The physical address is what
    // gets shared, and each process then opens it for itself.
    if (section.buffer == 0)
        section.buffer = PhysicalAddress(NVT_Allocate(kBufferSize));
    const bool usable = NVT_OpenCallerBuffer(section.buffer, kBufferSize);
    SayAndHang(usable ? "attached " + std::to_string(++section.attached) : "lost the buffer");
}

void HoldEverything()
{
    CreateMutex(true, u"Single");
    NVT_Allocate(kBufferSize);
    qv::LibraryAttachMutex().lock();
    SayAndHang("holding");
}

void AnswerEvent()
{
    // The event resets itself, so this wait also uses up the question.
    WaitForSingleObject(CreateEvent(/*manualReset=*/false, /*initiallySet=*/false, u"Question"), INFINITE);
    SetEvent(CreateEvent(/*manualReset=*/false, /*initiallySet=*/false, u"Answer"));
}

/// Reboots once, and then waits for the power to go.
void Boot()
{
    // The counter must outlive the reboot: the first run makes it 1 and reboots, the second finds
    // 2 and stays or powers off.
    int& boots = qv::Shared<int>("probe.boots", qv::SharedLifetime::Device);
    if (++boots == 1)
        Reboot();
    else if (std::getenv("QV_PROBE_POWERS_OFF"))
        PowerOff();
    else
        Say("booted twice");
    Sleep(INFINITE);
}

} // namespace

int main(int argc, char** argv)
{
    // With an argument this process is the supervisor of the device whose home is argv[1]. Without
    // one it is a program on a device.
    if (argc > 1)
        return CreateDevice(argv[1]) && RunDevice(u"\\Windows\\Boot.exe") ? EXIT_SUCCESS : EXIT_FAILURE;

    const std::map<std::u16string, void (*)()> commands{
        {u"attach", &Attach},
        {u"hold", &HoldEverything},
        {u"answer", &AnswerEvent},
        {u"crash", [] { std::raise(SIGTERM); }},
        {u"count",
         [] {
             Say("one");
             Say("two");
         }},
    };
    // The name decides before the command line does.
    if (GetModuleFileName().ends_with(u"Boot.exe"))
        Boot();
    else if (const auto command = commands.find(GetCommandLine()); command != commands.end())
        command->second();
    else
        Say(qv::ToUtf8(GetModuleFileName() + u" <" + GetCommandLine() + u'>'));
}
