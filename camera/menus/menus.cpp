// The camera's pop-up menu of settings. It is drawn on the overlay, since the live picture covers any
// dialog, and some of its choices are shown in the live picture while the focus moves over them.
#include "camera/menus/menus.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub_resources.h"
#include "apppub/pub/pub_setting.h"
#include "camera/avin_schedule.h"
#include "camera/camera_dlg.h"
#include "camera/messages.h"
#include "camera/timed.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "core/util/time_util.h"
#include "platform/text/unicode.h"
#include "platform/window/message.h"

namespace {

// Indexed by the effect values in IMAGE_EFFECT_LIST, so the order must follow those values.
constexpr std::array<std::string_view, 7> kEffectKeys = {
    "IMG_EFFECT_NONE",    "IMG_EFFECT_BLACK_WHITE", "IMG_EFFECT_BLUEISH",  "IMG_EFFECT_SEPIA",
    "IMG_EFFECT_REDDISH", "IMG_EFFECT_GREENISH",    "IMG_EFFECT_NEGATIVE",
};
// Indexed by the shoot mode itself; the order has to match the values in DC_SHOOT_MODE_LIST.
constexpr std::array<std::string_view, 3> kShootModeKeys = {"DC_SINGLE_SHOOT", "DC_MULTI_SHOOT", "DC_SELF_SHOOT"};
/// The two rows that share the name "DV_HD".
constexpr DWORD kOutdoorHdRow = 7, kIndoorHdRow = 8;

// The configured lists carry their own length in the entry kListCount, and the values follow it.
// The upper bound is therefore inclusive, and the test against N keeps a count larger than the
// array from reading past its end.
template <typename T, std::size_t N>
bool ListHas(const std::array<T, N>& list, DWORD value)
{
    for (std::size_t i = qv::kFirstListValue; i <= static_cast<std::size_t>(list[qv::kListCount]) && i < N; ++i) {
        if (list[i] == value)
            return true;
    }
    return false;
}

} // namespace

// Builds the text key from the row's name in the mode table. A row outside the table gives an
// empty name.
std::u16string qv::camera::Menus::GetModeName(DWORD row) const
{
    if (row >= std::size(s_DVModeInfo))
        return {};
    std::string name = qv::ToUtf8(s_DVModeInfo[row].name);
    const auto& modes = g_CameraUI.VideoModes(m_dlg.m_avIn);
    // The suffix is needed only when both rows are offered and would otherwise read the same: with
    // 7 and 8 in the list, row 7 becomes "DV_HD_OUTDOOR", while a list with 7 alone keeps "DV_HD".
    if (row == kOutdoorHdRow && ListHas(modes, kIndoorHdRow))
        name += "_OUTDOOR";
    else if (row == kIndoorHdRow && ListHas(modes, kOutdoorHdRow))
        name += "_INDOOR";
    return m_dlg.Text("DV_MODE", name);
}

std::u16string qv::camera::Menus::PhotoSizeName(DWORD row) const
{
    // A row past the end of the table falls back to the last entry, so there is always a size to
    // show, unlike GetModeName, which returns an empty text.
    const DC_MODE_INFO& info = s_DCModeInfo[std::min<std::size_t>(row, std::size(s_DCModeInfo) - 1)];
    return qv::Format(u"%s(%d\u00D7%d)", m_dlg.Text(g_CameraUI.CAMERA.DC_MODE_INDEX, qv::ToUtf8(info.name)), info.width,
                      info.height);
}

