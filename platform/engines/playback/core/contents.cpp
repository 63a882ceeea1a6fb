/*
 * Examines a media file to find which tracks can be decoded, which subtitles go with it and how to
 * describe it to the caller. The file is opened and demuxed, its usable tracks are chosen, and the
 * describing functions fill in the caller's record from them. A file needs a usable picture or
 * sound track. Neither result is touched until the file has been accepted.
 */
#include "platform/engines/playback/core/contents.h"

#include "platform/storage/file_system.h"
#include "platform/text/case.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace qv::playback {
namespace {

using namespace ffmpeg;

constexpr std::size_t kMostTracks = NTDV_FILEINFO::kMostTracks;

// Limits a value to what the signed type of the same width holds, even when Number is unsigned, so
// that it stays positive for a reader that takes it as signed. For a WORD, 70000 gives 32767 and
// -1 gives 0.
template <typename Number>
Number Fitted(std::int64_t value)
{
    return static_cast<Number>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::make_signed_t<Number>>::max()));
}

std::vector<int> TracksOf(const Demuxer& demuxer, AVMediaType type)
{
    std::vector<int> streams = demuxer.StreamsOf(type);
    // A stream counts only if a decoder opens for it. The list is shortened after that, so that
    // streams without a decoder take no places from usable ones.
    std::erase_if(streams, [&](int stream) { return !demuxer.OpenDecoder(stream); });
    streams.resize(std::min(streams.size(), kMostTracks));
    return streams;
}

std::u16string FormatName(const AVFormatContext& format, const Contents& contents)
{
    struct Name {
        std::string_view demuxer;
        std::u16string_view audio;
        std::u16string_view video;
    };
    constexpr Name kNames[] = {
        {"asf", u"WMA", u"WMV"},  {"matroska", u"MKA", u"MKV"},    {"mov", u"M4A", u"MP4"},
        {"mpegts", u"TS", u"TS"}, {"mpegvideo", u"MPEG", u"MPEG"},
    };
    std::string_view demuxer = format.iformat->name;
    // FFmpeg may give several names separated by commas, such as "mov,mp4,m4a", and the first one
    // decides. That example becomes MP4 with a picture and M4A without. A demuxer missing from the
    // table, such as "avi", is shown as AVI.
    demuxer = demuxer.substr(0, demuxer.find(','));
    const auto name = std::ranges::find(kNames, demuxer, &Name::demuxer);
    if (name == std::end(kNames))
        return FromUtf8(ToUpper(demuxer));
    return std::u16string(contents.videoStream ? name->video : name->audio);
}

/// Its title, or its language, or its number.
std::u16string TrackName(const AVStream& stream, std::size_t index)
{
    for (const char* key : {"title", "language"}) {
        const AVDictionaryEntry* const entry = av_dict_get(stream.metadata, key, nullptr, 0);
        // An empty value counts as missing, and so does "und", the code for an undetermined
        // language. The next key is tried then.
        if (entry && *entry->value && entry->value != std::string_view("und"))
            return FromUtf8(entry->value);
    }
    return Format(u"#%d", index + 1);
}

void DescribeVideo(const Demuxer& demuxer, int index, NTDV_FILEINFO& info)
{
    AVStream& stream = demuxer.Stream(index);
    const AVRational pixelShape = av_guess_sample_aspect_ratio(&demuxer.Format(), &stream, nullptr);
    const AVRational rate = av_guess_frame_rate(&demuxer.Format(), &stream, nullptr);
    const int width = stream.codecpar->width;
    // The width as shown, not as stored: 720 pixels of shape 16:15 give 768, and the height stays.
    // The stored width is used when the shape is unknown. The lower limit of 1 keeps an extreme
    // shape from rounding the width to 0.
    info.width = pixelShape.num > 0
                     ? std::max<DWORD>(Fitted<WORD>(av_rescale(width, pixelShape.num, pixelShape.den)), 1)
                     : width;
    info.height = stream.codecpar->height;
    // 30000/1001 gives about 29.97. A rate with no valid denominator gives 0 instead of a division
    // by zero.
    info.frameRate = rate.den > 0 ? static_cast<float>(av_q2d(rate)) : 0;
}

