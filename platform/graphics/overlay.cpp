/*
 * Keeps each overlay as a block of pixels that its object owns plus an entry in the display's
 * table of slots, where an owner of 0 marks a free slot. The methods edit that entry under the
 * display's mutex and notify the display's change signal when the screen may look different. A
 * slot's serial and wipe count let drawing code tell later whether what it drew is still there.
 */
#include "platform/graphics/overlay.h"

#include "platform/graphics/context_state.h"
#include "platform/graphics/display_state.h"
#include "platform/graphics/pixel_rows.h"
#include "platform/graphics/pixels.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/process.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <tuple>

namespace qv {
namespace {

using platform::Display;

bool SamePlace(const OverlayPlacement& a, const OverlayPlacement& b)
{
    // ColorKey has no comparison of its own, so keys are compared as tuples. The leading flag
    // keeps a missing key apart from a key of black to black.
    const auto key = [](const std::optional<ColorKey>& k) {
        return k ? std::tuple(true, k->low, k->high) : std::tuple(false, COLORREF{0}, COLORREF{0});
    };
    return a.destination == b.destination && a.source == b.source && key(a.key) == key(b.key) && a.alpha == b.alpha;
}
using platform::OverlaySlot;

constexpr std::size_t kOverlayAlignment = 64 * 1024;

/// Their memory goes with the process, like all its contiguous buffers.
void DropOverlaysOf(DWORD processId)
{
    const std::lock_guard lock(Display().mutex);
    for (OverlaySlot& slot : Display().overlays) {
        if (slot.owner == processId) {
            slot = {};
            Display().changed.Notify();
        }
    }
}

const platform::ProcessEndHook kDropOverlays(&DropOverlaysOf);

} // namespace

Overlay::Overlay(SIZE size, PixelFormat format, Layer layer)
{
    if (!platform::IsSanePictureSize(size.cx, size.cy))
        return;
    const PixelView pixels =
        PixelView::Unpadded(NVT_Allocate(PictureBytes(size, format), kOverlayAlignment), size, format);
    if (pixels.IsEmpty())
        return;
    // Black has to go through FillPixels: in Yv12 it is luma 0 with chroma 128, and plain zero
    // bytes would read back as a green of 135.
    FillPixels(pixels, 0);

    platform::DisplayState& display = Display();
    const std::lock_guard lock(display.mutex);
    const auto slot = std::ranges::find(display.overlays, DWORD{0}, &OverlaySlot::owner);
    if (slot == display.overlays.end()) {
        // m_pixels is still empty, so the overlay stays invalid and its destructor would not free
        // the block.
        NVT_Free(pixels.bits);
        return;
    }
    *slot = {.owner = GetCurrentProcessId(), .serial = ++display.lastSerial, .layer = layer, .pixels = pixels};
    m_slot = static_cast<int>(slot - display.overlays.begin());
    m_pixels = pixels;
}

Overlay Overlay::Ground(COLORREF color, Layer layer)
{
    constexpr LONG kSide = 8;
    Overlay ground({kSide, kSide}, PixelFormat::Rgb565, layer);
    if (ground.IsValid()) {
        FillPixels(ground.Pixels(), color);
        ground.Changed();
        ground.Show({});
    }
    return ground;
}

Overlay::Overlay(Overlay&& other) noexcept
{
    *this = std::move(other);
}

Overlay& Overlay::operator=(Overlay&& other) noexcept
{
    // Moving an overlay onto itself would otherwise destroy its pixels. The other one is left with
    // an empty view, which makes it invalid and its destructor idle.
    if (this != &other) {
        Destroy();
        m_pixels = std::exchange(other.m_pixels, {});
        m_slot = other.m_slot;
        m_dc = std::move(other.m_dc);
    }
    return *this;
}

Overlay::~Overlay()
{
    Destroy();
}

void Overlay::Destroy()
{
    if (!IsValid())
        return;
    // The context draws into m_pixels, so it goes before the memory. Hide then locks the mutex a
    // second time, which needs a recursive one, and runs while the slot is still filled so that
    // the end of a visible overlay is notified.
    m_dc.Reset();
    const std::lock_guard lock(Display().mutex);
    Hide();
    Display().overlays[m_slot] = {};
    NVT_Free(std::exchange(m_pixels, {}).bits);
}

bool Overlay::IsShown() const
{
    // An invalid overlay still has a slot number, perhaps that of another overlay, so validity is
    // checked before the table is read.
    if (!IsValid())
        return false;
    const std::lock_guard lock(Display().mutex);
    return Display().overlays[m_slot].shown;
}

bool Overlay::Show(const OverlayPlacement& placement)
{
    const RECT source =
        placement.source.IsEmpty() ? m_pixels.Bounds() : placement.source.Intersection(m_pixels.Bounds());
    if (source.IsEmpty())
        return false;
    const std::lock_guard lock(Display().mutex);
    OverlaySlot& slot = Display().overlays[m_slot];
    const platform::DisplaySettings& settings = Display().settings;
    const OverlaySlot before = slot;
    slot.placement = placement;
    // The clipped source is stored, so repeating the same request compares equal and notifies
    // nothing.
    slot.placement.source = source;
    slot.shown = true;
    slot.scaled = settings.scalerEnabled != 0 && settings.videoLayerIndex == DWORD(slot.layer);
    // Shown again where it stands, as a player does with each picture, it changes nothing on the screen.
    if (!before.shown || before.scaled != slot.scaled || !SamePlace(before.placement, slot.placement))
        Display().changed.Notify();
    return true;
}

void Overlay::Hide()
{
    if (!IsValid())
        return;
    const std::lock_guard lock(Display().mutex);
    if (std::exchange(Display().overlays[m_slot].shown, false))
        Display().changed.Notify();
}

HDC Overlay::Dc()
{
    // OverlayPictureOf later recognises the context by this target.
    if (!m_dc)
        m_dc.Reset(platform::CreatePixelsContext(platform::Target::Overlay, m_pixels));
    return m_dc;
}

void Overlay::Changed()
{
    if (IsShown())
        Display().changed.Notify();
}

void Overlay::Wipe(COLORREF color)
{
    if (!IsValid())
        return;
    FillPixels(m_pixels, color);
    {
        const std::lock_guard lock(Display().mutex);
        // From here on, a picture noted earlier by OverlayPictureOf no longer equals what
        // ShownOverlayPictures gives for the slot.
        ++Display().overlays[m_slot].wipes;
    }
    Changed();
}

void Overlay::Present(const PixelView& frame)
{
    // Closer than this to the one before, a picture is the next of a film or a preview that moves on.
    constexpr std::chrono::nanoseconds kFrameGap = std::chrono::milliseconds(250);
    // Held through the copy, so that whoever reads the picture under the same mutex sees either
    // the old frame or the new one.
    const std::lock_guard lock(Display().mutex);
    CopyPixels(m_pixels, frame);
    OverlaySlot& slot = Display().overlays[m_slot];
    const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::int64_t previous = std::exchange(slot.presentedAt, now);
    // Frames 40 ms apart count as moving, frames 400 ms apart do not.
    if (slot.shown && now - previous < kFrameGap.count())
        ++Display().movingFrames;
    Changed();
}

} // namespace qv

qv::platform::OverlayPicture qv::platform::OverlayPictureOf(HDC dc)
{
    const std::optional<DeviceContext> context = dc ? ReadContext(dc) : std::nullopt;
    if (!context || context->target != Target::Overlay)
        return {};
    const std::lock_guard lock(Display().mutex);
    const auto& overlays = Display().overlays;
    for (std::size_t slot = 0; slot < overlays.size(); ++slot) {
        if (overlays[slot].owner != 0 && overlays[slot].pixels.bits == context->pixels.bits)
            return {static_cast<int>(slot), overlays[slot].serial, overlays[slot].wipes};
    }
    return {};
}

std::vector<qv::platform::OverlayPicture> qv::platform::ShownOverlayPictures()
{
    const std::lock_guard lock(Display().mutex);
    const auto& overlays = Display().overlays;
    std::vector<OverlayPicture> shown(overlays.size());
    for (std::size_t slot = 0; slot < overlays.size(); ++slot) {
        if (overlays[slot].owner != 0 && overlays[slot].shown)
            shown[slot] = {static_cast<int>(slot), overlays[slot].serial, overlays[slot].wipes};
    }
    return shown;
}
