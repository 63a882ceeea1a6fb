// Loading and saving PublicSet.ini and PubPathSet.ini.
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_types.h"
#include "apppub/pub/startup/steps.h"
#include "apppub/pub/upgrade.h"
#include "core/graphics/gdi_obj.h"
#include "core/util/log.h"
#include "platform/storage/file_system.h"

#include <string>

namespace qv::pub {
namespace {

constexpr std::u16string_view kSettingFile = u"PublicSet.ini";
constexpr std::string_view kSettingSection = "PUBLIC_SETTING";
/// Left on the flash disk by an upgrade that wipes the system volume, for the sake of the calibration.
constexpr std::u16string_view kCalibrationBackup = u"__PublicSet.ini";
constexpr std::u16string_view kPathFile = u"PubPathSet.ini";
constexpr std::string_view kPathSection = "PUBPATH_SETTING";

constexpr DWORD kLastMaskColor = COLOR_ID_COUNT - 1;

/// Calls `visit(key, member)` for everything that is stored, in the order of the file.
template <typename Visitor>
void VisitStored(PUB_SETTING& setting, Visitor visit)
{
    visit("UI_ID", setting.UI_ID);
    visit("LANGUAGE_ID", setting.LANGUAGE_ID);
    visit("LCD_PARAM", setting.LCD_PARAM);
    visit("SCREEN_CLBR_SAVED", setting.SCREEN_CLBR_SAVED);
    visit("SCREEN_CLBR_DATA", setting.SCREEN_CLBR_DATA);
    visit("DSKTP_BKGND_PIC_ID", setting.DSKTP_BKGND_PIC_ID);
    visit("AUTO_CHANGE_PIC_ID", setting.AUTO_CHANGE_PIC_ID);
    visit("TEXT_COLOR_ID", setting.TEXT_COLOR_ID);
    visit("BK_MASK_COLOR_ID", setting.BK_MASK_COLOR_ID);
    visit("BK_MASK_ALPHA_ID", setting.BK_MASK_ALPHA_ID);
    visit("DIALOG_SLIDE_PARAM", setting.DIALOG_SLIDE_PARAM);
    visit("FOLDER_SLIDE_ID", setting.FOLDER_SLIDE_ID);
    visit("FOLDER_SLIDE_DIR", setting.FOLDER_SLIDE_DIR);
    visit("TIME_MODE", setting.TIME_MODE);
    visit("TIME_ZONE", setting.TIME_ZONE);
    visit("ALARM", setting.ALARM);
    visit("ALARM_VOLUME", setting.ALARM_VOLUME);
    visit("ALARM_SNOOZE_ID", setting.ALARM_SNOOZE_ID);
    visit("AVIN_REC_TIME", setting.AVIN_REC_TIME);
    visit("POWER_TIME_ID", setting.POWER_TIME_ID);
    visit("SCRN_SAVER_ID", setting.SCRN_SAVER_ID);
    visit("CLK_SCRN_SAVER_BK", setting.CLK_SCRN_SAVER_BK);
    visit("TIME_PWOFF_PARAM", setting.TIME_PWOFF_PARAM);
    visit("KEYLOCK_TIME_ID", setting.KEYLOCK_TIME_ID);
    visit("VOLUME", setting.VOLUME);
    visit("SPEAKER_ON", setting.SPEAKER_ON);
    visit("KEY_TONE_ON", setting.KEY_TONE_ON);
    visit("FM_TRANS_FREQ", setting.FM_TRANS_FREQ);
    visit("REC_QUALITY", setting.REC_QUALITY);
    visit("CAMERA_POWER_FREQ", setting.CAMERA_POWER_FREQ);
    visit("CAMERA_STORAGE_POS", setting.CAMERA_STORAGE_POS);
    visit("LOG_FILE_ID", setting.LOG_FILE_ID);
}

/// Each number with its own sign, separated by commas: an alarm of 0xC0000700 is "3221227264". The INI reader
/// narrows "-1073740032", which older files hold for it, to the same word.
template <typename Member>
std::string AsWritten(const Member& member)
{
    if constexpr (IniNumber<Member>) {
        return std::to_string(member);
    } else {
        std::string numbers;
        for (const auto number : member)
            numbers.append(numbers.empty() ? "" : ",").append(std::to_string(number));
        return numbers;
    }
}

/// Forgets a calibration that would scale touches by more than a half.
void CheckScreenClbrData(PUB_SETTING& setting)
{
    constexpr std::size_t kTriple = 3;
    constexpr std::size_t kScale = 2;
    constexpr WORD kUnscaled = 1000;

    auto& data = setting.SCREEN_CLBR_DATA;
    bool plausible = true;
    for (std::size_t i = kScale; i < data.size(); i += kTriple)
        plausible = plausible && std::abs(data[i] - kUnscaled) <= kUnscaled / 2;
    if (plausible)
        return;

    Log("Reset calibration data!\r\n");
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = i % kTriple == kScale ? kUnscaled : 0;
    setting.SCREEN_CLBR_SAVED = 0;
}

/// What the file lacks stays as it is in `setting`.
PUB_SETTING ReadPubSetting(const CQV_Ini& ini, PUB_SETTING setting = {})
{
    const auto section = ini.Section(kSettingSection);
    VisitStored(setting, [&](std::string_view key, auto& member) { section.Read(key, member); });
    for (DWORD& color : setting.TEXT_COLOR_ID)
        color = std::min(color, PUB_SETTING::kSkinTextColor);
    setting.BK_MASK_COLOR_ID = std::min(setting.BK_MASK_COLOR_ID, kLastMaskColor);
    setting.VOLUME &= ~VOLUME_MUTE_BIT;
    LimitRecQuality(setting);
    return setting;
}

/// Enough for a device that can be seen and heard.
void UseBuiltInDefaults(PUB_SETTING& setting)
{
    constexpr DWORD kSevenOnWeekdays = 0x3E0700;
    constexpr DWORD kNoSlide = 15;

    setting.LCD_PARAM = {6, 6, 6};
    setting.TEXT_COLOR_ID = {5, 5};
    setting.BK_MASK_ALPHA_ID = 2;
    setting.DIALOG_SLIDE_PARAM = {kNoSlide, 20, 1, 1};
    setting.FOLDER_SLIDE_ID = kNoSlide;
    setting.TIME_ZONE = 19;
    setting.ALARM[kDeviceAlarm] = kSevenOnWeekdays;
    setting.ALARM_VOLUME = 18;
    setting.VOLUME = 18;
    setting.REC_QUALITY = 1;
}

bool LoadDefaults()
{
    constexpr DWORD kDimmestBackLight = 2;

    const std::u16string path = CQV_Pub::GetAppPath(SYS_DEFSET_DIR, kSettingFile);
    CQV_Ini ini;
    if (!CQV_Upgrade::OpenIniFile(path, ini))
        return false;
    PUB_SETTING defaults = ReadPubSetting(ini);
    if (defaults.LCD_PARAM[LCD_BACKLIGHT] < kDimmestBackLight || defaults.VOLUME == 0) {
        Log("WARNING: LoadPubSetting: file data(%s) error!\r\n", path);
        if (CQV_Upgrade::ReOpenIniFile(path, ini))
            defaults = ReadPubSetting(ini);
        else
            UseBuiltInDefaults(defaults);
    }
    CheckScreenClbrData(defaults);
    g_PubSettingDef = defaults;
    return true;
}

/// Makes `dir` the settings' folder. False when it holds no settings and cannot be given any.
bool UseSettingDir(std::u16string_view dir)
{
    g_Section.appDirs[SYS_SET_DIR] = dir;
    const std::u16string path = CQV_Pub::GetAppPath(SYS_SET_DIR, kSettingFile);
    g_Section.firstRun = !CQV_FileManage::IsExist(path);
    if (!g_Section.firstRun)
        return true;

    CQV_Pub::WPrintToLogFile(APP_ID_PUBLIC, u"LoadPubSetting: %s not exist, create it...!\r\n", path);
    g_PubSetting = g_PubSettingDef;
    CQV_FileManage::MakeDir(dir);
    return CQV_Pub::SavePubSetting();
}

void ChooseSettingDir()
{
    const std::u16string standard = CQV_Pub::GetAppDir(SYS_SET_DIR);
    if (UseSettingDir(standard) || UseSettingDir(standard.substr(0, standard.size() - 1) + u"2\\"))
        return;
    const std::u16string onFlashDisk = CQV_Pub::GetAppPath(NAND_FLASH_DIR, u"__Set\\");
    UseSettingDir(onFlashDisk);
    CQV_FileManage::SetAttribution(onFlashDisk, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
}

void LoadUserSettings()
{
    const std::u16string path = CQV_Pub::GetAppPath(SYS_SET_DIR, kSettingFile);
    if (CQV_Ini ini; ini.Open(path)) {
        g_PubSetting = ReadPubSetting(ini, g_PubSettingDef);
        CheckScreenClbrData(g_PubSetting);
    } else {
        CQV_Pub::WPrintToLogFile(APP_ID_PUBLIC, u"---ASSERT---LoadPubSetting: Read %s failed!\r\n", path);
        g_PubSetting = g_PubSettingDef;
    }
}

void BeginFirstRun()
{
    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "This is the first time to run APP...!\r\n");
    const std::u16string backup = CQV_Pub::GetAppPath(NAND_FLASH_DIR, kCalibrationBackup);
    if (!CQV_FileManage::IsExist(backup)) {
        g_AppSharedData.NEED_TIME_RESET = true;
        return;
    }
    if (CQV_Ini ini; ini.Open(backup)) {
        CQV_Pub::WPrintToLogFile(APP_ID_PUBLIC, u"Restore ScreenCalibrationData from %s!\r\n", backup);
        ini.ReadNum(kSettingSection, "SCREEN_CLBR_SAVED", g_PubSetting.SCREEN_CLBR_SAVED);
        ini.ReadNumArray(kSettingSection, "SCREEN_CLBR_DATA", g_PubSetting.SCREEN_CLBR_DATA);
        CheckScreenClbrData(g_PubSetting);
        CQV_Pub::SavePubSetting();
    }
    CQV_FileManage::DeletePath(backup, /*recursive*/ false, /*removeDir*/ false, /*clearAttributes*/ true);
}

} // namespace

void LimitRecQuality(PUB_SETTING& setting)
{
    if (const DWORD count = g_AppConfig.ADOREC.BITRATE_LIST[qv::kListCount])
        setting.REC_QUALITY = std::min(setting.REC_QUALITY, count - 1);
}

bool LoadPubSetting()
{
    if (!LoadDefaults())
        return false;
    ChooseSettingDir();
    if (g_Section.firstRun)
        BeginFirstRun();
    else
        LoadUserSettings();
    g_Section.settingsLoaded = true;
    return true;
}

} // namespace qv::pub

