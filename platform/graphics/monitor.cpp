/*
 * Builds the picture that a viewer of the device would see, and reports the display's status and
 * changes. ComposeScreen copies the shown layers and their placements under the display's lock,
 * releases it, and then lays the copies over one another from the bottom up. Keyed sheets at their
 * own size in Rgb565 take a fast path, and the others go through the general scaler. The status
 * and the count of still changes are read under the same lock, so that their figures belong
 * together.
 */
#include "platform/graphics/monitor.h"

#include "platform/graphics/display_state.h"
#include "platform/graphics/pixel_rows.h"
#include "platform/graphics/vectorised.h"
#include "platform/kernel/clock.h"

#include <algorithm>
#include <mutex>

namespace qv::platform {
namespace {

constexpr DWORD kFirstHdmiType = 3;

/// A copy of a layer, so that programs can go on drawing while it is scaled and blended.
struct Sheet {
    // The place in the stack, which for a keyed overlay can differ from the layer its slot names.
    Layer layer = Layer::Pictures;
    // Decides between sheets of one layer: the overlay made later lies higher.
    DWORD serial = 0;
    Surface picture;
    OverlayPlacement placement;
};

Surface CopyOf(const PixelView& pixels)
{
    Surface copy(pixels.Size(), pixels.format);
    CopyPixels(copy.Pixels(), pixels);
    return copy;
}

/// Bottom first. The caller holds the display's lock.
std::vector<Sheet> CopySheets(DisplayState& display)
{
    const bool mainLayerShown = !display.settings.mainLayerHidden;
    std::vector<Sheet> sheets;
    // The main layer is opaque, and comes just before the first of the camera's.
    if (mainLayerShown)
        sheets.push_back({Layer::Camera, 0, CopyOf(display.MainLayer()), {.source = display.MainLayer().Bounds()}});
    for (const OverlaySlot& slot : display.overlays) {
        // Overlays on the video layer appear only while the main layer is hidden.
        if (!slot.shown || (slot.layer == Layer::Video && mainLayerShown))
            continue;
        // A key lifts an overlay from the pictures' layer to that of the controls, which changes
        // what it covers.
        const Layer layer = slot.layer == Layer::Pictures && slot.placement.key ? Layer::Controls : slot.layer;
        sheets.push_back({layer, slot.serial, CopyOf(slot.pixels), slot.placement});
    }
    std::ranges::sort(sheets, {}, [](const Sheet& sheet) { return std::pair(sheet.layer, sheet.serial); });
    return sheets;
}

/// The key's colours as they read back from pixels of that format.
ColorKey AsStored(ColorKey key, PixelFormat format)
{
    return format == PixelFormat::Rgb565 ? ColorKey{ScreenColor(key.low), ScreenColor(key.high)} : key;
}

bool Matches(const ColorKey& key, COLORREF color)
{
    // Masked channels can be compared where they stand, without shifting. All three must lie
    // within their own bounds, and both bounds belong to the key.
    const auto within = [&](COLORREF channel) {
        return (color & channel) >= (key.low & channel) && (color & channel) <= (key.high & channel);
    };
    return within(RGB(255, 0, 0)) && within(RGB(0, 255, 0)) && within(RGB(0, 0, 255));
}

/// The pixels of an unscaled Rgb565 sheet that are not of its key, copied over the screen. The key is
/// tested on the 16-bit pixels, and the loop has no branch.
QV_VECTORISED void CopyUnkeyed(DWORD* __restrict screen, const WORD* __restrict picture, std::size_t count, DWORD low,
                               DWORD high)
{
    constexpr DWORD kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;
    for (std::size_t i = 0; i < count; ++i) {
        const DWORD pixel = picture[i];
        // Gives 1 or 0 as a number, so that the three tests can be joined and turned into a mask:
        // 1 - 1 is 0 for a pixel of the key, and 0 - 1 wraps to all ones for any other.
        const auto within = [pixel, low, high](DWORD channel) {
            return static_cast<DWORD>((pixel & channel) >= (low & channel)) & ((pixel & channel) <= (high & channel));
        };
        // All ones where the pixel is drawn, none where it is of the key.
        const DWORD drawn = (within(kRed) & within(kGreen) & within(kBlue)) - 1;
        // The top bits are repeated below to fill eight, so that full strength stays full: 31
        // becomes 248 | 7, which is 255, where a shift alone would stop at 248.
        const DWORD red = pixel >> 11, green = pixel >> 5 & 0x3F, blue = pixel & 0x1F;
        const DWORD color =
            kOpaque | (red << 3 | red >> 2) << 16 | (green << 2 | green >> 4) << 8 | (blue << 3 | blue >> 2);
        screen[i] = (screen[i] & ~drawn) | (color & drawn);
    }
}

/// Lays an opaque Rgb565 sheet that is shown at its own size and has a key. False if the sheet is not
/// such a one.
bool LayUnscaledKeyed(const PixelView& screen, const Sheet& sheet)
{
    const OverlayPlacement& placement = sheet.placement;
    const PixelView picture = sheet.picture.Pixels();
    // Compared with the destination after clipping to the picture, so a source that reaches
    // outside it counts as scaled unless the destination is as small.
    const RECT source = placement.source.Intersection(picture.Bounds());
    const RECT destination = placement.destination.IsEmpty() ? screen.Bounds() : placement.destination;
    if (picture.format != PixelFormat::Rgb565 || !placement.key || placement.alpha != 0xFF
        || source.Size() != destination.Size())
        return false;

    const RECT wanted = screen.Bounds().Intersection(destination);
    // Nothing of the sheet is on the screen, but it has been dealt with: false would send it
    // through the general path.
    if (wanted.IsEmpty())
        return true;
    // Skips what is cut off at the top and left. A destination that starts at x -10 is first seen
    // at x 0, so reading starts 10 pixels into the source.
    const POINT from = source.TopLeft() + (wanted.TopLeft() - destination.TopLeft());
    // Brought down to 16 bits once, so that the loop can compare them with the stored pixels.
    const WORD low = ToRgb565(placement.key->low), high = ToRgb565(placement.key->high);
    for (int y = 0; y < wanted.Height(); ++y) {
        CopyUnkeyed(screen.Row<DWORD>(wanted.top + y) + wanted.left, picture.Row<WORD>(from.y + y) + from.x,
                    wanted.Width(), low, high);
    }
    return true;
}

void LayOn(const PixelView& screen, const Sheet& sheet)
{
    if (LayUnscaledKeyed(screen, sheet))
        return;
    const OverlayPlacement& placement = sheet.placement;
    const PixelView picture = sheet.picture.Pixels();
    // The empty key that stands in for a missing one is never tested, because giveAlpha looks at
    // `keyed` first.
    const ColorKey key = AsStored(placement.key.value_or(ColorKey{}), picture.format);
    const bool opaque = !placement.key && placement.alpha == 0xFF;
    // Pixels of the key become wholly transparent, and the others take the overlay's alpha in
    // place of any that the picture had.
    const auto giveAlpha = [&, keyed = placement.key.has_value(),
                            alpha = DWORD{placement.alpha} << 24](std::span<DWORD> row) {
        for (DWORD& pixel : row)
            pixel = keyed && Matches(key, FromArgb(pixel)) ? 0 : (pixel & ~kOpaque) | alpha;
    };
    const auto blend = [&](POINT at, std::span<DWORD> row) { BlendRow(screen, at, row); };
    const auto write = [&](POINT at, std::span<DWORD> row) { WriteRow(screen, at, row); };
    // An opaque sheet needs neither the alpha step nor a look at what lies below, so its rows are
    // written straight over the screen. An empty destination stands for the whole screen.
    Scale({.picture = picture,
           .source = placement.source.Intersection(picture.Bounds()),
           .destination = placement.destination.IsEmpty() ? screen.Bounds() : placement.destination,
           .wanted = screen.Bounds(),
           .prepare = opaque ? nullptr : std::function<void(std::span<DWORD>)>(giveAlpha),
           .opaque = opaque},
          opaque ? RowSink(write) : RowSink(blend));
}

/// Whether the sheet hides all of the screen, so that what lies below it need not be drawn.
bool HidesScreen(const Sheet& sheet, const RECT& screen)
{
    const OverlayPlacement& placement = sheet.placement;
    const RECT destination = placement.destination.IsEmpty() ? screen : placement.destination;
    // A sheet with an empty source has nothing to show and hides nothing, even if its destination
    // covers the screen.
    return !placement.key && placement.alpha == 0xFF
           && !placement.source.Intersection(sheet.picture.Pixels().Bounds()).IsEmpty()
           && destination.Intersection(screen) == screen;
}

} // namespace

DisplayStatus GetDisplayStatus()
{
    DisplayState& display = Display();
    const std::lock_guard lock(display.mutex);
    const DisplayMode mode = display.mode;
    const DisplaySettings& settings = display.settings;
    return {.size = mode.ScreenSize(),
            .rotation = static_cast<int>(mode.rotation),
            .backLight = static_cast<int>(settings.backLight),
            .outputType = settings.outputType,
            .output = settings.outputType == 0               ? DisplayOutput::Panel
                      : settings.outputType < kFirstHdmiType ? DisplayOutput::Tv
                                                             : DisplayOutput::Hdmi,
            .mainLayerHidden = settings.mainLayerHidden != 0,
            .shownOverlays = static_cast<int>(std::ranges::count(display.overlays, true, &OverlaySlot::shown)),
            .scalerBuffer = settings.scalerBuffer != 0,
            .scaledOverlays = static_cast<int>(std::ranges::count_if(
                display.overlays, [](const OverlaySlot& slot) { return slot.shown && slot.scaled; }))};
}

Surface ComposeScreen()
{
    DisplayState& display = Display();
    std::unique_lock lock(display.mutex);
    // Read under the lock that also covers the copying, so that the size and the main layer's copy
    // belong to the same mode.
    const SIZE size = ScreenSize();
    // The panel shows black where no layer is; the other outputs show the TV background.
    const COLORREF background = display.settings.outputType != 0 ? display.settings.tvBackground : 0;
    const std::vector<Sheet> sheets = CopySheets(display);
    // Scaling and blending need only the copies, so programs may draw again from here on.
    lock.unlock();

    Surface screen(size, PixelFormat::Argb32);
    // A new frame is filled unless the lowest sheet will cover every pixel of it.
    if (sheets.empty() || !HidesScreen(sheets.front(), screen.Pixels().Bounds()))
        FillPixels(screen.Pixels(), background);
    for (const Sheet& sheet : sheets)
        LayOn(screen.Pixels(), sheet);
    return screen;
}

DWORD DeviceTimeout(int hostMs)
{
    // A negative time waits for ever. Other times are multiplied in 64 bits and stop one short of
    // INFINITE, so that a long wait cannot turn into an endless one.
    return hostMs < 0 ? INFINITE
                      : static_cast<DWORD>(std::min<std::int64_t>(std::int64_t{hostMs} * ClockSpeed(), INFINITE - 1));
}

DWORD DisplayChangeCount()
{
    return Display().changed.Count();
}

DWORD StillChangeCount()
{
    // Both counts move together under this lock. Read without it, a film's frame could be in one
    // and not yet in the other, and would pass for a still change.
    const std::lock_guard lock(Display().mutex);
    return Display().changed.Count() - Display().movingFrames;
}

SharedSignal& DisplayChanges()
{
    return Display().changed;
}

} // namespace qv::platform
