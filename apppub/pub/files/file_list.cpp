/*
 * Keeps a folder's entries in two arrays, folders and files, reached by one index. Load splits its
 * pattern into folder and name, then either lists the storages or walks the folder, and sorts once
 * the walk is done. Since it appends, RemoveAll has to come first when the old records should go.
 * Add, RemoveAt and RenameAt later change single records, relying on the folder, filter and sort
 * key that Load left behind. Names are stored relative to the current folder, so joining the two
 * gives the full path.
 */
#include "apppub/pub/files/file_manage.h"

#include "apppub/pub/files/storage_counts.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "core/state/debug_mode.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/storage/file_system.h"
#include "platform/text/case.h"

#include <algorithm>

namespace {

constexpr std::u16string_view kEverything = u"*.*";

/// Without a copy; all of the text when the mark is missing.
std::u16string_view AfterLast(std::u16string_view text, WCHAR mark)
{
    // When the mark is missing, rfind gives npos, and adding 1 wraps it to 0, the start of the
    // text.
    return text.substr(text.rfind(mark) + 1);
}

// Cuts the folders off first, so a dot in a folder's name does not count. No dot gives no value,
// while "a." gives an empty extension.
std::optional<std::u16string_view> ExtensionOf(std::u16string_view path)
{
    const std::u16string_view name = AfterLast(path, u'\\');
    return name.find(u'.') == name.npos ? std::nullopt : std::optional(AfterLast(name, u'.'));
}

/// Records with equal keys keep the order in which they came.
struct Order {
    FILE_SORT_TYPE key;

    bool operator()(const QV_FILE_DATA& a, const QV_FILE_DATA& b) const
    {
        switch (key) {
        case FILE_SORT_BY_NAME:
            // Only the last component counts, as a recursive listing stores names such as
            // "Sub\a.txt".
            return qv::CompareNoCase(AfterLast(a.FileName, u'\\'), AfterLast(b.FileName, u'\\')) < 0;
        case FILE_SORT_BY_TIME:
            return a.CreationTime < b.CreationTime;
        case FILE_SORT_BY_EXT: {
            const auto first = ExtensionOf(a.FileName), second = ExtensionOf(b.FileName);
            // Entries without an extension come before all others and are equal among themselves.
            return second && (!first || qv::CompareNoCase(*first, *second) < 0);
        }
        case FILE_SORT_BY_SIZE:
            return a.Size < b.Size;
        // With FILE_SORT_NONE all records are equal, so sorting changes nothing and Insert
        // appends.
        default:
            return false;
        }
    }
};

void SortRecords(CQV_FileManage::Records& records, FILE_SORT_TYPE key)
{
    if (!std::ranges::is_sorted(records, Order{key}))
        std::ranges::stable_sort(records, Order{key});
}

int Insert(CQV_FileManage::Records& records, QV_FILE_DATA record, FILE_SORT_TYPE key)
{
    // The place after all equal records, where a stable sort would put one that came last. The
    // records must already be in the order of this key.
    const auto place = std::ranges::upper_bound(records, record, Order{key});
    // Taken before the insertion, which makes the iterator invalid.
    const auto index = static_cast<int>(place - records.begin());
    records.insert(place, std::move(record));
    return index;
}

QV_FILE_DATA RecordOf(const qv::FileInfo& entry, FILE_TYPE filter = FILE_TYPE_ALL,
                      const std::u16string& relativeDir = {})
{
    QV_FILE_DATA record{FILE_TYPE_FOLDER, FILE_ICON_FOLDER,   relativeDir + entry.name,
                        entry.attributes, entry.creationTime, entry.lastWriteTime,
                        entry.size};
    if (!entry.IsFolder())
        record.FileType = CQV_FileManage::CheckFileTypeFromFile(&record.FileTypeIcon, entry.name, filter);
    return record;
}

std::vector<qv::FileInfo> Enumerate(const std::u16string& pattern)
{
    auto entries = qv::FindFiles(pattern);
    qv::Succeeded(!entries.empty(), "CQV_FileManage::Load: FindFirstFile(%s) failed!\r\n", pattern);
    return entries;
}

/// The folders in which the system keeps its own things on the user's storages.
bool IsSystemFolder(std::u16string_view loadedDir, std::u16string_view name)
{
    const bool onFlash = qv::EqualsNoCase(loadedDir, CQV_Pub::GetAppDir(NAND_FLASH_DIR));
    const bool onCard = qv::EqualsNoCase(loadedDir, CQV_Pub::GetAppDir(SD_CARD_DIR));
    return ((onFlash || onCard) && qv::StartsWithNoCase(name, u"__EpubTmp"))
           || (onFlash && qv::StartsWithNoCase(name, u"__Set"));
}

/// Whether the user sees the storage with that root; counts the removable ones.
bool AdmitStorage(const std::u16string& root)
{
    qv::StorageCounts& listed = qv::ListedStorages();
    if (root == CQV_Pub::GetAppDir(NAND_FLASH_DIR))
        return !g_AppConfig.FILMNG_FLAG[FILMNG_FLAG_HIDE_FLASH_DISK];

    // A card is among the volumes while it is in: the home screen is told of it later (and not at all before its
    // watch over the devices has begun, seconds after the switch-on), and then tells the lists again.
    if (root == CQV_Pub::GetAppDir(SD_CARD_DIR)) {
        ++listed.g_SdCardDiskNum;
        return true;
    }
    if (CQV_FileManage::IsUsbDiskPath(root)
        && CQV_DeviceAPI::GetExtStorageState(EXT_STORAGE_USB_DISK) == EXT_STORAGE_MOUNTED) {
        // The path is that of the first USB disk found; with two disks the count reaches 2 and the
        // path stays.
        if (listed.g_UsbDiskNum++ == 0)
            listed.g_UsbDiskPath = root;
        return true;
    }
    return false;
}

} // namespace

