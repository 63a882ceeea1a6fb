// FFmpeg's headers, and owners for its objects.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <type_traits>

namespace qv::ffmpeg {

/// FFmpeg's own unit of time.
using Microseconds = std::int64_t;
// AV_TIME_BASE is 1,000,000, so a millisecond is 1000.
inline constexpr Microseconds kSecond = AV_TIME_BASE;
inline constexpr Microseconds kMillisecond = kSecond / 1000;

// Makes a deleter for unique_ptr out of one of the library's free functions.
template <auto Free>
struct Freeing {
    template <typename Object>
    void operator()(Object* object) const
    {
        // Some of these functions, such as av_frame_free, take the pointer's address and null it;
        // others, such as sws_freeContext, take the pointer. Here only the local copy is nulled.
        if constexpr (std::is_invocable_v<decltype(Free), Object**>)
            Free(&object);
        else
            Free(object);
    }
};

using Frame = std::unique_ptr<AVFrame, Freeing<av_frame_free>>;
using Packet = std::unique_ptr<AVPacket, Freeing<av_packet_free>>;
using CodecContext = std::unique_ptr<AVCodecContext, Freeing<avcodec_free_context>>;
using ScaleContext = std::unique_ptr<SwsContext, Freeing<sws_freeContext>>;
using ResampleContext = std::unique_ptr<SwrContext, Freeing<swr_free>>;

} // namespace qv::ffmpeg
