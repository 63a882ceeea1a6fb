#include "desktop/home/menus.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/util/log.h"
#include "desktop/app_ids.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/home/dsktp_tool.h"
#include "desktop/home/main_menu.h"
#include "desktop/home/recent_items.h"
#include "desktop/home/view.h"
#include "desktop/messages.h"
#include "desktop/packages/skins.h"
#include "desktop/texts.h"

#include <utility>

namespace qv::desktop {
namespace {

// An item's id is the message that carries it out, or one of these; its value tells which skin, style,
// tool or program.
constexpr UINT kStopMusic = 33077;
constexpr UINT kStopRadio = 33078;
constexpr UINT kLockKeys = 33090;
static_assert(kStopMusic == 0x8135);
static_assert(kStopRadio == 0x8136);
static_assert(kLockKeys == 0x8142);

/// The elements of POPMENU_SHOW_FLAG.
enum { kShowsPocketMode = 1, kShowsKeyLock };

void AddChoice(CQV_PopMenuData& menu, std::u16string_view text, UINT message, UINT value, UINT current)
{
    menu.AddItem(text, message, nullptr, value);
    if (value == current)
        menu.SetFocusItem(menu.GetCount() - 1, true);
}

CQV_PopMenuData SkinMenu()
{
    CQV_PopMenuData menu;
    if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD)
        return menu;
    for (const UINT skin : ListSkins())
        AddChoice(menu, GetSkinName(skin), WM_PUB_CHANGE_SKIN, skin, g_PubSetting.UI_ID);
    return menu;
}

CQV_PopMenuData StyleMenu()
{
    CQV_PopMenuData menu;
    for (UINT style = 0; const BYTE kind : ListValues(g_MainUI.DSKTP_STYLE.ID_LIST)) {
        AddChoice(menu, MainText("DSKTP_STYLE", std::to_string(kind)), WM_DSKTP_CHANGE_STYLE, style++,
                  g_MainAppSetting.DSKTP_STYLE_ID);
    }
    return menu;
}

CQV_PopMenuData ToolMenu()
{
    CQV_PopMenuData menu;
    const auto ids = ListValues(g_MainUI.DSKTP_EXP_TOOL.EXP_ID_LIST);
    for (UINT tool = 0; tool < ids.size() && StyleShows(g_MainUI.DSKTP_STYLE.SUPPORT_TOOL); ++tool) {
        if (ids[tool] <= kWidgetIds.last)
            AddChoice(menu, GetAppTitle(ids[tool]), WM_DSKTP_CHANGE_TOOL, tool, g_MainAppSetting.DSKTP_TOOL_ID);
    }
    return menu;
}

bool OffersChoice(const CQV_PopMenuData& menu)
{
    return menu.GetCount() >= 2;
}

/// A single widget beside the quick entries is still offered: chosen again, it can go and come back.
bool ToolsToChoose(const CQV_PopMenuData& menu)
{
    return ListValues(g_MainUI.DSKTP_EXP_TOOL.EXP_ID_LIST).size() >= 2 && menu.GetCount() != 0;
}

void AddSubMenu(CQV_PopMenuData& menu, std::u16string_view title, CQV_PopMenuData& choices, UINT message,
                DSKTP_ICONBAR_ICON icon)
{
    if (OffersChoice(choices) && std::ranges::count(ListValues(g_MainUI.DSKTP.ICONBAR_ICON_LIST), icon) == 0)
        menu.AddItem(title, message, &choices);
}

void AddCommands(CQV_PopMenuData& menu)
{
    const auto& shows = g_MainUI.DSKTP.POPMENU_SHOW_FLAG;
    if (const BKGND_PLAYER player = CQV_Pub::GetCurBkgndPlay(); player == BKGND_PLAYER_AUDIO)
        menu.AddItem(MainText("DESKTOP", "STOP_AUDIO_BKGND_PLAY"), kStopMusic);
    else if (player == BKGND_PLAYER_FM)
        menu.AddItem(MainText("DESKTOP", "STOP_FM_BKGND_PLAY"), kStopRadio);
    if (shows[kShowsKeyLock] && g_PubUI.KEY_LOCK.SUPPORT[kKeyLockWhere]
        && g_AppConfig.AUTO_KEYLOCK_TIME_LIST[qv::kListCount] != 0)
        menu.AddItem(MainText("DESKTOP", "KEY_LOCK"), kLockKeys);
    if (shows[kShowsPocketMode] && g_AppConfig.SUPPORT_TOUCH)
        menu.AddItem(g_pPubLangIni->ReadText("POP_MENU", "POCKET_MODE"), WM_DSKTP_POCKET_MODE);
    menu.AddItem(g_pPubLangIni->ReadText("POP_MENU", "STANDBY"), WM_PUB_ENTER_STANDBY);
    if (CQV_DeviceAPI::CanShutDown())
        menu.AddItem(MainText("DESKTOP", "POWER_OFF"), WM_PUB_SYSTEM_POWER_OFF);
}

/// Saves the home screen's settings once a change is applied; a failure is told unless the change's user has
/// been told already.
void SaveAppliedChange(WPARAM action)
{
    if (action == kApplyTold) {
        (void)Main_SaveAppSetting(g_MainAppSetting);
        return;
    }
    SaveHomeSettings(g_MainAppSetting, "HOME_NOT_SAVED");
}

} // namespace

