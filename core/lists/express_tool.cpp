/*
 * Runs a panel with a title, an item list and a button that slides the panel in and out at the
 * left edge. Title and panel image are kept ready in m_background, over which the list and button
 * are painted. Update() composes everything in m_frame before it reaches the window, and Hide()
 * animates with m_movingPart, a snapshot of the expanded panel. Touches pass through
 * PreTranslateMessage(), which shifts them into the panel's coordinates. Create() must succeed
 * before anything can be drawn.
 */
#include "core/lists/express_tool.h"

#include "core/lists/drawing.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/window/message.h"

namespace {

constexpr UINT kButtonMessage = 1145;
constexpr UINT kListMessage = 1146;
static_assert(kButtonMessage == 0x479);
static_assert(kListMessage == 0x47A);

} // namespace

bool CQV_CtlExpressTool::Create(HWND parent, const EXP_TOOL_PARAM& param, const EXP_TOOL_RES& res)
{
    // Create() may be called again; whatever an earlier call made is released first.
    Destroy();
    if (!parent) {
        qv::Log("CQV_CtlExpressTool::Create: Wrong parameter, parentWnd/pUIParam/pResParam is NULL!\r\n");
        return false;
    }
    if (param.Rect.IsEmpty()) {
        qv::Log("CQV_CtlExpressTool::Create: Wrong parameter, Width/Height is 0!\r\n");
        return false;
    }

    m_parent = parent;
    m_param = param;
    m_res = res;
    m_expanded = true;
    // The surface has to exist before the list, which is given its DC. The button is made later,
    // and its failure is logged without failing Create().
    if (!CreateSurface(m_background, param.Rect.Width(), "CQV_CtlExpressTool::CreateBkgndHDC") || !InitList()) {
        Destroy();
        return false;
    }
    InitButton();
    // Besides setting the list's colours, this paints m_background for the first time.
    SetTextColor(param.TxtColor);
    return true;
}

bool CQV_CtlExpressTool::InitList()
{
    // The two parts of the margin are spread over six: left and right take the first, both ends of
    // the list the second.
    const auto [sides, ends] = m_param.ListMargin;
    // The cells of a row are narrow, and their texts need all of them.
    const CORE_UI::ListCtrl skin = m_param.ListMode & LISTCTRL_HORIZONTAL ? CORE_UI::ListCtrl{} : g_pCoreUI->LSTCTL;
    const LISTCTRL_PARAM param{.hBkgndDC = m_background.GetHdc(),
                               .ItemCY = m_param.ListItemSize.cy,
                               .Mode = m_param.ListMode | LISTCTRL_SCRBAR_NEVER,
                               .Rect = m_param.ListRect};
    const LISTCTRL_ADVPM look{.Margins = {sides, sides, 0, sides, ends, ends},
                              .ContentXMargin = skin.CONTENT_XMARGIN,
                              .IconYMargin = m_param.ListIconYMargin,
                              .IconXMargin = skin.ICON_XMARGIN,
                              .TextXMargin = skin.TEXT_XMARGIN,
                              .ItemWidth = m_param.ListItemSize.cx,
                              .MarginsGiven = true,
                              .hModule = m_res.hModule,
                              .NorItemImage = m_res.ItemBkgnd,
                              .SelItemImage = m_res.ItemSelBkgnd};
    if (!qv::Succeeded(m_list.Create(m_parent, param, &look),
                       "CQV_CtlExpressTool::InitList:m_ItemList.Create() return FALSE!\r\n"))
        return false;
    // This number lets PreTranslateMessage() tell the list's notifications from the button's.
    m_list.AttachMessage(kListMessage);
    m_list.RegisterDrawItemCBFunc(m_param.DrawItem);
    m_list.SetTextFontSize(m_param.ListFontSize, m_param.ListFontSize);
    m_list.SetTextFormat(DT_CENTER | DT_SINGLELINE);
    m_list.SetIconRes(GUI_RES_ID, m_res.hModule);
    m_list.SetIconSize(m_param.ListIconSize);
    m_list.DisableTurnPage(false);
    // List and button have rectangles relative to the panel; the offset adds the panel's place in
    // the window when they draw there themselves.
    m_list.SetUpdateOffset(m_param.Rect.left, m_param.Rect.top);
    // The panel is for the finger alone: the keys stay with the window's own focus, which keeps its mark.
    m_list.ShowFocus(false);
    m_list.LeaveFocusMarkToOwner();
    return true;
}

