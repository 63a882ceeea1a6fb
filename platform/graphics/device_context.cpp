/*
 * Keeps the contexts, bitmaps, fonts and pens behind the public handles, and implements the calls
 * that create, select and delete them. Objects sit in one registry per type as shared pointers,
 * and a context shares ownership of what is selected into it. Calls look a handle up before they
 * follow it, so a stale one is simply not found. Contexts are read as copies and changed under
 * their registry's lock.
 */
#include "platform/graphics/device_context.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/context_state.h"
#include "platform/immortal.h"
#include "platform/window/window.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

using namespace qv::platform;

namespace {

constexpr int kWidestPen = 256;

/// The live objects of one kind. A handle is an object's address, and is followed only when it is here.
template <typename Object>
class Registry {
public:
    Object* Add(Object object)
    {
        auto added = std::make_shared<Object>(std::move(object));
        // Taken after the object is made, so the lock covers no more than the insertion.
        const std::lock_guard lock(m_mutex);
        return m_objects.emplace(added.get(), added).first->first;
    }

    // Gives up the registry's share alone: an object that is still selected, or in a copied
    // context, lives on. The default is not in the map, so removing it gives false.
    bool Remove(Object* handle)
    {
        const std::lock_guard lock(m_mutex);
        return m_objects.erase(handle) > 0;
    }

    std::shared_ptr<Object> Find(Object* handle)
    {
        // The default never changes, so this needs no lock. It is not null, so a null handle does
        // not match it.
        if (handle == m_default.get())
            return m_default;
        const std::lock_guard lock(m_mutex);
        const auto found = m_objects.find(handle);
        return found == m_objects.end() ? nullptr : found->second;
    }

    // Runs `visit` under the lock, which keeps the object alive meanwhile. The mutex is not
    // recursive, so `visit` must not call the same registry.
    template <typename Visit>
    bool With(Object* handle, const Visit& visit)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_objects.contains(handle))
            return false;
        visit(*handle);
        return true;
    }

    /// What a new context has selected; it cannot be deleted.
    const std::shared_ptr<Object>& Default() const { return m_default; }

private:
    std::mutex m_mutex;
    std::unordered_map<Object*, std::shared_ptr<Object>> m_objects;
    const std::shared_ptr<Object> m_default = std::make_shared<Object>();
};

template <typename Object>
Registry<Object>& All()
{
    return Immortal<Registry<Object>>();
}

// Replaces whatever bitmap, font and pen the argument has, so the pointers in a registered context
// start out non-null.
HDC AddContext(DeviceContext context)
{
    context.bitmap = All<Bitmap>().Default();
    context.font = All<Font>().Default();
    context.pen = All<Pen>().Default();
    return All<DeviceContext>().Add(std::move(context));
}

template <typename Object>
Object* Select(HDC dc, std::shared_ptr<Object> DeviceContext::*member, Object* handle)
{
    // Looked up before the context is locked, so the two locks are not held together. An unknown
    // object leaves the context as it was.
    const std::shared_ptr<Object> object = All<Object>().Find(handle);
    // The old object may lose its last owner here, so the result is a mere handle; it is looked up
    // again when it is used.
    return object ? ExchangeInContext(dc, member, object).get() : nullptr;
}

} // namespace

HDC qv::platform::CreatePixelsContext(Target target, const PixelView& pixels)
{
    if (pixels.IsEmpty() || pixels.format == PixelFormat::Yv12)
        return nullptr;
    return AddContext({.target = target, .pixels = pixels});
}

std::optional<DeviceContext> qv::platform::ReadContext(HDC dc)
{
    std::optional<DeviceContext> copy;
    All<DeviceContext>().With(dc, [&](const DeviceContext& context) { copy = context; });
    return copy;
}

bool qv::platform::ChangeContext(HDC dc, const std::function<void(DeviceContext&)>& change)
{
    return All<DeviceContext>().With(dc, change);
}

HDC GetDC(HWND window)
{
    if (window == 0)
        return CreateDC();
    return IsWindow(window) ? AddContext({.target = Target::Window, .window = window}) : nullptr;
}

bool ReleaseDC(HWND, HDC dc)
{
    return DeleteDC(dc);
}

HDC CreateDC(std::u16string_view device)
{
    return device == u"DISPLAY" ? AddContext({.target = Target::Screen}) : nullptr;
}

HDC CreateCompatibleDC(HDC)
{
    return AddContext({.target = Target::Bitmap});
}

HDC CreateSurfaceDC(const qv::PixelView& pixels)
{
    return CreatePixelsContext(Target::Surface, pixels);
}

bool DeleteDC(HDC dc)
{
    return All<DeviceContext>().Remove(dc);
}

HBITMAP CreateBitmap(int width, int height, qv::PixelFormat format)
{
    qv::Surface picture({width, height}, format);
    // Yv12 is refused here as in CreatePixelsContext, so no context comes to draw on it through
    // either way.
    if (!picture.IsValid() || format == qv::PixelFormat::Yv12)
        return nullptr;
    return All<Bitmap>().Add({std::move(picture)});
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    return CreateBitmap(width, height);
}

qv::PixelView GetBitmapPixels(HBITMAP handle)
{
    const std::shared_ptr<Bitmap> bitmap = All<Bitmap>().Find(handle);
    return bitmap ? bitmap->picture.Pixels() : qv::PixelView{};
}

HFONT CreateFontIndirect(const LOGFONT& font)
{
    return All<Font>().Add({font});
}

HPEN CreatePen(PenStyle style, int width, COLORREF color)
{
    // A width of 0 or less becomes 1, and 1000 becomes 256.
    return All<Pen>().Add({style, std::clamp(width, 1, kWidestPen), color});
}

HBITMAP SelectObject(HDC memoryDc, HBITMAP bitmap)
{
    const std::optional<DeviceContext> context = ReadContext(memoryDc);
    // Other targets have no use for a bitmap, so they give null and stay unchanged.
    return context && context->target == Target::Bitmap ? Select(memoryDc, &DeviceContext::bitmap, bitmap) : nullptr;
}

HFONT SelectObject(HDC dc, HFONT font)
{
    return Select(dc, &DeviceContext::font, font);
}

HPEN SelectObject(HDC dc, HPEN pen)
{
    return Select(dc, &DeviceContext::pen, pen);
}

bool DeleteObject(HBITMAP bitmap)
{
    return All<Bitmap>().Remove(bitmap);
}

bool DeleteObject(HFONT font)
{
    return All<Font>().Remove(font);
}

bool DeleteObject(HPEN pen)
{
    return All<Pen>().Remove(pen);
}

SIZE GetDCSize(HDC dc)
{
    // The Canvas lasts for this one statement, and so does any display lock that it holds.
    return Canvas(dc).Size();
}

RECT SetClipRect(HDC dc, const RECT& clip)
{
    // Cut to coordinates within 2^28 either way, which leaves room in 32 bits to add an origin
    // later. The old rectangle returned is thus the cut one.
    return ExchangeInContext(dc, &DeviceContext::clip, clip.Intersection(kEverywhere));
}
