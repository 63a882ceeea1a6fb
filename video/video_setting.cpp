/*
 * Moves the player's settings between a VDOPLY_SETTING and its file. Loading resets the structure,
 * reads the numbers and then the paths, and fills in the video folder where no directory was
 * stored. Saving writes the same keys back, with the paths in the code page that loading expects.
 */
#include "video/video_setting.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"
#include "core/ini/ini.h"
#include "platform/text/code_page.h"
#include "skeleton/program.h"
#include "video/video_ui.h"

namespace {

// Takes the place of a colour index of 11 or more, so 11 becomes 5 while 10 is kept.
constexpr DWORD kColorOutOfRange = 5;

// Fields not named here stay zero or empty: the fit mode is 0 and there is no last video.
VDOPLY_SETTING BuiltInSettings()
{
    return {
        .REPEAT_MODE = REPEAT_ALL,
        .EXT_SUBTITLE_FONT_ID = 1,
        .PLAY_BOOKMARK = 1,
        .LAST_LIST_DIR = CQV_Pub::GetAppDir(VIDEO_DIR),
    };
}

void ReadNumbers(const qv::IniSection& section, VDOPLY_SETTING& settings)
{
    section.Read("REPEAT_MODE", settings.REPEAT_MODE, Clamp{0, REPEAT_SHUFFLE});
    section.Read("FIT_MODE_ID", settings.FIT_MODE_ID);
    section.Read("EXT_SUBTITLE_FONT_ID", settings.EXT_SUBTITLE_FONT_ID);
    const auto sizes = static_cast<DWORD>(g_VdoPlyUI.VDOPLY.FontDivisors().size());
    // Without any size there is nothing to check against, and sizes - 1 would wrap to the largest
    // DWORD.
    if (sizes != 0 && settings.EXT_SUBTITLE_FONT_ID >= sizes)
        settings.EXT_SUBTITLE_FONT_ID = sizes - 1;
    section.Read("EXT_ST_FONT_COLOR_ID", settings.EXT_ST_FONT_COLOR_ID);
    if (settings.EXT_ST_FONT_COLOR_ID >= VDOPLY_SETTING::kColorCount)
        settings.EXT_ST_FONT_COLOR_ID = kColorOutOfRange;
}

} // namespace

bool VdoPly_LoadAppSetting(VDOPLY_SETTING* settings, bool defaults)
{
    if (settings == nullptr)
        return false;

    CQV_Ini ini;
    // Having no file is no failure: the built-in values are complete, and the caller still gets
    // true.
    if (!CQV_Upgrade::OpenSettingIniFile(VDOPLY_SETTING::kFileName, ini, defaults)) {
        *settings = BuiltInSettings();
        return true;
    }

    *settings = {};
    const auto section = ini.Section(qv::kAppSettingSection);
    ReadNumbers(section, *settings);
    // The automatic test of user actions starts every run afresh.
    if (!g_AppSharedData.USER_SIMU_TEST) {
        // Where this is skipped, the reset above leaves resume points off and both paths empty,
        // and the directory is filled in below.
        section.Read("PLAY_BOOKMARK", settings->PLAY_BOOKMARK);
        settings->LAST_LIST_DIR = section.Text("LAST_LIST_DIR", CP_GBK);
        settings->LAST_PLAY_PATH = section.Text("LAST_PLAY_PATH", CP_GBK);
    }
    if (settings->LAST_LIST_DIR.empty())
        settings->LAST_LIST_DIR = CQV_Pub::GetAppDir(VIDEO_DIR);
    CQV_FileManage::CheckAppLastListDir(settings->LAST_LIST_DIR, RESET_LAST_DIR_VDOPLY, CQV_Pub::GetAppDir(VIDEO_DIR));
    return true;
}

bool VdoPly_SaveAppSetting(VDOPLY_SETTING* settings)
{
    if (settings == nullptr)
        return false;
    return qv::SaveAppSetting(APP_ID_VDOPLY, VDOPLY_SETTING::kFileName, [&](CQV_Ini& ini) {
        const auto section = qv::kAppSettingSection;
        ini.WriteNum(section, "REPEAT_MODE", settings->REPEAT_MODE);
        ini.WriteNum(section, "FIT_MODE_ID", settings->FIT_MODE_ID);
        ini.WriteNum(section, "EXT_SUBTITLE_FONT_ID", settings->EXT_SUBTITLE_FONT_ID);
        ini.WriteNum(section, "EXT_ST_FONT_COLOR_ID", settings->EXT_ST_FONT_COLOR_ID);
        ini.WriteNum(section, "PLAY_BOOKMARK", settings->PLAY_BOOKMARK);
        // The loop goes through pointers into the caller's structure, so a path on the hidden
        // volume is emptied there as well as in the file. The key is still written, without a
        // value.
        for (auto [key, path] : {std::pair{"LAST_LIST_DIR", &settings->LAST_LIST_DIR},
                                 std::pair{"LAST_PLAY_PATH", &settings->LAST_PLAY_PATH}}) {
            if (CQV_FileManage::IsHideNandPath(*path))
                path->clear();
            ini.WriteText(section, key, *path, CP_GBK);
        }
    });
}
