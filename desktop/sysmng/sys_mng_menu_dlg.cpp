#include "desktop/sysmng/sys_mng_menu_dlg.h"

#include "apppub/dialogs/menu_dlg.h"
#include "apppub/dialogs/screen_clbr_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/graphics/image.h"
#include "core/lists/pop_menu.h"
#include "core/state/core_ui.h"
#include "desktop/images.h"
#include "desktop/launch/programs.h"
#include "desktop/main_ui.h"
#include "desktop/messages.h"
#include "desktop/packages/skin_list_dlg.h"
#include "desktop/packages/skins.h"
#include "desktop/settings/language.h"
#include "desktop/settings/sys_manage_dlg.h"
#include "desktop/settings/tv_output.h"

using namespace qv::desktop;

namespace {

constexpr qv::DialogTraits kTraits{.name = "CQV_SysMngMenuDlg",
                                   .title = CQV_SysMngMenuDlg::kTitle,
                                   .slideId = 210,
                                   .filterFlags = PRETRANS_SLOW_LONG_PRESS};
constexpr UINT kListMessage = 33369;
static_assert(kListMessage == 33369);
constexpr std::u16string_view kSubMenuSign = u">";

std::vector<UINT> MenuIds()
{
    const auto configured = std::span(g_MainUI.SYSMNG.MAIN_MENU_LIST).first(g_MainUI.SYSMNG.MAIN_MENU_NUM);
    std::vector<UINT> ids(configured.begin(), configured.end());
    if (std::ranges::count(ids, SYSMNG_MENU_SKIN) == 0 && (CQV_Pub::GetSysUiNum() > 1 || CountUserSkins() > 0))
        ids.push_back(SYSMNG_MENU_SKIN);
    return ids;
}

Captions KeyLockCaptions()
{
    return DelayCaptions(g_AppConfig.AUTO_KEYLOCK_TIME_LIST, OnOffCaption(false));
}

/// What a row shows at its right.
std::u16string ValueOf(UINT id)
{
    switch (id) {
    case SYSMNG_MENU_LANGUAGE:
        return LanguageCaption(g_PubSetting.LANGUAGE_ID);
    case SYSMNG_MENU_SKIN:
        return GetSkinName(g_PubSetting.UI_ID);
    case SYSMNG_MENU_TVOUT:
        return g_AppConfig.TVOUT_TYPE_NUM ? CQV_DeviceAPI::GetTvOutName(CQV_DeviceAPI::GetTvOutType()) : u"";
    case SYSMNG_MENU_SPEAKER:
        return OnOffCaption(g_PubSetting.SPEAKER_ON);
    case SYSMNG_MENU_KEY_TONE:
        return OnOffCaption(g_PubSetting.KEY_TONE_ON);
    case SYSMNG_MENU_AUTO_KEY_LOCK: {
        const Captions times = KeyLockCaptions();
        return g_PubSetting.KEYLOCK_TIME_ID < times.size() ? times[g_PubSetting.KEYLOCK_TIME_ID] : u"";
    }
    default:
        return std::u16string(HasSettingsPage(id) || id == SYSMNG_MENU_SCRNCALIBRA ? kSubMenuSign : u"");
    }
}

bool AsksToLeaveTv(const MSG& msg)
{
    if (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] == TVOUT_BY_DISPLAY_MODE
        || CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD)
        return false;
    return (msg.message == WM_KEYDOWN && msg.wParam == g_AppConfig.KEY_MAPPING.TVOUT_OFF_KEY)
           || (msg.message == WM_LBUTTONDOWN && (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_PLUGGING] & TVOUT_LEAVE_BY_TOUCH))
           || msg.message == WM_PUB_TOUCH_LONG_PRESS;
}

} // namespace

CQV_SysMngMenuDlg::CQV_SysMngMenuDlg(HWND parent) : ListDialog(kTraits, parent, kSettingsTag)
{
    OnClick(kListMessage, [this](LPARAM row) { Choose(IdOfRow(row)); });
    On(WM_PUB_CHANGE_BKGND_PIC, &CQV_SysMngMenuDlg::OnChangeBkgndPic);
    On(WM_DSKTP_CHANGE_BKGND_MASK, &CQV_SysMngMenuDlg::RefreshBackground);
    On(WM_PUB_CHANGE_TEXT_COLOR, &CQV_SysMngMenuDlg::OnChangeTextColor);
    On(WM_PUB_TVOUT_EXIT, &CQV_SysMngMenuDlg::OnTvOutExit);
    On(WM_PUB_TVOUT_SWITCHED, &CQV_SysMngMenuDlg::Refresh);
    On(WM_SYSMNG_SET_TVOUT_TYPE, [](WPARAM type, LPARAM change) {
        CompleteTvOutChange(type, change);
        CQV_Pub::PostMessageToWindow(WM_PUB_CHANGE_BKGND_PIC, {}, false, change);
    });
}

