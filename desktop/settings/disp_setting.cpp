#include "desktop/settings/disp_setting.h"

#include "apppub/dialogs/screen_clbr_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/controls/prog_bar.h"
#include "desktop/main_ui.h"
#include "desktop/settings/language.h"
#include "desktop/settings/sys_manage_dlg.h"

using namespace qv::desktop;

namespace {

constexpr UINT kBrightnessMessage = 33389;
constexpr UINT kCalibrateMessage = 33392;
constexpr UINT kLanguageMessage = 33399;
constexpr UINT kWallpaperMessage = 33400;
static_assert(kBrightnessMessage == 0x826D);
static_assert(kCalibrateMessage == 0x8270);
static_assert(kLanguageMessage == 0x8277);
static_assert(kWallpaperMessage == 0x8278);

DWORD Darkest()
{
    return g_AppConfig.LCD_MIN_VAL[LCD_BACKLIGHT];
}

bool OffersBrightness()
{
    return g_AppConfig.LCD_MAX_VAL[LCD_BACKLIGHT] > Darkest();
}

/// Not where the wallpaper always changes by itself.
bool OffersWallpaper()
{
    const auto periods = qv::ListValues(g_MainUI.SYSMNG.AUTO_CHG_BKGND_TIME_LIST);
    return periods.size() != 1 || periods[0] == 0;
}

Captions BrightnessCaptions(DWORD steps)
{
    Captions captions{SharedText("SCREEN", "BRIGHTNESS_MIN")};
    for (DWORD level = 1; level < steps; ++level)
        captions.push_back(qv::Format(u"%s%d", SharedText("SCREEN", "BRIGHTNESS_LEVEL"), level));
    captions.push_back(SharedText("SCREEN", "BRIGHTNESS_MAX"));
    return captions;
}

std::u16string InbuiltWallpaperCaption(int picture)
{
    if (!g_MainUI.SYSMNG.USE_DEF_DSKTP_PIC_NAME) {
        std::u16string name = g_SysMngLangIni.Section("DSKTP_BKGND").Optional().Text(std::to_string(picture));
        name.erase(name.find_last_not_of(u' ') + 1);
        if (!name.empty())
            return name;
    }
    return qv::Format(g_PubUI.COM.DSKTP_PIC_SHOW_NAME == 1 ? u"%s%d" : u"%s%02d",
                      SettingsText("DSKTP_BKGND", "INBUILT_BKGND"), picture + 1);
}

Captions WallpaperCaptions()
{
    Captions captions;
    for (int picture = 0; picture < g_PubUI.COM.DSKTP_PIC_NUM; ++picture)
        captions.push_back(InbuiltWallpaperCaption(picture));
    if (CQV_FileManage::IsExist(CQV_Pub::GetUiPath(DSKTP_PIC_DIR, u"Desktop_User_Bkgnd.bmp")))
        captions.push_back(SettingsText("DSKTP_BKGND", "USER_DEF_BKGND"));
    return captions;
}

} // namespace

CQV_DispSetting::CQV_DispSetting(CQV_SysManageDlg& dialog) : SettingsPage(dialog)
{
    OnChange(kBrightnessMessage, [this](LPARAM step) { PreviewBrightness(Darkest() + static_cast<DWORD>(step)); });
    OnChange(kLanguageMessage, [this](LPARAM language) {
        PreviewLanguage(static_cast<DWORD>(language));
        m_dialog.Rebuild();
    });
    OnChange(kWallpaperMessage, [this](LPARAM picture) {
        PreviewWallpaper(static_cast<DWORD>(picture));
        m_dialog.Redraw();
    });
    OnClick(kCalibrateMessage, [this] { Calibrate(); });
}

void CQV_DispSetting::AddRows()
{
    const auto& ui = g_MainUI.SYSMNG;
    if (OffersBrightness())
        AddBrightness();

    if (ui.USE_TAB) {
        Captions languages;
        for (UINT language = 0; language < CQV_Pub::GetLangNum(); ++language)
            languages.push_back(LanguageCaption(language));
        AddSelector(GetAppTitle(SYSMNG_MENU_LANGUAGE), languages, m_settings.LANGUAGE_ID, kLanguageMessage);
    }

    Captions colors = ColorCaptions();
    colors.push_back(SharedText("PUBLIC", "SYS_DEFINED"));
    if (ui.ENABLE_TXT_COLOR_SET[kSystemText])
        AddChoice(SettingsText("DISPLAY_SETTING", "SYS_TEXT_COLOR"), colors, m_settings.TEXT_COLOR_ID[kSystemText]);
    if (ui.ENABLE_TXT_COLOR_SET[kDesktopText])
        AddChoice(SettingsText("DISPLAY_SETTING", "DSKTP_TEXT_COLOR"), colors, m_settings.TEXT_COLOR_ID[kDesktopText]);

    AddWallpaper();
    if (g_AppConfig.SUPPORT_TOUCH && !ui.HIDE_SCRN_CLBR_BTN)
        AddButton(SettingsText("DISPLAY_SETTING", "SCREEN_CALIB"), kCalibrateMessage);
}

