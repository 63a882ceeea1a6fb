// Any bytes as a dictionary: a word count, the size of the word file, the letter index in steps, the
// word file, and the explanations. They are also parsed as one explanation.
#include "apppub/dictionary/explanation.h"
#include "apppub/dictionary/tests/dictionary_files.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int kLetterIndexEntries = 27;
    qv::ByteReader input({data, size});
    const BYTE wordCount = input.U8();
    const std::size_t wordFileSize = input.U8();

    qv::ByteWriter info;
    WORD start = 0;
    for (int i = 0; i < kLetterIndexEntries; ++i)
        info.U16(start += static_cast<std::int8_t>(input.U8()));
    info.Zeros(qv::DictionaryFiles::kWordCountOffset - info.Size()).U16(wordCount).U32(0);

    const qv::ByteSpan words = input.Take(std::min(wordFileSize, input.Remaining()));
    const qv::ByteSpan explanations = input.Rest();
    qv::DictionaryFiles files(std::vector<qv::DictionaryFiles::Entry>{});
    files.info = info.Data();
    files.words.assign(words.begin(), words.end());
    files.explanations.assign(explanations.begin(), explanations.end());
    files.Save();

    CQV_EDict dict;
    dict.Open(qv::DictionaryFiles::kFolder);
    for (DWORD number = 0; number <= wordCount; ++number) {
        const DWORD found = dict.FindWordIndex(dict.GetWordByIdx(number).value_or(u"z"));
        if (found != CQV_EDict::kNoWord && found >= dict.GetWordTotal())
            std::abort();
        dict.GetExplainByIdx(number);
    }
    qv::ParseExplanation(qv::AsChars({data, size}));
    return 0;
}
