// Where the play screen's parts lie. What lies in the console counts from the console's corner, as the
// console's container wants it; what stands on the screen's background counts from the window.
#pragma once

#include "apppub/recording/wave_meter.h"
#include "audio/player/adoply_ui.h"
#include "core/controls/button.h"

#include <array>

namespace qv::play {

/// Whether the button lies in the console rather than on the screen's background.
bool InConsole(ADOPLY_BTN button);
/// Empty where the layout has no such button.
RECT ConsoleButtonRect(ADOPLY_BTN button);
RECT TimeProgRect();
/// x below 0 for none.
POINT VolumeButtonPos();
/// The volume control in the console.
POINT VolumePos();
/// Where the volume pop-up opens, in the window.
POINT VolumePopupPos();
bool StateIconInConsole();
RECT StateIconRect();
bool FileIdInConsole();
RECT FileIdRect();
/// The console's rectangle in the window.
RECT ConsoleRect();
/// The console's buttons as icons of a frame's bar, which post what the buttons post.
std::array<BUTTON_RES_CAP, ADOPLY_BTN_NUM> ConsoleIcons();
/// The bars of what plays, spread by pitch, with their pictures from the skin's folder of alpha bitmaps.
WAVEFORM_PARAM WaveFormParam(const decltype(ADOPLY_UI::WAVEFORM)& wave, const std::u16string& pictures);

} // namespace qv::play
