/*
 * Resamples decoded sound to 16-bit stereo at the device's rate. The resampler carries samples
 * over from one call to the next, so it is kept until the format, rate or channel count changes.
 */
#include "platform/engines/ffmpeg/sound_converter.h"

#include <algorithm>
#include <utility>

namespace qv::ffmpeg {

std::vector<SoundFrame> SoundConverter::Convert(const AVFrame& sound)
{
    const std::tuple shape(sound.format, sound.sample_rate, sound.ch_layout.nb_channels);
    if (std::exchange(m_preparedFor, shape) != shape)
        Prepare(sound);
    if (!m_context)
        return {};
    // This is an upper limit that includes samples held back earlier. The vector is then cut to
    // what was delivered, or to nothing on an error.
    std::vector<SoundFrame> frames(std::max(swr_get_out_samples(m_context.get(), sound.nb_samples), 0));
    auto* out = reinterpret_cast<BYTE*>(frames.data());
    frames.resize(std::max(swr_convert(m_context.get(), &out, static_cast<int>(frames.size()),
                                       const_cast<const BYTE**>(sound.extended_data), sound.nb_samples),
                           0));
    return frames;
}

void SoundConverter::Prepare(const AVFrame& sound)
{
    constexpr int kLowestRate = 1000;
    AVChannelLayout stereo{};
    av_channel_layout_default(&stereo, 2);
    AVChannelLayout layout = sound.ch_layout;
    // A layout without a native order is replaced by the usual one for its number of channels.
    if (layout.order != AV_CHANNEL_ORDER_NATIVE)
        av_channel_layout_default(&layout, layout.nb_channels);

    SwrContext* context = nullptr;
    swr_alloc_set_opts2(&context, &stereo, AV_SAMPLE_FMT_S16, kSampleRate, &layout,
                        static_cast<AVSampleFormat>(sound.format), sound.sample_rate, 0, nullptr);
    m_context.reset(context);
    // Very low rates would swell the output: at 1 Hz, 1024 samples would become 17 minutes.
    if (context && (sound.sample_rate < kLowestRate || swr_init(context) < 0))
        m_context.reset();
}

} // namespace qv::ffmpeg
