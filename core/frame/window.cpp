// The frame's contents and input. Its geometry and drawing are in window_drawing.cpp.
#include "core/frame/window.h"

#include "core/frame/images.h"
#include "core/state/core_param.h"
#include "core/state/messages.h"
#include "core/state/skin_bitmaps.h"
#include "core/util/log.h"
#include "platform/window/message.h"

namespace {

/// The public dialog that every screen opens. A CQV_VolumeBtn asks for another, which only players know.
constexpr LPARAM kVolumePopUp = 302;

struct EdgeButton {
    WINDOW_BUTTON button;
    QV_SIZE CORE_UI::Window::*size;
    WINDOW_TYPE absent;
    WINDOW_TYPE disabled;
    FRAME_IMAGE images;
    UINT message;
};

/// From the left.
constexpr EdgeButton kEdgeButtons[] = {
    {WINDOW_BTN_EXIT, &CORE_UI::Window::EXIT_BTN_SIZE, WINDOW_NO_EXIT_BTN, WINDOW_EXIT_BTN_DISABLED, IMG_WINDOW_EXIT,
     WM_PUB_CLOSE_WND},
    {WINDOW_BTN_HOME, &CORE_UI::Window::HOME_BTN_SIZE, WINDOW_NO_HOME_BTN, WINDOW_HOME_BTN_DISABLED, IMG_WINDOW_HOME,
     WM_PUB_RETURN_HOME},
};

} // namespace

bool CQV_Window::Create(HWND parent, HDC background, UINT type, const WINDOW_ADVPM* advanced)
{
    Destroy();
    const auto& ui = g_pCoreUI->WINDOW;
    const SIZE screen = Core_GetUiParam().lcdSize;
    m_type = type;
    m_look = advanced ? *advanced : WINDOW_ADVPM{};
    const SIZE size{m_look.width > 0      ? m_look.width
                    : Has(WINDOW_ROTATED) ? screen.cy
                                          : screen.cx,
                    Has(WINDOW_ICONBAR) ? ui.ICONBAR_BOTTOM : ui.TITLE_BOTTOM};
    if (!CreateControl("CQV_Window", parent, RECT::Of(size), background, {}))
        return false;

    const bool osd = Has(WINDOW_OSD);
    m_look.titleImage = m_look.titleImage.Or(Core_GetAlphaBmp(osd ? CORE_ABMP_TITLE_BKGND_OSD : CORE_ABMP_TITLE_BKGND));
    m_look.iconBarImage =
        m_look.iconBarImage.Or(Core_GetAlphaBmp(osd ? CORE_ABMP_ICONBAR_BKGND_OSD : CORE_ABMP_ICONBAR_BKGND));
    if (!m_look.titleImage && !m_look.iconBarImage)
        qv::Log("CQV_Window::Create: WARNING: Neither the title nor the icon-bar bitmap is loaded!\r\n");
    if (!BuildBars()) {
        Destroy();
        return false;
    }

    using Keep = qv::BarText::Keep;
    m_content.title = qv::BarText(ui.TITLE_TXT_PARAM);
    m_content.iconBarText = qv::BarText(ui.ICONBAR_TXT_PARAM, Has(WINDOW_PATH_TEXT) ? Keep::End : Keep::Beginning);
    m_content.infoText = qv::BarText(ui.ICONBAR_TXT_PARAM);
    if (Has(WINDOW_NO_TIME))
        m_content.topBar.LeaveOut(TOPBAR_TIME);
    if (Has(WINDOW_MUSIC_PLAYER))
        m_content.topBar.LeaveOut(TOPBAR_MUSIC_PLAYING);
    if (!Core_IsNoTouchUi())
        CreateTitleButtons();
    ArrangeIconBar();
    return true;
}

void CQV_Window::Destroy()
{
    m_content = {};
    m_bars.Destroy();
    m_topBarFrozen = false;
    Control::Destroy();
}

std::unique_ptr<CQV_Button> CQV_Window::MakeButton(const RECT& rect, const BUTTON_RES& res, UINT message, LPARAM lParam)
{
    std::unique_ptr<CQV_Button> button;
    if (rect.IsEmpty() || !CQV_Button::SafeNewPButton(button, m_parent, {.rect = rect}, &res))
        return nullptr;
    button->AttachMessage(message, lParam);
    button->DisableFocus();
    button->SetRedrawHandler([this, shown = button.get()] { ShowOnScreen(shown->GetRect()); });
    return button;
}

void CQV_Window::CreateTitleButtons()
{
    int left = 0;
    for (const EdgeButton& row : kEdgeButtons) {
        if (Has(row.absent))
            continue;
        const SIZE size = g_pCoreUI->WINDOW.*row.size;
        auto& button = m_content.titleButtons[row.button];
        button = MakeButton(RECT::At({left, (TitleBar().Height() - size.cy) / 2}, size), qv::FrameButtonRes(row.images),
                            row.message);
        if (button) {
            button->Disable(Has(row.disabled));
            left += size.cx;
        }
    }
    if (Has(WINDOW_VOLUME_BTN)) {
        m_content.titleButtons[WINDOW_BTN_VOLUME] =
            MakeButton(m_content.topBar.ItemRect(TitleBar(), TOPBAR_VOLUME), qv::FrameButtonRes(IMG_WINDOW_VOLUME),
                       WM_PUB_POP_PUB_DLG, kVolumePopUp);
    }
}

