#include "host/bench/compare.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/text/format.h"

namespace {

constexpr int kFiles = 10'000;
constexpr std::u16string_view kExactCase = u"\\NandFlash\\Books\\Book%05d.txt";
constexpr std::u16string_view kWrongCase = u"\\nandflash\\BOOKS\\book%05d.TXT";

std::vector<std::u16string> Paths(std::u16string_view format)
{
    std::vector<std::u16string> paths;
    paths.reserve(kFiles);
    for (int i = 0; i < kFiles; ++i)
        paths.push_back(qv::Format(format, i));
    return paths;
}

qv::Comparison::Measure Opening(std::u16string_view format)
{
    return [format](benchmark::State& state) {
        if (CreateDirectory(u"\\NandFlash\\Books")) {
            for (const std::u16string& path : Paths(kExactCase))
                qv::File(path, qv::File::Mode::Create);
        }
        const std::vector<std::u16string> paths = Paths(format);
        std::size_t next = 0;
        for ([[maybe_unused]] auto _ : state) {
            if (!qv::File(paths[next++ % kFiles]))
                return state.SkipWithError("a file did not open");
        }
    };
}

const qv::Comparison kOpen("open by wrong case among 10,000 files / by exact case", 5, Opening(kWrongCase),
                           Opening(kExactCase));

} // namespace
