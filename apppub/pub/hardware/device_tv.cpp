// Moving the picture between the panel, the TV cable and HDMI.
#include "apppub/pub/hardware/device_api.h"

#include "apppub/pub/hardware/device_state.h"
#include "apppub/pub/pub.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/graphics/display.h"

#include "platform/kernel/clock.h"

using qv::Hardware;

namespace {

constexpr SIZE kHdmiSize{1280, 720};
constexpr SIZE kCompositeSize{720, 576};

/// Keeps background music silent and paused while the sound's route changes.
class MusicHold {
public:
    explicit MusicHold(bool playing)
        : m_held(playing), m_canPause(g_AppConfig.BKGND_PLAY_FLAG[BKGND_PLAY_FLAG_CAN_PAUSE])
    {
        if (!m_held)
            return;
        g_AppConfig.BKGND_PLAY_FLAG[BKGND_PLAY_FLAG_CAN_PAUSE] = true;
        CQV_DeviceAPI::SetVolume(0, VOLUME_BALANCE_BOTH, false);
        CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_PAUSE);
    }
    MusicHold(const MusicHold&) = delete;
    MusicHold& operator=(const MusicHold&) = delete;
    ~MusicHold()
    {
        if (!m_held)
            return;
        CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_RESUME);
        CQV_DeviceAPI::SetVolume(CQV_DeviceAPI::GetVolume(), VOLUME_BALANCE_BOTH, false);
        g_AppConfig.BKGND_PLAY_FLAG[BKGND_PLAY_FLAG_CAN_PAUSE] = m_canPause;
    }

private:
    bool m_held;
    BYTE m_canPause;
};

bool SwitchOutput(TVOUT_TYPE type)
{
    const BYTE switching = g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING];
    const BKGND_PLAYER playing = CQV_Pub::GetCurBkgndPlay();
    // The radio's aerial is the cable in the jack.
    if (playing == BKGND_PLAYER_FM && type != TVOUT_LCD)
        CQV_Pub::BackgorundPlay(BKGND_PLAYER_FM, BKGND_PLAY_STOP);
    const MusicHold hold(playing == BKGND_PLAYER_AUDIO);
    if (switching == TVOUT_BY_DISPLAY_MODE)
        CQV_DeviceAPI::HideMainOsd(true);

    if (const DWORD value = type; ExtEscape(ESC_OUTPUT_TYPE, &value) <= 0)
        return qv::HardwareFailure(qv::Format("SetTvOutType: Set TV out type as %d failed!\r\n", type));
    qv::Log("SetTvOutType: Set TV out type succeed!\r\n");
    if (switching == TVOUT_WITH_COLOR)
        CQV_DeviceAPI::SetTvOutBkgnd(type == TVOUT_LCD ? 0 : g_PubUI.COM.TVOUT_BKGND_CL);
    return true;
}

bool ResizeScreenFor(TVOUT_TYPE type)
{
    const auto [naturalTurns, mode] = g_PubUI.LCD.DEF_ROTATE_MODE;
    const bool turnedBySoftware = mode == LCD_ROTATE_BY_SW && naturalTurns != 0;
    if (CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD) {
        const SIZE lcd = g_PubUI.LCD.SIZE;
        Hardware().g_LcdModeSize = turnedBySoftware && naturalTurns % 2 != 0 ? SIZE{lcd.cy, lcd.cx} : lcd;
    }
    if (turnedBySoftware && !CQV_DeviceAPI::SetLcdOrientation(LCD_ROTATE_0, LCD_ROTATE_BY_SW, true))
        return qv::HardwareFailure(
            qv::Format("CQV_DeviceAPI::SetTvOutType: SetLcdOrientation(%d %d) failed!\r\n", 0, mode));

    const SIZE size = type == TVOUT_LCD                   ? Hardware().g_LcdModeSize
                      : CQV_DeviceAPI::IsInHdmiMode(type) ? kHdmiSize
                                                          : kCompositeSize;
    const DEVMODE wanted{DM_PELSWIDTH | DM_PELSHEIGHT, static_cast<DWORD>(size.cx), static_cast<DWORD>(size.cy)};
    const bool resized = ChangeDisplaySettingsEx(wanted) == DISP_CHANGE_SUCCESSFUL;
    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "CQV_DeviceAPI::SetTvOutType: ChangeDisplaySettingsEx(%d x %d) %s!\r\n",
                            size.cx, size.cy, resized ? "OK" : "failed");
    if (!resized && turnedBySoftware)
        CQV_DeviceAPI::SetLcdOrientation(naturalTurns, LCD_ROTATE_BY_SW, true);
    return resized;
}

} // namespace

