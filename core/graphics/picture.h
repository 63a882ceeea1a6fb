// A picture file of any format that the system knows: those of the platform's decoder, GIF and
// alpha bitmaps. The content decides the format, not the name.
#pragma once

#include "core/graphics/gif_decoder.h"
#include "core/graphics/ibitmap.h"
#include "platform/graphics/image_decoder.h"

#include <optional>
#include <variant>

namespace qv {

class Picture {
public:
    // Nothing for what is not a picture.
    static std::optional<Picture> FromFile(std::u16string_view path);
    static std::optional<Picture> FromMemory(std::span<const BYTE> file);

    int FrameCount() const;
    // GIF files and alpha bitmaps have the format ImageFormat::Unknown.
    ImageInfo Info(int frame = 0) const;
    SIZE Size(int frame = 0) const;

    // The frame at exactly that size (empty: its own), or an invalid surface. A format without alpha
    // gets the picture laid over black.
    Surface Decode(SIZE size = {}, PixelFormat format = PixelFormat::Argb32, int frame = 0);

private:
    using Source = std::variant<ImageDecoder, GifDecoder, CQV_IBitmap>;
    explicit Picture(Source source) : m_source(std::move(source)) {}

    Source m_source;
};

} // namespace qv
