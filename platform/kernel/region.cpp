// The region is an anonymous memory file of the supervisor, so it cannot outlast the device. Others
// reach it through the path that the supervisor leaves in a locked file in the home.
#include "platform/kernel/region.h"

#include "platform/immortal.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/device.h"
#include "platform/kernel/supervisor.h"
#include "platform/scope_exit.h"

#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPageSize = 4096;

/// Bytes of the lock file that the supervisor keeps locked.
enum LockByte { kClaimed, kReady };

// This process's tie to its device. The mutex guards attaching; once directory is set, readers do
// without it.
struct Attachment {
    std::mutex mutex;
    std::string home;
    std::atomic<Directory*> directory = nullptr;
    // The process that made a private device, or 0. An id rather than a flag, because a forked
    // child inherits this copy and the exit handler.
    pid_t privateOwner = 0;
};

std::string LockPath(const std::string& home)
{
    return home + "/.device";
}

// The two bytes are locked separately: byte 0 claims the home, byte 1 says that the device is
// ready.
struct flock LockOn(LockByte byte)
{
    return {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = byte, .l_len = 1};
}

bool TakeLock(int file, LockByte byte)
{
    struct flock lock = LockOn(byte);
    // Does not wait. The lock belongs to this open file, so it survives when the process opens and
    // closes the same path elsewhere, as Create and IsDeviceOn do; an ordinary fcntl lock would be
    // dropped.
    return fcntl(file, F_OFD_SETLK, &lock) == 0;
}

Directory* Map(int file)
{
    void* const wanted = reinterpret_cast<void*>(kRegionAddress);
    // Addresses are exchanged between processes, so the region must lie at the same place in each.
    // The flag refuses to replace an existing mapping, and the comparison also catches a kernel
    // that takes the address as a mere hint.
    if (mmap(wanted, kRegionSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED_NOREPLACE, file, 0) != wanted)
        Panic(std::string("cannot map the shared region: ") + std::strerror(errno));
    // Keeps the 512 MiB out of core dumps.
    madvise(wanted, kRegionSize, MADV_DONTDUMP);
    return static_cast<Directory*>(wanted);
}

void Publish(Attachment& self, const std::string& home, Directory* directory)
{
    // Set before directory, because a thread that sees the directory reads home without the lock.
    self.home = fs::canonical(home);
    self.directory = directory;
}

/// The two files stay open for the life of the process.
[[nodiscard]] bool Create(Attachment& self, const std::string& home)
{
    const int lockFile = open(LockPath(home).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFile < 0)
        return false;
    // Another process has claimed this home. Nothing in it has been changed yet.
    if (!TakeLock(lockFile, kClaimed)) {
        close(lockFile);
        return false;
    }

    const int region = memfd_create("qv-device", MFD_CLOEXEC);
    if (region < 0 || ftruncate(region, kRegionSize) != 0)
        Panic(std::string("cannot make the shared region: ") + std::strerror(errno));
    // Only the creator constructs the directory. Join just maps it, as it is already in use by
    // then.
    Publish(self, home, std::construct_at(Map(region)));

    std::ofstream(DebugLogPath(home), std::ios::trunc).close();
    // For process 1234 and descriptor 5 this is "/proc/1234/fd/5", which works only while that
    // process keeps the descriptor open.
    std::ofstream(LockPath(home)) << "/proc/" << getpid() << "/fd/" << region << '\n';
    // Comes last, since IsDeviceOn looks at this byte: nobody joins before the directory is
    // constructed and its path written.
    return TakeLock(lockFile, kReady);
}

bool Join(Attachment& self, const std::string& home)
{
    std::string regionPath;
    // The lock is checked first, because the file and its path stay behind when a supervisor dies.
    if (!IsDeviceOn(home) || !(std::ifstream(LockPath(home)) >> regionPath))
        return false;
    const int region = open(regionPath.c_str(), O_RDWR | O_CLOEXEC);
    if (region < 0)
        return false;
    Publish(self, home, Map(region));
    // The mapping remains valid without the descriptor.
    close(region);
    return true;
}

void RemovePrivateDevice()
{
    const auto& self = Immortal<Attachment>();
    if (self.privateOwner != getpid())
        return;
    KillAllPrograms();
    std::error_code ignored;
    fs::remove_all(self.home, ignored);
}

