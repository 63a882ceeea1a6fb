/*
 * Feeds arbitrary bytes to the alpha bitmap loader, once into an owning bitmap that is then drawn
 * in three ways, and once into the record of an existing 5 x 5 bitmap.
 */
#include "core/graphics/alpha_bitmap.h"
#include "core/graphics/image.h"
#include "platform/graphics/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const BYTE* data, std::size_t size)
{
    if (CQV_IBitmap bitmap; AlphaBitmap_LoadFromMemory(bitmap.Receive(), {data, size})) {
        qv::Surface target({24, 16});
        // Reaches beyond the left, top and right edges of the 24 x 16 surface, so drawing has to
        // clip.
        const RECT place{-3, -2, 30, 12};
        CQV_Image::DrawAlphaBitmap(target.Dc(), bitmap.Data(), place);
        CQV_Image::FillAlphaBitmap(target.Dc(), bitmap.Data(), place);
        CQV_Image::StretchAlphaBitmap(target.Dc(), bitmap.Data(), place);
    }

    if (CQV_IBitmap small; small.Create(5, 5, PIXEL_LAYOUT_ARGB8888)) {
        BitmapData borrowed = small.Data();
        AlphaBitmap_LoadFromMemory(borrowed, {data, size}, nullptr);
    }
    return 0;
}
