// The desktop's sliding tool panel: a title, a list of tools, and a button that slides the panel out of
// view and back. It posts its message with CTL_NOTIFY_CLICK and the item when a tool is tapped.
#pragma once

#include "core/controls/button.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/lists/list_ctrl.h"

/// Rectangles but the first are relative to the panel.
struct EXP_TOOL_PARAM {
    HDC hBkgndDC = nullptr;
    RECT Rect{};
    RECT BkgndRect{};   ///< of the background image
    int SlideWidth = 0; ///< the panel's left part, which slides out of view
    SIZE BkgndOffset{}; ///< of the window within hBkgndDC
    RECT TitleRect{};
    RECT ListRect{};
    DWORD ListMode = 0;  ///< LISTCTRL_MODE; there is never a scroll bar
    SIZE ListItemSize{}; ///< the width counts in a horizontal list
    SIZE ListMargin{};
    int ListIconYMargin = 0;
    SIZE ListIconSize{};
    LISTCTRL_DRAW_FUNC DrawItem{};
    RECT BtnRect{};        ///< while expanded; collapsed, the button is at the panel's left edge
    COLORREF TxtColor = 0; ///< gives way to the user's text colour
    int TitleFontSize = 0;
    int ListFontSize = 0;
    int SlideFrames = 0; ///< with 0 the panel stays as it is
    DWORD SlideFrameDelay = 0;
};

struct EXP_TOOL_RES {
    HMODULE hModule = nullptr;
    GUI_IMAGE Bkgnd{};
    GUI_IMAGE ExpandedBtn{};
    GUI_IMAGE ExpandedBtnFoc{};
    GUI_IMAGE CollapsedBtn{};
    GUI_IMAGE CollapsedBtnFoc{};
    GUI_IMAGE ItemBkgnd{};
    GUI_IMAGE ItemSelBkgnd{};
};

class CQV_CtlExpressTool {
public:
    /// The panel starts expanded.
    [[nodiscard]] bool Create(HWND parent, const EXP_TOOL_PARAM& param, const EXP_TOOL_RES& res);
    void Destroy();
    void FreeTempMemory(bool full = false);
    void AttachMessage(UINT message) { m_message = message; }

    void SetTitle(std::u16string_view title);
    void SetTextColor(COLORREF color);
    bool SetListNumber(int count) { return m_list.SetTotalNumber(count); }
    void SetListFocItem(int index) { m_list.SetFocItem(index); }
    int GetListFocItem() const { return m_list.GetFocItemID(); }

    CONTROL_TYPE GetControlType() const { return CONTROL_EXPRESS_TOOL; }
    RECT GetRect() const { return m_param.Rect; }
    bool IsValid() const { return m_parent != 0; }
    /// Collapsed.
    bool IsHidden() const { return !m_expanded; }
    bool IsUpdating() const { return m_list.IsUpdating(); }

    bool ChangeWinBackground(HDC background);
    void Update(HDC dc = nullptr);
    bool UpdateToHDC(HDC dc, int x, int y);
    /// Slides the panel in or out, and returns when that is done.
    bool Hide(bool collapse);
    /// The same at once, without drawing.
    void SetExpanded(bool expanded);
    /// Keys are never taken.
    bool PreTranslateMessage(MSG& msg);

private:
    [[nodiscard]] bool InitList();
    void InitButton();
    [[nodiscard]] bool CreateSurface(CQV_DDrawHDC& surface, int width, std::string_view caller) const;
    void DrawWinBkgnd(HDC dc, POINT at) const;
    void DrawBkgnd();
    void DrawCartoon(HDC window, int x);

    HWND m_parent = 0;
    UINT m_message = 0;
    bool m_expanded = false;
    EXP_TOOL_PARAM m_param;
    EXP_TOOL_RES m_res;
    std::u16string m_title;
    CQV_DDrawHDC m_background; ///< what lies under the list and the button
    CQV_DDrawHDC m_frame;
    CQV_DDrawHDC m_movingPart;
    CQV_Button m_button;
    CQV_ListCtrl m_list;
};
