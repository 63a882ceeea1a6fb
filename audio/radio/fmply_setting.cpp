#include "audio/radio/fmply_setting.h"

#include "audio/radio/regions.h"
#include "skeleton/program.h"

#include <string>

namespace {

constexpr std::u16string_view kSettingFile = u"FmPlySet.ini";

} // namespace

bool FmPly_LoadAppSetting(FMPLY_APP_SETTING* setting)
{
    if (!setting)
        return false;
    *setting = {};
    qv::LoadAppSetting(kSettingFile, [&](const qv::IniSection& section) {
        section.Read("REGION_ID", setting->REGION_ID);
        section.Read("BKGND_PLAY", setting->BKGND_PLAY);
        section.Read("HAS_DEF_NAME", setting->HAS_DEF_NAME);
        section.Read("FOCUS_ID", setting->FOCUS_ID);
        DWORD stored = 0;
        section.Read("TOTAL_NUM", stored);

        // Channels that are missing or lie outside the band are dropped, and the later ones close up.
        const qv::radio::Band band = qv::radio::RegionBand(setting->REGION_ID);
        const auto channels = section.Optional();
        for (DWORD i = 0; i < stored && setting->TOTAL_NUM < FMPLY_APP_SETTING::kMaxChannels; ++i) {
            DWORD frequency = 0;
            if (channels.Read(std::to_string(i), frequency) && band.Contains(frequency))
                setting->CHANNELS[setting->TOTAL_NUM++] = frequency;
        }
    });
    return true;
}

bool FmPly_SaveAppSetting(const FMPLY_APP_SETTING* setting)
{
    if (!setting)
        return false;
    return qv::SaveAppSetting(APP_ID_FMPLY, kSettingFile, [&](CQV_Ini& ini) {
        // Written anew, so that the channels of a longer list before do not linger.
        ini.DeleteIndex(qv::kAppSettingSection);
        const std::string_view section = qv::kAppSettingSection;
        ini.WriteNum(section, "REGION_ID", setting->REGION_ID);
        ini.WriteNum(section, "BKGND_PLAY", setting->BKGND_PLAY);
        ini.WriteNum(section, "HAS_DEF_NAME", setting->HAS_DEF_NAME);
        ini.WriteNum(section, "FOCUS_ID", setting->FOCUS_ID);
        ini.WriteNum(section, "TOTAL_NUM", setting->TOTAL_NUM);
        for (DWORD i = 0; i < setting->TOTAL_NUM && i < FMPLY_APP_SETTING::kMaxChannels; ++i)
            ini.WriteNum(section, std::to_string(i), setting->CHANNELS[i]);
    });
}