int PopMenuAt(CQV_PopMenuData& menu, LPARAM where)
{
    const POINT point = where != 0 ? PointFromLParam(where) : CQV_PopMenuDlg::GetDefPos();
    return CQV_PopMenuDlg::PopMenu(menu, &point);
}

Menus::Menus(CQV_DsktpDlg& desktop) : m_desktop(desktop)
{
    desktop.On(WM_PUB_POP_MENU, this, &Menus::OnPopMenu);
    desktop.On(WM_PUB_CHANGE_SKIN, this, &Menus::OnChangeSkin);
    desktop.On(WM_DSKTP_CHANGE_STYLE, this, &Menus::OnChangeStyle);
    desktop.On(WM_DSKTP_CHANGE_TOOL, this, &Menus::OnChangeDsktpTool);
    desktop.On(WM_DSKTP_POCKET_MODE, this, &Menus::OnPocketMode);
}

void Menus::OnPopMenu(WPARAM wParam, LPARAM where)
{
    if (wParam != kShowMenu)
        return;
    m_desktop.mainMenu->UnfocusMainMenu();

    CQV_PopMenuData recent;
    m_desktop.recent->AddItems(recent);
    CQV_PopMenuData skins = SkinMenu();
    CQV_PopMenuData styles = StyleMenu();
    CQV_PopMenuData tools = ToolMenu();

    CQV_PopMenuData menu;
    if (recent.GetCount() != 0)
        menu.AddItem(GetAppTitle(EXPRESS_RECENT_MENU), WM_DSKTP_RUN_APP, &recent);
    AddSubMenu(menu, GetAppTitle(SYSMNG_MENU_SKIN), skins, WM_PUB_CHANGE_SKIN, DSKTP_ICON_SKIN);
    AddSubMenu(menu, MainText("DSKTP_STYLE", "DESKTOP_STYLE"), styles, WM_DSKTP_CHANGE_STYLE, DSKTP_ICON_STYLE);
    AddSubMenu(menu, ExpressText("DSKTP_TOOL"), tools, WM_DSKTP_CHANGE_TOOL, DSKTP_ICON_TOOL);
    AddCommands(menu);
    Pop(menu, where);
}

void Menus::PopRecentMenu()
{
    CQV_PopMenuData menu;
    m_desktop.recent->AddItems(menu);
    if (menu.GetCount() == 0)
        menu.AddItem(MainText("DSKTP_EXPRESS", "EMPTY"), WM_NULL);
    Pop(menu, 0);
}

