// The alpha bitmaps of the savers' clocks, which the key locks and the desktop's widgets borrow.
#pragma once

#include "core/graphics/ibitmap.h"

#include <array>

enum SCRNSV_CLOCK_ABMP_ID {
    SCRNSV_ABMP_DGTCLK_BKGND,
    SCRNSV_ABMP_HANDCLK_BKGND,
    SCRNSV_ABMP_HANDCLK_HOUR,
    SCRNSV_ABMP_HANDCLK_MINUTE,
    SCRNSV_ABMP_HANDCLK_SECOND,
    SCRNSV_ABMP_BALLCLK_BKGND,
    SCRNSV_ABMP_BALLCLK_HOUR,
    SCRNSV_ABMP_BALLCLK_MINUTE,
    SCRNSV_ABMP_BALLCLK_SECOND,
    SCRNSV_ABMP_NUM,
};

/// The names of their files in ALPHABMP_DIR, without the extension. The skins have no ball clock.
inline constexpr std::array<std::u16string_view, SCRNSV_ABMP_NUM> SCRNSV_CLOCK_ABMP_LIST = {
    u"ScrnSaver_DgtClk_Bkgnd",   u"ScrnSaver_HandClk_Bkgnd",  u"ScrnSaver_HandClk_Hour",
    u"ScrnSaver_HandClk_Minute", u"ScrnSaver_HandClk_Second", u"ScrnSaver_BallClk_Bkgnd",
    u"ScrnSaver_BallClk_Hour",   u"ScrnSaver_BallClk_Minute", u"ScrnSaver_BallClk_Second",
};

using SCRNSV_CLOCK_BITMAPS = std::array<CQV_IBitmap, SCRNSV_ABMP_NUM>;
