/*
 * Loads and saves the player's settings as an ini section. Loading clears the record, opens the
 * user's or the factory's file, and passes the values through limits that depend partly on the
 * skin's layout, so g_PubUI and g_AdoPlyUI must be filled before it. Saving writes the record back
 * under the same keys. The equaliser bands come from the built-in table whenever the factory's
 * file is used or no file opens.
 */
#include "audio/player/adoply_setting.h"

#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/pub_ui.h"
#include "apppub/pub/upgrade.h"
#include "audio/player/adoply_ui.h"
#include "platform/text/code_page.h"
#include "skeleton/program.h"

// One row for each style, in the order of EQ_STYLE and of the EQ_ keys; a change of order would
// give saved styles other bands.
const std::array<EQ_BANDS, kEqStyleNum> s_EqDefBandTable = {{
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
    {4, 2, -7, 4, 6},
    {-1, 7, 6, -2, -2},
    {12, 8, 3, -1, -8},
    {6, -5, -3, 4, 6},
    {1, 1, 1, -2, -6},
    {9, 7, -2, -4, 6},
    {6, 2, 0, 0, -8},
}};

namespace {

constexpr DWORD kRepeatAll = 2;
constexpr DWORD kFlatStyle = 0;
constexpr DWORD kFirstShapedStyle = 1;

std::string EqKey(std::size_t style)
{
    return "EQ_" + std::to_string(style);
}

/// A consoled skin without its own flat button starts from the first shaped style.
bool NoFlatStyle()
{
    return g_PubUI.COM.OSD_ONLY_FOR_CONSOLE != 0 && g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE;
}

// Expects a cleared record, as AdoPly_LoadAppSetting hands it over: the values skipped in a
// simulated run then stay 0 or empty.
void ReadSettings(const qv::IniSection& section, ADOPLY_SETTING& setting, bool fromDefaults)
{
    const bool simulated = g_AppSharedData.USER_SIMU_TEST;
    section.Read("REPEAT_MODE", setting.REPEAT_MODE, Clamp{0, kLastRepeatMode});
    if (!simulated)
        section.Read("PLAY_BOOKMARK", setting.PLAY_BOOKMARK);
    section.Read("LYRIC_BKLIGHT_ON", setting.LYRIC_BKLIGHT_ON);
    // A skin that does not show this menu entry gives no way to switch the light off, so the saved
    // value is overruled.
    if (g_AdoPlyUI.ADOPLY.POPMENU_SHOW_FLAG[kPopMenuLyricBacklight] == 0)
        setting.LYRIC_BKLIGHT_ON = 0;
    section.Read("LYRIC_COLOR_ID", setting.LYRIC_COLOR_ID, Clamp{0, kLastLyricColor});
    section.Read("LAST_CLASS_BTN", setting.LAST_CLASS_BTN, Clamp{0, kLastClassButton});
    // Keeps at most 259 characters, one less than kTextMost.
    setting.LAST_CLASS_NAME = section.Text("LAST_CLASS_NAME", CP_GBK).substr(0, ADOPLY_SETTING::kTextMost - 1);
    if (!simulated)
        setting.LAST_PLAY_PATH = section.Text("LAST_PLAY_PATH", CP_GBK).substr(0, ADOPLY_SETTING::kTextMost - 1);
    section.Read("LAST_POSITION", setting.LAST_POSITION);
    section.Read("LRC_FONT_ID", setting.LRC_FONT_ID);
    // With no sizes the bound wraps round and leaves the value as it is.
    const DWORD lastFont = static_cast<DWORD>(g_AdoPlyUI.LYRIC_DLG.FONT_SIZE_NUM) - 1;
    // With three sizes the last index is 2, so a saved 5 becomes 2.
    setting.LRC_FONT_ID = std::min(setting.LRC_FONT_ID, lastFont);
    section.Read("LRC_SCROLL_TYPE", setting.LRC_SCROLL_TYPE);
    section.Read("LRC_ALIGN_TYPE", setting.LRC_ALIGN_TYPE);
    section.Read("EQ_STYLE", setting.EQ_STYLE, Clamp{0, kEqStyleNum - 1});
    // Comes after the clamp, so it sees a valid style. A saved 0 becomes 1 on such a skin.
    if (setting.EQ_STYLE == kFlatStyle && NoFlatStyle())
        setting.EQ_STYLE = kFirstShapedStyle;

    // Returns before the EQ_ keys are read, so bands written in the factory's file have no effect.
    if (fromDefaults) {
        AdoPly_SetDefEqValue(&setting);
        return;
    }
    for (std::size_t style = 0; style < kEqStyleNum; ++style)
        section.Read(EqKey(style), setting.EQ[style]);
}

} // namespace

