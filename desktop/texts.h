// The desktop's two language files, and the titles of whatever it can start.
#pragma once

#include "core/ini/ini.h"

/// MainLang.ini, open for the desktop's whole life.
extern CQV_IniW g_MainLangIni;
/// SysMngLang.ini, open only while a settings function runs: see SettingsTexts.
extern CQV_IniW g_SysMngLangIni;

/// The title of a built-in program, an express function or a settings function; empty for any other id.
std::u16string GetAppTitle(UINT id);

namespace qv::desktop {

/// Opens g_MainLangIni for that language and fills g_InbuiltAppTitleList from it.
bool OpenMainTexts(UINT language);

inline std::u16string MainText(std::string_view section, std::string_view key)
{
    return g_MainLangIni.ReadText(section, key);
}

/// A text of DSKTP_EXPRESS, unless the layout names a section that has its own.
std::u16string ExpressText(std::string_view key);

/// The picture of Res_Main.dll for a SYSMNG_MENU_ID; 0 for any other id.
UINT GetSettingsIcon(UINT id);

/// Keeps g_SysMngLangIni open in the current language for a scope. Scopes may nest.
class SettingsTexts {
public:
    SettingsTexts();
    SettingsTexts(const SettingsTexts&) = delete;
    SettingsTexts& operator=(const SettingsTexts&) = delete;
    ~SettingsTexts();

    explicit operator bool() const { return g_SysMngLangIni.IsValid(); }

private:
    const bool m_outermost;
};

} // namespace qv::desktop
