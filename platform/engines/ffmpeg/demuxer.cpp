/*
 * Lets FFmpeg read a media file through callbacks on a MediaSource. ReadBytes takes bytes at
 * m_offset and moves it on, while SeekBytes only sets it. A storage failure is remembered in
 * m_readFailed, which makes Open fail and stops Read from trying further packets. Times leave in
 * microseconds from the file's start and are clamped, so that sums with them cannot overflow.
 */
#include "platform/engines/ffmpeg/demuxer.h"

#include "platform/kernel/error.h"
#include "platform/storage/file.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace qv::ffmpeg {
namespace {

/// Times in damaged files are kept to what can be added and subtracted safely.
constexpr Microseconds kLongestTime = Microseconds{1} << 55;

bool IsPlayable(const AVStream& stream)
{
    const AVCodecParameters& codec = *stream.codecpar;
    if (!avcodec_find_decoder(codec.codec_id))
        return false;
    if (codec.codec_type == AVMEDIA_TYPE_VIDEO)
        return codec.width > 0 && codec.height > 0 && !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC);
    // Streams that are neither video nor sound need only a decoder.
    return codec.codec_type != AVMEDIA_TYPE_AUDIO || (codec.sample_rate > 0 && codec.ch_layout.nb_channels > 0);
}

} // namespace

MediaSource MediaSource::FromFile(std::u16string_view path)
{
    const auto file = std::make_shared<File>(path);
    if (!file->IsOpen())
        return {};
    // The bound pointer shares the file, which stays open as long as a copy of the source exists.
    // Each demuxer keeps its own offset.
    return {std::bind_front(&File::ReadAt, file), file->Size(), ToUtf8(path)};
}

std::unique_ptr<Demuxer> Demuxer::Open(MediaSource source, const char* formats, bool* readFailed)
{
    if (readFailed)
        *readFailed = false;
    constexpr int kBufferSize = 64 * 1024;
    if (!source)
        return nullptr;
    av_log_set_level(AV_LOG_QUIET);
    auto demuxer = std::make_unique<Demuxer>();
    demuxer->m_source = std::move(source);
    // The callbacks get the demuxer's address, so it has to stay where it is on the heap; only its
    // ownership moves.
    demuxer->m_input.reset(avio_alloc_context(static_cast<BYTE*>(av_malloc(kBufferSize)), kBufferSize, 0, demuxer.get(),
                                              ReadBytes, nullptr, SeekBytes));
    AVFormatContext* format = demuxer->m_input ? avformat_alloc_context() : nullptr;
    if (!format)
        return nullptr;
    format->pb = demuxer->m_input.get();
    // The context frees these strings itself, hence the copies.
    format->format_whitelist = av_strdup(formats);
    format->protocol_whitelist = av_strdup("none");
    const auto failed = [&] {
        if (readFailed)
            *readFailed = demuxer->m_readFailed;
        return nullptr;
    };
    // On failure this call frees the context, so m_format takes it over only after success.
    if (avformat_open_input(&format, demuxer->m_source.name.c_str(), nullptr, nullptr) < 0)
        return failed();
    demuxer->m_format.reset(format);
    // The library can report success although a read failed on the way; that still counts as a
    // failure.
    return avformat_find_stream_info(format, nullptr) >= 0 && !demuxer->m_readFailed ? std::move(demuxer) : failed();
}

int Demuxer::ReadBytes(void* self, BYTE* buffer, int size)
{
    auto& demuxer = *static_cast<Demuxer*>(self);
    const auto read = [&] {
        // Clears an older error, which would make a plain end of the source look like a failure.
        SetLastError(ERROR_SUCCESS);
        return static_cast<int>(demuxer.m_source.read(demuxer.m_offset, std::span(buffer, size)));
    };
    int count = read();
    // Storage may fail a read once and give the bytes the next time. A file whose volume is gone, or whose
    // source gives no more, ends there; one whose storage keeps failing is not ended but unreadable.
    const auto failed = [&] {
        // Only an empty read before the known size can be a failure; a short one is passed on as
        // it is. An empty read at 4096 of 10000 bytes ends the file with ERROR_NOT_READY, but is
        // tried once more with ERROR_GEN_FAILURE.
        const DWORD error = GetLastError();
        return count == 0 && demuxer.m_offset < static_cast<std::int64_t>(demuxer.m_source.size)
               && error != ERROR_SUCCESS && error != ERROR_NOT_READY;
    };
    if (failed())
        count = read();
    if (failed()) {
        demuxer.m_readFailed = true;
        return AVERROR(EIO);
    }
    demuxer.m_offset += count;
    // The library wants its own code for the end, not 0.
    return count > 0 ? count : AVERROR_EOF;
}

