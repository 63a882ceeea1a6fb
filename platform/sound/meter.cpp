/*
 * Measures loudness and pitch. PitchOf searches the whole spectrum through a Fourier transform,
 * while LevelAt tests a single frequency directly; both fade the sound with the same window first.
 */
#include "platform/sound/meter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace qv::platform {
namespace {

using Complex = std::complex<double>;
constexpr double kTurn = 2 * std::numbers::pi;

/// The mean of both channels, faded in and out so that its edges add no pitches.
double Windowed(std::span<const SoundFrame> sound, std::size_t i)
{
    // The window runs from 0 through 2 and back and averages 1, so it leaves the measured level as
    // it was.
    const double window = 1 - std::cos(kTurn * static_cast<double>(i) / static_cast<double>(sound.size()));
    return window * (sound[i].left + sound[i].right) / 2;
}

// Splits into even and odd places and joins the halves' results, so the length must be a power of
// two.
std::vector<Complex> Transform(const std::vector<Complex>& values)
{
    const std::size_t half = values.size() / 2;
    if (half == 0)
        return values;
    std::vector<Complex> even(half);
    std::vector<Complex> odd(half);
    for (std::size_t i = 0; i < half; ++i) {
        even[i] = values[2 * i];
        odd[i] = values[2 * i + 1];
    }
    even = Transform(even);
    odd = Transform(odd);
    std::vector<Complex> bins(values.size());
    for (std::size_t i = 0; i < half; ++i) {
        const Complex turned = odd[i] * std::polar(1.0, -kTurn * static_cast<double>(i) / std::ssize(values));
        bins[i] = even[i] + turned;
        bins[i + half] = even[i] - turned;
    }
    return bins;
}

} // namespace

SoundFrame PeakOf(std::span<const SoundFrame> sound)
{
    SoundFrame peak;
    // The absolute value of -32768 does not fit a SHORT, so ToSample clips it to 32767.
    for (const auto [left, right] : sound)
        peak = {std::max(peak.left, ToSample(std::abs(left))), std::max(peak.right, ToSample(std::abs(right)))};
    return peak;
}

int PitchOf(std::span<const SoundFrame> sound)
{
    // At most 14700 frames are filled and the rest stays zero, which narrows the bins to 44100 /
    // 65536, about 0.67 hertz.
    constexpr std::size_t kBins = 1 << 16;
    sound = sound.last(std::min<std::size_t>(sound.size(), kSampleRate / 3));
    if (PeakOf(sound) == SoundFrame{})
        return 0;
    std::vector<Complex> values(kBins);
    for (std::size_t i = 0; i < sound.size(); ++i)
        values[i] = Windowed(sound, i);
    const std::vector<Complex> bins = Transform(values);
    // For real input the upper half mirrors the lower one. The squared magnitude has the same
    // order as the magnitude and saves the roots.
    const auto strongest = std::ranges::max_element(bins.begin(), bins.begin() + kBins / 2, {},
                                                    [](Complex bin) { return std::norm(bin); });
    return static_cast<int>(std::lround(static_cast<double>(strongest - bins.begin()) * kSampleRate / kBins));
}

double LevelAt(std::span<const SoundFrame> sound, double hertz)
{
    Complex sum;
    for (std::size_t i = 0; i < sound.size(); ++i)
        sum += Windowed(sound, i) * std::polar(1.0, kTurn * hertz * static_cast<double>(i) / kSampleRate);
    // A matching tone of amplitude 1000 over 4410 frames sums to about 1000 * 4410 / 2, and the
    // factor 2 restores the 1000. An empty span would divide by zero.
    return sound.empty() ? 0 : 2 * std::abs(sum) / static_cast<double>(sound.size());
}

} // namespace qv::platform
