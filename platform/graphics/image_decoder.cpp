/*
 * Opens pictures by offering their bytes to each codec in turn, and decodes frames to the size and
 * format asked for. Opening keeps the bytes and the frame records; decoding finds the codec again
 * by the format in the record and works from the stored bytes. Decoding changes nothing in the
 * decoder.
 */
#include "platform/graphics/image_decoder.h"

#include "platform/graphics/codecs/codecs.h"
#include "platform/graphics/pixel_rows.h"
#include "platform/storage/file.h"

#include <algorithm>

namespace qv {
namespace {

using namespace platform;

constexpr std::pair<ImageFormat, const Codec*> kCodecs[] = {
    {ImageFormat::Png, &kPngCodec},
    {ImageFormat::Jpeg, &kJpegCodec},
    {ImageFormat::Bmp, &kBmpCodec},
    {ImageFormat::Tiff, &kTiffCodec},
};

const Codec& CodecOf(ImageFormat format)
{
    // The search result is used unchecked, so each format that a codec reports needs a row in the
    // table, and Unknown must be turned away before.
    return *std::ranges::find(kCodecs, format, [](const auto& row) { return row.first; })->second;
}

// Walks the picture as one run from its first row, so it needs 32-bit pixels without padding
// between rows.
void LayOverBlack(const PixelView& picture)
{
    for (DWORD& pixel : std::span(picture.Row<DWORD>(0), std::size_t(picture.width) * picture.height))
        pixel = Mix(kOpaque, pixel, pixel >> 24);
}

} // namespace

std::optional<ImageDecoder> ImageDecoder::FromMemory(std::span<const BYTE> bytes)
{
    return Open({bytes.begin(), bytes.end()});
}

std::optional<ImageDecoder> ImageDecoder::FromFile(std::u16string_view path)
{
    std::optional<Bytes> bytes = ReadWholeFile(path);
    return bytes ? Open(std::move(*bytes)) : std::nullopt;
}

std::optional<ImageDecoder> ImageDecoder::Open(std::vector<BYTE> bytes)
{
    for (const auto& [format, codec] : kCodecs) {
        std::vector<ImageInfo> frames = codec->probe(bytes);
        const auto isSane = [](const ImageInfo& info) { return IsSanePictureSize(info.Width, info.Height); };
        // Cuts the list at the first bad frame instead of taking out that one alone, so that the
        // index of a frame remains the number its codec knows it by.
        frames.erase(std::ranges::find_if_not(frames, isSane), frames.end());
        if (!frames.empty()) {
            ImageDecoder decoder;
            // Moved only once a codec has accepted them, since the next codec would need them
            // otherwise.
            decoder.m_bytes = std::move(bytes);
            decoder.m_frames = std::move(frames);
            return decoder;
        }
    }
    return {};
}

ImageInfo ImageDecoder::Info(int frame) const
{
    return frame >= 0 && frame < FrameCount() ? m_frames[frame] : ImageInfo{};
}

Surface ImageDecoder::Decode(SIZE size, PixelFormat format, int frame) const
{
    const ImageInfo info = Info(frame);
    // A frame number out of range ends here too, as Info gives it an empty record.
    if (info.Format == ImageFormat::Unknown)
        return {};
    if (RECT::Of(size).IsEmpty())
        size = {static_cast<LONG>(info.Width), static_cast<LONG>(info.Height)};

    Surface decoded = CodecOf(info.Format).decode({m_bytes, frame, size});
    // A failed decode is passed on as it is. Otherwise a second surface is made only if the
    // codec's size or the wanted format differs.
    if (!decoded.IsValid() || (decoded.Size() == size && format == PixelFormat::Argb32))
        return decoded;
    if (info.HasAlpha && format != PixelFormat::Argb32)
        LayOverBlack(decoded.Pixels());
    Surface picture(size, format);
    // Pictures with alpha are artwork, whose flat colours must stay flat.
    CopyPixels(picture.Pixels(), decoded.Pixels(), info.HasAlpha ? Dither::No : Dither::Yes);
    return picture;
}

} // namespace qv
