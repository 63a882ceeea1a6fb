// The lists' pictures in the public image library.
#pragma once

#include "platform/types.h"

enum LIST_IMAGE_ID : UINT {
    IDP_LSTCTL_ITEM = 4221,
    IDP_LSTCTL_ITEM_SEL = 4222,
    IDP_POPMENU_TICK = 4223,
    IDP_POPMENU_SUBMENU = 4224,
    IDP_LSTCTL_ITEM_LIT = 4225,
};
