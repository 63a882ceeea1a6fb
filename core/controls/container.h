// Holds controls that share a background and one focus, and scrolls them when they do not fit.
//
// The controls stay their owner's, who must take them out (RemoveAllControls) before the container
// is used without them. Their rectangles are relative to the container, and they are created with
// GetWinBackground and GetBkgndOffset. They ask for a redraw by posting the container's message, so
// the window must offer that message to PreTranslateMessage too.
//
// Notifications, with the control's index: CTL_NOTIFY_CHANGED when the focus has moved to a control,
// CTL_NOTIFY_PRESS when a touch has landed on the focused one.
#pragma once

#include "core/controls/ctl.h"
#include "core/controls/scroll_bar.h"

enum CONTAINER_STYLE : UINT {
    /// A touch between the controls does not take the focus away.
    CONTAINER_KEEP_FOCUS = 0x1,
    /// A touch between the controls is consumed.
    CONTAINER_OPAQUE_TO_TOUCH = 0x80,
    CONTAINER_NO_SCROLL = 0x2000,
};

struct CONTAINER_PARAM {
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
    RECT rect;
    UINT style = 0; ///< CONTAINER_STYLE bits
};

struct CONTAINER_ADVPM {
    /// The room that scrolling keeps around the controls.
    SIZE margin;
    /// A picture grown over the window's background.
    HMODULE module = nullptr;
    GUI_IMAGE background;
};

/// Where a new control comes in the order of the focus.
enum CONTAINER_INSERT { CONTAINER_APPEND = 0, CONTAINER_BY_LEFT = 1, CONTAINER_BY_TOP = 2 };

class CQV_Container : public qv::Control {
public:
    static constexpr int kMaxControls = 50;
    static constexpr int kNoFocus = 0xFFFF;

    CQV_Container();

    [[nodiscard]] bool Create(HWND parent, const CONTAINER_PARAM& param, const CONTAINER_ADVPM* advanced = nullptr,
                              const SCRBAR_PARAM* scrollBar = nullptr);
    void Destroy() override;
    void AttachMessage(UINT message, LPARAM lParam = 0) override;
    /// Containers do not nest, so this is the same as AttachMessage.
    void AttachCtnMessage(UINT message, LPARAM index = 0) override { AttachMessage(message, index); }
    void SetMargin(int cx, int cy) { m_look.margin = {cx, cy}; }

    bool AddControl(CQV_CtnControl* control, CONTAINER_INSERT where = CONTAINER_APPEND, int* index = nullptr);
    /// Forgets the controls without touching them: they may be gone already.
    void RemoveAllControls();
    int GetControlCount() const { return static_cast<int>(m_controls.size()); }
    CQV_CtnControl* GetControl(int index) const;
    bool UpdateControl(HDC dc, int index);

    /// Focuses a control, or none, and scrolls it into view. False when nothing changed.
    bool ChangeFocus(int index, bool redraw = true, int* oldIndex = nullptr);
    /// Moves the focus by `step` controls, and on to the next that can take it.
    bool MoveFocus(int step, bool wrap = true, bool redraw = true);
    /// Offers a key to the focused control; failing that, the arrow keys move the focus.
    bool HandleKeyMessage(MSG& msg);
    /// kNoFocus when there is none.
    int GetFocusedID() const;
    CQV_CtnControl* GetFocusedControl() const { return GetControl(GetFocusedID()); }
    CONTROL_TYPE GetFocusedControlType() const;
    UINT GetFocusedControlMessageID() const;
    bool HasControlFocused() const { return GetFocusedID() != kNoFocus; }
    bool HasControlFocusEnabled() const;

    HDC GetWinBackground() const { return m_background; }
    SIZE GetBkgndOffset() const;
    /// How far the controls are scrolled up.
    int GetScrollPos() const { return m_scrollBar.GetCurStep(); }

    bool PreTranslateMessage(MSG& msg) override;
    /// Gaining the focus gives it to the first control, unless one has it.
    bool Focused(bool focus, bool redraw = false) override;
    bool IsFocused() const override { return m_shown && HasControlFocused(); }
    bool IsFocusDisabled() const override { return Control::IsFocusDisabled() || !HasControlFocusEnabled(); }
    CONTROL_TYPE GetControlType() const override { return CONTROL_CONTAINER; }

protected:
    void Paint(HDC dc, const RECT& at) override;
    /// The focused control draws its own.
    bool DrawsFocusMark() const override { return false; }
    bool HandleMessage(const MSG& msg) override;
    void CancelTouch() override;

private:
    enum class Touch { None, Between, Control, ScrollBar, Scrolling };

    bool OnTouchDown(const MSG& msg);
    bool OnTouchGoingOn(const MSG& msg);
    bool StartsScrolling(POINT point) const;
    bool Forward(CQV_CtnControl& control, MSG msg);
    void TakeOverFocus(int index, int previous);

    UINT RedrawMessage() const { return m_message ? m_message : m_privateMessage; }
    void AttachControls();
    /// Where the controls' origin lies in the window.
    POINT ContentOrigin() const { return {m_rect.left, m_rect.top - GetScrollPos()}; }
    void MeasureContent();
    bool ScrollIntoView(int index);

    UINT m_style = 0;
    CONTAINER_ADVPM m_look;
    const UINT m_privateMessage;
    std::vector<CQV_CtnControl*> m_controls;
    CQV_ScrollBar m_scrollBar;
    Touch m_touch = Touch::None;
    int m_touched = kNoFocus;
    POINT m_touchPoint;
    int m_scrollAtTouch = 0;
};
