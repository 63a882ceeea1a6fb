// An open media file: its streams, and its packets in the order in which they are stored.
#pragma once

#include "platform/binary.h"
#include "platform/engines/ffmpeg/ffmpeg.h"

#include <functional>
#include <string>

namespace qv::ffmpeg {

/// Where a media file's bytes come from. FFmpeg is never allowed to open anything itself, so a file
/// cannot make it read another one.
struct MediaSource {
    /// Gives the number of bytes that it could read at that offset; 0 ends the file.
    std::function<std::size_t(std::uint64_t offset, std::span<BYTE> buffer)> read;
    std::uint64_t size = 0;
    /// Its extension helps to tell the format.
    std::string name;

    explicit operator bool() const { return read != nullptr; }
    /// A file of the device, which ends when its volume is pulled. False when it cannot be opened.
    static MediaSource FromFile(std::u16string_view path);
};

/// FFmpeg's names for the containers that the device plays.
inline constexpr const char* kMediaFormats =
    "aac,ape,asf,avi,flac,flv,matroska,mov,mp3,mpeg,mpegts,mpegvideo,ogg,rm,wav";

class Demuxer {
public:
    /// Null when the file is of none of the formats, or could not be read; `readFailed` tells the two apart.
    static std::unique_ptr<Demuxer> Open(MediaSource source, const char* formats = kMediaFormats,
                                         bool* readFailed = nullptr);

    AVFormatContext& Format() const { return *m_format; }
    AVStream& Stream(int index) const { return *m_format->streams[index]; }
    /// Those that can be decoded; a cover picture is no video.
    std::vector<int> StreamsOf(AVMediaType type) const;
    /// Null when there is none for the stream.
    CodecContext OpenDecoder(int stream) const;

    /// 0 when it is not known.
    Microseconds Duration() const;
    /// From the start of the file.
    Microseconds TimeOf(int stream, std::int64_t timestamp) const;

    /// False at the end, where the file is damaged beyond reading, and where the storage fails to read it.
    bool Read(AVPacket& packet);
    /// The storage failed to read the file, so what was read last was not its end.
    bool ReadFailed() const { return m_readFailed; }
    /// To somewhere near that time; most formats manage a key frame before it.
    bool Seek(Microseconds time);

private:
    static int ReadBytes(void* self, BYTE* buffer, int size);
    static std::int64_t SeekBytes(void* self, std::int64_t offset, int whence);
    static void FreeInput(AVIOContext* input);
    Microseconds StartTime() const;

    MediaSource m_source;
    std::int64_t m_offset = 0;
    bool m_readFailed = false;
    std::unique_ptr<AVIOContext, Freeing<FreeInput>> m_input;
    std::unique_ptr<AVFormatContext, Freeing<avformat_close_input>> m_format;
};

} // namespace qv::ffmpeg