// What one call of Load asks for, handed unchanged to every subfolder of the walk.
struct CQV_FileManage::Scan {
    std::u16string pattern;
    /// When set, every folder is listed, and of the files those with this extension.
    std::u16string extension;
    FILE_TYPE filter;
    bool withFolders;

    bool Takes(const QV_FILE_DATA& file) const
    {
        if (!extension.empty() && !qv::EqualsNoCase(ExtensionOf(file.FileName).value_or(u""), extension))
            return false;
        // Without a filter, data files are left out but unknown ones are kept. A "qvf" file is
        // therefore hidden, except in debug mode, where it counts as text.
        return filter == FILE_TYPE_ALL ? file.FileType != FILE_TYPE_DATA : file.FileType == filter;
    }
};

bool CQV_FileManage::Load(std::u16string_view path, FILE_TYPE filter, FILE_SORT_TYPE sort, bool withFolders,
                          bool recursive)
{
    // These are set before anything can fail, so that Add and Sort also work on a folder that
    // turned out empty.
    m_sort = sort;
    m_filter = filter;
    m_dir = CQV_FileName::GetDirFromPath(path);
    // A pattern without its folder, or one too long, is no request for the storages.
    if (m_dir.empty())
        return false;
    // The root offers only storages, which are folders, so a list without folders has nothing to
    // add and still succeeds.
    if (IsRootDir(m_dir))
        return !withFolders || LoadStorages();

    m_recursive = recursive;
    Scan scan{CQV_FileName::GetFileNameFromPath(path), {}, filter, withFolders};
    // The pattern would be matched against folder names too, and "*.txt" would hide nearly all
    // folders. So everything is listed and Scan::Takes checks the extension: "*.txt" becomes "*.*"
    // with "txt".
    if (const std::u16string extension = CQV_FileName::GetExtFileName(scan.pattern);
        withFolders && !extension.empty() && extension != u"*") {
        scan.pattern = kEverything;
        scan.extension = extension;
    }
    const bool found = AddFolderAllFiles({}, scan);
    // Folders go by name whatever the key for the files is, unless no order is wanted.
    SortRecords(m_folders, sort == FILE_SORT_NONE ? FILE_SORT_NONE : FILE_SORT_BY_NAME);
    SortRecords(m_files, sort);
    return found;
}

