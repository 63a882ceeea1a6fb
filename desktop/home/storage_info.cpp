#include "desktop/home/storage_info.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "core/controls/ctl.h"
#include "core/controls/gui_image.h"
#include "desktop/images.h"
#include "desktop/main_setting.h"
#include "desktop/texts.h"
#include "platform/graphics/scoped.h"
#include "platform/kernel/clock.h"

namespace qv::desktop {
namespace {

struct Usage {
    std::uint64_t used = 0;
    std::uint64_t total = 0;
};

/// The disk may be just coming back from a computer.
Usage ReadUsage()
{
    constexpr DWORD kRetryMs = 800;
    const std::u16string disk = CQV_Pub::GetAppDir(NAND_FLASH_DIR);
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    if (!CQV_FileManage::GetDiskFreeSpace(disk, &total, &free)) {
        Sleep(kRetryMs);
        if (!CQV_FileManage::GetDiskFreeSpace(disk, &total, &free))
            return {};
    }
    return {total - std::min(free, total), total};
}

} // namespace

bool IsStorageInfoShown()
{
    return !g_MainUI.DSKTP_SYSINFO.RECT.IsEmpty() && StyleShows(g_MainUI.DSKTP_STYLE.SUPPORT_SYSINFO);
}

void DrawStorageInfo(HDC dc)
{
    const auto& ui = g_MainUI.DSKTP_SYSINFO;
    const auto write = [&](const QV_RECT& rect, std::u16string_view text, UINT format) {
        CTL_DrawText(dc, text, rect.ToRect(), ui.TXT_PARAM.color, ui.TXT_PARAM.fontSize, format);
    };
    // The title stands over the bar's left end and the sizes over its right end. The sizes are written as
    // every other screen writes a storage's sizes.
    const auto [used, total] = ReadUsage();
    const auto size = [](std::uint64_t bytes) { return CQV_FileManage::ConvertFileSizeToString(bytes); };
    write(ui.TITLE_RECT, MainText("DESKTOP", "SYS_INFOR_TITLE"), kLeftLine);
    write(ui.CAP_INFO_RECT, MainText("DESKTOP", "SYS_INFOR_CAP") + size(used) + u"/" + size(total),
          kLeftLine | DT_RIGHT);

    const RECT bar = ui.PER_BAR_RECT.ToRect();
    FillImage(dc, bar, g_hMainResDLL, UINT{IDB_STORAGE_BAR});
    if (used == 0)
        return;
    // However little is used, the round ends need their room.
    const LONG filled = std::max(static_cast<LONG>(bar.Width() * used / total), bar.Height());
    FillImage(dc, RECT::At(bar.left, bar.top, filled, bar.Height()), g_hMainResDLL, UINT{IDB_STORAGE_FILL});
}

} // namespace qv::desktop
