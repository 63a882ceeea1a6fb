/*
 * Measures how loud each band of a short piece of sound is. SpectrumOf picks 256 samples at 32
 * kHz, stores them in bit-reversed order, has Transform turn them into frequencies in place, and
 * converts each bin with LevelOf. The caller must pass at least SpectrumLength samples, as nothing
 * checks it here.
 */
#include "platform/sound/spectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {
namespace {

// 32000 / 256 puts the bins 125 Hz apart.
constexpr std::size_t kPoints = 256;
constexpr std::size_t kAnalysisRate = 32'000;
// Leaves room in 64 bits: 256 samples of 15 bits add up to at most 23 bits, and a product with a
// twiddle to about 53.
constexpr int kFractionBits = 30;

struct Point {
    std::int64_t real = 0;
    std::int64_t imaginary = 0;
};
using Points = std::array<Point, kPoints>;

/// Half a turn clockwise, in fixed point.
const std::array<Point, kPoints / 2>& Twiddles()
{
    static const auto twiddles = [] {
        std::array<Point, kPoints / 2> points;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double angle = 2 * std::numbers::pi * static_cast<double>(k) / kPoints;
            points[k] = {std::llround(std::ldexp(std::cos(angle), kFractionBits)),
                         std::llround(std::ldexp(-std::sin(angle), kFractionBits))};
        }
        return points;
    }();
    return twiddles;
}

// Mirrors the eight bits of an index: 1 becomes 128, and 3 becomes 192.
std::size_t BitsReversed(std::size_t index)
{
    std::size_t reversed = 0;
    for (std::size_t bit = 1; bit < kPoints; bit *= 2)
        reversed = 2 * reversed + (index & bit ? 1 : 0);
    return reversed;
}

/// A Fourier transform of points that are in bit-reversed order.
void Transform(Points& points)
{
    // Each pass joins pairs of finished transforms into one of twice the length, from 2 up to 256.
    for (std::size_t length = 2; length <= kPoints; length *= 2) {
        for (std::size_t start = 0; start < kPoints; start += length) {
            for (std::size_t k = 0; k < length / 2; ++k) {
                // The table spans the longest pass, so shorter ones step through it in strides: at
                // length 8, k = 1 takes entry 32, an eighth of a turn.
                const Point twiddle = Twiddles()[k * kPoints / length];
                Point& even = points[start + k];
                Point& odd = points[start + k + length / 2];
                const Point turned{(twiddle.real * odd.real - twiddle.imaginary * odd.imaginary) >> kFractionBits,
                                   (twiddle.imaginary * odd.real + twiddle.real * odd.imaginary) >> kFractionBits};
                // `odd` is written first, because both results need the old `even`.
                odd = {even.real - turned.real, even.imaginary - turned.imaginary};
                even = {even.real + turned.real, even.imaginary + turned.imaginary};
            }
        }
    }
}

int LevelOf(Point bin)
{
    // A decade of power is 10 decibels, so 8000 units; an octave is 8000 * log10(2), about 2408.
    // The floor is 80 decibels.
    constexpr int kUnitsPerDecade = 8000;
    constexpr int kUnitsPerOctave = 2408;
    constexpr int kFloor = 64'000;
    constexpr double kMantissaSteps = 1000;
    const auto power = static_cast<double>(bin.real * bin.real + bin.imaginary * bin.imaginary);
    if (power == 0)
        return 0;
    const int exponent = std::ilogb(power);
    // Splits the power into a power of two and a mantissa cut to thousandths. For 1000 these are 9
    // and 1.953, which give 2326 + 21672 = 23998 before the floor is taken off.
    const double fraction = std::trunc((std::scalbn(power, -exponent) - 1) * kMantissaSteps) / kMantissaSteps;
    return static_cast<int>(std::lround(kUnitsPerDecade * std::log10(1 + fraction))) + exponent * kUnitsPerOctave
           - kFloor;
}

} // namespace

std::size_t SpectrumLength(UINT sampleRate)
{
    // At 44100 Hz this is 352 + 2 = 354, while the last index read is 255 * 44100 / 32000 = 351.
    // At 32000 Hz or less no index passes 255.
    return sampleRate > kAnalysisRate ? sampleRate * kPoints / kAnalysisRate + 2 : kPoints;
}

Spectrum SpectrumOf(std::span<const SHORT> samples, UINT sampleRate)
{
    constexpr int kFadedBands = 5;
    Points points;
    for (std::size_t i = 0; i < kPoints; ++i)
        points[BitsReversed(i)].real = samples[i * sampleRate / kAnalysisRate];
    Transform(points);

    Spectrum bands;
    for (int band = 0; band < std::ssize(bands); ++band) {
        // Bin 0, the constant part, is left out. The lowest bands are faded in: band 0 is always
        // 0, band 2 gets two fifths, and from band 5 on the level is whole. Levels below the floor
        // are negative until the clamp.
        const int level = LevelOf(points[band + 1]) * std::min(band, kFadedBands) / kFadedBands;
        bands[band] = static_cast<SHORT>(std::clamp(level, 0, INT16_MAX));
    }
    return bands;
}

} // namespace qv
