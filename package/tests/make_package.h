// Packages for tests.
#pragma once

#include "package/writer.h"

namespace qv::package {

// The string is declared before the writer, whose constructor already sends the tool record
// through the sink.
inline std::string MakePackage(const std::function<void(Writer&)>& records, ToolParam tool = kCurrentTool)
{
    std::string bytes;
    Writer writer([&](ByteSpan more) { bytes += AsChars(more); }, tool);
    records(writer);
    writer.Finish();
    return bytes;
}

} // namespace qv::package