// Creates the menu window and fills the submenus whose entries stay the same while the camera
// runs. The items are added only after Create has succeeded, so OnPopMenu can try again after a
// failure without listing anything twice. BuildRootMenu later leaves out a submenu that stayed
// empty here.
bool qv::camera::Menus::InitPopMenu()
{
    if (!m_dlg.m_osd.IsValid())
        return false;
    POPMENU_PARAM param = CQV_PopMenuDlg::GetDefPopMenuParam();
    // Created at the greatest height it may need; OnPopMenu passes a smaller rectangle when the
    // root menu has fewer items.
    param.List.Rect = GetPopMenuRect(g_CameraUI.CAMERA.POPMENU_MAX_LINE);
    param.MaxHeight = param.List.Rect.Height();
    // Where the system's menus are drawn from alpha images, the camera has images of its own, made for
    // standing on the live picture, and text colours to go with them.
    if (param.ListAdv.BkgndImage.bitmap) {
        // An image that is already loaded is kept, so a second try at creating the menu does not
        // read the file again.
        const auto load = [](CQV_IBitmap& image, std::u16string_view name) {
            return image.IsValid() || AlphaBitmap_LoadFromFile(image.Receive(), CQV_Pub::GetUiPath(ALPHABMP_DIR, name));
        };
        // Both images must load before either is used. Otherwise the system's background, focus
        // image and colours stay together as a set.
        if (load(m_menuBackground, u"Camera_PopMn_Bkgnd.abm") && load(m_menuFocus, u"Camera_PopMn_ItemBk_Sel.abm")) {
            param.ListAdv.BkgndImage = &m_menuBackground.Data();
            param.ListAdv.SelItemImage = &m_menuFocus.Data();
            const COLORREF invalid = g_pCoreUI->COM.INVALID_COLOR;
            // Both the invalid colour and 0 count as "not set" and keep the system's colour, so
            // pure black cannot be chosen through this setting.
            if (g_CameraUI.CAMERA.POPMENU_NOR_CL != invalid && g_CameraUI.CAMERA.POPMENU_NOR_CL != 0)
                param.TxtNorColor = g_CameraUI.CAMERA.POPMENU_NOR_CL;
            if (g_CameraUI.CAMERA.POPMENU_FOC_CL != invalid && g_CameraUI.CAMERA.POPMENU_FOC_CL != 0)
                param.TxtFocColor = g_CameraUI.CAMERA.POPMENU_FOC_CL;
        }
    }
    m_menu.SetScreenSize(g_CameraUI.CONSOLE.OSD_SIZE.cx, g_CameraUI.CONSOLE.OSD_SIZE.cy);
    if (!m_menu.Create(m_dlg.m_hWnd, param))
        return false;
    m_menu.AttachMessage(WM_CAM_POPMENU);
    m_menu.Hide(/*hide=*/true, /*redraw=*/false);
    // The menu draws straight into the overlay's device context. The second callback does nothing
    // because the context stays the overlay's and must not be released by the menu.
    m_menu.RegisterHdcCBFunc([this] { return m_dlg.m_osd.GetHDC(); }, [](HDC) {});

    const auto& set = g_CameraUI.CAMSET;
    // The order matters: BuildRootMenu focuses position mode - 1, and OnPopMenuCommand compares
    // position + 1 with the mode.
    m_modeMenu.AddItem(m_dlg.Text("DC_MODE", "DC_MODE"), WM_CAM_MODE_ICON);
    m_modeMenu.AddItem(m_dlg.Text("DV_MODE", "DV_MODE"), WM_CAM_MODE_ICON);
    // One item for each list entry, in list order, because the position chosen is what gets stored
    // and later looked up in the same list.
    for (std::size_t i = 1; i <= set.SELF_SHOOT_DELAY_LIST[qv::kListCount]; ++i)
        m_delayMenu.AddItem(CQV_Time::ConvertTickToSecondStr(set.SELF_SHOOT_DELAY_LIST[i]), MENU_ITEM_SELF_DELAY);
    for (std::size_t i = 1; i <= set.IMAGE_EFFECT_LIST[qv::kListCount]; ++i) {
        // An effect without a name of its own is shown under the last key instead of being
        // skipped: a value of 9 is cut to 6. Skipping it would shift the positions after it away
        // from IMAGE_EFFECT_LIST.
        const std::size_t effect = std::min<std::size_t>(set.IMAGE_EFFECT_LIST[i], kEffectKeys.size() - 1);
        m_effectMenu.AddItem(m_dlg.Text("POP_MENU", kEffectKeys[effect]), MENU_ITEM_IMAGE_EFFECT);
    }
    m_effectMenu.EnableDoubleClick();
    // The callback hears of focus moves and of cancelling too, which the live preview of effects
    // depends on; the command message handles clicks only.
    m_effectMenu.SetCallBack([this](int event, int position) { OnEffectMenu(event, position); });
    for (std::size_t i = 1; i <= set.MULTI_SHOOT_NUM_LIST[qv::kListCount]; ++i)
        m_burstMenu.AddItem(qv::Format(u"%d", set.MULTI_SHOOT_NUM_LIST[i]), MENU_ITEM_BURST_SIZE);
    for (std::size_t i = 1; i <= set.DC_SHOOT_MODE_LIST[qv::kListCount]; ++i) {
        const BYTE mode = set.DC_SHOOT_MODE_LIST[i];
        // The range is tested before the key is looked up, and burst is left out when no burst
        // sizes are configured. Since items can be skipped, a position need not match the list, so
        // the mode travels with the item as its user value.
        if (mode < kShootModeKeys.size()
            && (mode != CQV_CameraDlg::kBurst || set.MULTI_SHOOT_NUM_LIST[qv::kListCount] != 0))
            m_shootModeMenu.AddItem(m_dlg.Text("POP_MENU", kShootModeKeys[mode]), MENU_ITEM_SHOOT_MODE, false, mode);
    }
    // "Disable" comes first, so the position serves directly as the setting: 0 is off and 1 is on.
    if (!set.DSBL_NIGHT_MODE) {
        m_nightMenu.AddItem(m_dlg.PublicText("PUBLIC", "DISABLE"), MENU_ITEM_NIGHT_MODE);
        m_nightMenu.AddItem(m_dlg.PublicText("PUBLIC", "ENABLE"), MENU_ITEM_NIGHT_MODE);
    }
    if (g_AppConfig.CAMERA.FLASH_LIGHT_FLAG[FLASH_LIGHT_FLAG_PRESENT]) {
        m_flashMenu.AddItem(m_dlg.PublicText("PUBLIC", "DISABLE"), MENU_ITEM_FLASH);
        m_flashMenu.AddItem(m_dlg.PublicText("PUBLIC", "ENABLE"), MENU_ITEM_FLASH);
        // The automatic choice comes last, at position 2, so that positions 0 and 1 mean the same
        // with or without it.
        if (g_AppConfig.CAMERA.FLASH_LIGHT_FLAG[FLASH_LIGHT_FLAG_AUTO])
            m_flashMenu.AddItem(m_dlg.PublicText("PUBLIC", "AUTO"), MENU_ITEM_FLASH);
    }
    // A single fit mode leaves nothing to choose, so the menu then stays empty and BuildRootMenu
    // does not offer it.
    if (set.PREVIEW_SIZE_FLAG == 1 && set.FIT_MODE_LIST[qv::kListCount] > 1) {
        for (std::size_t i = 1; i <= set.FIT_MODE_LIST[qv::kListCount]; ++i)
            m_fitMenu.AddItem(m_dlg.Text("FIT_MODE", std::to_string(set.FIT_MODE_LIST[i])), MENU_ITEM_FIT_MODE);
        m_fitMenu.EnableDoubleClick();
        m_fitMenu.SetCallBack([this](int event, int position) { OnFitModeMenu(event, position); });
    }
    if (set.CAPTURE_VOL_PARAM[CAPTURE_VOL_CHOICES] > 1)
        CQV_DeviceAPI::GetVolumeMenu(m_volumeMenu, set.CAPTURE_VOL_PARAM[CAPTURE_VOL_CHOICES],
                                     g_CameraSetting.CAPTURE_VOLUME);
    return true;
}