std::int64_t Demuxer::SeekBytes(void* self, std::int64_t offset, int whence)
{
    auto& demuxer = *static_cast<Demuxer*>(self);
    // This asks for the size and must not move the offset.
    if (whence & AVSEEK_SIZE)
        return static_cast<std::int64_t>(demuxer.m_source.size);
    // The force flag is only a hint. Offsets past the end are accepted, and an empty read there
    // counts as the end.
    if ((whence & ~AVSEEK_FORCE) != SEEK_SET || offset < 0)
        return AVERROR(EINVAL);
    return demuxer.m_offset = offset;
}

void Demuxer::FreeInput(AVIOContext* input)
{
    // The library may have replaced the buffer given to it, so the current one is freed, and
    // before the context that points to it. m_input is declared before m_format and so outlives it
    // on destruction.
    av_free(input->buffer);
    avio_context_free(&input);
}

std::vector<int> Demuxer::StreamsOf(AVMediaType type) const
{
    std::vector<int> streams;
    for (const AVStream* stream : std::span(m_format->streams, m_format->nb_streams)) {
        if (stream->codecpar->codec_type == type && IsPlayable(*stream))
            streams.push_back(stream->index);
    }
    return streams;
}

CodecContext Demuxer::OpenDecoder(int stream) const
{
    // Bounds the memory that a damaged header can claim, at 16,777,216 pixels whatever the shape.
    constexpr int kMostPixels = 4096 * 4096;
    constexpr int kVideoThreads = 3;
    const AVCodecParameters& parameters = *Stream(stream).codecpar;
    const AVCodec* const codec = avcodec_find_decoder(parameters.codec_id);
    CodecContext decoder(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!decoder || avcodec_parameters_to_context(decoder.get(), &parameters) < 0)
        return nullptr;
    decoder->pkt_timebase = Stream(stream).time_base;
    decoder->max_pixels = kMostPixels;
    decoder->thread_count = parameters.codec_type == AVMEDIA_TYPE_VIDEO ? kVideoThreads : 1;
    return avcodec_open2(decoder.get(), codec, nullptr) >= 0 ? std::move(decoder) : nullptr;
}

Microseconds Demuxer::Duration() const
{
    // An unknown duration is a large negative number, which the clamp turns into 0.
    return std::clamp<Microseconds>(m_format->duration, 0, kLongestTime);
}

Microseconds Demuxer::StartTime() const
{
    return m_format->start_time == AV_NOPTS_VALUE ? 0 : std::clamp(m_format->start_time, -kLongestTime, kLongestTime);
}

Microseconds Demuxer::TimeOf(int stream, std::int64_t timestamp) const
{
    // A timestamp of 180000 in units of 1/90000 is 2,000,000; in a file that starts at 500,000 it
    // gives 1,500,000.
    return std::clamp(av_rescale_q(timestamp, Stream(stream).time_base, {1, kSecond}), -kLongestTime, kLongestTime)
           - StartTime();
}

bool Demuxer::Read(AVPacket& packet)
{
    constexpr int kMostFaultsInARow = 100;
    av_packet_unref(&packet);
    // A faulty packet is passed over by reading on. The count starts anew with each call, so only
    // 100 faults without a good packet between them end the reading.
    for (int faults = 0; faults < kMostFaultsInARow; ++faults) {
        const int result = av_read_frame(m_format.get(), &packet);
        if (result >= 0 || result == AVERROR_EOF || m_readFailed)
            return result >= 0;
    }
    return false;
}

bool Demuxer::Seek(Microseconds time)
{
    // Stream -1 means that the time is in microseconds. It is the file's own time, so the start
    // that TimeOf takes off is added again.
    return av_seek_frame(m_format.get(), -1, StartTime() + time, AVSEEK_FLAG_BACKWARD) >= 0;
}

} // namespace qv::ffmpeg
