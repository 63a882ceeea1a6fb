/*
 * Recognises a picture by its bytes and keeps the one source, out of three, that can read it;
 * later calls ask that source for frames, sizes and pixels. The platform's decoder delivers the
 * wanted size and format by itself, while GIF frames and alpha bitmaps are scaled and converted
 * here by Convert.
 */
#include "core/graphics/picture.h"

#include "core/graphics/alpha_bitmap.h"
#include "core/graphics/resample.h"
#include "platform/graphics/drawing.h"
#include "platform/storage/file.h"

namespace qv {
namespace {

Surface Convert(const BitmapData& bitmap, SIZE size, PixelFormat format)
{
    if (!bitmap.IsValid())
        return {};
    Surface argb(RECT::Of(size).IsEmpty() ? bitmap.Bounds().Size() : size, PixelFormat::Argb32);
    ResampleBitmap(BitmapOf(argb.Pixels()), argb.Pixels().Bounds(), bitmap, bitmap.Bounds());
    if (format == PixelFormat::Argb32 || !argb.IsValid())
        return argb;

    // Other formats go by way of a 24-bit surface, where the alpha is blended away, and only then
    // to the wanted format, so that dithering works on the finished colours.
    Surface opaque(argb.Size(), PixelFormat::Rgb24);
    DrawPixels(opaque.Dc(), argb.Pixels().Bounds(), argb.Pixels());
    Surface result(argb.Size(), format);
    CopyPixels(result.Pixels(), opaque.Pixels(), Dither::Yes);
    return result;
}

} // namespace

std::optional<Picture> Picture::FromFile(std::u16string_view path)
{
    const auto file = ReadWholeFile(path);
    return file ? FromMemory(*file) : std::nullopt;
}

std::optional<Picture> Picture::FromMemory(std::span<const BYTE> file)
{
    // IsGif settles the matter: a GIF that fails to open is not offered to the other decoders.
    if (GifDecoder::IsGif(file)) {
        GifDecoder gif;
        return gif.Open({file.begin(), file.end()}) ? std::optional(Picture(std::move(gif))) : std::nullopt;
    }
    if (CQV_IBitmap bitmap; AlphaBitmap_LoadFromMemory(bitmap.Receive(), file))
        return Picture(std::move(bitmap));
    if (auto decoder = ImageDecoder::FromMemory(file))
        return Picture(std::move(*decoder));
    return std::nullopt;
}

int Picture::FrameCount() const
{
    if (const auto* decoder = std::get_if<ImageDecoder>(&m_source))
        return decoder->FrameCount();
    const auto* gif = std::get_if<GifDecoder>(&m_source);
    return gif ? gif->FrameCount() : 1;
}

ImageInfo Picture::Info(int frame) const
{
    if (const auto* decoder = std::get_if<ImageDecoder>(&m_source))
        return decoder->Info(frame);
    // This range check serves GIFs and alpha bitmaps; the platform's decoder has been given the
    // frame number as it is.
    if (frame < 0 || frame >= FrameCount())
        return {};
    const auto* gif = std::get_if<GifDecoder>(&m_source);
    const SIZE size = gif ? gif->Size() : std::get<CQV_IBitmap>(m_source).Data().Bounds().Size();
    // Alpha is reported for every frame of these two sources, so DrawImage decodes them as ARGB.
    return {.Width = static_cast<UINT>(size.cx), .Height = static_cast<UINT>(size.cy), .HasAlpha = true};
}

SIZE Picture::Size(int frame) const
{
    const ImageInfo info = Info(frame);
    return {static_cast<LONG>(info.Width), static_cast<LONG>(info.Height)};
}

Surface Picture::Decode(SIZE size, PixelFormat format, int frame)
{
    if (const auto* decoder = std::get_if<ImageDecoder>(&m_source))
        return decoder->Decode(size, format, frame);
    if (auto* gif = std::get_if<GifDecoder>(&m_source))
        return Convert(gif->Render(frame), size, format);
    // An alpha bitmap has a single frame, so any other number gives an invalid surface.
    return frame == 0 ? Convert(std::get<CQV_IBitmap>(m_source).Data(), size, format) : Surface();
}

} // namespace qv