void Menus::Pop(CQV_PopMenuData& menu, LPARAM where)
{
    POPMENU_ITEM item;
    if (PopMenuAt(menu, where) <= 0 || menu.GetLastFocusedItem(item) == CQV_PopMenuData::kNoItem)
        return;

    switch (item.ID) {
    case WM_PUB_CHANGE_SKIN:
        if (std::exchange(g_PubSetting.UI_ID, item.UserValue) == item.UserValue)
            break;
        CQV_Pub::SavePubSetting();
        m_desktop.PostAfterErase(item.ID, kApply);
        break;
    case WM_DSKTP_CHANGE_STYLE:
        if (std::exchange(g_MainAppSetting.DSKTP_STYLE_ID, item.UserValue) != item.UserValue)
            m_desktop.PostAfterErase(item.ID, kApply);
        break;
    case WM_DSKTP_CHANGE_TOOL:
        m_desktop.PostAfterErase(item.ID, kApply, item.UserValue);
        break;
    case WM_DSKTP_RUN_APP:
        m_desktop.PostAfterErase(item.ID, item.UserValue, kOpenLastItem);
        break;
    case kStopMusic:
    case kStopRadio:
        CQV_Pub::BackgorundPlay(item.ID == kStopMusic ? BKGND_PLAYER_AUDIO : BKGND_PLAYER_FM, BKGND_PLAY_STOP);
        break;
    case kLockKeys:
        m_desktop.PostAfterErase(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_KEY_LOCK);
        break;
    case WM_PUB_SYSTEM_POWER_OFF:
        CQV_Pub::PrintToLogFile(APP_ID_MAIN, "PopMenu Power Off\r\n");
        [[fallthrough]];
    default:
        m_desktop.PostAfterErase(item.ID);
    }
}

void Menus::OnChangeStyle(WPARAM action, LPARAM where)
{
    Log("CQV_DsktpDlg::OnChangeStyle: %d %d!\r\n", action, where);
    if (action == kApply || action == kApplyTold) {
        m_desktop.view->ApplyStyle();
        m_desktop.view->DrawIfInFront();
        SaveAppliedChange(action);
    } else if (CQV_PopMenuData menu = StyleMenu(); action == kShowMenu && OffersChoice(menu)) {
        Pop(menu, where);
    }
}

void Menus::OnChangeDsktpTool(WPARAM action, LPARAM lParam)
{
    Log("CQV_DsktpDlg::OnChangeDsktpTool: %d %d!\r\n", action, lParam);
    if (action == kApply || action == kApplyTold)
        ApplyTool(static_cast<WORD>(lParam), action);
    else if (CQV_PopMenuData menu = ToolMenu(); action == kShowMenu && ToolsToChoose(menu))
        Pop(menu, lParam);
}

void Menus::ApplyTool(WORD index, WPARAM action)
{
    const bool again = index == g_MainAppSetting.DSKTP_TOOL_ID;
    if (again && !g_MainUI.DSKTP_EXP_TOOL.TOOL_FLAG[TOOL_TOGGLES])
        return;
    m_desktop.tool->FreeDsktpTool();
    g_MainAppSetting.DSKTP_TOOL_ID = again ? MAIN_APP_SETTING::kNoTool : index;
    m_desktop.view->CreateWidget();
    m_desktop.view->DrawIfInFront();
    SaveAppliedChange(action);
}

void Menus::OnChangeSkin(WPARAM action, LPARAM lParam)
{
    Log("CQV_DsktpDlg::OnChangeSkin: %d %d!\r\n", action, lParam);
    if (action == kApply && lParam == 0)
        m_desktop.RepeatInFront(WM_PUB_CHANGE_SKIN, kApply);
    else if (action == kApply)
        ApplySkin();
    else if (CQV_PopMenuData menu = SkinMenu(); action == kShowMenu && OffersChoice(menu))
        Pop(menu, lParam);
}

void Menus::ApplySkin()
{
    CQV_MsgBoxDlg::MessageBoxEx(m_desktop.GetSafeHwnd(), g_MainLangIni, "MESSAGE", "SWITCHING_SKIN");
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_STOP);
    // The new skin has pages, styles and tools of its own. A failure is told over the desktop in its new skin.
    const bool saved = Main_SaveAppSetting({.USERAPP_DISP_MODE = g_MainAppSetting.USERAPP_DISP_MODE});
    m_desktop.ReInitDesktop();
    if (!saved)
        CQV_MsgBoxDlg::MessageBox(g_MainLangIni, "MESSAGE", "HOME_NOT_SAVED", MSGBOX_ICON_ERROR);
}

void Menus::OnPocketMode()
{
    CQV_MsgBoxDlg::MessageBox("MESSAGE", "POCKET_MODE_MSG", MSGBOX_CLOSE_SOON);
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY, true);
}

} // namespace qv::desktop
