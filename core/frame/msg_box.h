// A message box: a text with up to three buttons. Each button posts the attached message with a CTL_NOTIFY_ code
// in wParam and its index in lParam. The owner's timer drives the count-down.
#pragma once

#include "core/controls/button.h"
#include "core/util/countdown.h"

/// The style word: one choice from each group.
enum MSGBOX_STYLE : UINT {
    MSGBOX_ICON_WARNING = 0x1,
    MSGBOX_ICON_QUESTION = 0x2,
    MSGBOX_ICON_ERROR = 0x3,
    MSGBOX_ICON_INFO = 0x4,
    MSGBOX_ICON_MASK = 0xF,

    MSGBOX_OK = 0x00,
    MSGBOX_OK_CANCEL = 0x10,
    MSGBOX_RETRY_CANCEL = 0x20,
    MSGBOX_YES_NO = 0x30,
    MSGBOX_YES_NO_CANCEL = 0x40,
    /// No button shows; a tap or a key acknowledges the box.
    MSGBOX_NOTICE = 0x50,
    MSGBOX_BUTTONS_MASK = 0xF0,

    MSGBOX_TEXT_LEFT = 0x100,

    MSGBOX_LARGE = 0x1000,
    MSGBOX_FULL_SCREEN = 0x2000,
    MSGBOX_SIZE_MASK = 0x3000,

    // The three times of MSGBOX.DISAPPEAR_TIME.
    MSGBOX_CLOSE_SOON = 0x4000,
    MSGBOX_CLOSE_LATER = 0x8000,
    MSGBOX_CLOSE_LAST = 0xC000,
    MSGBOX_COUNTDOWN_MASK = 0xC000,

    // With neither, the focus starts on the first button, or in a box that closes by itself on the last.
    MSGBOX_FOCUS_FIRST = 0x10000,
    MSGBOX_FOCUS_SECOND = 0x20000,
};

/// Button indexes are places: two buttons are the left and the right one, and a single one is the middle.
enum MSGBOX_BUTTON { MSGBOX_BTN_LEFT, MSGBOX_BTN_MIDDLE, MSGBOX_BTN_RIGHT, MSGBOX_BTN_COUNT };

struct MSGBOX_PARAM {
    /// Copied by Create, so it may be the screen's and may go afterwards.
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
    RECT rect;
    UINT style = MSGBOX_OK;
};

class CQV_MsgBox : public qv::Control {
public:
    [[nodiscard]] bool Create(HWND parent, const MSGBOX_PARAM& param);
    void Destroy() override;

    /// The layout's size for the style. With a text, a box that would be too low for it grows as far as the screen
    /// allows, and a large box shrinks to it, down to the small box's height. A text that still does not fit is
    /// drawn smaller.
    static SIZE CalcSize(UINT style, std::u16string_view text = {}, bool rotated = false);

    /// Lasts through Create and Destroy.
    void SetText(std::u16string_view text) { m_text = text; }
    const std::u16string& GetText() const { return m_text; }

    /// IDOK, IDCANCEL, IDRETRY, IDYES or IDNO; -1 when there is no such button or no box.
    int GetRetValByButton(LPARAM index) const;
    int GetFocusedBtnID() const;

    /// In milliseconds; 0 while the box is hidden. Any input on the box starts it anew.
    DWORD GetCountDown() const { return IsHidden() ? 0 : m_countDown.Left(); }
    /// Returns what is left.
    DWORD CountDown(DWORD elapsedMs);

    CONTROL_TYPE GetControlType() const override { return CONTROL_MSGBOX; }

protected:
    /// Makes the style's buttons for the present rectangle and starts its count-down.
    void ApplyStyle(UINT style);

    void Paint(HDC dc, const RECT& at) override;
    bool HandleMessage(const MSG& msg) override;
    void CancelTouch() override { m_touched = false; }

private:
    void PaintText(HDC dc, RECT area);
    bool OnKey(const MSG& msg);
    bool OnTouch(const MSG& msg);
    bool HasButtons() const;

    std::u16string m_text;
    UINT m_style = MSGBOX_OK;
    std::array<std::unique_ptr<CQV_Button>, MSGBOX_BTN_COUNT> m_buttons;
    qv::Countdown m_countDown;
    bool m_touched = false;
};
