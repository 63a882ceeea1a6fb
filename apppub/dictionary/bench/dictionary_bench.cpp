// Looking up a word must hardly depend on the size of the dictionary.
#include "apppub/dictionary/edict.h"
#include "apppub/dictionary/tests/dictionary_files.h"
#include "host/bench/compare.h"
#include "host/simulator/fixture/device.h"
#include "platform/text/code_page.h"

namespace {

constexpr DWORD kSampleWords = 100;

/// Both sides look up the same words, which are spread over the full dictionary.
qv::Comparison::Measure LookUp(bool inFullDictionary)
{
    // Captures by value, since the returned function runs after LookUp has ended and its parameter
    // is gone.
    return [=](benchmark::State& state) {
        static const qv::LocalDevice device(qv::LocalDevice::Volumes::Image);
        CQV_EDict dict;
        if (!dict.Open(u"\\HideNand\\Sys\\App\\"))
            return state.SkipWithError("there is no dictionary");

        std::vector<std::u16string> words;
        std::vector<qv::DictionaryFiles::Entry> sample;
        for (DWORD i = 0; i < kSampleWords; ++i) {
            // With 50,000 words the step is 500, giving numbers 0, 500 and so on up to 49,500.
            const DWORD number = i * (dict.GetWordTotal() / kSampleWords);
            words.push_back(dict.GetWordByIdx(number).value());
            sample.push_back({WideCharToMultiByte(CP_GBK, words.back()),
                              "@#\\" + WideCharToMultiByte(CP_GBK, dict.GetExplainByIdx(number).value().text)});
        }
        // The sample had to be read from the full dictionary first. UnInit is needed before the
        // second Open, which otherwise returns at once and keeps the full one.
        if (!inFullDictionary) {
            qv::DictionaryFiles(sample).Save();
            dict.UnInit();
            dict.Open(qv::DictionaryFiles::kFolder);
        }

        for ([[maybe_unused]] auto _ : state) {
            for (const std::u16string& word : words) {
                const DWORD number = dict.FindWordIndex(word);
                // FindWordIndex gives a neighbour for a missing word, so the word itself is
                // compared. Fetching the explanation puts a disk read into the measured time.
                if (dict.GetWordByIdx(number) != word || !dict.GetExplainByIdx(number))
                    return state.SkipWithError("a word is missing");
            }
        }
    };
}

const qv::Comparison kLookUp("look-up in the full dictionary / in one of 100 words", 3, LookUp(true), LookUp(false));

} // namespace
