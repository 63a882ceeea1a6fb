// Folders, languages, and what else programs look up in the configuration.
#include "apppub/pub/startup/steps.h"
#include "core/util/file_name.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"

using namespace qv::pub;

namespace {

std::u16string JoinPath(const std::u16string& dir, std::u16string_view name)
{
    // An empty result means failure, and passes through nested joins. The limit leaves room for a
    // terminator: with MAX_PATH 260, a folder of 200 characters takes a name of 59 but not of 60.
    // No separator is added, so dir must end in one.
    if (dir.empty() || dir.size() + name.size() >= MAX_PATH)
        return {};
    return dir + std::u16string(name);
}

const Language* FindLanguage(UINT lang)
{
    return lang < g_Section.languageCount ? &g_Section.languages[lang] : nullptr;
}

std::u16string LanguagePath(const std::u16string& root, UINT lang, std::u16string_view file)
{
    const Language* language = FindLanguage(lang);
    return JoinPath(JoinPath(root, language ? language->subDir.view() : u"Default\\"), file);
}

} // namespace

std::u16string CQV_Pub::GetAppDir(APP_DIR dir)
{
    return dir < APP_DIR_NUM ? g_Section.appDirs[dir].str() : std::u16string();
}

std::u16string CQV_Pub::GetAppPath(APP_DIR dir, std::u16string_view name)
{
    return JoinPath(GetAppDir(dir), name);
}

std::u16string CQV_Pub::GetUiDir(UI_DIR dir)
{
    return dir < UI_DIR_NUM ? g_Section.uiDirs[dir].str() : std::u16string();
}

std::u16string CQV_Pub::GetUiPath(UI_DIR dir, std::u16string_view name)
{
    return JoinPath(GetUiDir(dir), name);
}

bool CQV_Pub::CurUiIsDefultUI()
{
    return qv::EqualsNoCase(GetUiDir(CUR_UI_DIR), GetUiDir(DEF_UI_DIR));
}

UINT CQV_Pub::GetSysUiNum()
{
    return g_AppSharedData.SYS_UI_NUM;
}

std::u16string CQV_Pub::GetUiDirByID(UINT uiId)
{
    // Ids below the system count are system UIs; the rest are user UIs, numbered from 0 in two
    // digits. With 3 system UIs, id 5 gives a folder ending in 02\.
    if (uiId >= GetSysUiNum())
        return qv::Format(u"%s%s%02d\\", GetAppDir(SYS_UI_DIR), GetUiDir(USER_UI_DIR), uiId - GetSysUiNum());
    if (uiId == 0)
        return GetUiDir(DEF_UI_DIR);
    if (uiId == g_Section.currentUiId)
        return GetUiDir(CUR_UI_DIR);

    CQV_Ini ini;
    // Other system UIs are looked up in the default UI's configuration, under the id in decimal.
    if (!ini.Open(GetUiPath(DEF_UI_DIR, kConfigFile)))
        return {};
    return GetAppPath(SYS_UI_DIR, ini.ReadText("UI_DIR", std::to_string(uiId)));
}

UINT CQV_Pub::GetLangNum(bool* setUiLangFlag)
{
    if (setUiLangFlag)
        *setUiLangFlag = g_Section.setUiLanguage;
    return g_Section.languageCount;
}

std::string CQV_Pub::GetLangName(UINT lang)
{
    const Language* language = FindLanguage(lang);
    return language ? language->name.str() : std::string();
}

std::u16string CQV_Pub::GetLangNameW(UINT lang)
{
    return MultiByteToWideChar(CP_ACP, GetLangName(lang));
}

WORD CQV_Pub::GetLangID(UINT lang)
{
    const Language* language = FindLanguage(lang);
    return language ? language->id : static_cast<WORD>(g_DefLangId);
}

UINT CQV_Pub::GetLangCodePage(UINT lang)
{
    // The requested language comes first, then the default setting's. With 5 languages, lang 9 and
    // default 2, the code page is that of entry 2.
    for (const UINT candidate : {lang, g_PubSettingDef.LANGUAGE_ID})
        if (const Language* language = FindLanguage(candidate))
            return language->codePage;
    return g_DefCodePage;
}

std::u16string CQV_Pub::GetLangPath(UINT lang, std::u16string_view file)
{
    return LanguagePath(GetAppDir(SYS_LANGUAGE_DIR), lang, file);
}

std::u16string CQV_Pub::GetUserAppLangPath(UINT lang, std::u16string_view file)
{
    // Starts from the module's own folder, unlike GetLangPath, which uses the system's.
    return LanguagePath(JoinPath(CQV_FileName::GetModuleDir(), u"Language\\"), lang, file);
}

bool CQV_Pub::AppIsInstalled(APP_ID app, APP_PLACE* place)
{
    // Only the pages in use are searched; APP_PAGE_NUM must not exceed kMaxPages, or the span
    // would be overrun.
    const auto pages = std::span(g_AppConfig.APP_LIST.APP_ID_LIST).first(g_AppConfig.APP_LIST.APP_PAGE_NUM);
    const bool onDesktop = std::ranges::any_of(pages, [app](const auto& page) { return ListHas(page, app); });
    if (!onDesktop && !ListHas(g_AppConfig.TOOLBX_ID_LIST, app))
        return false;
    // The desktop wins for a program in both lists. When the program is in neither, place is left
    // unchanged.
    if (place)
        *place = onDesktop ? APP_ON_DESKTOP : APP_IN_TOOLBOX;
    return true;
}

int CQV_Pub::GetBoardKeyID(APP_KEY key)
{
    // This is the place in the key table, not the board's code: if the first code is 10, a key on
    // code 13 gives 3. A key without a code gives -1.
    return g_AppKeyMap.Place(key);
}
