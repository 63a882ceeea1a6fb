/*
 * Turns subtitle packets into cues, sorted by their start, and gathers those that cover a given
 * time. Tracks inside the video are fed packet by packet through Offer and emptied by Restart; a
 * file beside it is read whole when At first asks for its track. Both ways end in Decode, which
 * settles how long a cue lasts. There is no lock, so one thread at a time may use a Subtitles.
 */
#include "platform/engines/playback/core/subtitles.h"

#include "platform/scope_exit.h"
#include "platform/text/code_page.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace qv::playback {
namespace {

using namespace ffmpeg;

constexpr const char* kSubtitleFormats = "ass,microdvd,sami,srt,subviewer,subviewer1,webvtt";
constexpr std::uint64_t kLargestSubtitleFile = 16 << 20;
// No cue is stored with a longer span, which lets At look back just this far.
constexpr Microseconds kLongestCue = 60 * kSecond;

/// The decoders give every text as a line of ASS: fields, then the text with its styling in braces.
std::u16string PlainText(std::string_view line)
{
    constexpr int kFieldsBeforeText = 8;
    // Commas within the text survive, as just eight fields are cut: "0,0,Default,,0,0,0,,{\i1}Hi,
    // you" gives "Hi, you". Without a comma, npos + 1 is 0 and nothing is removed.
    for (int field = 0; field < kFieldsBeforeText; ++field)
        line.remove_prefix(line.find(',') + 1);
    std::string text;
    while (!line.empty()) {
        std::size_t taken = 1;
        // A brace that is not closed counts as text.
        if (line.front() == '{' && line.find('}') != line.npos) {
            taken = line.find('}') + 1;
        } else if (line.starts_with("\\N") || line.starts_with("\\n") || line.starts_with("\\h")) {
            text += line[1] == 'h' ? ' ' : '\n';
            taken = 2;
        } else {
            text += line.front();
        }
        line.remove_prefix(taken);
    }
    // For a blank text npos + 1 is 0 again, and all of it goes.
    text.erase(text.find_last_not_of(" \r\n") + 1);
    return FromUtf8(text);
}

void AppendLine(std::u16string& text, std::u16string_view line)
{
    if (!text.empty() && !line.empty())
        text += u'\n';
    text += line;
}

Cue::Picture PictureOf(const AVSubtitleRect& rect)
{
    auto surface = std::make_shared<Surface>(SIZE{rect.w, rect.h}, PixelFormat::Argb32);
    const PixelView pixels = surface->Pixels();
    const auto* const palette = reinterpret_cast<const DWORD*>(rect.data[1]);
    // Goes row by row, as linesize may be larger than the width.
    for (int y = 0; y < pixels.height; ++y) {
        std::ranges::transform(std::span(rect.data[0] + y * rect.linesize[0], pixels.width), pixels.Row<DWORD>(y),
                               [palette](BYTE index) { return palette[index]; });
    }
    return {std::move(surface), {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h}};
}

/// The decoders of text refuse what is not UTF-8.
Packet AsUtf8(const AVCodecContext& decoder, const AVPacket& packet, UINT codePage)
{
    // MOV_TEXT packets begin with a binary length, which a conversion could spoil.
    const bool isPlainText =
        decoder.codec_descriptor->props & AV_CODEC_PROP_TEXT_SUB && decoder.codec_id != AV_CODEC_ID_MOV_TEXT;
    const std::string_view bytes = AsChars(std::span(packet.data, packet.size));
    // Text that survives the round trip was UTF-8 already. The GBK bytes D6 D0 do not, and are
    // converted from the code page.
    if (!isPlainText || ToUtf8(FromUtf8(bytes)) == bytes)
        return Packet(av_packet_clone(&packet));
    const std::string text = ToUtf8(MultiByteToWideChar(codePage, bytes));
    Packet converted(av_packet_alloc());
    if (!converted || av_new_packet(converted.get(), static_cast<int>(text.size())) < 0)
        return nullptr;
    // Carries over the packet's times and duration, which lie outside its data.
    av_packet_copy_props(converted.get(), &packet);
    std::ranges::copy(text, converted->data);
    return converted;
}

} // namespace

Subtitles::Subtitles(const std::vector<SubtitleTrack>& tracks, UINT codePage) : m_codePage(codePage)
{
    for (const SubtitleTrack& track : tracks)
        m_tracks.push_back({.origin = track});
}

