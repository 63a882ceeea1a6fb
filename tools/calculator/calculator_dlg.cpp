/*
 * Connects a grid of key buttons and a result line to a calculation engine. Keys and clicks both
 * end in Press, which passes the key to the engine; a result comes back as a message that
 * refreshes the display, and an error as a callback that opens a message box. One focus index is
 * shared by key navigation, clicks and the message box. The memory flag is drawn straight onto the
 * window and is not a control.
 */
#include "tools/calculator/calculator_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "core/controls/input.h"
#include "core/graphics/image.h"
#include "core/util/log.h"
#include "tools/calculator/images.h"

namespace {

constexpr UINT WM_CALCU_KEY = 32870;
static_assert(WM_CALCU_KEY == 0x8066); // the key buttons

// Gives a skin only if both images exist, so a button cannot end up with a picture for just one of
// its states.
std::optional<BUTTON_RES> Skin(UINT normal, UINT active)
{
    if (!CQV_Image::CheckImageFromRes(normal, g_hAppResDLL) || !CQV_Image::CheckImageFromRes(active, g_hAppResDLL))
        return std::nullopt;
    return BUTTON_RES{g_hAppResDLL, normal, active};
}

// Operator keys without images of their own borrow the number skin. Without number images all keys
// take the default look, even if operator images exist, so the two kinds do not clash.
BUTTON_RES KeySkin(bool number)
{
    const auto numbers = Skin(IDB_CALCU_NUMBER_KEY, IDB_CALCU_NUMBER_KEY_ACTIVE);
    if (!numbers)
        return CQV_Button::GetDefButtonRes();
    return number ? *numbers : Skin(IDB_CALCU_OPERATOR_KEY, IDB_CALCU_OPERATOR_KEY_ACTIVE).value_or(*numbers);
}

} // namespace

CQV_CalculatorDlg::CQV_CalculatorDlg(const CALCULATOR_UI& ui)
    : MainDialog({.name = "CQV_CalculatorDlg", .slideId = qv::kMainDialogId}, {ui, "CALCULATOR", u"Calculator_Bkgnd"}),
      m_ui(ui), m_engine([this](std::string_view key) {
          // The box alone shows a focus while it is open; the key has it back after.
          m_keys[m_focus].Focused(false, true);
          CQV_MsgBoxDlg::MessageBox(Text(key), MSGBOX_OK, m_hWnd);
          m_keys[m_focus].Focused(true, true);
      })
{
    On(WM_CALCU_SHOW_RESULT, [this] { m_result.SetText(DetecAndConvert(m_engine.ReturnCalCuResult()), true); });
    On(WM_CALCU_KEY, &CQV_CalculatorDlg::OnKeyButton);
}

void CQV_CalculatorDlg::DrawBackground()
{
    MainDialog::DrawBackground();
    // The program's own backgrounds have the display painted in.
    if (m_ui.DLG_BKGND_STYLE != DLG_BKGND_APP_BITMAP && m_ui.DLG_BKGND_STYLE != DLG_BKGND_APP_IMAGE)
        CQV_Image::LoadImageFromRes(m_bkgndDC.GetHdc(), IDB_CALCU_RESULT_BKGND, m_ui.RESULT_BKGND_RECT, g_hAppResDLL);
}

bool CQV_CalculatorDlg::InitContent()
{
    // The engine is built in the constructor, before there is a window, so it gets the handle
    // here.
    m_engine.SetWndHandle(m_hWnd);
    return qv::Succeeded(InitAllBT(), "CQV_CalculatorDlg::InitAllBT  return FALSE!\r\n");
}