bool CQV_Window::AddIconBarBtn(SIZE size, bool atLeft, UINT message, const BUTTON_RES& res)
{
    if (!IsValid() || !Has(WINDOW_ICONBAR) || m_content.iconBarButtons.size() >= kMostIconBarButtons)
        return false;
    auto button = MakeButton(RECT::Of(size), res, message);
    if (!button)
        return false;
    m_content.iconBarButtons.push_back({std::move(button), atLeft});
    ArrangeIconBar();
    return true;
}

bool CQV_Window::DisableIconBarBtn(UINT message, bool disable, bool redraw)
{
    bool found = false;
    for (const auto& entry : m_content.iconBarButtons) {
        if (entry.button->GetMessageID() == message) {
            entry.button->Disable(disable, redraw);
            found = true;
        }
    }
    return found;
}

std::vector<CQV_Button*> CQV_Window::Buttons() const
{
    std::vector<CQV_Button*> buttons;
    for (const auto& button : m_content.titleButtons) {
        if (button)
            buttons.push_back(button.get());
    }
    for (const auto& entry : m_content.iconBarButtons)
        buttons.push_back(entry.button.get());
    return buttons;
}

bool CQV_Window::HasTitleButton(WINDOW_BUTTON button) const
{
    return button < WINDOW_BTN_COUNT && m_content.titleButtons[button];
}

void CQV_Window::AttachExitBtnMessage(UINT message, LPARAM lParam)
{
    if (HasTitleButton(WINDOW_BTN_EXIT))
        m_content.titleButtons[WINDOW_BTN_EXIT]->AttachMessage(message, lParam);
}

void CQV_Window::SetBtnResource(WINDOW_BUTTON button, HMODULE module, GUI_IMAGE normal, GUI_IMAGE focused,
                                GUI_IMAGE pressed)
{
    if (HasTitleButton(button))
        m_content.titleButtons[button]->SetResource(BUTTON_RES{module, normal, focused, pressed});
}

void CQV_Window::SetTitleText(std::u16string_view text, bool alsoIconBar)
{
    m_content.title.Set(text);
    if (alsoIconBar)
        m_content.iconBarText.Set(text);
}

void CQV_Window::SetIconBarText(std::u16string_view text, bool redraw)
{
    (Has(WINDOW_ICONBAR) ? m_content.iconBarText : m_content.title).Set(text);
    if (redraw)
        ShowOnScreen(AreaRect(WINDOW_AREA_ICONBAR_TEXT));
}

void CQV_Window::SetTextColor(COLORREF title, COLORREF iconBar)
{
    m_content.title.SetColor(title);
    m_content.iconBarText.SetColor(iconBar);
    m_content.infoText.SetColor(iconBar);
}

void CQV_Window::SetTitleIcon(HMODULE module, GUI_IMAGE image, const RECT& rect)
{
    m_content.titleIcon = {module, image, rect};
}

void CQV_Window::SetIconBarInfo(HMODULE module, GUI_IMAGE image, const RECT& iconRect, int textWidth)
{
    m_content.infoIcon = {module, image, iconRect};
    m_content.infoTextWidth = textWidth;
    ArrangeIconBar();
}

void CQV_Window::SetIconBarInfoText(std::u16string_view text, bool redraw)
{
    m_content.infoText.Set(text);
    if (redraw)
        ShowOnScreen(AreaRect(WINDOW_AREA_ICONBAR_INFO));
}

void CQV_Window::SetIconBarIconRight(int x)
{
    m_content.iconRight = x;
    ArrangeIconBar();
}

void CQV_Window::OnlyShowBatteryIcon()
{
    m_content = {};
    m_content.onlyBattery = true;
    m_content.topBar.LeaveOutAllBut(TOPBAR_BATTERY);
    BuildBars();
}

bool CQV_Window::ScrollText()
{
    if (m_content.title.Advance())
        ShowOnScreen(TitleTextRect());
    if (m_content.iconBarText.Advance())
        ShowOnScreen(IconBarTextRect());
    return m_content.title.IsTooWide() || m_content.iconBarText.IsTooWide();
}

bool CQV_Window::PreTranslateMessage(MSG& msg)
{
    if (msg.message != WM_PUB_TOPBAR_UPDATE)
        return Control::PreTranslateMessage(msg);

    CQV_TopBar::HandleUpdate(msg.wParam, msg.lParam);
    // Also for an unchanged value, which is how the clock ticks. Items that come and go resize the title.
    if (!m_topBarFrozen)
        ShowOnScreen(m_content.onlyBattery ? AreaRect(WINDOW_AREA_TOPBAR) : TitleBar());
    return true;
}

bool CQV_Window::HandleMessage(const MSG& msg)
{
    if (!PUB_IsTouchMessage(msg))
        return false;
    MSG touch = msg;
    touch.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - GetPosition());
    return CQV_Button::BtnListPreTranslateMessage(Buttons(), touch);
}
