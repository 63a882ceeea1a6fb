// Decodes JPEG files into bitmaps, through the JPEG engine. Any thread may call it.
#pragma once

#include "platform/graphics/image_decoder.h"

class CQV_JpegAPI {
public:
    /// By the path's extension, or by the one given when there is no path.
    static bool IsJpegFile(std::u16string_view path, std::u16string_view extension = {});
    /// Loads the JPEG engine if it is not yet, for callers of its entry points.
    static bool LoadEngine();
    /// Writes only Width and Height.
    static bool GetJpegInfo(std::u16string_view path, ImageInfo& info);

    // The caller owns these bitmaps, whose sides are raised to multiples of 8. Null on failure.

    /// 0 x 0 is the picture's own size, as it is.
    static HBITMAP LoadHBMPFromFile(std::u16string_view path, ImageInfo* info, UINT width = 0, UINT height = 0);
    /// Keeps the proportions. The picture's own size goes to TileWidth and TileHeight.
    static HBITMAP LoadHBMPFromFileWithScale(std::u16string_view path, ImageInfo* info, UINT boxWidth, UINT boxHeight,
                                             bool noEnlarge = false);
};