using namespace qv::pub;

bool CQV_Pub::SavePubSetting()
{
    const std::u16string path = GetAppPath(SYS_SET_DIR, kSettingFile);
    CQV_Ini ini;
    if (!ini.Open(path) && !ini.Create(path)) {
        WPrintToLogFile(APP_ID_PUBLIC, u"SavePubSetting: Can't open/create %s!\r\n", path);
        return false;
    }
    VisitStored(g_PubSetting, [&]<typename Member>(std::string_view key, const Member& member) {
        ini.WriteText(kSettingSection, key, AsWritten(member));
    });
    return ini.Save();
}

std::optional<std::u16string> CQV_Pub::LoadPubPathSetting(std::string_view key, bool fromDefault)
{
    CQV_Ini ini;
    if (const std::u16string path = GetAppPath(SYS_SET_DIR, kPathFile); !fromDefault && !ini.Open(path))
        qv::Log("Can't load %s!\r\n", path);
    if (!ini.IsValid() && !CQV_Upgrade::OpenIniFile(GetAppPath(SYS_DEFSET_DIR, kPathFile), ini))
        return std::nullopt;
    // The user's copy has only the keys that were ever saved.
    return CQV_FileManage::ReplaceDirMacroDef(ini.Section(kPathSection).Optional().Text(key));
}

bool CQV_Pub::SavePubPathSetting(std::string_view key, std::u16string_view value)
{
    const std::u16string path = GetAppPath(SYS_SET_DIR, kPathFile);
    CQV_Ini ini;
    if (!ini.Open(path) && !ini.Create(path)) {
        WPrintToLogFile(APP_ID_PUBLIC, u"---ASSERT---Can't create %s!\r\n", path);
        return false;
    }
    return ini.WriteText(kPathSection, key, value) && ini.Save();
}