// Moving over the effects shows each in the live picture; leaving the menu puts the stored one back.
void qv::camera::Menus::OnEffectMenu(int event, int position)
{
    // A reference to the current mode's own slot, so photo and video each keep their effect. What
    // is stored is a position in IMAGE_EFFECT_LIST; apply turns it into the effect value.
    DWORD& setting = g_CameraSetting.IMAGE_EFFECT_TYPE[ModeIndex(m_dlg.m_nCamMode)];
    const auto apply = [this](DWORD index) {
        m_dlg.m_CameraAPI.SetImageEffect(
            static_cast<NTCAM_VIDEO_IMAGEEFFECT>(ListValue(g_CameraUI.CAMSET.IMAGE_EFFECT_LIST, index)));
    };
    // A click only stores, since moving the focus there has already applied the effect. Cancelling
    // applies whatever is stored, which undoes a preview that was not clicked.
    if (event == CTL_NOTIFY_CLICK && position >= 0)
        setting = m_effectPosition = static_cast<DWORD>(position);
    else if (event == CTL_NOTIFY_CHANGED && position >= 0)
        apply(static_cast<DWORD>(position));
    else if (event == CTL_NOTIFY_CANCEL)
        apply(setting);
}

// Works as OnEffectMenu does, but previews through the video window: moving the focus resizes the
// picture, a click stores the position and cancelling returns to the stored one.
void qv::camera::Menus::OnFitModeMenu(int event, int position)
{
    DWORD& setting = g_CameraSetting.FIT_MODE_ID[ModeIndex(m_dlg.m_nCamMode)];
    if (event == CTL_NOTIFY_CLICK && position >= 0)
        setting = m_fitPosition = static_cast<DWORD>(position);
    else if (event == CTL_NOTIFY_CHANGED && position >= 0)
        m_dlg.SetVideoWindow(ListValue(g_CameraUI.CAMSET.FIT_MODE_LIST, static_cast<DWORD>(position)));
    else if (event == CTL_NOTIFY_CANCEL)
        m_dlg.SetVideoWindow(ListValue(g_CameraUI.CAMSET.FIT_MODE_LIST, setting));
}