void CQV_CtlExpressTool::InitButton()
{
    BUTTON_RES res{.module = m_res.hModule};
    CQV_Button::InitButtonRes(res, m_res.ExpandedBtn, m_res.ExpandedBtnFoc);
    if (!m_button.Create(m_parent, {.bkgndDC = m_background.GetHdc(), .rect = m_param.BtnRect}, &res)) {
        qv::Log("CQV_CtlExpressTool::InitButton:m_StretchBtn.Create() FALSE!\r\n");
        return;
    }
    m_button.AttachMessage(kButtonMessage);
    m_button.SetUpdateOffset(m_param.Rect.left, m_param.Rect.top);
    m_button.DisableFocus();
}

bool CQV_CtlExpressTool::CreateSurface(CQV_DDrawHDC& surface, int width, std::string_view caller) const
{
    return surface.Create(m_parent, width, m_param.Rect.Height(), caller);
}

// The list and the button are destroyed before m_background, whose DC they were given.
void CQV_CtlExpressTool::Destroy()
{
    FreeTempMemory(true);
    m_list.Destroy();
    m_button.Destroy();
    m_background.Destroy();
    m_parent = 0;
}

// Both surfaces serve only as scratch space: Update() and Hide() create them again when needed.
void CQV_CtlExpressTool::FreeTempMemory(bool full)
{
    m_list.FreeTempMemory(full);
    m_frame.Destroy();
    m_movingPart.Destroy();
}

void CQV_CtlExpressTool::SetTitle(std::u16string_view title)
{
    m_title = title;
    DrawBkgnd();
}

void CQV_CtlExpressTool::SetTextColor(COLORREF color)
{
    // The colour is stored unresolved, and Core_GetSysColor() is applied again whenever the title
    // is drawn.
    m_param.TxtColor = color;
    m_list.SetTextColor(Core_GetSysColor(color), Core_GetSysColor(color));
    DrawBkgnd();
}

bool CQV_CtlExpressTool::ChangeWinBackground(HDC background)
{
    // Only the handle is kept, and later redraws copy from it again, so the DC has to stay valid
    // while the panel uses it.
    m_param.hBkgndDC = background;
    DrawBkgnd();
    return IsValid();
}

void CQV_CtlExpressTool::DrawWinBkgnd(HDC dc, POINT at) const
{
    // BkgndOffset leads from window to wallpaper coordinates: a panel at 100,50 with an offset of
    // 0,20 copies from 100,70.
    const RECT under = m_param.Rect.Offset(m_param.BkgndOffset.cx, m_param.BkgndOffset.cy);
    qv::CopyBackground(dc, RECT::At(at, under.Size()), m_param.hBkgndDC, under.TopLeft());
}

