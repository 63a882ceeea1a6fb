// The orders in which a file is looked for, down to the backup package.
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/graphics/ibitmap.h"
#include "core/ini/app_install.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/kernel/module.h"
#include "platform/text/case.h"

namespace {

/// Every language file says so in [VALIDITY_CHECK] ID.
constexpr int kLanguageFileId = 1016;

// Writes to the log file under the public part's tag. Calls to qv::Log in this file do not go
// through here.
template <typename... Arguments>
void Report(std::u16string_view format, const Arguments&... arguments)
{
    CQV_Pub::WPrintToLogFile(APP_ID_PUBLIC, format, arguments...);
}

// Replaces the file with the backup's copy even if one exists, which is how a damaged file heals.
// If the backup cannot supply it, `ini` is left untouched and nothing is reported, so callers that
// need a record write their own.
bool RestoreAndOpen(std::u16string_view path, qv::IniFile& ini)
{
    if (!CQV_Upgrade::RestoreFile(path))
        return false;
    if (!ini.Open(path))
        Report(u"ReOpenIniFile: ---ASSERT---ReOpen ini file %s failed!\r\n", path);
    return ini.IsValid();
}

bool IsValidLanguageFile(const CQV_IniW& ini)
{
    // Starts at 0, which is not the valid ID, so a file without the entry is rejected.
    int id = 0;
    ini.ReadNum("VALIDITY_CHECK", "ID", id);
    return id == kLanguageFileId;
}

} // namespace

// The first path that loads wins. The caller owns the returned handle, and gets null when every
// place fails.
HMODULE CQV_Upgrade::LoadResLibrary(UI_DIR dir, std::u16string_view name)
{
    if (name.empty())
        return nullptr;
    const std::u16string inSkin = CQV_Pub::GetUiPath(dir, name);
    for (const std::u16string& path : {CQV_FileName::GetModulePath(name), inSkin})
        if (const HMODULE library = LoadLibrary(path))
            return library;

    Report(u"LoadResLibrary: Can't load res file %s!\r\n", inSkin);
    // A file that exists but will not load is overwritten from the backup too, so a spoiled
    // library heals here.
    if (const HMODULE library = RestoreFile(inSkin) ? LoadLibrary(inSkin) : nullptr)
        return library;
    const std::u16string installed = CQV_AppInstall::GetResInstPath(name);
    return installed.empty() ? nullptr : LoadLibrary(installed);
}

// Falls back only when the file cannot be opened. Contents that open but make no sense pass here,
// and a caller that finds them so turns to ReOpenIniFile.
bool CQV_Upgrade::OpenIniFile(std::u16string_view path, CQV_Ini& ini)
{
    if (ini.Open(path))
        return true;
    Report(u"LoadIniFile: Can't open ini file %s!\r\n", path);
    if (RestoreFile(path) && ini.Open(path))
        return true;
    Report(u"OpenIniFile: ---ASSERT---Open ini file %s failed!\r\n", path);
    return false;
}

bool CQV_Upgrade::ReOpenIniFile(std::u16string_view path, CQV_Ini& ini)
{
    return RestoreAndOpen(path, ini);
}

bool CQV_Upgrade::ReOpenIniFile(std::u16string_view path, CQV_IniW& ini)
{
    return RestoreAndOpen(path, ini);
}

bool CQV_Upgrade::OpenUiIniFile(std::u16string_view name, CQV_Ini& ini, bool moduleFirst)
{
    const std::u16string path = CQV_Pub::GetUiPath(CUR_UI_DIR, name);
    if ((moduleFirst && ini.Open(CQV_FileName::GetModulePath(name))) || ini.Open(path))
        return true;
    Report(u"OpenUiIniFile: Can't open UI ini file %s!\r\n", path);
    // The restore concerns the skin's file alone; a copy beside the program is never replaced.
    return ReOpenIniFile(path, ini);
}

// Two stages: find some file that opens, then check its ID. The places are the system's folder for
// the language, the system's default language, the same two among the user programs, and the
// backup.
bool CQV_Upgrade::OpenLangIniFile(UINT lang, std::u16string_view name, CQV_IniW& ini)
{
    const std::u16string wanted = CQV_Pub::GetLangPath(lang, name);
    const std::u16string standard = CQV_Pub::GetLangPath(CQV_Pub::kDefaultLanguage, name);
    const auto openOwn = [&](UINT language) { return ini.Open(CQV_Pub::GetUserAppLangPath(language, name)); };
    // The wanted language comes first here too, so the default language is restored only when the
    // backup gives no usable file for the wanted one.
    const auto restore = [&] { return ReOpenIniFile(wanted, ini) || ReOpenIniFile(standard, ini); };

    if (!ini.Open(wanted) && !ini.Open(standard)) {
        Report(u"OpenLangIniFile: Can't open lang ini file %s(lang: %d)!\r\n", name, lang);
        if (!openOwn(lang) && !openOwn(CQV_Pub::kDefaultLanguage) && !restore()) {
            Report(u"OpenLangIniFile: ---ASSERT---Open lang ini file %s failed!\r\n", name);
            return false;
        }
    }
    // An openable file with a wrong ID, say 1015, is not followed by the next place in the order
    // but goes straight to the backup, and what comes back is checked again. On failure `ini` may
    // still hold the rejected file, so callers must go by the result.
    if (IsValidLanguageFile(ini))
        return true;

    Report(u"OpenLangIniFile: %s(lang: %d) is an invalid lang ini, re-get it...!\r\n", name, lang);
    if (!restore())
        Report(u"OpenLangIniFile: ---ASSERT---ReOpen lang ini file %s failed!\r\n", name);
    else if (!IsValidLanguageFile(ini))
        Report(u"OpenLangIniFile: ---ASSERT---ReOpend lang ini file %s is an invalid lang ini!\r\n", name);
    else
        return true;
    return false;
}