bool CQV_SysMngMenuDlg::InitContent()
{
    m_Window.SetTitleText(GetAppTitle(APP_ID_SYSMNG), true);
    if (!Step("InitMenuList", InitMenuList()))
        return false;
    WaitForSelectAnimation();
    return true;
}

bool CQV_SysMngMenuDlg::InitMenuList()
{
    if (!CreateMenuList(kListMessage, 0))
        return false;
    m_ListCtrl.DisableDoubleClick(g_PubUI.COM.MENU_DIALOG_FLAG[MENU_DIALOG_ONE_TAP]);
    return true;
}

void CQV_SysMngMenuDlg::BuildEntries()
{
    m_ListCtrl.StopAutoDraging();
    m_entries.clear();
    for (const UINT id : MenuIds())
        m_entries.push_back({id, kSettingsIds.Has(id) ? GetAppTitle(id) : u"", ValueOf(id)});
    m_ListCtrl.SetTotalNumber(static_cast<int>(m_entries.size()));
    m_Window.SetTitleText(GetAppTitle(APP_ID_SYSMNG), true);
}

void CQV_SysMngMenuDlg::Refresh()
{
    BuildEntries();
    Redraw();
}

/// Whatever covered the menu may have changed a value, or the language.
void CQV_SysMngMenuDlg::EraseBkgnd()
{
    const bool frameFirst = m_entries.empty() && g_PubUI.COM.LIST_DIALOG_FLAG[LIST_DIALOG_FRAME_FIRST];
    if (!frameFirst)
        BuildEntries();
    ListDialog::EraseBkgnd();
    if (frameFirst)
        Refresh();
}

