// The items that a skin may add to the pop-up menus of all programs.
#pragma once

#include "apppub/pub/pub.h"

namespace qv {

inline bool SkinOffers(MenuOption option)
{
    return g_PubUI.COM.POPMENU_SHOW_FLAG[option] != 0;
}

} // namespace qv
