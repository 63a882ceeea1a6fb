#include "host/bench/compare.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/storage/host_path.h"
#include "platform/text/format.h"

#include <fcntl.h>
#include <unistd.h>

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

void MakeFiles()
{
    if (CreateDirectory(u"\\NandFlash\\Books")) {
        for (const std::u16string& path : Paths(kExactCase))
            qv::File(path, qv::File::Mode::Create);
    }
}

qv::Comparison::Measure Opening(std::u16string_view format)
{
    return [format](benchmark::State& state) {
        MakeFiles();
        const std::vector<std::u16string> paths = Paths(format);
        std::size_t next = 0;
        for ([[maybe_unused]] auto _ : state) {
            if (!qv::File(paths[next++ % kFiles]))
                return state.SkipWithError("a file did not open");
        }
    };
}

/// The host's own open and close of the same files, by the names that they have there.
void OpenByHost(benchmark::State& state)
{
    MakeFiles();
    std::vector<std::string> paths;
    for (const std::u16string& path : Paths(kExactCase))
        paths.push_back(qv::platform::HostPath(path).value_or(""));
    std::size_t next = 0;
    for ([[maybe_unused]] auto _ : state) {
        const int fd = open(paths[next++ % kFiles].c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return state.SkipWithError("a file did not open");
        close(fd);
    }
}

// An open takes a few microseconds, most of them the host's, whose speed swings for seconds at a time on a busy
// machine: each side is measured in many short rounds taken in turns, and the best compared.
constexpr qv::Rounds kShortRounds{.count = 41, .leastSeconds = 0.025};

const qv::Comparison kOpenExact("open by exact case among 10,000 files / open(2)", 1.5, Opening(kExactCase), OpenByHost,
                                qv::Comparison::Clock::Wall, kShortRounds);
const qv::Comparison kOpenWrong("open by wrong case among 10,000 files / open(2)", 2, Opening(kWrongCase), OpenByHost);

} // namespace
