// The camera's pop-up menu of settings, its queue of message boxes, and the system's requests shown
// inside the camera. All of them are drawn on the overlay, since the live picture covers any dialog.
#include "apppub/dialogs/alarm_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/dialogs/top_msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_resources.h"
#include "apppub/pub/pub_setting.h"
#include "camera/avin_schedule.h"
#include "camera/camera_dlg.h"
#include "camera/messages.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "core/util/time_util.h"
#include "platform/text/unicode.h"
#include "platform/window/message.h"

namespace {

// The effect number from the configuration is the subscript here, so the order must not change.
constexpr std::array<std::string_view, 7> kEffectKeys = {
    "IMG_EFFECT_NONE",    "IMG_EFFECT_BLACK_WHITE", "IMG_EFFECT_BLUEISH",  "IMG_EFFECT_SEPIA",
    "IMG_EFFECT_REDDISH", "IMG_EFFECT_GREENISH",    "IMG_EFFECT_NEGATIVE",
};
// Subscripted by the shooting mode's number, so a new mode belongs at the place of its number.
constexpr std::array<std::string_view, 3> kShootModeKeys = {"DC_SINGLE_SHOOT", "DC_MULTI_SHOOT", "DC_SELF_SHOOT"};
constexpr BYTE kConnectWithoutAsking = 2;
/// The two rows that share the name "DV_HD".
constexpr DWORD kOutdoorHdRow = 7, kIndoorHdRow = 8;

// The first element is the number of entries, and the entries follow from 1. For {2, 7, 8, 0} only
// 7 and 8 are compared. The check against N keeps a count that is too large from reading past the
// array.
template <typename T, std::size_t N>
bool ListHas(const std::array<T, N>& list, DWORD value)
{
    for (std::size_t i = 1; i <= static_cast<std::size_t>(list[0]) && i < N; ++i) {
        if (list[i] == value)
            return true;
    }
    return false;
}

/// Wakes the screen, and stops the desktop from repeating its request.
void Acknowledge(PUB_DIALOG_ID id)
{
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
    CQV_Pub::PostMessageToWindow(WM_PUB_PUB_DLG_DONE, {}, id);
}

} // namespace

std::u16string CQV_CameraDlg::Text(std::string_view section, std::string_view key) const
{
    return g_AppLangIni.ReadText(section, key);
}

std::u16string CQV_CameraDlg::PublicText(std::string_view section, std::string_view key) const
{
    return g_pPubLangIni->ReadText(section, key);
}

// Gives the name of a video mode for the menu, or an empty string for a row outside the table.
std::u16string CQV_CameraDlg::GetModeName(DWORD row) const
{
    if (row >= std::size(s_DVModeInfo))
        return {};
    std::string name = qv::ToUtf8(s_DVModeInfo[row].name);
    const auto& modes = g_CameraUI.VideoModes(m_avIn);
    // The suffix is added only where both rows are on offer and would look alike. A list with row
    // 7 alone shows the text of "DV_HD"; with 7 and 8 it shows those of "DV_HD_OUTDOOR" and
    // "DV_HD_INDOOR".
    if (row == kOutdoorHdRow && ListHas(modes, kIndoorHdRow))
        name += "_OUTDOOR";
    else if (row == kIndoorHdRow && ListHas(modes, kOutdoorHdRow))
        name += "_INDOOR";
    return Text("DV_MODE", name);
}

std::u16string CQV_CameraDlg::PhotoSizeName(DWORD row) const
{
    // Unlike GetModeName, a row past the end takes the last entry of the table, so there is always
    // a size to show.
    const DC_MODE_INFO& info = s_DCModeInfo[std::min<std::size_t>(row, std::size(s_DCModeInfo) - 1)];
    return qv::Format(u"%s(%d\u00D7%d)", Text(g_CameraUI.CAMERA.DC_MODE_INDEX, qv::ToUtf8(info.name)), info.width,
                      info.height);
}

// ---- The menu

