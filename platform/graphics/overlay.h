// Pictures that the display lays over or under the main layer, scaled and blended as it shows them.
// They leave the main layer's pixels alone, take no input, and go when their process does.
#pragma once

#include "platform/graphics/scoped.h"

#include <optional>
#include <vector>

namespace qv {

/// From the bottom. Within a layer the overlay that was made last is on top, whichever was shown last.
enum class Layer : BYTE {
    Video,    ///< Under the main layer, so seen only while that is hidden.
    Camera,   ///< Just above the main layer.
    Pictures, ///< An overlay of this layer rises to Controls while it has a colour key.
    Controls,
};

/// Pixels whose red, green and blue all lie in the range are not shown.
struct ColorKey {
    COLORREF low = 0;
    COLORREF high = 0;
};

struct OverlayPlacement {
    RECT destination; ///< On the screen; it may reach beyond it. Empty is the whole screen, whatever its size.
    RECT source;      ///< Empty is the whole picture.
    std::optional<ColorKey> key;
    BYTE alpha = 0xFF;
};

/// One thread at a time may use an overlay; its context may be used by any.
class Overlay {
public:
    Overlay() = default;
    /// Black and hidden. Its memory is aligned to 64 KB and its rows are unpadded. It is invalid when the
    /// size is empty or the display has no room.
    Overlay(SIZE size, PixelFormat format, Layer layer = Layer::Pictures);
    /// A small sheet of one colour, stretched over the whole screen whatever its size or orientation, and
    /// shown: the ground around pictures that lie on the overlays while the main layer is hidden.
    static Overlay Ground(COLORREF color, Layer layer = Layer::Video);
    Overlay(Overlay&& other) noexcept;
    Overlay& operator=(Overlay&& other) noexcept;
    ~Overlay();

    bool IsValid() const { return !m_pixels.IsEmpty(); }
    bool IsShown() const;
    SIZE Size() const { return m_pixels.Size(); }

    /// Shows the overlay, or changes how it is shown.
    bool Show(const OverlayPlacement& placement);
    void Hide();

    /// The overlay's own context, made on first use; drawing shows at once. Null for Yv12.
    HDC Dc();
    /// For writing pixels directly; call Changed() afterwards.
    const PixelView& Pixels() const { return m_pixels; }
    void Changed();
    /// Fills the whole picture with one colour: whatever was drawn into it has gone.
    void Wipe(COLORREF color);
    /// Replaces the whole picture at once, so that no half-written frame is ever seen.
    void Present(const PixelView& frame);

private:
    void Destroy();

    PixelView m_pixels;
    int m_slot = 0;
    OwnedDC m_dc;
};

} // namespace qv

namespace qv::platform {

/// An overlay's picture as it stood when something was drawn into it: what was drawn is on the screen while
/// the overlay is shown and has not been wiped since.
struct OverlayPicture {
    int slot = -1; ///< -1 for a drawing that went into no overlay.
    DWORD serial = 0;
    DWORD wipes = 0;

    bool operator==(const OverlayPicture&) const = default;
};
/// The picture of the overlay whose context `dc` is, or of none.
OverlayPicture OverlayPictureOf(HDC dc);
/// The pictures that the overlays show now, by slot; a slot that shows nothing holds the default.
std::vector<OverlayPicture> ShownOverlayPictures();

} // namespace qv::platform
