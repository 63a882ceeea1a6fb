#include "core/graphics/image.h"
#include "core/graphics/transitions.h"
#include "host/bench/compare.h"
#include "platform/graphics/surface.h"

#include <pixman.h>

#include <cstring>
#include <random>

namespace {

constexpr SIZE kScreen{800, 480};

// Random alpha leaves neither side its short cuts for clear and opaque runs.
CQV_IBitmap Noise(PIXEL_LAYOUT layout)
{
    CQV_IBitmap bitmap;
    bitmap.Create(kScreen.cx, kScreen.cy, layout);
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

void PixmanOver(benchmark::State& state)
{
    const auto wrap = [](pixman_format_code_t format, const CQV_IBitmap& bitmap) {
        auto* bits = reinterpret_cast<std::uint32_t*>(bitmap.Data().Pixels);
        return std::shared_ptr<pixman_image_t>(
            pixman_image_create_bits(format, kScreen.cx, kScreen.cy, bits, bitmap.Data().Stride), pixman_image_unref);
    };
    const CQV_IBitmap bitmap = Noise(PIXEL_LAYOUT_ARGB8888);
    const CQV_IBitmap screen = Noise(PIXEL_LAYOUT_RGB565);
    const auto from = wrap(PIXMAN_a8r8g8b8, bitmap);
    const auto to = wrap(PIXMAN_r5g6b5, screen);
    for ([[maybe_unused]] auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, from.get(), nullptr, to.get(), 0, 0, 0, 0, 0, 0, kScreen.cx,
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

const qv::Comparison kBlendArgb("full-screen blend of ARGB / pixman", 1.25, Blend(PIXEL_LAYOUT_ARGB8888), PixmanOver);
const qv::Comparison kBlendSkin("full-screen blend of RGB565 with alpha / pixman", 1.25,
                                Blend(PIXEL_LAYOUT_RGB565_ALPHA), PixmanOver);

const auto kTransitions = [] {
    constexpr const char* kNames[SLIDE_TYPE_COUNT] = {"fade",    "dissolve", "push",   "fly-in", "fly-out", "replace",
                                                      "shutter", "ellipse",  "circle", "sector", "zoom",    "roll-out"};
    std::vector<qv::Comparison> comparisons;
    for (DWORD id = 0; id < SLIDE_TYPE_COUNT; ++id)
        comparisons.emplace_back(std::string("frame of the transition ") + kNames[id] + " / memcpy of a screen", 3,
                                 Frame(SLIDE_ID{id}), CopyScreen);
    return comparisons;
}();

} // namespace
