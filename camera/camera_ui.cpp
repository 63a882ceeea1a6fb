#include "camera/camera_ui.h"

#include "apppub/pub/pub_ui.h"
#include "platform/engines/camera/ntcam.h"

#include <algorithm>

CAMERA_UI g_CameraUI;

namespace {

/// The first video row of s_DVModeInfo; the rows before it preview stills.
constexpr BYTE kFirstVideoRow = 2;
constexpr BYTE kLastVideoRow = std::size(s_DVModeInfo) - 1;
constexpr BYTE kLastPhotoRow = std::size(s_DCModeInfo) - 1;
constexpr BYTE kLeastMenuLines = 2;

template <typename T, std::size_t N>
void ClampValues(std::array<T, N>& list, T lowest, T highest)
{
    for (std::size_t i = qv::kFirstListValue; i <= static_cast<std::size_t>(list[qv::kListCount]); ++i)
        list[i] = std::clamp(list[i], lowest, highest);
}

template <typename T, std::size_t N>
void ClampIndex(DWORD& index, const std::array<T, N>& list)
{
    const std::size_t count =
        list[qv::kListCount] > 0 ? std::min<std::size_t>(static_cast<std::size_t>(list[qv::kListCount]), N - 1) : 0;
    index = count == 0 ? 0 : std::min<DWORD>(index, static_cast<DWORD>(count - 1));
}

bool SameParity(WORD a, WORD b)
{
    return (a & 1) == (b & 1);
}

void ReadCamera(const qv::IniSection& section, CAMERA_UI& ui, bool touch)
{
    auto& camera = ui.CAMERA;
    section.ReadColor("BKGND_CL", camera.BKGND_CL);
    section.ReadList("ICONBAR_ICON_LIST", camera.ICONBAR_ICON_LIST);
    section.Read("ICONBAR_ICON_ATLEFT", camera.ICONBAR_ICON_ATLEFT);
    section.Read("WINDOW_FLAG", camera.WINDOW_FLAG);

    section.Read("POPMENU_CX", camera.POPMENU_CX);
    if (camera.POPMENU_CX == 0)
        camera.POPMENU_CX = g_PubUI.POPMENU.DEF_WIDTH[kMenuOnOverlay];
    section.Read("POPMENU_POS", camera.POPMENU_POS);
    if (camera.POPMENU_POS.x < 0) {
        camera.POPMENU_POS.x =
            SameParity(camera.ROTATE_MODE[kRotateOrientation], g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation])
                ? g_PubUI.OSD.POPMENU_POS.x
                : g_PubUI.OSD.POPMENU_X_V;
    }
    if (camera.POPMENU_POS.y < 0)
        camera.POPMENU_POS.y = g_PubUI.OSD.POPMENU_POS.y;
    section.Read("POPMENU_MAX_LINE", camera.POPMENU_MAX_LINE);
    camera.POPMENU_MAX_LINE = std::max(camera.POPMENU_MAX_LINE, kLeastMenuLines);
    section.Optional().ReadColor("POPMENU_NOR_CL", camera.POPMENU_NOR_CL);
    section.Optional().ReadColor("POPMENU_FOC_CL", camera.POPMENU_FOC_CL);
    section.Read("MSGBOX_Y", camera.MSGBOX_Y);
    section.Read("NUM_EDIT_DLG_Y", camera.NUM_EDIT_DLG_Y);

    section.ReadColor("SWITCH_BKGND_CL", camera.SWITCH_BKGND_CL);
    section.Read("SWITCH_IMAGE_RECT", camera.SWITCH_IMAGE_RECT);
    section.Read("SWITCH_TXT_RECT", camera.SWITCH_TXT_RECT);
    section.Read("SWITCH_TXT_PARAM", camera.SWITCH_TXT_PARAM);
    section.Read("SWITCH_INFO_TILL_READY", camera.SWITCH_INFO_TILL_READY);

