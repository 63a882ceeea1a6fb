// The fold is flat: the flap is the page's mirror image across the line that lies midway between the corner's
// own place and where it has been laid. Only the shadows make it look round.
#include "apppub/text/page_curl.h"

#include "apppub/pub/pub.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/util/log.h"

#include <algorithm>
#include <cmath>

namespace qv::text {
namespace {

constexpr int kFractionBits = 16;
constexpr double kOne = 1 << kFractionBits;

/// Moves a pixel towards a colour by a weight of 0 to 255.
WORD BlendRGB565(int weight, WORD pixel, WORD color)
{
    // With green moved to the upper half, one multiplication serves all three channels.
    constexpr DWORD kChannels = 0x07E0F81F;
    const auto spread = [](DWORD value) { return (value | value << 16) & kChannels; };
    constexpr DWORD kHalves = 0x02008010;
    const DWORD share = weight >> 3;
    const DWORD mixed = (spread(pixel) * (32 - share) + spread(color) * share + kHalves) >> 5 & kChannels;
    return static_cast<WORD>(mixed | mixed >> 16);
}

/// A quantity that changes evenly along a row.
struct Ramp {
    double start = 0;
    double slope = 0;

    int FixedAt(int x) const { return static_cast<int>(std::lround((start + slope * x) * kOne)); }
    int FixedSlope() const { return static_cast<int>(std::lround(slope * kOne)); }
};

/// The columns from `begin` up to `end`.
struct Span {
    int begin = 0;
    int end = 0;

    /// Those of them where low <= ramp < high.
    Span Where(Ramp ramp, double low, double high) const
    {
        if (std::abs(ramp.slope) < 1 / kOne)
            return {begin, ramp.start >= low && ramp.start < high ? end : begin};
        const auto column = [&](double value) {
            return static_cast<int>(std::clamp<double>(std::ceil((value - ramp.start) / ramp.slope), begin, end));
        };
        return ramp.slope > 0 ? Span{column(low), column(high)} : Span{column(high), column(low)};
    }
};

class CurlPainter {
public:
    CurlPainter(const PixelView& front, const PixelView& behind, POINT corner, const CurlLook& look)
        : m_front(front), m_behind(behind), m_look(look), m_shadow(ToRgb565(look.shadow))
    {
        const double dx = front.width - 1 - corner.x, dy = front.height - 1 - corner.y;
        const double length = std::hypot(dx, dy);
        m_normalX = dx / length;
        m_normalY = dy / length;
        m_originDistance = -(corner.x * m_normalX + corner.y * m_normalY + length / 2);
    }

    void PaintRow(WORD* row, int y) const
    {
        // The distance from the fold, positive where the page has been lifted away; and the place on the
        // page that a pixel of the flap shows.
        const Ramp distance{m_originDistance + y * m_normalY, m_normalX};
        const Ramp sourceX{-2 * m_normalX * distance.start + 0.5, 1 - 2 * m_normalX * distance.slope};
        const Ramp sourceY{y - 2 * m_normalY * distance.start + 0.5, -2 * m_normalY * distance.slope};
        const auto nearFlap = [&](Span span, int margin) {
            return span.Where(sourceX, -margin, m_front.width + margin)
                .Where(sourceY, -margin, m_front.height + margin);
        };

        const Span whole{0, m_front.width};
        const Span covered = whole.Where(distance, -HUGE_VAL, 0);
        std::copy_n(m_front.Row<WORD>(y), covered.end, row);
        std::copy(m_behind.Row<WORD>(y) + covered.end, m_behind.Row<WORD>(y) + whole.end, row + covered.end);
        const Span flap = nearFlap(covered, 0);
        PaintFlap(row, flap, sourceX, sourceY);

        if (const int width = m_look.edgeShadowWidth; width > 0) {
            const Span around = nearFlap(covered, width);
            const bool crossesFlap = flap.begin < flap.end;
            ShadeAroundFlap(row, {around.begin, crossesFlap ? flap.begin : around.end}, sourceX, sourceY);
            if (crossesFlap)
                ShadeAroundFlap(row, {flap.end, around.end}, sourceX, sourceY);
        }
        if (const int width = m_look.foldShadowWidth; width > 0) {
            ShadeFold(row, flap.Where(distance, -width, 1), distance);
            ShadeFold(row, Span{covered.end, whole.end}.Where(distance, -1, width), distance);
        }
    }

private:
    void PaintFlap(WORD* row, Span span, Ramp sourceX, Ramp sourceY) const
    {
        const WORD tint = ToRgb565(m_look.backTint);
        const PixelView front = m_front;
        const int weight = m_look.backTintWeight, stepX = sourceX.FixedSlope(), stepY = sourceY.FixedSlope();
        int u = sourceX.FixedAt(span.begin), v = sourceY.FixedAt(span.begin);
        for (int x = span.begin; x < span.end; ++x, u += stepX, v += stepY) {
            const WORD* source = front.Row<WORD>(std::clamp(v >> kFractionBits, 0, front.height - 1));
            row[x] = BlendRGB565(weight, source[std::clamp(u >> kFractionBits, 0, front.width - 1)], tint);
        }
    }

