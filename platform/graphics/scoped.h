// Owners for device contexts and drawing objects, so that nobody has to release or select back by hand:
//
//     const qv::WindowDC dc(window);
//     const qv::OwnedFont font(CreateFontIndirect({.lfHeight = 22}));
//     const qv::Selection selected(dc, font);
#pragma once

#include "platform/graphics/device_context.h"

#include <utility>

namespace qv {

/// Deletes its handle, and converts to it.
template <typename Handle, bool (*Delete)(Handle)>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) : m_handle(handle) {}
    Owned(Owned&& other) noexcept : m_handle(other.Release()) {}
    Owned& operator=(Owned&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    ~Owned() { Reset(); }

    operator Handle() const { return m_handle; }
    Handle Get() const { return m_handle; }
    Handle Release() { return std::exchange(m_handle, nullptr); }
    void Reset(Handle handle = nullptr)
    {
        if (const Handle old = std::exchange(m_handle, handle))
            Delete(old);
    }

private:
    Handle m_handle = nullptr;
};

using OwnedDC = Owned<HDC, DeleteDC>;
using OwnedBitmap = Owned<HBITMAP, DeleteObject>;
using OwnedFont = Owned<HFONT, DeleteObject>;
using OwnedPen = Owned<HPEN, DeleteObject>;

/// A context on a window; null when the window is gone.
class WindowDC : public OwnedDC {
public:
    explicit WindowDC(HWND window) : OwnedDC(GetDC(window)) {}
};

/// A context on the whole screen.
class DisplayDC : public OwnedDC {
public:
    DisplayDC() : OwnedDC(CreateDC()) {}
};

/// Keeps a bitmap, font or pen selected for a scope.
template <typename Handle>
class [[nodiscard]] Selection {
public:
    Selection(HDC dc, Handle object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() { SelectObject(m_dc, m_previous); }

private:
    HDC m_dc;
    Handle m_previous;
};
template <typename Handle, bool (*Delete)(Handle)>
Selection(HDC, const Owned<Handle, Delete>&) -> Selection<Handle>;

/// Takes over a new object and keeps it selected for a scope: `qv::ScopedFont font(dc, CreateFontIndirect(...))`.
template <typename Handle>
class [[nodiscard]] OwnedSelection {
public:
    OwnedSelection(HDC dc, Handle object) : m_object(object), m_selection(dc, object) {}

private:
    Owned<Handle, DeleteObject> m_object;
    Selection<Handle> m_selection;
};
using ScopedFont = OwnedSelection<HFONT>;
using ScopedPen = OwnedSelection<HPEN>;

/// Narrows the clip rectangle for a scope.
class [[nodiscard]] ScopedClip {
public:
    ScopedClip(HDC dc, const RECT& clip) : m_dc(dc), m_previous(SetClipRect(dc, clip))
    {
        SetClipRect(dc, clip.Intersection(m_previous));
    }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;
    ~ScopedClip() { SetClipRect(m_dc, m_previous); }

private:
    HDC m_dc;
    RECT m_previous;
};

} // namespace qv