// Gives the panel's place on the overlay for a number of lines, which is held between 1 and
// POPMENU_MAX_LINE. A longer menu therefore gets the height of the maximum.
RECT qv::camera::Menus::GetPopMenuRect(int lines) const
{
    const auto& ui = g_CameraUI.CAMERA;
    const auto& menu = g_PubUI.POPMENU;
    const int width = g_CameraUI.CONSOLE.OSD_SIZE.cx;
    // A panel no taller than its items: the least height of the system's menus would leave a short menu,
    // such as the one while recording, an empty band.
    lines = std::max(1, std::min<int>(lines, ui.POPMENU_MAX_LINE));
    // Keeps the panel inside the right edge: on an overlay 800 wide, a menu 200 wide placed at 700
    // moves to 600 and ends at 800.
    const LONG left = std::min<LONG>(ui.POPMENU_POS.x, width - ui.POPMENU_CX);
    const LONG top = ui.POPMENU_POS.y;
    const LONG right = std::min<LONG>(ui.POPMENU_POS.x + ui.POPMENU_CX, width);
    return {left, top, right, top + menu.YMARGIN[kMarginAbove] + lines * menu.ITEM_CY + menu.YMARGIN[kMarginBelow]};
}

// Rebuilt each time the root menu is, because the camera mode and the video input decide which
// list applies. The items follow the list's order, so the stored LAST_DC_MODE and LAST_DV_MODE are
// positions in it, not rows of the mode tables.
void qv::camera::Menus::BuildSizeMenu()
{
    m_sizeMenu.RemoveAll();
    if (m_dlg.m_nCamMode == CAM_MODE_DC) {
        const auto& list = g_CameraUI.CAMSET.DC_MODE_LIST;
        for (std::size_t i = qv::kFirstListValue; i <= list[qv::kListCount]; ++i)
            m_sizeMenu.AddItem(PhotoSizeName(list[i]), MENU_ITEM_SIZE);
        m_sizeMenu.SetFocusItem(static_cast<int>(g_CameraSetting.LAST_DC_MODE), true);
    } else {
        const auto& list = g_CameraUI.VideoModes(m_dlg.m_avIn);
        for (std::size_t i = qv::kFirstListValue; i <= list[qv::kListCount]; ++i)
            m_sizeMenu.AddItem(GetModeName(list[i]), MENU_ITEM_SIZE);
        m_sizeMenu.SetFocusItem(static_cast<int>(g_CameraSetting.LAST_DV_MODE), true);
    }
}