bool CQV_CalculatorDlg::InitAllBT()
{
    if (!m_result.Create(m_hWnd,
                         {.bkgndDC = m_bkgndDC.GetHdc(), .rect = m_ui.RESULT_TXT_RECT, .style = BUTTON_STYLE_LABEL}))
        return false;
    m_result.SetTextFormat(DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    qv::SetTextStyle(m_result, m_ui.RESULT_TXT_PARAM);
    m_result.SetText(u"0.");

    // The first key that cannot be created ends the setup, and the dialog's initialisation fails
    // with it.
    for (int key = 0; key < CALCU_KEY_COUNT; ++key) {
        if (!qv::Succeeded(InitKey(key), "Create %s button return FALSE!\r\n",
                           m_ui.IsNumberKey(key) ? "number" : "operator"))
            return false;
    }
    // Has to follow the loop, which creates the button and gives it a plain caption.
    m_keys[CALCU_KEY_SQRT].SetTextImage(g_hAppResDLL, IDB_CALCU_SQRT, kKeyCaptions[CALCU_KEY_SQRT]);
    m_keys[m_focus].Focused(true);
    return true;
}

bool CQV_CalculatorDlg::InitKey(int key)
{
    CQV_Button& button = m_keys[key];
    const BUTTON_RES skin = KeySkin(m_ui.IsNumberKey(key));
    if (!button.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = m_ui.KeyRect(key)}, &skin))
        return false;
    button.SetText(kKeyCaptions[key]);
    qv::SetTextStyle(button, m_ui.IsNumberKey(key) ? m_ui.NUMBTN_TXT_PARAM : m_ui.OPEBTN_TXT_PARAM);
    // The index travels with the message, so one handler serves all keys.
    button.AttachMessage(WM_CALCU_KEY, key);
    button.DisableAutoUnfocus();
    return true;
}

void CQV_CalculatorDlg::DrawContent(HDC dc)
{
    m_result.Update(dc);
    for (CQV_Button& key : m_keys)
        key.Update(dc);
    DrawMemoryFlag(dc);
}

void CQV_CalculatorDlg::DrawMemoryFlag(HDC dc) const
{
    const RECT& place = m_ui.MS_FLAG_RECT;
    // Copying the background back first erases an earlier flag, so the same call serves to show
    // and to hide it.
    BitBlt(dc, place.left, place.top, place.Width(), place.Height(), m_bkgndDC.GetHdc(), place.left, place.top);
    if (m_memoryInUse)
        CTL_DrawText(dc, u"MS", place, m_ui.MS_FLAG_TXT_PARAM.color, m_ui.MS_FLAG_TXT_PARAM.fontSize,
                     DT_CENTER | DT_VCENTER);
}

bool CQV_CalculatorDlg::HandleMessage(MSG& msg)
{
    // Touch and other messages go to the buttons, which answer through WM_CALCU_KEY; hardware keys
    // are handled here.
    if (!PUB_IsKeyMessage(msg))
        return CQV_Button::BtnListPreTranslateMessage(m_keys, msg);

    // Direction keys are recognised by range: codes up to APP_KEY_RIGHT are passed to the layout,
    // which knows the neighbour in that direction.
    if (msg.wParam <= APP_KEY_RIGHT)
        FocusKey(m_ui.Neighbour(m_focus, msg.wParam));
    else if (qv::IsOkKey(msg.wParam))
        Press(static_cast<CALCU_KEY>(m_focus));
    else
        return false;
    return true;
}

void CQV_CalculatorDlg::OnKeyButton(WPARAM code, LPARAM key)
{
    if (key < 0 || key >= CALCU_KEY_COUNT)
        return;
    // Any notification from a button moves the focus there, but only a click enters the key.
    FocusKey(static_cast<int>(key));
    if (code == CTL_NOTIFY_CLICK)
        Press(static_cast<CALCU_KEY>(key));
}

void CQV_CalculatorDlg::FocusKey(int key)
{
    // When the key already has the focus, nothing is redrawn.
    if (key != m_focus)
        m_focus = CTLLST_ChangeFocus(m_focus, key, m_keys);
}

void CQV_CalculatorDlg::Press(CALCU_KEY key)
{
    m_engine.KeyManages(key);
    // MS raises the flag, MC and C lower it, and other keys leave it alone. It is drawn at once,
    // without waiting for the next full repaint.
    if (key == CALCU_KEY_MS || key == CALCU_KEY_MC || key == CALCU_KEY_C) {
        m_memoryInUse = key == CALCU_KEY_MS;
        DrawMemoryFlag(qv::WindowDC(m_hWnd));
    }
}
