// What all processes know of the display: the main layer's pixels, the overlays and the driver's settings.
#pragma once

#include "platform/graphics/display.h"
#include "platform/graphics/display_mutex.h"
#include "platform/graphics/overlay.h"
#include "platform/kernel/shared_sync.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace qv::platform {

/// Small enough to change in one store, so that no process ever sees half of a new size.
struct alignas(8) DisplayMode {
    WORD width = kPanelSize.cx; ///< Before rotation.
    WORD height = kPanelSize.cy;
    DWORD rotation = 0; ///< Degrees.

    SIZE ScreenSize() const { return rotation % 180 == 0 ? SIZE{width, height} : SIZE{height, width}; }
};

struct DisplaySettings {
    DWORD backLight = 100;
    DWORD contrast = 50;
    DWORD saturation = 50;
    DWORD mainLayerHidden = 0;
    DWORD outputType = 0;
    DWORD tvBackground = 0;
    DWORD videoLayerIndex = 0; ///< The layer, as a Layer value, that the image-scaling engine serves.
    DWORD scalerBuffer = 0;    ///< Non-zero while the image-scaling engine has its buffer.
    DWORD scalerEnabled = 0;
};

struct OverlaySlot {
    DWORD owner = 0; ///< A process id; 0 is a free slot.
    bool shown = false;
    bool scaled = false; ///< Shown last through the image-scaling engine.
    DWORD serial = 0;    ///< The order in which overlays were made.
    DWORD wipes = 0;     ///< How often its whole picture was filled with one colour.
    Layer layer = Layer::Pictures;
    PixelView pixels;
    OverlayPlacement placement;
    /// Of the host's monotonic clock, in nanoseconds: when a picture was last put into it.
    std::int64_t presentedAt = 0;
};

struct DisplayState {
    static constexpr std::size_t kMostOverlays = 32;

    /// Guards all below, but for reading the mode. Taken before the window table's lock, never after it.
    DisplayMutex mutex;
    SharedSignal changed;
    /// Of those changes, how many were pictures that followed others straight into a shown overlay: a film or a
    /// preview moving on. Counted with the change itself, under the lock.
    DWORD movingFrames = 0;

    std::atomic<DisplayMode> mode;
    DisplaySettings settings;
    DWORD lastSerial = 0;
    std::array<OverlaySlot, kMostOverlays> overlays;
    alignas(64) std::array<WORD, kLargestScreen.cx * kLargestScreen.cy> pixels{};

    PixelView MainLayer() { return PixelView::Unpadded(pixels.data(), mode.load().ScreenSize(), PixelFormat::Rgb565); }
};

DisplayState& Display();

/// A time-out of the host, on the device's clock.
DWORD DeviceTimeout(int hostMs);

} // namespace qv::platform
