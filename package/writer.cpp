/*
 * Sends a package to the sink piece by piece and folds the check code along the way. The tool
 * record goes out first; marks bypass the code, while texts and file sizes are covered, and file
 * data only where the tool's flag says so.
 */
#include "package/writer.h"

#include "package/check_code.h"

namespace qv::package {

Writer::Writer(Sink sink, ToolParam tool) : m_sink(std::move(sink)), m_tool(tool)
{
    PutMark(Mark::ToolParam);
    m_sink(ByteWriter().U32(tool.ToNumber()).Data());
}

Writer& Writer::Copy(std::string_view path, ByteSpan data)
{
    PutText(Mark::Copy, path);
    PutCovered(ByteWriter().U32(static_cast<DWORD>(data.size())).Data());
    if (m_tool.CoversDataOf(path))
        PutCovered(data);
    else
        m_sink(data);
    return *this;
}

void Writer::Finish()
{
    // Must come last, since anything put after it would follow the package's closing code.
    m_sink(ByteWriter().U32(FinishCheckCode(m_checkCode)).Data());
}

Writer& Writer::PutMark(Mark mark)
{
    m_sink(AsBytes(kMarkNames[static_cast<std::size_t>(mark)]));
    return *this;
}

Writer& Writer::PutText(Mark mark, std::string_view text)
{
    PutMark(mark);
    PutCovered(ByteWriter().PaddedChars(text, kTextSize).Data());
    return *this;
}

void Writer::PutCovered(ByteSpan bytes)
{
    m_checkCode = FoldCheckCode(m_checkCode, bytes, m_tool.TOOL_VERSION);
    m_sink(bytes);
}

} // namespace qv::package
