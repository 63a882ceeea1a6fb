// The fold is flat: the flap is the page's mirror image across the line that lies midway between the corner's
// own place and where it has been laid. Only the shadows make it look round.
#include "apppub/text/page_curl.h"

#include "apppub/pub/pub.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/util/log.h"
#include "platform/graphics/vectorised.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qv::text {
namespace {

constexpr int kFractionBits = 16;
constexpr int kFadeBits = 7;
constexpr double kOne = 1 << kFractionBits;

// Blending works on eight pixels at a time. A weight runs from 0 to 255.
constexpr int kLanes = 8;
using Pixels = WORD __attribute__((vector_size(kLanes * sizeof(WORD))));
using Numbers = SHORT __attribute__((vector_size(kLanes * sizeof(SHORT))));
constexpr Numbers kLane{0, 1, 2, 3, 4, 5, 6, 7};
constexpr Numbers kRoundToNearest = Numbers{} + 128;
/// Rounding by this pattern hides the steps that RGB565 would put into a shadow.
constexpr Numbers kDither[] = {{8, 136, 40, 168, 8, 136, 40, 168},
                               {200, 72, 232, 104, 200, 72, 232, 104},
                               {56, 184, 24, 152, 56, 184, 24, 152},
                               {248, 120, 216, 88, 248, 120, 216, 88}};

inline Pixels BlendRGB565(Numbers weights, Pixels pixels, WORD color, Numbers rounding)
{
    const auto channel = [&](int shift, WORD mask) {
        const auto from = reinterpret_cast<Numbers>(pixels >> shift & mask);
        const auto to = static_cast<SHORT>(color >> shift & mask);
        return reinterpret_cast<Pixels>(from + (((to - from) * weights + rounding) >> 8)) << shift;
    };
    return channel(11, 0x1F) | channel(5, 0x3F) | channel(0, 0x1F);
}

/// A quantity that changes evenly across the page.
class Ramp {
public:
    Ramp() = default;
    Ramp(double origin, double perColumn, double perRow)
        : m_origin(origin), m_slope(perColumn), m_perRow(perRow),
          m_inverse(std::abs(perColumn) * kOne < 1 ? 0 : 1 / perColumn)
    {
    }

    double At(int x, int y) const { return m_origin + m_slope * x + m_perRow * y; }
    Ramp Less(double amount) const { return {m_origin - amount, m_slope, m_perRow}; }
    Ramp Negated() const { return {-m_origin, -m_slope, -m_perRow}; }
    double Slope() const { return m_slope; }
    /// Columns per unit; 0 when it is the same along a row.
    double InverseSlope() const { return m_inverse; }

private:
    double m_origin = 0;
    double m_slope = 0;
    double m_perRow = 0;
    double m_inverse = 0;
};

/// The columns from `begin` up to `end` of row `y`.
struct Span {
    int y = 0;
    int begin = 0;
    int end = 0;

    bool IsEmpty() const { return begin >= end; }

    /// Those of them where low <= ramp < high.
    Span Where(const Ramp& ramp, double low, double high) const
    {
        const double start = ramp.At(0, y);
        if (IsEmpty() || ramp.InverseSlope() == 0)
            return {y, begin, start >= low && start < high ? end : begin};
        const auto column = [&](double value) { // rounded up
            return end - static_cast<int>(end - std::clamp<double>((value - start) * ramp.InverseSlope(), begin, end));
        };
        return ramp.Slope() > 0 ? Span{y, column(low), column(high)} : Span{y, column(high), column(low)};
    }
};

/// How much is left of a shadow along a span: kFull where the ramp is 0, and nothing where it is `width`.
class Fade {
public:
    static constexpr SHORT kFull = 1 << kFadeBits;

    Fade(const Ramp& ramp, int width) : m_ramp(ramp), m_scale(double{kFull} / std::max(width, 1))
    {
        for (int lane = 0; lane < kLanes; ++lane)
            m_lanes[lane] = static_cast<SHORT>(std::lround(ramp.Slope() * m_scale * lane));
    }

