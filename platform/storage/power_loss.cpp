// A file's journal holds what it was at its last flush: its size, then, for each stretch of sectors that
// has been written since, what the stretch held before. The first record of a sector is what it held
// at the flush. The journals lie in the home, named after the file's host number, and carry the file's
// birth, so that a number that the host gives again to a new file does not mistake it for the old one.
#include "platform/storage/power_loss.h"

#include "platform/kernel/device.h"
#include "platform/storage/folder_index.h"
#include "platform/storage/host_file.h"
#include "platform/types.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalFolder = "/PowerLoss";
/// The volumes whose tables a flush of the internal disk writes out.
constexpr std::string_view kInternalVolumes[] = {"/HideNand/", "/NandFlash/"};

struct Header {
    std::int64_t born = 0;
    std::uint64_t flushedSize = 0;
    std::uint64_t internal = 0;
};

struct Stretch {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

std::string JournalFolder(const std::string& home)
{
    return home + std::string(kJournalFolder);
}

struct Identity {
    std::uint64_t number = 0;
    std::int64_t born = 0;
    std::uint64_t size = 0;
};

std::int64_t Nanoseconds(statx_timestamp time)
{
    return time.tv_sec * 1'000'000'000LL + time.tv_nsec;
}

std::optional<Identity> IdentityOf(int descriptor, const char* path, int flags)
{
    struct statx status;
    if (statx(descriptor, path, flags, STATX_INO | STATX_SIZE | STATX_BTIME, &status) != 0)
        return std::nullopt;
    return Identity{status.stx_ino, status.stx_mask & STATX_BTIME ? Nanoseconds(status.stx_btime) : 0, status.stx_size};
}

std::string InFolder(std::string folder, std::string_view name)
{
    return folder.append(1, '/').append(name);
}

std::string JournalPath(const std::string& home, std::uint64_t number)
{
    return InFolder(JournalFolder(home), std::to_string(number));
}

bool OnInternalDisk(int descriptor)
{
    std::string path(PATH_MAX, '\0');
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path.data(), path.size());
    path.resize(std::max<ssize_t>(length, 0));
    const std::string& home = DeviceHome();
    return std::ranges::any_of(kInternalVolumes, [&](std::string_view volume) {
        return path.starts_with(home) && path.compare(home.size(), volume.size(), volume) == 0;
    });
}

