// The picture browser's own messages. Each window numbers its own.
#pragma once

#include "platform/types.h"

// The picture list.
inline constexpr UINT WM_PICLST_OPEN = 32769;
inline constexpr UINT WM_PICLST_SORT = 32770;
inline constexpr UINT WM_PICLST_SETTING = 32772;
inline constexpr UINT WM_PICLST_THUMB_DONE = 32773;

// The viewer.
inline constexpr UINT WM_PICVIEW_PREV = 32869;
inline constexpr UINT WM_PICVIEW_PLAY = 32870;
inline constexpr UINT WM_PICVIEW_STOP = 32871;
inline constexpr UINT WM_PICVIEW_NEXT = 32872;
inline constexpr UINT WM_PICVIEW_CONSOLE = 32873;
inline constexpr UINT WM_PICVIEW_ROTATE = 32874;
inline constexpr UINT WM_PICVIEW_WALLPAPER = 32876;
inline constexpr UINT WM_PICVIEW_NOTHING = 32877;
inline constexpr UINT WM_PICVIEW_SETTING = 32878;
inline constexpr UINT WM_PICVIEW_SWITCH_TYPE = 32879;
inline constexpr UINT WM_PICVIEW_SWITCH_DIR = 32880;
inline constexpr UINT WM_PICVIEW_STAY_TIME = 32881;
inline constexpr UINT WM_PICVIEW_PLAY_SEQ = 32882;
inline constexpr UINT WM_PICVIEW_DELETE = 32883;
inline constexpr UINT WM_PICVIEW_ZOOM_BAR = 32888;
inline constexpr UINT WM_PICVIEW_ZOOM_IN = 32889;
inline constexpr UINT WM_PICVIEW_ZOOM_OUT = 32890;
inline constexpr UINT WM_PICVIEW_MENU_CMD = 32919;
inline constexpr UINT WM_PICVIEW_MSGBOX_END = 32920;
/// Input that arrives after the picture has changed counts again.
inline constexpr UINT WM_PICVIEW_INPUT_AGAIN = 32925;
inline constexpr UINT WM_PICVIEW_TVOUT = 32927;

// The slide-show settings.
inline constexpr UINT WM_PICSET_CONTAINER = 32969;
inline constexpr UINT WM_PICSET_DEF_VALUE = 32970;
inline constexpr UINT WM_PICSET_OK = 32971;
inline constexpr UINT WM_PICSET_CANCEL = 32972;
inline constexpr UINT WM_PICSET_SWITCH_TYPE = 33069;
inline constexpr UINT WM_PICSET_SWITCH_DIR = 33070;
