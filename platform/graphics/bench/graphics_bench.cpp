#include "host/bench/compare.h"
#include "platform/graphics/display.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/monitor.h"
#include "platform/graphics/overlay.h"
#include "platform/window/wnd.h"

#include <cstring>

namespace {

using qv::kPanelSize;

constexpr double kFrameSeconds = 1.0 / 60;

void BlitToWindow(benchmark::State& state)
{
    CWnd window;
    window.CreateWindow(RECT::Of(kPanelSize));
    window.ShowWindow(SW_SHOW);
    qv::Surface picture(kPanelSize);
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
    while (text.size() < 1200)
        text += u"The reader keeps your place when you leave, and asks whether to go on from there. ";
    qv::Surface page(kPanelSize);
    const qv::ScopedFont font(page.Dc(), CreateFontIndirect({.lfHeight = 24}));
    for ([[maybe_unused]] auto _ : state)
        DrawText(page.Dc(), text, RECT::Of(kPanelSize), DT_WORDBREAK);
}

void ComposeVideo(benchmark::State& state)
{
    const DWORD hide = 1;
    ExtEscape(ESC_HIDE_MAIN_LAYER, &hide);
    qv::Overlay video({640, 360}, qv::PixelFormat::Yv12, qv::Layer::Video),
        console(kPanelSize, qv::PixelFormat::Rgb565);
    video.Show({});
    console.Show({.key = qv::ColorKey{}});
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(qv::platform::ComposeScreen());
}

const qv::Comparison kBlit("full-screen blit / memcpy", 1.25, BlitToWindow, Memcpy);
const qv::Comparison kPage("a page of text / 0.45 ms", 0.45e-3, DrawPage);
const qv::Comparison kCompose("composing scaled video and its console / a frame", kFrameSeconds, ComposeVideo);

} // namespace