bool CQV_Upgrade::OpenSettingIniFile(std::u16string_view name, CQV_Ini& ini, bool& useDefault)
{
    if (!useDefault) {
        const std::u16string path = CQV_Pub::GetAppPath(SYS_SET_DIR, name);
        // Opened directly, not through OpenIniFile, so a lost user copy is not looked for in the
        // backup. The default copy below is.
        if (!ini.Open(path)) {
            qv::Log("Can't load %s!\r\n", path);
        } else if (ini.FindIndex("APP_SETTING") < 0) {
            qv::Log("Format error in %s, will recreate it!\r\n", path);
            // Attributes are cleared as well, since a read-only file would resist deletion.
            CQV_FileManage::DeletePath(path, /*recursive*/ false, /*removeDir*/ false, /*clearAttributes*/ true);
        } else {
            return true;
        }
        // Set before the default is opened, so it stays true even if that fails and false is
        // returned.
        useDefault = true;
    }
    const std::u16string path = CQV_Pub::GetAppPath(SYS_DEFSET_DIR, name);
    if (OpenIniFile(path, ini))
        return true;
    qv::Log("Can't load %s, use default setting!\r\n", path);
    return false;
}

// Tries the path itself, then the default skin's file if allowed, and the backup's copy of the
// path last. `layout` matters only when a PNG is converted; a file that loads keeps its own.
bool CQV_Upgrade::LoadAlphaBitmapFromFile(BitmapData& bitmap, std::u16string_view path, PixelAllocator allocate,
                                          bool tryDefaultUi, PIXEL_LAYOUT layout)
{
    const auto load = [&](std::u16string_view file) { return AlphaBitmap_LoadFromFile(bitmap, file, allocate); };
    if (load(path))
        return true;

    const std::u16string skin = CQV_Pub::GetUiDir(CUR_UI_DIR);
    // An empty skin folder would be a prefix of any path, so it is excluded. A path outside the
    // current skin has no counterpart in the default one.
    if (tryDefaultUi && !skin.empty() && qv::StartsWithNoCase(path, skin)) {
        // Keeps what follows the skin's folder, such as AlphaBmp\a.abm, and puts it below the
        // default skin.
        const std::u16string standIn = CQV_Pub::GetUiPath(DEF_UI_DIR, path.substr(skin.size()));
        qv::Log("CQV_Upgrade::LoadAlphaBitmapFromFile: Load from default UI path: %s!\r\n", standIn);
        // From cheap to costly: load, restore and load, convert and load. Conversion writes the
        // .abm file, so the next call finds it at the first step.
        if (load(standIn) || (RestoreFile(standIn) && load(standIn))
            || (ConvertABmpFromPNG(standIn, /*fromPackage*/ true, layout) && load(standIn)))
            return true;
    }
    if (RestoreFile(path))
        return load(path);
    Report(u"---ASSERT---Load alpha bmp %s from backup package failed!\r\n", path);
    return false;
}

bool CQV_Upgrade::ConvertABmpFromPNG(std::u16string_view abmPath, bool fromPackage, PIXEL_LAYOUT layout)
{
    constexpr std::u16string_view kPng = u"png";

    qv::Log("CQV_Upgrade::ConvertABmpFromPNG: %s!\r\n", abmPath);
    // The name must be longer than the three characters cut off below, or the subtraction would
    // wrap around.
    if (abmPath.size() <= kPng.size() || abmPath.size() >= MAX_PATH)
        return false;
    // Swaps the last three characters without looking at them: a.abm keeps "a." and becomes a.png.
    const std::u16string png = std::u16string(abmPath.substr(0, abmPath.size() - kPng.size())).append(kPng);
    if (!CQV_FileManage::IsExist(png) && !(fromPackage && RestoreFile(png)))
        return false;
    CQV_IBitmap bitmap;
    // Saving depends on the PNG having been decoded, so a broken picture leaves no alpha bitmap
    // behind.
    return bitmap.CreateBitmapDataFromFile(png, layout) && bitmap.SaveToFile(abmPath);
}