    /// For the eight pixels from (x, y) on; more than kFull where the ramp is negative.
    Numbers At(int x, int y) const
    {
        constexpr double kFar = 4096;
        return static_cast<SHORT>(kFull - std::clamp(m_ramp.At(x, y) * m_scale, -kFar, kFar)) - m_lanes;
    }

private:
    Ramp m_ramp;
    double m_scale;
    Numbers m_lanes{};
};

class CurlPainter {
public:
    CurlPainter(const PixelView& front, const PixelView& behind, POINT corner, const CurlLook& look)
        : m_front(front), m_behind(behind), m_look(look), m_spareRow(front.width + kLanes)
    {
        const double dx = front.width - 1 - corner.x, dy = front.height - 1 - corner.y;
        const double length = std::hypot(dx, dy), nx = dx / length, ny = dy / length;
        const double origin = -(corner.x * nx + corner.y * ny + length / 2);
        m_distance = {origin, nx, ny};
        m_sourceX = {0.5 - 2 * nx * origin, 1 - 2 * nx * nx, -2 * nx * ny};
        m_sourceY = {0.5 - 2 * ny * origin, -2 * nx * ny, 1 - 2 * ny * ny};
    }

    QV_VECTORISED [[gnu::flatten]] void Paint(const PixelView& frame)
    {
        const int foldWidth = m_look.foldShadowWidth, edgeWidth = m_look.edgeShadowWidth;
        const Fade fromFold(m_distance, foldWidth);
        const Fade fromRightEdge(m_sourceX.Less(m_front.width), edgeWidth);
        const Fade fromBottomEdge(m_sourceY.Less(m_front.height), edgeWidth);
        const Fade fromTopEdge(m_sourceY.Negated(), edgeWidth);

        for (int y = 0; y < frame.height; ++y) {
            const Span covered = Span{y, 0, frame.width}.Where(m_distance, -HUGE_VAL, 0);
            const Span uncovered{y, covered.end, frame.width};
            const Span flap = NearFlap(covered, 0);
            // Blending writes up to seven pixels past a row back unchanged, which the last rows have no room for.
            const bool inPlace = y + kLanes < frame.height;
            m_row = inPlace ? frame.Row<WORD>(y) : m_spareRow.data();
            std::copy_n(m_front.Row<WORD>(y), covered.end, m_row);
            std::copy_n(m_behind.Row<WORD>(y) + covered.end, frame.width - covered.end, m_row + covered.end);
            PaintFlap(flap);

            const auto aroundFlap = [&](int x) {
                const auto capped = [&](const Fade& fade) { return Within(fade.At(x, y)); };
                return (capped(fromRightEdge) * capped(fromBottomEdge) >> kFadeBits) * capped(fromTopEdge) >> kFadeBits;
            };
            const Span around = NearFlap(covered, edgeWidth);
            Shade(flap.IsEmpty() ? around : Span{y, around.begin, flap.begin}, aroundFlap);
            if (!flap.IsEmpty())
                Shade({y, flap.end, around.end}, aroundFlap);
            if (foldWidth > 0) {
                Shade(flap.Where(m_distance, -foldWidth, 1),
                      [&](int x) { return Within(2 * Fade::kFull - fromFold.At(x, y)); });
                Shade(uncovered.Where(m_distance, -1, foldWidth), [&](int x) { return Within(fromFold.At(x, y)); });
            }
            if (!inPlace)
                std::copy_n(m_row, frame.width, frame.Row<WORD>(y));
        }
    }

private:
    static Numbers Within(Numbers fade)
    {
        const Numbers positive = fade > 0 ? fade : Numbers{};
        return positive < Fade::kFull ? positive : Numbers{} + Fade::kFull;
    }

    Span NearFlap(Span span, int margin) const
    {
        return span.Where(m_sourceX, -margin, m_front.width + margin)
            .Where(m_sourceY, -margin, m_front.height + margin);
    }