bool CQV_CameraDlg::InitPopMenu()
{
    // The menu draws into the overlay's device context, so without an overlay there is no menu.
    if (!m_osd.IsValid())
        return false;
    POPMENU_PARAM param = CQV_PopMenuDlg::GetDefPopMenuParam();
    // Created for the largest number of lines. OnPopMenu passes a rectangle fitting the actual
    // rows each time it opens.
    param.List.Rect = GetPopMenuRect(g_CameraUI.CAMERA.POPMENU_MAX_LINE);
    param.MaxHeight = param.List.Rect.Height();
    // Where the system's menus are drawn from alpha images, the camera has images of its own, made for
    // standing on the live picture, and text colours to go with them.
    if (param.ListAdv.BkgndImage.bitmap) {
        // An image loaded earlier is kept, so a second attempt does not read the file again.
        const auto load = [](CQV_IBitmap& image, std::u16string_view name) {
            return image.IsValid() || AlphaBitmap_LoadFromFile(image.Receive(), CQV_Pub::GetUiPath(ALPHABMP_DIR, name));
        };
        // Both images or neither: if one is missing, the system's images and text colours stay,
        // and the two styles are not mixed.
        if (load(m_menuBackground, u"Camera_PopMn_Bkgnd.abm") && load(m_menuFocus, u"Camera_PopMn_ItemBk_Sel.abm")) {
            // These are addresses of the members' data. An image local to this method would be
            // gone once it returns.
            param.ListAdv.BkgndImage = &m_menuBackground.Data();
            param.ListAdv.SelItemImage = &m_menuFocus.Data();
            const COLORREF invalid = g_pCoreUI->COM.INVALID_COLOR;
            // Zero counts as "not set", just like the invalid colour, so pure black cannot be
            // chosen for the text this way.
            if (g_CameraUI.CAMERA.POPMENU_NOR_CL != invalid && g_CameraUI.CAMERA.POPMENU_NOR_CL != 0)
                param.TxtNorColor = g_CameraUI.CAMERA.POPMENU_NOR_CL;
            if (g_CameraUI.CAMERA.POPMENU_FOC_CL != invalid && g_CameraUI.CAMERA.POPMENU_FOC_CL != 0)
                param.TxtFocColor = g_CameraUI.CAMERA.POPMENU_FOC_CL;
        }
    }
    m_menu.SetScreenSize(g_CameraUI.CONSOLE.OSD_SIZE.cx, g_CameraUI.CONSOLE.OSD_SIZE.cy);
    // The submenus are filled only after this has succeeded. OnPopMenu tries again after a
    // failure, and items added earlier would then appear twice.
    if (!m_menu.Create(m_hWnd, param))
        return false;
    // Choices come back as WM_CAM_POPMENU messages. The menu stays hidden until OnPopMenu shows
    // it.
    m_menu.AttachMessage(WM_CAM_POPMENU);
    m_menu.Hide(true, false);
    // The context is fetched from the overlay whenever the menu asks for it. It remains the
    // overlay's, so there is nothing to release.
    m_menu.RegisterHdcCBFunc([this] { return m_osd.GetHDC(); }, [](HDC) {});

    const auto& set = g_CameraUI.CAMSET;
    // The order is fixed: OnPopMenuCommand compares the row plus 1 with the mode, and
    // BuildRootMenu focuses the mode minus 1. Photos are row 0 and videos row 1.
    m_modeMenu.AddItem(Text("DC_MODE", "DC_MODE"), WM_CAM_MODE_ICON);
    m_modeMenu.AddItem(Text("DV_MODE", "DV_MODE"), WM_CAM_MODE_ICON);
    // Entry i of a list becomes row i - 1. The settings store that row, so no entry may be left
    // out here without shifting the meaning of the stored choice.
    for (std::size_t i = 1; i <= set.SELF_SHOOT_DELAY_LIST[0]; ++i)
        m_delayMenu.AddItem(CQV_Time::ConvertTickToSecondStr(set.SELF_SHOOT_DELAY_LIST[i]), MENU_ITEM_SELF_DELAY);
    for (std::size_t i = 1; i <= set.IMAGE_EFFECT_LIST[0]; ++i) {
        // An unknown effect number gets the last name instead of being skipped, which keeps the
        // rows in step with the list. A 9 is shown with the text of key 6.
        const std::size_t effect = std::min<std::size_t>(set.IMAGE_EFFECT_LIST[i], kEffectKeys.size() - 1);
        m_effectMenu.AddItem(Text("POP_MENU", kEffectKeys[effect]), MENU_ITEM_IMAGE_EFFECT);
    }
    m_effectMenu.EnableDoubleClick();
    m_effectMenu.SetCallBack([this](int event, int position) { OnEffectMenu(event, position); });
    for (std::size_t i = 1; i <= set.MULTI_SHOOT_NUM_LIST[0]; ++i)
        m_burstMenu.AddItem(qv::Format(u"%d", set.MULTI_SHOOT_NUM_LIST[i]), MENU_ITEM_BURST_SIZE);
    for (std::size_t i = 1; i <= set.DC_SHOOT_MODE_LIST[0]; ++i) {
        const BYTE mode = set.DC_SHOOT_MODE_LIST[i];
        // Rows can be missing here: an unknown mode, or bursts without any burst size. The mode is
        // therefore attached to the item as its user value, as the row does not tell it.
        if (mode < kShootModeKeys.size() && (mode != kBurst || set.MULTI_SHOOT_NUM_LIST[0] != 0))
            m_shootModeMenu.AddItem(Text("POP_MENU", kShootModeKeys[mode]), MENU_ITEM_SHOOT_MODE, false, mode);
    }
    // Row 0 is off and row 1 is on; OnPopMenuCommand stores the row itself as the setting.
    if (!set.DSBL_NIGHT_MODE) {
        m_nightMenu.AddItem(PublicText("PUBLIC", "DISABLE"), MENU_ITEM_NIGHT_MODE);
        m_nightMenu.AddItem(PublicText("PUBLIC", "ENABLE"), MENU_ITEM_NIGHT_MODE);
    }
    // The row is the setting here too, so the optional automatic choice has to come last, as row
    // 2.
    if (g_AppConfig.CAMERA.FLASH_LIGHT_FLAG[0]) {
        m_flashMenu.AddItem(PublicText("PUBLIC", "DISABLE"), MENU_ITEM_FLASH);
        m_flashMenu.AddItem(PublicText("PUBLIC", "ENABLE"), MENU_ITEM_FLASH);
        if (g_AppConfig.CAMERA.FLASH_LIGHT_FLAG[1])
            m_flashMenu.AddItem(PublicText("PUBLIC", "AUTO"), MENU_ITEM_FLASH);
    }
    // A single way to fit the picture leaves nothing to choose, so the submenu stays empty and
    // BuildRootMenu leaves it out.
    if (set.PREVIEW_SIZE_FLAG == 1 && set.FIT_MODE_LIST[0] > 1) {
        for (std::size_t i = 1; i <= set.FIT_MODE_LIST[0]; ++i)
            m_fitMenu.AddItem(Text("FIT_MODE", std::to_string(set.FIT_MODE_LIST[i])), MENU_ITEM_FIT_MODE);
        m_fitMenu.EnableDoubleClick();
        m_fitMenu.SetCallBack([this](int event, int position) { OnFitModeMenu(event, position); });
    }
    if (set.CAPTURE_VOL_PARAM[0] > 1)
        CQV_DeviceAPI::GetVolumeMenu(m_volumeMenu, set.CAPTURE_VOL_PARAM[0], g_CameraSetting.CAPTURE_VOLUME);
    return true;
}