void Subtitles::Offer(const Demuxer& demuxer, const AVPacket& packet)
{
    // The track of a file beside the video has stream -1 by default, which matches no packet.
    const auto track =
        std::ranges::find(m_tracks, packet.stream_index, [](const Track& each) { return each.origin.stream; });
    if (track == m_tracks.end() || packet.pts == AV_NOPTS_VALUE)
        return;
    if (!track->decoder)
        track->decoder = demuxer.OpenDecoder(packet.stream_index);
    const Microseconds time = demuxer.TimeOf(packet.stream_index, packet.pts);
    // A packet at 300 s drops the cues that ended before 240 s, so a long film does not pile them
    // up.
    std::erase_if(track->cues, [&](const auto& cue) { return cue.second.end < time - kLongestCue; });
    Decode(*track, packet, time);
}

void Subtitles::Restart()
{
    for (Track& track : m_tracks) {
        // The packets read after a seek would add the same cues twice. A file beside the video is
        // loaded once, so its cues must stay.
        if (track.origin.path.empty())
            track = {.origin = track.origin};
    }
}

void Subtitles::LoadFile(Track& track) const
{
    const MediaSource source = MediaSource::FromFile(track.origin.path);
    const auto demuxer = source.size <= kLargestSubtitleFile ? Demuxer::Open(source, kSubtitleFormats) : nullptr;
    const Packet packet(av_packet_alloc());
    if (!demuxer || !packet || demuxer->Format().nb_streams == 0)
        return;
    demuxer->Format().start_time = 0; // its times are the video's, wherever its first cue lies
    track.decoder = demuxer->OpenDecoder(0);
    while (demuxer->Read(*packet))
        Decode(track, *packet, demuxer->TimeOf(0, packet->pts));
}

void Subtitles::Decode(Track& track, const AVPacket& packet, Microseconds time) const
{
    const Packet input = track.decoder ? AsUtf8(*track.decoder, packet, m_codePage) : nullptr;
    AVSubtitle subtitle{};
    int decoded = 0;
    if (!input || avcodec_decode_subtitle2(track.decoder.get(), &subtitle, &decoded, input.get()) < 0 || !decoded)
        return;
    const ScopeExit release([&] { avsubtitle_free(&subtitle); });

    const Microseconds start = time + subtitle.start_display_time * kMillisecond;
    // Must come before the new cue is stored, or it would find that one. A picture from 10 s, set
    // to last until 70, ends at 14 when the next cue starts there. A subtitle without any rects
    // also ends the one before it.
    if (const auto later = track.cues.upper_bound(start); later != track.cues.begin()) {
        if (Cue& previous = std::prev(later)->second; previous.endsAtNextCue)
            previous.end = std::min(previous.end, start);
    }
    // A length of 0 means that none is given: such a cue gets 60 s, and so does one that claims
    // more. Both then give way to the next cue, while a text with a usable length keeps it, so
    // that overlapping lines show together.
    const Microseconds length = subtitle.end_display_time * kMillisecond;
    Cue cue{.end = time + (length > 0 ? std::min(length, kLongestCue) : kLongestCue),
            .canvas = {track.decoder->width, track.decoder->height}};
    for (const AVSubtitleRect* rect : std::span(subtitle.rects, subtitle.num_rects)) {
        if (rect->type == SUBTITLE_BITMAP && rect->data[0] && rect->data[1])
            cue.pictures.push_back(PictureOf(*rect));
        else if (rect->ass)
            AppendLine(cue.text, PlainText(rect->ass));
    }
    cue.endsAtNextCue = length == 0 || length > kLongestCue || !cue.pictures.empty();
    track.cues.emplace(start, std::move(cue));
}

Cue Subtitles::At(int index, Microseconds time)
{
    Cue shown;
    if (index < 0 || index >= std::ssize(m_tracks))
        return shown;
    Track& track = m_tracks[index];
    // Marked as loaded before the attempt, so a file that cannot be read is not tried again for
    // every picture.
    if (!track.origin.path.empty() && !std::exchange(track.loaded, true))
        LoadFile(track);
    // At 100 s this visits the cues that start from 40 s up to and including 100 s.
    for (auto entry = track.cues.lower_bound(time - kLongestCue); entry != track.cues.upper_bound(time); ++entry) {
        const Cue& cue = entry->second;
        // The end is exclusive: a cue that ends at 14 s is gone at 14 s.
        if (cue.end <= time)
            continue;
        AppendLine(shown.text, cue.text);
        shown.pictures.insert(shown.pictures.end(), cue.pictures.begin(), cue.pictures.end());
        shown.canvas = cue.canvas;
    }
    return shown;
}

} // namespace qv::playback
