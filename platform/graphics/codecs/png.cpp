/*
 * Reads PNG files from memory and writes them to disk through libpng's simplified interface. Probe
 * stops after the header, while Decode goes on to have libpng convert the pixels to the layout of
 * an Argb32 surface. SavePng goes the other way, through an opaque copy.
 */
#include "platform/graphics/codecs/codecs.h"
#include "platform/graphics/monitor.h"

#include <png.h>

namespace qv::platform {
namespace {

struct PngImage : png_image {
    // The library refuses an image whose version is not set before the first call.
    PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    ~PngImage() { png_image_free(this); }

    bool ReadHeader(ByteSpan file) { return png_image_begin_read_from_memory(this, file.data(), file.size()) != 0; }
};

std::vector<ImageInfo> Probe(ByteSpan file)
{
    PngImage image;
    if (!AsChars(file).starts_with("\x89PNG") || !image.ReadHeader(file))
        return {};
    return {{ImageFormat::Png, image.width, image.height, (image.format & PNG_FORMAT_FLAG_ALPHA) != 0}};
}

Surface Decode(const DecodeRequest& request)
{
    PngImage image;
    if (!image.ReadHeader(request.file))
        return {};
    // Set after ReadHeader, which puts the file's own format here; Probe reads that one to report
    // alpha.
    image.format = PNG_FORMAT_BGRA;
    // Files with 16 bits a channel and no stated gamma are then taken as sRGB instead of linear.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Surface picture({static_cast<LONG>(image.width), static_cast<LONG>(image.height)}, PixelFormat::Argb32);
    if (!picture.IsValid() || !png_image_finish_read(&image, nullptr, picture.Pixels().bits, 0, nullptr))
        return {};
    return picture;
}

} // namespace

const Codec kPngCodec{Probe, Decode};

bool SavePng(const PixelView& picture, const std::string& hostPath)
{
    // The copy has no alpha channel, so neither has the file.
    const Surface opaque(picture.Size(), PixelFormat::Rgb24);
    if (picture.IsEmpty() || !opaque.IsValid())
        return false;
    CopyPixels(opaque.Pixels(), picture);

    PngImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_BGR;
    return png_image_write_to_file(&image, hostPath.c_str(), 0, opaque.Pixels().bits, 0, nullptr) != 0;
}

} // namespace qv::platform