// Moving over the effects shows each in the live picture; leaving the menu puts the stored one back.
void CQV_CameraDlg::OnEffectMenu(int event, int position)
{
    // Photos and videos each keep their own effect. This refers to the setting of the present
    // mode, and a click writes straight into it.
    DWORD& setting = g_CameraSetting.IMAGE_EFFECT_TYPE[ModeIndex(m_nCamMode)];
    const auto apply = [this](DWORD index) {
        m_CameraAPI.SetImageEffect(
            static_cast<NTCAM_VIDEO_IMAGEEFFECT>(ListValue(g_CameraUI.CAMSET.IMAGE_EFFECT_LIST, index)));
    };
    // A click only stores the row. With 0 stored, moving to row 3 applies 3 and cancelling applies
    // 0 again; after a click on 3, a cancel applies 3. Negative positions stand for no row and are
    // ignored.
    if (event == CTL_NOTIFY_CLICK && position >= 0)
        setting = m_effectPosition = static_cast<DWORD>(position);
    else if (event == CTL_NOTIFY_CHANGED && position >= 0)
        apply(static_cast<DWORD>(position));
    else if (event == CTL_NOTIFY_CANCEL)
        apply(setting);
}

// Works like OnEffectMenu, but the trial is a change of the video window: moving shows a fit, a
// click stores it, a cancel returns to the stored one.
void CQV_CameraDlg::OnFitModeMenu(int event, int position)
{
    DWORD& setting = g_CameraSetting.FIT_MODE_ID[ModeIndex(m_nCamMode)];
    if (event == CTL_NOTIFY_CLICK && position >= 0)
        setting = m_fitPosition = static_cast<DWORD>(position);
    else if (event == CTL_NOTIFY_CHANGED && position >= 0)
        SetVideoWindow(ListValue(g_CameraUI.CAMSET.FIT_MODE_LIST, static_cast<DWORD>(position)));
    else if (event == CTL_NOTIFY_CANCEL)
        SetVideoWindow(ListValue(g_CameraUI.CAMSET.FIT_MODE_LIST, setting));
}

