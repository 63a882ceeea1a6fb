// What a media file holds.
#pragma once

#include "platform/engines/ffmpeg/demuxer.h"
#include "platform/engines/playback/ntdv.h"

#include <optional>

namespace qv::playback {

struct SubtitleTrack {
    int stream = -1;     ///< Of the media file; or else
    std::u16string path; ///< of a file that lies beside it.
};

struct Contents {
    ffmpeg::MediaSource source;
    std::optional<int> videoStream;
    std::vector<int> audioStreams;
    std::vector<SubtitleTrack> subtitleTracks;
};

/// Fills in the contents and the engine's half of the record, or leaves both alone.
NTDV_RESULT Examine(std::u16string_view path, Contents& contents, NTDV_FILEINFO& info);

} // namespace qv::playback
