// Where a player's layout puts the parts of its time bar.
#pragma once

#include "core/ini/layout_types.h"

#include <array>

namespace qv {

class IniSection;

/// The time bar's texts and, counted from the bar's corner, its parts.
struct TimeProgLayout {
    QV_TXT_PARAM POS_TXT_PARAM;
    QV_TXT_PARAM DUR_TXT_PARAM;
    QV_RECT PROG_BKGND_RECT;
    QV_SIZE PROG_BAR_SIZE;
    WORD PROG_BAR_BKGND_CY = 0;
    std::array<WORD, 2> PROG_BAR_MARGIN{};
    QV_RECT PROG_POS_TXT_RECT;
    QV_RECT PROG_DUR_TXT_RECT;

    /// With USE_DEF_TIMEPRG_PARAM set, the texts are the core layout's.
    void Read(const IniSection& section);
};

} // namespace qv
