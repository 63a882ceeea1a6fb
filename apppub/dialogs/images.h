// The common dialogs' pictures in the public image library.
#pragma once

#include "platform/types.h"

/// These two stand in for the alpha bitmaps of a skin that lacks them.
inline constexpr UINT IDB_PUB_POPMENU_BKGND = 4201;
inline constexpr UINT IDB_PUB_POPMENU_ITEM_SEL = 4202;

/// The icon bar's button for the parent folder.
inline constexpr UINT IDB_PUB_PREV_DIR = 4401;
inline constexpr UINT IDB_PUB_PREV_DIR_PRESSED = 4402;
