// Deleting, copying, moving and making files and whole trees.
#include "apppub/pub/files/file_manage.h"

#include "apppub/pub/programs/watchdog_pause.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/kernel/process.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/text/case.h"

namespace {

void YieldToMusic(std::size_t pause)
{
    if (CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING))
        Sleep(g_pCoreUI->COM.BKPLAY_SLEEP_MS[pause]);
}

/// Logs the platform call that has just failed; the format's last value is its error code.
template <typename... Arguments>
FILMNG_ERROR_TYPE Failed(std::string_view format, const Arguments&... arguments)
{
    const DWORD error = GetLastError();
    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, format, arguments..., error);
    return error == ERROR_DISK_FULL ? DISK_FULL : OPERATE_FAILED;
}

/// The result of many steps: a full disk says most, then any other failure.
class Outcome {
public:
    void Add(FILMNG_ERROR_TYPE step)
    {
        if (step != FILMNG_NO_ERROR && m_error != DISK_FULL)
            m_error = step == DISK_FULL ? DISK_FULL : OPERATE_FAILED;
    }
    FILMNG_ERROR_TYPE Error() const { return m_error; }

private:
    FILMNG_ERROR_TYPE m_error = FILMNG_NO_ERROR;
};

std::u16string AsDir(std::u16string_view path)
{
    return std::u16string(path) + (path.ends_with(u'\\') ? u"" : u"\\");
}

bool IsFile(std::u16string_view path)
{
    return CQV_FileManage::IsExist(path) && !qv::IsFolder(path);
}

/// A folder and a pattern for its entries.
struct Selection {
    std::u16string dir;
    std::u16string pattern = u"*.*";

    static Selection Of(std::u16string_view path)
    {
        if (path.ends_with(u'\\') || (!path.empty() && qv::IsFolder(path)))
            return {AsDir(path)};
        return {CQV_FileName::GetDirFromPath(path), CQV_FileName::GetFileNameFromPath(path)};
    }

    Selection Below(const qv::FileInfo& folder) const { return {dir + folder.name + u'\\'}; }

    /// Nothing when the folder cannot be read, which is not the same as an empty folder.
    std::optional<std::vector<qv::FileInfo>> Entries() const
    {
        auto entries = qv::FindFiles(dir + pattern);
        return entries.empty() && GetLastError() != ERROR_NO_MORE_FILES ? std::nullopt
                                                                        : std::optional(std::move(entries));
    }
};

struct Deletion {
    bool recursive;
    bool clearAttributes;

    FILMNG_ERROR_TYPE File(std::string_view caller, std::u16string_view path) const
    {
        if (clearAttributes)
            SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL);
        return DeleteFile(path) ? FILMNG_NO_ERROR : Failed("%s: Delete %s failed, Last error: %d!\r\n", caller, path);
    }

    FILMNG_ERROR_TYPE Tree(const Selection& selection, bool removeDir) const
    {
        if (!CQV_FileManage::IsExist(selection.dir))
            return Failed("delete_path: dir %s is not exist!\r\n", selection.dir);
        const auto entries = selection.Entries();
        if (!entries)
            return Failed("delete_path: hFileFind(%s) failed!\r\n", selection.dir);

        Outcome outcome;
        for (const qv::FileInfo& entry : *entries) {
            if (!entry.IsFolder()) {
                outcome.Add(File("delete_path", selection.dir + entry.name));
                YieldToMusic(CORE_UI::Common::kPauseAfterDelete);
            } else if (recursive) {
                outcome.Add(Tree(selection.Below(entry), true));
            }
        }
        if (removeDir && !RemoveDirectory(selection.dir))
            outcome.Add(Failed("delete_path: RemoveDirectory(%s) failed!\r\n", selection.dir));
        return outcome.Error();
    }
};

/// Copying and moving differ in little more than their names.
struct Transfer {
    std::string_view operation;
    std::string_view walk;
    std::string_view verb;
    bool moves;

