#include "desktop/settings/sys_manage_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/state/core_ui.h"
#include "desktop/launch/programs.h"
#include "desktop/settings/tv_output.h"

using namespace qv::desktop;

namespace {

constexpr qv::DialogTraits kTraits{
    .name = "CQV_SysManageDlg", .title = CQV_SysManageDlg::kTitle, .slideId = 211, .closeResult = IDCANCEL};

constexpr UINT kClockTimer = 101;
constexpr UINT kClockPeriodMs = 10'000;

} // namespace

bool qv::desktop::HasSettingsPage(UINT id)
{
    constexpr std::array kPages{SYSMNG_MENU_DISPLAY, SYSMNG_MENU_DIALOG,      SYSMNG_MENU_CLOCK, SYSMNG_MENU_POWER,
                                SYSMNG_MENU_CAMERA,  SYSMNG_MENU_SYSTEM_INFO, SYSMNG_MENU_OTHERS};
    return std::ranges::count(kPages, id) != 0;
}

bool qv::desktop::RefusedUnlessOnLcd()
{
    if (CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD)
        return false;
    CQV_MsgBoxDlg::MessageBox(g_MainLangIni, "MESSAGE", "FORBID_IN_TVOUT");
    return true;
}

void RunSysManageDlg(UINT menuId, HWND parent)
{
    if (menuId != SYSMNG_MENU_DISPLAY || !RefusedUnlessOnLcd())
        CQV_SysManageDlg(menuId, parent).DoModal();
}

CQV_SysManageDlg::CQV_SysManageDlg(UINT menuId, HWND parent) : Screen(kTraits, parent, kSettingsTag), m_menuId(menuId)
{
    OnClick(kDefaultMessage, [this] {
        ShownTab().page.SetDefault();
        Rebuild();
    });
    OnClick(kOkMessage, [this] { Confirm(); });
    OnClick(kCancelMessage, [this] { OnCloseWnd(0); });
    On(kTabMessage, &CQV_SysManageDlg::OnTab);
    On(WM_SYSMNG_SET_TVOUT_TYPE, &CQV_SysManageDlg::OnSetTvOutType);
}

bool CQV_SysManageDlg::InitContent()
{
    if (!Step("InitContainer", InitContainer()) || !Step("InitTab", InitTab()) || !Step("InitButton", InitButton()))
        return false;
    SetTimer(kClockTimer, kClockPeriodMs);
    SetTexts();
    ShowPage();
    if (g_pCoreUI->COM.ALWAYS_HAS_FOCUS)
        MoveFocus(/*forward=*/true, /*redraw=*/false);
    WaitForSelectAnimation();
    return true;
}

void CQV_SysManageDlg::DrawContent(HDC dc)
{
    if (HasTabs())
        m_Tab.Update(dc);
    for (CQV_CtnControl* control : FocusChain())
        control->Update(dc);
}

void CQV_SysManageDlg::ShowPage()
{
    const Tab& tab = ShownTab();
    m_Container.RemoveAllControls();
    m_btnDefault.Hide(tab.id == SYSMNG_MENU_SYSTEM_INFO);
    if (SettingsSucceeded(tab.page.Init(m_Container), "CQV_SysManageDlg::OnTab: %s.Init() return FALSE!\r\n",
                          tab.logName)
        && tab.id == SYSMNG_MENU_CLOCK)
        m_cClockSetting.GetTime();
}

void CQV_SysManageDlg::Rebuild()
{
    const int focus = m_Container.GetFocusedID();
    m_Container.RemoveAllControls();
    for (const Tab& tab : m_tabs)
        tab.page.DestroyControls();
    SetTexts();
    ShowPage();
    m_Container.ChangeFocus(focus, false);
    Redraw();
}

void CQV_SysManageDlg::OnTab(WPARAM code)
{
    if (code != CTL_NOTIFY_PRESS)
        return;
    for (CQV_CtnControl* control : FocusChain())
        control->Focused(false);
    ShowPage();
    if (g_pCoreUI->COM.ALWAYS_HAS_FOCUS)
        MoveFocus(/*forward=*/true, /*redraw=*/false);
    Redraw();
}

