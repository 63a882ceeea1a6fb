#include "core/graphics/image.h"
#include "core/graphics/transitions.h"
#include "host/bench/compare.h"
#include "platform/graphics/surface.h"

#include <pixman.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr SIZE kScreen{800, 480};

// Random alpha leaves neither side its short cuts for clear and opaque runs.
CQV_IBitmap Noise(PIXEL_LAYOUT layout)
{
    CQV_IBitmap bitmap;
    if (!bitmap.Create(kScreen.cx, kScreen.cy, layout))
        throw std::runtime_error("the picture was not made");
    std::generate_n(bitmap.Data().Pixels, bitmap.Data().ByteCount(), std::minstd_rand());
    return bitmap;
}

qv::Comparison::Measure Blend(PIXEL_LAYOUT layout)
{
    return [layout](benchmark::State& state) {
        const CQV_IBitmap bitmap = Noise(layout);
        qv::Surface screen(kScreen);
        for ([[maybe_unused]] auto _ : state)
            CQV_Image::DrawAlphaBitmap(screen.Dc(), bitmap.Data(), RECT::Of(kScreen));
    };
}

std::shared_ptr<pixman_image_t> Wrap(pixman_format_code_t format, BYTE* pixels, int stride)
{
    return {pixman_image_create_bits(format, kScreen.cx, kScreen.cy, reinterpret_cast<std::uint32_t*>(pixels), stride),
            pixman_image_unref};
}

void PixmanOver(benchmark::State& state)
{
    const CQV_IBitmap bitmap = Noise(PIXEL_LAYOUT_ARGB8888);
    const CQV_IBitmap screen = Noise(PIXEL_LAYOUT_RGB565);
    const auto from = Wrap(PIXMAN_a8r8g8b8, bitmap.Data().Pixels, bitmap.Data().Stride);
    const auto to = Wrap(PIXMAN_r5g6b5, screen.Data().Pixels, screen.Data().Stride);
    for ([[maybe_unused]] auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, from.get(), nullptr, to.get(), 0, 0, 0, 0, 0, 0, kScreen.cx,
                                 kScreen.cy);
}

/// The same pixels as the skin's bitmap of RGB565 with alpha, given as pixman takes them: the colours
/// as one picture and their alpha as a mask.
void PixmanOverWithMask(benchmark::State& state)
{
    const CQV_IBitmap bitmap = Noise(PIXEL_LAYOUT_RGB565_ALPHA);
    const CQV_IBitmap screen = Noise(PIXEL_LAYOUT_RGB565);
    std::vector<WORD> colours(kScreen.cx * kScreen.cy);
    std::vector<BYTE> alpha(colours.size());
    for (int y = 0; y < kScreen.cy; ++y) {
        const BYTE* row = bitmap.Data().Pixels + y * bitmap.Data().Stride;
        for (int x = 0; x < kScreen.cx; ++x) {
            std::memcpy(&colours[y * kScreen.cx + x], row + 3 * x, sizeof(WORD));
            alpha[y * kScreen.cx + x] = row[3 * x + 2];
        }
    }
    const auto from = Wrap(PIXMAN_r5g6b5, reinterpret_cast<BYTE*>(colours.data()), kScreen.cx * sizeof(WORD));
    const auto mask = Wrap(PIXMAN_a8, alpha.data(), kScreen.cx);
    const auto to = Wrap(PIXMAN_r5g6b5, screen.Data().Pixels, screen.Data().Stride);
    for ([[maybe_unused]] auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, from.get(), mask.get(), to.get(), 0, 0, 0, 0, 0, 0, kScreen.cx,
                                 kScreen.cy);
}

// The mean over an effect's directions and the course of the transition.
qv::Comparison::Measure Frame(SLIDE_ID id)
{
    return [id](benchmark::State& state) {
        constexpr int kFrames = 13;
        const qv::Surface frame(kScreen), before(kScreen), after(kScreen);
        const auto directions = qv::TransitionDirections(id);
        std::size_t count = 0;
        for ([[maybe_unused]] auto _ : state) {
            qv::RenderTransition({frame.Pixels(), before.Pixels(), after.Pixels()}, id,
                                 directions[count / kFrames % directions.size()], (count % kFrames + 0.5) / kFrames);
            ++count;
        }
    };
}

void CopyScreen(benchmark::State& state)
{
    const qv::Surface to(kScreen), from(kScreen);
    for ([[maybe_unused]] auto _ : state) {
        std::memcpy(to.Pixels().bits, from.Pixels().bits, qv::PictureBytes(kScreen, qv::PixelFormat::Rgb565));
        benchmark::ClobberMemory();
    }
}

const qv::Comparison kBlendArgb("full-screen blend of ARGB / pixman", 0.6, Blend(PIXEL_LAYOUT_ARGB8888), PixmanOver);
const qv::Comparison kBlendSkin("full-screen blend of RGB565 with alpha / pixman", 0.2,
                                Blend(PIXEL_LAYOUT_RGB565_ALPHA), PixmanOverWithMask);

const auto kTransitions = [] {
    constexpr const char* kNames[SLIDE_TYPE_COUNT] = {"fade",    "dissolve", "push",   "fly-in", "fly-out", "replace",
                                                      "shutter", "ellipse",  "circle", "sector", "zoom",    "roll-out"};
    // A frame takes tens of microseconds, in caches that the rest of a busy machine takes from it for seconds at a
    // time: each side is measured in many short rounds taken in turns, and the best compared.
    constexpr qv::Rounds kShortRounds{.count = 25, .leastSeconds = 0.02};
    std::vector<qv::Comparison> comparisons;
    for (DWORD id = 0; id < SLIDE_TYPE_COUNT; ++id)
        comparisons.emplace_back(std::string("frame of the transition ") + kNames[id] + " / memcpy of a screen", 3,
                                 Frame(SLIDE_ID{id}), CopyScreen, qv::Comparison::Clock::Wall, kShortRounds);
    return comparisons;
}();

} // namespace
