// The list of a folder that every browsing screen shows and, in its static half, all that programs
// ask about files and do to them.
//
// A "dir" ends with a backslash. A list index counts the folders first and then the files; an index
// out of range gives 0 or an empty text.
#pragma once

#include "apppub/pub/directories.h"
#include "apppub/pub/files/file_types.h"

#include <optional>
#include <string_view>
#include <vector>

class CQV_DDrawHDC;
struct LISTCTRL_ITEM;
struct PARTINFO;
struct STOREINFO;

namespace qv {
struct FileInfo;
}

class CQV_FileManage {
public:
    using Records = std::vector<QV_FILE_DATA>;
    static constexpr int kNotFound = -1;

    // ---- The list

    /// Appends what a pattern such as "\NandFlash\Books\*.*" matches; the root lists the storages.
    /// False when nothing matches, as in an empty folder; the folder is the current one all the same. The last
    /// error then tells an empty folder from one that could not be read: ERROR_NO_MORE_FILES when the folder was
    /// searched to its end.
    bool Load(std::u16string_view path, FILE_TYPE filter, FILE_SORT_TYPE sort, bool withFolders = true,
              bool recursive = false);
    /// Forgets the folder and keeps the records.
    void UnLoad();
    /// Forgets the records and keeps the folder.
    void RemoveAll();
    bool RemoveAt(int index);
    void ReserveFileArraySize(std::size_t count) { m_files.reserve(count); }
    /// Orders the files anew. False when that is their order already, or no order.
    bool Sort(FILE_SORT_TYPE sort);

    // These give a list index or kNotFound.
    int Find(std::u16string_view name) const;
    /// A file is told by its kind as the list's own filter tells it, so that it looks as those loaded do.
    int Add(const qv::FileInfo& found, bool sorted = true);
    /// The entry must lie in the current folder.
    int Add(std::u16string_view path, bool sorted = true);
    /// Follows a rename on the disk: by reading the entry again into its new place, or where it stands.
    int RenameAt(int index, std::u16string_view newName, bool reAdd = true);

    bool IsLoaded() const { return !m_dir.empty(); }
    const std::u16string& GetCurDir() const { return m_dir; }
    FILE_SORT_TYPE GetCurSortType() const { return m_sort; }
    int GetCount() const { return GetFolderCount() + GetFileCount(); }
    int GetFolderCount() const { return static_cast<int>(m_folders.size()); }
    int GetFileCount() const { return static_cast<int>(m_files.size()); }
    Records& GetFolderArray() { return m_folders; }
    Records& GetFileArray() { return m_files; }
    const Records& GetFolderArray() const { return m_folders; }
    const Records& GetFileArray() const { return m_files; }

    /// With a show name, rows show it in place of all but the number and extension of each name.
    void SetShowFName(std::u16string_view name) { m_showName = name; }
    const std::u16string& GetShowFName() const { return m_showName; }

    FILE_TYPE GetFileTypeByID(int index) const { return At(index).FileType; }
    FILE_TYPE_ICON GetFileTypeIconByID(int index) const { return At(index).FileTypeIcon; }
    DWORD GetAttributeByID(int index) const { return At(index).Attributes; }
    std::u16string GetFileNameByID(int index) const { return At(index).FileName; }
    std::u16string GetFullPathByID(int index) const;
    /// Storages have no times.
    std::optional<FILETIME> GetCreationTimeByID(int index) const;
    std::u16string GetCreationTimeByID(int index, FILE_TIME_FORMAT format) const;
    std::optional<FILETIME> GetModifyTimeByID(int index) const;
    std::uint64_t GetFileSizeByID(int index) const { return At(index).Size; }
    std::u16string GetFileSizeByID(int index, bool plain) const;

    static void ShowFileAttributeMsgBox(const CQV_FileManage& list, int index);

    // ---- Rows of a list control: column 0 is the icon and column 1 the text. True when they drew.

    static bool DrawFileItemSingleCol(CQV_DDrawHDC& target, const LISTCTRL_ITEM& item, const CQV_FileManage& list);
    static bool DrawFileTextMultiCol(CQV_DDrawHDC& target, const LISTCTRL_ITEM& item, const CQV_FileManage& list,
                                     const FILE_COLUMNS& columns);
    static bool DrawFileNameItem(CQV_DDrawHDC& target, const LISTCTRL_ITEM& item, const CQV_FileManage& list,
                                 const RECT* rect = nullptr, bool nameOnly = false);
    static bool DrawCStringItem(CQV_DDrawHDC& target, const LISTCTRL_ITEM& item,
                                const std::vector<std::u16string>& texts);
    static bool DrawFileTypeIcon(CQV_DDrawHDC& target, const RECT& rect, FILE_TYPE_ICON icon);

    // ---- Kinds of file. `icon` may be null.

    static FILE_TYPE CheckFileType(FILE_TYPE_ICON* icon, std::u16string_view extension,
                                   FILE_TYPE filter = FILE_TYPE_ALL);
    static FILE_TYPE CheckFileTypeFromFile(FILE_TYPE_ICON* icon, std::u16string_view name,
                                           FILE_TYPE filter = FILE_TYPE_ALL);
    static FILE_TYPE CheckFileTypeFromPath(FILE_TYPE_ICON* icon, std::u16string_view path,
                                           FILE_TYPE filter = FILE_TYPE_ALL);
    /// Feeds a key to the debug-mode detector; debug mode switches every kind of file on.
    static void EnterDebugMode(WORD key);

