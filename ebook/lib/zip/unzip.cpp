#include "ebook/lib/zip/unzip.h"

#include "core/state/core_param.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "ebook/lib/contained_path.h"
#include "ebook/lib/zip/archive.h"
#include "platform/storage/file_system.h"
#include "platform/storage/volume.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"

#include <algorithm>

using qv::zip::Archive;
using qv::zip::ArchiveEntry;

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = -1;
constexpr std::size_t kCachedArchives = 2;
constexpr DWORD kPauseBeforeWritingMs = 20;
constexpr DWORD kPauseAfterWritingMs = 60;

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

void Forget(std::u16string_view path)
{
    std::erase_if(g_cache, [path](const CachedArchive& cached) { return cached.path == path; });
}

/// Valid until the cache is used again.
const Archive* cache_openzip(std::u16string_view path)
{
    const qv::FileInfo file = qv::GetFileInfo(path).value_or(qv::FileInfo{});
    const auto hit = std::ranges::find(g_cache, path, &CachedArchive::path);
    if (hit != g_cache.end() && hit->IsCurrent(file)) {
        std::rotate(g_cache.begin(), hit, hit + 1);
        return &g_cache.front().archive;
    }

    Forget(path);
    std::optional<Archive> archive = Archive::Openzip(path);
    if (!qv::Succeeded(archive.has_value(), "QV_Unzip::cache_openzip: openzip(%s) return NULL!\r\n", path))
        return nullptr;
    if (g_cache.size() == kCachedArchives)
        g_cache.pop_back();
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

[[nodiscard]] bool CreateFileWithDirectory(qv::File& file, std::u16string_view path)
{
    const std::u16string folder = CQV_FileName::GetDirFromPath(path);
    if (folder.empty()) {
        qv::Log(" CreateFileWithDirectory lstrlen(szDir) == 0!\r\n");
        return false;
    }
    return MakeFolder(folder) && file.Open(path, qv::File::Mode::Create);
}

bool SaveFile(std::u16string_view path, qv::ByteSpan content)
{
    qv::File file(path, qv::File::Mode::Create);
    const bool saved = (file || CreateFileWithDirectory(file, path)) && file.Write(content);
    if (!saved)
        qv::Log("SaveFile %s fail!\r\n", path);
    return saved;
}

bool Unpack(const Archive& archive, qv::File& file, const ArchiveEntry& entry, std::u16string_view destDir)
{
    const std::u16string name = MultiByteToWideChar(Core_GetDefCodePage(), entry.name);
    const auto relativePath = qv::ContainedPath(name);
    if (!relativePath) {
        qv::Log("QV_Unzip::ZipFileToDisk: %s leaves the folder!\r\n", name);
        return false;
    }
    const std::u16string path = std::u16string(destDir) + *relativePath;
    if (name.ends_with(u'/') || name.ends_with(u'\\'))
        return MakeFolder(path);

    if (entry.size > GetDiskFreeSpaceEx(destDir).value_or(qv::DiskSpace{}).free) {
        qv::Log("QV_Unzip::ZipFileToDisk: No room for %s!\r\n", name);
        return false;
    }
    const auto content = entry.size == 0 ? qv::Bytes() : archive.readuncompresszip(file, entry);
    if (!content)
        return false;

    YieldToMusic(kPauseBeforeWritingMs);
    const bool saved = SaveFile(path, *content);
    YieldToMusic(kPauseAfterWritingMs);
    return saved;
}

const ArchiveEntry* FindEntry(const Archive* archive, auto matches)
{
    if (!archive)
        return nullptr;
    const auto entry = std::ranges::find_if(archive->Entries(), matches);
    return entry == archive->Entries().end() ? nullptr : &*entry;
}

bool HasFileName(const ArchiveEntry& entry, std::string_view name)
{
    return qv::EqualsNoCase(std::string_view(entry.name).substr(entry.name.rfind('/') + 1), name);
}

} // namespace

int ZipFileToDisk(std::u16string_view zipPath, std::u16string_view destDir)
{
    const Archive* archive = cache_openzip(zipPath);
    if (!archive)
        return kFailure;

    qv::File file(zipPath);
    for (const ArchiveEntry& entry : archive->Entries()) {
        if (!Unpack(*archive, file, entry, destDir)) {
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
        return HasFileName(candidate, name) || qv::Format("%08x", candidate.crc) == name;
    });
    if (!entry)
        return kFailure;

    qv::File file(zipPath);
    auto content = archive->readuncompresszip(file, *entry);
    if (!content) {
        Forget(zipPath);
        return kFailure;
    }
    data = std::move(*content);
    return kSuccess;
}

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