    section.Read("MODE_ICON_RECT", camera.MODE_ICON_RECT);
    if (!camera.MODE_ICON_RECT.IsEmpty()) {
        section.Read("MODE_ICON_SIZE", camera.MODE_ICON_SIZE);
        if (!touch && section.Optional().Read("MODE_ICON_NO_TOUCH_POS", camera.MODE_ICON_NO_TOUCH_POS)) {
            camera.MODE_ICON_RECT.x = camera.MODE_ICON_NO_TOUCH_POS.x;
            camera.MODE_ICON_RECT.y = camera.MODE_ICON_NO_TOUCH_POS.y;
        }
    } else {
        section.Read("MODE_SWITCH_RECT", camera.MODE_SWITCH_RECT);
        section.Read("MODE_SWITCH_TYPE", camera.MODE_SWITCH_TYPE);
        section.Read("MODE_SWITCH_BAR_SIZE", camera.MODE_SWITCH_BAR_SIZE);
        section.Read("MODE_SWITCH_BAR_MARGIN", camera.MODE_SWITCH_BAR_MARGIN);
        section.Read("MODE_SWITCH_MOVE_MIN", camera.MODE_SWITCH_MOVE_MIN);
    }

    section.Read("DC_STATE_ICON_RECT", camera.DC_STATE_ICON_RECT);
    section.Read("DC_STATE_ICON_SIZE", camera.DC_STATE_ICON_SIZE);
    section.Read("DV_STATE_ICON_RECT", camera.DV_STATE_ICON_RECT);
    section.Read("DV_STATE_ICON_SIZE", camera.DV_STATE_ICON_SIZE);
    section.Read("STATE_ICON_XMARGIN", camera.STATE_ICON_XMARGIN);
    section.Read("STATE_ICON_TXT_PARAM", camera.STATE_ICON_TXT_PARAM);
    section.Read("LEFT_INFO_PARAM", camera.LEFT_INFO_PARAM);
    section.Read("DC_MODE_INDEX", camera.DC_MODE_INDEX);
    section.Read("FLASH_LIGHT_ICON_RECT", camera.FLASH_LIGHT_ICON_RECT);
    section.Read("FLASH_LIGHT_ICON_SIZE", camera.FLASH_LIGHT_ICON_SIZE);

    section.Read("FINISH_ANI_PARAM", camera.FINISH_ANI_PARAM);
    WORD& lineWidth = camera.FINISH_ANI_PARAM[FINISH_ANI_LINE_WIDTH];
    lineWidth = std::max<WORD>(lineWidth, 1);
    section.Read("FINISH_ANI_MAX_RECT", camera.FINISH_ANI_MAX_RECT);
    camera.FINISH_ANI_MAX_RECT.cx = std::max<LONG>(0, camera.FINISH_ANI_MAX_RECT.cx - (lineWidth - 1));
    camera.FINISH_ANI_MAX_RECT.cy = std::max<LONG>(0, camera.FINISH_ANI_MAX_RECT.cy - (lineWidth - 1));
    section.Read("FINISH_ANI_MIN_SIZE", camera.FINISH_ANI_MIN_SIZE);
    section.ReadColor("FINISH_ANI_LINE_CL", camera.FINISH_ANI_LINE_CL);
}

void ReadShowTimes(const qv::IniSection& section, std::array<LONG, SHOW_TIME_NUM>& times, bool touch)
{
    section.Read("UI_SHOW_TIME", times);
    for (const CAMERA_SHOW_TIME never : {SHOW_TIME_CONSOLE, SHOW_TIME_POPMENU, SHOW_TIME_FLASH_ICON}) {
        if (times[never] == 0)
            times[never] = kShowForever;
    }
    if (times[SHOW_TIME_MODE_ICON] == 0 || touch)
        times[SHOW_TIME_MODE_ICON] = kShowForever;
    if (times[SHOW_TIME_DISPLAY_READY] == 0)
        times[SHOW_TIME_DISPLAY_READY] = kDefaultDisplayReadyMs;
}

