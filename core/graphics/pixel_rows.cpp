/*
 * Converts rows of pixels between the file layouts and ARGB, and blends or mixes them into RGB565
 * rows. The public functions look at the layout once per row and then run a tight loop made for
 * it, so no pixel pays for the choice. No state is kept between calls. The span passed in sets the
 * number of pixels, and the plain pointers beside it must reach at least as many.
 */
#include "core/graphics/pixel_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace qv {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels are copied as they lie in files");

using std::int16_t;
using std::uint16_t;

// The casts to 16 bits tell the vectoriser that lanes of that width are enough.
inline int16_t MixChannel(int16_t from, int16_t to, int16_t weight)
{
    // Half the full weight is added so that the shift rounds to nearest: from 10 to 31 at weight
    // 128, (21 * 128 + 128) >> 8 = 11 gives 21. Weight 0 returns `from` and weight 256 returns
    // `to` exactly. A channel has at most 6 bits, so the largest product, 63 * 256 + 128 = 16256,
    // fits into 16 signed bits.
    return static_cast<int16_t>(from + (static_cast<int16_t>((to - from) * weight + kFullWeight / 2) >> 8));
}

inline uint16_t Mix(uint16_t from, uint16_t to, int16_t weight)
{
    const int16_t red = MixChannel(from >> 11, to >> 11, weight);
    const int16_t green = MixChannel(from >> 5 & 0x3F, to >> 5 & 0x3F, weight);
    const int16_t blue = MixChannel(from & 0x1F, to & 0x1F, weight);
    return static_cast<uint16_t>(red << 11 | green << 5 | blue);
}

inline uint16_t Load16(const BYTE* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline Argb Load32(const BYTE* bytes)
{
    Argb pixel;
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

inline void Store16(BYTE* bytes, unsigned value)
{
    bytes[0] = static_cast<BYTE>(value);
    bytes[1] = static_cast<BYTE>(value >> 8);
}

inline uint16_t To565(Argb pixel)
{
    // The low bits of each channel are cut off, not rounded, and alpha falls outside the masks:
    // 0xFFFF8040 becomes 0xFC08.
    return static_cast<uint16_t>((pixel >> 8 & 0xF800) | (pixel >> 5 & 0x07E0) | (pixel >> 3 & 0x001F));
}

inline uint16_t To1555(Argb pixel)
{
    // The single alpha bit is the top bit of the 8-bit alpha, so a pixel counts as opaque from 128
    // upwards.
    return static_cast<uint16_t>((pixel >> 16 & 0x8000) | (pixel >> 9 & 0x7C00) | (pixel >> 6 & 0x03E0)
                                 | (pixel >> 3 & 0x001F));
}

constexpr unsigned Widen5(unsigned value)
{
    // Repeating the top bits at the bottom spreads 0 to 31 over the whole of 0 to 255: 31 becomes
    // 248 + 7 = 255, and 16 becomes 128 + 4 = 132.
    return value << 3 | value >> 2;
}

inline Argb From565(uint16_t pixel, BYTE alpha)
{
    return ToArgb(FromRgb565(pixel), alpha);
}

inline Argb From1555(uint16_t pixel)
{
    return MakeArgb(pixel & 0x8000 ? 0xFF : 0, Widen5(pixel >> 10 & 0x1F), Widen5(pixel >> 5 & 0x1F),
                    Widen5(pixel & 0x1F));
}

QV_VECTORISED void BlendArgb8888(uint16_t* __restrict target, const BYTE* __restrict source, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Argb pixel = Load32(source + 4 * i);
        // WeightOfAlpha lifts 255 to 256, so an opaque pixel replaces the target exactly, and
        // alpha 0 leaves it unchanged.
        target[i] = Mix(target[i], To565(pixel), static_cast<int16_t>(WeightOfAlpha(pixel >> 24)));
    }
}

QV_VECTORISED void BlendRgb565Alpha(uint16_t* __restrict target, const BYTE* __restrict source, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Each source pixel takes three bytes: the colour, low byte first, and then its alpha.
        const auto color = static_cast<uint16_t>(source[3 * i] | source[3 * i + 1] << 8);
        target[i] = Mix(target[i], color, static_cast<int16_t>(WeightOfAlpha(source[3 * i + 2])));
    }
}

QV_VECTORISED void MixWithColor(uint16_t* target, std::size_t count, uint16_t color, int16_t weight)
{
    for (std::size_t i = 0; i < count; ++i)
        target[i] = Mix(target[i], color, weight);
}