RECT CQV_CameraDlg::GetPopMenuRect(int lines) const
{
    const auto& ui = g_CameraUI.CAMERA;
    const auto& menu = g_PubUI.POPMENU;
    const int width = g_CameraUI.CONSOLE.OSD_SIZE.cx;
    // The upper limit is applied first, so the minimum wins if the two contradict. With a maximum
    // of 8 and a minimum of 3, 12 lines become 8 and 1 line becomes 3.
    lines = std::max<int>(g_PubUI.OSD.POPMENU_MIN_LINE, std::min<int>(lines, ui.POPMENU_MAX_LINE));
    // A menu that would run past the right edge is moved left. On an overlay 800 wide, a menu 200
    // wide placed at 700 spans 600 to 800.
    const LONG left = std::min<LONG>(ui.POPMENU_POS.x, width - ui.POPMENU_CX);
    const LONG top = ui.POPMENU_POS.y;
    const LONG right = std::min<LONG>(ui.POPMENU_POS.x + ui.POPMENU_CX, width);
    // Rows plus the margins above and below: 5 rows of 40 with margins of 6 each make a height of
    // 212.
    return {left, top, right, top + menu.YMARGIN[0] + lines * menu.ITEM_CY + menu.YMARGIN[1]};
}

void CQV_CameraDlg::BuildSizeMenu()
{
    // Filled anew for every opening, since the list depends on the mode and on whether the AV
    // input is in use. Rows follow the list's order, and OnPopMenuCommand looks the chosen one up
    // there again.
    m_sizeMenu.RemoveAll();
    if (m_nCamMode == CAM_MODE_DC) {
        const auto& list = g_CameraUI.CAMSET.DC_MODE_LIST;
        for (std::size_t i = 1; i <= list[0]; ++i)
            m_sizeMenu.AddItem(PhotoSizeName(list[i]), MENU_ITEM_SIZE);
        m_sizeMenu.SetFocusItem(static_cast<int>(g_CameraSetting.LAST_DC_MODE), true);
    } else {
        const auto& list = g_CameraUI.VideoModes(m_avIn);
        for (std::size_t i = 1; i <= list[0]; ++i)
            m_sizeMenu.AddItem(GetModeName(list[i]), MENU_ITEM_SIZE);
        m_sizeMenu.SetFocusItem(static_cast<int>(g_CameraSetting.LAST_DV_MODE), true);
    }
}