// Puts the root menu together afresh for the present state. A recording or a running self-timer
// gets a short menu that mainly stops it; otherwise an action is listed only where no button, icon
// or key already offers it. The submenus are members, and their focus is set to the stored choice
// as they are added.
void qv::camera::Menus::BuildRootMenu()
{
    const auto& hot = g_CameraUI.HOTKEY;
    const DWORD mode = m_dlg.m_nCamMode;
    const bool photo = mode == CAM_MODE_DC;
    const std::size_t index = ModeIndex(mode);
    const auto withFocus = [](CQV_PopMenuData& menu, DWORD focus) -> CQV_PopMenuData* {
        menu.SetFocusItem(static_cast<int>(focus), true);
        return &menu;
    };
    m_rootMenu.RemoveAll();
    const auto exitItem = [&] {
        // On a touch device without an exit button the menu has to offer the way out, even if the
        // flag does not ask for it. EXIT_CAM_SWITCH_KEY rules the item out in either case.
        const bool offered = g_PubUI.COM.POPMENU_SHOW_FLAG[qv::kOffersExit]
                             || (m_dlg.Touch() && !m_dlg.m_consoleUi.Button(CAMERA_BTN_EXIT));
        if (offered && !g_PubUI.COM.EXIT_CAM_SWITCH_KEY)
            m_rootMenu.AddItem(m_dlg.PublicText("POP_MENU", "EXIT_APP"), WM_PUB_CLOSE_WND);
    };
    if (m_dlg.IsRecording()) {
        m_rootMenu.AddItem(m_dlg.Text("POP_MENU", "DV_REC_STOP"), WM_CAM_CAPTURE);
        if (m_dlg.m_avIn)
            m_rootMenu.AddItem(m_dlg.m_schedule.DurationText(), WM_CAM_REC_DURATION);
        exitItem();
        return;
    }
    // Cancelling the self-timer sends the same WM_CAM_CAPTURE as starting or stopping; the
    // receiver tells them apart by the camera's state.
    if (m_dlg.m_nSelfShootCountDown.Running()) {
        m_rootMenu.AddItem(m_dlg.Text("POP_MENU", "DC_SELF_CANCEL"), WM_CAM_CAPTURE);
        exitItem();
        return;
    }
    // A touch device is judged by what is on the screen, the others by whether a key is assigned.
    // The mode switch bar counts here and again for capturing below.
    const bool modeControl = m_dlg.Touch() ? m_dlg.m_modeIcon.IsValid() || m_dlg.m_consoleUi.HasModeSwitch()
                                           : hot.MODE_SWITCH_KEY != APP_KEY_NONE;
    if (!m_dlg.m_avIn && !modeControl)
        m_rootMenu.AddItem(m_dlg.Text("POP_MENU", "CAMERA_MODE"), 0, withFocus(m_modeMenu, mode - 1));
    const bool captureControl =
        m_dlg.Touch() ? m_dlg.m_consoleUi.Button(CAMERA_BTN_CAPTURE) != nullptr || m_dlg.m_consoleUi.HasModeSwitch()
                      : hot.CAPTURE_KEY != APP_KEY_NONE;
    if (!captureControl)
        m_rootMenu.AddItem(m_dlg.Text("POP_MENU", photo ? "DC_CAPTURE" : "DV_REC_START"), WM_CAM_CAPTURE);
    const bool browserControl = m_dlg.Touch() ? m_dlg.m_consoleUi.Button(CAMERA_BTN_BROWSER) != nullptr
                                              : hot.BROWSER_SWITCH_KEY != APP_KEY_NONE;
    if (!browserControl)
        m_rootMenu.AddItem(m_dlg.Text("POP_MENU", m_dlg.m_avIn ? "AV_BROWSER"
                                                  : photo      ? "DC_BROWSER"
                                                               : "DV_BROWSER"),
                           WM_CAM_BROWSER);
    BuildSizeMenu();
    // With just one size there is nothing to choose, so the submenu is left out.
    if (m_sizeMenu.GetCount() > 1) {
        m_rootMenu.AddItem(photo ? m_dlg.Text("POP_MENU", "DC_RESOLUTION_MODE")
                                 : m_dlg.Text("DV_MODE", m_dlg.m_avIn ? "AVIN_MODE" : "DV_MODE"),
                           0, &m_sizeMenu);
    }
    if (!m_dlg.m_avIn) {
        if (m_effectMenu.GetCount() > 0)
            m_rootMenu.AddItem(m_dlg.Text("POP_MENU", "IMAGE_EFFECT_TYPE"), 0,
                               withFocus(m_effectMenu, g_CameraSetting.IMAGE_EFFECT_TYPE[index]));
        if (photo) {
            if (m_shootModeMenu.GetCount() > 0) {
                // The focus is found by the user value, as positions shift when a mode was left
                // out. If the current mode is not listed, the first item gets the focus.
                int focus = 0;
                for (int i = 0; i < m_shootModeMenu.GetCount(); ++i) {
                    POPMENU_ITEM item;
                    if (m_shootModeMenu.GetItem(i, item) && item.UserValue == m_dlg.m_nShootMode)
                        focus = i;
                }
                m_rootMenu.AddItem(m_dlg.Text("POP_MENU", "DC_SHOOT_MODE"), 0,
                                   withFocus(m_shootModeMenu, static_cast<DWORD>(focus)));
            }
            if (m_delayMenu.GetCount() > 0)
                m_rootMenu.AddItem(m_dlg.Text("POP_MENU", "DC_SELF_SHOOT_DELAY"), 0,
                                   withFocus(m_delayMenu, g_CameraSetting.SELF_SHOOT_DELAY_ID));
            if (m_burstMenu.GetCount() > 0)
                m_rootMenu.AddItem(m_dlg.Text("POP_MENU", "DC_MULTI_SHOOT_NUM"), 0,
                                   withFocus(m_burstMenu, g_CameraSetting.MULTI_SHOOT_NUM_ID));
        }
        // The flash icon does the same job, but only where it can be touched; without touch the
        // item stays even if the icon exists.
        if (m_flashMenu.GetCount() > 0 && (!m_dlg.Touch() || !m_dlg.m_flashIcon.IsValid()))
            m_rootMenu.AddItem(m_dlg.Text("POP_MENU", "SET_FLASH_LIGHT"), 0,
                               withFocus(m_flashMenu, g_CameraSetting.FlashLight(static_cast<CAMERA_MODE>(mode))));
        if (photo && m_volumeMenu.GetCount() > 0)
            m_rootMenu.AddItem(m_dlg.Text("POP_MENU", "CAPTURE_VOLUME"), 0,
                               withFocus(m_volumeMenu, g_CameraSetting.CAPTURE_VOLUME));
        if (m_nightMenu.GetCount() > 0)
            m_rootMenu.AddItem(m_dlg.Text("POP_MENU", "SET_NIGHT_MODE"), 0,
                               withFocus(m_nightMenu, g_CameraSetting.NIGHT_MODE[index]));
    }
    if (m_fitMenu.GetCount() > 1)
        m_rootMenu.AddItem(m_dlg.Text("FIT_MODE", "FIT_MODE"), 0,
                           withFocus(m_fitMenu, g_CameraSetting.FIT_MODE_ID[index]));
    if (m_dlg.m_avIn)
        m_dlg.m_schedule.AddItems(m_rootMenu);
    exitItem();
}

