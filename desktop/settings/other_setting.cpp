#include "desktop/settings/other_setting.h"

#include "apppub/pub/hardware/device_api.h"

using namespace qv::desktop;

namespace {

/// By the values of CAMERA.POWER_FREQ_LIST.
constexpr std::array kHertz{50, 60};

/// The values of CAMERA.STORAGE_POS_LIST.
enum Storage : DWORD { kInternal, kMemoryCard };

} // namespace

void CQV_OtherSetting::AddRows()
{
    if (g_AppConfig.CAMERA.POWER_FREQ_LIST[qv::kListCount] > 1)
        AddFrequency();
    if (g_AppConfig.CAMERA.STORAGE_POS_LIST[qv::kListCount] > 1)
        AddStorage();
}

void CQV_OtherSetting::AddFrequency()
{
    Captions captions;
    for (const DWORD frequency : qv::ListValues(g_AppConfig.CAMERA.POWER_FREQ_LIST))
        captions.push_back(qv::Format(u"%d Hz", kHertz[std::min<std::size_t>(frequency, kHertz.size() - 1)]));
    AddChoice(SettingsText("OTHER_SETTING", "POWER_FREQUENCY"), captions, m_settings.CAMERA_POWER_FREQ);
}

void CQV_OtherSetting::AddStorage()
{
    Captions captions;
    for (const DWORD storage : qv::ListValues(g_AppConfig.CAMERA.STORAGE_POS_LIST)) {
        if (storage == kInternal)
            captions.push_back(SharedText("FILE", "INTERNAL_STORAGE"));
        else if (storage == kMemoryCard && CQV_DeviceAPI::GetExtStorageState(EXT_STORAGE_SD_CARD))
            captions.push_back(SharedText("FILE", "EXTERNAL_STORAGE"));
    }
    if (m_settings.CAMERA_STORAGE_POS >= captions.size())
        m_settings.CAMERA_STORAGE_POS = kInternal;
    AddChoice(SharedText("FILE", "STORAGE_POSITION"), captions, m_settings.CAMERA_STORAGE_POS);
}

void CQV_OtherSetting::SetDefault()
{
    m_settings.CAMERA_POWER_FREQ = g_PubSettingDef.CAMERA_POWER_FREQ;
    m_settings.CAMERA_STORAGE_POS = g_PubSettingDef.CAMERA_STORAGE_POS;
}
