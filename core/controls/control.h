// What all controls have in common: a parent window, a rectangle, a state, a background, drawing
// without flicker, and notifications. A control adds Create (which calls CreateControl), Paint,
// HandleMessage and GetControlType.
//
// Coordinates. The rectangle and touch points are the owner's: a window's or a container's.
// What lies under the owner's point p is found at p + background offset in the background context,
// and p is drawn at p + update offset on the screen.
#pragma once

#include "core/controls/ctn_control.h"
#include "core/controls/gui_image.h"
#include "core/controls/output_dc.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CQV_MemHDC;

namespace qv {

class Control : public CQV_CtnControl {
public:
    Control();
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void Destroy() override;
    void AttachCtnMessage(UINT message, LPARAM index = 0) override;
    void DisableSelfUpdate(bool disable) override { m_selfUpdateDisabled = disable; }
    void RedrawWinBkgnd(bool redraw) override { m_redrawBackground = redraw; }
    bool ChangeWinBackground(HDC background) override;
    /// Passes the message to HandleMessage while the control is valid, shown and enabled.
    bool PreTranslateMessage(MSG& msg) override;
    /// A hidden control draws nothing, unless `check` is set: then it wipes its place.
    bool Update(HDC dc = nullptr, bool check = false) override;
    bool UpdateToHDC(HDC dc, int x, int y) override;
    bool UpdateToDDraw(CQV_DDrawHDC& target, int x, int y) override;
    void Move(int dx, int dy) override;
    bool Focused(bool focus, bool redraw = false) override;
    bool Hide(bool hide, bool redraw = false) override;
    /// Nothing of the control is in sight, nor of the parts that it draws.
    void PaintedNowhere() override;
    RECT GetRect() const override { return m_rect; }
    int GetLeft() const override { return m_rect.left; }
    int GetTop() const override { return m_rect.top; }
    UINT GetMessageID() const override { return m_message; }
    bool IsFocused() const override;
    /// Focused, in a window that shows its focus now (see focus_mark.h).
    bool IsFocusVisible() const;
    bool IsFocusDisabled() const override;
    bool IsValid() const override { return m_parent != 0; }

    /// The message posted to the parent with a CTL_NOTIFY_ code in wParam. Controls that have no
    /// value of their own to report pass `lParam` along.
    virtual void AttachMessage(UINT message, LPARAM lParam = 0);
    /// Draws into a lent context in place of the parent window; empty functions undo it.
    virtual void RegisterHdcCBFunc(LendDc lend, ReturnDc takeBack);
    /// Drops what can be rebuilt: the back buffer.
    virtual void FreeTempMemory(bool full = false);
    virtual bool Disable(bool disable, bool redraw = false);
    void DisableFocus(bool disable = true);
    void MoveTo(int x, int y) { Move(x - m_rect.left, y - m_rect.top); }
    void SetWinBkgndOffset(int x, int y) { m_backgroundOffset = {x, y}; }
    /// With `appliesToTouch`, touch points arrive in screen terms and the offset is taken off them.
    void SetUpdateOffset(int x, int y, bool appliesToTouch = false);

    CONTROL_STATUS GetState() const { return m_state; }
    bool IsHidden() const { return !m_shown; }
    bool IsDisabled() const { return m_state == CONTROL_DISABLED; }

    /// For a control that is a part of another: these are called in place of redrawing and posting.
    void SetRedrawHandler(std::function<void()> handler) { m_redrawHandler = std::move(handler); }
    void SetNotifyHandler(std::function<void(WPARAM code, LPARAM value)> handler);
    /// Draws only the control itself, at its rectangle shifted by `origin`, over what is there.
    void PaintOver(HDC dc, POINT origin);
    /// For a part whose focused look means something else, such as the chosen tab: the owner tells
    /// whether a focus mark is shown, and the part takes no focus from the other controls of the window.
    void LeaveFocusMarkToOwner() { m_marksForOwner = true; }
    /// Redraws, now, the controls of the window that show a focus mark, as a dialog above it opens. False
    /// when one of them can only ask its owner to draw it, who must then draw the window.
    static bool RedrawFocusMarks(HWND window);

protected:
    /// Makes the control valid, shown and normal. Logs under `className` and fails without a parent
    /// or with an empty rectangle. The background context stays the owner's and may be null.
    [[nodiscard]] bool CreateControl(const char* className, HWND parent, const RECT& rect, HDC background,
                                     SIZE backgroundOffset);

