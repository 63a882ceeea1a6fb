#include "core/util/log.h"

#include "platform/kernel/debug.h"

namespace qv {

void LogTagged(std::string_view tag, std::string_view format, FormatArguments arguments)
{
    OutputDebugString(Format("::APP/%s:\t", tag) + FormatList(format, arguments));
}

} // namespace qv
