// The vocabulary of the whole system: integers, handles, geometry and colours.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using SHORT = std::int16_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using WCHAR = char16_t;

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

/// A window of any process; 0 is no window, and a stale handle is harmless.
using HWND = std::uint32_t;

/// A device context of this process (see platform/graphics).
namespace qv::platform {
class DeviceContext;
class Module;
} // namespace qv::platform
using HDC = qv::platform::DeviceContext*;

/// An engine or a resource library that this process has loaded.
using HMODULE = qv::platform::Module*;

/// The longest path, counting its terminator.
inline constexpr std::size_t MAX_PATH = 260;

constexpr WORD LOWORD(std::uint64_t value)
{
    return static_cast<WORD>(value);
}
constexpr WORD HIWORD(std::uint64_t value)
{
    return static_cast<WORD>(value >> 16);
}
constexpr BYTE LOBYTE(std::uint64_t value)
{
    return static_cast<BYTE>(value);
}
constexpr BYTE HIBYTE(std::uint64_t value)
{
    return static_cast<BYTE>(value >> 8);
}
constexpr DWORD MAKELONG(int low, int high)
{
    return DWORD{static_cast<WORD>(low)} | DWORD{static_cast<WORD>(high)} << 16;
}

struct POINT {
    LONG x = 0;
    LONG y = 0;

    friend constexpr bool operator==(POINT, POINT) = default;
    friend constexpr POINT operator+(POINT a, POINT b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr POINT operator-(POINT a, POINT b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr POINT operator-(POINT a) { return {-a.x, -a.y}; }
};

/// Messages carry a point as two signed 16-bit halves.
constexpr POINT PointFromLParam(LPARAM lParam)
{
    return {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}
constexpr LPARAM LParamFromPoint(POINT point)
{
    return MAKELONG(point.x, point.y);
}

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;

    friend constexpr bool operator==(SIZE, SIZE) = default;
};

/// The right and bottom edges lie just outside the rectangle.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    static constexpr RECT At(LONG x, LONG y, LONG width, LONG height) { return {x, y, x + width, y + height}; }
    static constexpr RECT At(POINT origin, SIZE size) { return At(origin.x, origin.y, size.cx, size.cy); }
    static constexpr RECT Of(SIZE size) { return {0, 0, size.cx, size.cy}; }

    constexpr LONG Width() const { return right - left; }
    constexpr LONG Height() const { return bottom - top; }
    constexpr SIZE Size() const { return {Width(), Height()}; }
    constexpr POINT TopLeft() const { return {left, top}; }
    constexpr POINT Center() const { return {left + Width() / 2, top + Height() / 2}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    [[nodiscard]] constexpr RECT Offset(LONG dx, LONG dy) const
    {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    [[nodiscard]] constexpr RECT Offset(POINT by) const { return Offset(by.x, by.y); }
    /// Grown on every side; negative amounts shrink it.
    [[nodiscard]] constexpr RECT Inflated(LONG dx, LONG dy) const
    {
        return {left - dx, top - dy, right + dx, bottom + dy};
    }
    /// A rectangle of that size in the middle of this one.
    [[nodiscard]] constexpr RECT Centered(SIZE size) const
    {
        return At(left + (Width() - size.cx) / 2, top + (Height() - size.cy) / 2, size.cx, size.cy);
    }
    /// What both rectangles cover; all zero when that is nothing.
    [[nodiscard]] constexpr RECT Intersection(const RECT& o) const
    {
        const RECT both{Max(left, o.left), Max(top, o.top), Min(right, o.right), Min(bottom, o.bottom)};
        return both.IsEmpty() ? RECT{} : both;
    }
    /// The smallest rectangle around both.
    [[nodiscard]] constexpr RECT Union(const RECT& o) const
    {
        if (IsEmpty() || o.IsEmpty())
            return IsEmpty() ? o : *this;
        return {Min(left, o.left), Min(top, o.top), Max(right, o.right), Max(bottom, o.bottom)};
    }

    friend constexpr bool operator==(const RECT&, const RECT&) = default;

private:
    static constexpr LONG Min(LONG a, LONG b) { return a < b ? a : b; }
    static constexpr LONG Max(LONG a, LONG b) { return a < b ? b : a; }
};

/// 0x00BBGGRR.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return red | green << 8 | blue << 16;
}
constexpr BYTE GetRValue(COLORREF color)
{
    return static_cast<BYTE>(color);
}
constexpr BYTE GetGValue(COLORREF color)
{
    return static_cast<BYTE>(color >> 8);
}
constexpr BYTE GetBValue(COLORREF color)
{
    return static_cast<BYTE>(color >> 16);
}
