// The subtitles of one video: what each track says when.
#pragma once

#include "platform/engines/playback/core/contents.h"
#include "platform/graphics/surface.h"

#include <map>

namespace qv::playback {

/// What a track shows for a time: a text, or pictures.
struct Cue {
    struct Picture {
        std::shared_ptr<const Surface> pixels;
        RECT place; ///< On the canvas.
    };

    ffmpeg::Microseconds end = 0;
    bool endsAtNextCue = false;
    std::u16string text;
    std::vector<Picture> pictures;
    SIZE canvas; ///< Empty for that of the video.
};

class Subtitles {
public:
    /// The code page is for text that is not Unicode.
    Subtitles(const std::vector<SubtitleTrack>& tracks, UINT codePage);

    /// Takes the packets of the tracks inside the file as they go by, so that any can be shown at once.
    void Offer(const ffmpeg::Demuxer& demuxer, const AVPacket& packet);
    /// Forgets those cues: a seek brings them again.
    void Restart();

    /// Everything that the track shows at that time, as one cue.
    Cue At(int track, ffmpeg::Microseconds time);

private:
    struct Track {
        SubtitleTrack origin;
        ffmpeg::CodecContext decoder;
        std::multimap<ffmpeg::Microseconds, Cue> cues; ///< By their start.
        bool loaded = false;
    };

    void LoadFile(Track& track) const;
    void Decode(Track& track, const AVPacket& packet, ffmpeg::Microseconds time) const;

    std::vector<Track> m_tracks;
    UINT m_codePage;
};

} // namespace qv::playback
