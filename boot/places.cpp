/*
 * Fills the folders in Places from the registry and from a configured system directory. A missing
 * or empty registry value, or a directory outside the standard one, leaves the present folder as
 * it is.
 */
#include "boot/places.h"

#include "boot/log.h"
#include "platform/storage/registry.h"
#include "platform/text/case.h"

namespace qv::boot {
namespace {

void LoadProfile(std::u16string_view key, std::u16string& root)
{
    // Without a backslash, rfind gives npos and npos + 1 wraps to 0, so the whole key serves as
    // the name.
    const std::u16string_view profile = key.substr(key.rfind(u'\\') + 1);
    const auto folder = ReadRegistry(key, kProfileFolderValue);
    if (!folder) {
        Debug("Warning  Not Find RegEdit [%s]\r\n", profile);
        return;
    }
    Debug("--- Red Reg %s = %s ---\r\n", profile, *folder);
    if (!folder->empty())
        root = Format(u"\\%s\\", *folder);
}

} // namespace

void Places::LoadStorageProfiles()
{
    LoadProfile(kFlashDiskProfileKey, flashDisk);
    LoadProfile(kMemoryCardProfileKey, card);
    LoadProfile(kUsbDiskProfileKey, usbDisk);
}

void Places::SetSystem(const std::u16string& dir)
{
    if (StartsWithNoCase(dir, kStandardSysDir.substr(0, kStandardSysDir.size() - 1)))
        system = dir.ends_with(u'\\') ? dir : dir + u'\\';
    else if (!dir.empty())
        Debug("---WARNING---Invalid SYS_DIR, will use default value!\r\n");
}

} // namespace qv::boot
