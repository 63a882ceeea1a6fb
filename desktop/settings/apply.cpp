// How a record of settings becomes the live one. The desktop shares this thread, so it sees the messages
// that are posted here only when the whole record is in place.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/state/top_bar.h"
#include "core/util/time_util.h"
#include "desktop/messages.h"
#include "desktop/settings/sys_manage_dlg.h"
#include "desktop/texts.h"

using namespace qv::desktop;

namespace {

void TellDesktop(UINT message, WPARAM wParam = 0)
{
    CQV_Pub::PostMessageToWindow(message, {}, wParam);
}

void AnnounceLook(const PUB_SETTING& from, const PUB_SETTING& to)
{
    if (to.LANGUAGE_ID != from.LANGUAGE_ID)
        TellDesktop(WM_DSKTP_CHANGE_LANGUAGE);
    if (to.DSKTP_BKGND_PIC_ID != from.DSKTP_BKGND_PIC_ID)
        TellDesktop(WM_PUB_CHANGE_BKGND_PIC, true);
    if (to.TEXT_COLOR_ID[kSystemText] != from.TEXT_COLOR_ID[kSystemText])
        TellDesktop(WM_PUB_CHANGE_TEXT_COLOR, true);
    if (to.TEXT_COLOR_ID[kDesktopText] != from.TEXT_COLOR_ID[kDesktopText])
        TellDesktop(WM_PUB_CHANGE_TEXT_COLOR, false);
    if (to.BK_MASK_COLOR_ID != from.BK_MASK_COLOR_ID || to.BK_MASK_ALPHA_ID != from.BK_MASK_ALPHA_ID)
        TellDesktop(WM_DSKTP_CHANGE_BKGND_MASK);
}

void ApplyTime(const PUB_SETTING& from, const PUB_SETTING& to, std::optional<SYSTEMTIME> time)
{
    if (!time && to.TIME_MODE == from.TIME_MODE)
        return;
    if (time) {
        CQV_Time::AddHours(*time, static_cast<int>(to.TIME_ZONE) - static_cast<int>(from.TIME_ZONE));
        time->wSecond = time->wMilliseconds = 0;
        CQV_TopBar::SetSystemTime(*time);
        SettingsLog("CQV_SysManageDlg::SetTime: %d-%d-%d, %d:%d:%d!\r\n", time->wYear, time->wMonth, time->wDay,
                    time->wHour, time->wMinute, time->wSecond);
    }
    CQV_TopBar::GetSystemTime(true);
    CQV_Pub::PostTopBarMessage(TOPBAR_TIME, to.TIME_MODE);
    TellDesktop(WM_DSKTP_TIME_CHANGED, true);
}

/// Some models lock their keys when the back light goes out, or when the screen saver starts.
void TieKeyLockToPowerTime(const PUB_SETTING& from, const PUB_SETTING& to)
{
    constexpr BYTE kWithBackLight = 1;
    constexpr BYTE kWithScreenSaver = 2;
    const auto follow = [&](POWER_TIME which, const TIME_LIST_DATA& list) {
        const auto delays = qv::ListValues(list);
        if (const DWORD chosen = to.POWER_TIME_ID[which]; chosen != from.POWER_TIME_ID[which] && chosen < delays.size())
            g_AppConfig.AUTO_KEYLOCK_TIME_LIST[qv::kFirstListValue] = delays[chosen];
    };
    if (g_AppConfig.SPECIAL_KEYLOCK_FLAG == kWithBackLight)
        follow(POWER_TIME_BAT_BKLTOFF, g_AppConfig.BAT_BKLTOFF_TIME_LIST);
    else if (g_AppConfig.SPECIAL_KEYLOCK_FLAG == kWithScreenSaver)
        follow(POWER_TIME_BAT_SCRNSAVER, g_AppConfig.BAT_SCRNSAVER_TIME_LIST);
}

void RestartPowerTimers(const PUB_SETTING& from, const PUB_SETTING& to)
{
    if (g_PubUI.SYSMNG.RESET_SLEEP_TIME_FLAG
        && to.POWER_TIME_ID[POWER_TIME_BAT_SLEEP_PWOFF] != from.POWER_TIME_ID[POWER_TIME_BAT_SLEEP_PWOFF])
        TellDesktop(WM_PUB_RELOAD_STANDBY_TIMER);
    TellDesktop(WM_PUB_RESET_POWER_TIMER);
}

} // namespace

void qv::desktop::ChangeLcdParams(const PUB_SETTING& from, const PUB_SETTING& to)
{
    for (UINT index = 0; index < LCD_PARAM_COUNT; ++index) {
        if (to.LCD_PARAM[index] != from.LCD_PARAM[index])
            CQV_DeviceAPI::SetLCDParam(index, to.LCD_PARAM[index]);
    }
}

bool CQV_SysManageDlg::ApplyPubSetting(const PUB_SETTING& settings, std::optional<SYSTEMTIME> time)
{
    const PUB_SETTING old = g_PubSetting;
    AnnounceLook(old, settings);
    ApplyTime(old, settings, time);
    if (settings.VOLUME != old.VOLUME)
        CQV_DeviceAPI::SetVolume(settings.VOLUME);
    if (settings.ALARM[kDeviceAlarm] != old.ALARM[kDeviceAlarm])
        CQV_Pub::PostTopBarMessage(TOPBAR_ALARM, qv::AlarmWord{settings.ALARM[kDeviceAlarm]}.IsOn());
    TieKeyLockToPowerTime(old, settings);
    if (settings.UI_ID != old.UI_ID)
        TellDesktop(WM_PUB_CHANGE_SKIN, kApply);
    else
        RestartPowerTimers(old, settings);

    g_PubSetting = settings;
    g_PubSetting.LOG_FILE_ID = old.LOG_FILE_ID;
    return SaveSettings();
}

bool qv::desktop::SaveSettings()
{
    if (CQV_Pub::SavePubSetting())
        return true;
    TellSettingsNotSaved();
    return false;
}

void qv::desktop::TellSettingsNotSaved()
{
    const SettingsTexts texts;
    CQV_MsgBoxDlg::MessageBox(g_SysMngLangIni, "MESSAGE", "SETTINGS_NOT_SAVED", MSGBOX_ICON_ERROR);
}
