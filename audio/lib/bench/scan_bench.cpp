#include "audio/lib/id3_manage.h"
#include "audio/lib/tests/songs.h"
#include "host/bench/compare.h"
#include "host/simulator/fixture/device.h"
#include "platform/storage/host_path.h"
#include "platform/text/format.h"

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kEndSize = 4096;
constexpr int kSongsPerAlbum = 10;
constexpr int kSongsPerArtist = 50;

/// Makes the folder when it is first asked for.
std::u16string FolderOf(int count)
{
    static qv::LocalDevice device;
    if (const std::string folder = qv::Format("NandFlash/%d/", count); !device.Exists(folder)) {
        for (int i = 0; i < count; ++i) {
            const std::string frames = songs::Frame(3, "TPE1", qv::Format("%cArtist %d", 0, i / kSongsPerArtist))
                                       + songs::Frame(3, "TALB", qv::Format("%cAlbum %d", 0, i / kSongsPerAlbum));
            device.Put(qv::Format("%s%d.mp3", folder, i),
                       songs::Id3v2(3, frames + std::string(2048, '\0')) + std::string(2 * kEndSize, 'U'));
        }
    }
    return qv::Format(u"\\NandFlash\\%d\\", count);
}

auto Scan(int count)
{
    return [count](benchmark::State& state) {
        CQV_ID3Manage library;
        // No library has been saved here, so this finds none to read: the scans below make it.
        static_cast<void>(
            library.InitMusciLibrary({.strMusicDir1 = FolderOf(count)}, [](std::u16string_view) { return true; }));
        for ([[maybe_unused]] auto _ : state)
            library.ManualUpdateLibrary(false);
        if (library.GetClassifyList(MUSIC_MNG_ALBUM).size() != static_cast<std::size_t>(count / kSongsPerAlbum))
            state.SkipWithError("the tags were not read");
    };
}

/// The host's own calls for what a scan must at least do: open each song, find its size, read 4 kB of
/// both ends, and close it.
auto ReadBothEnds(int count)
{
    return [count](benchmark::State& state) {
        std::vector<std::string> paths;
        paths.reserve(count);
        for (int i = 0; i < count; ++i)
            paths.push_back(qv::platform::HostPath(qv::Format(u"%s%d.mp3", FolderOf(count), i)).value_or(""));
        std::array<BYTE, kEndSize> buffer;
        for ([[maybe_unused]] auto _ : state) {
            for (const std::string& path : paths) {
                const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
                struct stat status {};
                const bool read = fd >= 0 && fstat(fd, &status) == 0
                                  && pread(fd, buffer.data(), kEndSize, 0) == kEndSize
                                  && pread(fd, buffer.data(), kEndSize, status.st_size - kEndSize) == kEndSize;
                close(fd);
                if (!read)
                    return state.SkipWithError("a song was not read");
            }
        }
    };
}

const qv::Growth kGrowth("scan 5,000 songs / 500 / the same in read(2)", 1.2, {Scan(5000), Scan(500)},
                         {ReadBothEnds(5000), ReadBothEnds(500)});
// A scan is mostly the host's file system, whose speed swings for seconds at a time on a busy machine: each side is
// measured in many rounds of a scan or two, taken in turns, and the best compared.
const qv::Comparison kOverhead("scan 5,000 songs / read(2) of 4 kB of both ends", 1.5, Scan(5000), ReadBothEnds(5000),
                               qv::Comparison::Clock::Wall, {.count = 21, .leastSeconds = 0.05});

} // namespace
