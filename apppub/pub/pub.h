// The public services that every program uses, and with them the shared records.
#pragma once

#include "apppub/pub/app_config.h"
#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/directories.h"
#include "apppub/pub/inbuilt_apps.h"
#include "apppub/pub/messages.h"
#include "apppub/pub/pub_resources.h"
#include "apppub/pub/pub_setting.h"
#include "apppub/pub/pub_ui.h"
#include "core/state/messages.h"
#include "platform/text/format.h"

#include <optional>

/// Where CQV_Pub::AppIsInstalled has found an application.
enum APP_PLACE { APP_ON_DESKTOP, APP_IN_TOOLBOX };

class CQV_Pub {
public:
    CQV_Pub() = delete;

    // ---- The library (see also library.h) ----

    static DWORD GetVersion();
    /// Notes that this process starts or stops using the platform's components.
    static void ComInit(bool on);
    /// Reads the whole configuration again, for the UI_ID that was last SAVED; the argument is only logged.
    static bool SwitchUI(UINT newUiId);

    // ---- Folders and paths: empty for an unknown folder, and for a path of MAX_PATH or more ----

    static std::u16string GetAppDir(APP_DIR dir);
    static std::u16string GetAppPath(APP_DIR dir, std::u16string_view name);
    static std::u16string GetUiDir(UI_DIR dir);
    static std::u16string GetUiPath(UI_DIR dir, std::u16string_view name);
    static bool CurUiIsDefultUI();
    /// The number of built-in skins; the ids from there on are the slots for installed ones.
    static UINT GetSysUiNum();
    static std::u16string GetUiDirByID(UINT uiId);

    // ---- Languages ----

    /// Stands for the folder Default, as does every other index beyond the list.
    static constexpr UINT kDefaultLanguage = 255;

    static UINT GetLangNum(bool* setUiLangFlag = nullptr);
    /// Empty beyond the list.
    static std::string GetLangName(UINT lang);
    static std::u16string GetLangNameW(UINT lang);
    static WORD GetLangID(UINT lang);
    static UINT GetLangCodePage(UINT lang);
    static std::u16string GetLangPath(UINT lang, std::u16string_view file);
    /// The same below the running program's own folder.
    static std::u16string GetUserAppLangPath(UINT lang, std::u16string_view file);

    // ---- Configuration and settings ----

    static bool AppIsInstalled(APP_ID app, APP_PLACE* place = nullptr);
    /// The board's code for an application key, counted from its first code; -1 when it has none.
    static int GetBoardKeyID(APP_KEY key);
    static bool SavePubSetting();
    /// A path of PubPathSet.ini, with its macros replaced; empty when the key is missing, and nothing
    /// when there is no such file.
    static std::optional<std::u16string> LoadPubPathSetting(std::string_view key, bool fromDefault = false);
    static bool SavePubPathSetting(std::string_view key, std::u16string_view value);

    // ---- Public texts and images ----

    static bool LoadPubLangIni(UINT lang);
    /// Loads what is not loaded yet; `all` includes the images of the settings' tabs.
    static void LoadPublicResource(bool all = false);

    // ---- The desktop's picture and the colour scheme ----

    /// Loads a picture into DSKTP_BKGND_BMP; one that is missing gives way to the first.
    static bool LoadDsktpBkgnd(UINT picId);
    static void FreeDsktpBkgndMem();
    /// The text colour that the user has chosen, or `skinColor`.
    static COLORREF GetSysColor(COLORREF skinColor);

    // ---- Messages between programs ----

    static void RegisterDsktpWnd(HWND desktop) { g_AppSharedData.DSKTP_HWND = desktop; }
    /// An empty title means the desktop. False when there is no such window.
    static bool PostMessageToWindow(UINT message, std::u16string_view title = {}, WPARAM wParam = 0, LPARAM lParam = 0);

    // ---- Power ----

    /// The user is active: the back light returns and the countdowns start again.
    static void ResetPowerTimer(bool leavePowerOff = false);

    // ---- The log file, for the rare events that must be known after a restart ----

    template <typename... Arguments>
    static void PrintToLogFile(APP_ID app, std::string_view format, const Arguments&... arguments)
    {
        WriteLogRecord(app, "PrintToLogFile", qv::FormatList(format, {qv::FormatArgument(arguments)...}));
    }
    template <typename... Arguments>
    static void WPrintToLogFile(APP_ID app, std::u16string_view format, const Arguments&... arguments)
    {
        WriteLogRecord(app, "WPrintToLogFile", qv::FormatList(format, {qv::FormatArgument(arguments)...}));
    }
    /// Writes the free memory to the debug output, and gives it.
    static DWORD PrintMemoryInfo(std::u16string_view label = {});

private:
    static void WriteLogRecord(APP_ID app, std::string_view caller, qv::FormatArgument text);
};
