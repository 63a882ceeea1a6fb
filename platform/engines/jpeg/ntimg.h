// The entry points of the JPEG engine, NTIMG.dll. Any thread may call them.
#pragma once

#include "platform/graphics/device_context.h"

#include <string_view>

enum NTIMG_RESULT { NTIMG_RESULT_OK, NTIMG_RESULT_FAILED };

struct NTIMG_JPEGINFO {
    DWORD width = 0;
    DWORD height = 0;
    DWORD yuvFormat = 0; ///< 1 to 8 for those that the engine decodes.
    bool progressive = false;
};
// The engine's own name for the record, which its callers use.
using _NTIMG_JPEGINFO = NTIMG_JPEGINFO; // NOLINT(bugprone-reserved-identifier)

extern "C" {

NTIMG_RESULT NTIMG_GetJpegInfo(std::u16string_view path, NTIMG_JPEGINFO& info);
/// Writes the picture at that size as YV12 with unpadded rows.
NTIMG_RESULT NTIMG_ShowJpegByYUV(std::u16string_view path, BYTE* yv12, DWORD width, DWORD height);
/// The caller's own bitmap of exactly that size, or of the picture's for 0 x 0; null on failure.
HBITMAP NTIMG_ShowJpeg(std::u16string_view path, DWORD width, DWORD height);
}
