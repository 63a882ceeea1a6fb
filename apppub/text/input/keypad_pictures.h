// The skin's pictures of the soft keypad. The pinyin picture includes the bar of candidates.
#pragma once

#include "apppub/text/input/input_method.h"

#include <array>
#include <string_view>

class CQV_DDrawHDC;

/// Each layout's picture is followed by the one with all its keys pressed.
inline constexpr std::array<std::u16string_view, 6> KEYPAD_ABMP_LIST = {
    u"Keypad_DS_Net_Bkgnd", u"Keypad_DS_Net_Bkgnd_Sel", u"Keypad_UL_Bkgnd",
    u"Keypad_UL_Bkgnd_Sel", u"Keypad_PY_Bkgnd",         u"Keypad_PY_Bkgnd_Sel",
};

namespace qv {

/// Replaces what the target holds, from its top left corner. False leaves it as it was.
bool LoadKeypadPicture(CQV_DDrawHDC& target, INPUT_METHOD method, bool pressed = false);

} // namespace qv
