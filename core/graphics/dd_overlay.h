// A picture that the display shows above the screen without touching the screen's own pixels.
// Overlays with a colour key (consoles, busy indicators) stay above those without (pictures).
#pragma once

#include "core/graphics/surface_mode.h"
#include "platform/graphics/overlay.h"

class CQV_DDOVERLAY {
public:
    // A new overlay is black, hidden and at least 8 x 8. The present one is kept when nothing differs.
    [[nodiscard]] bool Init(HWND window, int width, int height, UINT mode = SURFACE_RGB565);
    void UnInit();

    bool IsValid() const { return m_overlay.IsValid(); }
    bool IsShown() const { return m_overlay.IsShown(); }
    int GetWidth() const { return m_overlay.Size().cx; }
    int GetHeight() const { return m_overlay.Size().cy; }
    RECT Bounds() const { return RECT::Of(m_overlay.Size()); }

    // The overlay's own context: drawing shows at once, and there is nothing to release. Null
    // without an overlay, and for YV12.
    HDC GetHDC() { return m_overlay.Dc(); }
    // For writing pixels directly; the display takes notice at SurfaceUnLock.
    qv::PixelView SurfaceLock() { return m_overlay.Pixels(); }
    void SurfaceUnLock() { m_overlay.Changed(); }

    bool Clean(COLORREF color = 0);
    bool FillRect(const RECT& rect, COLORREF color);

    // How the next Show blends: with the key, colours from `keyLow` to `keyHigh` are left out; the
    // alpha applies in any case. Outlasts Init and UnInit, as does the fade.
    void SetTrans(bool useColorKey, COLORREF keyLow, COLORREF keyHigh, BYTE alpha);
    // With two steps or more, the first form of Show fades the overlay in and out.
    void SetFade(int steps, DWORD delayMs);

    // Places are on the screen. A width or height of 0 is the overlay's own.
    bool Show(bool show, int x = 0, int y = 0, int width = 0, int height = 0);
    // Shows the source rectangle (null: everything) scaled to the destination, at once.
    bool Show(const RECT& destination, const RECT* source = nullptr);
    void Hide() { m_overlay.Hide(); }
    // Moves the overlay if it is shown.
    bool SetPosition(int x, int y);

    // The rectangle with its left edge and width on the display's alignment step, within the screen.
    static RECT GetAlignedDestRect(const RECT& destination, SIZE screen);

private:
    void Fade(int fromAlpha, int toAlpha);

    HWND m_window = 0;
    qv::Overlay m_overlay;
    qv::OverlayPlacement m_placement;
    int m_fadeSteps = 0;
    DWORD m_fadeDelayMs = 0;
};