bool ReadAll(int descriptor, void* data, std::size_t size, std::uint64_t offset)
{
    return pread(descriptor, data, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

bool WriteAll(int descriptor, const void* data, std::size_t size)
{
    return write(descriptor, data, size) == static_cast<ssize_t>(size);
}

/// The file's journal, locked, begun at this moment when it has none.
class OpenJournal {
public:
    explicit OpenJournal(int file)
    {
        const auto identity = IdentityOf(file, "", AT_EMPTY_PATH);
        if (!identity)
            return;
        m_descriptor = open(JournalPath(DeviceHome(), identity->number).c_str(),
                            O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, kFilePermissions);
        if (m_descriptor < 0 || flock(m_descriptor, LOCK_EX) != 0)
            return;
        // A journal of another file that had the same number is stale.
        if (!ReadAll(m_descriptor, &m_header, sizeof m_header, 0) || m_header.born != identity->born) {
            m_header = {identity->born, identity->size, OnInternalDisk(file)};
            m_usable = ftruncate(m_descriptor, 0) == 0 && WriteAll(m_descriptor, &m_header, sizeof m_header);
            return;
        }
        m_usable = true;
    }
    OpenJournal(const OpenJournal&) = delete;
    OpenJournal& operator=(const OpenJournal&) = delete;
    ~OpenJournal()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }

    /// Keeps what the sectors from `begin` to `end` held at the flush, as far as the file reached then.
    void Keep(int file, std::uint64_t begin, std::uint64_t end) const
    {
        end = std::min(end, m_header.flushedSize);
        begin -= begin % kPowerLossSector;
        if (!m_usable || begin >= end)
            return;
        std::vector<BYTE> before(end - begin);
        const ssize_t count = pread(file, before.data(), before.size(), static_cast<off_t>(begin));
        // What the file no longer reaches was kept when it was cut short.
        const Stretch stretch{begin, static_cast<std::uint64_t>(std::max<ssize_t>(count, 0))};
        if (stretch.length > 0)
            WriteAll(m_descriptor, &stretch, sizeof stretch) && WriteAll(m_descriptor, before.data(), stretch.length);
    }

private:
    int m_descriptor = -1;
    bool m_usable = false;
    Header m_header;
};

/// What a journal says of its file.
struct Journal {
    Header header;
    /// What each sector written since the flush held then.
    std::map<std::uint64_t, std::vector<BYTE>> sectors;

    /// Nothing when it is unreadable; a record that the kill cut short is left out.
    static std::optional<Journal> Read(const std::string& path)
    {
        const Descriptor descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        Journal journal;
        if (!ReadAll(descriptor.Get(), &journal.header, sizeof journal.header, 0))
            return std::nullopt;
        std::uint64_t offset = sizeof journal.header;
        Stretch stretch;
        while (ReadAll(descriptor.Get(), &stretch, sizeof stretch, offset)) {
            offset += sizeof stretch;
            std::vector<BYTE> bytes(stretch.length);
            if (!ReadAll(descriptor.Get(), bytes.data(), bytes.size(), offset))
                break;
            offset += bytes.size();
            for (std::uint64_t start = 0; start < bytes.size(); start += kPowerLossSector) {
                const auto end =
                    bytes.begin() + static_cast<std::ptrdiff_t>(std::min(start + kPowerLossSector, bytes.size()));
                journal.sectors.try_emplace((stretch.offset + start) / kPowerLossSector,
                                            bytes.begin() + static_cast<std::ptrdiff_t>(start), end);
            }
        }
        return journal;
    }
};

/// Every file of the home's volumes by its host number.
std::unordered_map<std::uint64_t, std::string> FilesByNumber(const std::string& home)
{
    std::unordered_map<std::uint64_t, std::string> files;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(home, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        if (entry->path() == JournalFolder(home)) {
            entry.disable_recursion_pending();
            continue;
        }
        std::error_code notPlain;
        if (entry->is_regular_file(notPlain) && !entry->is_symlink(notPlain)) {
            struct stat status;
            if (lstat(entry->path().c_str(), &status) == 0)
                files.emplace(status.st_ino, entry->path());
        }
    }
    return files;
}

enum class Fate { Kept, Lost, Partly };

/// Writes the file as the flash holds it after the cut.
void Apply(const std::string& path, const Journal& journal, Fate fate, std::mt19937& random)
{
    const Descriptor file(open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    const auto identity = IdentityOf(file.Get(), "", AT_EMPTY_PATH);
    if (!identity || fate == Fate::Kept)
        return;
    const std::uint64_t flushed = journal.header.flushedSize;
    const std::uint64_t now = identity->size;
    std::uint64_t size = flushed;
    if (fate == Fate::Partly)
        size = std::uniform_int_distribution<std::uint64_t>(std::min(flushed, now), std::max(flushed, now))(random);
    ftruncate(file.Get(), static_cast<off_t>(size));

    // The sectors written since the flush: those that it held then, and those that the file has grown by.
    std::vector<std::uint64_t> written;
    for (const auto& [sector, before] : journal.sectors)
        written.push_back(sector);
    for (std::uint64_t sector = (flushed + kPowerLossSector - 1) / kPowerLossSector;
         sector * kPowerLossSector < std::min(now, size); ++sector)
        if (!journal.sectors.contains(sector))
            written.push_back(sector);
    for (const std::uint64_t sector : written) {
        const std::uint64_t offset = sector * kPowerLossSector;
        if (offset >= size || (fate == Fate::Partly && random() % 2 == 0))
            continue;
        if (const auto before = journal.sectors.find(sector); before != journal.sectors.end()) {
            pwrite(file.Get(), before->second.data(), std::min<std::uint64_t>(before->second.size(), size - offset),
                   static_cast<off_t>(offset));
            continue;
        }
        std::vector<BYTE> rubbish(std::min(kPowerLossSector, size - offset));
        std::ranges::generate(rubbish, [&] { return static_cast<BYTE>(random()); });
        pwrite(file.Get(), rubbish.data(), rubbish.size(), static_cast<off_t>(offset));
    }
}

} // namespace

void TurnOnPowerLoss(const std::string& home)
{
    std::error_code ignored;
    fs::create_directories(JournalFolder(home), ignored);
}

void TurnOffPowerLoss(const std::string& home)
{
    std::error_code ignored;
    fs::remove_all(JournalFolder(home), ignored);
}

bool IsPowerLossOn(const std::string& home)
{
    return access(JournalFolder(home).c_str(), F_OK) == 0;
}

PowerCutOutcome CutPower(const std::string& home, std::uint32_t seed)
{
    PowerCutOutcome outcome;
    std::mt19937 random(seed);
    const auto files = FilesByNumber(home);
    std::vector<std::string> journals = ReadHostFolder(JournalFolder(home));
    // The host lists a folder in no fixed order; the seed must decide the same way each time.
    std::ranges::sort(journals);
    for (const std::string& name : journals) {
        const std::string journalPath = InFolder(JournalFolder(home), name);
        const auto journal = Journal::Read(journalPath);
        const auto file = files.find(std::strtoull(name.c_str(), nullptr, 10));
        if (journal && file != files.end()) {
            const auto identity = IdentityOf(AT_FDCWD, file->second.c_str(), AT_SYMLINK_NOFOLLOW);
            if (identity && identity->born == journal->header.born) {
                const auto fate = static_cast<Fate>(random() % 3);
                Apply(file->second, *journal, fate, random);
                ++(fate == Fate::Kept ? outcome.kept : fate == Fate::Lost ? outcome.lost : outcome.partly);
            }
        }
        unlink(journalPath.c_str());
    }
    return outcome;
}

namespace power_loss {

bool IsOn()
{
    return IsPowerLossOn(DeviceHome());
}

bool IsOnAsLastTold()
{
    static const std::string kJournalName(kJournalFolder.substr(1));
    const auto heard = HeardInHome(kJournalName);
    return heard ? *heard : IsOn();
}

void BeforeWrite(int descriptor, std::uint64_t offset, std::uint64_t size)
{
    if (size > 0)
        OpenJournal(descriptor).Keep(descriptor, offset, offset + size);
}

void BeforeResize(int descriptor, std::uint64_t size)
{
    OpenJournal(descriptor).Keep(descriptor, size, UINT64_MAX);
}

void Flushed(int descriptor)
{
    if (const auto identity = IdentityOf(descriptor, "", AT_EMPTY_PATH))
        unlink(JournalPath(DeviceHome(), identity->number).c_str());
}

void FlushedAll()
{
    const std::string folder = JournalFolder(DeviceHome());
    for (const std::string& name : ReadHostFolder(folder)) {
        const std::string path = InFolder(folder, name);
        const Descriptor journal(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        Header header;
        if (ReadAll(journal.Get(), &header, sizeof header, 0) && header.internal)
            unlink(path.c_str());
    }
}

} // namespace power_loss

} // namespace qv::platform