    void ShadeAroundFlap(WORD* row, Span span, Ramp sourceX, Ramp sourceY) const
    {
        const auto outside = [](double at, int size) { return std::max({-at, at - size, 0.0}); };
        for (int x = span.begin; x < span.end; ++x) {
            const double across = outside(sourceX.start + sourceX.slope * x, m_front.width);
            const double down = outside(sourceY.start + sourceY.slope * x, m_front.height);
            Shade(row[x], std::sqrt(across * across + down * down) / m_look.edgeShadowWidth);
        }
    }

    void ShadeFold(WORD* row, Span span, Ramp distance) const
    {
        const double scale = 1.0 / m_look.foldShadowWidth;
        for (int x = span.begin; x < span.end; ++x)
            Shade(row[x], std::abs(distance.start + distance.slope * x) * scale);
    }

    /// A shadow fades out as `depth` goes from 0 to 1.
    void Shade(WORD& pixel, double depth) const
    {
        const double left = std::max(1 - depth, 0.0);
        pixel = BlendRGB565(static_cast<int>(m_look.shadowWeight * left * left), pixel, m_shadow);
    }

    PixelView m_front;
    PixelView m_behind;
    CurlLook m_look;
    WORD m_shadow;
    double m_normalX;
    double m_normalY;
    double m_originDistance;
};

/// The y of the straight line through two points.
LONG HeightAt(POINT a, POINT b, LONG x)
{
    return a.x == b.x ? b.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

/// Adds even steps from `from`, up to but without `to`.
void Walk(std::vector<POINT>& path, POINT from, POINT to, int steps)
{
    for (int i = 1; i < steps; ++i)
        path.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
}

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
    const CurlPainter painter(front, behind, corner, look);
    for (int y = 0; y < frame.height; ++y)
        painter.PaintRow(frame.Row<WORD>(y), y);
}

std::vector<POINT> CurlPath(SIZE page, std::optional<POINT> from, bool unfold, int steps)
{
    const POINT flat{page.cx, page.cy};
    const POINT gone{-page.cx, page.cy};
    // A whole turn follows the diagonal from the corner to the page's edge, and from there sinks to the far side.
    const POINT peak{std::max(page.cx - page.cy, 0), std::max(page.cy - page.cx, 0)};
    const auto onDiagonal = [&](LONG x) { return POINT{x, x - page.cx + page.cy}; };
    const auto sinking = [&](LONG x) { return POINT{x, HeightAt(peak, gone, x)}; };
    steps = std::max(steps, 1);
    const auto stride = [](int distance, int count) { return std::max(distance / count, 1); };

    std::vector<POINT> path;
    if (from) {
        Walk(path, *from, unfold ? flat : gone, unfold ? steps : steps * 3 / 2);
    } else if (unfold) {
        const int rising = stride(peak.x + page.cx, steps);
        LONG x = rising - page.cx;
        for (; x <= peak.x; x += rising)
            path.push_back(sinking(x));
        for (; x <= page.cx; x += stride(page.cx - peak.x, steps))
            path.push_back(onDiagonal(x));
    } else {
        const int rising = stride(page.cx, steps), falling = stride(page.cx, 2 * steps);
        LONG x = page.cx - rising;
        for (; x >= peak.x; x -= rising)
            path.push_back(onDiagonal(x));
        for (; x >= -page.cx; x -= falling) {
            if (x < 0) // little is left to see, so it hurries
                x -= falling;
            path.push_back(sinking(x));
        }
    }
    path.push_back(unfold ? flat : gone);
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
