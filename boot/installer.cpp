#include "boot/installer.h"

#include "package/unpacker.h"
#include "platform/drivers/driver.h"
#include "platform/storage/file_system.h"
#include "platform/storage/volume.h"
#include "platform/text/case.h"

#include <vector>

namespace qv::boot {
namespace {

/// The boot parameters arrive last: a system that is half written after a clean has none, and is restored.
constexpr std::u16string_view kProvisionalBootParam = u"\\HideNand\\Sys\\App\\BootParam_NT.bak";
/// What a kept file or folder is called on the system volume while it is copied back.
constexpr std::u16string_view kRestoringSuffix = u".restoring";

std::u16string AsDir(const std::u16string& path)
{
    return path.ends_with(u'\\') ? path : path + u'\\';
}

void ForceDelete(const std::u16string& file)
{
    SetFileAttributes(file, FILE_ATTRIBUTE_NORMAL);
    DeleteFile(file);
}

/// A file, or the files directly inside a folder.
void DeleteFiles(const std::u16string& path)
{
    if (!IsFolder(path))
        return ForceDelete(path);
    for (const FileInfo& entry : FindFiles(AsDir(path) + u"*.*"))
        if (!entry.IsFolder())
            ForceDelete(AsDir(path) + entry.name);
}

/// A file, or a folder with all that is in it.
void DeleteTree(const std::u16string& path)
{
    if (!IsFolder(path))
        return ForceDelete(path);
    for (const FileInfo& entry : FindFiles(AsDir(path) + u"*.*"))
        DeleteTree(AsDir(path) + entry.name);
    RemoveDirectory(path);
}

bool CopyTree(const std::u16string& source, const std::u16string& destination)
{
    if (!IsFolder(source))
        return CopyFile(source, destination);
    const auto entries = FindFiles(AsDir(source) + u"*.*");
    bool whole = GetLastError() == ERROR_NO_MORE_FILES && CreateDirectories(destination);
    for (const FileInfo& entry : entries)
        whole = whole && CopyTree(AsDir(source) + entry.name, AsDir(destination) + entry.name);
    return whole;
}

/// What a backup is called while it is made, and while it is deleted: under its own name it is always whole.
constexpr std::u16string_view kSavingSuffix = u".saving";
constexpr std::u16string_view kDroppingSuffix = u".dropping";

/// Something that waits on the flash disk while the system volume is formatted.
struct Keepsake {
    std::u16string path;
    std::u16string backup;

    /// Whether a backup was made now. One that an interrupted clean has left is whole and stays, for the
    /// original may have been formatted in part; without an original there is nothing to make.
    bool Save(bool& made) const
    {
        made = false;
        const std::u16string draft = backup + std::u16string(kSavingSuffix);
        DeleteTree(draft);
        DeleteTree(backup + std::u16string(kDroppingSuffix));
        if (PathExists(backup) || !PathExists(path))
            return true;
        if (!CopyTree(path, draft) || !MoveFile(draft, backup)) {
            DeleteTree(draft);
            return false;
        }
        made = true;
        return true;
    }

    /// The backup goes in one step, so that a cut while it is deleted leaves no part of it under its name.
    void Drop() const
    {
        const std::u16string dropping = backup + std::u16string(kDroppingSuffix);
        if (MoveFile(backup, dropping))
            DeleteTree(dropping);
    }

