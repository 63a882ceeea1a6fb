// The pictures of Res_Finder.dll.
#pragma once

#include "platform/types.h"

/// Behind the typed text, between the type selector and the keypad.
inline constexpr UINT IDB_FINDER_BKGND = 4001;
