// Files of alpha bitmaps. An ".abm" file is six 32-bit words (width, height, stride, pixel layout,
// 0, 0x5A7F4823) followed by the rows.
//
// The loaders take the pixels from `allocate`. With a null allocator they fill the buffer that the
// record already points to, and drop the rows that do not fit. A missing, short or inconsistent
// file gives false, allocates nothing and leaves the record as it was.
#pragma once

#include "core/graphics/bitmap_data.h"
#include "core/graphics/nvt_memory.h"

#include <span>
#include <string_view>

bool AlphaBitmap_LoadFromFile(BitmapData& bitmap, std::u16string_view path, PixelAllocator allocate = std::malloc);

// Loads an uncompressed BMP file of 16 or 24 bits a pixel. `bufferSize` counts only without an
// allocator.
bool AlphaBitmap_LoadFromBmpFile(BitmapData& bitmap, std::u16string_view path, PixelAllocator allocate = std::malloc,
                                 std::size_t bufferSize = 0);

// The same two, from a file's contents.
bool AlphaBitmap_LoadFromMemory(BitmapData& bitmap, std::span<const BYTE> file, PixelAllocator allocate = std::malloc);
bool AlphaBitmap_LoadFromBmpMemory(BitmapData& bitmap, std::span<const BYTE> file,
                                   PixelAllocator allocate = std::malloc, std::size_t bufferSize = 0);

bool AlphaBitmap_SaveToFile(const BitmapData& bitmap, std::u16string_view path);

// Writes a BMP file of 16 (RGB565) or 24 bits a pixel; alpha is dropped.
bool AlphaBitmap_SaveToBmpFile(const BitmapData& bitmap, std::u16string_view path, int bitsPerPixel);

// Frees the pixels and clears the record. Harmless on an empty one.
void AlphaBitmap_Release(BitmapData& bitmap, PixelDeallocator release = std::free);