// Puts together the top level for the state at this moment. An item without a submenu carries the
// message to be posted for it; an item with ID 0 only opens its submenu, whose rows have IDs of
// their own. Functions that already have a button or a key are mostly left out.
void CQV_CameraDlg::BuildRootMenu()
{
    const auto& hot = g_CameraUI.HOTKEY;
    const DWORD mode = m_nCamMode;
    const bool photo = mode == CAM_MODE_DC;
    const std::size_t index = ModeIndex(mode);
    // Returns the address of the submenu it is given, so it must be used with members only; the
    // root menu refers to them while it is open.
    const auto withFocus = [](CQV_PopMenuData& menu, DWORD focus) -> CQV_PopMenuData* {
        menu.SetFocusItem(static_cast<int>(focus), true);
        return &menu;
    };
    m_rootMenu.RemoveAll();
    // Called on each way out of the method, which makes leaving the last row. It is not offered
    // where only the camera switch may end the camera.
    const auto exitItem = [&] {
        const bool offered = g_PubUI.COM.POPMENU_SHOW_FLAG[0] || (Touch() && !Button(CAMERA_BTN_EXIT));
        if (offered && !g_PubUI.COM.EXIT_CAM_SWITCH_KEY)
            m_rootMenu.AddItem(PublicText("POP_MENU", "EXIT_APP"), WM_PUB_CLOSE_WND);
    };
    // During a recording there is just stopping, the duration for the AV input, and leaving. No
    // setting can be changed from the menu meanwhile.
    if (IsRecording()) {
        m_rootMenu.AddItem(Text("POP_MENU", "DV_REC_STOP"), WM_CAM_CAPTURE);
        if (m_avIn)
            m_rootMenu.AddItem(m_schedule.DurationText(), WM_CAM_REC_DURATION);
        exitItem();
        return;
    }
    // WM_CAM_CAPTURE serves here as the cancel command, the same message the shutter key posts
    // during the countdown.
    if (m_nSelfShootCountDown > 0) {
        m_rootMenu.AddItem(Text("POP_MENU", "DC_SELF_CANCEL"), WM_CAM_CAPTURE);
        exitItem();
        return;
    }
    // Touch devices are judged by what is on the screen, the others by their hot keys. A control
    // that exists only in the other form does not count.
    const bool modeControl = Touch() ? m_modeIcon.IsValid() || HasModeSwitch() : hot.MODE_SWITCH_KEY != APP_KEY_NONE;
    if (!m_avIn && !modeControl)
        m_rootMenu.AddItem(Text("POP_MENU", "CAMERA_MODE"), 0, withFocus(m_modeMenu, mode - 1));
    const bool captureControl =
        Touch() ? Button(CAMERA_BTN_CAPTURE) != nullptr || HasModeSwitch() : hot.CAPTURE_KEY != APP_KEY_NONE;
    if (!captureControl)
        m_rootMenu.AddItem(Text("POP_MENU", photo ? "DC_CAPTURE" : "DV_REC_START"), WM_CAM_CAPTURE);
    const bool browserControl =
        Touch() ? Button(CAMERA_BTN_BROWSER) != nullptr : hot.BROWSER_SWITCH_KEY != APP_KEY_NONE;
    if (!browserControl)
        m_rootMenu.AddItem(Text("POP_MENU", m_avIn  ? "AV_BROWSER"
                                            : photo ? "DC_BROWSER"
                                                    : "DV_BROWSER"),
                           WM_CAM_BROWSER);
    BuildSizeMenu();
    // A single size is no choice, so the row is left out.
    if (m_sizeMenu.GetCount() > 1) {
        m_rootMenu.AddItem(photo ? Text("POP_MENU", "DC_RESOLUTION_MODE")
                                 : Text("DV_MODE", m_avIn ? "AVIN_MODE" : "DV_MODE"),
                           0, &m_sizeMenu);
    }
    if (!m_avIn) {
        if (m_effectMenu.GetCount() > 0)
            m_rootMenu.AddItem(Text("POP_MENU", "IMAGE_EFFECT_TYPE"), 0,
                               withFocus(m_effectMenu, g_CameraSetting.IMAGE_EFFECT_TYPE[index]));
        if (photo) {
            if (m_shootModeMenu.GetCount() > 0) {
                // The row is searched by its user value, because skipped modes shift the rows. If
                // the present mode is not in the menu, the first row gets the focus.
                int focus = 0;
                for (int i = 0; i < m_shootModeMenu.GetCount(); ++i) {
                    POPMENU_ITEM item;
                    if (m_shootModeMenu.GetItem(i, item) && item.UserValue == m_nShootMode)
                        focus = i;
                }
                m_rootMenu.AddItem(Text("POP_MENU", "DC_SHOOT_MODE"), 0,
                                   withFocus(m_shootModeMenu, static_cast<DWORD>(focus)));
            }
            if (m_delayMenu.GetCount() > 0)
                m_rootMenu.AddItem(Text("POP_MENU", "DC_SELF_SHOOT_DELAY"), 0,
                                   withFocus(m_delayMenu, g_CameraSetting.SELF_SHOOT_DELAY_ID));
            if (m_burstMenu.GetCount() > 0)
                m_rootMenu.AddItem(Text("POP_MENU", "DC_MULTI_SHOOT_NUM"), 0,
                                   withFocus(m_burstMenu, g_CameraSetting.MULTI_SHOOT_NUM_ID));
        }
        // On a touch device the flash icon does this job, so the row appears only where that icon
        // is missing.
        if (m_flashMenu.GetCount() > 0 && (!Touch() || !m_flashIcon.IsValid()))
            m_rootMenu.AddItem(Text("POP_MENU", "SET_FLASH_LIGHT"), 0,
                               withFocus(m_flashMenu, g_CameraSetting.FlashLight(static_cast<CAMERA_MODE>(mode))));
        if (photo && m_volumeMenu.GetCount() > 0)
            m_rootMenu.AddItem(Text("POP_MENU", "CAPTURE_VOLUME"), 0,
                               withFocus(m_volumeMenu, g_CameraSetting.CAPTURE_VOLUME));
        if (m_nightMenu.GetCount() > 0)
            m_rootMenu.AddItem(Text("POP_MENU", "SET_NIGHT_MODE"), 0,
                               withFocus(m_nightMenu, g_CameraSetting.NIGHT_MODE[index]));
    }
    if (m_fitMenu.GetCount() > 1)
        m_rootMenu.AddItem(Text("FIT_MODE", "FIT_MODE"), 0, withFocus(m_fitMenu, g_CameraSetting.FIT_MODE_ID[index]));
    if (m_avIn)
        m_schedule.AddItems();
    exitItem();
}

// Opens the menu, or closes it when it is already open, so one message serves as a toggle. Ignored
// without a user interface, outside the two modes and during a burst.
void CQV_CameraDlg::OnPopMenu(WPARAM wParam)
{
    const DWORD mode = m_nCamMode;
    if (wParam != 0 || NoUi() || (mode != CAM_MODE_DC && mode != CAM_MODE_DV) || m_bMultiShooting)
        return;
    if (!m_menu.IsValid() && !InitPopMenu()) {
        qv::Log("CQV_CameraDlg::OnPopMenu: InitPopMenu() failed!\r\n");
        return;
    }
    if (m_osd.IsShown() && IsMenuShown()) {
        HideMenu();
        return;
    }
    // A message box has to be answered first; the menu must not cover it.
    if (IsBoxShown())
        return;
    // Built before the rectangle is worked out, since the height depends on the number of rows.
    BuildRootMenu();
    if (m_rootMenu.GetCount() == 0)
        return;
    if (!Touch())
        ShowModeIcon(false);
    if (m_nLeftInfoCountDown > 0)
        ShowLeftInfo(false);
    const RECT rect = GetPopMenuRect(m_rootMenu.GetCount());
    if (!m_menu.AttachPopMenuData(&m_rootMenu, &rect)) {
        qv::Log("CQV_CameraDlg::OnPopMenu: AttachPopMenuData() failed!\r\n");
        return;
    }
    m_nMenuCountDown = g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_POPMENU];
    // The overlay comes first: the menu is drawn on it and could not be seen otherwise.
    ShowConsoleOSD(false, false);
    m_menu.Hide(false, false);
    m_menu.Update();
}

