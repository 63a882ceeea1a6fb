#include "platform/graphics/monitor.h"

#include "platform/graphics/display_state.h"
#include "platform/graphics/pixel_rows.h"
#include "platform/kernel/clock.h"

#include <algorithm>
#include <mutex>

namespace qv::platform {
namespace {

constexpr DWORD kFirstHdmiType = 3;

/// A copy of a layer, so that programs can go on drawing while it is scaled and blended.
struct Sheet {
    Layer layer = Layer::Pictures;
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
        if (!slot.shown || (slot.layer == Layer::Video && mainLayerShown))
            continue;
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
    const auto within = [&](COLORREF channel) {
        return (color & channel) >= (key.low & channel) && (color & channel) <= (key.high & channel);
    };
    return within(RGB(255, 0, 0)) && within(RGB(0, 255, 0)) && within(RGB(0, 0, 255));
}

void LayOn(const PixelView& screen, const Sheet& sheet)
{
    const OverlayPlacement& placement = sheet.placement;
    const PixelView picture = sheet.picture.Pixels();
    const ColorKey key = AsStored(placement.key.value_or(ColorKey{}), picture.format);
    const auto giveAlpha = [&, keyed = placement.key.has_value(),
                            alpha = DWORD{placement.alpha} << 24](std::span<DWORD> row) {
        for (DWORD& pixel : row)
            pixel = keyed && Matches(key, FromArgb(pixel)) ? 0 : (pixel & ~kOpaque) | alpha;
    };
    Scale({.picture = picture,
           .source = placement.source.Intersection(picture.Bounds()),
           .destination = placement.destination.IsEmpty() ? screen.Bounds() : placement.destination,
           .wanted = screen.Bounds(),
           .prepare = giveAlpha},
          [&](POINT at, std::span<DWORD> row) { BlendRow(screen, at, row); });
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
    const SIZE size = ScreenSize();
    const COLORREF background = display.settings.outputType != 0 ? display.settings.tvBackground : 0;
    const std::vector<Sheet> sheets = CopySheets(display);
    lock.unlock();

    Surface screen(size, PixelFormat::Argb32);
    FillPixels(screen.Pixels(), background);
    for (const Sheet& sheet : sheets)
        LayOn(screen.Pixels(), sheet);
    return screen;
}

DWORD DeviceTimeout(int hostMs)
{
    return hostMs < 0 ? INFINITE
                      : static_cast<DWORD>(std::min<std::int64_t>(std::int64_t{hostMs} * ClockSpeed(), INFINITE - 1));
}

DWORD DisplayChangeCount()
{
    return Display().changed.Count();
}

SharedSignal& DisplayChanges()
{
    return Display().changed;
}

} // namespace qv::platform
