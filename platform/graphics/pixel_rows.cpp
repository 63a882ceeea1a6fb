/*
 * Turns rows of pixels between their stored format and Argb32, and lays colours over them. The
 * packed formats share one loop, into which a pixel type with Load and Store is plugged, while
 * Yv12, whose planes lie apart, has its own reader and writer. Tinting and dithering Rgb565 have
 * loops of their own as well. Nothing here checks bounds, so callers must keep rows inside the
 * picture.
 */
#include "platform/graphics/pixel_rows.h"

#include "platform/graphics/vectorised.h"

#include <algorithm>
#include <cstring>

namespace qv::platform {
namespace {

// Load repeats the top bits of each channel in its spare low bits, so 31 becomes 255 and 16
// becomes 132. Store cuts them off again, so a pixel that is loaded and stored comes back the
// same.
struct Rgb565Pixel {
    static constexpr int kBytes = 2;
    static DWORD Load(const BYTE* at)
    {
        WORD pixel;
        std::memcpy(&pixel, at, kBytes);
        const DWORD high = (pixel & 0xF800) << 8 | (pixel & 0x07E0) << 5 | (pixel & 0x001F) << 3;
        return kOpaque | high | (high >> 5 & 0x070007) | (high >> 6 & 0x000300);
    }
    static void Store(BYTE* at, DWORD argb)
    {
        const auto pixel = static_cast<WORD>((argb >> 8 & 0xF800) | (argb >> 5 & 0x07E0) | (argb >> 3 & 0x001F));
        std::memcpy(at, &pixel, kBytes);
    }
};

struct Rgb24Pixel {
    static constexpr int kBytes = 3;
    static DWORD Load(const BYTE* at) { return kOpaque | at[2] << 16 | at[1] << 8 | at[0]; }
    // The low three bytes of a little-endian DWORD are blue, green and red, the order that Load
    // reads; the alpha is dropped.
    static void Store(BYTE* at, DWORD argb) { std::memcpy(at, &argb, kBytes); }
};

struct Argb32Pixel {
    static constexpr int kBytes = 4;
    static DWORD Load(const BYTE* at)
    {
        DWORD pixel;
        std::memcpy(&pixel, at, kBytes);
        return pixel;
    }
    static void Store(BYTE* at, DWORD argb) { std::memcpy(at, &argb, kBytes); }
};

/// Calls visit(pixelType, address, index) for each pixel of a row, in a loop made for the format.
template <typename Visit>
void ForEachPixel(const PixelView& picture, POINT at, std::size_t count, Visit visit)
{
    BYTE* const first = picture.At(at.x, at.y);
    const auto loop = [&](auto type) {
        for (std::size_t i = 0; i < count; ++i)
            visit(type, first + i * type.kBytes, i);
    };
    // Yv12 matches none of these, so nothing is visited.
    if (picture.format == PixelFormat::Rgb565)
        loop(Rgb565Pixel{});
    else if (picture.format == PixelFormat::Rgb24)
        loop(Rgb24Pixel{});
    else if (picture.format == PixelFormat::Argb32)
        loop(Argb32Pixel{});
}

/// Mix for the screen's format, in 16 bits and without a branch: all text goes through here.
QV_VECTORISED void TintRgb565(WORD* __restrict pixels, const BYTE* __restrict opacities, std::size_t count,
                              COLORREF color)
{
    BYTE inked = 0;
    for (std::size_t i = 0; i < count; ++i)
        inked |= opacities[i];
    if (!inked)
        return;

    for (std::size_t i = 0; i < count; ++i) {
        const WORD opacity = opacities[i];
        // Divides by 255 with rounding, but without a division. The sum is at most 65153, and
        // 65407 after the second addition, so 16 bits suffice. For 255 over 0 at opacity 128 it
        // goes 32768, 32896, 128.
        const auto mix = [opacity](WORD under, WORD over) {
            const auto sum = static_cast<WORD>(under * static_cast<WORD>(255 - opacity) + over * opacity + 128);
            return static_cast<WORD>(static_cast<WORD>(sum + (sum >> 8)) >> 8);
        };
        // Widened to 8 bits by repeating the top bits, as Load does. At opacity 0 the shifts then
        // restore the old pixel exactly, so the loop needs no branch for it.
        const WORD red = pixels[i] >> 11, green = pixels[i] >> 5 & 0x3F, blue = pixels[i] & 0x1F;
        pixels[i] = static_cast<WORD>(mix(red << 3 | red >> 2, GetRValue(color)) >> 3 << 11
                                      | mix(green << 2 | green >> 4, GetGValue(color)) >> 2 << 5
                                      | mix(blue << 3 | blue >> 2, GetBValue(color)) >> 3);
    }
}

struct Channels {
    explicit Channels(DWORD argb) : red(argb >> 16 & 0xFF), green(argb >> 8 & 0xFF), blue(argb & 0xFF) {}
    int red, green, blue;
};

[[gnu::always_inline]] inline BYTE Saturate(int value)
{
    return static_cast<BYTE>(std::clamp(value, 0, 255));
}

/// The rows of the three planes that make up one row of a Yv12 picture.
struct YuvRow {
    // V follows the luma rows and U follows V, each with half the pitch and height, rounded up. In
    // an unpadded picture of 320 by 240, V starts at byte 76800 and U at 96000; rows 4 and 5 share
    // chroma row 2, which is 320 bytes into each plane.
    YuvRow(const PixelView& picture, int row) : y(picture.At(0, row))
    {
        const std::ptrdiff_t pitch = (picture.pitch + 1) / 2;
        v = picture.At(0, picture.height) + row / 2 * pitch;
        u = v + (picture.height + 1) / 2 * pitch;
    }
    BYTE *y, *u, *v;
};

// The BT.601 factors below are in 65536ths.
constexpr int kHalf = 1 << 15;
constexpr int kNoChroma = 128;

/// One pixel from its luma and its chroma, which lie around 128.
[[gnu::always_inline]] inline DWORD YuvPixel(int luma, int u, int v)
{
    // u and v come with the 128 already taken off, and kHalf rounds. Luma 128 with u 0 and v 100
    // gives red 268, which Saturate cuts to 255, green 57 and blue 128.
    const int y = (luma << 16) + kHalf;
    return kOpaque | Saturate((y + 91881 * v) >> 16) << 16 | Saturate((y - 22554 * u - 46802 * v) >> 16) << 8
           | Saturate((y + 116130 * u) >> 16);
}

/// Pixels two at a time, the two that share a chroma sample, so that the loop has no division and is
/// vectorised.
QV_VECTORISED void YuvPairs(const BYTE* __restrict luma, const BYTE* __restrict u, const BYTE* __restrict v,
                            DWORD* __restrict row, std::size_t pairs)
{
    for (std::size_t i = 0; i < pairs; ++i) {
        const int cu = u[i] - kNoChroma, cv = v[i] - kNoChroma;
        row[2 * i] = YuvPixel(luma[2 * i], cu, cv);
        row[2 * i + 1] = YuvPixel(luma[2 * i + 1], cu, cv);
    }
}

void ReadYuvRow(const PixelView& from, POINT at, std::span<DWORD> row)
{
    const YuvRow planes(from, at.y);
    const auto single = [&](std::size_t i) {
        const std::size_t x = at.x + i;
        row[i] = YuvPixel(planes.y[x], planes.u[x / 2] - kNoChroma, planes.v[x / 2] - kNoChroma);
    };
    // A row that starts at an odd pixel starts in the middle of a chroma pair.
    const std::size_t lead = std::min<std::size_t>(at.x % 2, row.size());
    if (lead)
        single(0);
    // Six pixels from x = 3 are read as pixel 3 alone, the pairs 4-5 and 6-7, and pixel 8 alone.
    const std::size_t pairs = (row.size() - lead) / 2, x = at.x + lead;
    YuvPairs(planes.y + x, planes.u + x / 2, planes.v + x / 2, row.data() + lead, pairs);
    if (lead + 2 * pairs < row.size())
        single(row.size() - 1);
}

void WriteYuvRow(const PixelView& to, POINT at, std::span<const DWORD> row)
{
    const YuvRow planes(to, at.y);
    for (std::size_t i = 0, x = at.x; i < row.size(); ++i, ++x) {
        const Channels own(row[i]);
        // The factors add up to 65536, so a grey keeps its value as luma.
        planes.y[x] = Saturate((19595 * own.red + 38470 * own.green + 7471 * own.blue + kHalf) >> 16);
        // Chroma comes from even rows and columns alone, as the mean of a pixel and its right
        // neighbour, or of the row's last pixel with itself. Odd rows change only luma.
        if (at.y % 2 == 0 && x % 2 == 0) {
            const Channels pair(Mix(row[i], row[std::min(i + 1, row.size() - 1)], 128));
            // These factors add up to 0, so greys give 128. Pure blue comes to 256 and is cut to
            // 255.
            planes.u[x / 2] =
                Saturate(kNoChroma + ((-11059 * pair.red - 21709 * pair.green + 32768 * pair.blue + kHalf) >> 16));
            planes.v[x / 2] =
                Saturate(kNoChroma + ((32768 * pair.red - 27439 * pair.green - 5329 * pair.blue + kHalf) >> 16));
        }
    }
}

void WriteDitheredRow(const PixelView& to, POINT at, std::span<const DWORD> row)
{
    static constexpr BYTE kThresholds[4][4] = {
        {8, 136, 40, 168}, {200, 72, 232, 104}, {56, 184, 24, 152}, {248, 120, 216, 88}};
    WORD* const pixels = to.Row<WORD>(at.y);
    for (std::size_t i = 0, x = at.x; i < row.size(); ++i, ++x) {
        // A colour that was chosen for the screen, with its spare bits clear or repeated, stays flat.
        const COLORREF exact = FromArgb(row[i]);
        if ((exact & RGB(7, 3, 7)) == 0 || exact == ScreenColor(exact)) {
            pixels[x] = ToRgb565(exact);
            continue;
        }
        const Channels color(row[i]);
        // Chosen by the place in the picture, so rows written in pieces join without a seam. A
        // channel of 100 scales to 3100 / 255, a little over 12, and becomes 13 at the 3 of 16
        // places whose threshold is at least 215. Thresholds stay below 255, so 255 never passes
        // the top level.
        const int threshold = kThresholds[at.y % 4][x % 4];
        const auto level = [threshold](int value, int top) { return (value * top + threshold) / 255; };
        pixels[x] = static_cast<WORD>(level(color.red, 31) << 11 | level(color.green, 63) << 5 | level(color.blue, 31));
    }
}

} // namespace

void ReadRow(const PixelView& from, POINT at, std::span<DWORD> row)
{
    if (from.format == PixelFormat::Yv12)
        return ReadYuvRow(from, at, row);
    ForEachPixel(from, at, row.size(), [row](auto type, BYTE* pixel, std::size_t i) { row[i] = type.Load(pixel); });
}

void WriteRow(const PixelView& to, POINT at, std::span<const DWORD> row, Dither dither)
{
    if (to.format == PixelFormat::Yv12)
        return WriteYuvRow(to, at, row);
    if (to.format == PixelFormat::Rgb565 && dither == Dither::Yes)
        return WriteDitheredRow(to, at, row);
    ForEachPixel(to, at, row.size(), [row](auto type, BYTE* pixel, std::size_t i) { type.Store(pixel, row[i]); });
}

void BlendRow(const PixelView& to, POINT at, std::span<const DWORD> row)
{
    ForEachPixel(to, at, row.size(), [row](auto type, BYTE* pixel, std::size_t i) {
        const DWORD alpha = row[i] >> 24;
        if (alpha != 0)
            type.Store(pixel, alpha == 0xFF ? row[i] : Mix(type.Load(pixel), row[i], alpha));
    });
}

void TintRow(const PixelView& to, POINT at, std::span<const BYTE> opacities, COLORREF color)
{
    // The opacities must not overlap the picture, since TintRgb565 takes both as __restrict.
    if (to.format == PixelFormat::Rgb565) {
        TintRgb565(reinterpret_cast<WORD*>(to.At(at.x, at.y)), opacities.data(), opacities.size(), color);
        return;
    }
    ForEachPixel(to, at, opacities.size(), [opacities, argb = ToArgb(color)](auto type, BYTE* pixel, std::size_t i) {
        if (opacities[i] != 0)
            type.Store(pixel, Mix(type.Load(pixel), argb, opacities[i]));
    });
}

} // namespace qv::platform
