// Decodes PNG, JPEG, BMP and TIFF pictures, at any size. Bad input fails and does nothing worse.
#pragma once

#include "platform/graphics/surface.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

enum class ImageFormat { Unknown, Png, Jpeg, Bmp, Tiff };

/// How a JPEG picture stores its colours.
enum class JpegSampling { None, Yuv444, Yuv422, Yuv440, Yuv420, Yuv411, Gray, Inks, Other };

struct ImageInfo {
    ImageFormat Format = ImageFormat::Unknown;
    UINT Width = 0;
    UINT Height = 0;
    bool HasAlpha = false;
    bool Progressive = false;
    JpegSampling Sampling = JpegSampling::None;
    /// Where the record describes a scaled bitmap: the size of the picture that it was made from.
    UINT TileWidth = 0;
    UINT TileHeight = 0;
};

namespace qv {

/// Several threads may use one decoder at once.
class ImageDecoder {
public:
    /// These read the headers only, and give nothing for what is not a picture. The content decides the format.
    static std::optional<ImageDecoder> FromMemory(std::span<const BYTE> bytes);
    static std::optional<ImageDecoder> FromFile(std::u16string_view path);

    /// At least 1; the pages of a TIFF file are its frames.
    int FrameCount() const { return static_cast<int>(m_frames.size()); }
    /// All zero for a frame that the picture does not have.
    ImageInfo Info(int frame = 0) const;

    /// The frame at exactly that size (empty: its own), or an invalid surface. A format without alpha
    /// gets the picture laid over black, and Rgb565 gets photographs dithered.
    Surface Decode(SIZE size = {}, PixelFormat format = PixelFormat::Argb32, int frame = 0) const;

private:
    static std::optional<ImageDecoder> Open(std::vector<BYTE> bytes);

    std::vector<BYTE> m_bytes;
    std::vector<ImageInfo> m_frames;
};

} // namespace qv
