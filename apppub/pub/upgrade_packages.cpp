// Packages and firmware images.
#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"
#include "core/util/file_name.h"
#include "package/firmware_image.h"
#include "package/unpacker.h"
#include "platform/drivers/driver.h"
#include "platform/storage/file.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"

#include <algorithm>

using qv::package::FirmwareHeader;

namespace {

constexpr std::size_t kFlashBlockSize = 256 * kFlashSectorSize;

/// Writes to the public log, and gives false for the failures' sake.
template <typename... Arguments>
bool Report(std::string_view format, const Arguments&... arguments)
{
    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, format, arguments...);
    return false;
}

qv::package::Unpacker Unpack(std::u16string_view package)
{
    return {package, g_DefCodePage, {[](std::string_view line) { Report("%s", line); }}};
}

bool WriteSectors(const qv::Driver& store, std::uint64_t offset, qv::ByteSpan sectors)
{
    const FLASH_WRITE request{.firstSector = static_cast<DWORD>(offset / kFlashSectorSize),
                              .sectorCount = static_cast<DWORD>(sectors.size() / kFlashSectorSize),
                              .data = sectors.data()};
    return store.Send(IOCTL_FLASH_INTERNAL_WRITE, request);
}

/// The first sector is the index that makes an image valid, so it is written last.
bool WritePayload(const qv::File& image, std::uint64_t size, const qv::Driver& store)
{
    std::array<BYTE, kFlashSectorSize> index{};
    for (std::uint64_t offset = 0; offset < size; offset += kFlashBlockSize) {
        qv::Bytes block(kFlashBlockSize);
        const std::size_t wanted = std::min<std::uint64_t>(kFlashBlockSize, size - offset);
        if (image.ReadAt(FirmwareHeader::kSize + offset, std::span(block).first(wanted)) != wanted)
            return Report("fread error!\r\n");
        if (offset == 0)
            std::ranges::swap_ranges(index, block);
        if (!WriteSectors(store, offset, block))
            return Report("WriteUpgradeDataToFlash: DeviceIoControl(%s) failed!\r\n",
                          wanted == kFlashBlockSize ? "INTERNAL_WRITE1" : "INTERNAL_WRITE2");
    }
    if (!WriteSectors(store, 0, index))
        return Report("WriteUpgradeDataToFlash: Rewrite index info failed!\r\n");
    Report("WriteUpgradeDataToFlash: Rewrite index info OK!\r\n");
    return true;
}

} // namespace

DEC_ERROR_CODE CQV_Upgrade::DecoderPacketToDir(std::u16string_view package, std::u16string_view destDir,
                                               std::u16string* dataVersion, DWORD* checkCode, bool* unreadable)
{
    if (unreadable)
        *unreadable = false;
    if (dataVersion)
        dataVersion->clear();
    if (package.empty())
        return DEC_OPEN_FAILED;

    const auto noteVersion = [dataVersion](const std::u16string& text) {
        if (dataVersion)
            *dataVersion = text;
    };
    if (!destDir.empty())
        return Unpack(package).Decode(std::u16string(destDir), {.noteVersion = noteVersion}, unreadable);

    const qv::package::CheckResult result = Unpack(package).Check();
    noteVersion(result.dataVersion);
    if (checkCode)
        *checkCode = result.storedCode;
    if (unreadable)
        *unreadable = result.unreadable;
    return result.code;
}

bool CQV_Upgrade::GetFileFromPackage(std::u16string_view package, std::u16string_view name, std::u16string_view destDir)
{
    if (!destDir.empty())
        return Unpack(package).Extract(name, std::u16string(destDir) + CQV_FileName::GetFileNameFromPath(name));

    const std::u16string system = CQV_Pub::GetAppDir(SYS_DIR);
    if (!qv::StartsWithNoCase(name, system))
        return Report("GetFileFromPackage: Invalid path: %s!\r\n", name);
    return Unpack(package).Extract(name.substr(system.size()), std::u16string(name));
}

std::optional<DWORD> CQV_Upgrade::GetFileSizeInPackage(std::u16string_view package, std::u16string_view name)
{
    return Unpack(package).SizeOf(name);
}

void CQV_Upgrade::UpgradeAppFromBackup()
{
    Report("Send WM_PUB_UPGRADE_SOFTWARE to CBootQVDlg\r\n");
    CQV_Pub::PostMessageToWindow(WM_PUB_UPGRADE_SOFTWARE, qv::kLauncherTitle, qv::kUpgradeFromBackup);
}

bool CQV_Upgrade::CheckUpgradeData(std::u16string_view path, std::u16string& version)
{
    version.clear();
    std::array<BYTE, FirmwareHeader::kSize> bytes;
    if (!qv::File(path).ReadExactly(bytes))
        return Report("CQV_Upgrade::CheckUpgradeData: Open Upgrade file %s failed!\r\n", path);

    const FirmwareHeader header = FirmwareHeader::Parse(bytes);
    version = MultiByteToWideChar(CP_ACP, header.version);
    if (header.version == FirmwareHeader::kTestVersion)
        return true;
    if (g_AppConfig.MANUFACTURER != MultiByteToWideChar(CP_ACP, header.manufacturer))
        return Report("CQV_Upgrade::CheckUpgradeData: Manufacturer must be: %s!\r\n", g_AppConfig.MANUFACTURER);
    if (g_AppConfig.PRODUCT_ID != MultiByteToWideChar(CP_ACP, header.productId))
        return Report("CQV_Upgrade::CheckUpgradeData: ProductID must be: %s!\r\n", g_AppConfig.PRODUCT_ID);
    return true;
}

bool CQV_Upgrade::WriteUpgradeDataToFlash(std::u16string_view path)
{
    if (path.empty())
        return Report("WriteUpgradeDataToFlash: File path is invalid!\r\n");
    const qv::File image(path);
    if (!image)
        return Report("WriteUpgradeDataToFlash: Open upgrade file %s failed!\r\n", path);
    const std::uint64_t size = image.Size();
    if (size <= FirmwareHeader::kSize)
        return Report("WriteUpgradeDataToFlash: FileLen %d is invalid!\r\n", size);

    const qv::Driver store = OpenStore(qv::kFlashStore);
    if (!store)
        return Report("WriteUpgradeDataToFlash: OpenStore failed, LastError: %d!\r\n", GetLastError());
    if (!store.DeviceIoControl(IOCTL_FLASH_CLEAR_RESERVED_AREA))
        return Report("WriteUpgradeDataToFlash: DeviceIoControl(CLEAR_RESERVED_AREA) failed!\r\n");
    Report("WriteUpgradeDataToFlash: Start to write data...!\r\n");
    return WritePayload(image, size - FirmwareHeader::kSize, store);
}
