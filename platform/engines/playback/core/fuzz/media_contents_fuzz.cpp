// Any bytes as a media file: what it holds is described or refused, and the subtitle tracks inside it
// are read from its packets as playing reads them.
#include "platform/engines/playback/core/contents.h"
#include "platform/engines/playback/core/subtitles.h"
#include "platform/storage/file.h"
#include "platform/text/code_page.h"

#include <cstdlib>

namespace {

using namespace qv::playback;
using qv::ffmpeg::kSecond;

constexpr std::u16string_view kFile = u"\\NandFlash\\fuzz.mkv";
/// Enough packets for the first cues, without demuxing a long file whole for every input.
constexpr int kMostPackets = 200;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Require(qv::ReplaceFile(kFile, std::span(data, size)));
    Contents contents;
    NTDV_FILEINFO info{};
    if (Examine(kFile, contents, info) != NTDV_RESULT_OK)
        return 0;
    Require(contents.videoStream || !contents.audioStreams.empty());
    Require(info.audioTrackCount == contents.audioStreams.size());
    Require(info.subtitleTrackCount == contents.subtitleTracks.size());

    const auto demuxer = qv::ffmpeg::Demuxer::Open(contents.source);
    const qv::ffmpeg::Packet packet(av_packet_alloc());
    if (!demuxer || !packet || contents.subtitleTracks.empty())
        return 0;
    Subtitles subtitles(contents.subtitleTracks, CP_GBK);
    for (int read = 0; read < kMostPackets && demuxer->Read(*packet); ++read)
        subtitles.Offer(*demuxer, *packet);
    for (int track = 0; track < static_cast<int>(contents.subtitleTracks.size()); ++track) {
        for (const qv::ffmpeg::Microseconds time : {qv::ffmpeg::Microseconds{0}, kSecond, 5 * kSecond}) {
            for (const Cue::Picture& picture : subtitles.At(track, time).pictures)
                Require(picture.pixels != nullptr);
        }
    }
    return 0;
}