// A fade mixes whole screens, so nothing is unpacked: each channel is weighed where it lies, with the
// bits below it as its fraction. `share` is the second row's, in 65536ths, and less than half.
QV_VECTORISED void MixTwo(uint16_t* __restrict target, const uint16_t* first, const uint16_t* second, std::size_t count,
                          int16_t share)
{
    // Unsigned, because a whole pixel can be as large as 65535.
    const auto shareOfPixel = [factor = static_cast<uint16_t>(share)](uint16_t pixel) {
        return static_cast<uint16_t>(std::uint32_t{pixel} * factor >> 16);
    };
    const auto shareOf = [share](int16_t difference) { return static_cast<int16_t>(difference * share >> 16); };
    for (std::size_t i = 0; i < count; ++i) {
        const uint16_t a = first[i];
        const uint16_t b = second[i];
        // Red is the topmost channel, so the whole pixel serves as its value. The two shares are
        // taken separately because the difference of two pixels may not fit into 16 signed bits.
        const auto red = static_cast<uint16_t>(a - shareOfPixel(a) + shareOfPixel(b));
        // Masking off red leaves green with blue as its fraction, and such a difference does fit.
        // With a = 0, b = 0x07E0 and a share of 32767, 2016 * 32767 >> 16 = 1007, whose green
        // field is 31 of 63.
        const auto green = static_cast<uint16_t>(a + shareOf((b & 0x07FF) - (a & 0x07FF)));
        const auto blue = static_cast<uint16_t>(a + shareOf((b & 0x001F) - (a & 0x001F)));
        // Each sum is right only in its own channel's bits; the masks drop the fractions and the
        // other channels.
        target[i] = static_cast<uint16_t>((red & 0xF800) | (green & 0x07E0) | (blue & 0x001F));
    }
}

} // namespace

void ReadRow(const BYTE* from, PIXEL_LAYOUT layout, std::span<Argb> to)
{
    // Each case passes its own reader, so the layout is chosen before the loop and the reader can
    // be inlined in it.
    const auto convert = [&, step = BytesPerPixel(layout)](auto read) {
        for (Argb& pixel : to) {
            pixel = read(from);
            from += step;
        }
    };
    switch (layout) {
    case PIXEL_LAYOUT_ARGB8888:
        return convert([](const BYTE* p) { return Load32(p); });
    case PIXEL_LAYOUT_RGB565_ALPHA:
        return convert([](const BYTE* p) { return From565(Load16(p), p[2]); });
    case PIXEL_LAYOUT_ARGB1555:
        return convert([](const BYTE* p) { return From1555(Load16(p)); });
    case PIXEL_LAYOUT_RGB565:
        return convert([](const BYTE* p) { return From565(Load16(p), 0xFF); });
    default:
        // The remaining layout has three bytes, blue first, and no alpha, so its pixels are read
        // as opaque.
        return convert([](const BYTE* p) { return MakeArgb(0xFF, p[2], p[1], p[0]); });
    }
}

void WriteRow(std::span<const Argb> from, PIXEL_LAYOUT layout, BYTE* to)
{
    const auto convert = [&, step = BytesPerPixel(layout)](auto write) {
        for (const Argb pixel : from) {
            write(to, pixel);
            to += step;
        }
    };
    switch (layout) {
    case PIXEL_LAYOUT_ARGB8888:
        return convert([](BYTE* p, Argb pixel) { std::memcpy(p, &pixel, 4); });
    case PIXEL_LAYOUT_RGB565_ALPHA:
        return convert([](BYTE* p, Argb pixel) {
            Store16(p, To565(pixel));
            p[2] = static_cast<BYTE>(pixel >> 24);
        });
    case PIXEL_LAYOUT_ARGB1555:
        return convert([](BYTE* p, Argb pixel) { Store16(p, To1555(pixel)); });
    case PIXEL_LAYOUT_RGB565:
        return convert([](BYTE* p, Argb pixel) { Store16(p, To565(pixel)); });
    default:
        // In little-endian order the first three bytes of an ARGB value are blue, green and red,
        // and alpha, the fourth, is left out.
        return convert([](BYTE* p, Argb pixel) { std::memcpy(p, &pixel, 3); });
    }
}

void BlendRow(std::span<uint16_t> target, const BYTE* source, PIXEL_LAYOUT layout)
{
    switch (layout) {
    case PIXEL_LAYOUT_ARGB8888:
        return BlendArgb8888(target.data(), source, target.size());
    case PIXEL_LAYOUT_RGB565_ALPHA:
        return BlendRgb565Alpha(target.data(), source, target.size());
    case PIXEL_LAYOUT_RGB565:
        // Without alpha there is nothing to blend, and the source already has the target's format.
        std::memcpy(target.data(), source, target.size_bytes());
        return;
    default:
        // Layouts without a loop of their own are first turned into ARGB, at the price of a
        // temporary row for each call.
        std::vector<Argb> row(target.size());
        ReadRow(source, layout, row);
        BlendArgb8888(target.data(), reinterpret_cast<const BYTE*>(row.data()), row.size());
    }
}

void MixRowWithColor(std::span<uint16_t> target, uint16_t color, int weight)
{
    MixWithColor(target.data(), target.size(), color, static_cast<int16_t>(weight));
}

void MixRows(std::span<uint16_t> target, const uint16_t* first, const uint16_t* second, int weight)
{
    // MixTwo needs a share below one half, so a heavier second row changes places with the first:
    // weight 200 becomes 56 with the rows exchanged. Weight 256 becomes 0, which copies the second
    // row exactly.
    if (weight > kFullWeight / 2)
        return MixRows(target, second, first, kFullWeight - weight);
    // Weight 128 would give 32768, one more than a signed 16-bit number holds, so it is held at
    // 32767.
    const int share = std::min(weight * 0x10000 / kFullWeight, INT16_MAX);
    MixTwo(target.data(), first, second, target.size(), static_cast<int16_t>(share));
}

} // namespace qv
