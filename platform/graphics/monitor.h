// The display as it is seen from outside the device: for the simulator and for tests.
// Time-outs here are the host's milliseconds; a negative one never ends.
#pragma once

#include "platform/graphics/surface.h"
#include "platform/kernel/shared_sync.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {

enum class DisplayOutput { Panel, Tv, Hdmi };

struct DisplayStatus {
    SIZE size;
    int rotation = 0;  ///< Degrees.
    int backLight = 0; ///< Percent.
    DWORD outputType = 0;
    DisplayOutput output = DisplayOutput::Panel;
    bool mainLayerHidden = false;
    int shownOverlays = 0;
    bool scalerBuffer = false; ///< The image-scaling engine has its buffer.
    int scaledOverlays = 0;    ///< Of those shown, how many the image-scaling engine scales.
};
DisplayStatus GetDisplayStatus();

/// All layers as one opaque Argb32 picture of the screen's size. The back light does not dim it.
Surface ComposeScreen();
/// Writes a file of the host.
bool SavePng(const PixelView& picture, const std::string& hostPath);

/// Moves on with everything that may change the picture or the status. To miss nothing, read it before
/// composing and then wait for it to differ.
DWORD DisplayChangeCount();
/// The signal behind that count.
SharedSignal& DisplayChanges();
/// The same count without the pictures of a moving film or preview, which never rest: what has to stand still
/// for the screen to be at rest around them.
DWORD StillChangeCount();

/// The strings drawn, on the screen or off it, since the last call, in UTF-8; line breaks become spaces.
/// Of very many, the latest are kept.
std::vector<std::string> TakeDrawnTexts();
/// Waits until one of the strings that TakeDrawnTexts would give holds `part`.
bool WaitForDrawnText(std::string_view part, int timeoutMs);

} // namespace qv::platform
