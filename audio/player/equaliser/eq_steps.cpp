/*
 * Converts between the gains in the settings, which lie around zero, and the bars' steps, which
 * count from zero, and hands one style's gains to the engine.
 */
#include "audio/player/equaliser/eq_steps.h"

#include <algorithm>

// With Half() at 12 and 24 steps, gain -12 is step 0, gain 0 is step 12, and gain 20 is held at
// 24.
DWORD EqSteps::ToStep(LONG gain) const
{
    return static_cast<DWORD>(std::clamp<LONG>(gain + Half(), 0, m_maxStep));
}

LONG EqSteps::ToGain(DWORD step) const
{
    return std::clamp<LONG>(static_cast<LONG>(step) - Half(), -Half(), Half());
}

void EqSteps::Load(const ADOPLY_SETTING& setting)
{
    for (std::size_t style = 0; style < kEqStyleNum; ++style) {
        for (std::size_t band = 0; band < kEqBandNum; ++band)
            m_steps[style][band] = ToStep(setting.EQ[style][band]);
    }
}

void EqSteps::Save(ADOPLY_SETTING& setting, DWORD style) const
{
    setting.EQ_STYLE = style;
    for (std::size_t each = 0; each < kEqStyleNum; ++each) {
        for (std::size_t band = 0; band < kEqBandNum; ++band)
            setting.EQ[each][band] = ToGain(m_steps[each][band]);
    }
}

NTDV_EQPARAM EqSteps::Gains(DWORD style) const
{
    NTDV_EQPARAM bands;
    const auto [highest, lowest] = m_customLimits;
    for (std::size_t band = 0; band < kEqBandNum; ++band) {
        LONG gain = ToGain(m_steps[style][band]);
        // Equal limits mean that the custom style has none.
        if (style == kCustomEqStyle && highest != lowest)
            gain = std::max(std::min(gain, highest), lowest);
        bands.gains[band] = gain;
    }
    return bands;
}
