/*
 * Unpacks whole ZIP archives into a folder, reads single entries into memory and looks up their
 * size and CRC. The three entry points at the end start with cache_openzip, which keeps parsed
 * archives in g_cache and hands out a pointer into it. That pointer, and the entry pointers taken
 * from it, hold only until the cache changes, so a call uses the cache once and drops an archive
 * just before it returns. ZipFileToDisk first has PlanUnpacking check the entries and then lets
 * Unpack write them one by one.
 */
#include "ebook/lib/zip/unzip.h"

#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "ebook/lib/book_limits.h"
#include "ebook/lib/book_names.h"
#include "ebook/lib/contained_path.h"
#include "ebook/lib/zip/archive.h"
#include "platform/storage/file_system.h"
#include "platform/storage/volume.h"
#include "platform/text/case.h"

#include <algorithm>
#include <unordered_map>

using qv::zip::Archive;
using qv::zip::ArchiveEntry;

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = -1;
constexpr std::size_t kCachedArchives = 2;
constexpr DWORD kPauseBeforeWritingMs = 20;
constexpr DWORD kPauseAfterWritingMs = 60;

// A parsed archive with the file information it was read under, by which a file replaced under the
// same path is noticed.
struct CachedArchive {
    std::u16string path;
    qv::FileInfo file;
    Archive archive;

    bool IsCurrent(const qv::FileInfo& now) const
    {
        return file.size == now.size && file.creationTime == now.creationTime
               && file.lastWriteTime == now.lastWriteTime;
    }
};

/// The most recently used first.
std::vector<CachedArchive> g_cache;

// Compares paths exactly, letter case included, and does nothing for a path that is not cached.
// Pointers from cache_openzip are invalid afterwards.
void Forget(std::u16string_view path)
{
    std::erase_if(g_cache, [path](const CachedArchive& cached) { return cached.path == path; });
}

/// Valid until the cache is used again.
const Archive* cache_openzip(std::u16string_view path)
{
    // A file that cannot be queried gets an empty FileInfo, which differs from one stored while
    // the file could still be read, so the old directory is not reused.
    const qv::FileInfo file = qv::GetFileInfo(path).value_or(qv::FileInfo{});
    const auto hit = std::ranges::find(g_cache, path, &CachedArchive::path);
    if (hit != g_cache.end() && hit->IsCurrent(file)) {
        // Moves the hit to the front and keeps the order of the rest: with A, B cached and B asked
        // for, the cache becomes B, A.
        std::rotate(g_cache.begin(), hit, hit + 1);
        return &g_cache.front().archive;
    }

    // A stale archive of this path goes first, so that no path is cached twice and no other
    // archive is pushed out for it.
    Forget(path);
    std::optional<Archive> archive = Archive::Openzip(path);
    if (!qv::Succeeded(archive.has_value(), "QV_Unzip::cache_openzip: openzip(%s) return NULL!\r\n", path))
        return nullptr;
    if (g_cache.size() == kCachedArchives)
        g_cache.pop_back();
    // The file information dates from before the archive was opened. If the file changes in
    // between, the next lookup sees a difference and reads it again.
    g_cache.insert(g_cache.begin(), {std::u16string(path), file, std::move(*archive)});
    return &g_cache.front().archive;
}

void YieldToMusic(DWORD ms)
{
    if (CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING))
        Sleep(ms);
}

bool MakeFolder(std::u16string_view path)
{
    const bool made = qv::CreateDirectories(path);
    if (!made)
        qv::Log("CreateDirectory %s fail!\r\n", path);
    return made;
}

// The second attempt at creating a file, after the folders above it have been made.
[[nodiscard]] bool CreateFileWithDirectory(qv::File& file, std::u16string_view path, qv::File::Stamps stamps)
{
    const std::u16string folder = CQV_FileName::GetDirFromPath(path);
    if (folder.empty()) {
        qv::Log(" CreateFileWithDirectory lstrlen(szDir) == 0!\r\n");
        return false;
    }
    return MakeFolder(folder) && file.Open(path, qv::File::Mode::Create, stamps);
}

