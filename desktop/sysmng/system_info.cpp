#include "desktop/sysmng/system_info.h"

#include "apppub/camera/camera_api.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/state/core_ui.h"
#include "desktop/sysmng/upgrade_dlg.h"

using namespace qv::desktop;

namespace {

constexpr UINT kUpgradeMessage = 33429;

/// Of the manufacturer or the product: its line holds both, if the other has none.
constexpr BYTE kWithTheOther = 2;
enum StorageBit : BYTE { kTotal = 0x1, kUserTotal = 0x2, kSystemShare = 0x4 };
constexpr BYTE kOnlyWithCard = 2;

BYTE Flag(SYSINFO_LINE item)
{
    return g_AppConfig.SYSINFO_FLAG[item];
}

std::u16string SoftwareVersion()
{
    std::u16string version(g_AppConfig.SOFTWARE_VERSION);
    if (Flag(SYSINFO_SOFTWARE) & SYSINFO_MEDIA_ENGINE)
        version += qv::Format(u"_%s", g_AppConfig.MEDIALIB_VERSION);
    if (Flag(SYSINFO_SOFTWARE) & SYSINFO_CAMERA_ENGINE)
        version += qv::Format(u"_%s", CQV_CameraAPI().GetVersion());
    if (Flag(SYSINFO_SOFTWARE) & SYSINFO_BUILD_DATE)
        version += qv::Format(u"_%s", __DATE__);
    return version;
}

struct Space {
    std::uint64_t total = 0;
    std::uint64_t free = 0;
};

std::optional<Space> Measure(APP_DIR storage)
{
    Space space;
    if (!CQV_FileManage::GetDiskFreeSpace(CQV_Pub::GetAppDir(storage), &space.total, &space.free))
        return {};
    return space;
}

/// `format` takes the name of a size and its two halves.
void LogSpace(const char* format, const Space& space)
{
    constexpr int kHalf = 32;
    for (const auto& [name, size] : {std::pair{"Total", space.total}, {"Free", space.free}})
        SettingsLog(format, name, static_cast<DWORD>(size >> kHalf), static_cast<DWORD>(size));
}

std::u16string SizeLine(std::string_view key, std::uint64_t size)
{
    return CQV_FileManage::GetCaptionedText(SharedText("FILE", key), CQV_FileManage::ConvertFileSizeToString(size));
}

} // namespace

CQV_SystemInfo::CQV_SystemInfo(CQV_SysManageDlg& dialog) : SettingsPage(dialog)
{
    OnClick(kUpgradeMessage, [this] { CQV_UpgradeDlg(Window()).DoModal(); });
}

std::uint64_t CQV_SystemInfo::NominalSize(std::uint64_t realTotal, DWORD nandSize)
{
    constexpr DWORD kFewestMegabytes = 256;
    constexpr std::uint64_t kMegabyte = 1 << 20;
    constexpr std::uint64_t kGigabyte = 1 << 30;
    if (nandSize == 0 || nandSize >= kFewestMegabytes)
        return std::max(nandSize * kMegabyte, realTotal);
    const std::uint64_t unit = nandSize * kGigabyte;
    return (realTotal + unit - 1) / unit * unit;
}

void CQV_SystemInfo::AddRows()
{
    AddIdentity();
    if (Flag(SYSINFO_INTERNAL_STORAGE))
        AddInternalStorage();
    if (Flag(SYSINFO_MEMORY_CARD))
        AddMemoryCard();
    if (Flag(SYSINFO_UPGRADE) && CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD) {
        // Centred like the dialog's own buttons below it, after a gap that sets it apart from the facts.
        SkipRow(g_PubUI.SYSMNG.TXT_ITEM_CY / 2);
        const RECT row = NextRow();
        const SIZE size = g_PubUI.SYSMNG.CTN_BTN_SIZE;
        const POINT corner{(g_PubUI.SYSMNG.CTN_SIZE.cx - size.cx) / 2, row.Centered(size).top};
        EndRow(PlaceButton(RECT::At(corner, size), MainText("SYSTEM_INFO", "SOFTWARE_UPGRADE"), kUpgradeMessage));
    }
}