    FILMNG_ERROR_TYPE File(std::string_view caller, std::u16string_view from, std::u16string_view to) const
    {
        if (moves ? MoveFile(from, to, true) : CopyFile(from, to))
            return FILMNG_NO_ERROR;
        return Failed("%s: %s %s to %s failed, Last error: %d!\r\n", caller, verb, from, to);
    }

    FILMNG_ERROR_TYPE Tree(const Selection& source, const std::u16string& toDir, bool recursive) const
    {
        if (!CQV_FileManage::IsExist(source.dir))
            return Failed("%s: Source dir %s is not exist!\r\n", walk, source.dir);
        const auto entries = source.Entries();
        if (!entries)
            return Failed("%s: hFileFind(%s) failed!\r\n", walk, source.dir);

        Outcome outcome;
        outcome.Add(CQV_FileManage::MakeDir(toDir));
        if (outcome.Error() != FILMNG_NO_ERROR)
            return outcome.Error();
        for (const qv::FileInfo& entry : *entries) {
            if (!entry.IsFolder()) {
                outcome.Add(File(walk, source.dir + entry.name, toDir + entry.name));
                YieldToMusic(CORE_UI::Common::kPauseAfterTransfer);
            } else if (recursive) {
                outcome.Add(Tree(source.Below(entry), toDir + entry.name + u'\\', true));
            }
        }
        // It stays when anything is left in it.
        if (moves)
            RemoveDirectory(source.dir);
        return outcome.Error();
    }

    FILMNG_ERROR_TYPE Run(std::u16string_view from, std::u16string_view to, bool recursive) const
    {
        const qv::WatchdogPause pause;
        if (IsFile(from))
            return File(operation, from, to);

        const Selection source = Selection::Of(from);
        const std::u16string toDir = qv::IsFolder(from) ? AsDir(to) : CQV_FileName::GetDirFromPath(to);
        if (CQV_FileManage::IsPlainName(source.pattern))
            return FILE_NOT_EXIST;
        // A tree that is put into itself would never end.
        if (to.empty() || qv::EqualsNoCase(toDir, source.dir)
            || (recursive && CQV_FileManage::IsInside(toDir, source.dir)))
            return OPERATE_FAILED;
        return Tree(source, toDir, recursive);
    }
};

constexpr Transfer kCopy{"CopyPath", "copy_path", "Copy", false};
constexpr Transfer kMove{"MovePath", "move_path", "Move", true};

std::optional<std::uint64_t> FolderSize(const Selection& folder)
{
    if (!CQV_FileManage::IsExist(folder.dir)) {
        qv::Log("get_folder_size: dir %s is not exist!\r\n", folder.dir);
        return std::nullopt;
    }
    const auto entries = folder.Entries();
    if (!qv::Succeeded(entries.has_value(), "CQV_FileManage::get_folder_size: FindFirstFile(%s) failed!\r\n",
                       folder.dir))
        return std::nullopt;
    // A folder below that cannot be listed leaves the total unknown, not short.
    std::uint64_t total = 0;
    for (const qv::FileInfo& entry : *entries) {
        const auto size = entry.IsFolder() ? FolderSize(folder.Below(entry)) : entry.size;
        if (!size)
            return std::nullopt;
        total += *size;
    }
    return total;
}

} // namespace

FILMNG_ERROR_TYPE CQV_FileManage::DeletePath(std::u16string_view path, bool recursive, bool removeDir,
                                             bool clearAttributes)
{
    // The root holds the volumes, the system's own among them.
    if (IsRootDir(Selection::Of(path).dir))
        return OPERATE_FAILED;
    const qv::WatchdogPause pause;
    const Deletion deletion{recursive, clearAttributes};
    if (IsFile(path))
        return deletion.File("CQV_FileManage::DeletePath", path);
    // A name that is gone already must not take its parent with it.
    const Selection selection = Selection::Of(path);
    return deletion.Tree(selection, removeDir && !IsPlainName(selection.pattern));
}

