// The controls' default pictures in the public image library; device/art.py draws them.
#pragma once

#include "platform/types.h"

namespace qv::control_image {

// In each pair of a plain and a lit picture here, the lit one has the next number: 4501 and 4502,
// and further down 4840 and 4841.
inline constexpr UINT kVolumeButton = 4501;
inline constexpr UINT kVolumeButtonLit = 4502;

// These four follow the order of CONTROL_STATUS, so kButton + CONTROL_PRESSED, 4800 + 2, is
// kButtonPressed. The kPlate group below keeps the same order from 4860.
inline constexpr UINT kButton = 4800;
inline constexpr UINT kButtonFocused = 4801;
inline constexpr UINT kButtonPressed = 4802;
inline constexpr UINT kButtonDisabled = 4803;
inline constexpr UINT kTabChosen = 4804;
inline constexpr UINT kIconPlate = 4805;
inline constexpr UINT kRowPlate = 4806;
// CQV_EditNum::Paint fills its whole rectangle with this before it draws the title, the field and
// the keys.
inline constexpr UINT kPanel = 4807;
inline constexpr UINT kFocusRing = 4808;

inline constexpr UINT kScrollTrack = 4810;
inline constexpr UINT kScrollThumb = 4811;
inline constexpr UINT kScrollThumbPressed = 4812;

inline constexpr UINT kTrack = 4820;
inline constexpr UINT kFill = 4821;
inline constexpr UINT kThumb = 4822;
inline constexpr UINT kThumbFocused = 4823;
inline constexpr UINT kMinus = 4824;
inline constexpr UINT kMinusPressed = 4825;
inline constexpr UINT kPlus = 4826;
inline constexpr UINT kPlusPressed = 4827;
inline constexpr UINT kMarkA = 4828;
inline constexpr UINT kMarkB = 4829;

inline constexpr UINT kValueBox = 4830;
inline constexpr UINT kValueBoxFocused = 4831;
inline constexpr UINT kLeftArrow = 4832;
inline constexpr UINT kLeftArrowPressed = 4833;
inline constexpr UINT kRightArrow = 4834;
inline constexpr UINT kRightArrowPressed = 4835;

inline constexpr UINT kMuteButton = 4840;
inline constexpr UINT kMuteButtonLit = 4841;

inline constexpr UINT kPlate = 4860;
inline constexpr UINT kPlateFocused = 4861;
inline constexpr UINT kPlatePressed = 4862;
inline constexpr UINT kPlateDisabled = 4863;

// CQV_EditNum::PaintField lays the cursor picture over the field picture and under the digits, so
// a digit stays readable on it.
inline constexpr UINT kNumberField = 4850;
inline constexpr UINT kNumberCursor = 4851;
// GlyphOf in edit_num.cpp picks from these six by command and pressed state. They are drawn on top
// of a button's own picture.
inline constexpr UINT kBackspace = 4852;
inline constexpr UINT kBackspacePressed = 4853;
inline constexpr UINT kCursorLeft = 4854;
inline constexpr UINT kCursorLeftPressed = 4855;
inline constexpr UINT kCursorRight = 4856;
inline constexpr UINT kCursorRightPressed = 4857;

} // namespace qv::control_image