// Tries the file first and makes folders only when that fails, so archives need no entries for
// their folders and files in an existing folder cost no extra calls.
bool SaveFile(std::u16string_view path, qv::ByteSpan content, qv::File::Stamps stamps)
{
    qv::File file(path, qv::File::Mode::Create, stamps);
    const bool saved = (file || CreateFileWithDirectory(file, path, stamps)) && file.Write(content);
    if (!saved)
        qv::Log("SaveFile %s fail!\r\n", path);
    return saved;
}

/// An entry and the file that it becomes.
struct Target {
    // Points into the archive's own entry list, so a plan is valid only as long as the cached
    // archive.
    const ArchiveEntry* entry = nullptr;
    // The decoded name as the archive has it; its last character tells Unpack whether the entry is
    // a folder.
    std::u16string name;
    /// Within the folder that the archive is unpacked into.
    std::u16string path;
};

/// A maker that writes some names in UTF-8 without saying so writes all of them in it, and names in a double-byte
/// code page are hardly ever well-formed UTF-8.
bool AreUnmarkedNamesUtf8(const std::vector<ArchiveEntry>& entries)
{
    // One unmarked name that is not UTF-8 makes this false, and then the unmarked names are read
    // in the code page. Marked names are read as UTF-8 either way.
    return std::ranges::all_of(entries,
                               [](const ArchiveEntry& entry) { return entry.utf8Name || qv::IsUtf8(entry.name); });
}

/// Where each entry goes. Nothing when one would leave the folder, when two would land in one file, or when the
/// whole would take more than a book can need or the volume holds: a book is unpacked whole or not at all. An entry
/// too large for any book to read is left out.
std::optional<std::vector<Target>> PlanUnpacking(const Archive& archive, std::u16string_view destDir)
{
    const bool unmarkedUtf8 = AreUnmarkedNamesUtf8(archive.Entries());
    std::vector<Target> targets;
    targets.reserve(archive.Entries().size());
    /// The targets by their paths in lower case.
    std::unordered_map<std::u16string, std::size_t> taken;
    taken.reserve(archive.Entries().size());
    std::uint64_t total = 0;
    for (const ArchiveEntry& entry : archive.Entries()) {
        std::u16string name = qv::DecodeName(entry.name, entry.utf8Name || unmarkedUtf8);
        auto path = qv::ContainedPath(name);
        if (!path) {
            qv::Log("QV_Unzip::ZipFileToDisk: %s leaves the folder!\r\n", name);
            return std::nullopt;
        }
        // Comes after the path check, so a name that leads out of the folder fails the book even
        // if its entry is too large. An entry left out here neither claims a path nor counts
        // towards the total.
        if (entry.size > qv::kLargestBookFile) {
            qv::Log("QV_Unzip::ZipFileToDisk: %s is larger than any book can read, and left out\r\n", name);
            continue;
        }
        // An empty path is the destination folder itself, which may come up more than once.
        if (!path->empty()) {
            // "Ch1.txt" and "ch1.TXT" both become "ch1.txt" and clash. The stored number is the
            // index that this entry gets in the push_back below, by which a later clash finds the
            // first name for the log.
            const auto [other, fresh] = taken.try_emplace(qv::ToLower(*path), targets.size());
            if (!fresh) {
                qv::Log("QV_Unzip::ZipFileToDisk: %s and %s are one file!\r\n", targets[other->second].name, name);
                return std::nullopt;
            }
        }
        // Summed in 64 bits, because many sizes together can exceed a 32-bit count.
        total += entry.size;
        targets.push_back({&entry, std::move(name), std::move(*path)});
    }
    if (total > qv::kLargestUnpackedBook) {
        qv::Log("QV_Unzip::ZipFileToDisk: %d bytes are more than a book can need!\r\n", total);
        return std::nullopt;
    }
    // Files that will be overwritten are not deducted; the total counts as new space.
    if (total > GetDiskFreeSpaceEx(destDir).value_or(qv::DiskSpace{}).free) {
        qv::Log("QV_Unzip::ZipFileToDisk: No room for %d bytes!\r\n", total);
        return std::nullopt;
    }
    return targets;
}

