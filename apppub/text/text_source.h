// A text as the display sees it: characters with their addresses, whatever its encoding and wherever it lies.
#pragma once

#include "apppub/text/text_types.h"
#include "platform/text/code_page.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qv {
class File;
}

namespace qv::text {

constexpr bool IsLineEnd(char32_t character)
{
    return character == '\r' || character == '\n';
}

/// A stretch of a text. Control characters are blanks, and what cannot be decoded is U+FFFD.
struct Block {
    std::u32string characters;
    /// Of each character, and then of what follows the last.
    std::vector<DWORD> addresses;
};

struct Encoding {
    UINT type = TXTDSP_CODE_ANSI;
    DWORD markLength = 0;
};

/// By the byte-order mark, or else by whether the bytes are UTF-8. The last character may be cut.
Encoding DetectEncoding(std::string_view bytes);
/// From the file's first bytes; nothing when they cannot be read.
std::optional<Encoding> DetectEncoding(const File& file);

/// How the bytes of an ANSI text are read.
struct AnsiRules {
    UINT codePage = CP_ACP;
    std::vector<WORD> blanked;

    /// Puts blanks of the same length in place of control characters and blanked codes.
    void Blank(std::string& bytes) const;
};

/// How many of the bytes form whole characters in a double-byte code page.
std::size_t WholeDoubleByteLength(std::string_view bytes);

/// Never changes, so threads may share it. Copies share the text.
class TextSource {
public:
    TextSource() = default;
    explicit TextSource(std::u16string_view text);
    TextSource(std::shared_ptr<const File> file, Encoding encoding, AnsiRules ansi);

    /// The address of the first character, and that after the last.
    DWORD Begin() const { return m_begin; }
    DWORD End() const { return m_end; }
    /// Of the file, in bytes; 0 for a text that was handed over.
    std::uint64_t FileSize() const;

    /// The whole characters among `units` units at `from`. Nothing reaches past `end`: a character that is
    /// cut there counts as a bad one. Null when the file cannot be read.
    std::optional<Block> Read(DWORD from, DWORD end, DWORD units = ~DWORD{}) const;

private:
    std::optional<std::string> ReadBytes(std::uint64_t offset, std::size_t count) const;

    std::shared_ptr<const std::u16string> m_text;
    std::shared_ptr<const File> m_file;
    UINT m_type = TXTDSP_CODE_UNICODE;
    AnsiRules m_ansi;
    DWORD m_begin = 0;
    DWORD m_end = 0;
};

} // namespace qv::text
