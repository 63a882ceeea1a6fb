// What a container, or a dialog's focus chain, can ask of any control. Most controls get all of it
// from qv::Control (control.h).
#pragma once

#include "platform/types.h"

struct MSG;
class CQV_DDrawHDC;

enum CONTROL_TYPE {
    CONTROL_BUTTON = 0,
    CONTROL_CLOCK = 1,
    CONTROL_CONTAINER = 2,
    CONTROL_CURSOR = 3,
    CONTROL_EDITNUM = 4,
    CONTROL_EDITOR = 5,
    CONTROL_EXPRESS_TOOL = 6,
    CONTROL_ICON = 7,
    CONTROL_ICONLIST = 8,
    CONTROL_ITEMLIST = 9,
    CONTROL_KEYPAD = 10,
    CONTROL_LISTCTRL = 11,
    CONTROL_MINIPLAYER = 12,
    CONTROL_MSGBOX = 13,
    CONTROL_PHOTOBAR = 14,
    CONTROL_POPMENU = 15,
    CONTROL_POPMENU_DATA = 16,
    CONTROL_PROGBAR = 17,
    CONTROL_RADIOBOX = 18,
    CONTROL_SCROLLBAR = 19,
    CONTROL_TAB = 20,
    CONTROL_TEXTDISP = 22,
    CONTROL_TEXTSEL = 23,
    CONTROL_TIMEPROG = 24,
    CONTROL_VOLUME = 25,
    CONTROL_VOLUME_BTN = 26,
    CONTROL_WAVEFORM = 27,
    CONTROL_WHEEL = 28,
    CONTROL_WINDOW = 29,
    CONTROL_ZOOMBAR = 30,
    CONTROL_NONE = 31,
};

/// A pressed control also counts as focused.
enum CONTROL_STATUS { CONTROL_NORMAL, CONTROL_FOCUSED, CONTROL_PRESSED, CONTROL_DISABLED };

class CQV_CtnControl {
public:
    virtual ~CQV_CtnControl() = default;

    /// Makes the control invalid; it can be created again.
    virtual void Destroy() = 0;
    /// The message of the container that holds the control, and the control's index in it.
    virtual void AttachCtnMessage(UINT message, LPARAM index = 0) = 0;
    /// While disabled, the control posts CTL_NOTIFY_REDRAW where it would have redrawn itself.
    virtual void DisableSelfUpdate(bool disable) = 0;
    /// Whether drawing begins with the window's background. It does at first.
    virtual void RedrawWinBkgnd(bool redraw) = 0;
    virtual bool ChangeWinBackground(HDC background) = 0;
    /// True when the control has consumed the message.
    virtual bool PreTranslateMessage(MSG& msg) = 0;
    /// Draws the control at its own place; a null `dc` means the screen.
    /// With `check`, DisableSelfUpdate is honoured.
    virtual bool Update(HDC dc = nullptr, bool check = false) = 0;
    /// Draws the control with its top left corner at (x, y).
    virtual bool UpdateToHDC(HDC dc, int x, int y) = 0;
    virtual bool UpdateToDDraw(CQV_DDrawHDC& target, int x, int y) = 0;
    /// Shifts the rectangle, without drawing.
    virtual void Move(int dx, int dy) = 0;
    /// Focused and Hide return whether they changed anything.
    virtual bool Focused(bool focus, bool redraw = false) = 0;
    virtual bool Hide(bool hide, bool redraw = false) = 0;
    /// Left undrawn by its owner, as when scrolled out of sight: shows no focus mark until drawn again.
    virtual void PaintedNowhere() = 0;
    virtual CONTROL_TYPE GetControlType() const = 0;
    /// In the coordinates of the owner: a window or a container.
    virtual RECT GetRect() const = 0;
    virtual int GetLeft() const = 0;
    virtual int GetTop() const = 0;
    virtual UINT GetMessageID() const = 0;
    virtual bool IsFocused() const = 0;
    /// Also true while the control is hidden or disabled.
    virtual bool IsFocusDisabled() const = 0;
    virtual bool IsValid() const = 0;
};
