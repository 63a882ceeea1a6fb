#include "core/graphics/alpha_bitmap.h"

#include "core/graphics/pixel_rows.h"
#include "core/util/log.h"
#include "platform/binary.h"
#include "platform/storage/file.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr DWORD kAbmMark = 0x5A7F4823;

constexpr std::string_view kBmpMark = "BM";
constexpr DWORD kBmpFileHeaderSize = 14;
constexpr DWORD kBmpInfoHeaderSize = 40;
constexpr DWORD kBmpUncompressed = 0;
constexpr DWORD kBmpBitFields = 3;
constexpr DWORD kRgb565Masks[] = {0xF800, 0x07E0, 0x001F};
constexpr DWORD kRgb555Masks[] = {0x7C00, 0x03E0, 0x001F};

bool IsSide(std::int64_t length)
{
    return length > 0 && length <= kMaxBitmapSide;
}

// Finds `loaded` a place for its pixels: new memory, or as many rows as fit in the caller's buffer.
bool PlacePixels(BitmapData& loaded, PixelAllocator allocate, BYTE* buffer, std::size_t bufferSize)
{
    loaded.Pixels = allocate ? static_cast<BYTE*>(allocate(loaded.ByteCount())) : buffer;
    if (!allocate && buffer && loaded.ByteCount() > bufferSize) {
        qv::Log("AlphaBitmap_Load: WARNING: fMalloc is NULL, and new size(%d) > old size(%d)!\r\n", loaded.ByteCount(),
                bufferSize);
        loaded.Height = static_cast<int>(bufferSize / loaded.Stride);
    }
    return loaded.IsValid();
}

template <typename Parse>
bool LoadFile(std::u16string_view path, Parse parse)
{
    const auto file = qv::ReadWholeFile(path);
    if (!file) {
        qv::Log("AlphaBitmap_Load: Can't open %s!\r\n", path);
        return false;
    }
    if (!parse(*file)) {
        qv::Log("AlphaBitmap_Load: %s is damaged or of another format, or there is no memory for it!\r\n", path);
        return false;
    }
    return true;
}

// The layout of 16-bit rows: five bits a colour unless the masks after the header say 565.
std::optional<PIXEL_LAYOUT> Layout16(qv::ByteReader& reader, DWORD compression)
{
    if (compression == kBmpUncompressed)
        return PIXEL_LAYOUT_ARGB1555;
    if (compression != kBmpBitFields)
        return std::nullopt;
    reader.Seek(kBmpFileHeaderSize + kBmpInfoHeaderSize);
    const DWORD masks[] = {reader.U32(), reader.U32(), reader.U32()};
    if (std::ranges::equal(masks, kRgb565Masks))
        return PIXEL_LAYOUT_RGB565;
    if (std::ranges::equal(masks, kRgb555Masks))
        return PIXEL_LAYOUT_ARGB1555;
    return std::nullopt;
}

// Converts one row of a bitmap into another layout.
void ConvertRow(const BYTE* from, PIXEL_LAYOUT fromLayout, BYTE* to, PIXEL_LAYOUT toLayout, int width)
{
    if (fromLayout == toLayout) {
        std::memcpy(to, from, width * BytesPerPixel(toLayout));
        return;
    }
    std::vector<qv::Argb> row(width);
    qv::ReadRow(from, fromLayout, row);
    qv::WriteRow(row, toLayout, to);
}

} // namespace

bool AlphaBitmap_LoadFromMemory(BitmapData& bitmap, std::span<const BYTE> file, PixelAllocator allocate)
{
    qv::ByteReader reader(file);
    BitmapData loaded{reader.I32(), reader.I32(), reader.I32(), static_cast<PIXEL_LAYOUT>(reader.U32())};
    reader.Skip(sizeof(DWORD)); // the pixels' address
    if (reader.U32() != kAbmMark || !IsSide(loaded.Width) || !IsSide(loaded.Height)
        || loaded.Layout >= PIXEL_LAYOUT_COUNT || loaded.Stride < loaded.Width * BytesPerPixel(loaded.Layout))
        return false;

    const qv::ByteSpan rows = reader.Take(loaded.ByteCount());
    if (!reader.Ok() || !PlacePixels(loaded, allocate, bitmap.Pixels, bitmap.ByteCount()))
        return false;
    std::memcpy(loaded.Pixels, rows.data(), loaded.ByteCount());
    bitmap = loaded;
    return true;
}

