// What bars and selectors share: a current step that the user moves by keys and by two end buttons,
// and a title. Each change by the user posts CTL_NOTIFY_CHANGED; a touch that brings the focus posts
// CTL_NOTIFY_PRESS, and each repeat of a held end button CTL_NOTIFY_LONG_PRESS.
#pragma once

#include "core/controls/control.h"
#include "core/controls/input.h"

#include <concepts>
#include <optional>
#include <string>

namespace qv {

class StepControl : public Control {
public:
    DWORD GetCurStep() const { return m_step; }
    /// The variable receives the step whenever the user changes it.
    template <std::integral T>
    void AttachOutputData(T* variable)
    {
        m_output = [variable](DWORD step) { *variable = static_cast<T>(step); };
    }
    void AttachOutputData(std::nullptr_t) { m_output = nullptr; }
    /// Makes the control read-only to the user.
    void DisableModify(bool disable = true) { m_readOnly = disable; }

    void SetTitle(std::u16string_view title) { m_title = title; }
    void SetTextColor(COLORREF normal, COLORREF focused, COLORREF pressed, COLORREF disabled);

protected:
    /// The places a touch can land on.
    enum class Zone { None, Less, More, Body, Title };

    bool HandleMessage(const MSG& msg) override;
    void CancelTouch() override { m_touched = Zone::None; }

    virtual Zone ZoneAt(POINT point) const = 0;
    /// One step up or down, from an end button or a key.
    virtual void Nudge(int direction) = 0;
    /// Follows a touch that began on the body or the title, from pen-down to pen-up.
    virtual void OnTouch(Zone zone, const MSG& msg) = 0;
    /// Called while the control has the focus.
    virtual bool OnKey(const MSG& msg) = 0;
    /// Reports the step that the user has chosen.
    virtual void Changed();

    /// Sets the step as the user would: output, redraw, notification. False when it is the current one.
    bool ChangeStep(DWORD step, bool notify = true);
    bool IsTouched(Zone zone) const { return m_touched == zone; }
    COLORREF TextColor() const;
    /// The plate behind a focused row.
    void PaintFocusPlate(HDC dc, const RECT& at) const;

    DWORD m_step = 0;
    bool m_readOnly = false;
    bool m_takesKeysWithoutFocus = false;
    std::u16string m_title;

private:
    bool OnTouchDown(const MSG& msg);
    bool OnTouchGoingOn(const MSG& msg);

    std::function<void(DWORD)> m_output;
    std::optional<StateColors> m_colors;
    Zone m_touched = Zone::None;
    HoldRepeat m_repeat;
};

} // namespace qv
