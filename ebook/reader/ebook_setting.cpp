/*
 * Loads, saves and interprets the reader's settings. Loading and saving walk the same table in
 * ForEachNumber, so keys and order cannot drift apart. Several limits come from the lists in the
 * layout and the device configuration, which must be loaded before the settings. Most choices are
 * stored as indexes, and the small accessors turn them into sizes, paths, intervals and code
 * pages.
 */
#include "ebook/reader/ebook_setting.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"
#include "ebook/reader/ebook_ui.h"
#include "platform/text/code_page.h"
#include "skeleton/program.h"

namespace {

constexpr DWORD kLastColor = COLOR_ID_COUNT - 1;
constexpr DWORD kAny = UINT32_MAX;

DWORD LastIndex(const auto& list)
{
    // A list of five gives 4. An empty one gives 0, where size - 1 would wrap round to a huge
    // limit.
    return std::empty(list) ? 0 : static_cast<DWORD>(std::size(list) - 1);
}

/// Without any interval the choice means nothing now, and is kept for a list to come.
DWORD LastScrollTime()
{
    const auto intervals = qv::ListValues(g_AppConfig.EBOOK.SCROLL_TIME_LIST);
    return intervals.empty() ? kAny : LastIndex(intervals);
}

/// Gives `visit` each number of the file, in its order, with the highest value that it may have.
void ForEachNumber(EBOOK_SETTING& settings, const auto& visit)
{
    // The third argument matters only for loading; saving ignores it.
    visit("ROTATE_MODE", settings.ROTATE_MODE, 3);
    visit("FONT_SIZE_ID", settings.FONT_SIZE_ID, LastIndex(g_EBookUI.EBKSET.FONT_SIZE_LIST));
    visit("FONT_COLOR_ID", settings.FONT_COLOR_ID, kLastColor);
    visit("BKGND_PIC_ID", settings.BKGND_PIC_ID, kAny);
    visit("BKGND_COLOR_ID", settings.BKGND_COLOR_ID, kLastColor);
    visit("BKGND_TRANS", settings.BKGND_TRANS, LastIndex(g_EBookUI.EBKSET.TRANSPARENCY_LIST));
    visit("SCROLL_TYPE", settings.SCROLL_TYPE, kAny);
    visit("SCROLL_TIME", settings.SCROLL_TIME, LastScrollTime());
    visit("SLIDE_TURN_PAGE", settings.SLIDE_TURN_PAGE, 1);
    visit("TURN_PAGE_ANI", settings.TURN_PAGE_ANI, 1);
    visit("LANGUAGE_ID", settings.LANGUAGE_ID, kAny);
    // Without support for these, their keys are neither read nor written.
    if (g_AppConfig.SUPPORT_EBOOK_POSTIL) {
        visit("POSTIL_SHOW", settings.POSTIL_SHOW, 1);
        visit("PEN_MAX_SIZE", settings.PEN_MAX_SIZE, UINT8_MAX);
        visit("PEN_SIZE_ID", settings.PEN_SIZE_ID, UINT8_MAX);
        visit("PEN_COLOR_ID", settings.PEN_COLOR_ID, kLastColor);
    }
}

EBOOK_SETTING BuiltInSettings()
{
    return {
        .ROTATE_MODE = g_EBookUI.EBKDSP.ROTATE_MODE[kRotateOrientation],
        .FONT_SIZE_ID = std::min<DWORD>(1, LastIndex(g_EBookUI.EBKSET.FONT_SIZE_LIST)),
        .BKGND_COLOR_ID = COLOR_ID_WHITE,
        .SLIDE_TURN_PAGE = true,
        .TURN_PAGE_ANI = true,
        .LANGUAGE_ID = CQV_Pub::kDefaultLanguage,
        .LAST_LIST_DIR = CQV_Pub::GetAppDir(EBOOK_DIR),
        .PEN_MAX_SIZE = 10,
        .PEN_SIZE_ID = 1,
    };
}

} // namespace

BYTE EBOOK_SETTING::FontSize() const
{
    // The index is not checked here; it relies on the limit that loading applied.
    return g_EBookUI.EBKSET.FONT_SIZE_LIST[FONT_SIZE_ID];
}

BYTE EBOOK_SETTING::BkgndAlpha() const
{
    return g_EBookUI.EBKSET.TRANSPARENCY_LIST[BKGND_TRANS];
}

std::u16string EBOOK_SETTING::BkgndPicPath() const
{
    // The picture's number is loaded without a limit, so it is limited here: with 5 pictures, 9 is
    // read as 4 and gives EBook_Bkgnd04.bmp.
    return qv::Format(u"%s%s%02d.bmp", CQV_Pub::GetUiDir(BMP_DIR), u"EBook_Bkgnd",
                      std::min<DWORD>(BKGND_PIC_ID, g_EBookUI.EBKSET.BKGND_PIC_NUM - 1));
}