bool AlphaBitmap_LoadFromBmpMemory(BitmapData& bitmap, std::span<const BYTE> file, PixelAllocator allocate,
                                   std::size_t bufferSize)
{
    qv::ByteReader reader(file);
    if (!reader.Accept(kBmpMark))
        return false;
    reader.Skip(2 * sizeof(DWORD)); // the file's size and a reserved word
    const DWORD rowsOffset = reader.U32();
    const DWORD infoSize = reader.U32();
    const LONG width = reader.I32();
    const std::int64_t signedHeight = reader.I32(); // negative when the top row comes first
    reader.Skip(sizeof(WORD));                      // planes
    const WORD depth = reader.U16();
    const DWORD compression = reader.U32();
    if (infoSize < kBmpInfoHeaderSize || rowsOffset < kBmpFileHeaderSize + kBmpInfoHeaderSize || !IsSide(width)
        || !IsSide(std::abs(signedHeight)) || (depth != 16 && depth != 24)
        || (depth == 24 && compression != kBmpUncompressed))
        return false;
    const std::optional<PIXEL_LAYOUT> layout16 = depth == 16 ? Layout16(reader, compression) : std::nullopt;
    if (depth == 16 && !layout16)
        return false;

    const int height = static_cast<int>(std::abs(signedHeight));
    const PIXEL_LAYOUT stored = depth == 16 ? *layout16 : PIXEL_LAYOUT_BMP_ROWS;
    BitmapData loaded{width, height, BmpStride(width * BytesPerPixel(stored)),
                      depth == 16 ? PIXEL_LAYOUT_RGB565 : PIXEL_LAYOUT_BMP_ROWS};
    reader.Seek(rowsOffset);
    const qv::ByteSpan rows = reader.Take(loaded.ByteCount());
    if (!reader.Ok() || !PlacePixels(loaded, allocate, bitmap.Pixels, bufferSize))
        return false;

    std::memset(loaded.Pixels, 0, loaded.ByteCount());
    for (int y = 0; y < loaded.Height; ++y) {
        const std::size_t storedY = signedHeight < 0 ? y : height - 1 - y;
        ConvertRow(&rows[storedY * loaded.Stride], stored, loaded.At(0, y), loaded.Layout, width);
    }
    bitmap = loaded;
    return true;
}

bool AlphaBitmap_LoadFromFile(BitmapData& bitmap, std::u16string_view path, PixelAllocator allocate)
{
    return LoadFile(path, [&](qv::ByteSpan file) { return AlphaBitmap_LoadFromMemory(bitmap, file, allocate); });
}

bool AlphaBitmap_LoadFromBmpFile(BitmapData& bitmap, std::u16string_view path, PixelAllocator allocate,
                                 std::size_t bufferSize)
{
    return LoadFile(
        path, [&](qv::ByteSpan file) { return AlphaBitmap_LoadFromBmpMemory(bitmap, file, allocate, bufferSize); });
}

bool AlphaBitmap_SaveToFile(const BitmapData& bitmap, std::u16string_view path)
{
    if (!bitmap.IsValid())
        return false;
    qv::ByteWriter file;
    file.U32(bitmap.Width).U32(bitmap.Height).U32(bitmap.Stride).U32(bitmap.Layout).U32(0).U32(kAbmMark);
    file.Put({bitmap.Pixels, bitmap.ByteCount()});
    return qv::ReplaceFile(path, file.Data());
}

bool AlphaBitmap_SaveToBmpFile(const BitmapData& bitmap, std::u16string_view path, int bitsPerPixel)
{
    if (!bitmap.IsValid() || (bitsPerPixel != 16 && bitsPerPixel != 24))
        return false;

    const bool masked = bitsPerPixel == 16;
    const PIXEL_LAYOUT layout = masked ? PIXEL_LAYOUT_RGB565 : PIXEL_LAYOUT_BMP_ROWS;
    qv::Bytes row(BmpStride(bitmap.Width * BytesPerPixel(layout)));
    const auto rowsSize = static_cast<DWORD>(row.size() * bitmap.Height);
    const DWORD rowsOffset = kBmpFileHeaderSize + kBmpInfoHeaderSize + (masked ? sizeof kRgb565Masks : 0);

    qv::ByteWriter file;
    file.Chars(kBmpMark).U32(rowsOffset + rowsSize).U32(0).U32(rowsOffset);
    file.U32(kBmpInfoHeaderSize).U32(bitmap.Width).U32(bitmap.Height).U16(1).U16(static_cast<WORD>(bitsPerPixel));
    file.U32(masked ? kBmpBitFields : kBmpUncompressed).U32(rowsSize);
    file.Zeros(4 * sizeof(DWORD)); // no resolution and no palette
    if (masked) {
        for (const DWORD mask : kRgb565Masks)
            file.U32(mask);
    }
    for (int y = bitmap.Height - 1; y >= 0; --y) {
        ConvertRow(bitmap.At(0, y), bitmap.Layout, row.data(), layout, bitmap.Width);
        file.Put(row);
    }
    return qv::ReplaceFile(path, file.Data());
}

void AlphaBitmap_Release(BitmapData& bitmap, PixelDeallocator release)
{
    if (!bitmap.Pixels || !release)
        return;
    release(bitmap.Pixels);
    bitmap = {};
}
