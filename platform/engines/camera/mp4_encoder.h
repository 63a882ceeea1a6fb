// Makes an MP4 stream of pictures and sound, in fragments of a second. It can be played up to the end of any
// fragment, so a full disk, a pulled card or a flat battery costs no more than that second.
#pragma once

#include "platform/binary.h"
#include "platform/engines/camera/ntcam.h"
#include "platform/engines/ffmpeg/ffmpeg.h"
#include "platform/graphics/pixels.h"
#include "platform/sound/frames.h"

namespace qv::camera {

class Mp4Encoder {
public:
    /// Without a mode there is only sound.
    bool Open(const DV_MODE_INFO* mode, NTCAM_AUDIO_TYPE audio);
    /// An Argb32 picture of the mode's size. Frame numbers rise, and may have gaps.
    bool AddPicture(const PixelView& picture, std::int64_t frame);
    /// AddSound takes exactly so many frames.
    int SoundLength() const { return m_sound.codec->frame_size; }
    bool AddSound(std::span<const SoundFrame> sound);
    bool Finish();

    /// The header or the whole fragments that have been made since the last call.
    Bytes TakeOutput();

private:
    struct Track {
        ffmpeg::CodecContext codec;
        ffmpeg::Frame frame{av_frame_alloc()};
        AVStream* stream = nullptr;
    };

    static int Collect(void* self, BYTE* bytes, int size);
    static void FreeOutput(AVIOContext* output);
    bool OpenVideo(const DV_MODE_INFO& mode);
    bool OpenSound(NTCAM_AUDIO_TYPE audio);
    bool OpenTrack(Track& track);
    /// Null drains the encoder.
    bool Encode(Track& track, const AVFrame* frame);

    Bytes m_bytes;
    std::unique_ptr<AVIOContext, ffmpeg::Freeing<FreeOutput>> m_output;
    std::unique_ptr<AVFormatContext, ffmpeg::Freeing<avformat_free_context>> m_format;
    Track m_video;
    Track m_sound;
    FrameCount m_soundPosition = 0;
    ffmpeg::ScaleContext m_toYuv;
    ffmpeg::Packet m_packet{av_packet_alloc()};
};

} // namespace qv::camera
