/*
 * Keeps the sort order of the recorder's list as one key of an ini file, passed in and out through
 * the caller's word, with a null pointer refused both ways.
 */
#include "audio/recorder/adorec_setting.h"

#include "apppub/pub/files/file_types.h"
#include "apppub/pub/upgrade.h"
#include "skeleton/program.h"

namespace {

constexpr std::u16string_view kSettingFile = u"AdoRecSet.ini";

} // namespace

bool AdoRec_LoadAppSetting(DWORD* sortType)
{
    if (!sortType)
        return false;
    *sortType = FILE_SORT_NONE;
    CQV_Ini ini;
    bool useDefault = false;
    if (!CQV_Upgrade::OpenSettingIniFile(kSettingFile, ini, useDefault)) {
        *sortType = FILE_SORT_BY_NAME;
        // Having no file to open is no failure: the order by name is a valid result.
        return true;
    }
    ini.Section(qv::kAppSettingSection).Read("SORT_TYPE", *sortType);
    return true;
}

bool AdoRec_SaveAppSetting(const DWORD* sortType)
{
    if (!sortType)
        return false;
    return qv::SaveAppSetting(APP_ID_ADOREC, kSettingFile,
                              [&](CQV_Ini& ini) { ini.WriteNum(qv::kAppSettingSection, "SORT_TYPE", *sortType); });
}