void ReadCamSet(const qv::IniSection& section, CAMERA_UI& ui)
{
    auto& set = ui.CAMSET;
    section.ReadList("DV_MODE_LIST", set.DV_MODE_LIST);
    ClampValues(set.DV_MODE_LIST, kFirstVideoRow, kLastVideoRow);
    section.ReadList("DC_MODE_LIST", set.DC_MODE_LIST);
    ClampValues(set.DC_MODE_LIST, BYTE{0}, kLastPhotoRow);
    section.Read("FACTORY_SET_ID", set.FACTORY_SET_ID);
    section.Read("DC_PREV_MODE", set.DC_PREV_MODE);
    set.DC_PREV_MODE = set.DC_PREV_MODE != 0;
    section.Read("PREVIEW_SIZE_FLAG", set.PREVIEW_SIZE_FLAG);
    section.Read("SURFACE_SIZE_04_03", set.SURFACE_SIZE_04_03);
    section.Read("SURFACE_SIZE_16_09", set.SURFACE_SIZE_16_09);
    section.Read("VIDEO_WIN_RECT", set.VIDEO_WIN_RECT);
    section.Read("VIDEO_WIN_FLAG", set.VIDEO_WIN_FLAG);
    section.ReadList("BRIGHTNESS_LIST", set.BRIGHTNESS_LIST);
    section.ReadList("CONTRAST_LIST", set.CONTRAST_LIST);
    section.ReadList("SATURATION_LIST", set.SATURATION_LIST);
    section.ReadList("WHITE_BALANCE_LIST", set.WHITE_BALANCE_LIST);
    section.ReadList("IMAGE_EFFECT_LIST", set.IMAGE_EFFECT_LIST);
    section.ReadList("DIGITAL_ZOOM_LIST", set.DIGITAL_ZOOM_LIST);
    section.ReadList("DC_SHOOT_MODE_LIST", set.DC_SHOOT_MODE_LIST);
    section.ReadList("MULTI_SHOOT_NUM_LIST", set.MULTI_SHOOT_NUM_LIST);
    section.ReadList("MULTI_SHOOT_INTVL_LIST", set.MULTI_SHOOT_INTVL_LIST);
    section.ReadList("SELF_SHOOT_DELAY_LIST", set.SELF_SHOOT_DELAY_LIST);
    section.ReadList("FIT_MODE_LIST", set.FIT_MODE_LIST);
    section.Read("DSBL_DV_DGT_ZOOM", set.DSBL_DV_DGT_ZOOM);
    section.Read("DSBL_NIGHT_MODE", set.DSBL_NIGHT_MODE);
    section.Read("SAVE_NIGHT_MODE_FLAG", set.SAVE_NIGHT_MODE_FLAG);
    section.Read("CAPTURE_VOL_PARAM", set.CAPTURE_VOL_PARAM);
}

constexpr std::array<std::string_view, CAMERA_BTN_NUM> kButtonKeys = {
    "POP_MENU_RECT", "EXIT_RECT", "BROWSER_RECT", "POP_DGTZOOM_RECT", "CAPTURE_RECT", "ZOOM_IN_RECT", "ZOOM_OUT_RECT",
};

void ReadConsole(const qv::IniSection& section, CAMERA_UI& ui, bool touch)
{
    auto& console = ui.CONSOLE;
    section.Read("OSD_SIZE", console.OSD_SIZE);
    section.Read("OSD_BOT_MARGIN", console.OSD_BOT_MARGIN);
    section.Read("CAM_CONSOLE_RECT", console.CAM_CONSOLE_RECT);
    section.Read("ADD_TO_CONSOLE", console.ADD_TO_CONSOLE);
    if (touch) {
        for (UINT row = 0; row < CAMERA_BTN_NUM; ++row)
            section.Read(kButtonKeys[row], console.BTN_RECT[row]);
    }
    section.Read("DGTZOOM_BKGND_RECT", console.DGTZOOM_BKGND_RECT);
    section.Read("DGTZOOM_BAR_BEGIN", console.DGTZOOM_BAR_BEGIN);
    section.Read("DGTZOOM_BAR_SIZE", console.DGTZOOM_BAR_SIZE);
    section.Read("DGTZOOM_BAR_MARGIN", console.DGTZOOM_BAR_MARGIN);
    section.Read("DGTZOOM_BTN_SIZE", console.DGTZOOM_BTN_SIZE);
    section.Read("VOLUME_POS", console.VOLUME_POS);
    section.Read("VOLUME_STYLE", console.VOLUME_STYLE);
    section.Read("VOLUME_BTN_POS", console.VOLUME_BTN_POS);
}

} // namespace