    template <typename Weights>
    void Blend(Span span, COLORREF color, Numbers rounding, const Weights& weightsAt)
    {
        WORD* const row = m_row;
        const WORD target = ToRgb565(color);
        for (int x = span.begin; x < span.end; x += kLanes) {
            const Numbers inSpan = kLane < static_cast<SHORT>(span.end - x);
            Pixels pixels;
            std::memcpy(&pixels, row + x, sizeof pixels);
            pixels = BlendRGB565(weightsAt(x) & inSpan, pixels, target, rounding);
            std::memcpy(row + x, &pixels, sizeof pixels);
        }
    }

    template <typename Fades>
    void Shade(Span span, const Fades& fadeAt)
    {
        const SHORT darkest = m_look.shadowWeight;
        Blend(span, m_look.shadow, kDither[span.y % std::size(kDither)], [&](int x) {
            const Numbers fade = fadeAt(x);
            return (fade * fade >> kFadeBits) * darkest >> kFadeBits;
        });
    }

    void PaintFlap(Span span)
    {
        if (span.IsEmpty())
            return;
        // With both ends on the page, so is everything between them.
        const auto fixed = [&](const Ramp& ramp, int x, int size) {
            return std::clamp(static_cast<int>(ramp.At(x, span.y) * kOne), 0, (size << kFractionBits) - 1);
        };
        const int steps = std::max(span.end - 1 - span.begin, 1);
        int u = fixed(m_sourceX, span.begin, m_front.width), v = fixed(m_sourceY, span.begin, m_front.height);
        const int stepU = (fixed(m_sourceX, span.end - 1, m_front.width) - u) / steps;
        const int stepV = (fixed(m_sourceY, span.end - 1, m_front.height) - v) / steps;

        const WORD* const page = m_front.Row<WORD>(0);
        const int stride = m_front.pitch / static_cast<int>(sizeof(WORD));
        WORD* const row = m_row;
#pragma GCC unroll 4
        for (int x = span.begin; x < span.end; ++x, u += stepU, v += stepV)
            row[x] = page[(v >> kFractionBits) * stride + (u >> kFractionBits)];
        const Numbers weights = Numbers{} + SHORT{m_look.backTintWeight};
        Blend(span, m_look.backTint, kRoundToNearest, [weights](int) { return weights; });
    }

    PixelView m_front;
    PixelView m_behind;
    CurlLook m_look;
    std::vector<WORD> m_spareRow;
    WORD* m_row = nullptr; ///< the one being painted
    Ramp m_distance;       ///< from the fold; positive where the page has been lifted away
    Ramp m_sourceX;        ///< the place on the page that a pixel of the flap shows
    Ramp m_sourceY;
};

} // namespace

CurlLook CurlLook::Default()
{
    const auto& ui = g_PubUI.TEXT_DISP;
    const auto width = [](DWORD pixels) { return static_cast<int>(std::min<DWORD>(pixels, 255)); };
    return {ui.PE_TURN_OVER_COLOR,       ui.PE_TURN_OVER_COLOR_DEG,  ui.PE_SHADOW_LINE_COLOR,
            ui.PE_SHADOW_LINE_COLOR_DEG, width(ui.PE_AXIS_LINE_NUM), width(ui.PE_EDGE_LINE_NUM)};
}

void DrawCurl(const PixelView& frame, const PixelView& front, const PixelView& behind, POINT corner,
              const CurlLook& look)
{
    if (corner.x <= 1 - frame.width || corner.y <= 1 - frame.height)
        return CopyPixels(frame, behind);
    if (corner.x >= frame.width - 1 || corner.y >= frame.height - 1)
        return CopyPixels(frame, front);
    CurlPainter(front, behind, corner, look).Paint(frame);
}

