// What lies behind the handles of device contexts and drawing objects.
#pragma once

#include "platform/graphics/surface.h"
#include "platform/graphics/text.h"

#include <functional>
#include <memory>
#include <optional>

namespace qv::platform {

struct Bitmap {
    Surface picture;
};

struct Font {
    LOGFONT description;
};

struct Pen {
    PenStyle style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

enum class Target { Screen, Window, Bitmap, Surface, Overlay };

/// Far beyond every picture, and still safe to offset and measure.
inline constexpr RECT kEverywhere{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};

class DeviceContext {
public:
    Target target = Target::Bitmap;
    HWND window = 0;
    PixelView pixels; ///< Of a surface or an overlay.

    std::shared_ptr<Bitmap> bitmap;
    std::shared_ptr<Font> font;
    std::shared_ptr<Pen> pen;

    COLORREF textColor = 0;
    COLORREF backColor = RGB(255, 255, 255);
    BackgroundMode backMode = TRANSPARENT;
    POINT position;
    RECT clip = kEverywhere;
};

HDC CreatePixelsContext(Target target, const PixelView& pixels);

/// A copy to draw with: no lock is held meanwhile, and its objects live as long as it does.
std::optional<DeviceContext> ReadContext(HDC dc);
/// False for a stale handle.
bool ChangeContext(HDC dc, const std::function<void(DeviceContext&)>& change);

/// Sets one member, and gives its old value.
template <typename Value>
Value ExchangeInContext(HDC dc, Value DeviceContext::*member, Value value)
{
    Value previous{};
    ChangeContext(dc, [&](DeviceContext& context) { previous = std::exchange(context.*member, value); });
    return previous;
}

} // namespace qv::platform