// Opens the menu, or closes it if it is already open. The window is created on first use.
void qv::camera::Menus::OnPopMenu(WPARAM wParam)
{
    const DWORD mode = m_dlg.m_nCamMode;
    // During a burst the menu stays away. Requests with a nonzero wParam are ignored too, and so
    // is a mode other than photo or video, for which there are no settings to index.
    if (wParam != 0 || m_dlg.NoUi() || (mode != CAM_MODE_DC && mode != CAM_MODE_DV) || m_dlg.m_bMultiShooting)
        return;
    if (!m_menu.IsValid() && !qv::Succeeded(InitPopMenu(), "CQV_CameraDlg::OnPopMenu: InitPopMenu() failed!\r\n"))
        return;
    if (m_dlg.m_osd.IsShown() && IsMenuShown()) {
        HideMenu("its key or button");
        return;
    }
    // A message box has precedence: its queue and the menu share the overlay and the input.
    if (m_dlg.m_boxes.IsBoxShown())
        return;
    BuildRootMenu();
    if (m_rootMenu.GetCount() == 0)
        return;
    if (!m_dlg.Touch())
        m_dlg.m_consoleUi.ShowModeIcon(false);
    m_dlg.m_consoleUi.ShowZoomBar(false);
    if (m_dlg.m_nLeftInfoCountDown.Running())
        m_dlg.m_consoleUi.ShowLeftInfo(false);
    const RECT rect = GetPopMenuRect(m_rootMenu.GetCount());
    if (!qv::Succeeded(m_menu.AttachPopMenuData(&m_rootMenu, &rect),
                       "CQV_CameraDlg::OnPopMenu: AttachPopMenuData() failed!\r\n"))
        return;
    // The time starts even if the menu is set to stay forever; TickCountDown then leaves it alone.
    StartTimed(m_nMenuCountDown, Timed::kMenu, g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_POPMENU]);
    m_dlg.m_consoleUi.ShowConsoleOSD(/*hide=*/false, /*noFade=*/false);
    // Made visible without drawing, then drawn once by Update. This follows ShowConsoleOSD so that
    // the menu ends up above the console.
    m_menu.Hide(/*hide=*/false, /*redraw=*/false);
    m_menu.Update();
}