std::vector<POINT> CurlPath(SIZE page, std::optional<POINT> from, bool unfold, int steps)
{
    const LONG width = page.cx, height = page.cy;
    steps = std::max(steps, 1);
    // So many pixels a frame, and never none, so that a path always comes to its end.
    const auto stride = [steps](LONG distance, LONG otherwise, int share = 1) {
        return std::max<LONG>(steps < distance ? distance / (share * steps) : otherwise, 1);
    };
    std::vector<POINT> path;
    if (!from) {
        // A whole turn follows the diagonal from the corner to the page's edge, and from there sinks to the far
        // side; turning back takes the same way the other way round.
        const LONG peakX = std::max(width - height, LONG{0}), peakY = std::max(height - width, LONG{0});
        const LONG sinking = height - peakY, across = peakX + width;
        const auto onSinkingLine = [&](LONG x) {
            return POINT{x, height - sinking * x / across - sinking * width / across};
        };
        const auto onDiagonal = [&](LONG x) { return POINT{x, x - width + height}; };
        if (unfold) {
            const LONG rising = stride(across, 1);
            LONG x = rising - width;
            for (; x <= peakX; x += rising)
                path.push_back(onSinkingLine(x));
            for (const LONG step = stride(width - peakX, 1); x <= width; x += step)
                path.push_back(onDiagonal(x));
            path.push_back({width, height});
        } else {
            const LONG step = stride(width, height);
            LONG x = width - step;
            for (; x >= peakX; x -= step)
                path.push_back(onDiagonal(x));
            for (const LONG falling = stride(width, step, 2); x >= -width; x -= falling) {
                if (x < 0) // little is left to see, so it hurries
                    x -= falling;
                path.push_back(onSinkingLine(x));
            }
            path.push_back({-width, height});
        }
        return path;
    }

    // From where the finger has left the corner, straight on to the far side, or back to the corner.
    const auto [fromX, fromY] = *from;
    const LONG rise = height - fromY;
    POINT reached = *from;
    if (!unfold) {
        const LONG run = fromX + width;
        if (run < rise) {
            const LONG step = stride(rise, 1);
            for (LONG y = fromY + step; y <= height && run != 0; y += step)
                path.push_back({(height - y - rise * width / run) * run / rise, y});
            reached = {-width, height};
        } else {
            const LONG step = stride(run, 1, 2);
            for (reached.x = fromX - step; reached.x >= -width; reached.x -= step) {
                if (reached.x < 0)
                    reached.x -= step;
                if (rise != 0 && run != 0)
                    reached.y = height - rise * reached.x / run - rise * width / run;
                path.push_back(reached);
            }
        }
    } else {
        const LONG run = width - fromX;
        if (run < rise) {
            const LONG step = stride(rise, 1);
            for (reached.y = fromY + step; reached.y < height; reached.y += step) {
                if (run != 0)
                    reached.x = (rise * width / run - height + reached.y) * run / rise;
                path.push_back(reached);
            }
        } else {
            const LONG step = stride(run, 1);
            for (reached.x = fromX + step; reached.x < width; reached.x += step) {
                if (rise != 0 && run != 0)
                    reached.y = rise * reached.x / run - rise * width / run + height;
                path.push_back(reached);
            }
        }
    }
    path.push_back(reached);
    return path;
}

} // namespace qv::text

bool PicFold(CQV_DDrawHDC& frame, const CQV_DDrawHDC& front, const CQV_DDrawHDC& behind, POINT corner)
{
    const char* const unusable = !frame.IsValid()                    ? "AddrOut"
                                 : front.Bounds() != frame.Bounds()  ? "AddrSrc"
                                 : behind.Bounds() != frame.Bounds() ? "AddrSecSrc"
                                                                     : nullptr;
    if (unusable) {
        qv::Log("PicFold %s FALSE\n", unusable);
        return false;
    }
    qv::text::DrawCurl(frame.Pixels(), front.Pixels(), behind.Pixels(), corner, qv::text::CurlLook::Default());
    return true;
}