void CAMERA_UI::Read(const CQV_Ini& ini, bool avIn, bool touch)
{
    *this = {};
    const auto camera = ini.Section("CAMERA");
    camera.Read("ROTATE_MODE", CAMERA.ROTATE_MODE);
    camera.Read("NO_UI_MODE", CAMERA.NO_UI_MODE);
    const bool withUi = CAMERA.NO_UI_MODE != 1;
    if (withUi)
        ReadCamera(camera, *this, touch);
    ReadShowTimes(camera, CAMERA.UI_SHOW_TIME, touch);
    ReadCamSet(ini.Section("CAMSET"), *this);
    if (withUi)
        ReadConsole(ini.Section("CONSOLE"), *this, touch);

    if (!avIn) {
        const auto keys = ini.Section("HOTKEY").Optional();
        keys.Read("MODE_SWITCH_KEY", HOTKEY.MODE_SWITCH_KEY);
        keys.Read("BROWSER_SWITCH_KEY", HOTKEY.BROWSER_SWITCH_KEY);
        keys.Read("CAPTURE_KEY", HOTKEY.CAPTURE_KEY);
        keys.Read("MULTI_CAPTURE_KEY", HOTKEY.MULTI_CAPTURE_KEY);
        keys.Read("DGTZOOM_IN_KEY", HOTKEY.DGTZOOM_IN_KEY);
        keys.Read("DGTZOOM_OUT_KEY", HOTKEY.DGTZOOM_OUT_KEY);
        return;
    }
    // The recorder has no zoom, no photos and no flash.
    CONSOLE.BTN_RECT[CAMERA_BTN_POP_DGTZOOM].cx = 0;
    // Nor do the zoom buttons, which would do nothing.
    CONSOLE.BTN_RECT[CAMERA_BTN_ZOOM_IN].cx = 0;
    CONSOLE.BTN_RECT[CAMERA_BTN_ZOOM_OUT].cx = 0;
    CAMERA.MODE_ICON_RECT.cx = 0;
    CAMERA.DC_STATE_ICON_RECT.cx = 0;
    CAMERA.FLASH_LIGHT_ICON_RECT.cx = 0;
    const auto avin = ini.Section("AVIN");
    avin.Read("SWITCH_INFO_TILL_READY", CAMERA.SWITCH_INFO_TILL_READY);
    avin.ReadList("AVIN_MODE_LIST", AVIN_MODE_LIST);
    // Any row of the table may record the AV input, but none beyond it.
    ClampValues(AVIN_MODE_LIST, BYTE{0}, kLastVideoRow);
    avin.Read("PREVIEW_SIZE_FLAG", CAMSET.PREVIEW_SIZE_FLAG);
    avin.Optional().Read("BROWSER_SWITCH_KEY", HOTKEY.BROWSER_SWITCH_KEY);
    avin.Optional().Read("CAPTURE_KEY", HOTKEY.CAPTURE_KEY);
}

void CAMERA_UI::ClampSettingIndexes(CAMERA_SETTING& setting, bool avIn) const
{
    ClampIndex(setting.LAST_DV_MODE, VideoModes(avIn));
    ClampIndex(setting.LAST_DC_MODE, CAMSET.DC_MODE_LIST);
    ClampIndex(setting.SCREEN_PARAM[SCREEN_BRIGHTNESS], CAMSET.BRIGHTNESS_LIST);
    ClampIndex(setting.SCREEN_PARAM[SCREEN_CONTRAST], CAMSET.CONTRAST_LIST);
    ClampIndex(setting.SCREEN_PARAM[SCREEN_SATURATION], CAMSET.SATURATION_LIST);
    for (DWORD& fit : setting.FIT_MODE_ID)
        ClampIndex(fit, CAMSET.FIT_MODE_LIST);
    ClampIndex(setting.WHITE_BALANCE_MODE, CAMSET.WHITE_BALANCE_LIST);
    for (DWORD& effect : setting.IMAGE_EFFECT_TYPE)
        ClampIndex(effect, CAMSET.IMAGE_EFFECT_LIST);
    ClampIndex(setting.DIGITAL_ZOOM, CAMSET.DIGITAL_ZOOM_LIST);
    ClampIndex(setting.MULTI_SHOOT_NUM_ID, CAMSET.MULTI_SHOOT_NUM_LIST);
    ClampIndex(setting.MULTI_SHOOT_INTVL_ID, CAMSET.MULTI_SHOOT_INTVL_LIST);
    ClampIndex(setting.SELF_SHOOT_DELAY_ID, CAMSET.SELF_SHOOT_DELAY_LIST);
}

void Camera_LoadUI(const CQV_Ini& ini, bool avIn)
{
    g_CameraUI.Read(ini, avIn, g_AppConfig.SUPPORT_TOUCH != 0);
}