void CQV_DispSetting::AddBrightness()
{
    const std::u16string title = SharedText("SCREEN", "BRIGHTNESS");
    const DWORD steps = g_AppConfig.LCD_MAX_VAL[LCD_BACKLIGHT] - Darkest();
    const DWORD step = std::max(m_settings.LCD_PARAM[LCD_BACKLIGHT], Darkest()) - Darkest();
    // A slider needs a finger, or the keys left and right.
    if (g_AppConfig.KEY_TRANS.NO_LEFTRIGHT_KEY && !g_AppConfig.SUPPORT_TOUCH) {
        AddSelector(title, BrightnessCaptions(steps), step, kBrightnessMessage);
        return;
    }
    auto& slider = Place<CQV_ProgBar>(PRGBAR_PARAM{.rect = NextRow(),
                                                   .style = PRGBAR_TITLED | PRGBAR_BUTTONS,
                                                   .barBegin = g_PubUI.SYSMNG.ITEM_TXT_BEGIN},
                                      kBrightnessMessage);
    slider.SetTitle(title);
    slider.SetTotalStep(steps);
    slider.SetCurStep(step);
    EndRow(slider);
}

void CQV_DispSetting::AddWallpaper()
{
    if (OffersWallpaper())
        AddSelector(SettingsText("DSKTP_BKGND", "DESKTOP_BKGND"), WallpaperCaptions(), m_settings.DSKTP_BKGND_PIC_ID,
                    kWallpaperMessage);

    const auto periods = qv::ListValues(g_MainUI.SYSMNG.AUTO_CHG_BKGND_TIME_LIST);
    Captions captions;
    for (const DWORD period : periods)
        captions.push_back(period == 0 || periods.size() == 2 ? OnOffCaption(period != 0) : DelayCaption(period));
    if (captions.size() > 1)
        AddChoice(SettingsText("DSKTP_BKGND", "AUTO_CHG_BKGND"), captions, m_settings.AUTO_CHANGE_PIC_ID);
}

void CQV_DispSetting::PreviewBrightness(DWORD value)
{
    m_settings.LCD_PARAM[LCD_BACKLIGHT] = value;
    CQV_DeviceAPI::SetLCDParam(LCD_BACKLIGHT, value);
}

void CQV_DispSetting::PreviewLanguage(DWORD language)
{
    if (Main_ChangeLanguage(language, m_settings.LANGUAGE_ID))
        m_settings.LANGUAGE_ID = language;
}

void CQV_DispSetting::PreviewWallpaper(DWORD picture)
{
    if (picture != m_settings.DSKTP_BKGND_PIC_ID && m_dialog.ShowWallpaper(picture))
        m_settings.DSKTP_BKGND_PIC_ID = picture;
}

void CQV_DispSetting::Calibrate()
{
    CQV_ScreenClbrDlg::ScreenCalibration();
    // It has saved its result itself, and OK must not put the old one back.
    m_settings.SCREEN_CLBR_SAVED = g_PubSetting.SCREEN_CLBR_SAVED;
    m_settings.SCREEN_CLBR_DATA = g_PubSetting.SCREEN_CLBR_DATA;
}

void CQV_DispSetting::SetDefault()
{
    const PUB_SETTING& factory = g_PubSettingDef;
    if (OffersBrightness())
        PreviewBrightness(std::max(factory.LCD_PARAM[LCD_BACKLIGHT], Darkest()));
    if (g_MainUI.SYSMNG.USE_TAB)
        PreviewLanguage(factory.LANGUAGE_ID);
    if (OffersWallpaper())
        PreviewWallpaper(factory.DSKTP_BKGND_PIC_ID);
    m_settings.TEXT_COLOR_ID = factory.TEXT_COLOR_ID;
    m_settings.AUTO_CHANGE_PIC_ID = factory.AUTO_CHANGE_PIC_ID;
    m_settings.BK_MASK_COLOR_ID = factory.BK_MASK_COLOR_ID;
    m_settings.BK_MASK_ALPHA_ID = factory.BK_MASK_ALPHA_ID;
}

void CQV_DispSetting::UndoPreviews()
{
    PreviewLanguage(g_PubSetting.LANGUAGE_ID);
    PreviewWallpaper(g_PubSetting.DSKTP_BKGND_PIC_ID);
    ChangeLcdParams(m_settings, g_PubSetting);
}
