// The play screen's own messages. The console's buttons post them like any other command, so that a
// button, a key and a menu item run one handler.
#pragma once

#include "platform/types.h"

inline constexpr UINT WM_ADOPLY_PLAYER_EXIT = 32969;
static_assert(WM_ADOPLY_PLAYER_EXIT == 32969);
inline constexpr UINT WM_ADOPLY_REPEAT_MODE = 33001;
static_assert(WM_ADOPLY_REPEAT_MODE == 33001);
inline constexpr UINT WM_ADOPLY_AB_REPEAT = 33002;
static_assert(WM_ADOPLY_AB_REPEAT == 33002);
inline constexpr UINT WM_ADOPLY_EQ_STYLE = 33003;
static_assert(WM_ADOPLY_EQ_STYLE == 33003);
inline constexpr UINT WM_ADOPLY_FM_TRANSFER = 33004;
static_assert(WM_ADOPLY_FM_TRANSFER == 33004);
inline constexpr UINT WM_ADOPLY_SELECT_LYRIC = 33011;
static_assert(WM_ADOPLY_SELECT_LYRIC == 33011);
inline constexpr UINT WM_ADOPLY_LYRIC_BKLIGHT = 33012;
inline constexpr UINT WM_ADOPLY_LYRIC_COLOR_NOR = 33013;
inline constexpr UINT WM_ADOPLY_LYRIC_COLOR_FOC = 33014;
inline constexpr UINT WM_ADOPLY_TIMEPROG = 33019;
static_assert(WM_ADOPLY_TIMEPROG == 33019);
/// The console's container: its focus moved, or one of its controls wants drawing.
inline constexpr UINT WM_ADOPLY_CONSOLE = 33022;
static_assert(WM_ADOPLY_CONSOLE == 33022);
inline constexpr UINT WM_ADOPLY_ENTER_LYRIC_DLG = 33029;
static_assert(WM_ADOPLY_ENTER_LYRIC_DLG == 33029);
inline constexpr UINT WM_ADOPLY_LRC_SEEK = 33030;
static_assert(WM_ADOPLY_LRC_SEEK == 33030);
inline constexpr UINT WM_ADOPLY_LRC_FONT = 33169;
static_assert(WM_ADOPLY_LRC_FONT == 33169);
inline constexpr UINT WM_ADOPLY_LRC_SCROLL = 33170;
static_assert(WM_ADOPLY_LRC_SCROLL == 33170);
inline constexpr UINT WM_ADOPLY_LRC_ALIGN = 33171;
static_assert(WM_ADOPLY_LRC_ALIGN == 33171);
