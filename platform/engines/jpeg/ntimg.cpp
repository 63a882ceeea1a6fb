/*
 * Opens JPEG files and gives their properties or their pixels. All entry points pass through one
 * gate that admits only a JPEG whose sampling can be named, and those that give a picture share
 * one decoding step, differing in pixel format and in where the pixels end up. No state is kept
 * between calls.
 */
#include "platform/engines/jpeg/ntimg.h"

#include "platform/graphics/image_decoder.h"

namespace {

/// Also refuses a file whose colour components are laid out in no way that the engine can name.
std::optional<qv::ImageDecoder> OpenJpeg(std::u16string_view path)
{
    std::optional<qv::ImageDecoder> decoder = qv::ImageDecoder::FromFile(path);
    const bool isKnown =
        decoder && decoder->Info().Format == ImageFormat::Jpeg && decoder->Info().Sampling != JpegSampling::None;
    return isKnown ? std::move(decoder) : std::nullopt;
}

qv::Surface Decode(std::u16string_view path, DWORD width, DWORD height, qv::PixelFormat format)
{
    const SIZE size{static_cast<LONG>(width), static_cast<LONG>(height)};
    // 0 x 0 passes and stands for the picture's own size. A size with only one side missing, such
    // as 640 x 0, is refused before the file is opened.
    if (size != SIZE{} && RECT::Of(size).IsEmpty())
        return {};
    const auto decoder = OpenJpeg(path);
    return decoder ? decoder->Decode(size, format) : qv::Surface{};
}

} // namespace

NTIMG_RESULT NTIMG_GetJpegInfo(std::u16string_view path, NTIMG_JPEGINFO& info)
{
    const auto decoder = OpenJpeg(path);
    if (!decoder)
        return NTIMG_RESULT_FAILED;
    const ImageInfo image = decoder->Info();
    info = {image.Width, image.Height, static_cast<DWORD>(image.Sampling), image.Progressive};
    return NTIMG_RESULT_OK;
}

NTIMG_RESULT NTIMG_ShowJpegByYUV(std::u16string_view path, BYTE* yv12, DWORD width, DWORD height)
{
    // The caller's buffer is laid out for a size that it names, so 0 x 0 must not reach the
    // decoder, where it would choose the picture's own size. A zero height beside a real width is
    // refused by Decode.
    if (!yv12 || width == 0)
        return NTIMG_RESULT_FAILED;
    const qv::Surface picture = Decode(path, width, height, qv::PixelFormat::Yv12);
    if (!picture.IsValid())
        return NTIMG_RESULT_FAILED;
    qv::CopyPixels(qv::PixelView::Unpadded(yv12, picture.Size(), qv::PixelFormat::Yv12), picture.Pixels());
    return NTIMG_RESULT_OK;
}

HBITMAP NTIMG_ShowJpeg(std::u16string_view path, DWORD width, DWORD height)
{
    const qv::Surface picture = Decode(path, width, height, qv::PixelFormat::Rgb565);
    const HBITMAP bitmap = picture.IsValid() ? CreateBitmap(picture.Size().cx, picture.Size().cy) : nullptr;
    if (bitmap)
        qv::CopyPixels(GetBitmapPixels(bitmap), picture.Pixels());
    return bitmap;
}
