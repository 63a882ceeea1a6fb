#include "apppub/dialogs/msg_box_dlg.h"

#include "apppub/pub/hardware/device_api.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "core/util/string_util.h"
#include "platform/text/format.h"

namespace {

constexpr UINT WM_MSGBOX_NOTIFY = 1256;
static_assert(WM_MSGBOX_NOTIFY == 1256); // OnMsgBoxMessage
constexpr UINT kCountDownTimer = 200;
constexpr UINT kCountDownStepMs = 1000;

const CQV_IniW* g_programTexts = nullptr;

/// A file that could not be read holds no text either: an empty box would tell the user nothing.
bool HasText(const CQV_IniW& texts, std::string_view section, std::string_view key)
{
    if (texts.Section(section).Optional().Has(key))
        return true;
    qv::Log("CQV_MsgBoxDlg::MessageBox: no text [%s] %s in its language file!\r\n", section, key);
    return false;
}

} // namespace

std::u16string CQV_MsgBoxDlg::ReadText(const CQV_IniW& texts, std::string_view section, std::string_view key)
{
    return CQV_String::TransferrMeaning(texts.ReadText(section, key));
}

int CQV_MsgBoxDlg::MessageBox(std::u16string_view text, UINT style, HWND parent)
{
    return CQV_MsgBoxDlg({.name = "CQV_MsgBoxDlg"}, text, style, parent).DoModal();
}

std::u16string CQV_MsgBoxDlg::DeleteQuestion(std::u16string_view what)
{
    return qv::Format(g_pPubLangIni->ReadText("MESSAGE", "DELETE_ASK"), what);
}

std::u16string CQV_MsgBoxDlg::DeleteQuestionFor(std::u16string_view nameOrPath)
{
    return DeleteQuestion(u"\u201C" + CQV_FileName::GetFileNameFromPath(nameOrPath) + u"\u201D");
}

int CQV_MsgBoxDlg::MessageBox(std::string_view section, std::string_view key, UINT style, HWND parent)
{
    if (section.empty() || key.empty()) {
        qv::Log("CQV_MsgBoxDlg::MessageBox: Wrong parameter: pIniIndex/pIniCaption is NULL!\r\n");
        return kWrongParameter;
    }
    const CQV_IniW* texts = TextsWith(section, key);
    return texts ? MessageBox(*texts, section, key, style, parent) : kWrongParameter;
}

void CQV_MsgBoxDlg::SetProgramTexts(const CQV_IniW* texts)
{
    g_programTexts = texts;
}

const CQV_IniW* CQV_MsgBoxDlg::TextsWith(std::string_view section, std::string_view key)
{
    for (const CQV_IniW* texts : {g_programTexts, static_cast<const CQV_IniW*>(g_pPubLangIni)}) {
        if (texts && texts->Section(section).Optional().Has(key))
            return texts;
    }
    qv::Log("CQV_MsgBoxDlg::MessageBox: no text [%s] %s in the program's or the public language file!\r\n", section,
            key);
    return nullptr;
}

int CQV_MsgBoxDlg::MessageBox(const CQV_IniW& ini, std::string_view section, std::string_view key, UINT style,
                              HWND parent)
{
    if (section.empty() || key.empty()) {
        qv::Log("CQV_MsgBoxDlg::MessageBox: Wrong parameter: pAppIni/pIniIndex/pIniCaption is NULL!\r\n");
        return kWrongParameter;
    }
    if (!HasText(ini, section, key))
        return kWrongParameter;
    return MessageBox(ReadText(ini, section, key), style, parent);
}

bool CQV_MsgBoxDlg::MessageBoxEx(HWND window, std::u16string_view text, UINT style)
{
    if (window == 0)
        return false;
    const qv::WindowDC dc(window);
    CQV_MsgBox box;
    box.SetText(text);
    const RECT rect = CalcuRect(style, text).Offset(-::GetWindowRect(window).TopLeft());
    return box.Create(window, {.bkgndDC = dc, .rect = rect, .style = style}) && box.Update(dc);
}

