// The decoded frames of one stream, each with a time that can be trusted.
#pragma once

#include "platform/engines/ffmpeg/demuxer.h"

#include <optional>

namespace qv::ffmpeg {

struct TimedFrame {
    Frame frame; ///< Null at the end of the stream.
    Microseconds start = 0;
    Microseconds end = 0;

    explicit operator bool() const { return frame != nullptr; }
};

/// It reads the file by itself, so that sound and pictures never wait for each other, however a file
/// interleaves them. Damaged packets are skipped.
class StreamReader {
public:
    StreamReader(MediaSource source, int stream) : m_source(std::move(source)), m_stream(stream) {}

    int StreamIndex() const { return m_stream; }

    /// The frame that holds that time, or else the nearest. It gives up as soon as `wanted` is false.
    TimedFrame Seek(
        Microseconds time, const std::function<bool()>& wanted = [] { return true; });
    /// After a Seek.
    TimedFrame Next();
    /// The frames ended because the storage failed to read the file, not at its end.
    bool ReadFailed() const { return m_openFailedToRead || (m_demuxer && m_demuxer->ReadFailed()); }

    /// Sees the packets of the file's other streams go by.
    std::function<void(const Demuxer& demuxer, const AVPacket& packet)> onOtherPacket;
    /// Called whenever the packets go on from another place.
    std::function<void()> onJump;

private:
    bool Rewind();
    bool JumpTo(Microseconds time);
    void StartOver(Microseconds time);
    TimedFrame FrameAtOrBefore(Microseconds time, const std::function<bool()>& wanted);
    void SendPacket();
    TimedFrame Timed(Frame frame);
    Microseconds DurationOf(const AVFrame& frame) const;
    bool IsBreak(Microseconds start) const;

    MediaSource m_source;
    int m_stream;
    std::unique_ptr<Demuxer> m_demuxer;
    CodecContext m_decoder;
    Packet m_packet{av_packet_alloc()};

    bool m_openFailedToRead = false;
    bool m_untouched = false;
    bool m_needsKeyFrame = false;
    bool m_draining = false;
    Microseconds m_jumpedTo = 0;
    /// Where the last frame ended; nothing after a jump.
    std::optional<Microseconds> m_expected;
    /// Added to the file's times, to close the breaks in them.
    Microseconds m_shift = 0;
};

} // namespace qv::ffmpeg