    // ---- Paths

    static bool IsExist(std::u16string_view path);
    static bool IsRootDir(std::u16string_view path);
    static bool IsNandFlashPath(std::u16string_view path);
    static bool IsSdCardPath(std::u16string_view path);
    static bool IsUsbDiskPath(std::u16string_view path);
    static bool IsHideNandPath(std::u16string_view path);
    /// One of the system's own user folders, which may be neither deleted nor renamed.
    static bool IsInbuiltPath(std::u16string_view path);
    static bool MatchPathRoot(std::u16string_view a, std::u16string_view b);
    /// Whether a path is that folder or lies below it, by whole components.
    static bool IsInside(std::u16string_view path, std::u16string_view folder);
    /// A name that can stand for one entry of a folder: no separator or wildcard, not "." or "..".
    static bool IsPlainName(std::u16string_view name);
    /// What is wrong with a name that the user has typed for an entry, before anything is added to it: `ifEmpty`
    /// for none, OPERATE_FAILED for one that is not plain.
    static FILMNG_ERROR_TYPE CheckTypedName(std::u16string_view name, FILMNG_ERROR_TYPE ifEmpty);

    /// Expands a leading macro such as $(SYS_DIR). Empty when the result would be too long.
    [[nodiscard]] static std::u16string ReplaceDirMacroDef(std::u16string_view path);
    /// The folder that may be shown for `dir` outside debug mode.
    [[nodiscard]] static std::u16string GetLegalDir(std::u16string_view dir, bool toUserDir);
    /// Replaces a remembered folder that cannot or should not be used.
    static void CheckAppLastListDir(std::u16string& dir, RESET_LAST_DIR_APP app, std::u16string_view defaultDir);

    // ---- Texts for the user

    /// The path with its storage's name as the user knows it.
    [[nodiscard]] static std::u16string ReplaceUserDriverName(std::u16string_view path);
    static std::u16string GetIconBarString(std::u16string_view dir, std::u16string_view defaultName = u"Storage");
    /// "1.50 KB"; unless plain, and where configured, with the exact count.
    static std::u16string ConvertFileSizeToString(std::uint64_t size, bool plain = true);
    static std::u16string GetFileAttributeString(std::u16string_view path, bool lineBreaks);
    /// "Size: 12 KB": a label and its value, joined as the language writes them.
    static std::u16string GetCaptionedText(std::u16string_view label, std::u16string_view value);
    /// Empty where there is nothing to report.
    static std::u16string GetErrorMessage(FILMNG_ERROR_TYPE error);

    // ---- Storages

    /// Of the storage that holds the path. Either result may be null.
    static bool GetDiskFreeSpace(std::u16string_view path, std::uint64_t* total, std::uint64_t* free);
    /// As counted by the last listing of the root.
    static WORD GetSdCardDiskNum();
    static WORD GetUsbMasterDiskNum();
    static bool FindStore(STOREINFO& store, PARTINFO& partition, std::u16string_view volume);
    static bool FindPartition(const STOREINFO& store, PARTINFO& partition, std::u16string_view volume);
    /// Takes a volume's name or a path on the internal flash; formatting the latter reboots the device.
    static bool FormatPartition(std::u16string_view path);

    // ---- Operations. A path is a file, a folder, or a pattern in a folder. When one file of a tree
    // fails the others are still done, and the failure is the result.

    static FILMNG_ERROR_TYPE DeletePath(std::u16string_view path, bool recursive = false, bool removeDir = false,
                                        bool clearAttributes = false);
    static FILMNG_ERROR_TYPE CopyPath(std::u16string_view source, std::u16string_view destination,
                                      bool recursive = true);
    static FILMNG_ERROR_TYPE MovePath(std::u16string_view source, std::u16string_view destination,
                                      bool recursive = true);
    static FILMNG_ERROR_TYPE ReNamePath(std::u16string_view path, std::u16string_view newName);
    /// With every missing parent.
    static FILMNG_ERROR_TYPE MakeDir(std::u16string_view dir);
    static FILMNG_ERROR_TYPE MakeFile(std::u16string_view path, bool makeDirs = false);
    static void MakeAppDir(APP_DIR dir);
    static bool SetAttribution(std::u16string_view path, DWORD attributes);
    /// Of a file or a whole tree; false, and 0, when the file or any folder of the tree cannot be listed.
    static bool GetPathSize(std::u16string_view path, std::uint64_t& size);
    static bool ExecuteExeFile(std::u16string_view path, std::u16string_view commandLine = {});

private:
    struct Scan;

    const QV_FILE_DATA& At(int index) const;
    bool Has(int index) const { return index >= 0 && index < GetCount(); }
    bool HasTimes(int index) const;
    bool LoadStorages();
    bool AddFolderAllFiles(const std::u16string& relativeDir, const Scan& scan);

    Records m_folders;
    Records m_files;
    std::u16string m_dir;
    FILE_SORT_TYPE m_sort = FILE_SORT_NONE;
    FILE_TYPE m_filter = FILE_TYPE_ALL;
    bool m_recursive = false;
    std::u16string m_showName;
};
