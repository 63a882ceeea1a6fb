// The part of CQV_Image that reads and writes picture files.
#include "core/graphics/image.h"

#include "core/graphics/alpha_bitmap.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/mem_hdc.h"
#include "core/graphics/picture.h"
#include "core/graphics/resample.h"
#include "core/util/log.h"
#include "platform/graphics/display.h"

namespace {

// `info` is filled for the first frame, and only once the file has been recognised; after a
// failure the caller's structure keeps what it held.
std::optional<qv::Picture> OpenPicture(std::u16string_view path, ImageInfo* info)
{
    auto picture = qv::Picture::FromFile(path);
    if (!picture)
        qv::Log("CQV_Image::LoadImageFromFile: Can't decode %s!\r\n", path);
    else if (info)
        *info = picture->Info();
    return picture;
}

} // namespace

bool CQV_Image::LoadImageFromFile(HDC dc, const RECT& box, std::u16string_view path, ImageInfo* info,
                                  IMAGE_FIT_MODE fit)
{
    auto picture = OpenPicture(path, info);
    return picture && DrawImage(dc, *picture, box, fit);
}

bool CQV_Image::LoadImageFromFile(HWND window, CQV_DDrawHDC& target, std::u16string_view path, ImageInfo* info)
{
    auto picture = OpenPicture(path, info);
    // The picture is drawn into a target of its own and moved over at the end, so a failure at any
    // step leaves the caller's `target` as it was.
    CQV_DDrawHDC loaded;
    if (!picture || !loaded.Create(window, picture->Size().cx, picture->Size().cy, "CQV_Image::LoadImageFromFile")
        || !DrawImage(loaded.GetHdc(), *picture, loaded.Bounds()))
        return false;
    target = std::move(loaded);
    return true;
}

bool CQV_Image::DrawImage(HDC dc, qv::Picture& picture, const RECT& box, IMAGE_FIT_MODE fit, int frame)
{
    const SIZE size = picture.Size(frame);
    const auto [source, destination] = qv::FitPicture(box, size, fit);
    if (!dc || source.IsEmpty() || destination.IsEmpty())
        return false;

    // Decoders are much quicker when they may shrink as they go.
    const auto reduced = [](LONG whole, LONG part, LONG shown) {
        // Per axis, the size that brings the shown part to its drawn size, never larger than the
        // picture. When a 4000 x 3000 picture covers a 600 x 600 box, the source is 3000 x 3000,
        // so the width becomes 4000 * 600 / 3000 = 800 and the height 600. The product is taken in
        // 64 bits because it can exceed a LONG.
        return shown < part ? static_cast<LONG>(std::int64_t{whole} * shown / part) : whole;
    };
    const qv::Surface decoded =
        picture.Decode({reduced(size.cx, source.Width(), destination.Width()),
                        reduced(size.cy, source.Height(), destination.Height())},
                       picture.Info(frame).HasAlpha ? qv::PixelFormat::Argb32 : qv::PixelFormat::Rgb24, frame);
    if (!decoded.IsValid())
        return false;
    // The part of the decoded pixels to draw; in the example above, the middle 600 of 800 columns.
    // It is centred because FitPicture centres the source. An axis that was not reduced keeps its
    // source length, and DrawPixels does the stretching.
    const SIZE used{std::min(source.Width(), destination.Width()), std::min(source.Height(), destination.Height())};
    const qv::PixelView pixels = decoded.Pixels();
    return qv::DrawPixels(dc, destination, pixels.Crop(pixels.Bounds().Centered(used)), qv::Dither::Yes);
}

void CQV_Image::ImagingFactoryTest()
{
    qv::Log("CQV_Image: ImagingFactoryTest!\r\n");
}

bool CQV_Image::SaveHBmpToBmpFile(const qv::PixelView& pixels, std::u16string_view path, int bitsPerPixel)
{
    return AlphaBitmap_SaveToBmpFile(qv::BitmapOf(pixels), path, bitsPerPixel);
}

bool CQV_Image::SaveScreenAsBmpFile(std::u16string_view path)
{
    constexpr int kScreenDepth = 16;
    const SIZE size = qv::ScreenSize();
    CQV_MemHDC copy;
    // Each step runs only if the one before it succeeded, so no file is written when the screen
    // could not be copied.
    return copy.Create(size.cx, size.cy, "CQV_Image::SaveScreenAsBmpFile")
           && BitBlt(copy.GetHdc(), 0, 0, size.cx, size.cy, qv::DisplayDC(), 0, 0)
           && SaveHBmpToBmpFile(copy.Pixels(), path, kScreenDepth);
}
