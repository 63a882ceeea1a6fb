/*
 * Paints a moving test picture in scene units, which the painter maps to pixels around the
 * picture's middle. The landscape stands still, so it is kept and painted again only when the size
 * or magnification changes. Each exposure copies it and draws the balloon on the copy, whose place
 * depends on the time alone.
 */
#include "platform/engines/camera/subject.h"
#include "platform/graphics/pixel_rows.h"
#include "platform/graphics/surface.h"

#include <algorithm>
#include <cmath>

namespace qv::camera {
namespace {

// The scene reaches from -4 to 4 to the right, and from -3 to 3 downwards.
constexpr double kWidth = 8;
constexpr double kHeight = 6;

constexpr DWORD kZenith = 0xFF3C78D0;
constexpr DWORD kHaze = 0xFFD8E8F4;
constexpr DWORD kSun = 0xFFFFF0B0;
constexpr DWORD kBalloon = 0xFFE84830;
constexpr DWORD kBasket = 0xFF604020;
constexpr DWORD kBars[] = {0xFFF0F0F0, 0xFFE0E020, 0xFF20E0E0, 0xFF20E020,
                           0xFFE020E0, 0xFFE02020, 0xFF2020E0, 0xFF181818};
constexpr double kBarsTop = 1.8;

// The two waves add up to at most 1.25 times `height`, so the first ridge stays between -0.4 and
// 0.6. `level` also shifts the phase, which keeps the ridges from running in parallel.
struct Ridge {
    DWORD color;
    double level;
    double height;
    double frequency;

    double At(double x) const { return level + height * (std::sin(x * frequency + level * 9) + std::sin(x * 2.7) / 4); }
};
// Later ridges cover earlier ones. The lowest possible outline, 1.3 + 0.15 * 1.25 = 1.49, is still
// above the bars at 1.8, down to which each ridge is filled.
constexpr Ridge kRidges[] = {{0xFF8098B8, 0.1, 0.4, 1.3}, {0xFF58906C, 0.7, 0.25, 0.8}, {0xFF386C38, 1.3, 0.15, 0.5}};

/// Paints shapes of the scene on a picture, with smooth edges.
class Painter {
public:
    // The larger ratio makes the scene cover the whole picture and cuts off what is left over. At
    // 640x360 and magnification 1 it is max(80, 60) = 80, so 4.5 of the 6 units of height are
    // seen.
    Painter(const PixelView& picture, double magnification)
        : m_picture(picture), m_scale(magnification * std::max(picture.width / kWidth, picture.height / kHeight))
    {
    }

    void Landscape() const
    {
        // The share of haze is 0 at the scene's top, a half at -1.5, and 1 from the middle
        // downwards.
        for (int row = 0; row < m_picture.height; ++row)
            std::fill_n(m_picture.Row<DWORD>(row), m_picture.width, Mixed(kZenith, kHaze, Y(row) * 2 / kHeight + 1));
        Disc(2.5, -1.4, 0.4, kSun);
        std::vector<double> outline(m_picture.width);
        for (const Ridge& ridge : kRidges) {
            for (int column = 0; column < m_picture.width; ++column)
                outline[column] = ridge.At(X(column));
            // The outline does not depend on the row, so it is worked out once for each column. No
            // pixel above the row of its highest point gets a share of the color.
            Fill({0, Row(std::ranges::min(outline)), m_picture.width, Row(kBarsTop)}, ridge.color,
                 [&](int column, int row) { return Y(row) - outline[column]; });
        }
        // Each bar is painted through to the right edge and the next one covers the rest, so
        // rounding leaves no gaps between them.
        for (double left = -kWidth / 2; const DWORD color : kBars) {
            FillPixels(m_picture.Crop({Column(left), Row(kBarsTop), m_picture.width, m_picture.height}),
                       FromArgb(color));
            left += kWidth / std::size(kBars);
        }
    }

    void Balloon(double seconds) const
    {
        const double x = 2.4 * std::sin(seconds / 2);
        const double y = -1 + 0.3 * std::sin(seconds * 1.3);
        // Below the balloon's center, the small red disc reaches from 0.06 to 0.5 and the basket
        // starts at 0.53.
        Disc(x, y + 0.62, 0.09, kBasket);
        Disc(x, y + 0.28, 0.22, kBalloon);
        Disc(x, y, 0.4, kBalloon);
    }

private:
    // Measured at the pixel's center: column 0 of 640, at 80 pixels to a unit, is at -3.99.
    double X(int column) const { return (column + 0.5 - m_picture.width / 2.0) / m_scale; }
    double Y(int row) const { return (row + 0.5 - m_picture.height / 2.0) / m_scale; }
    // The floor matters left of the picture, where a bare cast would round towards 0.
    int Column(double x) const { return static_cast<int>(std::floor(x * m_scale + m_picture.width / 2.0)); }
    int Row(double y) const { return static_cast<int>(std::floor(y * m_scale + m_picture.height / 2.0)); }

    static DWORD Mixed(DWORD under, DWORD over, double share)
    {
        // The ends are handled apart because a negative share cannot be converted to a DWORD.
        return share <= 0 ? under : share >= 1 ? over : platform::Mix(under, over, static_cast<DWORD>(share * 255));
    }

    /// `depth` tells how far a pixel lies inside the shape.
    void Fill(const RECT& bounds, DWORD color, auto depth) const
    {
        // Shapes may reach past the picture; only the common part is painted.
        const RECT area = bounds.Intersection(m_picture.Bounds());
        for (int row = area.top; row < area.bottom; ++row) {
            DWORD* const pixels = m_picture.Row<DWORD>(row);
            // The depth becomes pixels here. A pixel centered on the edge gets half the color, and
            // one half a pixel inside gets all of it.
            for (int column = area.left; column < area.right; ++column)
                pixels[column] = Mixed(pixels[column], color, depth(column, row) * m_scale + 0.5);
        }
    }

    void Disc(double x, double y, double radius, DWORD color) const
    {
        Fill({Column(x - radius), Row(y - radius), Column(x + radius) + 1, Row(y + radius) + 1}, color,
             [&](int column, int row) { return radius - std::hypot(X(column) - x, Y(row) - y); });
    }

    PixelView m_picture;
    double m_scale; ///< Pixels to a unit of the scene.
};

class TestScene : public Subject {
public:
    void Expose(const PixelView& picture, double magnification, std::int64_t ms) override
    {
        if (m_landscape.Size() != picture.Size() || m_magnification != magnification) {
            m_landscape = Surface(picture.Size(), PixelFormat::Argb32);
            m_magnification = magnification;
            Painter(m_landscape.Pixels(), magnification).Landscape();
        }
        CopyPixels(picture, m_landscape.Pixels());
        Painter(picture, magnification).Balloon(static_cast<double>(ms) / 1000);
    }

private:
    Surface m_landscape;
    double m_magnification = 0;
};

} // namespace

std::unique_ptr<Subject> MakeTestScene()
{
    return std::make_unique<TestScene>();
}

} // namespace qv::camera
