// BMP files of 1 to 32 bits a pixel: with a palette, with bit fields, or run-length coded.
#include "platform/graphics/codecs/codecs.h"
#include "platform/graphics/pixel_rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace qv::platform {
namespace {

// Sizes in bytes as the file stores them. The palette of a usual file starts at 14 + 40 = 54.
constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kShortHeaderSize = 12;
constexpr DWORD kUsualHeaderSize = 40;
constexpr DWORD kHeaderWithAlphaSize = 56;

// The values are the numbers stored in the file, so their order must stay. A number above 3 is
// kept as read and turned away by IsKnownCoding.
enum Compression : DWORD { kPlain, kRunLength8, kRunLength4, kBitFields };

struct Masks {
    DWORD red = 0, green = 0, blue = 0, alpha = 0;
};

struct Header {
    // Counted from the start of the file; Decode seeks to it, whatever lies between palette and
    // pixels.
    DWORD pixelOffset = 0;
    SIZE size;
    bool topDown = false;
    int depth = 0;
    DWORD compression = kPlain;
    Masks masks;
    std::array<DWORD, 256> palette{};
};

// The later code leans on these pairs: run-length coding implies 4 or 8 bits, so ReadRuns can
// divide 8 by the depth and PixelOf finds a palette colour. A depth of 0 is refused.
bool IsKnownCoding(const Header& header)
{
    const int depth = header.depth;
    switch (header.compression) {
    case kPlain:
        return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    case kRunLength8:
        return depth == 8;
    case kRunLength4:
        return depth == 4;
    case kBitFields:
        return depth == 16 || depth == 32;
    default:
        return false;
    }
}

std::optional<Header> ReadHeader(ByteSpan file)
{
    ByteReader in(file);
    if (!in.Accept("BM"))
        return {};
    Header header;
    in.Skip(8); // The file's size, which writers get wrong, and two reserved words.
    header.pixelOffset = in.U32();
    const DWORD headerSize = in.U32();
    const bool isShort = headerSize == kShortHeaderSize;
    // The short header has unsigned 16-bit sizes, so its pictures are never top-down. With 64
    // bits, std::abs also holds for the lowest 32-bit height, -2147483648.
    const std::int64_t width = isShort ? in.U16() : in.I32();
    const std::int64_t height = isShort ? in.U16() : in.I32();
    in.Skip(2); // Planes.
    header.depth = in.U16();
    // Used unless the file brings its own masks: 5 bits a colour at depth 16, else 8. Alpha stays
    // 0, which PixelOf takes as opaque.
    header.masks = header.depth == 16 ? Masks{0x7C00, 0x03E0, 0x001F} : Masks{0xFF0000, 0x00FF00, 0x0000FF};

    DWORD colors = 0;
    if (!isShort) {
        header.compression = in.U32();
        in.Skip(12); // The pixels' size and the resolution.
        colors = in.U32();
        in.Skip(4); // The important colours.
    }
    // Braces evaluate from left to right, so the masks are read in the file's order. With a
    // 40-byte header they follow it; in a longer one they are part of it, at the same place.
    if (header.compression == kBitFields)
        header.masks = {in.U32(), in.U32(), in.U32(), headerSize >= kHeaderWithAlphaSize ? in.U32() : 0};
    if ((!isShort && headerSize < kUsualHeaderSize) || !IsKnownCoding(header)
        || !IsSanePictureSize(width, std::abs(height)))
        return {};
    header.size = {static_cast<LONG>(width), static_cast<LONG>(std::abs(height))};
    header.topDown = height < 0;

    // Indices beyond the stored colours then give opaque black.
    header.palette.fill(kOpaque);
    if (header.depth <= 8) {
        in.Seek(std::size_t{kFileHeaderSize} + headerSize);
        // A count of 0 means a full palette, and a larger one is cut: at depth 4, 300 colours
        // become 16. So the array is never overrun.
        const DWORD most = 1U << header.depth;
        for (DWORD i = 0; i < (colors == 0 ? most : std::min(colors, most)); ++i) {
            // Blue and green come first, then red. The fourth byte, which short headers lack,
            // falls on alpha bits that are already set.
            header.palette[i] |= in.U16();
            header.palette[i] |= (isShort ? in.U8() : in.U16()) << 16;
        }
    }
    return in.Ok() ? std::optional(header) : std::nullopt;
}

/// A bit field as a byte; a narrow one is repeated to fill it, as the screen does.
BYTE Field(DWORD pixel, DWORD mask)
{
    if (mask == 0)
        return 0;
    // The field moves to the top bits, then doubles until it fills a byte. With mask 0x03E0, the
    // bits 10110 become 10110101, or 0xB5. A field wider than 8 bits keeps its highest 8.
    DWORD value = (pixel & mask) << std::countl_zero(mask);
    for (int filled = std::popcount(mask); filled < 8; filled *= 2)
        value |= value >> filled;
    return static_cast<BYTE>(value >> 24);
}

DWORD PixelOf(const Header& header, ByteSpan row, int x)
{
    // Below 8 bits, the leftmost pixel is in a byte's highest bits. At depth 4, x = 3 gives bit
    // 12: byte 1, shifted by 8 - 4 - 4 = 0, masked with 15.
    const int bit = x * header.depth;
    if (header.depth <= 8)
        return header.palette[row[bit / 8] >> (8 - header.depth - bit % 8) & ((1 << header.depth) - 1)];
    // The bytes are stored lowest first. At depth 24 they are blue, green and red, which is
    // already the order of the result.
    DWORD pixel = 0;
    for (int i = 0; i < header.depth / 8; ++i)
        pixel |= DWORD{row[bit / 8 + i]} << 8 * i;
    if (header.depth == 24)
        return kOpaque | pixel;
    const Masks& masks = header.masks;
    return ToArgb(RGB(Field(pixel, masks.red), Field(pixel, masks.green), Field(pixel, masks.blue)),
                  masks.alpha != 0 ? Field(pixel, masks.alpha) : 0xFF);
}

// Takes the row's index in the file. Without topDown the file starts at the bottom: of 10 rows,
// stored row 0 is picture row 9.
DWORD* StoredRow(const Header& header, const PixelView& pixels, int index)
{
    return pixels.Row<DWORD>(header.topDown ? index : pixels.height - 1 - index);
}

bool ReadRows(const Header& header, ByteReader& in, const PixelView& pixels)
{
    // Rounded up to whole bytes: 5 pixels of 4 bits take (20 + 7) / 8 = 3.
    const std::size_t rowBytes = (pixels.width * header.depth + 7) / 8;
    for (int y = 0; y < pixels.height; ++y) {
        // The negation wraps around in an unsigned type, so the remainder is the padding: 10 bytes
        // give 2, and 12 give 0.
        if (y > 0)
            in.Skip(-rowBytes % 4); // Rows are padded to four bytes, though not always the last.
        const ByteSpan stored = in.Take(rowBytes);
        if (!in.Ok())
            return false;
        DWORD* const row = StoredRow(header, pixels, y);
        for (int x = 0; x < pixels.width; ++x)
            row[x] = PixelOf(header, stored, x);
    }
    return true;
}

bool ReadRuns(const Header& header, ByteReader& in, const PixelView& pixels)
{
    enum Escape { kEndOfRow, kEndOfPicture, kJump };
    // Runs may skip pixels by ending a row early or by jumping; those keep the first palette
    // colour.
    FillPixels(pixels, FromArgb(header.palette[0]));
    POINT at;
    const auto put = [&](DWORD argb) {
        // A run that is too long is cut at the right edge and does not continue in the next row.
        // The loop below guards at.y, which no branch changes before it calls this.
        if (at.x < pixels.width)
            StoredRow(header, pixels, at.y)[at.x++] = argb;
    };
    while (at.y < pixels.height) {
        const int count = in.U8();
        const BYTE value = in.U8();
        if (!in.Ok())
            return false;
        if (count > 0) {
            // The byte serves as a tiny row that repeats. At depth 4, a count of 5 with 0x12 gives
            // colours 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i)
                put(PixelOf(header, {&value, 1}, i % (8 / header.depth)));
        } else if (value == kEndOfRow) {
            at = {0, at.y + 1};
        } else if (value == kEndOfPicture) {
            break;
        } else if (value == kJump) {
            at.x = std::min(at.x + in.U8(), pixels.width);
            at.y += in.U8();
        } else {
            // Literal pixels are padded to 16 bits: 5 pixels of 4 bits take 35 / 16 * 2 = 4 bytes.
            const ByteSpan literal = in.Take((value * header.depth + 15) / 16 * 2);
            for (int i = 0; i < value && in.Ok(); ++i)
                put(PixelOf(header, literal, i));
        }
    }
    // Asked again because the loop can also end on a jump whose own bytes were cut off.
    return in.Ok();
}

std::vector<ImageInfo> Probe(ByteSpan file)
{
    const std::optional<Header> header = ReadHeader(file);
    if (!header)
        return {};
    return {{ImageFormat::Bmp, UINT(header->size.cx), UINT(header->size.cy), header->masks.alpha != 0}};
}

Surface Decode(const DecodeRequest& request)
{
    const std::optional<Header> header = ReadHeader(request.file);
    if (!header)
        return {};
    Surface picture(header->size, PixelFormat::Argb32);
    ByteReader in(request.file);
    in.Seek(header->pixelOffset);
    const bool inRuns = header->compression == kRunLength8 || header->compression == kRunLength4;
    // Pixel data that ends early gives no picture, not a partial one. Probe does not look at the
    // pixels, so it may still have described such a file.
    if (!(inRuns ? ReadRuns : ReadRows)(*header, in, picture.Pixels()))
        return {};
    return picture;
}

} // namespace

const Codec kBmpCodec{Probe, Decode};

} // namespace qv::platform