// Does nothing when the menu is not open, so callers need not ask first. The reason goes to the
// log only.
void qv::camera::Menus::HideMenu(std::string_view why)
{
    if (!IsMenuShown())
        return;
    qv::Log("CQV_CameraDlg::HideMenu: %s\r\n", why);

    m_menu.Hide(true);
    // Cleaning wipes everything on the overlay along with the menu, so the controls that are still
    // shown have to be drawn again. The menu must be hidden by then, or it could come back with
    // them.
    if (m_dlg.m_osd.IsValid()) {
        m_dlg.m_osd.Clean();
        m_dlg.m_consoleUi.RedrawOverlay();
    }
    m_dlg.m_consoleUi.HideIdleOSD(/*noFade=*/false, /*force=*/false);
}

// Carries out a clicked item. The item's ID says which setting or command is meant, and the
// position within its submenu is the value. Choices for both modes are handled first, then those
// of the current mode, and plain commands are posted at the end.
void qv::camera::Menus::OnPopMenuCommand(WPARAM code)
{
    const DWORD mode = m_dlg.m_nCamMode;
    if (code != CTL_NOTIFY_CLICK || (mode != CAM_MODE_DC && mode != CAM_MODE_DV))
        return;
    // The deepest level that was open holds the choice, even when the menu has closed its levels.
    POPMENU_ITEM item;
    const int chosen = m_rootMenu.GetLastFocusedItem(item);
    const bool hasItem = chosen != CQV_PopMenuData::kNoItem;
    // A console that stays forever must not be hidden with the menu, so only the menu goes.
    // Otherwise the whole overlay is put away.
    if (g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_CONSOLE] == kShowForever)
        HideMenu("a choice");
    else
        m_dlg.m_consoleUi.ShowConsoleOSD(/*hide=*/true, /*noFade=*/false);
    if (!hasItem)
        return;
    qv::Log("CQV_CameraDlg::OnPopMenuCommand: %d %d\r\n", item.ID, chosen);

    const auto b = static_cast<DWORD>(chosen);
    const std::size_t index = ModeIndex(mode);
    auto& setting = g_CameraSetting;
    switch (item.ID) {
    case WM_CAM_MODE_ICON:
        // Position 0 is the photo mode and position 1 the video mode, one less than the mode's
        // value. Choosing the mode that is already running does nothing.
        if (b + 1 != mode)
            m_dlg.SwitchCameraMode(mode == CAM_MODE_DC ? CAM_MODE_DV : CAM_MODE_DC);
        return;
    case MENU_ITEM_NIGHT_MODE:
        setting.NIGHT_MODE[index] = b;
        m_dlg.m_CameraAPI.SetNightMode(b != 0);
        return;
    case MENU_ITEM_FIT_MODE:
    // Nothing is left to do for the effect and the fit mode: OnEffectMenu and OnFitModeMenu have
    // already stored the choice.
    case MENU_ITEM_IMAGE_EFFECT:
        return;
    case MENU_ITEM_FLASH:
        setting.FlashLight(static_cast<CAMERA_MODE>(mode)) = b;
        m_dlg.m_consoleUi.UpdateFlashIcon();
        return;
    // The first entry cancels the scheduled recording. Any other position is passed on as the
    // start-time message, which carries it in lParam.
    case MENU_ITEM_START_DAY:
        if (b == 0)
            avin::Unschedule(g_PubSetting.AVIN_REC_TIME);
        else
            m_dlg.PostMessage(WM_CAM_REC_START_TIME, CTL_NOTIFY_CHANGED, static_cast<LPARAM>(b));
        return;
    case MENU_ITEM_STANDBY:
        m_dlg.m_schedule.EnterStandby();
        return;
    default:
        break;
    }
    if (mode == CAM_MODE_DC) {
        switch (item.ID) {
        case MENU_ITEM_CAPTURE_VOLUME:
            setting.CAPTURE_VOLUME = b;
            return;
        case MENU_ITEM_SHOOT_MODE:
            // Takes the mode from the item and not the position: if kBurst is 1 and was left out
            // of the modes 0, 1 and 2, the second item has position 1 but mode 2.
            m_dlg.m_nShootMode = item.UserValue;
            return;
        case MENU_ITEM_BURST_SIZE:
            setting.MULTI_SHOOT_NUM_ID = b;
            return;
        case MENU_ITEM_SELF_DELAY:
            setting.SELF_SHOOT_DELAY_ID = b;
            return;
        case MENU_ITEM_SIZE:
            setting.LAST_DC_MODE = b;
            // The setting keeps the position, while m_nDcMode needs the table row found there:
            // with the rows 4 and 2 listed, position 1 gives row 2.
            m_dlg.m_nDcMode = ListValue(g_CameraUI.CAMSET.DC_MODE_LIST, b);
            if (g_CameraUI.CAMERA.LEFT_INFO_PARAM[LEFT_INFO_SHOW])
                m_dlg.m_consoleUi.ShowLeftInfo(true);
            return;
        default:
            break;
        }
    } else if (item.ID == MENU_ITEM_SIZE) {
        const DWORD row = ListValue(g_CameraUI.VideoModes(m_dlg.m_avIn), b);
        if (row != m_dlg.m_nDvMode) {
            // The new row is set before the switch, since SwitchDvDcMode is given only the mode.
            // If the switch fails, the old row returns and LAST_DV_MODE stays unwritten, so the
            // setting keeps matching the row in use.
            const DWORD previous = m_dlg.m_nDvMode;
            m_dlg.m_nDvMode = row;
            if (!m_dlg.SwitchDvDcMode(CAM_MODE_DV)) {
                m_dlg.m_nDvMode = previous;
                return;
            }
        }
        setting.LAST_DV_MODE = b;
        return;
    }
    // These items have the message itself as their ID. It is posted, so the action starts only
    // after this handler has returned.
    if (item.ID == WM_CAM_CAPTURE || item.ID == WM_CAM_BROWSER || item.ID == WM_PUB_CLOSE_WND
        || item.ID == WM_CAM_REC_DURATION)
        m_dlg.PostMessage(item.ID);
}

