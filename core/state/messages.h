// The public messages that the core library posts or handles, and the codes of its controls' notifications.
#pragma once

#include "platform/types.h"

struct MSG;

inline constexpr UINT WM_PUB_CLOSE_WND = 1134;
static_assert(WM_PUB_CLOSE_WND == 0x46E);
inline constexpr UINT WM_PUB_RETURN_HOME = 1135;
static_assert(WM_PUB_RETURN_HOME == 0x46F);
inline constexpr UINT WM_PUB_POP_MENU = 1136;
static_assert(WM_PUB_POP_MENU == 0x470);
/// lParam: the PUB_DIALOG_ID.
inline constexpr UINT WM_PUB_POP_PUB_DLG = 1137;
static_assert(WM_PUB_POP_PUB_DLG == 0x471);
inline constexpr UINT WM_PUB_PREV_DIR = 1138;
static_assert(WM_PUB_PREV_DIR == 1138);
/// wParam: a TOPBAR_ITEM_ID with one of the TOPBAR_MSG_ requests; lParam: the value.
inline constexpr UINT WM_PUB_TOPBAR_UPDATE = 1139;
static_assert(WM_PUB_TOPBAR_UPDATE == 1139);
/// The desktop's tick while the pen is held. lParam: the receiving window.
inline constexpr UINT WM_PUB_LONGPRESS_CHECK = 1140;
static_assert(WM_PUB_LONGPRESS_CHECK == 1140);
/// lParam: the point.
inline constexpr UINT WM_PUB_TOUCH_LONG_PRESS = 1141;
static_assert(WM_PUB_TOUCH_LONG_PRESS == 0x475);

/// The wParam of the message that a control posts to its owner.
enum CTL_NOTIFY : UINT {
    CTL_NOTIFY_CLICK = 0,
    CTL_NOTIFY_CANCEL = 1,
    CTL_NOTIFY_PRESS = 2,
    CTL_NOTIFY_LONG_PRESS = 4,
    CTL_NOTIFY_LONG_PRESS_END = 5,
    CTL_NOTIFY_CHANGED = 20,
    CTL_NOTIFY_DRAG_END = 21,
    CTL_NOTIFY_REDRAW = 22,
    CTL_NOTIFY_STEP = 23,
    CTL_NOTIFY_SCRBAR_REDRAW = 24,
    CTL_NOTIFY_POPLIST = 25,
    CTL_NOTIFY_HIDE_ANIMATION = 26,
    CTL_NOTIFY_BEGINPOS = 27, ///< a list has scrolled
};

/// Key down or up.
bool PUB_IsKeyMessage(const MSG& message);
/// Pen down, move or up.
bool PUB_IsTouchMessage(const MSG& message);
/// A key or a touch.
bool PUB_IsUserMessage(const MSG& message);
