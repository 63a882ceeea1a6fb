/*
 * Draws single frames of a transition between two RGB565 pictures, each from its progress alone,
 * with nothing remembered between frames. RenderTransition settles both ends itself and looks up
 * the effect in kEffects by its id. Directions that run backwards are turned into their opposites
 * with the pictures exchanged, so the effects see only forward directions and a progress strictly
 * between 0 and 1. They work out rectangles and offsets with Grown and Travelled, and mostly copy
 * pixels through Put, which clips.
 */
#include "core/graphics/transitions.h"

#include "core/graphics/bands.h"
#include "core/graphics/pixel_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace qv {
namespace {

using Scene = TransitionScene;

// Geometry

// How a rectangle grows along one axis.
enum class Growth { None, FromStart, FromEnd, FromMiddle };

struct Growths {
    Growth x = Growth::None;
    Growth y = Growth::None;
};

// A direction that is not in the table, such as SLIDE_DIR_IN, grows along neither axis. The
// TO_CENTER ones are left out because RenderTransition replaces them before an effect runs.
Growths GrowthOf(SLIDE_DIR direction)
{
    using enum Growth;
    constexpr std::pair<SLIDE_DIR, Growths> kGrowths[] = {
        {SLIDE_DIR_FROM_LEFT, {FromStart, None}},
        {SLIDE_DIR_FROM_RIGHT, {FromEnd, None}},
        {SLIDE_DIR_FROM_TOP, {None, FromStart}},
        {SLIDE_DIR_FROM_BOTTOM, {None, FromEnd}},
        {SLIDE_DIR_FROM_CENTER, {FromMiddle, FromMiddle}},
        {SLIDE_DIR_FROM_CENTER_COLUMN, {FromMiddle, None}},
        {SLIDE_DIR_FROM_CENTER_ROW, {None, FromMiddle}},
        {SLIDE_DIR_FROM_TOP_LEFT, {FromStart, FromStart}},
        {SLIDE_DIR_FROM_BOTTOM_RIGHT, {FromEnd, FromEnd}},
        {SLIDE_DIR_FROM_TOP_RIGHT, {FromEnd, FromStart}},
        {SLIDE_DIR_FROM_BOTTOM_LEFT, {FromStart, FromEnd}},
    };
    for (const auto& [from, growths] : kGrowths) {
        if (from == direction)
            return growths;
    }
    return {};
}

// Rounds to the nearest pixel: 0.45 of 251 is 112.95 and gives 113.
int Portion(int length, double fraction)
{
    return static_cast<int>(std::lround(length * fraction));
}

// The part of `whole` that has grown so far.
RECT Grown(const RECT& whole, SLIDE_DIR direction, double progress)
{
    // Cuts the missing part off the side that has yet to grow. With None nothing is missing and
    // the axis keeps its full length. From the middle, 0.3 of 10 pixels leaves 7 missing: 3 go at
    // the low end and 4 at the high end, so 3 to 6 remains.
    const auto grow = [&](LONG& low, LONG& high, Growth growth) {
        const int missing = growth == Growth::None ? 0 : high - low - Portion(high - low, progress);
        const int atLow = growth == Growth::FromEnd ? missing : growth == Growth::FromMiddle ? missing / 2 : 0;
        low += atLow;
        high -= missing - atLow;
    };
    RECT grown = whole;
    grow(grown.left, grown.right, GrowthOf(direction).x);
    grow(grown.top, grown.bottom, GrowthOf(direction).y);
    return grown;
}

// How far a picture that crosses the frame in that direction has come.
POINT Travelled(const Scene& scene, SLIDE_DIR direction, double progress)
{
    // Positive is right or down, negative left or up: a quarter of the way from the bottom of 4
    // rows is -1. FromMiddle has no meaning here; the effects that call this offer only edges and
    // corners.
    const auto along = [&](int length, Growth growth) {
        return growth == Growth::None ? 0 : Portion(length, progress) * (growth == Growth::FromStart ? 1 : -1);
    };
    return {along(scene.frame.width, GrowthOf(direction).x), along(scene.frame.height, GrowthOf(direction).y)};
}

// Copying

// Draws what a picture that lies at `origin` has within `area`.
void Put(const Scene& scene, const PixelView& picture, const RECT& area, POINT origin = {})
{
    // Clipped to the area, the frame and the picture where it lies, so the copy stays inside both
    // pixel buffers and callers may pass rectangles that stick out. Subtracting `origin` turns a
    // frame position into one in the picture: with an origin of -2, frame column 0 reads picture
    // column 2.
    const RECT part = area.Intersection(scene.frame.Bounds()).Intersection(picture.Bounds().Offset(origin));
    for (int y = part.top; y < part.bottom; ++y)
        std::memcpy(scene.frame.At(part.left, y), picture.At(part.left - origin.x, y - origin.y),
                    part.Width() * sizeof(WORD));
}

void PutAt(const Scene& scene, const PixelView& picture, POINT origin = {})
{
    Put(scene, picture, scene.frame.Bounds(), origin);
}

// Draws a picture within `area`, but for a hole that something else will fill.
void PutAround(const Scene& scene, const PixelView& picture, const RECT& area, const RECT& hole)
{
    for (const RECT& band : BandsAround(area, hole))
        Put(scene, picture, band);
}

// Within `area`, draws the picture after inside `window` and the picture before around it.
void Reveal(const Scene& scene, const RECT& area, const RECT& window)
{
    PutAround(scene, scene.before, area, window);
    // The window may be larger than the area, as the rows of a nearly finished circle are, and
    // must not paint beyond it.
    Put(scene, scene.after, window.Intersection(area));
}

// The still picture is drawn only where the moving one leaves it visible; the part of the moving
// one outside the frame is clipped.
void PutOver(const Scene& scene, const PixelView& still, const PixelView& moving, POINT origin)
{
    PutAround(scene, still, scene.frame.Bounds(), moving.Bounds().Offset(origin));
    PutAt(scene, moving, origin);
}

// Effects

void Fade(const Scene& scene, SLIDE_DIR, double progress)
{
    // No channel has more shades than this.
    constexpr int kSteps = 64;
    // Progress counts in 64 steps, so frames that round to the same step are equal: 0.2 gives step
    // 13, and 0.003 gives step 0, which is still the picture before.
    const int weight = Portion(kSteps, progress) * (kFullWeight / kSteps);
    for (int y = 0; y < scene.frame.height; ++y)
        MixRows({scene.frame.Row<WORD>(y), static_cast<std::size_t>(scene.frame.width)}, scene.before.Row<WORD>(y),
                scene.after.Row<WORD>(y), weight);
}

// `to` must not overlap the other rows, as __restrict promises. Both pixels are read before one is
// picked, which keeps the loop free of branches. Noise starts at 0, so level 0 picks nothing from
// `after`.
QV_VECTORISED void PickByNoise(WORD* __restrict to, const WORD* before, const WORD* after, const SHORT* noise,
                               int count, SHORT level)
{
    for (int x = 0; x < count; ++x) {
        const WORD either[] = {before[x], after[x]};
        to[x] = noise[x] < level ? either[1] : either[0];
    }
}

void Dissolve(const Scene& scene, SLIDE_DIR, double progress)
{
    // Every band of cells reads one strip of noise, each from a place of its own.
    constexpr int kCell = 4;
    constexpr int kStripLength = 1024;
    // Worked out once, at compile time, and the same for all frames: a cell that has changed stays
    // changed as the level rises. Filling 4 entries with one value makes the cells 4 pixels wide.
    static constexpr auto kNoise = [] {
        std::array<SHORT, 2 * kStripLength> noise{};
        DWORD random = 1;
        for (int x = 0; x < 2 * kStripLength; x += kCell) {
            // Relies on DWORD wrapping around. Only the top byte is used, since the low bits of
            // such a generator repeat after a short while; it gives values from 0 to 255.
            random = random * 1664525 + 1013904223;
            std::fill_n(&noise[x], kCell, static_cast<SHORT>(random >> 24));
        }
        return noise;
    }();

    const auto level = static_cast<SHORT>(Portion(kFullWeight, progress));
    for (int y = 0; y < scene.frame.height; ++y) {
        // Four rows in succession find the same value here and so the same strip, which makes the
        // cells 4 pixels high. The strip starts at 255 * 4 = 1020 at the latest and ends at 2044,
        // within the 2048 entries. Starting at a multiple of 4 keeps the cell edges of all rows in
        // line.
        const SHORT* noise = &kNoise[kNoise[y % kStripLength] * kCell];
        // Wider frames use the strip again: 1300 columns are done as 1024 and 276.
        for (int x = 0; x < scene.frame.width; x += kStripLength)
            PickByNoise(scene.frame.Row<WORD>(y) + x, scene.before.Row<WORD>(y) + x, scene.after.Row<WORD>(y) + x,
                        noise, std::min(kStripLength, scene.frame.width - x), level);
    }
}

void Push(const Scene& scene, SLIDE_DIR direction, double progress)
{
    const POINT travelled = Travelled(scene, direction, progress);
    PutAt(scene, scene.before, travelled);
    // The picture after follows exactly one frame length behind. Both origins come from the same
    // rounded distance, so no gap or overlap opens between the pictures.
    PutAt(scene, scene.after, travelled - Travelled(scene, direction, 1));
}

void FlyIn(const Scene& scene, SLIDE_DIR direction, double progress)
{
    // The origin runs from a full frame length outside to 0. From the top right of a 4 by 4 frame,
    // half-way is (-2, 2) - (-4, 4) = (2, -2).
    PutOver(scene, scene.before, scene.after, Travelled(scene, direction, progress) - Travelled(scene, direction, 1));
}

void FlyOut(const Scene& scene, SLIDE_DIR direction, double progress)
{
    // Here the picture before moves, starting at 0, so the distance travelled is its origin.
    PutOver(scene, scene.after, scene.before, Travelled(scene, direction, progress));
}

void Replace(const Scene& scene, SLIDE_DIR direction, double progress)
{
    Reveal(scene, scene.frame.Bounds(), Grown(scene.frame.Bounds(), direction, progress));
}

void Shutter(const Scene& scene, SLIDE_DIR direction, double progress)
{
    constexpr int kSlats = 8;
    const auto [width, height] = scene.frame.Size();
    const bool upright = GrowthOf(direction).x != Growth::None;
    PutAt(scene, scene.before);
    for (int i = 0; i < kSlats; ++i) {
        // Multiplying before dividing spreads the remainder and leaves no gaps: 251 columns are
        // cut at 0, 31, 62, 94 and so on, and the last slat ends at 251.
        const RECT slat = upright ? RECT{width * i / kSlats, 0, width * (i + 1) / kSlats, height}
                                  : RECT{0, height * i / kSlats, width, height * (i + 1) / kSlats};
        Put(scene, scene.after, Grown(slat, direction, progress));
    }
}

void RevealOval(const Scene& scene, double radiusX, double radiusY)
{
    const auto [width, height] = scene.frame.Size();
    for (int y = 0; y < height; ++y) {
        // Measured from the middle of the pixel row, as a fraction of the radius. Progress is
        // above 0 here, so the radius is not 0.
        const double up = (y + 0.5 - height / 2.0) / radiusY;
        // Rows above or below the oval would need the root of a negative number; they get a width
        // of 0 and show only the picture before.
        const auto half = static_cast<int>(radiusX * std::sqrt(std::max(1 - up * up, 0.0)));
        Reveal(scene, {0, y, width, y + 1}, {width / 2 - half, y, width / 2 + half, y + 1});
    }
}

// Both shapes end by just touching the corners.
void Ellipse(const Scene& scene, SLIDE_DIR, double progress)
{
    // At the end the half axes are 0.707 of the width and height. A corner lies at half of each,
    // and (0.5 / 0.707)² taken twice is 1, which is on the edge.
    const double scale = progress / std::numbers::sqrt2;
    RevealOval(scene, scene.frame.width * scale, scene.frame.height * scale);
}

void Circle(const Scene& scene, SLIDE_DIR, double progress)
{
    const double radius = std::hypot(scene.frame.width, scene.frame.height) / 2 * progress;
    RevealOval(scene, radius, radius);
}

// A clock's hand sweeps the four quadrants. In the first and third it leaves the centre column, in
// the other two it returns there.
void Sector(const Scene& scene, SLIDE_DIR, double progress)
{
    const auto [width, height] = scene.frame.Size();
    const POINT centre = scene.frame.Bounds().Center();
    // In the order in which the hand passes them, starting at the top right.
    const RECT quadrants[] = {{centre.x, 0, width, centre.y},
                              {centre.x, centre.y, width, height},
                              {0, centre.y, centre.x, height},
                              {0, 0, centre.x, centre.y}};
    PutAt(scene, scene.before);
    for (int i = 0; i < 4; ++i) {
        const RECT& quadrant = quadrants[i];
        // How much of this quadrant the hand has passed. At 0.6 the first two are full, the third
        // is at 0.4 and the fourth, at -0.6, ends the loop.
        const double swept = std::min(4 * progress - i, 1.0);
        if (swept <= 0)
            break;
        const bool leaving = i % 2 == 0;
        // The angle is measured from the centre column, so its tangent is the number of columns
        // the hand moves sideways for each row away from the centre.
        const double slope = std::tan((leaving ? swept : 1 - swept) * std::numbers::pi / 2);
        for (int y = quadrant.top; y < quadrant.bottom; ++y) {
            // A full quadrant gives the tangent of a right angle, a huge number that would not fit
            // an int; the limit comes before the cast.
            const auto hand = static_cast<int>(std::min<double>(std::abs(y + 0.5 - centre.y) * slope, width));
            // Distances from the centre column. While the hand leaves it, the swept part lies
            // between column and hand; while it returns, between hand and edge. `far` may pass the
            // edge, as Put clips.
            const int near = leaving ? 0 : hand;
            const int far = leaving ? hand : width;
            Put(scene, scene.after,
                quadrant.left == centre.x ? RECT{centre.x + near, y, centre.x + far, y + 1}
                                          : RECT{centre.x - far, y, centre.x - near, y + 1});
        }
    }
}

// Shrinking by dropping columns leaves runs of neighbours, which are copied `Step` pixels at a time.
// Each copy may overshoot its run; the next one mends that.
template <int Step>
void ShrinkInto(const PixelView& to, const PixelView& from)
{
    // Also keeps the division below away from a width of 0.
    if (to.width <= 0 || to.height <= 0)
        return;
    struct Copy {
        int to;
        int from;
    };
    // Fixed point with 16 fraction bits, rounded down, so the last column stays inside the source.
    // 20 columns shrunk to 16 give a step of 1.25 and read 0, 1, 2, 3, 5, 6, 7, 8, 10 and so on.
    const auto columnOf = [step = (from.width << 16) / to.width](int x) { return x * step >> 16; };

    std::vector<Copy> copies;
    copies.reserve(to.width);
    int tail = 0;
    // Stops while a whole copy still fits before the right edge; the columns from `tail` on are
    // done singly. `to` must not be wider than `from`, or a copy could read past the end of its
    // source row.
    for (; tail + Step <= to.width; ++tail) {
        // A new copy starts when the last one is used up or the next source column is no longer
        // its neighbour. For 20 to 16 and a Step of 8 that gives copies at 0, 4 and 8, reading
        // from 0, 5 and 10.
        const int into = copies.empty() ? Step : tail - copies.back().to;
        if (into == Step || columnOf(tail) != copies.back().from + into)
            copies.push_back({tail, columnOf(tail)});
    }

    // Reading the list costs as much as copying, so each reading serves several rows.
    constexpr int kRows = 4;
    for (int top = 0; top < to.height; top += kRows) {
        std::array<WORD*, kRows> targets;
        std::array<const WORD*, kRows> sources;
        for (int row = 0; row < kRows; ++row) {
            // When the height is no multiple of four, the last row is simply written again: 6 rows
            // are done as 0 to 3, then 4, 5, 5, 5.
            const int y = std::min(top + row, to.height - 1);
            targets[row] = to.Row<WORD>(y);
            sources[row] = from.Row<WORD>(y * from.height / to.height);
        }
        const auto copyInAllRows = [&](Copy copy, int count) {
            for (int row = 0; row < kRows; ++row)
                std::memcpy(targets[row] + copy.to, sources[row] + copy.from, count * sizeof(WORD));
        };
        // Must run from left to right, since a copy is mended by the one after it.
        for (const Copy copy : copies)
            copyInAllRows(copy, Step);
        // Comes last, to overwrite what the final copies put beyond `tail`.
        for (int x = tail; x < to.width; ++x)
            copyInAllRows({x, columnOf(x)}, 1);
    }
}

void Zoom(const Scene& scene, SLIDE_DIR direction, double progress)
{
    // The whole picture after is squeezed into this rectangle; from an edge, only one of its sides
    // shrinks.
    const RECT grown = Grown(scene.frame.Bounds(), direction, progress);
    PutAround(scene, scene.before, scene.frame.Bounds(), grown);
    if (grown.IsEmpty())
        return;
    // Below two thirds of the width no run is longer than two pixels.
    const auto shrink = 3 * grown.Width() <= 2 * scene.frame.width ? ShrinkInto<2> : ShrinkInto<8>;
    shrink(scene.frame.Crop(grown), scene.after);
}

// The picture after unrolls like a poster; the roll shows its blank back and gets thinner.
void RollOut(const Scene& scene, SLIDE_DIR direction, double progress)
{
    constexpr int kThickestRoll = 44;
    constexpr double kDarkest = 96;
    constexpr double kBrightest = 244;

    const RECT whole = scene.frame.Bounds();
    const RECT flat = Grown(whole, direction, progress);
    Reveal(scene, whole, flat);

    // Thins slowly at first and fast at the end: 44 at the start, 22 at three quarters.
    const int thickness = Portion(kThickestRoll, std::sqrt(1 - progress));
    std::vector<WORD> shades(thickness);
    for (int i = 0; i < thickness; ++i) {
        // Half a sine wave across the roll, dark at both edges and bright in the middle. With a
        // thickness of 2, both lines get 0.707 and a grey of 200.
        const double light = std::sin((i + 0.5) / thickness * std::numbers::pi);
        const auto grey = static_cast<BYTE>(std::lerp(kDarkest, kBrightest, light));
        shades[i] = ToRgb565(RGB(grey, grey, grey));
    }

    // The roll lies on the part that is flat already, so that it comes in from outside the frame.
    const auto [growthX, growthY] = GrowthOf(direction);
    const bool upright = growthX != Growth::None;
    const RECT roll =
        upright
            ? RECT::At(growthX == Growth::FromStart ? flat.right - thickness : flat.left, 0, thickness, whole.bottom)
            : RECT::At(0, growthY == Growth::FromStart ? flat.bottom - thickness : flat.top, whole.right, thickness);
    // Early on the roll is thicker than the flat part and sticks out of the frame. With 10 flat
    // columns from the left and a thickness of 40 it spans -30 to 10, so columns 0 to 9 take
    // shades 30 to 39.
    const RECT seen = roll.Intersection(whole);
    for (int y = seen.top; y < seen.bottom; ++y) {
        WORD* row = scene.frame.Row<WORD>(y) + seen.left;
        if (upright)
            std::copy_n(&shades[seen.left - roll.left], seen.Width(), row);
        else
            std::fill_n(row, seen.Width(), shades[y - roll.top]);
    }
}

// The table of effects

constexpr SLIDE_DIR kInOut[] = {SLIDE_DIR_IN, SLIDE_DIR_OUT};
constexpr SLIDE_DIR kRadial[] = {SLIDE_DIR_FROM_CENTER, SLIDE_DIR_TO_CENTER};
constexpr SLIDE_DIR kTurning[] = {SLIDE_DIR_CLOCKWISE, SLIDE_DIR_ANTICLOCKWISE};
constexpr SLIDE_DIR kEdges[] = {SLIDE_DIR_FROM_LEFT, SLIDE_DIR_FROM_RIGHT, SLIDE_DIR_FROM_TOP, SLIDE_DIR_FROM_BOTTOM};
constexpr SLIDE_DIR kCorners[] = {SLIDE_DIR_FROM_TOP_LEFT, SLIDE_DIR_FROM_BOTTOM_RIGHT, SLIDE_DIR_FROM_TOP_RIGHT,
                                  SLIDE_DIR_FROM_BOTTOM_LEFT};
constexpr SLIDE_DIR kCentres[] = {SLIDE_DIR_FROM_CENTER,      SLIDE_DIR_TO_CENTER,       SLIDE_DIR_FROM_CENTER_COLUMN,
                                  SLIDE_DIR_TO_CENTER_COLUMN, SLIDE_DIR_FROM_CENTER_ROW, SLIDE_DIR_TO_CENTER_ROW};

// The result is as long as all the lists together, 4 + 6 + 4 = 14 for kEverywhere. Each copy
// starts where the one before it ended.
template <std::size_t... Sizes>
constexpr auto Join(const SLIDE_DIR (&... lists)[Sizes])
{
    std::array<SLIDE_DIR, (Sizes + ...)> joined{};
    auto next = joined.begin();
    ((next = std::ranges::copy(lists, next).out), ...);
    return joined;
}

constexpr auto kEdgesAndCorners = Join(kEdges, kCorners);
constexpr auto kEdgesAndCentres = Join(kEdges, kCentres);
constexpr auto kEverywhere = Join(kEdges, kCentres, kCorners);

// The span does not own its list, so the lists must be constants that last as long as the program.
struct Effect {
    void (*render)(const Scene&, SLIDE_DIR, double);
    std::span<const SLIDE_DIR> directions;
};

// By SLIDE_ID.
constexpr Effect kEffects[SLIDE_TYPE_COUNT] = {
    {Fade, kInOut},
    {Dissolve, kInOut},
    {Push, kEdges},
    {FlyIn, kEdgesAndCorners},
    {FlyOut, kEdgesAndCorners},
    {Replace, kEdgesAndCentres},
    {Shutter, kEdges},
    {Ellipse, kRadial},
    {Circle, kRadial},
    {Sector, kTurning},
    {Zoom, kEverywhere},
    {RollOut, kEdges},
};

// These are their opposites played backwards, with the two pictures exchanged.
constexpr SLIDE_DIR kRewinding[] = {SLIDE_DIR_TO_CENTER, SLIDE_DIR_TO_CENTER_COLUMN, SLIDE_DIR_TO_CENTER_ROW,
                                    SLIDE_DIR_ANTICLOCKWISE, SLIDE_DIR_OUT};

} // namespace

std::span<const SLIDE_DIR> TransitionDirections(SLIDE_ID id)
{
    return id < SLIDE_TYPE_COUNT ? kEffects[id].directions : std::span<const SLIDE_DIR>();
}

// The ends are checked first, which lets the effects divide by progress. An unknown id switches to
// the picture after as soon as progress passes 0. A quarter of an anticlockwise sweep is drawn as
// three quarters of a clockwise one from the picture after to the picture before, which leaves the
// new picture in the top left quadrant.
void RenderTransition(const TransitionScene& scene, SLIDE_ID id, SLIDE_DIR direction, double progress)
{
    if (progress <= 0)
        PutAt(scene, scene.before);
    else if (progress >= 1 || id >= SLIDE_TYPE_COUNT)
        PutAt(scene, scene.after);
    else if (std::ranges::count(kRewinding, direction) > 0)
        kEffects[id].render({scene.frame, scene.after, scene.before}, OppositeSlideDir(direction), 1 - progress);
    else
        kEffects[id].render(scene, direction, progress);
}

} // namespace qv
