/*
 * Feeds arbitrary bytes to the BMP loader, first for an owning bitmap, then for a caller's buffer
 * of 100 bytes whose size is passed along.
 */
#include "core/graphics/alpha_bitmap.h"
#include "core/graphics/resample.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const BYTE* data, std::size_t size)
{
    if (CQV_IBitmap bitmap; AlphaBitmap_LoadFromBmpMemory(bitmap.Receive(), {data, size}))
        qv::TurnBitmapByQuarters(bitmap.Data(), 1); // reads every pixel

    std::vector<BYTE> buffer(100);
    BitmapData borrowed{.Pixels = buffer.data()};
    AlphaBitmap_LoadFromBmpMemory(borrowed, {data, size}, nullptr, buffer.size());
    return 0;
}