bool CQV_SysMngMenuDlg::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item)
{
    const HDC dc = surface.GetHdc();
    const Entry& entry = m_entries[item.Index];
    if (item.Part == LISTCTRL_PART_ICON) {
        // The speaker's row shows at a glance whether it is on.
        const bool speakerOff = entry.id == SYSMNG_MENU_SPEAKER && !g_PubSetting.SPEAKER_ON;
        const UINT icon = speakerOff ? UINT{IDB_SETTINGS_SPEAKER_OFF} : GetSettingsIcon(entry.id);
        return icon != 0 && CQV_Image::LoadImageFromRes(dc, icon, item.Rect, g_hMainResDLL);
    }
    RECT caption = item.Rect;
    caption.right -= g_pCoreUI->COM.SUBMENU_SIGN_CX;
    // A row that opens a page shows the sub-menu sign, as the menus do.
    if (entry.value == kSubMenuSign)
        qv::DrawMenuMark(dc, qv::MenuMark::kSubMenu, {caption.right, item.Rect.top, item.Rect.right, item.Rect.bottom},
                         DT_SINGLELINE | DT_VCENTER);
    else
        DrawText(dc, entry.value, item.Rect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    return item.DrawText(dc, entry.caption, caption);
}

UINT CQV_SysMngMenuDlg::FilterFlags() const
{
    const bool turned = g_AppConfig.KEY_TRANS.LSTCTL_EXCH_DIR == 1;
    return ListDialog::FilterFlags() | (turned ? UINT{PRETRANS_TURN_DIRECTIONS} : 0);
}

bool CQV_SysMngMenuDlg::Route(MSG& msg)
{
    if (!AsksToLeaveTv(msg))
        return ListDialog::Route(msg);
    PostMessage(WM_PUB_TVOUT_EXIT);
    return true;
}

bool CQV_SysMngMenuDlg::HandleMessage(MSG& msg)
{
    if (!PUB_IsKeyMessage(msg) || (msg.wParam != APP_KEY_LEFT && msg.wParam != APP_KEY_RIGHT))
        return ListDialog::HandleMessage(msg);
    if (const UINT id = IdOfRow(m_ListCtrl.GetFocItemID()); id == SYSMNG_MENU_SPEAKER || id == SYSMNG_MENU_KEY_TONE)
        Choose(id);
    return true;
}

void CQV_SysMngMenuDlg::OnCloseWnd(LPARAM lParam)
{
    if (g_PubSetting.LANGUAGE_ID != m_languageAtStart)
        CQV_Pub::PostMessageToWindow(WM_DSKTP_CHANGE_LANGUAGE);
    if (m_settingsChanged)
        SaveSettings();
    ListDialog::OnCloseWnd(lParam);
}

void CQV_SysMngMenuDlg::RefreshBackground()
{
    m_ListCtrl.StopAutoDraging();
    DrawBackground();
    m_Window.ChangeWinBackground(m_bkgndDC.GetHdc());
    m_ListCtrl.ChangeWinBackground(m_bkgndDC.GetHdc());
}

void CQV_SysMngMenuDlg::OnChangeBkgndPic(WPARAM, LPARAM tvOutChange)
{
    RefreshBackground();
    if (tvOutChange != 0)
        Refresh();
    if (tvOutChange == TVOUT_CHANGE_FROM_HDMI)
        CQV_DeviceAPI::HideMainOsd(false);
    else if (tvOutChange == TVOUT_CHANGE_TO_HDMI)
        CQV_Pub::PostMessageToWindow(WM_PUB_TVOUT_BKGND, {}, true, TVOUT_CHANGE_OTHER);
}

void CQV_SysMngMenuDlg::OnChangeTextColor()
{
    const CORE_UI& ui = *g_pCoreUI;
    m_Window.SetTextColor(CQV_Pub::GetSysColor(ui.WINDOW.TITLE_TXT_PARAM.color),
                          CQV_Pub::GetSysColor(ui.WINDOW.ICONBAR_TXT_PARAM.color));
    m_ListCtrl.SetTextColor(CQV_Pub::GetSysColor(ui.COM.DEF_TXT_NOR_CL), CQV_Pub::GetSysColor(ui.COM.DEF_TXT_FOC_CL));
}

void CQV_SysMngMenuDlg::OnTvOutExit()
{
    const TVOUT_TYPE current = CQV_DeviceAPI::GetTvOutType();
    if (current == TVOUT_LCD)
        return;
    ChangeTvOutType(current, TVOUT_LCD, m_hWnd, WM_SYSMNG_SET_TVOUT_TYPE);
    if (CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD)
        Refresh();
}

void CQV_SysMngMenuDlg::Choose(UINT id)
{
    switch (id) {
    case SYSMNG_MENU_LANGUAGE:
        ChooseLanguage();
        break;
    case SYSMNG_MENU_SKIN:
        if (!RefusedUnlessOnLcd())
            CQV_SkinListDlg().DoModal();
        break;
    case SYSMNG_MENU_TVOUT:
        SwitchOutputByMenu(m_hWnd, WM_SYSMNG_SET_TVOUT_TYPE, [this] { Redraw(); });
        break;
    case SYSMNG_MENU_SPEAKER:
        Toggle(g_PubSetting.SPEAKER_ON);
        break;
    case SYSMNG_MENU_KEY_TONE:
        Toggle(g_PubSetting.KEY_TONE_ON);
        break;
    case SYSMNG_MENU_AUTO_KEY_LOCK:
        ChooseKeyLockTime();
        break;
    case SYSMNG_MENU_FACTORY_SET:
        AskForFactoryReset();
        break;
    case SYSMNG_MENU_SCRNCALIBRA:
        CQV_ScreenClbrDlg::ScreenCalibration();
        break;
    default:
        if (HasSettingsPage(id)) {
            m_ListCtrl.FreeTempMemory();
            RunSysManageDlg(id, m_hWnd);
        }
    }
}

void CQV_SysMngMenuDlg::Toggle(LONG& setting)
{
    setting = !setting;
    m_settingsChanged = true;
    Refresh();
}

void CQV_SysMngMenuDlg::ChooseLanguage()
{
    if (!SwitchLanguageByMenu([this] { Redraw(); }))
        return;
    m_settingsChanged = true;
    // The music library holds names in the old language's code page; the player builds a new one.
    const std::u16string library = CQV_Pub::GetAppPath(SYS_SET_DIR, u"MusicLib.dat");
    if (CQV_FileManage::IsExist(library)
        && CQV_FileManage::DeletePath(library, /*recursive=*/true, /*removeDir=*/true, /*clearAttributes=*/true)
               == OPERATE_FAILED)
        SettingsLog("DeleteFile Error  %s \r\n", library);
}

void CQV_SysMngMenuDlg::ChooseKeyLockTime()
{
    const int current = static_cast<int>(g_PubSetting.KEYLOCK_TIME_ID);
    const int chosen = CQV_MenuDlg::Menu(GetAppTitle(SYSMNG_MENU_AUTO_KEY_LOCK), KeyLockCaptions(), current);
    if (chosen < 0 || chosen == current)
        return;
    g_PubSetting.KEYLOCK_TIME_ID = chosen;
    m_settingsChanged = true;
    CQV_Pub::PostMessageToWindow(WM_PUB_RESET_POWER_TIMER);
}

void CQV_SysMngMenuDlg::AskForFactoryReset()
{
    const bool playing = CQV_Pub::GetCurBkgndPlay() != BKGND_PLAYER_NONE;
    if (!AskToStopBackgroundPlay(playing ? "FACTORY_SET_ASK_BK" : "FACTORY_SET_ASK", Answer::No))
        return;
    FactorySetting();
    m_settingsChanged = false;
    PostClose();

    constexpr BYTE kFullWizard = 2;
    if (g_AppConfig.SUPPORT_TOUCH && g_PubUI.COM.WIZARD_FLAG == kFullWizard)
        CQV_Pub::PostMessageToWindow(WM_DSKTP_FIRST_RUN);
}
