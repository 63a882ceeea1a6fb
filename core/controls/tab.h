// A row or column of buttons, one of which is the chosen tab. Choosing another posts
// CTL_NOTIFY_PRESS with its index. The arrow keys choose while the row itself has the focus.
#pragma once

#include "core/controls/button.h"

struct TAB_PARAM {
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
};

class CQV_Tab : public qv::Control {
public:
    /// `res` serves the tabs that bring no pictures of their own; without it they have the default look.
    [[nodiscard]] bool Create(HWND parent, const TAB_PARAM& param, const BUTTON_RES* res = nullptr);
    void Destroy() override;

    /// The row's rectangle grows to hold the tab.
    bool AddButton(const RECT& rect, std::u16string_view caption = {}, const BUTTON_RES* res = nullptr,
                   int* index = nullptr);
    int GetButtonCount() const { return static_cast<int>(m_tabs.size()); }
    bool SetButtonText(int index, std::u16string_view text);
    // For every tab, present and future.
    void SetTextFormat(UINT format) { m_textFormat = format; }
    void SetTextXBegin(int x) { m_textBegin = x; }
    void SetTextColor(COLORREF normal, COLORREF focused, COLORREF pressed, COLORREF disabled);

    /// Chooses a tab without notifying.
    bool SetFocusedButton(int index, bool redraw = true);
    /// -1 while none is chosen.
    int GetFocusedButtonID() const { return m_chosen; }
    /// Chooses the next or previous tab, wrapping round, and notifies.
    bool MoveFocus(bool forward);

    void Move(int dx, int dy) override;
    CONTROL_TYPE GetControlType() const override { return CONTROL_TAB; }

protected:
    void Paint(HDC dc, const RECT& at) override;
    bool DrawsFocusMark() const override;
    bool HandleMessage(const MSG& msg) override;

private:
    bool Choose(int index);

    BUTTON_RES m_res;
    std::vector<std::unique_ptr<CQV_Button>> m_tabs;
    int m_chosen = -1;
    bool m_touched = false;
    std::optional<UINT> m_textFormat;
    int m_textBegin = 0;
    std::optional<qv::StateColors> m_colors;
};
