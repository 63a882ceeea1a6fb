// Hands the loaded configuration on: to the core library, the top bar and the device.
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/input/power.h"
#include "apppub/pub/startup/steps.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "core/util/time_util.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/random.h"

#include <utility>

namespace qv::pub {
namespace {

// Passes the loaded settings on to the code that works with them. SetCoreParam gives the core
// library its callbacks and parameters, then sets up the top bar, checks the battery thresholds
// and, on a TV, adapts the layout held in g_pCoreUI. ApplyPubSetting sends the saved settings to
// the device, resets shared run-time flags, checks the clock and prepares the user's folders. Both
// work from global configuration, which must be filled beforehand.
void InitTopBar()
{
    const DWORD steps = g_AppConfig.SYS_VOL_MAX_VAL[kVolumeSteps];
    const DWORD volume = g_PubSetting.VOLUME;
    CQV_TopBar::Init(steps);
    // The mute bit sits in the same number as the volume, so it is tested first; otherwise it
    // would be scaled as loudness. The volume is then scaled to the icon's range with rounding: at
    // a maximum of 5 and 30 steps, volume 15 gives (75 + 15 + 1) / 30 = 3. Zero steps skips the
    // division and leaves the icon as Init set it.
    if (volume & VOLUME_MUTE_BIT)
        CQV_TopBar::SetValue(TOPBAR_VOLUME, TOPBAR_VOLUME_MUTE);
    else if (steps != 0)
        CQV_TopBar::SetValue(TOPBAR_VOLUME,
                             (g_pCoreUI->TOPBAR.MAX_VALUE[TOPBAR_VOLUME] * volume + steps / 2 + 1) / steps);
    if (AlarmWord{g_PubSetting.ALARM[kDeviceAlarm]}.IsOn())
        CQV_TopBar::SetValue(TOPBAR_ALARM, 1);
}

/// The skin says how many battery pictures there are; their thresholds must fall as far as that.
void CheckBatteryLevels()
{
    constexpr std::size_t kLowThreshold = 2;

    auto& levels = g_AppConfig.BATTERY_LEVEL_PER;
    // Capped at the last index, so that levels[count] exists even when the skin has more pictures
    // than the table has entries.
    const std::size_t count = std::min<std::size_t>(g_pCoreUI->TOPBAR.MAX_VALUE[TOPBAR_BATTERY], levels.size() - 1);
    if (count != 0 && levels[count - 1] <= levels[count]) {
        // One above the next threshold, or the configured state if that is higher: with
        // levels[count] at 0 and BATTERY_STATE_PER[2] at 5 the entry becomes 5, with 8 and 5 it
        // becomes 9.
        const WORD raised = std::max<WORD>(levels[count] + 1, g_AppConfig.BATTERY_STATE_PER[kLowThreshold]);
        Log("SetCoreParam: WARNING: MaxBatLevel is %d, BATTERY_LEVEL_PER[%d](=%d) <= BATTERY_LEVEL_PER[%d](=%d), "
            "auto set BATTERY_LEVEL_PER[%d] as %d!\r\n",
            count, count - 1, levels[count - 1], count, levels[count], count - 1, raised);
        levels[count - 1] = raised;
    }
    // The other pairs are only reported, not changed. The loop runs after the entry was raised, so
    // it also catches one that has now reached its predecessor.
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (levels[i] <= levels[i + 1])
            Log("SetCoreParam: WARNING: MaxBatLevel is %d, BATTERY_LEVEL_PER[%d](=%d) <= "
                "BATTERY_LEVEL_PER[%d](=%d)!\r\n",
                count, i, levels[i], i + 1, levels[i + 1]);
}

void FitCoreLayoutToCompositeTv()
{
    constexpr int kNarrowFontPercent = 85;

    if (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_DETECTION] == TVOUT_DETECT_BY_JACK)
        g_pCoreUI->TOPBAR.ITEM_CX[TOPBAR_EARPHONE] = 0;
    // Scales the width in place, so 100 becomes 85; a second pass over the same layout would make
    // it 72.
    if (WORD& width = g_pCoreUI->FONT.WIDTH_PERCENT; CQV_DeviceAPI::GetTvOutType() == TVOUT_CVBS_NTSC)
        width = static_cast<WORD>(width * kNarrowFontPercent / 100);
}

// NEED_TIME_RESET is not touched here, because CheckClock runs later and still has to read it.
void ResetRunTimeState()
{
    APP_SHARED_DATA& state = g_AppSharedData;
    state.FILE_SORT_ID = FILE_SORT_BY_NAME;
    state.DSKTP_SELECT_ANI = false;
    state.EXT_LIST_VALUES = {};
    state.VIDEO_EXITED = state.AUDIO_PLAYER_FLAG = state.PIC_BROWSER_FLAG = state.EBOOK_FLAG = true;
}

/// Sets a clock that has lost its time, or was never set, to the start of the configured date. Gives the time
/// that the clock holds afterwards.
SYSTEMTIME CheckClock()
{
    SYSTEMTIME time = GetSystemTime();
    const auto [year, month, day] = g_AppConfig.SYS_DEF_TIME;
    // A configured year of 0 switches the correction off, and NEED_TIME_RESET then keeps its
    // value.
    if (year == 0)
        return time;
    const auto [firstYear, years] = g_AppConfig.YEAR_PARAM;
    // Reads and clears the flag in one step, so a forced reset happens once. Otherwise the time is
    // checked against the configured span: 2010 with 20 years means 2010 to 2029.
    const bool neverSet = std::exchange(g_AppSharedData.NEED_TIME_RESET, false);
    if (!neverSet && CQV_Time::IsValidTime(time, firstYear, firstYear + years - 1))
        return time;
    Log("Reset LocalTime, StartTick: %d!\r\n", GetTickCount());
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = time.wMinute = time.wSecond = 0;
    CQV_TopBar::SetSystemTime(time);
    Log("Reset LocalTime, EndTick: %d!\r\n", GetTickCount());
    return time;
}

void MakeUserDirs()
{
    // Made first, since LoadUserDirs joins the folders below to it.
    CQV_FileManage::MakeAppDir(USER_DIR);
    if (!g_AppConfig.FILMNG_FLAG[FILMNG_FLAG_MAKE_MEDIA_DIRS])
        return;
    for (const APP_DIR dir : {MUSIC_DIR, VIDEO_DIR, PIC_DIR, ADOREC_DIR, VDOREC_DIR, CAPTURE_DIR})
        CQV_FileManage::MakeAppDir(dir);
    if (CQV_Pub::AppIsInstalled(APP_ID_EBOOK))
        CQV_FileManage::MakeAppDir(EBOOK_DIR);
    if (CQV_Pub::AppIsInstalled(APP_ID_NOTEBOOK))
        CQV_FileManage::MakeAppDir(NOTEBOOK_DIR);
}

/// The name under which a computer shows the flash disk.
void WriteVolumeLabel()
{
    const std::string_view wanted = g_AppConfig.NAND_LABEL;
    const std::u16string path = CQV_Pub::GetAppPath(NAND_FLASH_DIR, u"AutoRun.inf");
    CQV_Ini ini;
    if (wanted.empty() || (!ini.Open(path) && !ini.Create(path)))
        return;
    std::string label;
    ini.Section("AutoRun").Optional().Read("Label", label);
    // Saves only when the label differs, so a start with the right label does not write to the
    // flash disk.
    if (label != wanted && ini.WriteText("AutoRun", "Label", wanted))
        ini.Save();
}

} // namespace

