// Playing a clip must cost little more processor time than only decoding and scaling it.
#include "host/bench/compare.h"
#include "platform/engines/playback/ntdv.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/storage/host_path.h"
#include "platform/text/format.h"

#include <sys/resource.h>

#include <cstdlib>

namespace {

constexpr std::u16string_view kClip = u"\\NandFlash\\Clip.mp4";

/// Gives its path on the host.
const std::string& MakeClip()
{
    // Runs once, at the first call, and later calls get the same path. An empty path means that
    // ffmpeg failed.
    static const std::string clip = [] {
        const std::string path = qv::platform::HostPath(kClip).value();
        const std::string command = "ffmpeg -v error -nostdin -y -f lavfi -i testsrc2=s=1280x720:r=30:d=8 -f lavfi -i "
                                    "sine=d=8 -ac 2 -c:v libx264 -preset veryfast -b:v 4M '"
                                    + path + "'";
        return std::system(command.c_str()) == 0 ? path : "";
    }();
    return clip;
}

// User and system time together, in seconds. For RUSAGE_CHILDREN, it covers only children that
// have ended and been waited for.
double ProcessorSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    // 2 seconds and 500000 microseconds give 2.5.
    const auto seconds = [](timeval time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Play(benchmark::State& state)
{
    constexpr DWORD kPollMs = 100;
    const HMODULE engine = LoadLibrary(u"NTDV.dll");
    const auto playFile = GetProcAddress<decltype(NTDV_PlayFile)>(engine, "NTDV_PlayFile");
    const auto getNotify = GetProcAddress<decltype(NTDV_GetNotify)>(engine, "NTDV_GetNotify");
    // Called before the loop, so that making the clip is not measured. Its result is not needed
    // here, since the engine takes the path within the platform and not the one on the host.
    MakeClip();
    for ([[maybe_unused]] auto _ : state) {
        // The time of the whole process is read, so that work on the engine's own threads counts
        // too.
        const double before = ProcessorSeconds(RUSAGE_SELF);
        NTDV_FILEINFO info{.showVideo = true};
        if (!playFile || playFile(kClip, info, 0, 0) != NTDV_RESULT_OK)
            return state.SkipWithError("the clip does not play");
        // Sleeping between the questions keeps the waiting itself from adding noticeable processor
        // time to the result.
        while (getNotify() != NTDV_NOTIFY_PLAY_COMPLETE)
            Sleep(kPollMs);
        state.SetIterationTime(ProcessorSeconds(RUSAGE_SELF) - before);
    }
}

void DecodeAndScale(benchmark::State& state)
{
    // The null output discards the frames, so that decoding, scaling and conversion remain. The
    // sound is decoded as well, since nothing turns it off.
    const std::string command = qv::Format(
        "ffmpeg -v error -nostdin -i '%s' -vf scale=800:480:flags=bilinear -pix_fmt bgra -f null -", MakeClip());
    for ([[maybe_unused]] auto _ : state) {
        const double before = ProcessorSeconds(RUSAGE_CHILDREN);
        // std::system waits for the command, so its time has been added to that of the children
        // when it is read below.
        if (std::system(command.c_str()) != 0)
            return state.SkipWithError("ffmpeg failed");
        state.SetIterationTime(ProcessorSeconds(RUSAGE_CHILDREN) - before);
    }
}

// Each side hands in its own seconds for every pass, because one spends them in this process and
// the other in child processes.
const qv::Comparison kPlayback("playing 720p H.264 / ffmpeg decoding and scaling it", 1.5, Play, DecodeAndScale,
                               qv::Comparison::Clock::Manual);

} // namespace