FILMNG_ERROR_TYPE CQV_FileManage::CopyPath(std::u16string_view source, std::u16string_view destination, bool recursive)
{
    return kCopy.Run(source, destination, recursive);
}

FILMNG_ERROR_TYPE CQV_FileManage::MovePath(std::u16string_view source, std::u16string_view destination, bool recursive)
{
    return kMove.Run(source, destination, recursive);
}

FILMNG_ERROR_TYPE CQV_FileManage::ReNamePath(std::u16string_view path, std::u16string_view newName)
{
    if (newName.empty())
        return FILE_NAME_IS_EMPTY;
    if (!IsExist(path)) {
        CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "CQV_FileManage::ReNamePath: ::GetFileAttributes(%s) return %d!\r\n",
                                path, -1);
        return OPERATE_FAILED;
    }
    if (!IsPlainName(newName))
        return OPERATE_FAILED;
    if (IsFile(path)) {
        if (CQV_FileName::GetNoextFileNameFromPath(newName).empty())
            return FILE_NAME_IS_EMPTY;
        if (qv::EqualsNoCase(newName, CQV_FileName::GetFileNameFromPath(path)))
            return FILMNG_SAME_NAME;
    }

    const std::u16string newPath = CQV_FileName::GetPrevDirFromDir(path) + std::u16string(newName);
    if (IsExist(newPath))
        return FILE_NAME_EXIST;
    // In one step, so that a folder is never left half renamed.
    return kMove.File(kMove.operation, path, newPath);
}

FILMNG_ERROR_TYPE CQV_FileManage::MakeDir(std::u16string_view dir)
{
    if (IsRootDir(dir) || dir.ends_with(u"\\\\"))
        return FOLDER_NAME_IS_EMPTY;
    if (IsFile(dir))
        return FILE_NAME_EXIST;
    if (qv::CreateDirectories(dir))
        return FILMNG_NO_ERROR;
    return Failed("CQV_FileManage::MakeDir: Make dir %s failed, Last error: %d!\r\n", dir);
}

FILMNG_ERROR_TYPE CQV_FileManage::MakeFile(std::u16string_view path, bool makeDirs)
{
    if (CQV_FileName::GetNoextFileNameFromPath(path).empty())
        return FILE_NAME_IS_EMPTY;
    if (IsExist(path))
        return FILE_NAME_EXIST;
    if (const std::u16string dir = CQV_FileName::GetDirFromPath(path); !IsExist(dir)) {
        if (const FILMNG_ERROR_TYPE error = makeDirs ? MakeDir(dir) : FOLDER_NOT_EXIST)
            return error;
    }
    if (qv::File(path, qv::File::Mode::CreateNew))
        return FILMNG_NO_ERROR;
    return Failed("CQV_FileManage::MakeFile: Make file %s failed, Last error: %d!\r\n", path);
}

void CQV_FileManage::MakeAppDir(APP_DIR dir)
{
    if (const std::u16string path = CQV_Pub::GetAppDir(dir); !path.empty())
        MakeDir(path);
}

bool CQV_FileManage::SetAttribution(std::u16string_view path, DWORD attributes)
{
    if (path.empty())
        return false;
    if (SetFileAttributes(path, attributes))
        return true;
    Failed("CQV_FileManage::SetAttribution: Set %s 's attribution as 0x%x failed, Last error: %d!\r\n", path,
           attributes);
    return false;
}

bool CQV_FileManage::GetPathSize(std::u16string_view path, std::uint64_t& size)
{
    const auto file = qv::GetFileInfo(path);
    const auto total = file && !file->IsFolder() ? file->size : FolderSize({Selection::Of(path).dir});
    size = total.value_or(0);
    return total.has_value();
}

bool CQV_FileManage::ExecuteExeFile(std::u16string_view path, std::u16string_view commandLine)
{
    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "CQV_FileManage::ExecuteExeFile %s !\r\n", path);
    if (CreateProcess(path, commandLine) != 0)
        return true;
    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "CQV_FileManage::Execute %s filed!\r\n", path);
    return false;
}
