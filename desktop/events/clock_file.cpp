#include "desktop/events/clock_file.h"

#include "apppub/pub/pub.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "desktop/messages.h"
#include "platform/binary.h"
#include "platform/kernel/clock.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"

namespace {

std::optional<SYSTEMTIME> ParseTime(qv::ByteSpan file)
{
    qv::ByteReader reader(file);
    SYSTEMTIME time;
    for (WORD* field :
         {&time.wYear, &time.wMonth, &time.wDay, &time.wDayOfWeek, &time.wHour, &time.wMinute, &time.wSecond})
        *field = reader.U16();
    qv::Log("MPIR_SetSysTime: Read MpirTime: %d-%d-%d, %d:%d:%d!\r\n", time.wYear, time.wMonth, time.wDay, time.wHour,
            time.wMinute, time.wSecond);
    return reader.Ok() && SystemTimeToFileTime(time) ? std::optional(time) : std::nullopt;
}

} // namespace

void MPIR_SetSysTime()
{
    constexpr DWORD kRemountMs = 1000;
    Sleep(kRemountMs);
    const std::u16string path = CQV_Pub::GetAppPath(NAND_FLASH_DIR, u"SysTime.bin");
    const auto file = qv::ReadWholeFile(path);
    if (!file) {
        qv::Log("MPIR_SetSysTime: file open fail!\r\n");
        return;
    }

    if (const auto time = ParseTime(*file)) {
        CQV_TopBar::SetSystemTime(*time);
        CQV_TopBar::GetSystemTime();
        CQV_Pub::PostTopBarMessage(TOPBAR_TIME, g_PubSetting.TIME_MODE);
        CQV_Pub::PostMessageToWindow(WM_DSKTP_TIME_CHANGED, {}, true);
    }
    if (!DeleteFile(path))
        qv::Log("MPIR_SetSysTime: file delete fail!\r\n");
}
