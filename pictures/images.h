// The images of Res_PicBrowser.dll. A button's first id is followed by its focused picture.
#pragma once

#include "platform/types.h"

inline constexpr UINT IDB_PIC_UNDECODED = 4001;
inline constexpr UINT IDB_PIC_UNSUPPORTED = 4002;
inline constexpr UINT IDB_PIC_EMPTY_LIST = 4003; ///< in the middle of a folder without pictures
inline constexpr UINT IDB_PIC_LIST_SETTING = 4011;
inline constexpr UINT IDB_PIC_TEXT_BKGND = 4102;
inline constexpr UINT IDB_PIC_EXIT = 4111;
inline constexpr UINT IDB_PIC_PLAY = 4121;
inline constexpr UINT IDB_PIC_PAUSE = 4123;
/// The state of a slide show that does not go on: beside the play button, not its pause picture.
inline constexpr UINT IDB_PIC_STOPPED = 4125;
inline constexpr UINT IDB_PIC_PREV = 4131;
inline constexpr UINT IDB_PIC_NEXT = 4133;
/// The step buttons' faces while the folder holds no other picture to step to.
inline constexpr UINT IDB_PIC_PREV_DISABLED = 4135;
inline constexpr UINT IDB_PIC_NEXT_DISABLED = 4136;
inline constexpr UINT IDB_PIC_ROTATE = 4141;
inline constexpr UINT IDB_PIC_SETTING = 4143;
inline constexpr UINT IDB_PIC_WALLPAPER = 4145;
inline constexpr UINT IDB_PIC_MUSIC_PAUSE = 4151;
inline constexpr UINT IDB_PIC_MUSIC_PLAY = 4153;
inline constexpr UINT IDB_PIC_MUSIC_OFF = 4155;
inline constexpr UINT IDB_PIC_ZOOM_TRACK = 4161;
inline constexpr UINT IDB_PIC_ZOOM_THUMB = 4162;
inline constexpr UINT IDB_PIC_ZOOM_IN = 4171;
inline constexpr UINT IDB_PIC_ZOOM_OUT = 4173;
inline constexpr UINT IDB_PIC_MENU = 4321;