void DescribeAudio(const Demuxer& demuxer, const Contents& contents, NTDV_FILEINFO& info)
{
    // Needs at least one audio stream, which Examine checks before the call. Channels and sample
    // rate are those of the first track, whatever the others have.
    const AVCodecParameters& first = *demuxer.Stream(contents.audioStreams.front()).codecpar;
    info.channels = Fitted<WORD>(first.ch_layout.nb_channels);
    info.sampleRate = first.sample_rate;
    // The file's own rate would count its cover and tags.
    if (!contents.videoStream && first.bit_rate > 0)
        info.bitRate = Fitted<DWORD>(first.bit_rate);
    for (const int stream : contents.audioStreams) {
        // The count is also the index, so each name stands at the same place as its stream in the
        // list. The limit in TracksOf bounds it.
        info.audioTrackNames[info.audioTrackCount] = TrackName(demuxer.Stream(stream), info.audioTrackCount);
        ++info.audioTrackCount;
    }
}

/// "Film.srt" and "Film.en.ass" belong to "Film.avi", and are called "srt" and "en.ass".
void FindSubtitles(const Demuxer& demuxer, std::u16string_view path, Contents& contents, NTDV_FILEINFO& info)
{
    constexpr std::u16string_view kExtensions[] = {u".srt", u".ass", u".ssa", u".smi", u".sub", u".vtt"};
    // Extends both lists together, so that a name and its track have the same index. Tracks beyond
    // the limit are left out; embedded ones are added first and so take precedence over files.
    const auto add = [&](SubtitleTrack track, std::u16string_view name) {
        if (info.subtitleTrackCount < kMostTracks) {
            contents.subtitleTracks.push_back(std::move(track));
            info.subtitleTrackNames[info.subtitleTrackCount++] = name;
        }
    };
    for (const int stream : TracksOf(demuxer, AVMEDIA_TYPE_SUBTITLE))
        add({.stream = stream}, TrackName(demuxer.Stream(stream), info.subtitleTrackCount));

    // Without a separator the search gives npos, and adding 1 wraps to 0: the folder is then empty
    // and the whole path is the name.
    const std::u16string folder(path.substr(0, path.find_last_of(u"\\/") + 1));
    const std::u16string_view name = path.substr(folder.size());
    // The dot belongs to the stem, so that "Film." finds "Film.srt" but not "Films.srt". A name
    // without a dot is used whole.
    const std::u16string stem = std::u16string(name.substr(0, name.rfind(u'.'))) + u'.';
    for (const FileInfo& file : FindFiles(folder + stem + u'*')) {
        const auto isOfKind = [&](std::u16string_view extension) { return EndsWithNoCase(file.name, extension); };
        // The pattern also finds "Film.avi" itself, which the list of extensions sorts out.
        // Limiting the start to the name's length keeps substr from throwing if a found name is
        // shorter than the stem.
        if (!file.IsFolder() && std::ranges::any_of(kExtensions, isOfKind))
            add({.path = folder + file.name}, file.name.substr(std::min(stem.size(), file.name.size())));
    }
}

} // namespace

NTDV_RESULT Examine(std::u16string_view path, Contents& contents, NTDV_FILEINFO& info)
{
    Contents found{.source = MediaSource::FromFile(path)};
    if (!found.source)
        return NTDV_RESULT_OPEN_FAILED;
    const std::unique_ptr<Demuxer> demuxer = Demuxer::Open(found.source);
    if (!demuxer)
        return NTDV_RESULT_UNSUPPORTED;
    found.audioStreams = TracksOf(*demuxer, AVMEDIA_TYPE_AUDIO);
    // Of several pictures, only the first that can be decoded is kept.
    if (const std::vector<int> videos = TracksOf(*demuxer, AVMEDIA_TYPE_VIDEO); !videos.empty())
        found.videoStream = videos.front();
    if (!found.videoStream && found.audioStreams.empty())
        return NTDV_RESULT_UNSUPPORTED;

    // The record may still describe another file. The track counts must be 0 here because the
    // functions below use them as indexes, and the other fields would keep old values for a file
    // without sound or picture.
    info.width = info.height = info.sampleRate = info.audioTrackCount = info.subtitleTrackCount = info.channels = 0;
    info.frameRate = 0;
    info.formatName = FormatName(demuxer->Format(), found);
    info.duration = Fitted<DWORD>(demuxer->Duration() / kMillisecond);
    // The rate of the whole file. It must be set before DescribeAudio, which replaces it with the
    // track's own rate when there is only sound.
    info.bitRate = Fitted<DWORD>(demuxer->Format().bit_rate);
    if (!found.audioStreams.empty())
        DescribeAudio(*demuxer, found, info);
    if (found.videoStream) {
        DescribeVideo(*demuxer, *found.videoStream, info);
        // Subtitles are looked for only beside a picture, so a file with sound alone keeps a count
        // of 0.
        FindSubtitles(*demuxer, path, found, info);
    }
    contents = std::move(found);
    return NTDV_RESULT_OK;
}

} // namespace qv::playback
