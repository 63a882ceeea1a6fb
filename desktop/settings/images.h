// The public images of the buttons inside a settings page.
#pragma once

#include "platform/types.h"

inline constexpr UINT IDB_PUB_PAGE_BTN = 4157;
inline constexpr UINT IDB_PUB_PAGE_BTN_PRESSED = 4158;
inline constexpr UINT IDB_PUB_PAGE_BTN_FOCUSED = 4159;
