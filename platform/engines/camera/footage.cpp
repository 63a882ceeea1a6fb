/*
 * Opens a host file as the subject in front of the camera, either a still picture or a film that
 * repeats. OpenFootage tries the file as a picture first and then as a film, and gives null when
 * neither works. Expose then fills a target with the middle of the source, cropped to the target's
 * shape, for the time it is given.
 */
#include "platform/engines/camera/subject.h"
#include "platform/engines/ffmpeg/picture_scaler.h"
#include "platform/engines/ffmpeg/stream_reader.h"
#include "platform/graphics/image_decoder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace qv::camera {
namespace {

using namespace ffmpeg;

void CopyMiddle(const PixelView& to, const PixelView& from, double magnification)
{
    // Source pixels for each target pixel; the smaller ratio keeps the crop inside the source.
    // From 1920x1080 to 640x480 it is 2.25, a crop of 1440x1080, and at magnification 2 it is
    // 1.125, a crop of 720x540. A magnification below 1 would reach beyond the source.
    const double scale = std::min(1.0 * from.width / to.width, 1.0 * from.height / to.height) / magnification;
    const auto side = [=](int length) { return std::max(static_cast<int>(std::lround(length * scale)), 1); };
    const int width = side(to.width), height = side(to.height);
    CopyPixels(to, from.Crop(RECT::At((from.width - width) / 2, (from.height - height) / 2, width, height)));
}

class Photograph : public Subject {
public:
    explicit Photograph(Surface original) : m_original(std::move(original)) {}

    void Expose(const PixelView& picture, double magnification, std::int64_t) override
    {
        // The scaled view is kept, so a still picture is scaled again only when the size or the
        // magnification changes.
        if (m_view.Size() != picture.Size() || m_magnification != magnification) {
            m_view = Surface(picture.Size(), PixelFormat::Argb32);
            m_magnification = magnification;
            CopyMiddle(m_view.Pixels(), m_original.Pixels(), magnification);
        }
        CopyPixels(picture, m_view.Pixels());
    }

private:
    Surface m_original;
    Surface m_view;
    double m_magnification = 0;
};

class Film : public Subject {
public:
    // m_frame is read through m_reader, so it must be declared after it. The duration is at least
    // a millisecond because Expose divides by it.
    Film(MediaSource source, int stream, Microseconds duration)
        : m_reader(std::move(source), stream), m_duration(std::max(duration, kMillisecond)), m_frame(m_reader.Seek(0))
    {
    }

    bool HasFrames() const { return static_cast<bool>(m_frame); }

    void Expose(const PixelView& picture, double magnification, std::int64_t ms) override
    {
        // The film starts over at its end: 12,500 ms into one of 10 s shows the frame at 2.5 s.
        WindTo(ms * kMillisecond % m_duration);
        const AVFrame& frame = *m_frame.frame;
        if (const PixelView pixels = m_scaler.Scale(frame, {frame.width, frame.height}); !pixels.IsEmpty())
            CopyMiddle(picture, pixels, magnification);
    }

private:
    void WindTo(Microseconds time)
    {
        // A failed read leaves the last good frame in place, so Expose has one to show once
        // HasFrames has been true.
        const auto take = [this](TimedFrame frame) { return frame && (m_frame = std::move(frame)); };
        // Seeks when time has gone back, as on a repeat, or more than a second ahead; shorter gaps
        // are read through frame by frame.
        if (time < m_time || time > m_time + kSecond)
            take(m_reader.Seek(time));
        m_time = time;
        while (m_frame.end <= time && take(m_reader.Next())) {
        }
    }

    StreamReader m_reader;
    Microseconds m_duration;
    Microseconds m_time = 0;
    TimedFrame m_frame;
    PictureScaler m_scaler;
};

MediaSource HostFile(const std::string& path)
{
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error)
        return {};
    const auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    const auto read = [file](std::uint64_t offset, std::span<BYTE> buffer) {
        // A read that ran into the end leaves the stream failed, and later seeks would do nothing.
        file->clear();
        file->seekg(static_cast<std::streamoff>(offset))
            .read(reinterpret_cast<char*>(buffer.data()), std::ssize(buffer));
        return static_cast<std::size_t>(file->gcount());
    };
    return {read, size, path};
}

std::unique_ptr<Subject> OpenPhotograph(const MediaSource& file)
{
    // The limit keeps a long film from being loaded whole just to find that it is no picture.
    constexpr std::uint64_t kLargestPhotograph = 64 << 20;
    if (!file || file.size > kLargestPhotograph)
        return nullptr;
    Bytes bytes(file.size);
    file.read(0, bytes);
    const auto decoder = ImageDecoder::FromMemory(bytes);
    Surface picture = decoder ? decoder->Decode({}, PixelFormat::Rgb24) : Surface{};
    return picture.IsValid() ? std::make_unique<Photograph>(std::move(picture)) : nullptr;
}

std::unique_ptr<Subject> OpenFilm(const MediaSource& file)
{
    const auto demuxer = Demuxer::Open(file);
    const std::vector<int> streams = demuxer ? demuxer->StreamsOf(AVMEDIA_TYPE_VIDEO) : std::vector<int>{};
    if (streams.empty())
        return nullptr;
    auto film = std::make_unique<Film>(file, streams.front(), demuxer->Duration());
    return film->HasFrames() ? std::move(film) : nullptr;
}

} // namespace

std::unique_ptr<Subject> OpenFootage(const std::string& hostPath)
{
    const MediaSource file = HostFile(hostPath);
    std::unique_ptr<Subject> photograph = OpenPhotograph(file);
    return photograph ? std::move(photograph) : OpenFilm(file);
}

} // namespace qv::camera
