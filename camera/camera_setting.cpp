#include "camera/camera_setting.h"

#include "apppub/pub/upgrade.h"
#include "core/state/app_key.h"
#include "skeleton/program.h"

#include <algorithm>

CAMERA_SETTING g_CameraSetting;

namespace {

constexpr std::string_view kSection = "APP_SETTING";
constexpr std::size_t kFactoryVideo = 0, kFactoryPhoto = 1, kFactoryAvIn = 2;

void ReadFlash(const qv::IniSection& section, std::string_view key, DWORD& flash, bool autoFlash)
{
    section.Read(key, flash);
    if (flash > FLASH_LIGHT_ON && !autoFlash)
        flash = FLASH_LIGHT_OFF;
}

} // namespace

void CAMERA_SETTING::Read(const qv::IniSection* file, bool fromDefaultCopy, const Context& context)
{
    *this = {};
    if (!file)
        return;

    // What the file does not hold is 0.
    std::ranges::fill(SCREEN_PARAM, 0);
    CAPTURE_VOLUME = 0;
    const qv::IniSection& section = *file;
    if (context.avIn) {
        LAST_CAMERA_MODE = CAM_MODE_DV;
        section.Read("LAST_AVIN_MODE", LAST_DV_MODE);
    } else {
        if (context.launchKey == APP_KEY_RECORD_VIDEO)
            LAST_CAMERA_MODE = CAM_MODE_DV;
        else if (context.launchKey == APP_KEY_TAKE_PHOTO)
            LAST_CAMERA_MODE = CAM_MODE_DC;
        else
            section.Read("LAST_CAMERA_MODE", LAST_CAMERA_MODE);
        // A mode that is neither would leave the camera without a preview.
        if (LAST_CAMERA_MODE != CAM_MODE_DC && LAST_CAMERA_MODE != CAM_MODE_DV)
            LAST_CAMERA_MODE = CAM_MODE_DC;
        section.Read("LAST_DV_MODE", LAST_DV_MODE);
    }
    section.Read("LAST_DC_MODE", LAST_DC_MODE);
    section.Read("SCREEN_PARAM", SCREEN_PARAM);
    section.Read("FIT_MODE_ID", FIT_MODE_ID);
    section.Read("WHITE_BALANCE_MODE", WHITE_BALANCE_MODE);
    section.Read("IMAGE_EFFECT_TYPE", IMAGE_EFFECT_TYPE);
    section.Read("NIGHT_MODE", NIGHT_MODE);
    ReadFlash(section, "DC_FLASH_LIGHT", DC_FLASH_LIGHT, context.autoFlash);
    ReadFlash(section, "DV_FLASH_LIGHT", DV_FLASH_LIGHT, context.autoFlash);
    section.Read("DIGITAL_ZOOM", DIGITAL_ZOOM);
    section.Read("MULTI_SHOOT_NUM_ID", MULTI_SHOOT_NUM_ID);
    section.Read("MULTI_SHOOT_INTVL_ID", MULTI_SHOOT_INTVL_ID);
    section.Read("SELF_SHOOT_DELAY_ID", SELF_SHOOT_DELAY_ID);
    section.Read("CAPTURE_VOLUME", CAPTURE_VOLUME);

    if (fromDefaultCopy) {
        LAST_DV_MODE = context.factorySizes[context.avIn ? kFactoryAvIn : kFactoryVideo];
        LAST_DC_MODE = context.factorySizes[kFactoryPhoto];
    }
    if (context.volumeChoices != 0)
        CAPTURE_VOLUME = std::min<DWORD>(CAPTURE_VOLUME, context.volumeChoices - 1U);
}

void CAMERA_SETTING::Write(CQV_Ini& ini, const Context& context) const
{
    // A zoom chosen while running is not kept.
    if (context.avIn) {
        ini.WriteNum(kSection, "LAST_AVIN_MODE", LAST_DV_MODE);
    } else {
        ini.WriteNum(kSection, "LAST_CAMERA_MODE", LAST_CAMERA_MODE);
        ini.WriteNum(kSection, "LAST_DV_MODE", LAST_DV_MODE);
    }
    ini.WriteNum(kSection, "LAST_DC_MODE", LAST_DC_MODE);
    ini.WriteNumArray(kSection, "SCREEN_PARAM", SCREEN_PARAM);
    ini.WriteNumArray(kSection, "FIT_MODE_ID", FIT_MODE_ID);
    ini.WriteNum(kSection, "WHITE_BALANCE_MODE", WHITE_BALANCE_MODE);
    ini.WriteNumArray(kSection, "IMAGE_EFFECT_TYPE", IMAGE_EFFECT_TYPE);
    if (context.keepNightMode)
        ini.WriteNumArray(kSection, "NIGHT_MODE", NIGHT_MODE);
    ini.WriteNum(kSection, "DC_FLASH_LIGHT", DC_FLASH_LIGHT);
    ini.WriteNum(kSection, "DV_FLASH_LIGHT", DV_FLASH_LIGHT);
    ini.WriteNum(kSection, "MULTI_SHOOT_NUM_ID", MULTI_SHOOT_NUM_ID);
    ini.WriteNum(kSection, "MULTI_SHOOT_INTVL_ID", MULTI_SHOOT_INTVL_ID);
    ini.WriteNum(kSection, "SELF_SHOOT_DELAY_ID", SELF_SHOOT_DELAY_ID);
    ini.WriteNum(kSection, "CAPTURE_VOLUME", CAPTURE_VOLUME);
}

bool Camera_LoadAppSetting(CAMERA_SETTING& setting, const CAMERA_SETTING::Context& context)
{
    CQV_Ini ini;
    bool fromDefaultCopy = false;
    if (!CQV_Upgrade::OpenSettingIniFile(CAMERA_SETTING::kFileName, ini, fromDefaultCopy)) {
        setting.Read(nullptr, false, context);
        return true;
    }
    const auto section = ini.Section(kSection);
    setting.Read(&section, fromDefaultCopy, context);
    return true;
}

bool Camera_SaveAppSetting(const CAMERA_SETTING& setting, const CAMERA_SETTING::Context& context)
{
    return qv::SaveAppSetting(APP_ID_CAMERA, CAMERA_SETTING::kFileName,
                              [&](CQV_Ini& ini) { setting.Write(ini, context); });
}
