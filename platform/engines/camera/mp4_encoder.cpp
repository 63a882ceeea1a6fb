/*
 * Encodes pictures as H.264 and sound as AAC or MP3, and muxes both into a fragmented MP4 in
 * memory. Open makes the muxer, then the tracks, then writes the header. The Add methods each fill
 * their track's one reused frame and hand it to Encode, which writes the packets that result. The
 * muxer's bytes gather in m_bytes through Collect until TakeOutput moves them out, and Finish
 * comes last because it drains the encoders.
 */
#include "platform/engines/camera/mp4_encoder.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <utility>

namespace qv::camera {

using namespace ffmpeg;

namespace {

CodecContext NewEncoder(AVCodecID id)
{
    const AVCodec* const codec = avcodec_find_encoder(id);
    return CodecContext(codec ? avcodec_alloc_context3(codec) : nullptr);
}

} // namespace

bool Mp4Encoder::Open(const DV_MODE_INFO* mode, NTCAM_AUDIO_TYPE audio)
{
    constexpr int kBufferSize = 64 * 1024;
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* format = nullptr;
    avformat_alloc_output_context2(&format, nullptr, "mp4", nullptr);
    m_format.reset(format);
    m_output.reset(avio_alloc_context(static_cast<BYTE*>(av_malloc(kBufferSize)), kBufferSize, 1, this, nullptr,
                                      Collect, nullptr));
    if (!format || !m_output || (mode && !OpenVideo(*mode)) || !OpenSound(audio))
        return false;
    format->pb = m_output.get();
    // The output has no seek function, so nothing can be filled in afterwards: empty_moov writes a
    // header that only describes the tracks, and each video key frame opens a new fragment.
    av_opt_set(format->priv_data, "movflags", "empty_moov+default_base_moof+frag_keyframe", 0);
    // Sound alone has no video key frames to cut at, so time cuts the fragments instead.
    if (!mode)
        av_opt_set_int(format->priv_data, "frag_duration", kSecond, 0);
    return avformat_write_header(format, nullptr) >= 0;
}

bool Mp4Encoder::OpenVideo(const DV_MODE_INFO& mode)
{
    m_video.codec = NewEncoder(AV_CODEC_ID_H264);
    m_toYuv.reset(sws_getContext(mode.width, mode.height, AV_PIX_FMT_RGB32, mode.width, mode.height, AV_PIX_FMT_YUV420P,
                                 SWS_FAST_BILINEAR, nullptr, nullptr, nullptr));
    if (!m_video.codec || !m_toYuv)
        return false;
    AVCodecContext& codec = *m_video.codec;
    m_video.frame->width = codec.width = mode.width;
    m_video.frame->height = codec.height = mode.height;
    m_video.frame->format = codec.pix_fmt = AV_PIX_FMT_YUV420P;
    codec.colorspace = AVCOL_SPC_SMPTE170M;
    codec.framerate = {static_cast<int>(mode.framesPerSecond), 1};
    codec.time_base = av_inv_q(codec.framerate);
    codec.rc_max_rate = codec.bit_rate = codec.rc_buffer_size = static_cast<int>(mode.kilobitsPerSecond) * 1000;
    av_opt_set(codec.priv_data, "preset", "ultrafast", 0);
    av_opt_set(codec.priv_data, "tune", "zerolatency", 0);
    av_opt_set(codec.priv_data, "forced-idr", "1", 0);
    return OpenTrack(m_video);
}

bool Mp4Encoder::OpenSound(NTCAM_AUDIO_TYPE audio)
{
    constexpr int kBitsPerSecond = 96'000;
    m_sound.codec = NewEncoder(audio == NTCAM_AUDIO_MP3 ? AV_CODEC_ID_MP3 : AV_CODEC_ID_AAC);
    if (!m_sound.codec)
        return false;
    AVCodecContext& codec = *m_sound.codec;
    av_channel_layout_default(&codec.ch_layout, 2);
    av_channel_layout_copy(&m_sound.frame->ch_layout, &codec.ch_layout);
    m_sound.frame->format = codec.sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec.sample_rate = kSampleRate;
    codec.time_base = {1, kSampleRate};
    codec.bit_rate = kBitsPerSecond;
    av_opt_set(codec.priv_data, "aac_coder", "fast", 0);
    return OpenTrack(m_sound);
}

bool Mp4Encoder::OpenTrack(Track& track)
{
    // Puts the codec's setup data in the file header instead of the packets, and has to be set
    // before the codec is opened.
    track.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    track.stream = avformat_new_stream(m_format.get(), nullptr);
    if (!track.stream || avcodec_open2(track.codec.get(), nullptr, nullptr) < 0)
        return false;
    track.stream->time_base = track.codec->time_base;
    track.frame->nb_samples = track.codec->frame_size;
    return avcodec_parameters_from_context(track.stream->codecpar, track.codec.get()) >= 0
           && av_frame_get_buffer(track.frame.get(), 0) >= 0;
}

bool Mp4Encoder::AddPicture(const PixelView& picture, std::int64_t frame)
{
    AVFrame& yuv = *m_video.frame;
    // The encoder may still refer to the last picture's buffer. The frame then gets a new one, but
    // keeps its pts for the comparison below.
    if (av_frame_make_writable(&yuv) < 0)
        return false;
    const BYTE* const planes[AV_NUM_DATA_POINTERS] = {picture.bits};
    const int pitches[AV_NUM_DATA_POINTERS] = {picture.pitch};
    sws_scale(m_toYuv.get(), planes, pitches, 0, picture.height, yuv.data, yuv.linesize);
    // Each second begins with a key frame, and so with a fragment, however many frames were left out.
    const int perSecond = m_video.codec->framerate.num;
    // Until the next line, pts is still the last frame's number. At 30 a second, frame 31 after
    // frame 28 compares 1 with 0 and becomes a key frame. So does the first picture, as a new
    // frame's pts is a huge negative number.
    yuv.pict_type = frame / perSecond != yuv.pts / perSecond ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    yuv.pts = frame;
    return Encode(m_video, &yuv);
}

bool Mp4Encoder::AddSound(std::span<const SoundFrame> sound)
{
    constexpr float kFullScale = 1 << 15;
    AVFrame& planes = *m_sound.frame;
    if (av_frame_make_writable(&planes) < 0)
        return false;
    for (int i = 0; i < planes.nb_samples; ++i) {
        reinterpret_cast<float*>(planes.data[0])[i] = sound[i].left / kFullScale;
        reinterpret_cast<float*>(planes.data[1])[i] = sound[i].right / kFullScale;
    }
    // The time base is one sample, so blocks of 1024 start at 0, 1024 and 2048.
    planes.pts = std::exchange(m_soundPosition, m_soundPosition + planes.nb_samples);
    return Encode(m_sound, &planes);
}

bool Mp4Encoder::Finish()
{
    return (!m_video.codec || Encode(m_video, nullptr)) && Encode(m_sound, nullptr)
           && av_write_trailer(m_format.get()) >= 0;
}

bool Mp4Encoder::Encode(Track& track, const AVFrame* frame)
{
    if (avcodec_send_frame(track.codec.get(), frame) < 0)
        return false;
    while (avcodec_receive_packet(track.codec.get(), m_packet.get()) >= 0) {
        m_packet->stream_index = track.stream->index;
        // One frame in the codec's time base, so it must be set before the rescaling. From 1/30 to
        // a stream base of 1/15360 it would become 512.
        if (&track == &m_video)
            m_packet->duration = 1;
        av_packet_rescale_ts(m_packet.get(), track.codec->time_base, track.stream->time_base);
        if (av_interleaved_write_frame(m_format.get(), m_packet.get()) < 0)
            return false;
    }
    return true;
}

Bytes Mp4Encoder::TakeOutput()
{
    avio_flush(m_output.get());
    return std::exchange(m_bytes, {});
}

int Mp4Encoder::Collect(void* self, BYTE* bytes, int size)
{
    Bytes& collected = static_cast<Mp4Encoder*>(self)->m_bytes;
    collected.insert(collected.end(), bytes, bytes + size);
    return size;
}

void Mp4Encoder::FreeOutput(AVIOContext* output)
{
    // The muxer may have replaced the buffer that Open gave it, so the current one is freed, and
    // freed first, since avio_context_free leaves it alone.
    av_freep(&output->buffer);
    avio_context_free(&output);
}

} // namespace qv::camera
