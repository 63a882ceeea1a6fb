/*
 * Plays a GIF by composing its frames over a copy of what the window showed when Play was called.
 * PlayFrames runs on the worker and rebuilds m_frame from m_background for each frame, so nothing
 * of the previous frame shines through. The worker uses the decoder and both bitmaps, so UnLoad
 * has to stop it before it resets them.
 */
#include "core/graphics/gif89a_show.h"

#include "core/graphics/blend.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/storage/file.h"

#include <algorithm>

bool CQV_Gif89aShow::Load(HWND window, std::u16string_view path)
{
    UnLoad();
    auto file = qv::ReadWholeFile(path);
    if (!window || !file || !m_decoder.Open(std::move(*file)) || !m_decoder.Render(0).IsValid()
        || !m_background.Create(GetWidth(), GetHeight(), "CQV_Gif89aShow::Load")
        || !m_frame.Create(GetWidth(), GetHeight(), "CQV_Gif89aShow::Load")) {
        qv::Log("CQV_Gif89aShow::Load: Can't load %s!\r\n", path);
        UnLoad();
        return false;
    }
    // Set only after all else has succeeded, as Play takes a window to mean that a file is loaded.
    m_window = window;
    return true;
}

void CQV_Gif89aShow::UnLoad()
{
    m_worker.Stop();
    m_window = 0;
    m_decoder = {};
    m_background.Destroy();
    m_frame.Destroy();
}

void CQV_Gif89aShow::Play()
{
    if (!m_window || m_worker.IsRunning())
        return;
    const RECT place = RECT::At(m_position, m_decoder.Size());
    BitBlt(m_background.GetHdc(), 0, 0, place.Width(), place.Height(), qv::WindowDC(m_window), place.left, place.top);
    m_worker.Start("CQV_Gif89aShow: Wait Play", [this, place] { PlayFrames(place); });
}

void CQV_Gif89aShow::PlayFrames(const RECT& place)
{
    const qv::WindowDC window(m_window);
    for (int index = 0;; index = (index + 1) % m_decoder.FrameCount()) {
        const DWORD start = GetTickCount();
        qv::CopyPixels(m_frame.Pixels(), m_background.Pixels());
        if (qv::BlendBitmap(m_frame.GetHdc(), m_decoder.Render(index), m_frame.Bounds()))
            BitBlt(window, place.left, place.top, place.Width(), place.Height(), m_frame.GetHdc(), 0, 0);

        // Time spent on drawing counts towards the delay: after 30 of 100 ms the worker sleeps for
        // 70, after 130 ms for 0.
        const DWORD delay = m_decoder.FrameDelay(index);
        if (m_decoder.FrameCount() == 1 || !m_worker.Sleep(delay - std::min(GetTickCount() - start, delay)))
            return;
    }
}
