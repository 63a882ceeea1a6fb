// Associated words: for a Chinese character, the characters that commonly follow it.
//
// One file is a u32 count and that many UTF-16 characters. Its index is a u32 count and entries of
// {u16 key, u16 start, u8 count, u8 unused}, sorted by key: the character's two bytes in the default code page.
#pragma once

#include "platform/binary.h"

class CQV_ImLianXiang {
public:
    /// Reads the device's files. After a failure nothing follows any character.
    bool Load();
    /// The same from their contents.
    bool Load(qv::ByteSpan data, qv::ByteSpan index, UINT codePage);

    /// The likeliest first; empty when none is known.
    std::u16string_view FindWord(WCHAR character) const;

private:
    struct Entry {
        WORD key = 0;
        WORD start = 0;
        BYTE count = 0;
    };

    bool LoadData(qv::ByteSpan data);
    bool LoadIndex(qv::ByteSpan index);

    UINT m_codePage = 0;
    std::u16string m_characters;
    std::vector<Entry> m_entries;
};
