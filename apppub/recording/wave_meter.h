// How the bars of the waveform view rise and fall, and the peak markers above them.
#pragma once

#include "platform/types.h"

#include <span>
#include <string>
#include <vector>

struct WAVEFORM_PARAM {
    int mode = 0;  ///< 0 for bars; any other draws a line.
    RECT BAR_RECT; ///< In the window.
    DWORD BAR_NUM = 0;
    SIZE BOT_SIZE;      ///< The picture of a full bar.
    SIZE BOT_ICON_SIZE; ///< One of its segments.
    SIZE TOP_ICON_SIZE; ///< The marker.
    SIZE BAR_GAP;       ///< Between bars, and between segments.
    /// Of alpha bitmaps.
    std::u16string barImagePath;
    std::u16string markerImagePath;
    /// How the bands are shared among the bars: evenly by frequency, or by pitch, which gives each of the low
    /// bands, where music has its weight, a bar of its own and the many high ones a few bars together.
    enum class Spread : int { ByFrequency, ByPitch };
    Spread spread = Spread::ByFrequency;
};

namespace qv {

/// Its rectangles count from the corner of the bar area.
class WaveMeter {
public:
    static constexpr DWORD kMostBars = 50;

    struct Bar {
        RECT lit;
        RECT marker;
        int fallingFrames = 0;
    };

    explicit WaveMeter(const WAVEFORM_PARAM& param) : m_param(param) {}

    /// The bars of the next frame, for bands from 0 to 32767. In the first all are empty.
    std::span<const Bar> Advance(std::span<const SHORT> bands);

private:
    int LevelOf(int bar, std::span<const SHORT> bands) const;
    int PitchLevelOf(int bar, std::span<const SHORT> bands) const;
    int NextHeight(int height, int level) const;
    int Curved(int height) const;
    void Place(Bar& bar, int index, int height, int marker) const;

    WAVEFORM_PARAM m_param;
    std::vector<Bar> m_bars;
};

} // namespace qv