void CreatePrivateDevice(Attachment& self)
{
    std::string home = fs::temp_directory_path() / "qv-private-XXXXXX";
    // mkdtemp replaces the six X's in place with a unique ending, so home holds the real name
    // afterwards.
    if (!mkdtemp(home.data()) || !Create(self, home))
        Panic("cannot make a private device in " + home);
    for (const char* volume : {"Windows", "HideNand", "NandFlash", "Storage Card", "USB Disk"})
        fs::create_directory(fs::path(home) / volume);
    self.privateOwner = getpid();
    std::atexit(&RemovePrivateDevice);
    // The caller still holds the attachment's mutex. Other threads can use RegionDirectory all the
    // same, because Create has already published the directory.
    SuperviseInBackground();
}

} // namespace

Directory& RegionDirectory()
{
    auto& self = Immortal<Attachment>();
    if (Directory* directory = self.directory)
        return *directory;

    const std::lock_guard lock(self.mutex);
    // Another thread may have attached the process while this one waited for the lock.
    if (!self.directory) {
        const char* home = std::getenv(kDeviceVariable);
        // Only a process without the variable gets a device of its own. If the variable names a
        // device that is off, the process stops rather than work on a different one.
        if (!home)
            CreatePrivateDevice(self);
        else if (!Join(self, home))
            Panic(std::string("the device in ") + home + " is off");
    }
    return *self.directory;
}

const std::string& DeviceHome()
{
    RegionDirectory();
    return Immortal<Attachment>().home;
}

// False when the home is claimed or its lock file cannot be opened. A process can belong to one
// device only, so a second call panics.
bool CreateDevice(const std::string& home)
{
    auto& self = Immortal<Attachment>();
    const std::lock_guard lock(self.mutex);
    if (self.directory)
        Panic("CreateDevice: this process already belongs to the device in " + self.home);
    return Create(self, home);
}

bool JoinDevice(const std::string& home)
{
    auto& self = Immortal<Attachment>();
    const std::lock_guard lock(self.mutex);
    if (!self.directory)
        return Join(self, home);
    std::error_code ignored;
    // Compares the folders themselves, not their spelling, so a relative path or a symbolic link
    // to the same home is accepted.
    if (!fs::equivalent(home, self.home, ignored))
        Panic("JoinDevice: this process already belongs to the device in " + self.home);
    return IsDeviceOn(home);
}

bool IsDeviceOn(const std::string& home)
{
    const int lockFile = open(LockPath(home).c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFile < 0)
        return false;
    const ScopeExit closeFile([lockFile] { close(lockFile); });
    struct flock lock = LockOn(kReady);
    // Asks whether the lock could be taken, without taking it; l_type becomes F_UNLCK if so. The
    // file is opened anew, so the supervisor sees its own lock here too.
    return fcntl(lockFile, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

void DiscardPages(void* start, std::size_t size)
{
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    // Rounds inwards, as the partial pages at both ends may hold a neighbour's data. For address
    // 5000 and size 10000, first is 8192 and end is 12288, so one page goes; a range without a
    // whole page is left alone.
    const std::uintptr_t first = (address + kPageSize - 1) / kPageSize * kPageSize;
    const std::uintptr_t end = (address + size) / kPageSize * kPageSize;
    // MADV_REMOVE frees the memory behind the shared mapping, so every process reads zeros. Where
    // the host refuses, clearing the pages gives the same contents.
    if (first < end && madvise(reinterpret_cast<void*>(first), end - first, MADV_REMOVE) != 0)
        std::memset(reinterpret_cast<void*>(first), 0, end - first);
}

std::string ImageFolder()
{
    Dl_info library{};
    // Looks up which loaded library contains this very function, wherever it was installed.
    dladdr(reinterpret_cast<void*>(&ImageFolder), &library);
    return fs::absolute(library.dli_fname).parent_path();
}

void Panic(const std::string& what)
{
    std::fprintf(stderr, "platform: %s\n", what.c_str());
    // Ends the process without running exit handlers, so RemovePrivateDevice does not run and a
    // private home stays on the disk.
    std::abort();
}

} // namespace qv::platform