void CQV_CameraDlg::HideMenu()
{
    if (!IsMenuShown())
        return;

    m_menu.Hide(true);
    if (m_osd.IsValid()) {
        // The menu has painted into the shared overlay, so hiding it leaves its picture behind.
        // The overlay is wiped and the remaining controls are drawn again.
        m_osd.Clean();
        RedrawOverlay();
    }
    HideIdleOSD(false, false);
}

// Carries out a click in the menu. It closes the menu first, then stores the setting, applies it
// or posts the item's message.
void CQV_CameraDlg::OnPopMenuCommand(WPARAM code)
{
    const DWORD mode = m_nCamMode;
    if (code != CTL_NOTIFY_CLICK || (mode != CAM_MODE_DC && mode != CAM_MODE_DV))
        return;
    // The deepest level that was open holds the choice, even when the menu has closed its levels.
    POPMENU_ITEM item;
    // Asked before the menu is hidden. The result is the row within its own submenu, not within
    // the top level.
    const int chosen = m_rootMenu.GetLastFocusedItem(item);
    const bool hasItem = chosen != CQV_PopMenuData::kNoItem;
    if (g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE] == kShowForever)
        HideMenu();
    else
        ShowConsoleOSD(true, false);
    // Checked only now, so a click without an item closes the menu all the same.
    if (!hasItem)
        return;
    qv::Log("CQV_CameraDlg::OnPopMenuCommand: %d %d\r\n", item.ID, chosen);

    const auto b = static_cast<DWORD>(chosen);
    const std::size_t index = ModeIndex(mode);
    auto& setting = g_CameraSetting;
    switch (item.ID) {
    case WM_CAM_MODE_ICON:
        // Choosing the present mode does nothing. In photo mode, row 1 gives 2, which differs from
        // 1, and the camera switches to video.
        if (b + 1 != mode)
            SwitchCameraMode(mode == CAM_MODE_DC ? CAM_MODE_DV : CAM_MODE_DC);
        return;
    case MENU_ITEM_NIGHT_MODE:
        setting.NIGHT_MODE[index] = b;
        m_CameraAPI.SetNightMode(b != 0);
        return;
    // The submenus' callbacks have already stored and shown these two.
    case MENU_ITEM_FIT_MODE:
    case MENU_ITEM_IMAGE_EFFECT:
        return;
    case MENU_ITEM_FLASH:
        setting.FlashLight(static_cast<CAMERA_MODE>(mode)) = b;
        UpdateFlashIcon();
        return;
    case MENU_ITEM_START_DAY:
        // Row 0 removes the schedule; any other row is sent on as the chosen day.
        if (b == 0)
            avin::Unschedule(g_PubSetting.AVIN_REC_TIME);
        else
            PostMessage(WM_CAM_REC_START_TIME, CTL_NOTIFY_CHANGED, static_cast<LPARAM>(b));
        return;
    case MENU_ITEM_STANDBY:
        m_schedule.EnterStandby();
        return;
    default:
        break;
    }
    // MENU_ITEM_SIZE means a photo size in one mode and a video mode in the other, so the
    // remaining items are told apart by mode first.
    if (mode == CAM_MODE_DC) {
        switch (item.ID) {
        case MENU_ITEM_CAPTURE_VOLUME:
            setting.CAPTURE_VOLUME = b;
            return;
        case MENU_ITEM_SHOOT_MODE:
            // Taken from the user value, as the row may differ from the mode's number.
            m_nShootMode = item.UserValue;
            return;
        case MENU_ITEM_BURST_SIZE:
            setting.MULTI_SHOOT_NUM_ID = b;
            return;
        case MENU_ITEM_SELF_DELAY:
            setting.SELF_SHOOT_DELAY_ID = b;
            return;
        case MENU_ITEM_SIZE:
            setting.LAST_DC_MODE = b;
            m_nDcMode = ListValue(g_CameraUI.CAMSET.DC_MODE_LIST, b);
            if (g_CameraUI.CAMERA.LEFT_INFO_PARAM[LEFT_INFO_SHOW])
                ShowLeftInfo(true);
            return;
        default:
            break;
        }
    } else if (item.ID == MENU_ITEM_SIZE) {
        const DWORD row = ListValue(g_CameraUI.VideoModes(m_avIn), b);
        // SwitchDvDcMode is called only when the video mode really differs. The new row is set
        // beforehand; if the switch fails, the old one returns and the stored choice stays
        // untouched.
        if (row != m_nDvMode) {
            const DWORD previous = m_nDvMode;
            m_nDvMode = row;
            if (!SwitchDvDcMode(CAM_MODE_DV)) {
                m_nDvMode = previous;
                return;
            }
        }
        setting.LAST_DV_MODE = b;
        return;
    }
    // Only these commands are passed on by their ID, and they are posted, so they run after this
    // method has finished. Anything else still left here has no effect.
    if (item.ID == WM_CAM_CAPTURE || item.ID == WM_CAM_BROWSER || item.ID == WM_PUB_CLOSE_WND
        || item.ID == WM_CAM_REC_DURATION)
        PostMessage(item.ID);
}

