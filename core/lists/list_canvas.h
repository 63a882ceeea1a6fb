// The list's back buffer and the fonts that it is written on with.
#pragma once

#include "core/graphics/ddraw_hdc.h"
#include "core/lists/list_ctrl.h"

struct CQV_ListCtrl::Canvas {
    CQV_DDrawHDC surface;
    std::array<qv::OwnedFont, 2> fonts; ///< normal, focused
};
