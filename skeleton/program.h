// A program is a description and a dialog:
//
//     int main()
//     {
//         return qv::RunProgram({
//             .name = u"CQV_CalendarApp",
//             .resources = {TOOLBOX_RES_DIR, u"Res_Calendar.dll"},
//             .layout = {u"TbCalendarUI.ini", "CALENDAR", "BKGND_MARGIN", Calendar_LoadUI},
//             .language = u"TbCalendarLang.ini",
//             .run = [] { CQV_CalendarDlg().DoModal(); },
//         });
//     }
//
// The steps happen in the order of the record, and what is left out is skipped. A file that is missing
// or damaged comes back from the backup package; where that fails, the program ends without a window.
//
// The rest of what sets one program apart lies elsewhere: its log tag in its qv_program(); the title that
// other programs find it by and its filter flags in its main dialog's DialogTraits; its command line from
// GetCommandLine(), in `begin` where it decides what is loaded, else in `run`. A program with settings
// reads them in `loadSettings` with LoadAppSetting, and writes them at the end of `run` with
// SaveAppSetting. A main dialog with a title bar derives from MainDialog; a game, which loads its images
// from GAME_RES_DIR, derives from GameDialog (game_dialog.h), which has none and asks before it leaves.
#pragma once

#include "apppub/pub/directories.h"
#include "apppub/pub/inbuilt_apps.h"
#include "core/ini/ini.h"

#include <functional>

/// The program's texts and images, while it runs.
extern CQV_IniW g_AppLangIni;
extern HMODULE g_hAppResDLL;

namespace qv {

struct Program {
    struct Resources {
        /// A tool runs without its images; a program or a game does not.
        UI_DIR folder = RES_DIR;
        std::u16string_view file;
    };
    struct Layout {
        std::u16string_view file;
        /// A file without this key is outdated, and is restored.
        std::string_view checkSection;
        std::string_view checkKey;
        std::function<void(const CQV_Ini&)> read;
    };
    struct BorrowedLanguage {
        std::u16string_view file;
        CQV_IniW* into = nullptr;
    };

    /// Follows "Enter" and "Leave" in the log.
    std::u16string_view name;
    /// Before anything is loaded. False ends the program there, as when it is running already.
    std::function<bool()> begin;
    bool yieldsToMusic = false;
    Resources resources;
    Layout layout;
    std::function<void()> loadSettings;
    std::u16string_view language;
    /// The texts of another program.
    BorrowedLanguage secondLanguage;
    /// Runs the main dialog, and saves what is to be kept.
    std::function<void()> run;
    /// Undoes what `begin` did when it let the program go on, also when loading has failed.
    std::function<void()> end;
};

/// Gives the process's exit code.
int RunProgram(const Program& program);

/// Reads [APP_SETTING] of the user's copy of a settings file, or of the default copy. With neither,
/// the settings stay as they are.
void LoadAppSetting(std::u16string_view file, const std::function<void(const IniSection&)>& read,
                    bool defaults = false);

inline constexpr std::string_view kAppSettingSection = "APP_SETTING";

/// Changes the user's copy, and keeps whatever else it holds. A failure is logged under the program's tag.
bool SaveAppSetting(APP_ID app, std::u16string_view file, const std::function<void(CQV_Ini&)>& write);

} // namespace qv
