// Where the play screen's parts lie in its window. The layout counts what lies in the console from the
// console's corner.
#pragma once

#include "audio/player/adoply_ui.h"

namespace qv::play {

/// Empty where the layout has no such button.
RECT ConsoleButtonRect(ADOPLY_BTN button);
/// Whether the button lies in the console rather than on the screen's background.
bool InConsole(ADOPLY_BTN button);
RECT TimeProgRect();
/// x below 0 for none.
POINT VolumeButtonPos();
/// Where the volume pop-up opens.
POINT VolumePos();
RECT StateIconRect();
RECT FileIdRect();

} // namespace qv::play
