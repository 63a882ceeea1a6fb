/*
 * Loads and saves what the picture browser remembers, with one list of keys serving both
 * directions so that they cannot drift apart. Loading falls back from the settings file to
 * built-in values, and limits what it reads before other code uses it as an index or a path.
 * Saving may also change the record that it is given.
 */
#include "pictures/settings/picbrw_setting.h"

#include "apppub/pub/app_config.h"
#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"
#include "platform/text/code_page.h"
#include "skeleton/program.h"

namespace {

/// Gives `visit` each number of the file, in its order.
void ForEachNumber(PICBRW_APP_SETTING& settings, const auto& visit)
{
    // Single numbers are passed as spans of one, so `visit` treats them like the array. The spans
    // point into the record, which is how loading fills it.
    visit("SORT_TYPE", std::span(&settings.SORT_TYPE, 1));
    visit("SLIDE_PARAM", std::span(settings.SLIDE_PARAM));
    visit("PLAY_SEQU", std::span(&settings.PLAY_SEQU, 1));
    visit("ROTATE_SEQU", std::span(&settings.ROTATE_SEQU, 1));
    visit("MIRROR_FLAG", std::span(&settings.MIRROR_FLAG, 1));
    visit("STAY_TIME_ID", std::span(&settings.STAY_TIME_ID, 1));
    visit("AUTO_PLAY", std::span(reinterpret_cast<DWORD*>(&settings.AUTO_PLAY), 1));
    visit("FIT_MODE", std::span(&settings.FIT_MODE, 1));
}

// Fields not named here are 0 or empty, which means sorted play and no last picture. STAY_TIME_ID
// is an index, so 2 is the third time of the configured list.
PICBRW_APP_SETTING BuiltInSettings()
{
    return {
        .SORT_TYPE = FILE_SORT_BY_NAME,
        .SLIDE_PARAM = {SLIDE_TYPE_NONE, SLIDE_DIR_NONE, 1},
        .STAY_TIME_ID = 2,
        .LAST_LIST_DIR = CQV_Pub::GetAppDir(PIC_DIR),
    };
}

std::u16string Limited(std::u16string text)
{
    if (text.size() > PICBRW_APP_SETTING::kLongestPath)
        text.resize(PICBRW_APP_SETTING::kLongestPath);
    return text;
}

} // namespace

// An index past the end gives the last time: 5 in a list of three reads the third. An empty list
// gives 0.
DWORD PICBRW_APP_SETTING::StayTime() const
{
    const auto times = qv::ListValues(g_AppConfig.PICBRW.STAY_TIME_LIST);
    return times.empty() ? 0 : times[std::min<std::size_t>(STAY_TIME_ID, times.size() - 1)];
}

bool PicBrw_LoadAppSetting(PICBRW_APP_SETTING* settings, bool useDefault)
{
    if (!settings)
        return false;

    CQV_Ini ini;
    if (!CQV_Upgrade::OpenSettingIniFile(PICBRW_APP_SETTING::kFileName, ini, useDefault)) {
        *settings = BuiltInSettings();
        return true;
    }

    *settings = {};
    const auto section = ini.Section(qv::kAppSettingSection).Optional();
    ForEachNumber(*settings, [&](const char* key, std::span<DWORD> values) { section.Read(key, values); });
    // An empty list leaves the index as read, since its size less 1 would wrap round.
    if (const auto times = qv::ListValues(g_AppConfig.PICBRW.STAY_TIME_LIST); !times.empty())
        settings->STAY_TIME_ID = std::min<DWORD>(settings->STAY_TIME_ID, static_cast<DWORD>(times.size() - 1));
    // In a simulated user test neither path is read, so the list starts in the pictures folder and
    // no last picture is known.
    if (!g_AppSharedData.USER_SIMU_TEST) {
        settings->LAST_LIST_DIR = Limited(section.Text("LAST_LIST_DIR", CP_GBK));
        settings->LAST_PLAY_PATH = Limited(section.Text("LAST_PLAY_PATH", CP_GBK));
    }
    if (settings->LAST_LIST_DIR.empty())
        settings->LAST_LIST_DIR = CQV_Pub::GetAppDir(PIC_DIR);
    CQV_FileManage::CheckAppLastListDir(settings->LAST_LIST_DIR, RESET_LAST_DIR_PICBRW, CQV_Pub::GetAppDir(PIC_DIR));
    return true;
}

bool PicBrw_SaveAppSetting(PICBRW_APP_SETTING& settings)
{
    return qv::SaveAppSetting(APP_ID_PICBRW, PICBRW_APP_SETTING::kFileName, [&](CQV_Ini& ini) {
        ForEachNumber(settings, [&](const char* key, std::span<DWORD> values) {
            ini.WriteNumArray(qv::kAppSettingSection, key, values);
        });
        const auto writePath = [&](std::string_view key, std::u16string& path) {
            // Clears the path in the caller's record too, not just in the file. An empty
            // LAST_LIST_DIR becomes the pictures folder at the next load.
            if (CQV_FileManage::IsHideNandPath(path))
                path.clear();
            ini.WriteText(qv::kAppSettingSection, key, path, CP_GBK);
        };
        writePath("LAST_LIST_DIR", settings.LAST_LIST_DIR);
        writePath("LAST_PLAY_PATH", settings.LAST_PLAY_PATH);
    });
}