void qv::camera::Menus::Bind()
{
    m_dlg.On(WM_PUB_POP_MENU, [this](WPARAM wParam) { OnPopMenu(wParam); });
    m_dlg.On(WM_CAM_POPMENU, [this](WPARAM code) { OnPopMenuCommand(code); });
}

// Copies the stored positions of one mode into the members that a click in the two preview menus
// also updates.
void qv::camera::Menus::RememberPositions(std::size_t modeIndex)
{
    m_fitPosition = g_CameraSetting.FIT_MODE_ID[modeIndex];
    m_effectPosition = g_CameraSetting.IMAGE_EFFECT_TYPE[modeIndex];
}

// Takes input while the menu is open; true means the message is used up. `shifted` is the copy
// whose point is compared with the menu, and `msg` serves to tell what kind of input it is.
bool qv::camera::Menus::HandleInput(const MSG& msg, MSG& shifted)
{
    // Every call restarts the menu's time, so it runs out only after a pause in the input.
    StartTimed(m_nMenuCountDown, Timed::kMenu, g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_POPMENU]);
    // Whatever the user does with the menu, the console stays its full time afterwards.
    if (PUB_IsUserMessage(msg))
        m_dlg.ReloadConsoleCountDown();
    // Only a touch that began outside the open menu closes it: the one that opened it ends here too.
    if (m_outsideMenuTap.Ends(shifted, m_menu.PtInPopMenu(PointFromLParam(shifted.lParam)))) {
        HideMenu("a tap beside it");
        return true;
    }
    // Asked after the test for a tap outside, so a tap that closes the menu is never offered to it
    // as well.
    if (m_menu.PreTranslateMessage(shifted)) {
        m_dlg.ReloadConsoleCountDown();
        return true;
    }
    // The menu in front takes the keys: none of them may shoot, zoom or leave behind it. Only the short
    // presses of the back and menu keys go on, to close it.
    if (PUB_IsKeyMessage(msg)) {
        // Only the release of the key counts, so holding the back or menu key down is swallowed
        // like the other keys.
        const bool closes =
            msg.message == WM_KEYUP && (msg.wParam == APP_KEY_ESC || msg.wParam == g_AppConfig.KEY_MAPPING.POPMENU_KEY);
        return !closes;
    }
    // Mouse input the menu did not want is swallowed too, which keeps the buttons behind it from
    // reacting. Other messages go on their way.
    return msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP;
}

void qv::camera::Menus::TickCountDown()
{
    // The test for kShowForever comes before TickTimed, so the countdown is not touched for a menu
    // that is to stay.
    if (IsMenuShown() && g_CameraUI.CAMERA.UI_SHOW_TIME[SHOW_TIME_POPMENU] != kShowForever
        && TickTimed(m_nMenuCountDown, Timed::kMenu))
        HideMenu("its time");
}