// Walks depth first. The result tells only whether this level had entries; that of a subfolder is
// ignored, so an empty one does not make Load fail.
bool CQV_FileManage::AddFolderAllFiles(const std::u16string& relativeDir, const Scan& scan)
{
    const auto entries = Enumerate(m_dir + relativeDir + scan.pattern);
    // Only for the top level: asking for exact room in each subfolder could move the whole array
    // every time.
    if (relativeDir.empty())
        m_files.reserve(m_files.size() + entries.size());
    for (const qv::FileInfo& entry : entries) {
        QV_FILE_DATA record = RecordOf(entry, scan.filter, relativeDir);
        // The full path and its closing null must fit into MAX_PATH: with 260, "\NandFlash\" (11
        // characters) leaves 248 for the name. A folder that is too long is not entered either,
        // which bounds the recursion.
        if (m_dir.size() + record.FileName.size() >= MAX_PATH)
            continue;
        if (!entry.IsFolder()) {
            if (scan.Takes(record))
                m_files.push_back(std::move(record));
            continue;
        }

        // A saved web page keeps its pictures in such a folder.
        const bool belongsToPage = scan.withFolders && relativeDir.empty() && qv::EndsWithNoCase(entry.name, u".files");
        if (belongsToPage || IsSystemFolder(m_dir, entry.name))
            continue;
        // Copied, not moved, because the name is needed below for the subfolder's path.
        if (scan.withFolders)
            m_folders.push_back(record);
        if (m_recursive) {
            const std::u16string subDir = record.FileName + u'\\';
            qv::Log("CQV_FileManage::AddFolderAllFiles: Path = %s\r\n", m_dir + subDir);
            AddFolderAllFiles(subDir, scan);
        }
    }
    return !entries.empty();
}

bool CQV_FileManage::LoadStorages()
{
    // AdmitStorage counts upwards, so without this reset each listing of the root would add to the
    // last.
    qv::ListedStorages().g_SdCardDiskNum = 0;
    qv::ListedStorages().g_UsbDiskNum = 0;

    const auto volumes = Enumerate(u"\\*.*");
    for (const qv::FileInfo& volume : volumes) {
        const std::u16string root = u'\\' + volume.name + u'\\';
        if (Core_DebugMode())
            qv::Log("CQV_FileManage::Load: Find dir: %s!\r\n", root);
        // AdmitStorage stands first because it also counts; the other way round, debug mode would
        // skip the counting.
        if (AdmitStorage(root) || Core_DebugMode())
            m_folders.push_back(RecordOf(volume));
    }
    return !volumes.empty();
}

// With no folder set, the next Add by path takes over the folder of its entry, and appends, as the
// sort key is gone too.
void CQV_FileManage::UnLoad()
{
    m_dir.clear();
    m_sort = FILE_SORT_NONE;
    m_recursive = false;
}

void CQV_FileManage::RemoveAll()
{
    m_folders.clear();
    m_files.clear();
}

bool CQV_FileManage::RemoveAt(int index)
{
    if (!Has(index))
        return false;
    // Index 4 in a list with 3 folders is the file at position 1.
    if (index < GetFolderCount())
        m_folders.erase(m_folders.begin() + index);
    else
        m_files.erase(m_files.begin() + (index - GetFolderCount()));
    return true;
}

bool CQV_FileManage::Sort(FILE_SORT_TYPE sort)
{
    // An equal key returns at once, so this does not reorder records that were changed through
    // GetFileArray.
    if (sort == m_sort || sort < FILE_SORT_BY_NAME || sort > FILE_SORT_BY_SIZE)
        return false;
    qv::Log("CQV_FileManage::Sort: %d!\r\n", sort);
    m_sort = sort;
    SortRecords(m_files, sort);
    return true;
}

