// Small dictionaries for tests and benchmarks.
#pragma once

#include "platform/binary.h"
#include "platform/storage/file.h"

#include <algorithm>
#include <cctype>

namespace qv {

// Holds the three files as bytes in memory, so that a test can alter them before Save writes them
// out.
struct DictionaryFiles {
    static constexpr std::u16string_view kFolder = u"\\NandFlash\\";
    static constexpr std::size_t kWordCountOffset = 36562;

    struct Entry {
        std::string word;
        std::string explanation;
    };

    /// The words come sorted.
    explicit DictionaryFiles(const std::vector<Entry>& entries)
        : words(WithOffsets(entries, &Entry::word)), explanations(WithOffsets(entries, &Entry::explanation))
    {
        constexpr WORD kFirstNumber = 7; // any will do
        ByteWriter writer;
        // Makes 27 entries, the last for the character after "z", so that each letter's words end
        // where the next entry begins. For ant, Apple, cat and zoo, "a" gets 7, "b" and "c" 9, "d"
        // to "z" 10, and the last 11.
        for (char letter = 'a'; letter <= 'z' + 1; ++letter) {
            const auto isBefore = [&](const Entry& entry) { return std::tolower(entry.word[0]) < letter; };
            writer.U16(static_cast<WORD>(kFirstNumber + std::ranges::count_if(entries, isBefore)));
        }
        info = writer.Zeros(kWordCountOffset - writer.Size()).U16(static_cast<WORD>(entries.size())).U32(0).Data();
    }

    void Save() const
    {
        const std::u16string folder(kFolder);
        ReplaceFile(folder + u"EDict_Info.bin", info);
        ReplaceFile(folder + u"EDict_Word.bin", words);
        ReplaceFile(folder + u"EDict_Explain.bin", explanations);
    }

    // Writes one offset more than there are texts, counted from the start of the file, then the
    // texts without terminators. "ant" and "cat" give 12, 15, 18 and "antcat": a text ends where
    // the next offset points.
    static Bytes WithOffsets(const std::vector<Entry>& entries, std::string Entry::*text)
    {
        const std::size_t start = (entries.size() + 1) * sizeof(DWORD);
        ByteWriter writer;
        std::string texts;
        writer.U32(static_cast<DWORD>(start));
        for (const Entry& entry : entries)
            writer.U32(static_cast<DWORD>(start + texts.append(entry.*text).size()));
        return writer.Chars(texts).Data();
    }

    Bytes info;
    Bytes words;
    Bytes explanations;
};

} // namespace qv
