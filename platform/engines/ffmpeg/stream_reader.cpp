/*
 * Seek jumps to a place before the wanted time and decodes forward to the frame that holds it;
 * Next goes on from there, feeding packets until the decoder gives a frame. Each frame is timed
 * against the end of the one before, which closes breaks in the file's times. Jumps and rewinds
 * both pass through StartOver, so no state of the old place survives.
 */
#include "platform/engines/ffmpeg/stream_reader.h"

#include <algorithm>

namespace qv::ffmpeg {

TimedFrame StreamReader::Seek(Microseconds time, const std::function<bool()>& wanted)
{
    TimedFrame frame = FrameAtOrBefore(time, wanted);
    // A frame's end is not part of it: with frames of 40 ms, 80 ms is held by the one that starts
    // there. If the stream ends first, its last frame is the answer.
    while (frame && frame.end <= time && wanted()) {
        TimedFrame next = Next();
        if (!next)
            break;
        frame = std::move(next);
    }
    return frame;
}

TimedFrame StreamReader::FrameAtOrBefore(Microseconds time, const std::function<bool()>& wanted)
{
    // A sound decoder needs a run-up, and formats without an index overshoot: then go further back.
    constexpr Microseconds kRunUp = 200 * kMillisecond;
    if (!m_decoder && !Rewind())
        return {};
    const bool isSound = m_decoder->codec_type == AVMEDIA_TYPE_AUDIO;
    // The lead grows over 0, 1, 4 and 13 seconds for pictures, and over 0.2, 1.6 and 5.8 for
    // sound. Once it reaches `time`, reading from the start is all that remains.
    for (Microseconds lead = isSound ? kRunUp : 0; lead < time && wanted(); lead = 3 * lead + kSecond) {
        if (!JumpTo(time - lead))
            continue;
        if (TimedFrame frame = Next(); frame && frame.start <= time)
            return frame;
    }
    // A reader that has just been rewound and has read no packet is not opened again.
    return wanted() && (m_untouched || Rewind()) ? Next() : TimedFrame{};
}

bool StreamReader::Rewind()
{
    // Not every format can seek to its very first frame.
    m_decoder.reset();
    m_demuxer = Demuxer::Open(m_source, kMediaFormats, &m_openFailedToRead);
    if (m_demuxer && m_packet && m_stream < static_cast<int>(m_demuxer->Format().nb_streams))
        m_decoder = m_demuxer->OpenDecoder(m_stream);
    StartOver(0);
    // The first frame is expected at 0, so a first stamp of 100 seconds counts as a break and is
    // shifted to 0. Both values must follow StartOver, which clears them.
    m_expected = 0;
    m_untouched = true;
    return m_decoder != nullptr;
}

bool StreamReader::JumpTo(Microseconds time)
{
    // Drops frames of the old place and lets a decoder that was drained take packets again.
    avcodec_flush_buffers(m_decoder.get());
    StartOver(time);
    // Pictures before the first key frame would refer to ones that were never decoded.
    m_needsKeyFrame = m_decoder->codec_type == AVMEDIA_TYPE_VIDEO;
    return m_demuxer->Seek(time);
}

void StreamReader::StartOver(Microseconds time)
{
    m_untouched = m_needsKeyFrame = m_draining = false;
    m_jumpedTo = time;
    m_expected.reset();
    m_shift = 0;
    if (onJump)
        onJump();
}

TimedFrame StreamReader::Next()
{
    constexpr int kMostFaultsAtTheEnd = 16;
    Frame frame(av_frame_alloc());
    for (int faults = 0; frame && m_decoder && faults < kMostFaultsAtTheEnd;) {
        const int result = avcodec_receive_frame(m_decoder.get(), frame.get());
        if (result >= 0)
            return Timed(std::move(frame));
        if (result == AVERROR_EOF)
            break;
        // Faults count only once the packets have run out. Until then each round sends another
        // packet, so the file's end bounds the loop.
        if (m_draining)
            ++faults;
        else
            SendPacket();
    }
    return {};
}

void StreamReader::SendPacket()
{
    m_untouched = false;
    while (m_demuxer->Read(*m_packet)) {
        if (m_packet->stream_index != m_stream) {
            if (onOtherPacket)
                onOtherPacket(*m_demuxer, *m_packet);
        } else if (m_packet->size > 0 && (!m_needsKeyFrame || m_packet->flags & AV_PKT_FLAG_KEY)) {
            m_needsKeyFrame = false;
            // The decoder has just run out of frames, so it has room. The result is ignored: a
            // packet that it refuses is skipped.
            avcodec_send_packet(m_decoder.get(), m_packet.get());
            return;
        }
    }
    m_draining = true;
    // An empty packet makes the decoder give out the frames that it still holds.
    avcodec_send_packet(m_decoder.get(), nullptr);
}

TimedFrame StreamReader::Timed(Frame frame)
{
    Microseconds start = m_expected.value_or(m_jumpedTo);
    if (frame->best_effort_timestamp != AV_NOPTS_VALUE) {
        const Microseconds stamped = m_demuxer->TimeOf(m_stream, frame->best_effort_timestamp);
        // If 5,000,000 is expected and the stamp is 100,000, the shift becomes 4,900,000 and the
        // frame starts at 5,000,000. A following stamp of 140,000 then gives 5,040,000.
        if (IsBreak(stamped + m_shift))
            m_shift = start - stamped;
        start = stamped + m_shift;
    }
    m_expected = start + DurationOf(*frame);
    return {std::move(frame), start, *m_expected};
}

Microseconds StreamReader::DurationOf(const AVFrame& frame) const
{
    constexpr Microseconds kUsualPicture = 40 * kMillisecond;
    constexpr Microseconds kLongestPicture = 10 * kSecond;
    if (frame.sample_rate > 0)
        return frame.nb_samples * kSecond / frame.sample_rate;
    const AVRational rate = av_guess_frame_rate(&m_demuxer->Format(), &m_demuxer->Stream(m_stream), nullptr);
    const Microseconds period = rate.num > 0 ? kSecond * rate.den / rate.num : 0;
    // A rate of 25 gives 40,000, while one of 90000 gives 11, which is too short to be believed
    // and is replaced by the usual length.
    return period >= kMillisecond && period <= kLongestPicture ? period : kUsualPicture;
}

/// Joined recordings start their times anew, and damage can put them anywhere.
bool StreamReader::IsBreak(Microseconds start) const
{
    constexpr Microseconds kLongestGapInJoinable = 10 * kSecond;
    constexpr Microseconds kLongestGap = 60 * kSecond;
    if (!m_expected)
        return false;
    const bool mayBeJoined = m_demuxer->Format().iformat->flags & AVFMT_TS_DISCONT;
    const Microseconds gap = start - *m_expected;
    // Small steps back and moderate gaps are kept as they are. A gap of 5 seconds is a break only
    // if it leads more than a second past the file's duration; an unknown duration counts as 0
    // there.
    return gap < -kSecond || gap > (mayBeJoined ? kLongestGapInJoinable : kLongestGap)
           || (gap > kSecond && start > m_demuxer->Duration() + kSecond);
}

} // namespace qv::ffmpeg