// The callbacks are lambdas without captures, which convert to plain function pointers; where the
// core passes a bare UINT, they wrap it in the type that the device or file code takes.
bool BindCoreLibrary()
{
    Core_SetPubLangIni(g_pPubLangIni);
    return Core_SetCallbacks({
        .hResModule = g_hPubResDLL,
        .pfnSetVolume =
            [](UINT volume, UINT balance, bool save, bool gradual) {
                return CQV_DeviceAPI::SetVolume(volume, VOLUME_BALANCE{balance}, save, gradual);
            },
        .pfnGetVolume = [] { return CQV_DeviceAPI::GetVolume(); },
        .pfnDrawFileTypeIcon =
            [](CQV_DDrawHDC& target, const RECT& rect, UINT icon) {
                return CQV_FileManage::DrawFileTypeIcon(target, rect, FILE_TYPE_ICON{icon});
            },
        .pfnPopMenuEx = [](CQV_PopMenuData& items, const POPMENU_DLG_PARAM& param,
                           HWND parent) { return CQV_PopMenuDlg::PopMenuEx(items, param, parent); },
        .pfnGetSysColor = CQV_Pub::GetSysColor,
        .pfnReplaceDirMacroDef = CQV_FileManage::ReplaceDirMacroDef,
    });
}

bool SetCoreParam()
{
    Log("Set core parameter!\r\n");
    const CORE_PARAM param{
        .wCodePage = static_cast<WORD>(g_DefCodePage),
        .bSupportTouch = g_AppConfig.SUPPORT_TOUCH != 0,
        .wTxtSelPopKey = g_AppConfig.KEY_MAPPING.TXTSEL_POP_KEY,
        .VolUserChgStep = g_AppConfig.VOL_USER_CHG_STEP,
        .KeyTrans = g_AppConfig.KEY_TRANS,
    };
    // Callbacks go in before the parameters, and a failure of either ends the function before the
    // top bar is touched. NO_TOUCH_PARAM comes from g_PubUI, so LoadPubUI must have run by now.
    if (!BindCoreLibrary() || !Core_SetParam(param, g_PubUI.COM.NO_TOUCH_PARAM[kWithoutTouch]))
        return false;
    Core_SetUiParam({g_PubUI.LCD.POS, g_PubUI.LCD.SIZE, g_PubUI.FILMNG.TYPE_ICON_SIZE},
                    g_PubUI.COM.DLG_BKGND_MARGIN[kDialogBottom]);

    InitTopBar();
    CheckBatteryLevels();
    if (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] == TVOUT_BY_DISPLAY_MODE && CQV_DeviceAPI::IsInTvOutMode())
        FitCoreLayoutToCompositeTv();
    return true;
}

void ApplyPubSetting()
{
    // Only recorded: the clock holds local time whatever the zone says.
    constexpr LONG kTimeZoneBias = 480;

    Log("Apply public setting!\r\n");
    for (UINT i = 0; i < LCD_PARAM_COUNT; ++i)
        CQV_DeviceAPI::SetLCDParam(i, g_PubSetting.LCD_PARAM[i]);
    CQV_Pub::ResetPowerTimer();
    // Where user activity does not postpone the sleep power-off, it still runs from power-on.
    ReloadStandbyTimer();
    ResetRunTimeState();
    SetTimeZoneInformation({.Bias = kTimeZoneBias});
    const SYSTEMTIME clock = CheckClock();
    MakeUserDirs();
    WriteVolumeLabel();
    // After a clock reset minute and second are both 0, and the tick count alone makes the seed.
    SeedRandom(GetTickCount() + clock.wMinute + clock.wSecond);
}

} // namespace qv::pub
