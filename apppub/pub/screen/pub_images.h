// The public images that the public services draw.
#pragma once

#include "platform/types.h"

inline constexpr UINT IDB_PUB_DIALOG_BKGND = 4001;
/// The icon bar's menu button.
inline constexpr UINT IDB_PUB_MENU = 4321;
inline constexpr UINT IDB_PUB_MENU_PRESSED = 4322;
/// The menu button with its caption in Chinese.
inline constexpr UINT IDB_PUB_MENU_CHINESE = 4324;
inline constexpr UINT IDB_PUB_MENU_CHINESE_PRESSED = 4325;
