// Opening a file and reading every key must take time in proportion to its length.
#include "core/ini/ini.h"
#include "host/bench/compare.h"
#include "platform/storage/file.h"
#include "platform/text/format.h"

namespace {

// Writes an INI text of the given size to a file once, then times opening it and reading each key
// as a rectangle. Both comparisons below set 5000 keys against 500: one spreads them over sections
// of 25 keys, the other packs them into a single section.
qv::Comparison::Measure ReadEveryKey(int sectionCount, int keyCount)
{
    return [=](benchmark::State& state) {
        constexpr std::u16string_view kPath = u"\\NandFlash\\Bench.ini";
        std::vector<std::string> sections;
        std::vector<std::string> keys;
        keys.reserve(keyCount);
        // The padded digits keep all names, and so all key lines, equally long; ten times the keys
        // is then ten times the key text.
        for (int i = 0; i < keyCount; ++i)
            keys.push_back(qv::Format("ITEM_RECT_%05d", i));
        std::string text;
        for (int i = 0; i < sectionCount; ++i) {
            text += qv::Format("[%s]\r\n", sections.emplace_back(qv::Format("SECTION_%05d", i)));
            for (const auto& key : keys)
                text += key + "=16,56,768,416\r\n";
        }
        // Written before the timed loop, so only opening and reading count. The measures share
        // this one path and must not run at the same time.
        qv::ReplaceFile(kPath, text);

        for ([[maybe_unused]] auto _ : state) {
            CQV_Ini ini;
            QV_RECT rect;
            ini.Open(kPath);
            for (const auto& name : sections) {
                const auto section = ini.Section(name);
                for (const auto& key : keys) {
                    if (!section.Read(key, rect))
                        return state.SkipWithError("a key is missing");
                }
            }
        }
    };
}

const qv::Comparison kMoreSections("INI file with 10 times the sections / the short one", 12, ReadEveryKey(200, 25),
                                   ReadEveryKey(20, 25));
const qv::Comparison kMoreKeys("INI section with 10 times the keys / the short one", 12, ReadEveryKey(1, 5000),
                               ReadEveryKey(1, 500));

} // namespace
