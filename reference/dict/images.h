// The pictures of Res_Dict.dll.
#pragma once

#include "platform/types.h"

// Each button has two ids, the pressed picture's one above the resting one's: IDB_DICT_PREV is
// 4015 and IDB_DICT_PREV_PRESSED is 4016.
inline constexpr UINT IDB_DICT_BKGND = 4001;
inline constexpr UINT IDB_DICT_CLOSE = 4011;
inline constexpr UINT IDB_DICT_CLOSE_PRESSED = 4012;
inline constexpr UINT IDB_DICT_HISTORY = 4013;
inline constexpr UINT IDB_DICT_HISTORY_PRESSED = 4014;
inline constexpr UINT IDB_DICT_PREV = 4015;
inline constexpr UINT IDB_DICT_PREV_PRESSED = 4016;
inline constexpr UINT IDB_DICT_NEXT = 4017;
inline constexpr UINT IDB_DICT_NEXT_PRESSED = 4018;
