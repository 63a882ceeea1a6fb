// The picture browser's own messages. Each window numbers its own.
#pragma once

#include "platform/types.h"

// The picture list.
inline constexpr UINT WM_PICLST_OPEN = 32769;
// The number is written a second time in hexadecimal, so changing only one of them stops the
// build. 0x8000 is WM_APP on Windows, where a program's private messages begin; the list starts
// one above it.
static_assert(WM_PICLST_OPEN == 0x8001);
inline constexpr UINT WM_PICLST_SORT = 32770;
static_assert(WM_PICLST_SORT == 0x8002);
// The numbers are written out and may have gaps, as 32771 here, so adding or removing a message
// does not shift the others.
inline constexpr UINT WM_PICLST_SETTING = 32772;
static_assert(WM_PICLST_SETTING == 0x8004);
// Comes from the thumbnail worker, not from input. lParam is the item for PICDEC_ITEM_DONE and 0
// for PICDEC_VISIBLE_DONE.
inline constexpr UINT WM_PICLST_THUMB_DONE = 32773;
static_assert(WM_PICLST_THUMB_DONE == 0x8005);

// The viewer.
inline constexpr UINT WM_PICVIEW_PREV = 32869;
// The viewer's block begins 100 above the list's: 32769 + 100.
static_assert(WM_PICVIEW_PREV == 32869);
inline constexpr UINT WM_PICVIEW_PLAY = 32870;
static_assert(WM_PICVIEW_PLAY == 32870);
inline constexpr UINT WM_PICVIEW_STOP = 32871;
static_assert(WM_PICVIEW_STOP == 32871);
inline constexpr UINT WM_PICVIEW_NEXT = 32872;
static_assert(WM_PICVIEW_NEXT == 32872);
inline constexpr UINT WM_PICVIEW_CONSOLE = 32873;
inline constexpr UINT WM_PICVIEW_ROTATE = 32874;
static_assert(WM_PICVIEW_ROTATE == 32874);
inline constexpr UINT WM_PICVIEW_WALLPAPER = 32876;
static_assert(WM_PICVIEW_WALLPAPER == 32876);
inline constexpr UINT WM_PICVIEW_NOTHING = 32877;
static_assert(WM_PICVIEW_NOTHING == 32877); // a menu item that does nothing
inline constexpr UINT WM_PICVIEW_SETTING = 32878;
static_assert(WM_PICVIEW_SETTING == 32878);
// The settings have messages with similar names, WM_PICSET_SWITCH_TYPE and WM_PICSET_SWITCH_DIR,
// but other numbers, so the two pairs cannot stand in for each other.
inline constexpr UINT WM_PICVIEW_SWITCH_TYPE = 32879;
inline constexpr UINT WM_PICVIEW_SWITCH_DIR = 32880;
inline constexpr UINT WM_PICVIEW_STAY_TIME = 32881;
inline constexpr UINT WM_PICVIEW_PLAY_SEQ = 32882;
inline constexpr UINT WM_PICVIEW_DELETE = 32883;
inline constexpr UINT WM_PICVIEW_ZOOM_BAR = 32888;
static_assert(WM_PICVIEW_ZOOM_BAR == 32888);
inline constexpr UINT WM_PICVIEW_ZOOM_IN = 32889;
static_assert(WM_PICVIEW_ZOOM_IN == 32889);
inline constexpr UINT WM_PICVIEW_ZOOM_OUT = 32890;
static_assert(WM_PICVIEW_ZOOM_OUT == 32890);
inline constexpr UINT WM_PICVIEW_MENU_CMD = 32919;
static_assert(WM_PICVIEW_MENU_CMD == 32919);
inline constexpr UINT WM_PICVIEW_MSGBOX_END = 32920;
static_assert(WM_PICVIEW_MSGBOX_END == 32920);
/// Input that arrives after the picture has changed counts again.
inline constexpr UINT WM_PICVIEW_INPUT_AGAIN = 32925;
inline constexpr UINT WM_PICVIEW_TVOUT = 32927;
static_assert(WM_PICVIEW_TVOUT == 32927);

// The slide-show settings.
inline constexpr UINT WM_PICSET_CONTAINER = 32969;
// 200 above the list's first message: 0xC9 is 201, counted from 0x8000.
static_assert(WM_PICSET_CONTAINER == 0x80C9);
inline constexpr UINT WM_PICSET_DEF_VALUE = 32970;
static_assert(WM_PICSET_DEF_VALUE == 0x80CA);
inline constexpr UINT WM_PICSET_OK = 32971;
static_assert(WM_PICSET_OK == 0x80CB);
inline constexpr UINT WM_PICSET_CANCEL = 32972;
static_assert(WM_PICSET_CANCEL == 0x80CC);
inline constexpr UINT WM_PICSET_SWITCH_TYPE = 33069;
// A further 100 above WM_PICSET_CONTAINER, clear of the four messages before it.
static_assert(WM_PICSET_SWITCH_TYPE == 0x812D);
inline constexpr UINT WM_PICSET_SWITCH_DIR = 33070;
static_assert(WM_PICSET_SWITCH_DIR == 0x812E);
