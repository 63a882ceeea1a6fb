// The video player's own messages. Controls post them with a CTL_NOTIFY_ code in wParam.
#pragma once

#include "platform/types.h"

inline constexpr UINT WM_VDOLST_OPEN = 32774;
static_assert(WM_VDOLST_OPEN == 32774); // the list's click: OnOpenItem

inline constexpr UINT WM_VDOPLY_PREV_FILE = 32869;
static_assert(WM_VDOPLY_PREV_FILE == 32869); // OnPrevNextFile, backwards
inline constexpr UINT WM_VDOPLY_SEEK_PREV = 32870;
static_assert(WM_VDOPLY_SEEK_PREV == 32870); // OnSeekButton, backwards
inline constexpr UINT WM_VDOPLY_PLAY = 32871;
static_assert(WM_VDOPLY_PLAY == 32871); // To: play, pause, resume
inline constexpr UINT WM_VDOPLY_STOP = 32872;
static_assert(WM_VDOPLY_STOP == 32872); // OnStop
inline constexpr UINT WM_VDOPLY_SEEK_NEXT = 32873;
static_assert(WM_VDOPLY_SEEK_NEXT == 32873); // OnSeekButton, forwards
inline constexpr UINT WM_VDOPLY_NEXT_FILE = 32874;
static_assert(WM_VDOPLY_NEXT_FILE == 32874); // OnPrevNextFile, forwards
inline constexpr UINT WM_VDOPLY_CAPTURE = 32875;
static_assert(WM_VDOPLY_CAPTURE == 32875); // OnCapture
inline constexpr UINT WM_VDOPLY_FIT_MODE = 32877;
static_assert(WM_VDOPLY_FIT_MODE == 32877); // OnFitMode
inline constexpr UINT WM_VDOPLY_TIME_PLAY = 32878;
static_assert(WM_VDOPLY_TIME_PLAY == 32878); // OnTimePlay
inline constexpr UINT WM_VDOPLY_FM_TRANS = 32879;
static_assert(WM_VDOPLY_FM_TRANS == 32879); // OnFmTransfer
inline constexpr UINT WM_VDOPLY_TVOUT = 32880;
static_assert(WM_VDOPLY_TVOUT == 32880); // OnTvOut
inline constexpr UINT WM_VDOPLY_REPEAT = 32881;
static_assert(WM_VDOPLY_REPEAT == 32881); // OnRepeatMode
inline constexpr UINT WM_VDOPLY_BALANCE = 32882;
static_assert(WM_VDOPLY_BALANCE == 32882); // OnBalance
inline constexpr UINT WM_VDOPLY_AUDIO_TRACK = 32883;
static_assert(WM_VDOPLY_AUDIO_TRACK == 32883); // the audio track menu's items
inline constexpr UINT WM_VDOPLY_SUBTITLE_TRACK = 32884;
static_assert(WM_VDOPLY_SUBTITLE_TRACK == 32884); // the subtitle track menu's items
inline constexpr UINT WM_VDOPLY_SUBTITLE_FONT = 32886;
static_assert(WM_VDOPLY_SUBTITLE_FONT == 32886); // OnSubtitleFont
inline constexpr UINT WM_VDOPLY_SUBTITLE_COLOR = 32887;
static_assert(WM_VDOPLY_SUBTITLE_COLOR == 32887); // OnSubtitleColor
inline constexpr UINT WM_VDOPLY_BOOKMARK = 32888;
static_assert(WM_VDOPLY_BOOKMARK == 32888); // the resume points on / off item
inline constexpr UINT WM_VDOPLY_DRAW_SUBTITLE = 32898;
static_assert(WM_VDOPLY_DRAW_SUBTITLE == 32898); // OnDrawSubtitle
inline constexpr UINT WM_VDOPLY_TIME_PROG = 32899;
static_assert(WM_VDOPLY_TIME_PROG == 32899); // the time bar dragged: SeekTo
inline constexpr UINT WM_VDOPLY_MSGBOX = 32900;
static_assert(WM_VDOPLY_MSGBOX == 32900); // OnMsgBoxNotify
inline constexpr UINT WM_VDOPLY_POPMENU = 32901;
static_assert(WM_VDOPLY_POPMENU == 32901); // OnPopMenuNotify
inline constexpr UINT WM_VDOPLY_CONSOLE = 32902;
static_assert(WM_VDOPLY_CONSOLE == 32902); // the console's container
inline constexpr UINT WM_VDOPLY_COLOR_MENU = 32903;
static_assert(WM_VDOPLY_COLOR_MENU == 32903); // the colour sub-menu's entry in the main menu
inline constexpr UINT WM_VDOPLY_EDIT_OK = 1246;
static_assert(WM_VDOPLY_EDIT_OK == 1246); // OnEditNumOK
inline constexpr UINT WM_VDOPLY_EDIT_CANCEL = 1247;
static_assert(WM_VDOPLY_EDIT_CANCEL == 1247); // the number editor cancelled
inline constexpr UINT WM_VDOPLY_TVOUT_CHANGED = 1487;
static_assert(WM_VDOPLY_TVOUT_CHANGED == 1487); // OnTvOutChanged

inline constexpr UINT kUpdateTimer = 100;
inline constexpr UINT kSeekTimer = 101;
inline constexpr UINT kDoubleTapTimer = 102;
/// The next file after one that has ended starts once the keys and touches that came meanwhile are handled.
inline constexpr UINT kNextFileTimer = 103;

/// The lParam of WM_PUB_TVOUT_BKGND when a video starts on a television.
inline constexpr LPARAM kTvOutBkgndForVideo = 3;
