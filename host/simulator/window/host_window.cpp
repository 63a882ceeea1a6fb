/*
 * Opens a desktop window through SDL and draws two stacked pictures in it: the casing stretched
 * over the whole window, and the screen on top, at a place that the caller gives. Uploaded
 * pictures appear with the next Present. The window is measured in the desktop's points and the
 * drawing in pixels, and ToPixels leads from one to the other. The members rely on their order of
 * declaration: SDL's video part starts before the window and the size that asks for the desktop's
 * room, and ends after the textures, the renderer and the window are gone.
 */
#include "host/simulator/window/host_window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace qv::simulator {
namespace {

constexpr SIZE kSmallestWindow{400, 240};
constexpr int kRoomForTitleBar = 48;

[[noreturn]] void Fail()
{
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
}

// Lowers the zoom, never raises it, until the size and a title bar fit on the display. A size of
// 1200 × 600 at zoom 1 with 1000 × 648 usable gives min(1, 0.83, 1), so 1000 × 500. When SDL
// cannot tell the room, the zoom stands as given.
SIZE FittedToDesktop(SIZE size, double zoom, int display)
{
    if (SDL_Rect room; SDL_GetDisplayUsableBounds(display, &room) == 0)
        zoom = std::min({zoom, double(room.w) / size.cx, double(room.h - kRoomForTitleBar) / size.cy});
    return {static_cast<LONG>(std::lround(size.cx * zoom)), static_cast<LONG>(std::lround(size.cy * zoom))};
}

} // namespace

HostWindow::Video::Video()
{
    // The hints come before SDL_InitSubSystem, because the video driver is chosen there.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // This is no game: the desktop keeps its screen saver and its compositor.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Without a reachable display SDL would fall back on a window that nobody can see or close.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail();
    SDL_StopTextInput(); // Or an input method would take the letter keys.
}

HostWindow::Video::~Video()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

HostWindow::HostWindow(SIZE size) : m_sizeAtZoom(FittedToDesktop(size, 1, 0))
{
    m_window.reset(SDL_CreateWindow("QV Simulator", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_sizeAtZoom.cx,
                                    m_sizeAtZoom.cy, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (m_window)
        m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    // A window that failed leaves the renderer null too, so one test covers both.
    if (!m_renderer)
        Fail();
    SDL_SetWindowMinimumSize(m_window.get(), kSmallestWindow.cx, kSmallestWindow.cy);
}

SIZE HostWindow::Size() const
{
    SIZE size;
    SDL_GetRendererOutputSize(m_renderer.get(), &size.cx, &size.cy);
    return size;
}

SIZE HostWindow::SizeInPoints() const
{
    SIZE size;
    SDL_GetWindowSize(m_window.get(), &size.cx, &size.cy);
    return size;
}

POINT HostWindow::ToPixels(int x, int y) const
{
    const SIZE pixels = Size(), points = SizeInPoints();
    return {x * pixels.cx / points.cx, y * pixels.cy / points.cy};
}

void HostWindow::Reshape(SIZE from, SIZE to)
{
    if (SDL_GetWindowFlags(m_window.get()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))
        return;
    // The smaller ratio wins: 1000 × 500 drawn out to 1500 × 1000 gives zoom 1.5, not 2.
    if (const SIZE now = SizeInPoints(); now != m_sizeAtZoom)
        m_zoom = std::min(double(now.cx) / from.cx, double(now.cy) / from.cy);
    const int display = SDL_GetWindowDisplayIndex(m_window.get());
    // m_zoom is not lowered when room is short, so a smaller shape gets the full zoom back later.
    m_sizeAtZoom = FittedToDesktop(to, m_zoom, display);
    SDL_SetWindowSize(m_window.get(), m_sizeAtZoom.cx, m_sizeAtZoom.cy);

    POINT at;
    SDL_GetWindowPosition(m_window.get(), &at.x, &at.y);
    if (SDL_Rect room; SDL_GetDisplayUsableBounds(display, &room) == 0) {
        const POINT inside{std::min(at.x, room.x + room.w - m_sizeAtZoom.cx),
                           std::min(at.y, room.y + room.h - m_sizeAtZoom.cy)};
        if (inside != at)
            SDL_SetWindowPosition(m_window.get(), inside.x, inside.y);
    }
}

void HostWindow::Upload(Picture& to, const PixelView& picture)
{
    if (to.size != picture.Size()) {
        to.size = picture.Size();
        to.texture.reset(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                           picture.width, picture.height));
    }
    SDL_UpdateTexture(to.texture.get(), nullptr, picture.bits, picture.pitch);
}

void HostWindow::Present(const RECT& screenPlace, BYTE brightness)
{
    const SDL_Rect place{screenPlace.left, screenPlace.top, screenPlace.Width(), screenPlace.Height()};
    // Set for each frame, because a texture that Upload has just made starts at full brightness.
    SDL_SetTextureColorMod(m_screen.texture.get(), brightness, brightness, brightness);
    SDL_RenderCopy(m_renderer.get(), m_casing.texture.get(), nullptr, nullptr);
    SDL_RenderCopy(m_renderer.get(), m_screen.texture.get(), nullptr, &place);
    SDL_RenderPresent(m_renderer.get());
}

} // namespace qv::simulator
