// The public log: one file for each boot, ten in rotation, opened anew for every record.
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/startup/steps.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/memory.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/text/code_page.h"
#include "platform/text/unicode.h"

#include <mutex>
#include <utility>

namespace qv::pub {
namespace {

constexpr WORD kLogFileCount = 10;
constexpr std::size_t kLongestRecord = 1023;
constexpr std::string_view kLineEnd = "\r\n";
/// Free memory is written with its digits grouped by three.
constexpr DWORD kThousand = 1000;

/// The records that wait while a LogDelay exists.
thread_local std::optional<std::string> t_delayed;

bool MakeFolderOf(std::u16string_view path)
{
    return CreateDirectories(CQV_FileName::GetDirFromPath(path));
}

bool BeginFile(std::u16string_view path)
{
    if (PathExists(path))
        SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL);
    return File(path, File::Mode::Create).Write(">>Start logging...\r\n");
}

/// Begins this boot's file, on the flash disk if the system volume refuses it.
bool GetLogFilePath(FixedPath& path)
{
    const std::u16string name = Format(u"Log\\LogApp%02d.txt", g_PubSetting.LOG_FILE_ID % kLogFileCount);
    const std::u16string standard = CQV_Pub::GetAppPath(SYS_DIR, name);
    const std::u16string fallback = CQV_Pub::GetAppPath(NAND_FLASH_DIR, name);

    path = standard;
    if (!MakeFolderOf(standard)) {
        Log("CQV_Pub::GetLogFilePath: Create log dir %s failed, save log to %s!\r\n",
            CQV_FileName::GetDirFromPath(standard), fallback);
    } else if (BeginFile(standard)) {
        return true;
    } else {
        Log("CQV_Pub::GetLogFilePath: Create log file %s failed, save log to %s!\r\n", standard, fallback);
    }

    path = fallback;
    if (!MakeFolderOf(fallback))
        Log("CQV_Pub::GetLogFilePath: Create log dir %s failed!\r\n", CQV_FileName::GetDirFromPath(fallback));
    else if (BeginFile(fallback))
        return true;
    else
        Log("CQV_Pub::GetLogFilePath: Create log file %s failed!\r\n", fallback);
    return false;
}

void Append(std::string_view records, std::string_view caller)
{
    const std::lock_guard lock(g_Section.logMutex);
    FixedPath& path = g_Section.logPath;
    const bool begun = path.empty() && GetLogFilePath(path);
    if (begun)
        Log("CQV_Pub::GetLogFilePath: Log file name: %s!\r\n", path);
    if (!File(path, File::Mode::Append).Write(records))
        Log("CQV_Pub::%s: Create log file %s failed!\r\n", caller, path);

    // Saving settings that were never loaded would wipe the user's.
    if (begun && g_Section.settingsLoaded) {
        g_PubSetting.LOG_FILE_ID = (g_PubSetting.LOG_FILE_ID + 1) % kLogFileCount;
        CQV_Pub::SavePubSetting();
    }
}

} // namespace

LogDelay::LogDelay()
{
    t_delayed.emplace();
}

LogDelay::~LogDelay()
{
    if (const auto records = std::exchange(t_delayed, std::nullopt); !records->empty())
        Append(*records, "PrintToLogFile");
}

} // namespace qv::pub

using namespace qv::pub;

void CQV_Pub::WriteLogRecord(APP_ID app, std::string_view caller, qv::FormatArgument text)
{
    const std::string_view tag = g_InbuiltAppDataList[app < APP_ID_NUM ? app : APP_ID_PUBLIC].szName;
    const std::string line = qv::FormatList("::APP/%s:\t%s", {tag, text});
    OutputDebugString(line);

    std::string record = WideCharToMultiByte(g_DefCodePage, qv::FromUtf8(line));
    if (record.size() > kLongestRecord)
        record.replace(kLongestRecord - kLineEnd.size(), record.npos, kLineEnd);
    if (t_delayed)
        *t_delayed += record;
    else
        Append(record, caller);
}

DWORD CQV_Pub::PrintMemoryInfo(std::u16string_view label)
{
    const MEMORYSTATUS memory = GlobalMemoryStatus();
    const DWORD free = memory.dwAvailPhys;
    qv::Log("%s%sMemInfo: %d,%03d,%03dB of %ldB free!\r\n", label, label.empty() ? "" : " ",
            free / kThousand / kThousand, free / kThousand % kThousand, free % kThousand, memory.dwTotalPhys);
    return free;
}