bool CQV_MsgBoxDlg::MessageBoxEx(HWND window, std::string_view section, std::string_view key, UINT style)
{
    if (section.empty() || key.empty()) {
        qv::Log("MessageBox::MessageBox: Wrong parameter: pIniIndex/pIniCaption is NULL!\r\n");
        return false;
    }
    const CQV_IniW* texts = TextsWith(section, key);
    return texts && MessageBoxEx(window, *texts, section, key, style);
}

bool CQV_MsgBoxDlg::MessageBoxEx(HWND window, const CQV_IniW& ini, std::string_view section, std::string_view key,
                                 UINT style)
{
    if (section.empty() || key.empty()) {
        qv::Log("MessageBox::MessageBox: Wrong parameter: pAppIni/pIniIndex/pIniCaption is NULL!\r\n");
        return false;
    }
    return HasText(ini, section, key) && MessageBoxEx(window, ReadText(ini, section, key), style);
}

RECT CQV_MsgBoxDlg::CalcuRect(UINT style, std::u16string_view text)
{
    const RECT area = qv::ApplicationArea();
    const SIZE size = CQV_MsgBox::CalcSize(style, text, CQV_DeviceAPI::IsLcdVerticalRotated());
    return RECT::At(area.left + (area.Width() - size.cx) / 2, area.top + (area.Height() - size.cy) / 2, size.cx,
                    size.cy);
}

CQV_MsgBoxDlg::CQV_MsgBoxDlg(const qv::DialogTraits& traits, std::u16string_view text, UINT style, HWND parent)
    : Dialog(traits, parent), m_style(style)
{
    m_MsgBox.SetText(text);
    On(WM_MSGBOX_NOTIFY, &CQV_MsgBoxDlg::OnMsgBoxMessage);
}

bool CQV_MsgBoxDlg::InitControls()
{
    if (m_style & MSGBOX_COUNTDOWN_MASK)
        SetTimer(kCountDownTimer, kCountDownStepMs);
    return Step("InitMsgBox", InitMsgBox());
}

bool CQV_MsgBoxDlg::InitMsgBox()
{
    const RECT rect = Placement();
    if (rect.left < 0 || rect.top < 0) {
        qv::Log("%s::Create: WARNING: Error rect: %d %d %d %d!\r\n", m_traits.name, rect.left, rect.top, rect.Width(),
                rect.Height());
    }
    const qv::DisplayDC screen;
    if (!m_MsgBox.Create(
            m_hWnd,
            {.bkgndDC = screen, .bkgndOffset = {rect.left, rect.top}, .rect = RECT::Of(rect.Size()), .style = m_style}))
        return false;
    m_MsgBox.AttachMessage(WM_MSGBOX_NOTIFY);
    return true;
}

void CQV_MsgBoxDlg::Close(int result)
{
    if (m_held.empty())
        EndDialog(result);
    else
        m_answer = result;
}

bool CQV_MsgBoxDlg::Route(MSG& msg)
{
    // The message filter counts a held key's key-downs in lParam; a short press is its key-up alone.
    if (msg.message == WM_KEYDOWN && msg.lParam <= 1)
        m_held.insert(msg.wParam);
    else if (msg.message == WM_KEYUP)
        m_held.erase(msg.wParam);
    if (!m_answer)
        return Dialog::Route(msg);
    if (m_held.empty())
        EndDialog(*m_answer);
    return PUB_IsKeyMessage(msg) || Dialog::Route(msg);
}

void CQV_MsgBoxDlg::OnMsgBoxMessage(WPARAM code, LPARAM button)
{
    if (code == CTL_NOTIFY_CLICK)
        Choose(button);
}

void CQV_MsgBoxDlg::OnTimer(UINT id)
{
    if (id == kCountDownTimer && m_MsgBox.GetCountDown() != 0 && m_MsgBox.CountDown(kCountDownStepMs) == 0)
        Choose(m_MsgBox.GetFocusedBtnID());
}

void CQV_MsgBoxDlg::OnCloseWnd(LPARAM lParam)
{
    Choose(lParam != 0 ? MSGBOX_BTN_RIGHT : MSGBOX_BTN_COUNT);
}
