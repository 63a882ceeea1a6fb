#include "platform/engines/camera/look.h"

#include <algorithm>
#include <array>
#include <span>

namespace qv::camera {
namespace {

/// Red, green and blue.
using Gains = std::array<float, 3>;

constexpr Gains kNeutral{1, 1, 1};
constexpr Gains kLuma{0.299f, 0.587f, 0.114f};
/// By NTCAM_VIDEO_WB. The subject is lit by daylight, so making up for another light tints it.
constexpr Gains kWhiteBalances[] = {kNeutral, kNeutral, {1.1f, 1, 0.88f}, {0.72f, 0.95f, 1.3f}, {1, 0.88f, 1.12f}};

struct Effect {
    float colorfulness = 1;
    Gains tint = kNeutral;
    float offset = 0;
};
/// By NTCAM_VIDEO_IMAGEEFFECT.
constexpr Effect kEffects[] = {
    {},
    {0},
    {0, {0.6f, 0.85f, 1.35f}},
    {0, {1.15f, 0.95f, 0.7f}},
    {0, {1.35f, 0.7f, 0.7f}},
    {0, {0.65f, 1.2f, 0.65f}},
    {1, {-1, -1, -1}, 255},
};

/// One channel of the developed picture, from the three of the exposed one.
struct Channel {
    Gains weights{};
    float offset = 0;

    bool operator==(const Channel&) const = default;
    DWORD Of(float red, float green, float blue) const
    {
        return std::clamp(static_cast<int>(weights[0] * red + weights[1] * green + weights[2] * blue + offset), 0, 255);
    }
};
using Channels = std::array<Channel, 3>;
constexpr Channels kUnchanged{{{{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}}};

/// In the dark the shutter stays open for as many of the mains' half periods as fit into a frame, or at night into
/// three.
float ExposureInTheDark(const Look& look)
{
    constexpr float kMsForFullExposure = 160;
    const float shutterMs = look.mains == NTCAM_SYNC_50HZ ? 3 * 1000.f / 100 : 4 * 1000.f / 120;
    return shutterMs * (look.nightMode ? 3.f : 1.f) / kMsForFullExposure;
}

Channels ChannelsFor(const Look& look, bool dark)
{
    constexpr float kBrightnessStep = 16;
    constexpr float kContrastStep = 0.125f;
    constexpr float kSaturationStep = 0.25f;
    constexpr float kGray = 128;
    const Effect& effect = kEffects[look.effect];
    const float exposure = dark ? ExposureInTheDark(look) : 1;
    const float contrast = 1 + kContrastStep * static_cast<float>(look.contrast);
    const float saturation = effect.colorfulness * (1 + kSaturationStep * static_cast<float>(look.saturation));
    const float lift = kGray * (1 - contrast) + kBrightnessStep * static_cast<float>(look.brightness);

    Channels channels;
    for (std::size_t out = 0; out < channels.size(); ++out) {
        for (std::size_t in = 0; in < kLuma.size(); ++in) {
            const float share = (1 - saturation) * kLuma[in] + (in == out ? saturation : 0);
            channels[out].weights[in] =
                exposure * kWhiteBalances[look.whiteBalance][in] * share * contrast * effect.tint[out];
        }
        channels[out].offset = lift * effect.tint[out] + effect.offset;
    }
    return channels;
}

} // namespace

void Develop(const PixelView& picture, const Look& look, bool dark)
{
    const Channels channels = ChannelsFor(look, dark);
    if (channels == kUnchanged)
        return;
    for (int y = 0; y < picture.height; ++y) {
        for (DWORD& pixel : std::span(picture.Row<DWORD>(y), picture.width)) {
            const COLORREF color = FromArgb(pixel);
            const float red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
            pixel = ToArgb(0) | channels[0].Of(red, green, blue) << 16 | channels[1].Of(red, green, blue) << 8
                    | channels[2].Of(red, green, blue);
        }
    }
}

} // namespace qv::camera