bool CQV_DeviceAPI::SetTvOutType(TVOUT_TYPE type)
{
    if (type == GetTvOutType() || type > TVOUT_HDMI_FULL_60)
        return false;
    qv::Log("SetTvOutType: To set TV out type as %d ...!\r\n", type);

    if (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] != TVOUT_BY_DISPLAY_MODE) {
        if (!SwitchOutput(type))
            return false;
    } else if (!SetDispVersion(1)) {
        return false;
    } else if (!SwitchOutput(type) || !ResizeScreenFor(type)) {
        // On success the desktop does this, once it has drawn itself in the new size.
        SetDispVersion(0);
        HideMainOsd(false);
        return false;
    }
    Hardware().g_TvOutType = type;
    return true;
}

TVOUT_TYPE CQV_DeviceAPI::GetTvOutType()
{
    return Hardware().g_TvOutType;
}

bool CQV_DeviceAPI::IsInTvOutMode(TVOUT_TYPE type)
{
    return type == TVOUT_CVBS_PAL || type == TVOUT_CVBS_NTSC;
}

bool CQV_DeviceAPI::IsInHdmiMode(TVOUT_TYPE type)
{
    return type >= TVOUT_HDMI_50 && type <= TVOUT_HDMI_FULL_60;
}

std::u16string CQV_DeviceAPI::GetTvOutName(TVOUT_TYPE type)
{
    const BYTE naming = g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_NAMING];
    std::string key = std::to_string(type);
    if (IsInTvOutMode(type) && naming & TVOUT_NAME_COMPOSITE)
        key = "TVOUT_CVBS";
    else if (IsInHdmiMode(type) && naming & TVOUT_NAME_HDMI)
        key = type >= TVOUT_HDMI_FULL_50 ? "TVOUT_HDMI_FULL" : "TVOUT_HDMI";
    return g_pPubLangIni->ReadText("TVOUT", key);
}

int CQV_DeviceAPI::GetTvOutListID(std::span<const BYTE> types)
{
    const auto found = std::ranges::find(types, GetTvOutType());
    return found == types.end() ? -1 : static_cast<int>(found - types.begin());
}

bool CQV_DeviceAPI::CheckHDMI()
{
    DWORD state = 0;
    if (ExtEscape(ESC_HDMI_STATE, nullptr, &state) <= 0)
        return qv::HardwareFailure("CheckHDMI: Check HDMI state failed!\r\n");
    qv::Log("CheckHDMI: OK, %d, %d!\r\n", state, GetTickCount());
    return state != 0;
}

bool CQV_DeviceAPI::CheckTvOut()
{
    const BYTE detection = g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_DETECTION];
    if (detection != TVOUT_DETECT_BY_DRIVER)
        return detection != TVOUT_DETECT_BY_JACK || CQV_TopBar::GetValue(TOPBAR_EARPHONE) != 0;

    const auto state =
        qv::DriverCall{"CheckTvOut", qv::kKeypadDriver, IOCTL_KBD_TVOUT_QUERY, "set TVOUT_QUERY failed"}.Query();
    if (state)
        qv::Log("CheckTvOut: OK, %d!\r\n", *state);
    return state.value_or(0) != 0;
}

bool CQV_DeviceAPI::FuncIsForbidByTVOUT(APP_ID app)
{
    if (GetTvOutType() == TVOUT_LCD)
        return false;
    if (std::ranges::count(qv::ListValues(g_PubUI.COM.TOUCH_NEEDED_APP_ID), app) != 0)
        return true;
    const bool needsInput = app == APP_ID_FMPLY || app == APP_ID_ADOREC || app == APP_ID_AVIN;
    return needsInput
           && (IsInHdmiMode()
               || g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_COMPOSITE_POLICY] != TVOUT_COMPOSITE_KEEPS_SOUND_INPUT);
}