// Compares the stored name, which in a recursive listing includes the subfolder. Folders are
// searched first.
int CQV_FileManage::Find(std::u16string_view name) const
{
    for (int index = 0; index < GetCount(); ++index) {
        if (qv::EqualsNoCase(At(index).FileName, name))
            return index;
    }
    return kNotFound;
}

int CQV_FileManage::Add(const qv::FileInfo& found, bool sorted)
{
    if (found.IsFolder())
        return Insert(m_folders, RecordOf(found), sorted ? FILE_SORT_BY_NAME : FILE_SORT_NONE);
    // One that the filter would not have taken is told as any file is.
    QV_FILE_DATA record = RecordOf(found, m_filter);
    // An "mp3" added to a list of pictures comes back as unknown and is looked up again as audio.
    // A "txt" in a list of notebooks stays a notebook.
    if (record.FileType != m_filter)
        record = RecordOf(found);
    return GetFolderCount() + Insert(m_files, std::move(record), sorted ? m_sort : FILE_SORT_NONE);
}

int CQV_FileManage::Add(std::u16string_view path, bool sorted)
{
    const auto found = qv::GetFileInfo(path);
    if (!qv::Succeeded(found.has_value(), APP_ID_PUBLIC, "CQV_FileManage::Add: GetFileAttributesEx() failed!\r\n"))
        return kNotFound;
    const std::u16string dir = CQV_FileName::GetDirFromPath(path);
    if (dir.empty())
        return kNotFound;
    // Reached only once the entry has been found on the disk, so a failed Add sets no folder.
    if (!IsLoaded())
        m_dir = dir;
    // The record will hold the bare name, so an entry from elsewhere, even from a subfolder, would
    // get a wrong full path.
    if (dir != m_dir) {
        qv::Log("CQV_FileManage::Add: New file(%s)'s directory is different with current directory(%s)!\r\n", path,
                m_dir);
        return kNotFound;
    }
    return Add(*found, sorted);
}

int CQV_FileManage::RenameAt(int index, std::u16string_view newName, bool reAdd)
{
    if (!Has(index))
        return kNotFound;
    // The rename on the disk must be done already, because Add reads the entry under its new name.
    // If that fails, the old record is gone and the result is kNotFound.
    if (reAdd) {
        RemoveAt(index);
        return Add(m_dir + std::u16string(newName));
    }
    // Position, size and times stay as they were, so the list may no longer be in its sort order.
    if (index < GetFolderCount()) {
        m_folders[index].FileName = newName;
    } else {
        QV_FILE_DATA& file = m_files[index - GetFolderCount()];
        file.FileName = newName;
        file.FileType = CheckFileTypeFromFile(&file.FileTypeIcon, newName);
    }
    return index;
}

const QV_FILE_DATA& CQV_FileManage::At(int index) const
{
    // One empty record serves every index out of range, so the getters built on At need no check
    // of their own.
    static const QV_FILE_DATA kNothing;
    if (!Has(index))
        return kNothing;
    return index < GetFolderCount() ? m_folders[index] : m_files[index - GetFolderCount()];
}

std::u16string CQV_FileManage::GetFullPathByID(int index) const
{
    return Has(index) ? m_dir + At(index).FileName : u"";
}

bool CQV_FileManage::HasTimes(int index) const
{
    // The folder records of a list whose folder is the root are the storages.
    return Has(index) && !(index < GetFolderCount() && m_dir == u"\\");
}

std::optional<FILETIME> CQV_FileManage::GetCreationTimeByID(int index) const
{
    return HasTimes(index) ? std::optional(At(index).CreationTime) : std::nullopt;
}

std::optional<FILETIME> CQV_FileManage::GetModifyTimeByID(int index) const
{
    return HasTimes(index) ? std::optional(At(index).LastWriteTime) : std::nullopt;
}