/// The path is room for the target's path, reused from one target to the next.
bool Unpack(const Archive& archive, qv::File& file, qv::zip::ReadAhead& ahead, const Target& target,
            std::u16string_view destDir, qv::File::Stamps stamps, std::u16string& path)
{
    // The two parts are joined as they are, hence the separator that destDir must end with.
    path.assign(destDir).append(target.path);
    if (target.name.ends_with(u'/') || target.name.ends_with(u'\\'))
        return MakeFolder(path);

    // An entry of size 0 skips the decoder but still yields content, so an empty file is created
    // for it.
    const auto content = target.entry->size == 0 ? qv::Bytes() : archive.readuncompresszip(file, *target.entry, ahead);
    if (!content)
        return false;

    // While music plays, the pauses around a write add at least 80 ms to each file, or 8 seconds
    // to a book of 100 files.
    YieldToMusic(kPauseBeforeWritingMs);
    const bool saved = SaveFile(path, *content, stamps);
    YieldToMusic(kPauseAfterWritingMs);
    return saved;
}

// Accepts a null archive, so callers can pass on the result of cache_openzip unchecked. The first
// match in the archive's order wins.
const ArchiveEntry* FindEntry(const Archive* archive, auto matches)
{
    if (!archive)
        return nullptr;
    const auto entry = std::ranges::find_if(archive->Entries(), matches);
    return entry == archive->Entries().end() ? nullptr : &*entry;
}

bool HasFileName(const ArchiveEntry& entry, std::string_view name)
{
    // For "text/ch1.txt" this compares "ch1.txt". Without a slash rfind gives npos, which plus 1
    // is 0, and the whole name is compared.
    return qv::EqualsNoCase(std::string_view(entry.name).substr(entry.name.rfind('/') + 1), name);
}

} // namespace

int ZipFileToDisk(std::u16string_view zipPath, std::u16string_view destDir, qv::File::Stamps stamps)
{
    const Archive* archive = cache_openzip(zipPath);
    if (!archive)
        return kFailure;

    const auto targets = PlanUnpacking(*archive, destDir);
    if (!targets)
        return kFailure;

    qv::File file(zipPath);
    qv::zip::ReadAhead ahead;
    std::u16string path;
    for (const Target& target : *targets) {
        if (!Unpack(*archive, file, ahead, target, destDir, stamps, path)) {
            // The next attempt then reads the directory afresh. The archive and the targets dangle
            // from here on, so nothing may use them before the return.
            Forget(zipPath);
            return kFailure;
        }
    }
    return kSuccess;
}

int load_zipped_file(std::u16string_view zipPath, std::string_view name, qv::Bytes& data)
{
    const Archive* archive = cache_openzip(zipPath);
    const ArchiveEntry* entry = FindEntry(archive, [name](const ArchiveEntry& candidate) {
        // The digits are padded with zeros: a CRC of 0x1a2b matches "00001a2b". Both tests are
        // made on an entry before the next one is looked at.
        return HasFileName(candidate, name) || qv::Format("%08x", candidate.crc) == name;
    });
    // Also catches an archive that did not open, so it is not null below.
    if (!entry)
        return kFailure;

    qv::File file(zipPath);
    auto content = archive->readuncompresszip(file, *entry);
    if (!content) {
        Forget(zipPath);
        return kFailure;
    }
    // Reached only on success; a failure leaves the caller's data as it was.
    data = std::move(*content);
    return kSuccess;
}

// Answers from the directory alone, without decoding. The CRC is both input and output: it is the
// second key of the search and is overwritten only when an entry is found.
int checksum_zipped_file(std::u16string_view zipPath, std::string_view name, DWORD& size, DWORD& crc)
{
    const Archive* archive = cache_openzip(zipPath);
    const ArchiveEntry* entry =
        FindEntry(archive, [name](const ArchiveEntry& candidate) { return HasFileName(candidate, name); });
    if (!entry && crc != 0)
        entry = FindEntry(archive, [crc](const ArchiveEntry& candidate) { return candidate.crc == crc; });
    if (!entry)
        return kFailure;
    size = entry->size;
    crc = entry->crc;
    return kSuccess;
}