DWORD EBOOK_SETTING::ScrollInterval() const
{
    const auto intervals = qv::ListValues(g_AppConfig.EBOOK.SCROLL_TIME_LIST);
    // 0 stands for no interval, as when the list is empty or shorter than the stored choice.
    return SCROLL_TIME < intervals.size() ? intervals[SCROLL_TIME] : 0;
}

UINT EBOOK_SETTING::CodePage() const
{
    const UINT languages = CQV_Pub::GetLangNum();
    // The ids run through the program's languages, then one that stands for the current language,
    // then the further code pages. With 10 languages, 3 is the language 3, 10 falls through to the
    // last line, and 11 is the first further page. Ids past the end fall through as well.
    if (LANGUAGE_ID < languages)
        return CQV_Pub::GetLangCodePage(LANGUAGE_ID);
    const auto further = qv::ListValues(g_EBookUI.EBKDSP.CODE_PAGE_LIST);
    if (LANGUAGE_ID > languages && LANGUAGE_ID - languages <= further.size())
        return further[LANGUAGE_ID - languages - 1];
    return CQV_Pub::GetLangCodePage(g_PubSetting.LANGUAGE_ID);
}

bool EBOOK_SETTING::LooksLike(const EBOOK_SETTING& other) const
{
    // Compares fonts, colours and background. Settings that differ just in rotation, scrolling or
    // language count as alike.
    return FONT_SIZE_ID == other.FONT_SIZE_ID && FONT_COLOR_ID == other.FONT_COLOR_ID
           && BKGND_PIC_ID == other.BKGND_PIC_ID && BKGND_COLOR_ID == other.BKGND_COLOR_ID
           && BKGND_TRANS == other.BKGND_TRANS;
}

void EBook_LoadAppSetting(EBOOK_SETTING& settings, bool defaults)
{
    CQV_Ini ini;
    if (!CQV_Upgrade::OpenSettingIniFile(EBOOK_SETTING::kFileName, ini, defaults)) {
        settings = BuiltInSettings();
        return;
    }

    // Wipes the former values, so that nothing from an earlier load mixes with the file's.
    settings = {};
    const auto section = ini.Section(qv::kAppSettingSection);
    ForEachNumber(settings, [&](const char* key, auto& value, DWORD highest) {
        section.Read(key, value, Clamp{0, highest});
    });
    // In a simulated user test the stored paths are ignored, and the list starts in the reader's
    // own folder.
    if (!g_AppSharedData.USER_SIMU_TEST) {
        settings.LAST_LIST_DIR = section.Text("LAST_LIST_DIR", CP_GBK);
        settings.LAST_PLAY_PATH = section.Text("LAST_PLAY_PATH", CP_GBK);
    }
    // An empty folder is normal here, since saving clears a path on hidden storage.
    if (settings.LAST_LIST_DIR.empty())
        settings.LAST_LIST_DIR = CQV_Pub::GetAppDir(EBOOK_DIR);
    CQV_FileManage::CheckAppLastListDir(settings.LAST_LIST_DIR, RESET_LAST_DIR_EBOOK, CQV_Pub::GetAppDir(EBOOK_DIR));
    // When defaults are asked for, the layout decides the orientation, whatever the file says.
    if (defaults)
        settings.ROTATE_MODE = g_EBookUI.EBKDSP.ROTATE_MODE[kRotateOrientation];
}

bool EBook_SaveAppSetting(EBOOK_SETTING& settings)
{
    return qv::SaveAppSetting(APP_ID_EBOOK, EBOOK_SETTING::kFileName, [&](CQV_Ini& ini) {
        ForEachNumber(settings,
                      [&](const char* key, DWORD value, DWORD) { ini.WriteNum(qv::kAppSettingSection, key, value); });
        const auto writePath = [&](std::string_view key, std::u16string& path) {
            // The path is taken by reference, so this clears it in the caller's settings too and
            // not just in the file.
            if (CQV_FileManage::IsHideNandPath(path))
                path.clear();
            ini.WriteText(qv::kAppSettingSection, key, path, CP_GBK);
        };
        writePath("LAST_LIST_DIR", settings.LAST_LIST_DIR);
        writePath("LAST_PLAY_PATH", settings.LAST_PLAY_PATH);
    });
}

void qv::ebook::RememberBook(std::u16string_view path)
{
    // Changes memory only; the path reaches the file with the next EBook_SaveAppSetting. The flag
    // makes the program post WM_PUB_APP_EXIT when it ends.
    g_EBookSet.LAST_PLAY_PATH = path;
    g_AppSharedData.EBOOK_FLAG = true;
}
