// The items that a skin may add to the pop-up menus of all programs.
#pragma once

#include "apppub/pub/pub.h"

namespace qv {

/// The elements of COM.POPMENU_SHOW_FLAG.
enum MenuOption { kOffersExit, kOffersParent, kOffersOpen, kOffersRename, kOffersStandby };

inline bool SkinOffers(MenuOption option)
{
    return g_PubUI.COM.POPMENU_SHOW_FLAG[option] != 0;
}

} // namespace qv
