// The window on the host's desktop, and the two pictures in it.
#pragma once

#include "platform/graphics/pixels.h"

#include <SDL.h>

#include <memory>

namespace qv::simulator {

class HostWindow {
public:
    /// Throws std::runtime_error when the desktop gives no window.
    explicit HostWindow(SIZE size);

    /// In pixels, of which a dense display has several to each of the desktop's points.
    SIZE Size() const;
    POINT ToPixels(int x, int y) const;
    /// Gives the window another shape at the present zoom, as far as the desktop has room.
    void Reshape(SIZE from, SIZE to);

    // Both are Argb32.
    void SetCasing(const PixelView& picture) { Upload(m_casing, picture); }
    void SetScreen(const PixelView& picture) { Upload(m_screen, picture); }
    void Present(const RECT& screenPlace, BYTE brightness);

private:
    struct Video {
        Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video();
    };
    struct Picture {
        std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> texture{nullptr, SDL_DestroyTexture};
        SIZE size;
    };

    void Upload(Picture& to, const PixelView& picture);
    SIZE SizeInPoints() const;

    Video m_video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> m_window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> m_renderer{nullptr, SDL_DestroyRenderer};
    Picture m_casing;
    Picture m_screen;
    double m_zoom = 1;
    SIZE m_sizeAtZoom; ///< Any other size is the user's doing, and sets a new zoom.
};

} // namespace qv::simulator
