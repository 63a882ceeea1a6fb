#include "desktop/settings/power_setting.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/text/input/edit_num_dlg.h"
#include "core/state/core_ui.h"
#include "core/util/time_util.h"
#include "desktop/main_ui.h"

using namespace qv::desktop;

namespace {

constexpr UINT kTimedPowerOffMessage = 33419;
constexpr UINT kPowerOffTimeMessage = 33420;
static_assert(kTimedPowerOffMessage == 0x828B);
static_assert(kPowerOffTimeMessage == 0x828C);

/// The elements of TIME_PWOFF_PARAM.
enum TimedPowerOff { kEnabled, kHour, kMinute };

BYTE TwoDigits(std::u16string_view text)
{
    return static_cast<BYTE>((text[0] - u'0') * 10 + (text[1] - u'0'));
}

} // namespace

CQV_PowerSetting::CQV_PowerSetting(CQV_SysManageDlg& dialog) : SettingsPage(dialog)
{
    OnChange(kTimedPowerOffMessage, [this](LPARAM on) { m_settings.TIME_PWOFF_PARAM[kEnabled] = on != 0; });
    OnClick(kPowerOffTimeMessage, [this] { EditPowerOffTime(); });
}

void CQV_PowerSetting::AddRows()
{
    const APP_CONFIG& config = g_AppConfig;
    const auto title = [](std::string_view key) { return SettingsText(g_MainUI.SYSMNG.POWER_INDEX, key); };
    const std::u16string never = SettingsText("POWER_SETTING", "NEVER_POWER_OFF");

    AddDelay(title("HALF_BRIGHTNESS_TIME"), DelayCaptions(config.HALF_BKLT_TIME_LIST), POWER_TIME_HALF_BKLT);
    if (config.CHG_BKLTOFF_TIME_LIST[qv::kListCount] > 1 || config.CHG_STANDBY_TIME_LIST[qv::kListCount] > 1)
        AddLabel(SettingsText("POWER_SETTING", "BATTERY_MODE"));
    if (CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD)
        AddDelay(title("BAT_BACKLIGHT_OFF"),
                 DelayCaptions(config.BAT_BKLTOFF_TIME_LIST, SharedText("PUBLIC", "BACKLIGHT_NEVER_OFF")),
                 POWER_TIME_BAT_BKLTOFF);
    AddDelay(title("BAT_AUTO_PWOFF"), DelayCaptions(config.BAT_AUTO_PWOFF_TIME_LIST, never), POWER_TIME_BAT_AUTO_PWOFF);
    AddDelay(title("BAT_SLEEP_PWOFF"), DelayCaptions(config.BAT_SLEEP_PWOFF_TIME_LIST, never),
             POWER_TIME_BAT_SLEEP_PWOFF);
    AddScreenSaver();
    if (g_MainUI.SYSMNG.TIME_PWOFF_BTN_CX != 0)
        AddTimedPowerOff();
}

void CQV_PowerSetting::AddDelay(std::u16string_view title, const Captions& delays, POWER_TIME which)
{
    if (delays.size() > 1)
        AddChoice(title, delays, m_settings.POWER_TIME_ID[which]);
}

void CQV_PowerSetting::AddScreenSaver()
{
    AddDelay(MainText("SCREEN_SAVER", "TIME"), DelayCaptions(g_AppConfig.BAT_SCRNSAVER_TIME_LIST, OnOffCaption(false)),
             POWER_TIME_BAT_SCRNSAVER);

    Captions types;
    for (const auto type : qv::ListValues(g_PubUI.SCREEN_SAVER.TYPE_LIST))
        types.push_back(MainText("SCREEN_SAVER", std::to_string(type)));
    if (types.size() > 1)
        AddChoice(MainText("SCREEN_SAVER", "TYPE"), types, m_settings.SCRN_SAVER_ID);

    if (g_MainUI.SYSMNG.ENABLE_CLK_SCRNSV_BK) {
        Captions backgrounds = ColorCaptions();
        backgrounds.insert(backgrounds.begin(), SettingsText("DSKTP_BKGND", "DESKTOP_BKGND"));
        AddChoice(MainText("SCREEN_SAVER", "CLOCK_BK"), backgrounds, m_settings.CLK_SCRN_SAVER_BK);
    }
}

void CQV_PowerSetting::AddTimedPowerOff()
{
    const auto& ui = g_MainUI.SYSMNG;
    RECT selector = NextRow();
    RECT button = selector.Centered({selector.Width(), g_PubUI.SYSMNG.CTN_BTN_SIZE.cy});
    // It ends where the value boxes above it do.
    button.right -= g_pCoreUI->PRGBAR.TITLE_TXT_MARGIN[kAfterTitle];
    button.left = button.right - ui.TIME_PWOFF_BTN_CX;
    selector.right = button.left - ui.TIME_PWOFF_BTN_XGAP;

    AddSelector(SettingsText("POWER_SETTING", "TIME_PWOFF"), {OnOffCaption(false), OnOffCaption(true)},
                m_settings.TIME_PWOFF_PARAM[kEnabled], kTimedPowerOffMessage, &selector);
    m_timeButton = &PlaceButton(button, PowerOffTime(), kPowerOffTimeMessage);
}

std::u16string CQV_PowerSetting::PowerOffTime() const
{
    return qv::Format(u"%02d:%02d", m_settings.TIME_PWOFF_PARAM[kHour], m_settings.TIME_PWOFF_PARAM[kMinute]);
}

void CQV_PowerSetting::EditPowerOffTime()
{
    constexpr int kLength = 5;
    constexpr std::size_t kMinuteAt = 3;
    std::u16string text = PowerOffTime();
    const int answer = CQV_EditNumDlg::EditorNum({{}, &text, kLength}, u"00:0029:59",
                                                 CQV_Time::CheckHHMMFormatAndAutoChg, EDITNUM_CHECK_ALWAYS);
    if (answer != IDOK || !CQV_Time::CheckHHMMFormatAndAutoChg(text))
        return;
    m_settings.TIME_PWOFF_PARAM[kHour] = TwoDigits(text);
    m_settings.TIME_PWOFF_PARAM[kMinute] = TwoDigits(text.substr(kMinuteAt));
    m_timeButton->SetText(PowerOffTime(), true);
}

void CQV_PowerSetting::SetDefault()
{
    m_settings.POWER_TIME_ID = g_PubSettingDef.POWER_TIME_ID;
    m_settings.SCRN_SAVER_ID = g_PubSettingDef.SCRN_SAVER_ID;
    m_settings.CLK_SCRN_SAVER_BK = g_PubSettingDef.CLK_SCRN_SAVER_BK;
    m_settings.TIME_PWOFF_PARAM = g_PubSettingDef.TIME_PWOFF_PARAM;
}