void AdoPly_SetDefEqValue(ADOPLY_SETTING* setting)
{
    if (setting)
        setting->EQ = s_EqDefBandTable;
}

// `useDefault` goes both ways: the caller asks for the factory's file with it, and finds it set
// when the user's file could not serve. ReadSettings gets the value as it is after the opening.
bool AdoPly_LoadAppSetting(ADOPLY_SETTING* setting, bool& useDefault)
{
    if (!setting)
        return false;
    *setting = {};
    CQV_Ini ini;
    // With no file at all the player still starts: repeat all, bookmarks on, built-in bands and
    // the rest zero or empty. This counts as success.
    if (!CQV_Upgrade::OpenSettingIniFile(ADOPLY_SETTING::kFileName, ini, useDefault)) {
        setting->REPEAT_MODE = kRepeatAll;
        setting->PLAY_BOOKMARK = 1;
        AdoPly_SetDefEqValue(setting);
        return true;
    }
    ReadSettings(ini.Section(qv::kAppSettingSection), *setting, useDefault);
    return true;
}

bool AdoPly_SaveAppSetting(ADOPLY_SETTING* setting)
{
    if (!setting)
        return false;
    // The player opens its own file, so that a failure is logged under its own tag.
    const std::u16string path = CQV_Pub::GetAppPath(SYS_SET_DIR, ADOPLY_SETTING::kFileName);
    CQV_Ini ini;
    // Create is tried only when the file cannot be opened.
    if (!ini.Open(path) && !ini.Create(path)) {
        CQV_Pub::PrintToLogFile(APP_ID_ADOPLY, "---ASSERT---Can't create %s!\r\n", path);
        return false;
    }
    constexpr auto kSection = qv::kAppSettingSection;
    ini.WriteNum(kSection, "REPEAT_MODE", setting->REPEAT_MODE);
    ini.WriteNum(kSection, "PLAY_BOOKMARK", setting->PLAY_BOOKMARK);
    ini.WriteNum(kSection, "LYRIC_BKLIGHT_ON", setting->LYRIC_BKLIGHT_ON);
    ini.WriteNumArray(kSection, "LYRIC_COLOR_ID", setting->LYRIC_COLOR_ID);
    ini.WriteNum(kSection, "LAST_CLASS_BTN", setting->LAST_CLASS_BTN);
    ini.WriteText(kSection, "LAST_CLASS_NAME", setting->LAST_CLASS_NAME, CP_GBK);
    // Clears the path in the caller's record too, not just in the file, and has to come before the
    // path is written.
    if (CQV_FileManage::IsHideNandPath(setting->LAST_PLAY_PATH))
        setting->LAST_PLAY_PATH.clear();
    ini.WriteText(kSection, "LAST_PLAY_PATH", setting->LAST_PLAY_PATH, CP_GBK);
    ini.WriteNum(kSection, "LAST_POSITION", setting->LAST_POSITION);
    ini.WriteNum(kSection, "LRC_FONT_ID", setting->LRC_FONT_ID);
    ini.WriteNum(kSection, "LRC_SCROLL_TYPE", setting->LRC_SCROLL_TYPE);
    ini.WriteNum(kSection, "LRC_ALIGN_TYPE", setting->LRC_ALIGN_TYPE);
    ini.WriteNum(kSection, "EQ_STYLE", setting->EQ_STYLE);
    for (std::size_t style = 0; style < kEqStyleNum; ++style)
        ini.WriteNumArray(kSection, EqKey(style), setting->EQ[style]);
    // The values count as saved only if this succeeds, so its result is the function's.
    return ini.Save();
}
