// The play screen's bars, fed with something that sounds like music rather than a steady tone.
#include "apppub/pub/upgrade.h"
#include "apppub/recording/wave_meter.h"
#include "apppub/testing/app_test.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/play/play_layout.h"
#include "core/ini/ini.h"
#include "platform/sound/spectrum.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace {

constexpr UINT kRate = 44'100;

/// A melody stepping through four notes over a bass, a voice an octave up, a bright overtone and
/// hiss, each swelling at its own pace, as a short mixed piece of music would.
std::vector<SHORT> Music(double from, std::size_t count)
{
    constexpr double kTwoPi = 2 * std::numbers::pi;
    std::vector<SHORT> samples(count);
    unsigned noise = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = from + static_cast<double>(i) / kRate;
        const double note = 220 + 110 * std::floor(std::fmod(t, 4.0));
        noise = noise * 1103515245 + 12345;
        const double hiss = (static_cast<double>(noise >> 16 & 0x7FFF) / 0x7FFF - 0.5) * 0.12;
        const double value = 0.15 * std::sin(kTwoPi * 110 * t)
                             + 0.25 * std::sin(kTwoPi * note * t) * (0.6 + 0.4 * std::sin(kTwoPi * 2 * t))
                             + 0.15 * std::sin(kTwoPi * 2 * note * t) * (0.5 + 0.5 * std::sin(kTwoPi * 3 * t))
                             + 0.08 * std::sin(kTwoPi * 2500 * t) * std::abs(std::sin(kTwoPi * 1.5 * t))
                             + 0.04 * std::sin(kTwoPi * 6000 * t) * std::abs(std::sin(kTwoPi * 4 * t)) + hiss;
        samples[i] = static_cast<SHORT>(std::lround(value * INT16_MAX));
    }
    return samples;
}

class PlayScreenSpectrum : public qv::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        CQV_Ini layout;
        ASSERT_TRUE(CQV_Upgrade::OpenUiIniFile(u"AdoPlyUI.ini", layout));
        AdoPly_ReadUI(layout, g_AdoPlyUI);
    }
};

TEST_F(PlayScreenSpectrum, MusicMovesNearlyEveryBarAndReachesTheTopOfThePanel)
{
    const WAVEFORM_PARAM param = qv::play::WaveFormParam(g_AdoPlyUI.WAVEFORM, u"");
    ASSERT_GT(param.BAR_NUM, 4u);
    qv::WaveMeter meter(param);
    // Ten frames a second for eight seconds: what each bar reached at its highest.
    constexpr double kFrame = 0.1;
    const std::size_t length = qv::SpectrumLength(kRate);
    std::vector<int> tallest(param.BAR_NUM);
    for (int frame = 0; frame < 80; ++frame) {
        const qv::Spectrum bands = qv::SpectrumOf(Music(frame * kFrame, length), kRate);
        const auto bars = meter.Advance(bands);
        for (std::size_t bar = 0; bar < bars.size(); ++bar)
            tallest[bar] = std::max<int>(tallest[bar], bars[bar].lit.Height());
    }
    const int panel = param.BAR_RECT.Height();
    const auto risen = std::ranges::count_if(tallest, [&](int height) { return height >= panel / 4; });
    EXPECT_GE(risen, std::ssize(tallest) * 3 / 4) << testing::PrintToString(tallest);
    EXPECT_GT(*std::max_element(tallest.begin(), tallest.end()), panel * 3 / 4) << testing::PrintToString(tallest);
    // The bars of the melody's notes and their octave stand out of the hiss above them.
    EXPECT_LT(tallest.back(), *std::max_element(tallest.begin(), tallest.end()));
}

} // namespace
