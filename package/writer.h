// Makes a package, record by record.
#pragma once

#include "package/format.h"

#include <functional>

namespace qv::package {

/// What our packing tool writes: all data is covered, and every file is read back.
inline constexpr ToolParam kCurrentTool{1, Verify::AllFiles, Compare::Data};

/// Texts are given in the default code page, and are cut to fit their field.
class Writer {
public:
    using Sink = std::function<void(ByteSpan)>;

    explicit Writer(Sink sink, ToolParam tool = kCurrentTool);

    Writer& Copy(std::string_view path, ByteSpan data);
    Writer& Delete(std::string_view path) { return PutText(Mark::Delete, path); }
    Writer& Clean() { return PutMark(Mark::Clean); }
    Writer& DataVersion(std::string_view text) { return PutText(Mark::DataVersion, text); }
    Writer& Dump(std::string_view destination) { return PutText(Mark::Dump, destination); }

    /// Ends the package with its check code.
    void Finish();

private:
    Writer& PutMark(Mark mark);
    Writer& PutText(Mark mark, std::string_view text);
    void PutCovered(ByteSpan bytes);

    Sink m_sink;
    ToolParam m_tool;
    DWORD m_checkCode = 0;
};

} // namespace qv::package
