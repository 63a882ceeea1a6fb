// An alpha bitmap that owns its pixels, and the decoder that makes one from a picture.
#pragma once

#include "core/graphics/bitmap_data.h"
#include "core/graphics/nvt_memory.h"

#include <string_view>

class CQV_IBitmap {
public:
    CQV_IBitmap() = default;
    CQV_IBitmap(CQV_IBitmap&& other) noexcept;
    CQV_IBitmap& operator=(CQV_IBitmap&& other) noexcept;
    ~CQV_IBitmap() { Release(); }

    // Empties the object and chooses where its pixels live from now on (at first, on the heap).
    void SetMemoryFunc(PixelAllocator allocate, PixelDeallocator release);

    // Decode a PNG resource or a picture file. A size of 0 x 0 keeps the picture's own; any other
    // gives a bitmap of just that size with the picture fitted into it. Earlier pixels are freed.
    [[nodiscard]] bool CreateBitmapDataFromRes(UINT id, HMODULE module, PIXEL_LAYOUT layout = PIXEL_LAYOUT_RGB565_ALPHA,
                                               int width = 0, int height = 0, IMAGE_FIT_MODE fit = IMAGE_FIT_DEFAULT);
    [[nodiscard]] bool CreateBitmapDataFromFile(std::u16string_view path,
                                                PIXEL_LAYOUT layout = PIXEL_LAYOUT_RGB565_ALPHA, int width = 0,
                                                int height = 0, IMAGE_FIT_MODE fit = IMAGE_FIT_DEFAULT);
    // The same from another bitmap: scales it, or changes its layout.
    [[nodiscard]] bool CreateBitmapDataFromBitmap(const BitmapData& source,
                                                  PIXEL_LAYOUT layout = PIXEL_LAYOUT_RGB565_ALPHA, int width = 0,
                                                  int height = 0, IMAGE_FIT_MODE fit = IMAGE_FIT_DEFAULT);
    // A bitmap whose bytes are all zero.
    [[nodiscard]] bool Create(int width, int height, PIXEL_LAYOUT layout);

    // Writes an ".abm" file.
    bool SaveToFile(std::u16string_view path) const;

    bool IsValid() const { return m_data.IsValid(); }
    const BitmapData& Data() const { return m_data; }
    void Release();

    // Empties the object and gives its record to a loader, whose pixels it will then own. The
    // loader must use this object's allocator:
    //     AlphaBitmap_LoadFromFile(m_keypad.Receive(), path);
    BitmapData& Receive();
    // Hands the pixels over to the caller, who must release them.
    [[nodiscard]] BitmapData Detach();

private:
    BitmapData m_data;
    PixelAllocator m_allocate = std::malloc;
    PixelDeallocator m_release = std::free;
};