void CQV_SystemInfo::AddLine(std::u16string_view text)
{
    CQV_Button& line = PlaceLabel(NextRow(g_PubUI.SYSMNG.TXT_ITEM_CY), text);
    line.SetTextColor(g_pCoreUI->COM.DEF_TXT_NOR_CL);
    EndRow(line);
}

void CQV_SystemInfo::AddIdentity()
{
    const APP_CONFIG& config = g_AppConfig;
    const auto addLine = [this](SYSINFO_LINE item, std::string_view key, std::u16string_view value) {
        if (Flag(item))
            AddLine(CQV_FileManage::GetCaptionedText(MainText("SYSTEM_INFO", key), value));
    };
    const auto nameOf = [&](SYSINFO_LINE item, SYSINFO_LINE other, std::u16string_view own) {
        const bool both = Flag(item) == kWithTheOther && !Flag(other);
        return both ? qv::Format(u"%s %s", config.MANUFACTURER, config.PRODUCT_ID) : std::u16string(own);
    };
    addLine(SYSINFO_MANUFACTURER, "MANUFACTURER", nameOf(SYSINFO_MANUFACTURER, SYSINFO_PRODUCT, config.MANUFACTURER));
    addLine(SYSINFO_PRODUCT, "PRODUCT_ID", nameOf(SYSINFO_PRODUCT, SYSINFO_MANUFACTURER, config.PRODUCT_ID));
    addLine(SYSINFO_HARDWARE, "HARDWARE_VERSION", config.HARDWARE_VERSION);
    addLine(SYSINFO_SOFTWARE, "SOFTWARE_VERSION", SoftwareVersion());
}

void CQV_SystemInfo::AddInternalStorage()
{
    const Space space = Measure(NAND_FLASH_DIR).value_or(Space{});
    LogSpace("CQV_SystemInfo::IntStorage: %s: 0x%x 0x%x!\r\n", space);
    const std::uint64_t nominal = NominalSize(space.total, g_AppConfig.NAND_SIZE);

    Captions lines{SharedText("FILE", "INTERNAL_STORAGE")};
    if (Flag(SYSINFO_INTERNAL_STORAGE) & kTotal)
        lines.push_back(SizeLine("TOTAL_SIZE", nominal));
    if (Flag(SYSINFO_INTERNAL_STORAGE) & kUserTotal)
        lines.push_back(SizeLine("USER_TOTAL_SIZE", space.total));
    if (Flag(SYSINFO_INTERNAL_STORAGE) & kSystemShare)
        lines.push_back(SizeLine("SYS_OCCUPIED_SIZE", nominal - space.total));
    lines.push_back(SizeLine("FREE_SIZE", space.free));
    AddBlock(lines);
}

void CQV_SystemInfo::AddMemoryCard()
{
    const auto measured = CQV_DeviceAPI::GetExtStorageState(EXT_STORAGE_SD_CARD) ? Measure(SD_CARD_DIR) : std::nullopt;
    const Space space = measured.value_or(Space{});
    LogSpace("CQV_SystemInfo::ExtStorage: %s: %d %d!\r\n", space);

    const Captions lines{SharedText("FILE", "EXTERNAL_STORAGE"), SizeLine("TOTAL_SIZE", space.total),
                         SizeLine("FREE_SIZE", space.free)};
    // Without a card, and asked to say nothing of one, the lines below close up rather than leave a hole.
    if (measured || Flag(SYSINFO_MEMORY_CARD) != kOnlyWithCard)
        AddBlock(lines);
}

void CQV_SystemInfo::AddBlock(const Captions& lines)
{
    // A group of lines, spaced like the others and set apart from the group above by half a line.
    SkipRow(g_PubUI.SYSMNG.TXT_ITEM_CY / 2);
    for (const auto& line : lines)
        AddLine(line);
}