void CQV_CtlExpressTool::DrawBkgnd()
{
    if (!IsValid())
        return;
    // Held while the surface is repainted, because the list draws on top of the same pixels.
    const auto lock = m_list.LockDrawing();
    const HDC dc = m_background.GetHdc();
    DrawWinBkgnd(dc, {});
    if (!m_expanded) {
        // Collapsed, only the button's area shows the panel image; the rest stays wallpaper. The
        // image moves left by the button's expanded position, so the piece that lay under the
        // button is still under it at x = 0.
        const qv::ScopedClip underButton(dc, m_button.GetRect());
        qv::FillImage(dc, m_param.BkgndRect.Offset(-m_param.BtnRect.left, 0), m_res.hModule, m_res.Bkgnd);
        return;
    }
    qv::FillImage(dc, m_param.BkgndRect, m_res.hModule, m_res.Bkgnd);
    CTL_DrawText(dc, m_title, m_param.TitleRect, Core_GetSysColor(m_param.TxtColor), m_param.TitleFontSize,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Paints from back to front: background, then the list if expanded, then the button. x and y are
// the panel's corner in the target, so the same code serves both the window and an off-screen
// frame.
bool CQV_CtlExpressTool::UpdateToHDC(HDC dc, int x, int y)
{
    if (!IsValid()) {
        qv::Log("CQV_CtlExpressTool::UpdateToHDC Parameter invalid!\r\n");
        return false;
    }
    const qv::DcLender none;
    const qv::OutputDc target(m_parent, none, dc);
    qv::CopyOut(target, {x, y}, m_background, m_background.Bounds());
    if (m_expanded)
        m_list.UpdateToHDC(target, x + m_list.GetLeft(), y + m_list.GetTop());
    m_button.PaintOver(target, {x, y});
    return true;
}

void CQV_CtlExpressTool::Update(HDC dc)
{
    if (!IsValid())
        return;
    // Composing off screen lets the window change in one copy. Without a surface the parts are
    // painted straight to the target instead.
    if (!CreateSurface(m_frame, m_param.Rect.Width(), "CQV_CtlExpressTool::Update")) {
        UpdateToHDC(dc, m_param.Rect.left, m_param.Rect.top);
        return;
    }
    UpdateToHDC(m_frame.GetHdc(), 0, 0);
    const qv::DcLender none;
    qv::CopyOut(qv::OutputDc(m_parent, none, dc), m_param.Rect.TopLeft(), m_frame, m_frame.Bounds());
}

void CQV_CtlExpressTool::SetExpanded(bool expanded)
{
    m_expanded = expanded;
    // The button moves before DrawBkgnd() runs, which clips to the button's current rectangle.
    m_button.MoveTo(expanded ? m_param.BtnRect.left : 0, m_param.BtnRect.top);
    if (expanded)
        m_button.SetResource(m_res.ExpandedBtn, m_res.ExpandedBtnFoc);
    else
        m_button.SetResource(m_res.CollapsedBtn, m_res.CollapsedBtnFoc);
    DrawBkgnd();
}

bool CQV_CtlExpressTool::Hide(bool collapse)
{
    if (!IsValid() || m_param.SlideFrames <= 0)
        return false;
    // Already in the wanted state counts as success, with no animation.
    if (collapse == IsHidden())
        return true;
    if (!CreateSurface(m_frame, m_param.Rect.Width(), "CQV_CtlExpressTool::Hide: m_TempHDC")
        || !CreateSurface(m_movingPart, m_param.SlideWidth, "CQV_CtlExpressTool::Hide: m_AutoHDC"))
        return false;

    m_list.StopAutoDraging();
    // Both directions slide the expanded look, so it is set and captured even when the panel is
    // about to open.
    SetExpanded(true);
    UpdateToHDC(m_movingPart.GetHdc(), 0, 0);

    const int distance = m_param.BtnRect.left;
    const qv::WindowDC window(m_parent);
    for (int frame = 1; frame < m_param.SlideFrames; ++frame) {
        // With a distance of 200 and 5 frames, travelled is 40, 80, 120, 160. Collapsing draws at
        // -40 to -160, expanding at -160 to -40. The end position is left to the Update() after
        // the loop, so a single frame means no sliding at all.
        const int travelled = frame * distance / m_param.SlideFrames;
        DrawCartoon(window, collapse ? -travelled : travelled - distance);
        Sleep(m_param.SlideFrameDelay);
    }

    SetExpanded(!collapse);
    Update();
    return true;
}

// x is the shift of the whole panel, zero or negative. The snapshot goes on last and covers what
// was painted beneath it, as far as its width reaches.
void CQV_CtlExpressTool::DrawCartoon(HDC window, int x)
{
    const HDC dc = m_frame.GetHdc();
    DrawWinBkgnd(dc, {});
    // What lies right of the moving part is blended afresh, so that the wallpaper stands still behind it.
    qv::FillImage(dc, m_param.BkgndRect.Offset(x, 0), m_res.hModule, m_res.Bkgnd);
    m_button.PaintOver(dc, {x, 0});
    qv::CopyOut(dc, {x, 0}, m_movingPart, m_movingPart.Bounds());
    qv::CopyOut(window, m_param.Rect.TopLeft(), m_frame, m_frame.Bounds());
}

bool CQV_CtlExpressTool::PreTranslateMessage(MSG& msg)
{
    // Timer and key messages are left to others, as the panel takes no key focus.
    if (!IsValid() || msg.message == WM_TIMER || PUB_IsKeyMessage(msg))
        return false;
    if (msg.message == kButtonMessage && msg.wParam == CTL_NOTIFY_CLICK) {
        // Passing the current state toggles it: an expanded panel collapses, a collapsed one
        // opens.
        Hide(m_expanded);
        return true;
    }
    if (msg.message == kListMessage && (msg.wParam == CTL_NOTIFY_CHANGED || msg.wParam == CTL_NOTIFY_CLICK)) {
        // The owner hears of a change and of a click alike as a click with the item's index, and
        // only if a message number is set.
        if (m_message != 0)
            PostMessage(m_parent, m_message, CTL_NOTIFY_CLICK, GetListFocItem());
        return true;
    }

    // Works on a copy, so that msg keeps its window coordinates for whoever handles it next.
    MSG inside = msg;
    if (PUB_IsTouchMessage(msg) || msg.message == WM_PUB_TOUCH_LONG_PRESS)
        inside.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - m_param.Rect.TopLeft());
    // The button is asked first, and a collapsed panel passes nothing to its unseen list.
    return m_button.PreTranslateMessage(inside) || (m_expanded && m_list.PreTranslateMessage(inside));
}
