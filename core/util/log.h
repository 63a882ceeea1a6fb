// Diagnostics for the debug output.
#pragma once

#include "platform/text/format.h"

namespace qv {

/// Writes "::APP/<tag>:\t" and the formatted text as one record.
void LogTagged(std::string_view tag, std::string_view format, FormatArguments arguments);

/// Logs under the tag of the library or program that is being compiled, hence static.
template <typename... Arguments>
static void Log(std::string_view format, const Arguments&... arguments)
{
    LogTagged(QV_LOG_TAG, format, {FormatArgument(arguments)...});
}

/// The one way to report a step that can fail: logs the text when it has failed, and passes its result on.
///     if (!qv::Succeeded(m_list.Create(...), "CQV_PopMenu::InitListCtrl: Create return FALSE!\r\n"))
///         return false;
template <typename... Arguments>
static bool Succeeded(bool succeeded, std::string_view failure, const Arguments&... arguments)
{
    if (!succeeded)
        Log(failure, arguments...);
    return succeeded;
}

} // namespace qv
