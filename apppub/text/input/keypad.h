// The soft keypad. It draws into its parent's window and posts the attached message with CTL_NOTIFY_PRESS
// when a key goes down, and with CTL_NOTIFY_CLICK when it is to be typed: the owner then calls GetLastKeyText.
#pragma once

#include "apppub/text/input/key_layout.h"
#include "core/controls/ctn_control.h"
#include "core/graphics/ddraw_hdc.h"

class CQV_Keypad {
public:
    [[nodiscard]] bool Create(HWND parent, INPUT_METHOD method, const RECT& rect);
    void Destroy() { *this = {}; }
    void AttachMessage(UINT message) { m_message = message; }
    /// Does not draw. False when the layout's picture cannot be had; its keys work nevertheless.
    bool SetInputMethod(INPUT_METHOD method);

    /// Takes touches, and the long-press ticks that repeat a held backspace.
    bool PreTranslateMessage(const MSG& msg);
    /// With shift applied. The shift key gives nothing: asking for its text is what turns shift on or off.
    std::u16string GetLastKeyText();
    /// Lets go of a held key without typing it; false when none was held.
    bool Unfocus(bool redraw = true);

    /// A null context means the parent's.
    void Update(HDC dc = nullptr) const;
    bool UpdateToHDC(HDC dc, int x, int y) const;
    void Move(int dx, int dy) { m_rect = m_rect.Offset(POINT{dx, dy}); }

    bool IsValid() const { return m_parent != 0; }
    INPUT_METHOD GetInputMethod() const { return m_method; }
    RECT GetRect() const { return m_rect; }
    CONTROL_STATUS GetState() const { return m_held ? CONTROL_PRESSED : CONTROL_NORMAL; }
    CONTROL_TYPE GetControlType() const { return CONTROL_KEYPAD; }

private:
    [[nodiscard]] bool CreateBkgndHDC(HWND parent);
    bool OnPenDown(POINT point);
    bool OnPenUp(POINT point);
    bool OnLongPressTick();
    void UpdateKey(const qv::KeypadKey& key) const;
    void Post(WPARAM code) const;

    HWND m_parent = 0;
    RECT m_rect;
    UINT m_message = 0;
    INPUT_METHOD m_method = INPUT_METHOD_ENGLISH;
    qv::KeyLayout m_layout;
    CQV_DDrawHDC m_normal;
    CQV_DDrawHDC m_pressed;

    /// It outlasts the touch, since the owner asks for its text afterwards.
    qv::KeypadKey m_lastKey;
    bool m_held = false;
    bool m_shift = false;
    int m_ticksToRepeat = 0;
    int m_repeats = 0;
};