void CQV_SysManageDlg::OnTimer(UINT id)
{
    // Under a pop-up list the selector must keep the value that the list was opened on.
    if (id == kClockTimer && IsForeground() && ShownTab().id == SYSMNG_MENU_CLOCK && m_cClockSetting.GetTime())
        m_Container.Update();
}

UINT CQV_SysManageDlg::FilterFlags() const
{
    return g_AppConfig.KEY_TRANS.SETTING_EXCH_DIR[KEY_TRANS_PARAM::kSettingPages] ? UINT{PRETRANS_TURN_DIRECTIONS} : 0;
}

bool CQV_SysManageDlg::HandleMessage(MSG& msg)
{
    return (PUB_IsKeyMessage(msg) && HandleKey(msg.wParam)) || CTLLST_PreTranslateMessage(FocusChain(), msg)
           || (HasTabs() && m_Tab.PreTranslateMessage(msg));
}

bool CQV_SysManageDlg::HandleKey(WPARAM key)
{
    const auto& keys = g_AppConfig.KEY_MAPPING;
    const CONTROL_TYPE focused = m_Container.GetFocusedControlType();
    if (HasTabs() && key == keys.POPMENU_KEY)
        m_Tab.MoveFocus(true);
    else if (key == APP_KEY_UP || key == APP_KEY_DOWN)
        MoveFocus(key == APP_KEY_DOWN);
    else if ((key == APP_KEY_LEFT || key == APP_KEY_RIGHT) && focused == CONTROL_NONE)
        CQV_Button::BtnListMoveFocus({&m_btnDefault, &m_btnOK, &m_btnCancel}, /*forward=*/key == APP_KEY_RIGHT);
    else if (key == APP_KEY_ESC)
        PostMessage(kCancelMessage);
    else if (qv::IsOkKey(key) && key != keys.TXTSEL_POP_KEY && focused != CONTROL_BUTTON && focused != CONTROL_NONE)
        PostMessage(kOkMessage);
    else
        return false;
    return true;
}

/// Through the page's rows, then the buttons, and round again.
void CQV_SysManageDlg::MoveFocus(bool forward, bool redraw)
{
    const int step = forward ? 1 : -1;
    if (m_Container.IsFocused() && m_Container.MoveFocus(step, false, redraw))
        return;

    const qv::ControlList chain = FocusChain();
    const int current = CTLLST_GetFocID(chain);
    int next = current;
    if (!CTLLST_GetNextFocusEnabledCtl(next, forward ? current + 1 : current, forward, chain))
        return;
    if (current >= 0)
        chain[current]->Focused(false, redraw);
    if (chain[next] == &m_Container)
        m_Container.MoveFocus(step, false, redraw);
    else
        chain[next]->Focused(true, redraw);
}

void CQV_SysManageDlg::OnSetTvOutType(WPARAM type, LPARAM change)
{
    CompleteTvOutChange(type, change);
    if (change == TVOUT_CHANGE_FROM_HDMI)
        CQV_DeviceAPI::HideMainOsd(false);
    else if (change == TVOUT_CHANGE_TO_HDMI)
        CQV_Pub::PostMessageToWindow(WM_PUB_TVOUT_BKGND, {}, true, TVOUT_CHANGE_OTHER);
    PostClose();
}

void CQV_SysManageDlg::Confirm()
{
    // No page edits these, but the volume bar or a ringing alarm may have changed them meanwhile.
    m_settings.VOLUME = g_PubSetting.VOLUME;
    m_settings.ALARM = g_PubSetting.ALARM;
    ApplyPubSetting(m_settings, m_cClockSetting.TimeToSet());
    EndDialog(IDOK);
}

void CQV_SysManageDlg::OnCloseWnd(LPARAM lParam)
{
    m_cDispSetting.UndoPreviews();
    Screen::OnCloseWnd(lParam);
}
