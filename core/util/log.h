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

} // namespace qv
