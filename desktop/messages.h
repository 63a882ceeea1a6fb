// The messages that only the desktop's own windows exchange.
#pragma once

#include "platform/types.h"

inline constexpr UINT WM_DSKTP_CHANGE_BKGND_MASK = 32969;
static_assert(WM_DSKTP_CHANGE_BKGND_MASK == 0x80C9);
inline constexpr UINT WM_DSKTP_CHANGE_LANGUAGE = 32970;
static_assert(WM_DSKTP_CHANGE_LANGUAGE == 0x80CA);

inline constexpr UINT WM_DSKTP_MAINMENU_NOTIFY = 33069;
static_assert(WM_DSKTP_MAINMENU_NOTIFY == 0x812D);
inline constexpr UINT WM_DSKTP_WINDOW_EXIT = 33070;
static_assert(WM_DSKTP_WINDOW_EXIT == 0x812E);
/// wParam: kShowMenu (lParam: where, or 0), kApply or kApplyTold.
inline constexpr UINT WM_DSKTP_CHANGE_STYLE = 33072;
static_assert(WM_DSKTP_CHANGE_STYLE == 0x8130);
/// The same; with kApply, lParam is the tool's index.
inline constexpr UINT WM_DSKTP_CHANGE_TOOL = 33073;
static_assert(WM_DSKTP_CHANGE_TOOL == 0x8131);
/// wParam: read the clock first.
inline constexpr UINT WM_DSKTP_TIME_CHANGED = 33074;
static_assert(WM_DSKTP_TIME_CHANGED == 0x8132);
inline constexpr UINT WM_DSKTP_EXPRESS_ITEM = 33075;
static_assert(WM_DSKTP_EXPRESS_ITEM == 0x8133);
inline constexpr UINT WM_DSKTP_PLAYER_NOTIFY = 33076;
static_assert(WM_DSKTP_PLAYER_NOTIFY == 0x8134); // the mini player's notification
inline constexpr UINT WM_DSKTP_SHOW_CHARGE = 33089;
static_assert(WM_DSKTP_SHOW_CHARGE == 0x8141);
inline constexpr UINT WM_DSKTP_POCKET_MODE = 33091;
static_assert(WM_DSKTP_POCKET_MODE == 0x8143);
inline constexpr UINT WM_DSKTP_ENG_MODE = 33093;
static_assert(WM_DSKTP_ENG_MODE == 0x8145);
inline constexpr UINT WM_DSKTP_POP_HIDE_FUNCTION = 33099;
static_assert(WM_DSKTP_POP_HIDE_FUNCTION == 0x814B);
/// wParam: an application id; lParam: kOpenLastItem or 0.
inline constexpr UINT WM_DSKTP_RUN_APP = 33100;
static_assert(WM_DSKTP_RUN_APP == 0x814C);
inline constexpr UINT WM_DSKTP_FIRST_RUN = 33101;
static_assert(WM_DSKTP_FIRST_RUN == 0x814D);
inline constexpr UINT WM_DSKTP_NEED_UPGRADE = 33102;
static_assert(WM_DSKTP_NEED_UPGRADE == 0x814E);
inline constexpr UINT WM_DSKTP_SET_TVOUT_TYPE = 33103;
static_assert(WM_DSKTP_SET_TVOUT_TYPE == 0x814F);

namespace qv::desktop {

// The wParam of the requests to change style, tool or skin.
inline constexpr WPARAM kShowMenu = 0;
inline constexpr WPARAM kApply = 20;
/// kApply for a change whose user has been told already that its settings could not be saved: the desktop saves
/// them again but does not tell it once more.
inline constexpr WPARAM kApplyTold = 21;

inline constexpr LPARAM kOpenLastItem = 1;

// The lParam of a request that needs the desktop in front; it is 0 when the request first arrives.
inline constexpr LPARAM kAlreadyInFront = 1;
inline constexpr LPARAM kBackInFront = 20;

} // namespace qv::desktop
