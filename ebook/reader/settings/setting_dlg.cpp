#include "ebook/reader/settings/setting_dlg.h"

#include "core/controls/input.h"
#include "core/state/core_ui.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/paper.h"
#include "ebook/reader/texts.h"
#include "platform/graphics/scoped.h"

using namespace qv::ebook;

namespace {

constexpr qv::DialogTraits kTraits{
    .name = "CQV_EBookSettingDlg",
    .title = u"CQV_EBookSettingDlg",
    .slideId = IDD_EBOOK_SETTING,
    .closeResult = IDCANCEL,
};

struct Button {
    std::string_view key;
    UINT message;
};

constexpr Button kButtons[] = {{"DEF_VALUE", WM_EBKSET_DEF_VALUE}, {"OK", WM_EBKSET_OK}, {"CANCEL", WM_EBKSET_CANCEL}};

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

CQV_EBookSettingDlg::CQV_EBookSettingDlg(const EBOOK_SETTING& settings, DWORD address, HWND parent)
    : Screen(kTraits, parent), m_settings(settings), m_oldFontSizeId(settings.FONT_SIZE_ID), m_address(address)
{
    OnClick(WM_EBKSET_DEF_VALUE, [this] { OnDefValue(); });
    OnClick(WM_EBKSET_OK, [this] { OnOk(); });
    OnClick(WM_EBKSET_CANCEL, [this] { EndDialog(IDCANCEL); });
    On(WM_EBKSET_CHANGED, [this](WPARAM code) {
        if (code == CTL_NOTIFY_CHANGED)
            DrawPreview(qv::WindowDC(m_hWnd));
    });
}

UINT CQV_EBookSettingDlg::FilterFlags() const
{
    return g_AppConfig.KEY_TRANS.SETTING_EXCH_DIR[0] ? PRETRANS_TURN_DIRECTIONS : 0u;
}

void CQV_EBookSettingDlg::DrawBackground()
{
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &g_PubUI.SYSMNG.CLIENT_RECT, g_PubUI.SYSMNG.DLG_BKGND_STYLE);
}

bool CQV_EBookSettingDlg::InitContent()
{
    m_Window.SetTitleText(ModeText("EBOOK_SETTING"));
    if (!Step("InitContainer", InitContainer()) || !Step("InitButton", InitButton())
        || !Step("m_cEBookSetting.Init", m_cEBookSetting.Init(m_hWnd, m_container, m_settings)))
        return false;
    if (g_pCoreUI->COM.ALWAYS_HAS_FOCUS)
        m_container.ChangeFocus(0, false);
    return true;
}

bool CQV_EBookSettingDlg::InitContainer()
{
    RECT rect = g_EBookUI.EBKSET.CTN_RECT.ToRect();
    if (ButtonsStandInARow())
        rect.bottom = std::min<LONG>(rect.bottom, g_PubUI.SYSMNG.BTN_Y);
    else
        rect.right = std::min<LONG>(rect.right, g_PubUI.SYSMNG.BTN_X);
    if (!m_container.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rect, .style = CONTAINER_OPAQUE_TO_TOUCH}))
        return false;
    m_container.AttachMessage(WM_EBKSET_CONTAINER);
    return true;
}

bool CQV_EBookSettingDlg::InitButton()
{
    const SIZE size = g_pCoreUI->BTN.DEF_BTN_SIZE, gap = g_PubUI.SYSMNG.BTN_GAP;
    RECT rect = RECT::At(FirstButtonPlace(size), size);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (!m_buttons[i].Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rect}))
            return false;
        m_buttons[i].SetText(PublicText("BUTTON", kButtons[i].key));
        m_buttons[i].AttachMessage(kButtons[i].message);
        rect = ButtonsStandInARow() ? rect.Offset(gap.cx, 0) : rect.Offset(0, gap.cy);
    }
    return true;
}

void CQV_EBookSettingDlg::DrawContent(HDC dc)
{
    DrawPreview(dc);
    for (CQV_CtnControl* control : Controls())
        control->Update(dc);
}

void CQV_EBookSettingDlg::DrawPreview(HDC dc)
{
    const RECT area = g_EBookUI.EBKSET.PREVIEW_RECT.ToRect();
    CQV_DDrawHDC preview;
    if (area.IsEmpty()
        || !preview.Create(m_hWnd, area.right, area.bottom, "CQV_EBookSettingDlg::CreateBkgndHDC:m_PreviewHDC"))
        return;

    const int margin = g_PubUI.TEXT_DISP.BKGND_MARGIN[1];
    preview.BitBlt(area.left, area.top, area.Width(), area.Height(), m_bkgndDC, area.left, area.top);
    DrawSheet(preview, area, m_settings);
    CTL_DrawMultiLineText(preview.GetHdc(), ModeText("PREVIEW"), area.Inflated(-margin, -margin),
                          m_settings.FontColor(), m_settings.FontSize(), DT_VCENTER);
    BitBlt(dc, area.left, area.top, area.Width(), area.Height(), preview.GetHdc(), area.left, area.top);
}

bool CQV_EBookSettingDlg::HandleMessage(MSG& msg)
{
    if (PUB_IsKeyMessage(msg)) {
        const bool confirms = qv::IsOkKey(msg.wParam) && msg.wParam != g_AppConfig.KEY_MAPPING.TXTSEL_POP_KEY;
        if (msg.wParam == APP_KEY_UP || msg.wParam == APP_KEY_DOWN) {
            MoveFocus(msg.wParam == APP_KEY_DOWN);
            return true;
        }
        if (msg.wParam == APP_KEY_ESC || (confirms && m_container.HasControlFocused())) {
            PostMessage(confirms ? WM_EBKSET_OK : WM_EBKSET_CANCEL);
            return true;
        }
        if (const int side = qv::ArrowDirection(msg.wParam); side != 0 && !m_container.HasControlFocused())
            return CQV_Button::BtnListMoveFocus(m_buttons, side > 0);
    }
    return CTLLST_PreTranslateMessage(Controls(), msg);
}

void CQV_EBookSettingDlg::MoveFocus(bool forward)
{
    if (m_container.HasControlFocused() && m_container.MoveFocus(forward ? 1 : -1, false))
        return;
    CTLLST_MoveFocus(Controls(), forward);
    if (!forward && m_container.HasControlFocused())
        m_container.ChangeFocus(m_container.GetControlCount() - 1);
}

void CQV_EBookSettingDlg::OnDefValue()
{
    // Only what this screen shows: the last book and the other settings are not its business.
    EBOOK_SETTING defaults;
    EBook_LoadAppSetting(defaults, true);
    m_cEBookSetting.Take(defaults);
    m_container.Update();
    DrawPreview(qv::WindowDC(m_hWnd));
}

void CQV_EBookSettingDlg::OnOk()
{
    if (m_settings.FONT_SIZE_ID != m_oldFontSizeId) {
        if (m_address <= g_EBookUI.EBKSET.RELOAD_MIN_SIZE || Ask("CHANGE_FONT_TO_RESTAR"))
            ::PostMessage(GetParent(), WM_EBK_CHAPTER_RELOAD);
        else
            m_settings.FONT_SIZE_ID = m_oldFontSizeId;
    }
    EndDialog(IDOK);
}
