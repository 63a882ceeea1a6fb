// The behaviour that buttons and icons share: a caption, and being pressed by touch or by the OK key.
//
// Notifications: CTL_NOTIFY_PRESS when a touch gives it the focus, CTL_NOTIFY_CLICK on release,
// CTL_NOTIFY_CANCEL when a reported press ends outside; and with long-press counts,
// CTL_NOTIFY_LONG_PRESS while it is held and CTL_NOTIFY_LONG_PRESS_END in place of the click.
#pragma once

#include "core/controls/control.h"
#include "core/controls/input.h"

#include <optional>
#include <string>

namespace qv {

class PushControl : public Control {
public:
    virtual void SetText(std::u16string_view text, bool redraw = false);
    const std::u16string& GetText() const { return m_text; }
    void SetTextColor(COLORREF color) { SetTextColor(color, color, color, color); }
    void SetTextColor(COLORREF normal, COLORREF focused, COLORREF pressed, COLORREF disabled);
    void SetTextFontSize(int size) { m_fontSize = size; }
    /// DrawText flags.
    void SetTextFormat(UINT format) { m_textFormat = format; }
    /// The caption's distance from the left edge.
    void SetTextXBegin(int x) { m_textBegin = x; }

    /// In long-press ticks. A first delay of 0, as at the start, means no repeating.
    void SetTouchLongPressCount(int firstDelay, int interval) { m_repeat = HoldRepeat(firstDelay, interval); }
    /// Keeps the focus when a touch leaves the control or lands elsewhere.
    void DisableAutoUnfocus(bool disable = true) { m_keepsFocus = disable; }
    /// Reports every press, even if it has the focus already or cannot take it.
    void AlwaysSendFocusMsg(bool always = true) { m_reportsEveryPress = always; }

protected:
    bool HandleMessage(const MSG& msg) override;
    void CancelTouch() override;
    /// The user has chosen the control.
    virtual void Click();
    /// The state to draw: a control that takes no focus still looks pressed under the finger.
    /// A focus that its window does not show now looks normal.
    CONTROL_STATUS Look() const
    {
        if (m_touch == Touch::Inside)
            return CONTROL_PRESSED;
        return m_state == CONTROL_FOCUSED && !IsFocusVisible() ? CONTROL_NORMAL : m_state;
    }

    std::u16string m_text;
    /// Unset until the owner chooses; the control's own defaults apply then.
    std::optional<StateColors> m_colors;
    std::optional<int> m_fontSize;
    std::optional<UINT> m_textFormat;
    int m_textBegin = 0;
    /// A tap that gives the focus does no more than that.
    bool m_focusBeforeClick = false;

private:
    enum class Touch { None, Inside, Outside };

    bool OnTouchDown(POINT point);
    bool OnTouchMove(POINT point);
    bool OnTouchUp(POINT point);
    bool OnOkKey(const MSG& msg);

    Touch m_touch = Touch::None;
    HoldRepeat m_repeat;
    bool m_keepsFocus = false;
    bool m_reportsEveryPress = false;
    bool m_focusedByTouch = false;
};

} // namespace qv