    /// The original appears only whole, under another name first: a cut while it is copied back leaves
    /// no part of it, and so the backup stays for the next clean.
    bool Restore() const
    {
        if (!PathExists(backup))
            return true;
        const std::u16string draft = path + std::u16string(kRestoringSuffix);
        DeleteTree(draft);
        if (!CopyTree(backup, draft) || !MoveFile(draft, path)) {
            DeleteTree(draft);
            return false;
        }
        Drop();
        return true;
    }
};

} // namespace

std::string TellFlashStore(DWORD code, std::string_view codeName)
{
    const Driver store = OpenStore(kFlashStore);
    if (!store)
        return Format("OpenStore(MSFlash) failed, LastError: %d!\r\n", GetLastError());
    return Format("DeviceIoControl(%s) %s!\r\n", codeName, store.DeviceIoControl(code) ? "OK" : "failed");
}

DEC_ERROR_CODE Installer::Install(std::u16string_view package)
{
    const package::Journal journal{[this](std::string_view line) { m_log.PrintToLogFile("%s", line); }};
    const package::Unpacker unpacker(package, package::kDefaultCodePage, journal);
    // Here DEC_INCOMPLETE means a failed step; to the launcher a cut package has the wrong check code.
    if (const DEC_ERROR_CODE code = unpacker.Check().code; code != DEC_OK)
        return code == DEC_INCOMPLETE ? DEC_CHECK_CODE_ERROR : code;

    m_hasNewBootParam = m_cleaned = false;
    const package::Actions actions{
        .redirect = [this](std::u16string path) { return Redirect(std::move(path)); },
        .remove = DeleteFiles,
        .clean = [this] { return Clean(); },
        .dump = [this](const std::u16string& destination) { return Dump(destination); },
        .finish = [this] { return CommitBootParam(); },
    };
    const DEC_ERROR_CODE code = unpacker.Decode(m_places.system, actions);
    if (code == DEC_OK && m_cleaned)
        journal("%s", TellFlashStore(DISK_ARRANGE_FLASH, "DISK_ARRANGE_FLASH"));
    return code;
}

std::u16string Installer::Redirect(std::u16string path)
{
    if (!EqualsNoCase(path, kBootParamFile))
        return path;
    m_log.PrintToLogFile("Save %s as %s provisionally!\r\n", path, kProvisionalBootParam);
    m_hasNewBootParam = true;
    return std::u16string(kProvisionalBootParam);
}

bool Installer::CommitBootParam()
{
    if (!m_hasNewBootParam)
        return true;
    m_log.PrintToLogFile("Rename %s as %s!\r\n", kProvisionalBootParam, kBootParamFile);
    if (MoveFile(kProvisionalBootParam, kBootParamFile, /*replace*/ true))
        return true;
    m_log.PrintToLogFile("ERROR: Rename failed, Last error: %d!\r\n", GetLastError());
    return false;
}

bool Installer::Clean()
{
    const std::u16string& flashDisk = m_places.flashDisk;
    const Keepsake deviceFile{u"\\HideNand\\Device.ini", flashDisk + u"DvcTmp.dat"};
    const Keepsake userPrograms{u"\\HideNand\\Sys\\UserApp", flashDisk + u"__UsrAppTmp"};
    // Not put back: the next start takes the touch calibration from it, and deletes it.
    const Keepsake settings{u"\\HideNand\\Sys\\Set\\PublicSet.ini", flashDisk + u"__PublicSet.ini"};

    std::vector<const Keepsake*> made;
    for (const Keepsake* keepsake : {&deviceFile, &userPrograms, &settings}) {
        bool madeNow = false;
        if (!keepsake->Save(madeNow)) {
            m_log.PrintToLogFile("ERROR: Backup of %s failed, Last error: %d!\r\n", keepsake->path, GetLastError());
            // Nothing has been formatted, so the originals are whole; a backup from before may be the only copy.
            for (const Keepsake* saved : made)
                saved->Drop();
            return false;
        }
        if (madeNow)
            made.push_back(keepsake);
    }
    const std::u16string volume = m_places.system.substr(0, m_places.system.find(u'\\', 1));
    if (!FormatVolume(volume)) {
        m_log.PrintToLogFile("ERROR: Format %s failed, Last error: %d!\r\n", volume, GetLastError());
        return false;
    }

    // From here on the system must be written, come what may.
    m_log.Restart(m_places.system);
    for (const Keepsake* keepsake : {&deviceFile, &userPrograms})
        if (!keepsake->Restore())
            m_log.PrintToLogFile("ERROR: Restore of %s failed, it is kept as %s!\r\n", keepsake->path,
                                 keepsake->backup);
    m_log.PrintToLogFile("Clean OK!\r\n");
    m_cleaned = true;
    return true;
}

bool Installer::Dump(const std::u16string& destination)
{
    m_log.PrintToLogFile("Dump %s to %s!\r\n", m_places.system, destination);
    return !StartsWithNoCase(AsDir(destination), m_places.system) && CopyTree(m_places.system, destination);
}

} // namespace qv::boot
