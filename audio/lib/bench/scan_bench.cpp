#include "audio/lib/id3_manage.h"
#include "audio/lib/tests/songs.h"
#include "host/bench/compare.h"
#include "host/simulator/fixture/device.h"
#include "platform/storage/file.h"
#include "platform/text/format.h"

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
        library.InitMusciLibrary({.strMusicDir1 = FolderOf(count)}, [](std::u16string_view) { return true; });
        for ([[maybe_unused]] auto _ : state)
            library.ManualUpdateLibrary(false);
        if (library.GetClassifyList(MUSIC_MNG_ALBUM).size() != static_cast<std::size_t>(count / kSongsPerAlbum))
            state.SkipWithError("the tags were not read");
    };
}

void ReadBothEnds(benchmark::State& state)
{
    const std::u16string folder = FolderOf(5000);
    std::array<BYTE, kEndSize> buffer;
    for ([[maybe_unused]] auto _ : state) {
        for (int i = 0; i < 5000; ++i) {
            const qv::File file(qv::Format(u"%s%d.mp3", folder, i));
            file.ReadAt(0, buffer);
            file.ReadAt(file.Size() - kEndSize, buffer);
        }
    }
}

const qv::Comparison kGrowth("scan 5,000 songs / 500", 12, Scan(5000), Scan(500));
const qv::Comparison kOverhead("scan 5,000 songs / read 4 kB of both ends", 3, Scan(5000), ReadBothEnds);

} // namespace
