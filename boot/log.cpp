#include "boot/log.h"

#include "boot/places.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/text/code_page.h"
#include "platform/text/unicode.h"

namespace qv::boot {
namespace {

/// What could not be made: "dir" or "file". Empty on success.
std::string_view Begin(std::u16string_view path)
{
    if (!CreateDirectories(path.substr(0, path.rfind(u'\\'))))
        return "dir";
    return File(path, File::Mode::Create).Write(">>Start logging...\r\n") ? "" : "file";
}

} // namespace

void LogFile::Restart(std::u16string_view sysDir)
{
    m_path = std::u16string(sysDir).append(kLogName);
    std::string_view failed = Begin(m_path);
    if (!failed.empty()) {
        const std::u16string fallback = Places().flashDisk.append(kLogName);
        Debug("GetLogFilePath: Create log %s %s failed, save log to %s!\r\n", failed, m_path, fallback);
        m_path = fallback;
        failed = Begin(m_path);
    }
    if (failed.empty())
        Debug("GetLogFilePath: Log file name: %s!\r\n", m_path);
    else
        Debug("GetLogFilePath: Create log %s %s failed!\r\n", failed, m_path);
}

void LogFile::Append(std::string_view text) const
{
    const std::string record = std::string(kLogPrefix).append(text);
    OutputDebugString(record);
    if (!File(m_path, File::Mode::Append).Write(WideCharToMultiByte(CP_ACP, FromUtf8(record))))
        Debug("PrintToLogFile: Create log file %s failed!\r\n", m_path);
}

} // namespace qv::boot