    /// Draws the control over its background; `at` is its rectangle in `dc`.
    virtual void Paint(HDC dc, const RECT& at) = 0;
    /// Copies what lies under the control to `at`. Without a background that is black, which an
    /// overlay shows as nothing: only a control drawn into a lent context (an overlay) is wiped so.
    virtual void PaintBackground(HDC dc, const RECT& at);
    /// Whether PaintBackground has a picture of what lies under the control. Without one, a shown
    /// control draws over what its context already holds, and a hidden one leaves its place to its owner.
    virtual bool HasBackground() const;
    /// Touch points are in the owner's coordinates.
    virtual bool HandleMessage(const MSG& msg);
    /// Whether a touch or a key on the control can do anything; a label that posts nothing cannot.
    virtual bool AnswersInput() const { return true; }
    /// Forgets a touch in progress: the control was hidden, disabled or lost the touch to its container.
    virtual void CancelTouch() {}
    /// Whether Paint draws a focus mark now. A control whose focused look is its normal one draws none.
    virtual bool DrawsFocusMark() const { return IsFocusVisible(); }
    /// A window has one focus: the control that takes it has the one that had it give it up (YieldFocusMark).
    void TakeWindowFocus();
    virtual void YieldFocusMark() { Focused(/*focus=*/false, /*redraw=*/true); }
    /// Draws the control where it shows its focus mark; false when it cannot draw itself at once.
    virtual bool RedrawFocusMark();

    /// Shows a change of the control, by whichever way the owner has chosen.
    void Redraw();
    /// While it stands, what this thread draws lands in `dc`, which shows it, unless an outer drawing already
    /// named the context that shows it. A place or mark noted then counts while that context shows it.
    class DrawnInto {
    public:
        explicit DrawnInto(HDC dc);
        ~DrawnInto();
        DrawnInto(const DrawnInto&) = delete;
        DrawnInto& operator=(const DrawnInto&) = delete;

    private:
        bool m_outermost;
    };
    /// After the control has drawn itself, with a focus mark at `rect` (in the window) or without.
    void NoteMark(bool marked, const RECT& rect);
    /// After the control has drawn itself at `rect` (in the window).
    void NotePlace(const RECT& rect);
    /// Runs `paint`, which draws other controls into a context where `at` stands at `inWindow` in the window,
    /// as parts of this one.
    void PaintParts(const RECT& at, const RECT& inWindow, const std::function<void()>& paint) const;
    /// What a pen-down outside the control does to its focus.
    void LoseFocusToTouch();
    /// Composes `area` (owner's coordinates) in the back buffer and copies it to `dc` at `to`.
    bool Present(HDC dc, const RECT& area, POINT to);
    /// Keeps a private copy of what lies under the control now, for a background that will change.
    bool CaptureBackground();
    void Notify(WPARAM code) const { Notify(code, m_messageParam); }
    void Notify(WPARAM code, LPARAM value) const;

    HWND m_parent = 0;
    RECT m_rect;
    CONTROL_STATUS m_state = CONTROL_NORMAL;
    bool m_shown = false;
    bool m_focusDisabled = false;
    bool m_selfUpdateDisabled = false;
    bool m_redrawBackground = true;
    bool m_offsetAppliesToTouch = false;
    bool m_marksForOwner = false;
    HDC m_background = nullptr;
    POINT m_backgroundOffset;
    POINT m_updateOffset;
    UINT m_message = 0;
    LPARAM m_messageParam = 0;
    UINT m_ctnMessage = 0;
    LPARAM m_ctnIndex = 0;
    DcLender m_lender;

private:
    std::unique_ptr<CQV_MemHDC> m_capturedBackground;
    std::unique_ptr<CQV_MemHDC> m_backBuffer;
    std::function<void()> m_redrawHandler;
    std::function<void(WPARAM, LPARAM)> m_notifyHandler;
};

/// A text's colour in each CONTROL_STATUS.
using StateColors = std::array<COLORREF, 4>;

/// The layout's text colours, with the user's own colour for normal text.
StateColors DefaultTextColors();

/// The body of every SafeNewP function: empties the slot, and fills it if Create succeeds.
template <typename T, typename... Arguments>
bool SafeNew(std::unique_ptr<T>& slot, UINT message, const Arguments&... arguments)
{
    slot = std::make_unique<T>();
    if (!slot->Create(arguments...)) {
        slot.reset();
        return false;
    }
    slot->AttachMessage(message);
    return true;
}

} // namespace qv
