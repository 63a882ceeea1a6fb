// The syllables of Chinese, each with its characters in the order in which they are offered.
//
// The source is text in the default code page:   a="啊阿"  ai="爱哀"
// The device compiles it into a data file: "QVPY", u16 syllables, u32 characters, a u32 start for each
// syllable and one for the end, the syllables in 8 bytes each, and the characters in UTF-16.
#pragma once

#include "platform/binary.h"

#include <optional>

namespace qv {

class PinyinTable {
public:
    static constexpr std::size_t kLongestSyllable = 7;

    /// Nothing for a text that is malformed or has no syllable.
    static std::optional<PinyinTable> FromText(std::string_view text, UINT codePage);
    /// Nothing, and a line in the log, for a damaged file.
    static std::optional<PinyinTable> FromData(ByteSpan data);
    Bytes ToData() const;

    /// A lone letter that is no syllable stands for a common one that begins with it.
    std::u16string Candidates(std::string letters) const;

private:
    struct Entry {
        std::string syllable;
        std::u16string characters;
    };

    std::vector<Entry> m_entries;
};

/// The device's table. A data file that is missing or damaged is made anew from the source.
std::optional<PinyinTable> LoadPYInputMethod();

} // namespace qv