// ---- Message boxes

void CQV_CameraDlg::PushMsgBox(UINT id, std::u16string text, UINT style, bool refuseDuplicate)
{
    // With no interface or overlay there is nowhere to ask, and the message is dropped without a
    // trace.
    if (NoUi() || !m_osd.IsValid())
        return;
    if (!m_msgBox.IsValid()) {
        const auto& ui = g_CameraUI.CAMERA;
        const int width = g_CameraUI.CONSOLE.OSD_SIZE.cx;
        // A negative MSGBOX_Y centres the box between the window's lower edge and the bottom of
        // the screen. For a screen of 480, an edge at 40 and a box of 200, the top is (480 + 40 -
        // 200) / 2 = 160. It never goes above 0.
        const int top =
            ui.MSGBOX_Y >= 0
                ? ui.MSGBOX_Y
                : std::max<int>(0, (m_screen.cy + m_Window.GetWinBottom() - g_pCoreUI->MSGBOX.SMALL_BKGND_SIZE.cy) / 2);
        if (!m_msgBox.Create(m_hWnd, nullptr, width, top))
            return;
        m_msgBox.AttachMessage(WM_CAM_MSGBOX_END);
        Lend(m_msgBox);
        m_msgBox.Hide(true);
    }
    // A refused duplicate ends here, so it does not close the menu or bring up the overlay.
    if (!m_msgBox.PushMsgBoxInfo({id, std::move(text), style}, refuseDuplicate))
        return;
    // Everything that could lie over the box or compete for input is closed before the overlay and
    // then the box are shown.
    HideVolume();
    HideMenu();
    m_schedule.HideNumEditor();
    ShowConsoleOSD(false, false);
    m_msgBox.Hide(false);
    m_msgBox.Update();
}

void CQV_CameraDlg::PushErrorMsgBox(UINT id, std::u16string text)
{
    // In this mode the camera leaves on its own after a capture, so it closes at once instead of
    // waiting for an answer.
    if (m_bAutoExitAfterCapture) {
        CQV_Pub::PrintToLogFile(APP_ID_CAMERA, "CQV_CameraDlg::PushErrorMsgBox: AutoExitAfterCapture!\r\n");
        PostClose();
        return;
    }
    PushMsgBox(id, std::move(text));
}

void CQV_CameraDlg::OnMsgBoxEnd(LPARAM button)
{
    // Translated before the box is taken off the queue, while its buttons can still be asked.
    const int answer = m_msgBox.GetRetValByButton(button);
    MSGBOX_INFO box;
    // An end message that finds no box in the queue is ignored.
    if (!m_msgBox.PopMsgBoxInfo(box))
        return;
    qv::Log("CQV_CameraDlg::OnMsgBoxEnd: %d %d\r\n", box.id, answer);
    switch (box.id) {
    case kPreviewFailedBox:
        if (!g_PubUI.COM.EXIT_CAM_SWITCH_KEY)
            PostClose();
        break;
    case kRecordStorageBox:
    case kCaptureStorageBox:
    case kAvInStorageBox:
        if (answer == IDYES) {
            // Changes to the other of the two storage places; the capture folder must then be set
            // up anew. Only the recording box goes on to start the capture by itself, after the
            // others the user has to begin again.
            g_PubSetting.CAMERA_STORAGE_POS = g_PubSetting.CAMERA_STORAGE_POS == 0 ? 1 : 0;
            m_store.InitCaptureDir();
            if (box.id == kRecordStorageBox)
                PostMessage(WM_CAM_CAPTURE);
        }
        break;
    case PUB_DLG_ALARM:
        // The alarm sounds for as long as its box stands; answering it ends both.
        m_AlarmSound.StopPlay();
        break;
    case PUB_DLG_USB_ATTACH:
        if (answer == IDYES)
            CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
        else
            CQV_DeviceAPI::EnableUSBFunction(false);
        qv::Log("CQV_UsbAttach::End by %d!\r\n", answer);
        break;
    default:
        break;
    }
    // With another box waiting, that one is shown and the overlay stays as it is. After the last
    // one the overlay is wiped, and drawn again only if HideIdleOSD has left it in sight.
    if (m_msgBox.ShowNextMsgBox() < 0) {
        if (m_osd.IsValid()) {
            m_osd.Clean();
            m_overlayClean = true;
        }
        HideIdleOSD(false, true);
        if (m_osd.IsShown())
            RedrawOverlay();
    }
}

