#include "apppub/frame/setting_screen.h"

#include "apppub/pub/pub_resources.h"
#include "core/controls/input.h"
#include "core/state/core_ui.h"

namespace qv {

namespace {

constexpr std::array<std::string_view, 3> kButtonTexts{"DEF_VALUE", "OK", "CANCEL"};

bool ButtonsStandInARow()
{
    return g_PubUI.SYSMNG.BTN_GAP.cx != 0;
}

POINT FirstButtonPlace(SIZE button)
{
    const auto& ui = g_PubUI.SYSMNG;
    const SIZE screen = g_PubUI.LCD.SIZE;
    if (ButtonsStandInARow())
        return {(screen.cx - 2 * ui.BTN_GAP.cx - button.cx) / 2, ui.BTN_Y};
    const int margin = ui.BTN_END_MARGIN.cy;
    return {ui.BTN_X, screen.cy - margin + (margin > ui.BTN_BAR_CY ? (margin - ui.BTN_BAR_CY) / 2 : -ui.BTN_BAR_CY)};
}

} // namespace

UINT SettingScreen::FilterFlags() const
{
    return g_AppConfig.KEY_TRANS.SETTING_EXCH_DIR[KEY_TRANS_PARAM::kSettingPages] ? PRETRANS_TURN_DIRECTIONS : 0u;
}

void SettingScreen::DrawBackground()
{
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &g_PubUI.SYSMNG.CLIENT_RECT, g_PubUI.SYSMNG.DLG_BKGND_STYLE);
}

bool SettingScreen::InitContainer(RECT area, UINT message)
{
    if (ButtonsStandInARow())
        area.bottom = std::min<LONG>(area.bottom, g_PubUI.SYSMNG.BTN_Y);
    else
        area.right = std::min<LONG>(area.right, g_PubUI.SYSMNG.BTN_X);
    if (!m_container.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = area, .style = CONTAINER_OPAQUE_TO_TOUCH}))
        return false;
    m_container.AttachMessage(message);
    return true;
}

bool SettingScreen::InitButton()
{
    const std::array messages{m_messages.defaults, m_messages.ok, m_messages.cancel};
    const SIZE size = g_pCoreUI->BTN.DEF_BTN_SIZE, gap = g_PubUI.SYSMNG.BTN_GAP;
    RECT rect = RECT::At(FirstButtonPlace(size), size);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (!m_buttons[i].Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rect}))
            return false;
        m_buttons[i].SetText(g_pPubLangIni->ReadText("BUTTON", kButtonTexts[i]));
        m_buttons[i].AttachMessage(messages[i]);
        rect = ButtonsStandInARow() ? rect.Offset(gap.cx, 0) : rect.Offset(0, gap.cy);
    }
    return true;
}

void SettingScreen::DrawContent(HDC dc)
{
    for (CQV_CtnControl* control : Controls())
        control->Update(dc);
}

bool SettingScreen::HandleMessage(MSG& msg)
{
    if (PUB_IsKeyMessage(msg)) {
        const bool confirms = IsOkKey(msg.wParam) && msg.wParam != g_AppConfig.KEY_MAPPING.TXTSEL_POP_KEY;
        if (msg.wParam == APP_KEY_UP || msg.wParam == APP_KEY_DOWN) {
            MoveFocus(msg.wParam == APP_KEY_DOWN);
            return true;
        }
        if (msg.wParam == APP_KEY_ESC || (confirms && m_container.HasControlFocused())) {
            PostMessage(confirms ? m_messages.ok : m_messages.cancel);
            return true;
        }
        if (const int side = ArrowDirection(msg.wParam); side != 0 && !m_container.HasControlFocused())
            return CQV_Button::BtnListMoveFocus(m_buttons, /*forward=*/side > 0);
    }
    return CTLLST_PreTranslateMessage(Controls(), msg);
}

void SettingScreen::MoveFocus(bool forward)
{
    if (m_container.HasControlFocused() && m_container.MoveFocus(forward ? 1 : -1, false))
        return;
    CTLLST_MoveFocus(Controls(), forward);
    if (!forward && m_container.HasControlFocused())
        m_container.ChangeFocus(m_container.GetControlCount() - 1);
}

} // namespace qv
