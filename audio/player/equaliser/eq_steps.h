// The equaliser's bars without their drawing: the steps of the five bands of every style, which a bar
// shows with the middle for no gain, and the gains that they stand for.
#pragma once

#include "audio/player/adoply_setting.h"
#include "platform/engines/playback/ntdv.h"

#include <array>

/// The style that lets the user set the bands.
inline constexpr DWORD kCustomEqStyle = 0;
/// Asks the dialog for every style, with a selector.
inline constexpr DWORD kAllEqStyles = kEqStyleNum;

class EqSteps {
public:
    using Row = std::array<DWORD, kEqBandNum>;

    /// A bar has the steps 0 to `maxStep`; the gains of style 0 that the engine gets lie in `customLimits`
    /// (highest, lowest) unless both are equal.
    EqSteps(WORD maxStep, std::array<LONG, 2> customLimits) : m_maxStep(maxStep), m_customLimits(customLimits) {}

    DWORD ToStep(LONG gain) const;
    LONG ToGain(DWORD step) const;

    void Load(const ADOPLY_SETTING& setting);
    /// Stores every style's gains, and `style` as the chosen one.
    void Save(ADOPLY_SETTING& setting, DWORD style) const;
    /// What the engine is to play for the style.
    NTDV_EQPARAM Gains(DWORD style) const;

    Row& operator[](DWORD style) { return m_steps[style]; }
    const Row& operator[](DWORD style) const { return m_steps[style]; }

private:
    LONG Half() const { return m_maxStep / 2; }

    WORD m_maxStep;
    std::array<LONG, 2> m_customLimits;
    std::array<Row, kEqStyleNum> m_steps{};
};
