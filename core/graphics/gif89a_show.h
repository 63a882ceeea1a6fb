// Plays an animated GIF file on a window, round and round.
#pragma once

#include "core/graphics/gif_decoder.h"
#include "core/graphics/mem_hdc.h"
#include "core/util/worker.h"

#include <string_view>

class CQV_Gif89aShow {
public:
    ~CQV_Gif89aShow() { UnLoad(); }

    bool Load(HWND window, std::u16string_view path);
    // Stops the animation; its last frame stays on the window.
    void UnLoad();

    // 0 while nothing is loaded.
    int GetWidth() const { return m_decoder.Size().cx; }
    int GetHeight() const { return m_decoder.Size().cy; }

    // Within the window; takes effect at the next Play.
    void SetPosition(int x, int y) { m_position = {x, y}; }
    // Starts a worker, unless one is playing. What the window shows now stays behind transparent pixels.
    void Play();

private:
    void PlayFrames(const RECT& place);

    HWND m_window = 0;
    POINT m_position;
    qv::GifDecoder m_decoder;
    CQV_MemHDC m_background;
    CQV_MemHDC m_frame;
    qv::Worker m_worker;
};
