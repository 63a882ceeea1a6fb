// What the pen and the keys have just done, as the global filter records it for all processes.
#pragma once

#include "core/state/app_key.h"

#include <span>

enum GESTURE_TYPE {
    GESTURE_NO_STROKE = 0,
    GESTURE_UP = 1,
    GESTURE_DOWN = 2,
    GESTURE_LEFT = 3,
    GESTURE_RIGHT = 4,
    GESTURE_CLOCKWISE = 5,
    GESTURE_ANTI_CLOCKWISE = 6,
    GESTURE_NONE = 7,
    GESTURE_DBLCLICK = 8,
};

/// Chooses the element of GESTURE.LONGPRESS_TIME_CS.
enum LONGPRESS_KIND {
    LONGPRESS_SLOW = 0,  ///< for what must not happen by accident
    LONGPRESS_QUICK = 1, ///< for context menus
};

/// An inertial drag along one axis.
struct GESTURE_DRAG_PM {
    /// Pixels a second, positive towards higher coordinates; 0 is no fling.
    LONG lDragSpeed = 0;
    WORD wStepCount = 0;
    WORD wDeceleration = 0;
};

class CQV_Gesture {
public:
    /// `time` is the message's tick count.
    static void AddTouchDownPoint(POINT point, DWORD time);
    static void AddTouchMovePoint(POINT point, DWORD time);
    static void AddTouchUpPoint(POINT point, DWORD time);
    static void CleanTouchPoints();

    static bool IsTouchDown();
    static POINT GetTouchDownPoint(DWORD* time = nullptr);
    /// The newest move point, or the down point.
    static POINT GetLastPosition();
    /// How far the stroke strayed from its down point, along each axis.
    static SIZE GetMaxOffset();
    static void PrintfTouchPointList();

    /// While this holds, the desktop sends long-press ticks.
    static bool IsCheckingLongPress();
    /// True once for a touch: when the pen has rested for the kind's time.
    static bool CheckTouchLongPress(LONGPRESS_KIND kind);
    /// Ends the ticks until the next touch.
    static void DisableTouchLongPressCheck();

    /// GESTURE_NO_STROKE for a tap, and GESTURE_NONE for a stroke too short to be a swipe.
    static GESTURE_TYPE GetGestureDirection(bool withCircles = true);
    /// A swipe as a direction key, else APP_KEY_NONE.
    static APP_KEY GetGestureDirectionEx();
    /// GESTURE_DBLCLICK when the last touch-down completed a double tap, else GESTURE_NONE.
    static GESTURE_TYPE GetGestureDblClick();

    /// The speed at the end of the stroke. False when there is no stroke, or it moved in no time.
    static bool GetDragParam(GESTURE_DRAG_PM& drag, bool vertical);
    /// The pixels of one step at that speed.
    static LONG GetDragPixel(LONG speed, bool vertical);
    /// Slows down by one step; false when the drag has come to rest.
    static bool DragSpeedDecrease(GESTURE_DRAG_PM& drag, bool vertical);
    /// The pause after a step at that speed.
    static void DragSleep(LONG speed, bool vertical);

    static void AddKey(WORD key);
    static void CleanKeyList();
    /// The newest keys are these, in order. Never for no keys.
    static bool IsMatchKeyList(std::span<const WORD> keys);
    /// The newest keys are the service menu's access code for this kind of device.
    static bool IsMatchHideFuncKeyList(bool touch, bool bookShelf);
};
