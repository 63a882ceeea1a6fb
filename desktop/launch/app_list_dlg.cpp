#include "desktop/launch/app_list_dlg.h"

#include "apppub/pub/hardware/device_api.h"
#include "core/state/core_ui.h"
#include "desktop/home/menu_styles.h"
#include "desktop/launch/programs.h"
#include "desktop/messages.h"
#include "desktop/texts.h"

#include <utility>

using namespace qv::desktop;

namespace {

constexpr qv::DialogTraits kTraits{.name = "CQV_AppListDlg", .title = u"CQV_AppListDlg", .slideId = 204};
constexpr UINT kListMessage = 33293;
static_assert(kListMessage == 0x820D);

} // namespace

CQV_AppListDlg::CQV_AppListDlg(APP_ID folder) : Screen(kTraits), m_folder(folder)
{
    On(kListMessage, &CQV_AppListDlg::OnListClick);
    On(WM_PUB_CHANGE_BKGND_PIC, &CQV_AppListDlg::OnChangeBackground);
    On(WM_DSKTP_CHANGE_BKGND_MASK, &CQV_AppListDlg::OnChangeBackground);
    On(WM_PUB_CHANGE_TEXT_COLOR, &CQV_AppListDlg::OnChangeTextColor);
    On(WM_DSKTP_CHANGE_LANGUAGE, &CQV_AppListDlg::SetTexts);
    On(WM_PUB_LCD_ROTATED, [this] { m_IconList.FreeTempMemory(true); });
}

bool CQV_AppListDlg::InitContent()
{
    if (!Step("InitIconList", InitIconList()))
        return false;
    SetTexts();
    if (!g_PubUI.COM.LIST_DIALOG_FLAG[LIST_DIALOG_FRAME_FIRST])
        LoadAppList();
    return true;
}

bool CQV_AppListDlg::InitIconList()
{
    const auto& ui = g_MainUI.APPLIST;
    const ICONLIST_FLAGS flags{.KeepFocus = ui.APPLIST_FLAG[MAIN_UI::kAppListKeepsFocus] != 0,
                               .Scrolls = ui.APPLIST_FLAG[MAIN_UI::kAppListScrolls] != 0,
                               .Centred = true};
    if (!m_IconList.Create(m_hWnd, GridParam(ui, PanelRect(), m_bkgndDC.GetHdc(), flags)))
        return false;
    m_IconList.AttachMessage(kListMessage);
    m_IconList.DisableDoubleClick(g_MainUI.MAGIC.MAGIC_FLAG[MAGIC_SINGLE_TAP]);
    return true;
}

void CQV_AppListDlg::LoadAppList()
{
    m_loaded = true;
    m_list.Open(m_folder);
    m_entries = m_list.Entries();
    m_IconList.SetItemNumber(static_cast<int>(m_entries.size()));
    for (int item = 0; const auto& entry : m_entries)
        m_IconList.SetIconRes(item++, {.normalFile = m_list.IconPath(entry)});
    SetTexts();
    if (g_pCoreUI->COM.ALWAYS_HAS_FOCUS)
        m_IconList.ChangeFocus(0, false);
}

void CQV_AppListDlg::SetTexts()
{
    m_Window.SetTitleText(GetAppTitle(m_folder));
    for (int item = 0; const auto& entry : m_entries)
        m_IconList.SetItemText(0, item++, m_list.Title(entry));
}

void CQV_AppListDlg::EraseBkgnd()
{
    m_Window.DisableTopBarUpdate(false);
    Screen::EraseBkgnd();
    if (std::exchange(m_started, false))
        AcknowledgeProgramEnd();
    if (CQV_DeviceAPI::GetLcdOrientation() == g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation])
        CQV_DeviceAPI::HideMainOsd(false);
    if (!m_loaded) {
        LoadAppList();
        Redraw();
    }
}

bool CQV_AppListDlg::HandleMessage(MSG& msg)
{
    if (m_started)
        return false;
    if (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_ESC) {
        PostClose();
        return true;
    }
    return m_IconList.PreTranslateMessage(msg);
}

void CQV_AppListDlg::OnListClick(WPARAM code, LPARAM index)
{
    if (code != CTL_NOTIFY_CLICK || m_started || index < 0 || index >= std::ssize(m_entries)
        || RefusedOnTv(m_entries[index].id))
        return;
    CQV_Pub::PrintMemoryInfo(u"Start App");
    m_IconList.FreeTempMemory();
    m_started = Start(m_entries[index]);
    m_Window.DisableTopBarUpdate(m_started);
}

bool CQV_AppListDlg::Start(const ProgramList::Entry& entry)
{
    if (entry.IsInbuilt())
        return RunInbuiltApp(entry.id);
    const std::u16string path = m_list.ProgramPath(entry);
    if (path.empty())
        return false;
    const bool started = StartProgram(path);
    if (!started)
        ReportFailedStart(path);
    return started;
}

void CQV_AppListDlg::OnChangeBackground()
{
    DrawBackground();
    m_Window.ChangeWinBackground(m_bkgndDC.GetHdc());
    m_IconList.ChangeWinBackground(m_bkgndDC.GetHdc());
    Redraw();
}

void CQV_AppListDlg::OnChangeTextColor()
{
    m_Window.SetTextColor(CQV_Pub::GetSysColor(g_pCoreUI->WINDOW.TITLE_TXT_PARAM.color),
                          CQV_Pub::GetSysColor(g_pCoreUI->WINDOW.ICONBAR_TXT_PARAM.color));
    m_IconList.SetSysDefColor();
}
