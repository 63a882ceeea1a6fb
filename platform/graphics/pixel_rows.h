// What all drawing is made of: rows of any format are read and written as Argb32.
#pragma once

#include "platform/graphics/pixels.h"

#include <functional>
#include <span>
#include <vector>

namespace qv::platform {

inline constexpr DWORD kOpaque = 0xFF000000;

/// Whether a picture of that size is neither empty nor beyond what the device will hold in memory.
constexpr bool IsSanePictureSize(std::int64_t width, std::int64_t height)
{
    constexpr std::int64_t kLongestSide = 65535;
    constexpr std::int64_t kMostPixels = 80'000'000;
    return width > 0 && height > 0 && width <= kLongestSide && height <= kLongestSide && width * height <= kMostPixels;
}

/// `over` laid on `under` with an opacity of 0 to 255. The alpha that `over` carries is ignored.
constexpr DWORD Mix(DWORD under, DWORD over, DWORD opacity)
{
    constexpr DWORD kEvenBytes = 0x00FF00FF;
    const auto mixTwo = [opacity](DWORD a, DWORD b) {
        const DWORD sum = (a & kEvenBytes) * (255 - opacity) + (b & kEvenBytes) * opacity + 0x00800080;
        return (sum + (sum >> 8 & kEvenBytes)) >> 8 & kEvenBytes;
    };
    return mixTwo(under, over) | mixTwo(under >> 8, (over | kOpaque) >> 8) << 8;
}

// The row starts at `at` and must lie inside the picture.
void ReadRow(const PixelView& from, POINT at, std::span<DWORD> row);
void WriteRow(const PixelView& to, POINT at, std::span<const DWORD> row, Dither dither = Dither::No);
/// Lays the row over the picture by its alpha. Not for Yv12.
void BlendRow(const PixelView& to, POINT at, std::span<const DWORD> row);
/// Lays one colour over the picture, by an opacity for each pixel. Not for Yv12.
void TintRow(const PixelView& to, POINT at, std::span<const BYTE> opacities, COLORREF color);

/// Gets a row of pixels and the place of its first one. It may change the row.
using RowSink = std::function<void(POINT at, std::span<DWORD> row)>;

/// Scales the part `source` of a picture to `destination`, and hands over what lies in `wanted`, top row
/// first. Reducing averages and enlarging interpolates.
struct ScaleJob {
    PixelView picture;
    RECT source;
    RECT destination;
    RECT wanted;
    std::function<void(std::span<DWORD> row)> prepare; ///< Optional: changes source rows before they are scaled.
    /// Every pixel is to be taken as opaque, whatever its alpha: the filter then weighs no colour by it,
    /// and works in whole numbers. Rows come out opaque.
    bool opaque = false;
};
void Scale(const ScaleJob& job, const RowSink& sink);

/// How much of each pixel a shape covers, from 0 to 255.
class Coverage {
public:
    explicit Coverage(const RECT& bounds)
        : m_bounds(bounds), m_values(bounds.IsEmpty() ? 0 : std::size_t(bounds.Width()) * bounds.Height())
    {
    }

    const RECT& Bounds() const { return m_bounds; }
    BYTE* At(int x, int y) { return m_values.data() + Index(x, y); }
    const BYTE* At(int x, int y) const { return m_values.data() + Index(x, y); }

private:
    std::size_t Index(int x, int y) const
    {
        return std::size_t(y - m_bounds.top) * m_bounds.Width() + (x - m_bounds.left);
    }

    RECT m_bounds;
    std::vector<BYTE> m_values;
};

} // namespace qv::platform