void CQV_CameraDlg::TickMsgBoxes()
{
    if (!m_msgBox.IsValid())
        return;
    // The question about USB is pointless once the cable is gone or only charges, so it is
    // answered with the right button on the user's behalf.
    if (m_msgBox.CheckLastMsgBoxID(PUB_DLG_USB_ATTACH)) {
        if (const USB_STATE cable = CQV_DeviceAPI::GetUsbState();
            cable == USB_STATE_DETACHED || cable == USB_STATE_CHARGER)
            OnMsgBoxEnd(MSGBOX_BTN_RIGHT);
    }
    // Each call takes this much off the countdowns, so the method has to be called at this
    // interval for the times to be right.
    constexpr DWORD kStepMs = 600;
    // A box whose countdown is 0 waits without limit. One with 1800 ms ends on the third call, as
    // if its focused button had been clicked.
    if (m_msgBox.GetCountDown() != 0 && m_msgBox.CountDown(kStepMs) == 0)
        PostMessage(WM_CAM_MSGBOX_END, CTL_NOTIFY_CLICK, m_msgBox.GetFocusedBtnID());
    if (m_AlarmSound.IsRunning())
        m_AlarmSound.CountDown(kStepMs);
}

void CQV_CameraDlg::OnPopPubDlg(WPARAM param, LPARAM dialogId)
{
    // The same condition under which Route drops keys: the preview has been started but is not
    // ready.
    const bool starting = m_nDisplayReadyCountDown > 0 && !m_bPreviewReady;
    switch (dialogId) {
    case PUB_DLG_TOP_MSG_BOX:
    case PUB_DLG_TOP_NOTICE: {
        // Left without Acknowledge on purpose: an unacknowledged request is repeated, so the
        // message comes again once the preview is there. The alarm and USB requests below rely on
        // this too.
        if (starting)
            return;
        if (dialogId == PUB_DLG_TOP_MSG_BOX)
            Acknowledge(PUB_DLG_TOP_MSG_BOX);
        // Message numbers outside the known range are ignored. Notices are queued under the same
        // ID as messages.
        if (const auto request = qv::TopMessageRequest::From(param); request.message < TOP_MSG_COUNT)
            PushMsgBox(PUB_DLG_TOP_MSG_BOX, CQV_TopMsgBoxDlg::GetText(request.message), request.style,
                       request.onlyOnce);
        return;
    }
    case PUB_DLG_VOLUME:
    case PUB_DLG_OWN_VOLUME:
        PopUpVolume();
        return;
    case PUB_DLG_ALARM:
        if (starting)
            return;
        Acknowledge(PUB_DLG_ALARM);
        PushMsgBox(PUB_DLG_ALARM, CQV_AlarmDlg::ArrivedText(static_cast<DWORD>(param)), MSGBOX_TEXT_LEFT);
        m_AlarmSound.StartPlay(m_hWnd);
        return;
    case PUB_DLG_USB_ATTACH:
        if (param == 0 || starting)
            return;
        Acknowledge(PUB_DLG_USB_ATTACH);
        // Nobody can be asked without an interface. A running recording takes precedence and USB
        // is switched off; otherwise the connection is made.
        if (NoUi()) {
            if (IsRecording())
                CQV_DeviceAPI::EnableUSBFunction(false);
            else
                CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
        } else if (g_PubUI.COM.EXIT_CAM_SWITCH_KEY) {
            CQV_DeviceAPI::EnableUSBFunction(false);
        } else if (g_PubUI.USB_CONNECT.AUTO_CONNECT == kConnectWithoutAsking) {
            CQV_Pub::PostMessageToWindow(WM_PUB_USB_CONNECT);
        } else {
            // Duplicates are refused, so a repeated request does not pile up questions.
            // OnMsgBoxEnd acts on the answer.
            PushMsgBox(PUB_DLG_USB_ATTACH, PublicText("MESSAGE", "USB_ATTACHED"), MSGBOX_YES_NO, true);
        }
        return;
    default:
        CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
    }
}
