#include "ebook/reader/epub/epub_cache.h"

#include "apppub/pub/files/file_manage.h"
#include "core/ini/ini.h"
#include "core/state/core_param.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "ebook/lib/zip/unzip.h"
#include "platform/storage/file_system.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qv::ebook {

namespace {

constexpr std::u16string_view kCacheFolder = u"__EpubTmp\\";
constexpr std::u16string_view kListFile = u"EpubUnzipFile.qvf";
constexpr std::uint64_t kLeastFreeBytes = 10 << 20;

struct Entry {
    /// Of the book and of its tree; empty for an entry that is free.
    std::u16string name;
    DWORD size = 0;
    std::array<DWORD, 2> fileTime{};
    std::array<DWORD, 4> lastTime{};
};

/// The entry of a book that is being opened now.
Entry Describe(std::u16string_view bookPath)
{
    // The name must come back from the list as it went in, or its tree would never be found or deleted.
    const UINT codePage = Core_GetDefCodePage();
    std::u16string name =
        MultiByteToWideChar(codePage, WideCharToMultiByte(codePage, CQV_FileName::GetFileNameFromPath(bookPath)));
    std::ranges::replace(name, u'?', u'_');
    name.erase(0, name.find_first_not_of(u' '));

    const FileInfo file = GetFileInfo(bookPath).value_or(FileInfo{});
    const std::uint64_t created = file.creationTime.ticks;
    const SYSTEMTIME now = GetLocalTime();
    return {name,
            static_cast<DWORD>(file.size),
            {static_cast<DWORD>(created), static_cast<DWORD>(created >> 32)},
            {now.wYear, now.wMonth, now.wDay, now.wHour * 3600u + now.wMinute * 60u + now.wSecond}};
}

/// The cache folder of one storage.
class Shelf {
public:
    explicit Shelf(std::u16string_view storage) : m_folder(std::u16string(storage).append(kCacheFolder)) { Load(); }

    bool IsEmpty() const { return m_entries.empty(); }
    std::u16string TreeOf(const Entry& entry) const { return m_folder + entry.name + u'\\'; }

    bool HasRoom() const
    {
        std::uint64_t free = 0;
        return CQV_FileManage::GetDiskFreeSpace(m_folder, nullptr, &free) && free >= kLeastFreeBytes;
    }

    /// Whether this very file lies here unpacked. Its use is noted.
    bool Reuse(const Entry& book)
    {
        const auto entry = Find(book.name);
        if (entry == m_entries.end() || entry->size != book.size || entry->fileTime != book.fileTime
            || !IsFolder(TreeOf(book)))
            return false;
        entry->lastTime = book.lastTime;
        Save();
        return true;
    }

    /// Frees the entry of an older file of that name or, when all are taken, the one used longest ago.
    void MakeWayFor(const Entry& book, std::size_t capacity)
    {
        auto victim = Find(book.name);
        if (victim == m_entries.end() && !IsEmpty() && m_entries.size() >= capacity)
            victim = std::ranges::min_element(m_entries, {}, &Entry::lastTime);
        if (victim == m_entries.end() || victim->name.empty())
            return;
        // The list first, so that a power cut cannot leave it naming half a tree.
        const Entry evicted = std::exchange(*victim, {});
        Save();
        DeleteTree(evicted);
    }

    /// Deletes the trees that no entry names, which an unpacking cut short by a power cut or a restart leaves.
    void DropStrayTrees() const
    {
        for (const FileInfo& found : FindFiles(m_folder + u"*.*")) {
            const bool listed = std::ranges::any_of(
                m_entries, [&](const Entry& entry) { return EqualsNoCase(entry.name, found.name); });
            if (found.IsFolder() && !listed && CQV_FileManage::IsPlainName(found.name))
                CQV_FileManage::DeletePath(m_folder + found.name + u'\\', /*recursive=*/true, /*removeDir=*/true,
                                           /*clearAttributes=*/true);
        }
    }

    void Clear()
    {
        CQV_FileManage::DeletePath(m_folder, /*recursive=*/true, /*removeDir=*/false, /*clearAttributes=*/true);
        m_entries.clear();
    }

