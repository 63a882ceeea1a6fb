#include "apppub/recording/wave_meter.h"

#include <algorithm>
#include <cmath>

namespace qv {

std::span<const WaveMeter::Bar> WaveMeter::Advance(std::span<const SHORT> bands)
{
    constexpr int kHoveringFrames = 3;
    const int bottom = m_param.BAR_RECT.Height();
    const bool first = m_bars.empty();
    m_bars.resize(std::min(m_param.BAR_NUM, kMostBars));
    for (int i = 0; i < std::ssize(m_bars); ++i) {
        Bar& bar = m_bars[i];
        if (first) {
            Place(bar, i, 0, bottom);
            continue;
        }
        const int fallen = bar.marker.bottom + std::max(++bar.fallingFrames - kHoveringFrames, 0);
        Place(bar, i, NextHeight(bar.lit.Height(), LevelOf(i, bands)), fallen);
    }
    return m_bars;
}

int WaveMeter::LevelOf(int bar, std::span<const SHORT> bands) const
{
    constexpr int kBandBits = 15;
    if (m_param.spread == WAVEFORM_PARAM::Spread::ByPitch)
        return PitchLevelOf(bar, bands);
    const int width = m_param.BAR_RECT.Width();
    const int columns = width / static_cast<int>(m_bars.size());
    int strongest = 0;
    for (int x = bar * columns; x < (bar + 1) * columns; ++x)
        strongest = std::max<int>(strongest, bands[x * bands.size() / width]);
    return strongest * m_param.BAR_RECT.Height() >> kBandBits;
}

/// The bars share the bands from the lowest that sounds to the highest in equal steps of pitch, each bar at
/// least one band. Music rarely fills a band as a steady tone does, so the top of a bar is kept for the
/// loudest that music reaches rather than for full scale; bands are counted in units of 800 a decibel.
int WaveMeter::PitchLevelOf(int bar, std::span<const SHORT> bands) const
{
    constexpr double kLowestBand = 2;     // the ones below are mostly hum
    constexpr int kLoudestMusic = 26'000; // about 32 dB over the bands' floor
    const double count = static_cast<double>(m_bars.size());
    const double range = static_cast<double>(bands.size()) / kLowestBand;
    const auto edge = [&](int index) { return static_cast<std::size_t>(kLowestBand * std::pow(range, index / count)); };
    const std::size_t first = std::min(edge(bar), bands.size() - 1);
    const std::size_t last = std::clamp(edge(bar + 1), first + 1, bands.size());
    // Music has less in each band the higher it goes, about 3 dB an octave: the bars make up for it.
    constexpr double kTiltPerOctave = 3 * 800;
    const int tilt = static_cast<int>(kTiltPerOctave * std::log2(static_cast<double>(first) / kLowestBand));
    const int strongest = *std::max_element(bands.begin() + first, bands.begin() + last);
    if (strongest == 0)
        return 0;
    return std::clamp(strongest + tilt, 0, kLoudestMusic) * m_param.BAR_RECT.Height() / kLoudestMusic;
}

int WaveMeter::NextHeight(int height, int level) const
{
    const int segment = std::max<int>(m_param.BOT_ICON_SIZE.cy + m_param.BAR_GAP.cy, 1);
    const int wanted = level < m_param.BOT_ICON_SIZE.cy ? 0 : std::min<int>(level, m_param.BOT_SIZE.cy);
    // A bar rises at once, and sinks by a segment. Where the curve would hold it up for good, it drops all the way.
    const int sunk = Curved(height - segment) / segment * segment < height ? height - segment : 0;
    return Curved(std::max(wanted, sunk)) / segment * segment;
}

/// Hides the lowest fifth, which is mostly noise, and keeps the top of the bar for the loudest.
int WaveMeter::Curved(int height) const
{
    constexpr int kNoiseParts = 5;   // the lowest of so many parts is noise
    constexpr int kTopParts = 10;    // the highest of so many parts is kept for the loudest
    constexpr int kLoweredParts = 5; // a bar below that top loses one of so many parts
    const int tallest = m_param.BOT_SIZE.cy;
    const int least = m_param.BAR_RECT.Height() - tallest;
    const int noise = tallest / kNoiseParts;
    if (height < noise)
        return 0;
    // What lies above the noise is stretched over the whole height.
    int curved = (height - noise) * kNoiseParts / (kNoiseParts - 1);
    if (curved < least)
        curved = least;
    else if (curved > least && curved < tallest - tallest / kTopParts)
        curved -= curved / kLoweredParts;
    return std::min(curved, tallest);
}

/// A marker that would sink into its bar rests on it.
void WaveMeter::Place(Bar& bar, int index, int height, int marker) const
{
    const int bottom = m_param.BAR_RECT.Height();
    const SIZE markerSize = m_param.TOP_ICON_SIZE;
    const int top = std::min(std::max<int>(bottom - height, markerSize.cy), bottom);
    if (marker > top) {
        marker = top;
        bar.fallingFrames = 0;
    }
    bar.lit = RECT::At((m_param.BOT_SIZE.cx + m_param.BAR_GAP.cx) * index, top, m_param.BOT_SIZE.cx, bottom - top);
    bar.marker =
        RECT::At((markerSize.cx + m_param.BAR_GAP.cx) * index, marker - markerSize.cy, markerSize.cx, markerSize.cy);
}

} // namespace qv
