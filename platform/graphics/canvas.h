// A device context for the length of one drawing call: its pixels, and which of them may be changed.
//
// A canvas on the screen holds the display's lock. So the simulator never sees half of a call, and
// whoever covers the window after its visible parts were looked up also draws after it.
#pragma once

#include "platform/graphics/context_state.h"
#include "platform/graphics/display_mutex.h"
#include "platform/graphics/pixel_rows.h"

#include <mutex>
#include <vector>

namespace qv::platform {

/// All its coordinates are the context's.
class Canvas {
public:
    explicit Canvas(HDC dc);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    explicit operator bool() const { return m_context.has_value(); }
    const DeviceContext& Context() const { return *m_context; }
    SIZE Size() const { return m_size; }

    /// Where there are pixels. For a window that is the whole screen.
    RECT Readable() const { return m_pixels.Bounds().Offset(-m_origin); }
    PixelView Pixels(const RECT& area) const { return m_pixels.Crop(area.Offset(m_origin)); }
    bool SharesPixelsWith(const Canvas& other) const { return m_pixels.bits == other.m_pixels.bits; }

    /// The smallest rectangle around what may be changed of the area.
    RECT Writable(const RECT& area) const;

    /// Calls edit(pixels, rectangle) for each piece of the area that may be changed.
    template <typename Edit>
    void ForEachPiece(const RECT& area, const Edit& edit)
    {
        for (const RECT& visible : m_visible) {
            const RECT piece = visible.Intersection(area);
            if (!piece.IsEmpty()) {
                edit(Pixels(piece), piece);
                m_changed = true;
            }
        }
    }

    void Fill(const RECT& area, COLORREF color);
    void Tint(const Coverage& coverage, COLORREF color);

private:
    std::optional<DeviceContext> m_context;
    std::unique_lock<DisplayMutex> m_screenLock;
    PixelView m_pixels;
    POINT m_origin;
    SIZE m_size;
    std::vector<RECT> m_visible;
    bool m_changed = false;
};

} // namespace qv::platform
