// The choices of settings go straight into the settings record, which is saved at the end.
#include "pictures/viewer/pic_browser_menu.h"

#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/menu_option.h"
#include "core/util/time_util.h"
#include "pictures/display/pic_slide.h"
#include "pictures/messages.h"
#include "pictures/settings/picbrw_setting.h"
#include "pictures/texts.h"
#include "pictures/viewer/pic_browser_dlg.h"
#include "platform/kernel/thread.h"
#include "platform/text/format.h"

namespace qv::pictures {

namespace {

// On Windows CE a larger number means a less urgent thread, down to 255, so 253 is close to the
// bottom.
constexpr int kBelowMusic = 253;

} // namespace

// A line count set by the skin wins; zero means the lines are worked out from the room between the
// menu's top and the console, or the screen's bottom edge when there is no console.
int ViewerMenu::MenuLines() const
{
    if (const int most = g_PicBrwUI.PICBRW.POPMENU_MAX_LINE)
        return most;
    const auto& menu = g_PubUI.POPMENU;
    const auto& console = g_PicBrwUI.CONSOLE.CONSOLE_RECT;
    const int bottom = console.IsEmpty() ? m_dlg.m_screen.cy : console.y;
    // Whole lines only: with a bottom of 272, margins of 4 and 4, a top of 20 and items 24 high,
    // 244 / 24 gives 10. The divisor is kept at 1 or more against a division by zero. With too
    // little room the result can be zero or less, which GetPopMenuRect raises to one line.
    return (bottom - menu.YMARGIN[kMarginBelow] - menu.YMARGIN[kMarginAbove] - g_PubUI.OSD.POPMENU_POS.y)
           / std::max<int>(menu.ITEM_CY, 1);
}

RECT ViewerMenu::GetPopMenuRect(int items) const
{
    const auto& osd = g_PubUI.OSD;
    const auto& ui = g_PubUI.POPMENU;
    // As tall as its items, up to the lines there is room for: the skin's fewest would leave an empty band
    // below a short menu.
    const int lines = std::max(1, std::min(items, MenuLines()));
    const int width = ui.DEF_WIDTH[kMenuOnOverlay];
    // A screen turned across has a place of its own for the menu.
    const bool across = m_dlg.m_screen.cx != g_PubUI.LCD.SIZE.cx;
    const int x = across ? osd.POPMENU_X_V : osd.POPMENU_POS.x;
    const int top = osd.POPMENU_POS.y;
    // Both sides are held within the screen so the width survives: at x 300, width 200 and screen
    // 480, the menu runs from 280 to 480.
    return {std::min<LONG>(x, m_dlg.m_screen.cx - width), top, std::min<LONG>(x + width, m_dlg.m_screen.cx),
            top + ui.YMARGIN[kMarginAbove] + lines * ui.ITEM_CY + ui.YMARGIN[kMarginBelow]};
}

namespace {

/// Fills a menu with the choices and focuses the one that holds the value, or the first.
void FillChoiceMenu(CQV_PopMenuData& menu, const std::vector<DWORD>& choices, SlideChoice kind, UINT message,
                    DWORD value)
{
    // All lines carry the same message, so a choice is known only by its index, and the lines must
    // stay in the order of `choices`. `value` is a copy, so nothing done to it here reaches the
    // settings.
    menu.RemoveAll();
    for (const DWORD choice : choices)
        menu.AddItem(SlideChoiceText(kind, choice), message);
    // A value that is not offered shows as the first choice, and stays as it is until the user chooses.
    menu.SetFocusItem(PicSlide_ChoiceStep(choices, value), true);
}

} // namespace

void ViewerMenu::BuildSwitchTypeMenu()
{
    // The list is kept beside the menu because OnMenuCommand looks the chosen index up in it; the
    // two must be refilled together.
    m_switchTypes = PicSlide_TypeChoices();
    FillChoiceMenu(m_switchTypeMenu, m_switchTypes, SlideChoice::Effect, WM_PICVIEW_SWITCH_TYPE,
                   g_PicBrwSet.SLIDE_PARAM[SLIDE_PARAM_TYPE]);
}

void ViewerMenu::BuildSwitchDirMenu()
{
    // The directions depend on the effect in the settings, so a new effect has to be stored before
    // this runs.
    m_switchDirs = PicSlide_DirChoices(g_PicBrwSet.SLIDE_PARAM[SLIDE_PARAM_TYPE]);
    FillChoiceMenu(m_switchDirMenu, m_switchDirs, SlideChoice::Direction, WM_PICVIEW_SWITCH_DIR,
                   g_PicBrwSet.SLIDE_PARAM[SLIDE_PARAM_DIR]);
}

void ViewerMenu::BuildWallpaperMenu()
{
    // Filled once, as its lines never change. The line's index is what WM_PICVIEW_WALLPAPER
    // carries, so the order of the keys matters: 2 is WALLPAPER_FULL_STRETCH.
    if (m_wallpaperMenu.GetCount() == 0) {
        for (const char* key : {"WALLPAPER_FULL_RATIO", "WALLPAPER_RAW_RATIO", "WALLPAPER_FULL_STRETCH"})
            m_wallpaperMenu.AddItem(BrowserText("POP_MENU", key), WM_PICVIEW_WALLPAPER);
    }
}

// Refilled from the current state and settings whenever the main menu is about to open. The main
// menu is given the addresses of its sub-menus, which are therefore members and not locals.
void ViewerMenu::BuildMenu()
{
    const auto& offered = g_PicBrwUI.PICBRW.POPMENU_SHOW_FLAG;
    const int files = m_dlg.m_pFileManage->GetFileCount();
    m_mainMenu.RemoveAll();

    // The entry's message already says start or stop, so OnMenuCommand can post it as it is.
    if (g_AppConfig.KEY_MAPPING.PLAY_KEY == APP_KEY_NONE || !m_dlg.m_container.IsValid()) {
        const bool playing = m_dlg.m_playState == PICVIEW_PLAYING;
        m_mainMenu.AddItem(BrowserText("POP_MENU", playing ? "STOP_SLIDE" : "PLAY_SLIDE"),
                           playing ? WM_PICVIEW_STOP : WM_PICVIEW_PLAY);
    }
    if (offered[PICVIEW_MENU_PREV_NEXT] && files > 1) {
        m_mainMenu.AddItem(PublicText("POP_MENU", "PREV_FILE"), WM_PICVIEW_PREV);
        m_mainMenu.AddItem(PublicText("POP_MENU", "NEXT_FILE"), WM_PICVIEW_NEXT);
    }
    // Without a wallpaper button on the console the entry appears even if the skin does not ask
    // for it.
    if (offered[PICVIEW_MENU_WALLPAPER] || !m_dlg.m_buttons[PICVIEW_BTN_WALLPAPER]) {
        BuildWallpaperMenu();
        m_mainMenu.AddItem(BrowserText("POP_MENU", "WALLPAPER"), WM_PICVIEW_WALLPAPER, &m_wallpaperMenu);
    }
    // The sub-menu is filled inside the condition, and a single output leaves nothing to choose.
    if (offered[PICVIEW_MENU_TVOUT] && m_dlg.m_tvOut.BuildTvOutMenu() > 1)
        m_mainMenu.AddItem(PublicText("TVOUT", "TVOUT"), WM_PICVIEW_TVOUT, &m_dlg.m_tvOut.Menu());
    if (CQV_Pub::GetBkgndPlayMenu(m_musicMenu, !m_dlg.m_Window.HasVolumeButton()) > 0)
        m_mainMenu.AddItem(PublicText("POP_MENU", "BKGND_PLAY"), WM_PUB_BKGND_PLAY_TOGGLE, &m_musicMenu);
    if (offered[PICVIEW_MENU_TRANSITIONS]) {
        BuildSwitchTypeMenu();
        m_mainMenu.AddItem(BrowserText("POP_MENU", "SWITCH_TYPE"), WM_PICVIEW_SWITCH_TYPE, &m_switchTypeMenu);
        BuildSwitchDirMenu();
        if (m_switchDirMenu.GetCount() > 1)
            m_mainMenu.AddItem(BrowserText("POP_MENU", "SWITCH_DIR"), WM_PICVIEW_SWITCH_DIR, &m_switchDirMenu);
    }

    m_stayTimeMenu.RemoveAll();
    for (const DWORD time : qv::ListValues(g_AppConfig.PICBRW.STAY_TIME_LIST))
        m_stayTimeMenu.AddItem(CQV_Time::ConvertTickToSecondStr(time), WM_PICVIEW_STAY_TIME);
    // The setting holds a position in STAY_TIME_LIST, not a time, so line index and setting are
    // the same number.
    m_stayTimeMenu.SetFocusItem(static_cast<int>(g_PicBrwSet.STAY_TIME_ID), true);
    m_mainMenu.AddItem(BrowserText("POP_MENU", "STAY_TIME"), WM_PICVIEW_STAY_TIME, &m_stayTimeMenu);

    const bool byName = g_PicBrwSet.SORT_TYPE == FILE_SORT_BY_NAME;
    m_playSeqMenu.RemoveAll();
    // Sorting changes only the wording of the first two lines. The stored values remain 0 for
    // forward, 1 for reversed and 2 for random.
    m_playSeqMenu.AddItem(BrowserText("POP_MENU", byName ? "NAME_SEQUENTIAL" : "TIME_SEQUENTIAL"), WM_PICVIEW_PLAY_SEQ);
    m_playSeqMenu.AddItem(BrowserText("POP_MENU", byName ? "NAME_REVERSED" : "TIME_REVERSED"), WM_PICVIEW_PLAY_SEQ);
    m_playSeqMenu.AddItem(PublicText("PUBLIC", "RANDOM"), WM_PICVIEW_PLAY_SEQ);
    m_playSeqMenu.SetFocusItem(static_cast<int>(g_PicBrwSet.PLAY_SEQU), true);
    m_mainMenu.AddItem(BrowserText("POP_MENU", "PLAY_SEQ"), WM_PICVIEW_PLAY_SEQ, &m_playSeqMenu);

    // Emptied first, since the menu is filled only while the picture goes to the LCD.
    m_brightnessMenu.RemoveAll();
    if (CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD && CQV_DeviceAPI::GetBrightnessMenu(m_brightnessMenu) > 1)
        m_mainMenu.AddItem(PublicText("SCREEN", "BRIGHTNESS_ADJUST"), WM_PUB_BRIGHTNESS_MENU_ITEM, &m_brightnessMenu);
    if (offered[PICVIEW_MENU_DELETE] && files > 0)
        m_mainMenu.AddItem(PublicText("POP_MENU", "DELETE"), WM_PICVIEW_DELETE);
    if (offered[PICVIEW_MENU_ATTRIBUTES])
        m_mainMenu.AddItem(PublicText("POP_MENU", "ATTRIBUTION"), WM_PUB_FILE_ATTRIBUTE);
    if (qv::SkinOffers(qv::kOffersExit))
        m_mainMenu.AddItem(PublicText("POP_MENU", "EXIT_APP"), WM_PUB_CLOSE_WND);
}

// Works as a toggle: if a menu is open, it is closed and `menu` is ignored. A null `menu` means
// the main menu, built afresh; any other must be filled by the caller, as its item count sets the
// height.
void ViewerMenu::Open(CQV_PopMenuData* menu)
{
    if (!m_dlg.m_consoleOSD.IsValid() || m_dlg.m_files.IsBoxShown())
        return;
    if (IsShown()) {
        m_popMenu.Hide(/*hide=*/true, /*redraw=*/false);
        m_dlg.LendKeys(false);
        m_dlg.DrawConsole();
        return;
    }
    if (!menu) {
        BuildMenu();
        menu = &m_mainMenu;
    }
    const RECT rect = GetPopMenuRect(menu->GetCount());
    // A console overlay that is the console's alone has no room for the menu.
    if (!m_popMenu.IsValid() && g_PubUI.COM.OSD_ONLY_FOR_CONSOLE)
        return;
    // The window is created at the first opening and reused. Its greatest height is that of a full
    // menu, not of this one, so that longer menus fit later.
    if (!m_popMenu.IsValid()) {
        POPMENU_PARAM param = CQV_PopMenuDlg::GetDefPopMenuParam();
        param.List.Rect = rect;
        param.MaxHeight = GetPopMenuRect(MenuLines()).Height();
        m_popMenu.SetScreenSize(m_dlg.m_screen.cx, m_dlg.m_screen.cy);
        if (!m_popMenu.Create(m_dlg.m_hWnd, param))
            return;
        m_popMenu.AttachMessage(WM_PICVIEW_MENU_CMD);
        // The menu draws on the console's overlay, and there is nothing to release afterwards. The
        // callback holds `this`, so this object must stay in place as long as m_popMenu can draw.
        m_popMenu.RegisterHdcCBFunc([this] { return m_dlg.m_consoleOSD.GetHDC(); }, [](HDC) {});
    }
    // The keys are lent only once the menu has its data, and each way of closing gives them back.
    // The menu is unhidden without a redraw because DrawConsole follows.
    if (m_popMenu.AttachPopMenuData(menu, &rect)) {
        m_dlg.ShowConsole(true);
        m_dlg.LendKeys(true);
        m_popMenu.Hide(/*hide=*/false, /*redraw=*/false);
        m_dlg.DrawConsole();
    }
}

// Settings are written here at once, while other work is posted, so the menu closes without
// waiting for it. It closes even when no item has the focus.
void ViewerMenu::OnMenuCommand()
{
    // This may be a sub-menu, and the index counts within it.
    const CQV_PopMenuData* menu = m_popMenu.GetActivePopMenu();
    POPMENU_ITEM item;
    if (menu && menu->GetFocusedItem(item)) {
        const int index = menu->GetFocusedItemID();
        switch (item.ID) {
        case WM_PUB_BKGND_PLAY_PREV:
        case WM_PUB_BKGND_PLAY_NEXT:
            // The priority drops before the player is told to change the track.
            CeSetThreadPriority(kBelowMusic);
            CQV_Pub::PostMessageToWindow(item.ID, u"CQV_AudioPlayerDlg");
            break;
        case WM_PUB_VOLUME_MENU_ITEM:
            m_dlg.PostMessage(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_VOLUME);
            break;
        case WM_PICVIEW_PREV:
        case WM_PICVIEW_NEXT:
            m_dlg.PostMessage(item.ID, 0, 3);
            break;
        case WM_PICVIEW_WALLPAPER:
            m_dlg.ShowConsole(false);
            m_dlg.PostMessage(WM_PICVIEW_WALLPAPER, CTL_NOTIFY_CHANGED, index);
            break;
        case WM_PICVIEW_NOTHING:
            break;
        case WM_PICVIEW_STAY_TIME:
            g_PicBrwSet.STAY_TIME_ID = static_cast<DWORD>(index);
            break;
        case WM_PICVIEW_SWITCH_TYPE:
            // The index must match the list the menu was filled from; at() throws if it lies
            // outside.
            g_PicBrwSet.SLIDE_PARAM[SLIDE_PARAM_TYPE] = m_switchTypes.at(index);
            // The direction stays where the new effect has it, else it becomes the first one offered.
            BuildSwitchDirMenu();
            // The returned step is not needed here, only the effect on the stored direction.
            PicSlide_ChoiceStep(m_switchDirs, g_PicBrwSet.SLIDE_PARAM[SLIDE_PARAM_DIR]);
            break;
        case WM_PICVIEW_SWITCH_DIR:
            g_PicBrwSet.SLIDE_PARAM[SLIDE_PARAM_DIR] = m_switchDirs.at(index);
            break;
        case WM_PICVIEW_TVOUT:
            // Choosing the output already in use just closes the menu.
            if (const BYTE type = m_dlg.m_tvOut.Types().at(index); type != CQV_DeviceAPI::GetTvOutType()) {
                m_dlg.ShowConsole(false);
                m_dlg.PostMessage(WM_PICVIEW_TVOUT, CTL_NOTIFY_CHANGED, type);
            }
            break;
        case WM_PICVIEW_PLAY_SEQ:
            g_PicBrwSet.PLAY_SEQU = static_cast<DWORD>(index);
            break;
        default:
            // For the remaining items the ID is itself the message to post.
            m_dlg.PostMessage(item.ID);
        }
    }
    m_popMenu.Hide(/*hide=*/true, /*redraw=*/false);
    m_dlg.LendKeys(false);
    m_dlg.DrawConsole();
}

void ViewerMenu::Hide(bool redraw)
{
    // Leaving early keeps the keys from being given back when this menu has not borrowed them.
    if (!IsShown())
        return;
    m_popMenu.Hide(/*hide=*/true, redraw);
    m_dlg.LendKeys(false);
}

void ViewerMenu::OpenSettings()
{
    if (IsShown()) {
        Open();
        return;
    }
    // The sliders lead to the slide show's settings: the whole menu, open at the first of them.
    BuildMenu();
    // The effect comes before the stay time in the menu, so it is found first; where the skin
    // offers no transitions, the stay time gets the focus.
    for (int index = 0; index < m_mainMenu.GetCount(); ++index) {
        POPMENU_ITEM item;
        if (m_mainMenu.GetItem(index, item) && (item.ID == WM_PICVIEW_SWITCH_TYPE || item.ID == WM_PICVIEW_STAY_TIME)) {
            m_mainMenu.SetFocusItem(index);
            break;
        }
    }
    // The menu is passed explicitly because a null would make Open rebuild it and lose the focus
    // just set.
    Open(&m_mainMenu);
}

void ViewerMenu::OpenWallpaperMenu()
{
    // Open builds nothing but the main menu, so this one has to be filled beforehand.
    BuildWallpaperMenu();
    Open(&m_wallpaperMenu);
}

} // namespace qv::pictures
