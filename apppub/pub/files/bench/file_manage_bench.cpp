/*
 * Times CQV_FileManage's folder listing and file copying against the host's own means: readdir
 * with fstatat and a sort, and cp. All measurements share one simulated device, built when first
 * asked for. Folders and the source film are put on it once and reused by later runs, while the
 * copy is removed after each round.
 */
#include "apppub/pub/files/file_manage.h"

#include "apppub/pub/library.h"
#include "host/bench/compare.h"
#include "host/simulator/fixture/device.h"
#include "platform/text/format.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

// The device is declared first, so it is built before the library and destroyed after it.
struct Running {
    qv::LocalDevice device{qv::LocalDevice::Volumes::Image};
    qv::AppPubLibrary library;
};

qv::LocalDevice& Device()
{
    static Running running;
    return running.device;
}

/// Makes the folder when it is first asked for.
std::string FolderOf(int files)
{
    std::string dir = qv::Format("NandFlash/%d/", files);
    if (!Device().Exists(dir)) {
        // The odd multiplier, taken modulo 2^32, gives distinct names out of order: 00000000,
        // 9e3779b1, 3c6ef362 for the first three.
        for (int i = 0; i < files; ++i)
            Device().Put(qv::Format("%s%08x book.txt", dir, i * 2654435761u));
    }
    return dir;
}

auto LoadFolder(int files)
{
    return [files](benchmark::State& state) {
        // Outside the loop, so that filling the folder is not timed.
        FolderOf(files);
        for ([[maybe_unused]] auto _ : state) {
            // A new list each round, since Load appends: a reused one would hold 20,000 records
            // after two rounds.
            CQV_FileManage list;
            list.Load(qv::Format(u"\\NandFlash\\%d\\*.*", files), FILE_TYPE_TEXT, FILE_SORT_BY_NAME);
        }
    };
}

/// The host's own listing of the same folder: the names, with the size and times that a listing keeps
/// of each file, sorted by name.
auto ReadFolder(int files)
{
    return [files](benchmark::State& state) {
        const std::string dir = Device().HostPath(FolderOf(files));
        for ([[maybe_unused]] auto _ : state) {
            DIR* folder = opendir(dir.c_str());
            if (!folder)
                return state.SkipWithError("the folder did not open");
            std::vector<std::pair<std::string, struct stat>> entries;
            while (const dirent* entry = readdir(folder)) {
                struct stat status {};
                if (entry->d_type == DT_REG && fstatat(dirfd(folder), entry->d_name, &status, 0) == 0)
                    entries.emplace_back(entry->d_name, status);
            }
            closedir(folder);
            std::ranges::sort(entries, {}, &std::pair<std::string, struct stat>::first);
            // Keeps the compiler from dropping a listing whose result nobody reads.
            benchmark::DoNotOptimize(entries.data());
        }
    };
}

void MeasureCopy(benchmark::State& state, const std::function<bool()>& copy)
{
    if (!Device().Exists("NandFlash/film"))
        Device().Put("NandFlash/film", std::string(100 << 20, 'x'));
    for ([[maybe_unused]] auto _ : state) {
        if (!copy())
            state.SkipWithError("the copy failed");
        // Removing the copy is not timed, and the next round starts without a destination.
        state.PauseTiming();
        Device().Remove("NandFlash/copy");
        state.ResumeTiming();
    }
}

void CopyPath(benchmark::State& state)
{
    MeasureCopy(state,
                [] { return CQV_FileManage::CopyPath(u"\\NandFlash\\film", u"\\NandFlash\\copy") == FILMNG_NO_ERROR; });
}

void Cp(benchmark::State& state)
{
    MeasureCopy(state, [] {
        return std::system(qv::Format("cd '%s' && cp film copy", Device().HostPath("NandFlash")).c_str()) == 0;
    });
}

const qv::Comparison kLoad("list a folder of 10,000 files / readdir(3) + fstatat(2) + sort", 1.5, LoadFolder(10'000),
                           ReadFolder(10'000), qv::Comparison::Clock::Processor);
// The host's growth is the yardstick because tenfold files cost more than tenfold work: sorting
// alone, at n log n, grows about 13 times.
const qv::Growth kLoadGrowth("list 10,000 files / 1,000 / the same in readdir(3) + fstatat(2)", 1.2,
                             {LoadFolder(10'000), LoadFolder(1'000)}, {ReadFolder(10'000), ReadFolder(1'000)},
                             qv::Comparison::Clock::Processor);
const qv::Comparison kCopy("copy a 100 MB file / cp", 1.5, CopyPath, Cp);

} // namespace
