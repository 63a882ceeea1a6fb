// The video player's own messages. Controls post them with a CTL_NOTIFY_ code in wParam.
#pragma once

#include "platform/types.h"

inline constexpr UINT WM_VDOLST_OPEN = 32774;

inline constexpr UINT WM_VDOPLY_PREV_FILE = 32869;
inline constexpr UINT WM_VDOPLY_SEEK_PREV = 32870;
inline constexpr UINT WM_VDOPLY_PLAY = 32871;
inline constexpr UINT WM_VDOPLY_STOP = 32872;
inline constexpr UINT WM_VDOPLY_SEEK_NEXT = 32873;
inline constexpr UINT WM_VDOPLY_NEXT_FILE = 32874;
inline constexpr UINT WM_VDOPLY_CAPTURE = 32875;
inline constexpr UINT WM_VDOPLY_FIT_MODE = 32877;
inline constexpr UINT WM_VDOPLY_TIME_PLAY = 32878;
inline constexpr UINT WM_VDOPLY_FM_TRANS = 32879;
inline constexpr UINT WM_VDOPLY_TVOUT = 32880;
inline constexpr UINT WM_VDOPLY_REPEAT = 32881;
inline constexpr UINT WM_VDOPLY_BALANCE = 32882;
inline constexpr UINT WM_VDOPLY_AUDIO_TRACK = 32883;
inline constexpr UINT WM_VDOPLY_SUBTITLE_TRACK = 32884;
inline constexpr UINT WM_VDOPLY_SUBTITLE_FONT = 32886;
inline constexpr UINT WM_VDOPLY_SUBTITLE_COLOR = 32887;
inline constexpr UINT WM_VDOPLY_BOOKMARK = 32888;
inline constexpr UINT WM_VDOPLY_DRAW_SUBTITLE = 32898;
inline constexpr UINT WM_VDOPLY_TIME_PROG = 32899;
inline constexpr UINT WM_VDOPLY_MSGBOX = 32900;
inline constexpr UINT WM_VDOPLY_POPMENU = 32901;
inline constexpr UINT WM_VDOPLY_CONSOLE = 32902;
inline constexpr UINT WM_VDOPLY_COLOR_MENU = 32903;
inline constexpr UINT WM_VDOPLY_EDIT_OK = 1246;
inline constexpr UINT WM_VDOPLY_EDIT_CANCEL = 1247;
inline constexpr UINT WM_VDOPLY_TVOUT_CHANGED = 1487;

inline constexpr UINT kUpdateTimer = 100;
inline constexpr UINT kSeekTimer = 101;
inline constexpr UINT kDoubleTapTimer = 102;
/// The next file after one that has ended starts once the keys and touches that came meanwhile are handled.
inline constexpr UINT kNextFileTimer = 103;

/// The lParam of WM_PUB_TVOUT_BKGND when a video starts on a television.
inline constexpr LPARAM kTvOutBkgndForVideo = 3;
