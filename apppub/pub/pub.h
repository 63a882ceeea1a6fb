// The public services that every program uses, and with them the shared records.
#pragma once

#include "apppub/pub/app_config.h"
#include "apppub/pub/app_shared_data.h"
#include "apppub/pub/directories.h"
#include "apppub/pub/inbuilt_apps.h"
#include "apppub/pub/messages.h"
#include "apppub/pub/pub_constants.h"
#include "apppub/pub/pub_resources.h"
#include "apppub/pub/pub_setting.h"
#include "apppub/pub/pub_ui.h"
#include "core/state/messages.h"
#include "platform/text/format.h"

#include <optional>
#include <span>

class CQV_DDrawHDC;
class CQV_PopMenuData;
class CQV_Window;
template <typename Char>
struct BUTTON_RES_ROW;
using BUTTON_RES_CAP = BUTTON_RES_ROW<char>;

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
    static bool SendMessageToWindow(UINT message, std::u16string_view title = {}, WPARAM wParam = 0, LPARAM lParam = 0);
    static bool PostMessageToFrgndWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    static bool SendMessageToFrgndWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    /// Tells the window in front and, so that the value survives that window, the desktop.
    static void PostTopBarMessage(UINT item, LPARAM value, bool toDesktop = true);
    /// Posts the message when that window next erases. Three may wait, and any erase empties the queue.
    static void PostMessageInEraseBkgnd(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    /// Every erase begins with this: it delivers the deferred messages and unblocks input. True while
    /// the system is returning home, when the window need not draw.
    static bool EraseBkgnd(HWND window);
    /// Blocks input and asks the desktop to come to the front.
    static void ReturnHome(UINT reason = 0);
    static bool IsReturningHome() { return g_AppSharedData.RETURNING_HOME; }

    // ---- The filter that every message of every dialog passes first ----

    /// True consumes the message; otherwise it is dispatched, possibly rewritten. Takes PRETRANS_ flags.
    static bool PreTranslateMessage(HWND window, MSG& message, UINT flags = 0);
    /// Flags that hold for every window of every program.
    static void SetPubPreTranslateFlag(UINT flags) { g_AppSharedData.PRETRANSLATE_FLAGS = flags; }
    static void SetCaptureScreenKey(APP_KEY key);
    static void SetKeyLockDlgFlag(bool showing) { g_AppSharedData.KEYLOCK_DLG_FLAG = showing; }
    /// A modeless pop-up that a touch in any other window closes; 0 for none.
    static void SetPoppedDialog(HWND dialog) { g_AppSharedData.POPPED_DIALOG = dialog; }
    /// Until the next erase.
    static void DisableUserOper(USER_OPERATION blocked)
    {
        g_AppSharedData.awaitedScreen = 0;
        g_AppSharedData.USER_OPER_DISABLED = blocked;
    }
    /// Blocks all input until the screen's first erase. The block ends sooner when that erase can no longer
    /// come: the filter looks at the screen whenever it refuses input.
    static void BlockInputUntilDrawn(HWND screen)
    {
        g_AppSharedData.USER_OPER_DISABLED = USER_OPER_ALL;
        g_AppSharedData.awaitedScreen = screen;
    }

    // ---- Power. The switches do not nest: one "false" undoes any number of "true". ----

    static SYS_STATE GetSystemState() { return g_AppSharedData.CUR_SYS_STATE; }
    /// The user is active: the back light returns and the countdowns start again.
    static void ResetPowerTimer(bool leavePowerOff = false);
    static void DisableAutoStandby(bool disable, bool reload = true);
    static void DisableAutoPowerOff(bool disable);
    static void DisableAutoScrnSaver(bool disable);
    static void DisableAutoKeyLock(bool disable);

    // ---- A program's start and end, the public dialogs and the watchdog ----

    static void AppEnter(std::u16string_view label);
    static void AppLeave(std::u16string_view label);
    /// Handles WM_PUB_POP_PUB_DLG. All but the volume bar are modal.
    static void PopPubDlg(HWND owner, WPARAM param, LPARAM dialogId, bool fromDesktop = false);
    static void FeedSoftWatchDog();
    static void DisableSoftWatchDog(bool disable);
    /// 0 is the configured limit.
    static void SetWatchDogCount(DWORD seconds);

    // ---- Music and radio in the background ----

    /// True when it acted. Stopping and pausing wait for the player's answer, so players must not call it.
    static bool BackgorundPlay(BKGND_PLAYER players, BKGND_PLAY_OPER operation);
    /// Which of them plays now; BKGND_PLAYER_NONE asks about both, music first.
    static BKGND_PLAYER GetCurBkgndPlay(BKGND_PLAYER player = BKGND_PLAYER_NONE);
    /// Gives the number of items, 0 unless music is playing or paused.
    static UINT GetBkgndPlayMenu(CQV_PopMenuData& menu, bool withVolume);
    /// Moves the index; false when there is no further title. Takes a REPEAT_MODE.
    static bool GetNextByRepeatMode(DWORD& index, DWORD total, UINT mode, bool next, bool manual);

    // ---- Backgrounds and layout ----

    static constexpr int kCurrentPicture = -1;

    /// The desktop's picture over the whole target, turned by that many degrees.
    static bool DrawDsktpBkgnd(CQV_DDrawHDC& target, int picId = kCurrentPicture, UINT rotate = 0);
    /// Has the desktop load or free its picture, and waits for that.
    static void DsktpBkgndMemOper(bool load);
    /// Takes a DLG_BKGND_STYLE from 1 to 4; a null rectangle is the whole target.
    static bool DialogDrawPubBkgnd(CQV_DDrawHDC& target, const RECT* rect, UINT style, bool rotated = false);
    /// Takes any DLG_BKGND_STYLE; `name` is the alpha bitmap of DLG_BKGND_APP_BITMAP.
    static bool DialogDrawAppABMP(CQV_DDrawHDC& target, const RECT& rect, std::u16string_view name, UINT style,
                                  bool tryDefaultUi = false);
    /// Adds the rows of `icons` that the counted list `iconList` names; `atLeft` runs beside its values.
    static void InitListWindowIconList(CQV_Window& frame, std::span<const BUTTON_RES_EX> icons,
                                       std::span<const BYTE> iconList, std::span<const BYTE> atLeft, HMODULE module,
                                       ICON_BAR_MODE mode = ICON_BAR_ALL);
    static void InitPlayerWindowIconList(CQV_Window& frame, std::span<const BUTTON_RES_CAP> icons,
                                         std::span<const BYTE> iconList, std::span<const BYTE> atLeft, HMODULE module,
                                         ICON_BAR_MODE mode = ICON_BAR_ALL);
    /// The size at which a picture is shown in a window. WIN_FIT_KEEP_ASPECT fills a margin of up to `snapPercent`.
    static std::optional<SIZE> GetWinSizeByFitMode(SIZE window, SIZE picture, WORD snapPercent, WIN_FIT_MODE mode);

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

namespace qv {

/// The one way to report a failed step whose failure must be known after a restart: as the other
/// Succeeded, but the text goes to the log file of `app` as well as to the debug output.
template <typename... Arguments>
bool Succeeded(bool succeeded, APP_ID app, std::string_view failure, const Arguments&... arguments)
{
    if (!succeeded)
        CQV_Pub::PrintToLogFile(app, failure, arguments...);
    return succeeded;
}

} // namespace qv
