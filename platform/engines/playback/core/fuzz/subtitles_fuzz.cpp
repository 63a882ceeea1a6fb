// Any bytes as a subtitle file beside a video: whatever it holds, the cues that read are shown at any
// time without harm.
#include "platform/engines/playback/core/subtitles.h"
#include "platform/storage/file.h"
#include "platform/text/code_page.h"

#include <cstdlib>

namespace {

using namespace qv::playback;

constexpr std::u16string_view kFile = u"\\NandFlash\\fuzz.srt";

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr qv::ffmpeg::Microseconds kTimes[] = {0, qv::ffmpeg::kSecond, 90 * qv::ffmpeg::kSecond};
    Require(qv::ReplaceFile(kFile, std::span(data, size)));
    Subtitles subtitles({{.path = std::u16string(kFile)}}, CP_GBK);
    for (const qv::ffmpeg::Microseconds time : kTimes) {
        const Cue cue = subtitles.At(0, time);
        for (const Cue::Picture& picture : cue.pictures)
            Require(picture.pixels != nullptr);
    }
    subtitles.Restart();
    subtitles.At(0, 0);
    return 0;
}