    UnpackedBook UnZipToDir(std::u16string_view bookPath, const Entry& book)
    {
        DeleteTree(book); // what an unpacking that was cut short has left
        const std::u16string tree = TreeOf(book);
        CQV_FileManage::MakeDir(tree);
        CQV_FileManage::SetAttribution(m_folder, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        // No listing shows the cache, and reusing a tree goes by the book's own times and the list's, so its files
        // keep the host's stamps.
        if (ZipFileToDisk(bookPath, tree, File::Stamps::Host) < 0) {
            DeleteTree(book); // no entry would ever lead to it
            return {EPUB_ERROR_DAMAGED};
        }

        const auto free = Find({});
        (free == m_entries.end() ? m_entries.emplace_back() : *free) = book;
        Save();
        return {.rootDir = tree};
    }

private:
    std::u16string ListPath() const { return std::u16string(m_folder).append(kListFile); }

    std::vector<Entry>::iterator Find(std::u16string_view name)
    {
        return std::ranges::find_if(m_entries, [name](const Entry& entry) { return EqualsNoCase(entry.name, name); });
    }

    void DeleteTree(const Entry& entry) const
    {
        if (CQV_FileManage::IsPlainName(entry.name) && IsFolder(TreeOf(entry)))
            CQV_FileManage::DeletePath(TreeOf(entry), /*recursive=*/true, /*removeDir=*/true, /*clearAttributes=*/true);
    }

    void Load()
    {
        CQV_Ini list;
        int total = 0;
        if (!PathExists(ListPath()) || !list.Open(ListPath()) || !list.ReadNum("MESSAGE", "TOTAL", total))
            return;
        for (int number = 1; number <= std::min(total, list.GetIndexNum()); ++number) {
            const std::string section = std::to_string(number);
            Entry& entry = m_entries.emplace_back();
            // A card may come from anywhere, and this name decides what is deleted.
            const std::u16string name = list.ReadText(section, "FILE_NAME", Core_GetDefCodePage());
            if (!CQV_FileManage::IsPlainName(name))
                continue;
            entry.name = name;
            list.ReadNum(section, "FILE_SIZE", entry.size);
            list.ReadNumArray(section, "FILE_TIME", entry.fileTime);
            list.ReadNumArray(section, "LAST_TIME", entry.lastTime);
        }
    }

    void Save() const
    {
        CQV_Ini list;
        if (!list.Create(ListPath()))
            return;
        list.WriteNum("MESSAGE", "TOTAL", m_entries.size());
        int number = 0;
        for (const Entry& entry : m_entries) {
            const std::string section = std::to_string(++number);
            list.WriteText(section, "FILE_NAME", entry.name, Core_GetDefCodePage());
            list.WriteNum(section, "FILE_SIZE", entry.size);
            list.WriteNumArray(section, "FILE_TIME", entry.fileTime);
            list.WriteNumArray(section, "LAST_TIME", entry.lastTime);
        }
        list.Save();
    }

    std::u16string m_folder;
    std::vector<Entry> m_entries;
};

} // namespace

UnpackedBook PrepareEPub(std::u16string_view bookPath, const std::vector<std::u16string>& storages,
                         std::size_t capacity)
{
    const Entry book = Describe(bookPath);
    std::vector<Shelf> shelves(storages.begin(), storages.end());

    for (Shelf& shelf : shelves) {
        if (shelf.Reuse(book))
            return {.rootDir = shelf.TreeOf(book)};
    }
    for (const Shelf& shelf : shelves)
        shelf.DropStrayTrees();
    for (Shelf& shelf : shelves) {
        shelf.MakeWayFor(book, capacity);
        if (shelf.HasRoom())
            return shelf.UnZipToDir(bookPath, book);
    }
    for (Shelf& shelf : shelves) {
        if (shelf.IsEmpty())
            continue;
        shelf.Clear();
        if (shelf.HasRoom())
            return shelf.UnZipToDir(bookPath, book);
    }
    Log("CQV_EPubListDlg::UnZipToDir m_csRootDir.IsEmpty()\r\n");
    return {EPUB_ERROR_DISK_FULL};
}

} // namespace qv::ebook
