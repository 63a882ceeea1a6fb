#include "desktop/sysmng/system_info.h"

#include "apppub/camera/camera_api.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/core_ui.h"
#include "desktop/sysmng/upgrade_dlg.h"
#include "platform/graphics/text.h"

#include <algorithm>

using namespace qv::desktop;

namespace {

constexpr UINT kUpgradeMessage = 33429;
static_assert(kUpgradeMessage == 0x8295);

/// Of the manufacturer or the product: its line holds both, if the other has none.
constexpr BYTE kWithTheOther = 2;
enum StorageBit : BYTE { kTotal = 0x1, kUserTotal = 0x2, kSystemShare = 0x4 };
constexpr BYTE kOnlyWithCard = 2;
/// What a line of text needs above its letters.
constexpr int kLineLeading = 4;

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

/// Where the lines begin so that, aligned at their left among themselves, they stand in the middle of the page
/// like the buttons below them; at the layout's place when the widest is too wide for that.
int BlockLeft(const std::vector<Captions>& blocks)
{
    const auto& layout = g_PubUI.SYSMNG;
    const LOGFONT font{.lfHeight = -CQV_GdiObj::GetFontHeight(g_pCoreUI->FONT.DEF_FONT_SIZE)};
    int widest = 0;
    for (const auto& block : blocks) {
        for (const auto& text : block)
            widest = std::max(widest, static_cast<int>(qv::MeasureText(font, text).cx));
    }
    const int margin = g_pCoreUI->PRGBAR.TITLE_TXT_MARGIN[kBeforeTitle];
    return std::max<int>(layout.ITEM_POS.x, (layout.CTN_SIZE.cx - widest) / 2 - margin);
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

int CQV_SystemInfo::PageHeight(const Rows& rows, int line)
{
    const auto& layout = g_PubUI.SYSMNG;
    const int gaps = rows.gaps + (rows.button ? 1 : 0);
    const int button = rows.button ? layout.ITEM_CY + layout.ITEM_YGAP : 0;
    return layout.ITEM_POS.y + rows.lines * (line + layout.ITEM_YGAP) + gaps * (line / 2 + layout.ITEM_YGAP) + button;
}

int CQV_SystemInfo::LineHeight(const Rows& rows)
{
    const auto& layout = g_PubUI.SYSMNG;
    const auto height = [&](int line) { return PageHeight(rows, line); };
    // The tightest lines still hold the text; below that the page scrolls.
    const auto& font = g_pCoreUI->FONT;
    const int glyphs = font.DEF_FONT_SIZE < font.CY_LIST.size() ? font.CY_LIST[font.DEF_FONT_SIZE] : 0;
    const int tightest = std::min<int>(layout.TXT_ITEM_CY, glyphs + kLineLeading);
    int line = layout.TXT_ITEM_CY;
    while (line > tightest && height(line) > layout.CTN_SIZE.cy)
        --line;
    return line;
}

void CQV_SystemInfo::AddRows()
{
    std::vector<Captions> blocks{Identity()};
    if (Flag(SYSINFO_INTERNAL_STORAGE))
        blocks.push_back(InternalStorage());
    if (Flag(SYSINFO_MEMORY_CARD)) {
        if (auto card = MemoryCard())
            blocks.push_back(std::move(*card));
    }
    const bool upgrade = Flag(SYSINFO_UPGRADE) && CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD;

    // With every block the lines close up a little, so that the page shows whole rather than scrolled.
    Rows rows{.gaps = static_cast<int>(blocks.size()) - 1, .button = upgrade};
    for (const auto& block : blocks)
        rows.lines += static_cast<int>(block.size());
    const int line = LineHeight(rows);
    const int left = BlockLeft(blocks);
    // What the page does not need is shared above and below it, so that it stands in the middle.
    if (const int spare = g_PubUI.SYSMNG.CTN_SIZE.cy - PageHeight(rows, line); spare > 2 * g_PubUI.SYSMNG.ITEM_YGAP)
        SkipRow(spare / 2 - g_PubUI.SYSMNG.ITEM_YGAP);

    for (std::size_t at = 0; at < blocks.size(); ++at) {
        // A group of lines, set apart from the group above by half a line.
        if (at > 0)
            SkipRow(line / 2);
        for (const auto& text : blocks[at])
            AddLine(text, left, line);
    }
    if (upgrade) {
        // Centred like the dialog's own buttons below it, after a gap that sets it apart from the facts.
        SkipRow(line / 2);
        const RECT row = NextRow();
        const SIZE size = g_PubUI.SYSMNG.CTN_BTN_SIZE;
        const POINT corner{(g_PubUI.SYSMNG.CTN_SIZE.cx - size.cx) / 2, row.Centered(size).top};
        EndRow(PlaceButton(RECT::At(corner, size), MainText("SYSTEM_INFO", "SOFTWARE_UPGRADE"), kUpgradeMessage));
    }
}

void CQV_SystemInfo::AddLine(std::u16string_view text, int left, int height)
{
    const RECT row = NextRow(height);
    const int width = std::min<int>(row.Width(), g_PubUI.SYSMNG.CTN_SIZE.cx - left);
    CQV_Button& line = PlaceLabel(RECT::At(left, row.top, width, row.Height()), text);
    line.SetTextColor(g_pCoreUI->COM.DEF_TXT_NOR_CL);
    EndRow(line);
}

Captions CQV_SystemInfo::Identity()
{
    const APP_CONFIG& config = g_AppConfig;
    Captions lines;
    const auto addLine = [&](SYSINFO_LINE item, std::string_view key, std::u16string_view value) {
        if (Flag(item))
            lines.push_back(CQV_FileManage::GetCaptionedText(MainText("SYSTEM_INFO", key), value));
    };
    const auto nameOf = [&](SYSINFO_LINE item, SYSINFO_LINE other, std::u16string_view own) {
        const bool both = Flag(item) == kWithTheOther && !Flag(other);
        return both ? qv::Format(u"%s %s", config.MANUFACTURER, config.PRODUCT_ID) : std::u16string(own);
    };
    addLine(SYSINFO_MANUFACTURER, "MANUFACTURER", nameOf(SYSINFO_MANUFACTURER, SYSINFO_PRODUCT, config.MANUFACTURER));
    addLine(SYSINFO_PRODUCT, "PRODUCT_ID", nameOf(SYSINFO_PRODUCT, SYSINFO_MANUFACTURER, config.PRODUCT_ID));
    addLine(SYSINFO_HARDWARE, "HARDWARE_VERSION", config.HARDWARE_VERSION);
    addLine(SYSINFO_SOFTWARE, "SOFTWARE_VERSION", SoftwareVersion());
    return lines;
}

Captions CQV_SystemInfo::InternalStorage()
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
    return lines;
}

std::optional<Captions> CQV_SystemInfo::MemoryCard()
{
    const auto measured = CQV_DeviceAPI::GetExtStorageState(EXT_STORAGE_SD_CARD) ? Measure(SD_CARD_DIR) : std::nullopt;
    const Space space = measured.value_or(Space{});
    LogSpace("CQV_SystemInfo::ExtStorage: %s: %d %d!\r\n", space);

    // Without a card, and asked to say nothing of one, the lines below close up rather than leave a hole.
    if (!measured && Flag(SYSINFO_MEMORY_CARD) == kOnlyWithCard)
        return {};
    return Captions{SharedText("FILE", "EXTERNAL_STORAGE"), SizeLine("TOTAL_SIZE", space.total),
                    SizeLine("FREE_SIZE", space.free)};
}
