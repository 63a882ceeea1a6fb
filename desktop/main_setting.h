// The desktop's own settings, kept in MainSet.ini: its style, its widget and the user's pages.
#pragma once

#include "desktop/main_ui.h"

struct MAIN_APP_SETTING {
    /// A DSKTP_TOOL_ID that shows no widget.
    static constexpr WORD kNoTool = 5;

    BYTE APP_PAGE_NUM = 0;
    std::array<APP_ID_LIST_DATA, APP_CONFIG::kMaxPages> APP_ID_LIST{};
    WORD DSKTP_STYLE_ID = 0; ///< indexes the values of DSKTP_STYLE.ID_LIST
    WORD DSKTP_TOOL_ID = 0;  ///< indexes the values of DSKTP_EXP_TOOL.EXP_ID_LIST
    WORD USERAPP_DISP_MODE = 0;
};

extern MAIN_APP_SETTING g_MainAppSetting;

/// Always leaves a first page with programs on it. Needs g_MainUI.
void Main_LoadAppSetting(MAIN_APP_SETTING& setting, bool fromDefaults = false);
bool Main_SaveAppSetting(const MAIN_APP_SETTING& setting);
/// Takes the pages from the configuration, and leaves the rest.
void Main_SetDefaultAppSetting(MAIN_APP_SETTING& setting);

namespace qv::desktop {

/// Saves the home screen's settings after a change that the user sees at once; when the storage does not
/// keep them, the user is told so with the text of that key, and the change stays live until a later save.
bool SaveHomeSettings(const MAIN_APP_SETTING& setting, std::string_view notSaved);
/// Saves g_MainAppSetting once the user has moved an icon. When the storage does not keep it, the user is
/// told, and the new order stays as it is shown until a later save keeps it.
bool SaveNewOrder();

DSKTP_STYLE_KIND CurrentStyle();
/// Takes one of the SUPPORT_ lists of DSKTP_STYLE.
bool StyleShows(const MAIN_UI::PerStyle<BYTE>& support);
/// The EXPRESS_ID of the chosen widget, whether or not the style shows it; 0 for none.
WORD CurrentWidget();
/// The seconds after which the wallpaper changes by itself; 0 for never.
DWORD WallpaperPeriod();
/// The model whose function switch chooses the program, and whose computer sets the clock.
bool IsSwitchModel();
/// A TV shows the desktop in a skin of its own.
bool InTvSkin();

} // namespace qv::desktop
