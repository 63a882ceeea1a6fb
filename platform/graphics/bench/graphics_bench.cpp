/*
 * Times a full-screen blit, a page of wrapped text, and scaled video composed under a keyed
 * console, all at the panel's size. The blit is paired with a plain memcpy and the composing with
 * libswscale plus a keyed copy, while the text is set against a fixed time. Set-up stays outside
 * the state loops, so that only their bodies are timed. Both sides of the composing pair get
 * identical pictures, because the generators start from their default seed.
 */
#include "host/bench/compare.h"
#include "platform/graphics/display.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/monitor.h"
#include "platform/graphics/overlay.h"
#include "platform/window/wnd.h"

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using qv::kPanelSize;

void BlitToWindow(benchmark::State& state)
{
    CWnd window;
    if (!window.CreateWindow(RECT::Of(kPanelSize)))
        throw std::runtime_error("the window was not made");
    window.ShowWindow(SW_SHOW);
    qv::Surface picture(kPanelSize);
    // The window's DC is obtained anew in each pass, so its cost counts as part of the blit.
    for ([[maybe_unused]] auto _ : state)
        BitBlt(qv::WindowDC(window.GetSafeHwnd()), 0, 0, kPanelSize.cx, kPanelSize.cy, picture.Dc(), 0, 0);
}

void Memcpy(benchmark::State& state)
{
    const qv::Surface from(kPanelSize), to(kPanelSize);
    for ([[maybe_unused]] auto _ : state) {
        std::memcpy(to.Pixels().bits, from.Pixels().bits, qv::PictureBytes(kPanelSize, qv::PixelFormat::Rgb565));
        benchmark::ClobberMemory();
    }
}

void DrawPage(benchmark::State& state)
{
    std::u16string text;
    // Fifteen copies of the 82-character sentence, 1230 characters in all, are the first to reach
    // 1200.
    while (text.size() < 1200)
        text += u"The reader keeps your place when you leave, and asks whether to go on from there. ";
    qv::Surface page(kPanelSize);
    const qv::ScopedFont font(page.Dc(), CreateFontIndirect({.lfHeight = 24}));
    for ([[maybe_unused]] auto _ : state)
        DrawText(page.Dc(), text, RECT::Of(kPanelSize), DT_WORDBREAK);
}

constexpr SIZE kVideoSize{640, 360};

/// Noise, of which a half is the console's key of black, so that neither side gets its short cuts for
/// wholly keyed or wholly drawn runs.
std::vector<WORD> ConsolePixels()
{
    std::vector<WORD> pixels(std::size_t(kPanelSize.cx) * kPanelSize.cy);
    std::minstd_rand random;
    // An odd draw takes a second one for the colour, and an even draw leaves the key. The second
    // draw's low 16 bits can also be zero, which is keyed as well.
    for (WORD& pixel : pixels)
        pixel = random() % 2 ? static_cast<WORD>(random()) : 0;
    return pixels;
}

std::vector<BYTE> VideoPixels()
{
    std::vector<BYTE> pixels(qv::PictureBytes(kVideoSize, qv::PixelFormat::Yv12));
    std::generate(pixels.begin(), pixels.end(), std::minstd_rand());
    return pixels;
}

void ComposeVideo(benchmark::State& state)
{
    const DWORD hide = 1;
    ExtEscape(ESC_HIDE_MAIN_LAYER, &hide);
    qv::Overlay video(kVideoSize, qv::PixelFormat::Yv12, qv::Layer::Video),
        console(kPanelSize, qv::PixelFormat::Rgb565);
    const std::vector<BYTE> frame = VideoPixels();
    // One copy for all three planes relies on the overlay packing them without gaps; the console
    // below goes row by row, so its rows may lie further apart.
    std::memcpy(video.Pixels().bits, frame.data(), frame.size());
    const std::vector<WORD> controls = ConsolePixels();
    for (int y = 0; y < kPanelSize.cy; ++y)
        std::memcpy(console.Pixels().At(0, y), &controls[std::size_t(y) * kPanelSize.cx], kPanelSize.cx * sizeof(WORD));
    video.Show({});
    console.Show({.key = qv::ColorKey{}});
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(qv::platform::ComposeScreen());
}

/// The same screen by libswscale on one thread, scaling bilinearly to 32-bit pixels as ours does, and a
/// copy of the console that skips its key, tested on its 16-bit pixels.
void ScaleAndKey(benchmark::State& state)
{
    const std::vector<BYTE> frame = VideoPixels();
    const std::vector<WORD> console = ConsolePixels();
    std::vector<std::uint32_t> screen(console.size());
    const int lumaBytes = kVideoSize.cx * kVideoSize.cy;
    // At 640 x 360 the luma takes 230400 bytes and each chroma plane 57600, so V starts at 230400
    // and U at 288000.
    const int chromaBytes = lumaBytes / 4;
    // Yv12 holds V before U.
    const BYTE* planes[] = {frame.data(), frame.data() + lumaBytes + chromaBytes, frame.data() + lumaBytes};
    const int strides[] = {kVideoSize.cx, kVideoSize.cx / 2, kVideoSize.cx / 2};
    BYTE* out[] = {reinterpret_cast<BYTE*>(screen.data())};
    const int outStrides[] = {static_cast<int>(kPanelSize.cx * sizeof(std::uint32_t))};
    SwsContext* scaler = sws_getContext(kVideoSize.cx, kVideoSize.cy, AV_PIX_FMT_YUV420P, kPanelSize.cx, kPanelSize.cy,
                                        AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler)
        return state.SkipWithError("no scaler");
    for ([[maybe_unused]] auto _ : state) {
        // Rewrites the whole screen, so the console pixels left by the previous pass are gone
        // before the keyed copy.
        sws_scale(scaler, planes, strides, 0, kVideoSize.cy, out, outStrides);
        for (std::size_t i = 0; i < console.size(); ++i) {
            const std::uint32_t pixel = console[i];
            // Each channel's top bits are repeated below it, so that full intensity stays full:
            // red 0xF800 gives 0xF80000 and 0x070000, together 0xFF0000.
            const std::uint32_t colour = 0xFF000000 | (pixel & 0xF800) << 8 | (pixel & 0xE000) << 3
                                         | (pixel & 0x07E0) << 5 | (pixel & 0x0600) >> 1 | (pixel & 0x001F) << 3
                                         | (pixel & 0x001C) >> 2;
            // A mask instead of a branch, since noise would defeat branch prediction and slow this
            // side down.
            const std::uint32_t drawn = pixel != 0 ? ~0u : 0u;
            screen[i] = (screen[i] & ~drawn) | (colour & drawn);
        }
        benchmark::DoNotOptimize(screen.data());
    }
    sws_freeContext(scaler);
}

const qv::Comparison kBlit("full-screen blit / memcpy", 1.25, BlitToWindow, Memcpy);
// Without a second function the page is measured against the number itself, 0.45 ms in seconds.
const qv::Comparison kPage("a page of text / 0.45 ms", 0.45e-3, DrawPage);
const qv::Comparison kCompose("composing scaled video and its console / swscale + a keyed copy", 1, ComposeVideo,
                              ScaleAndKey);

} // namespace
