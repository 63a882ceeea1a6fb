// What the application library tells the core library: parameters, which all processes share, and
// callbacks, which each process binds for itself.
#pragma once

#include "core/state/app_key.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

class CQV_DDrawHDC;
class CQV_IniW;
class CQV_PopMenuData;
struct POPMENU_DLG_PARAM;

/// Config.ini [KEY_TRANS]: how controls read the keys on this board.
struct KEY_TRANS_PARAM {
    std::array<BYTE, 4> ROTATE_KEY_DEF{};
    BYTE VOLUME_KEY_FLAG = 0; ///< a KEY_PAIR_MODE
    BYTE ZOOM_KEY_FLAG = 0;   ///< a KEY_PAIR_MODE
    BYTE MENU_AS_OK_IF_NOUSE = 0;
    BYTE NO_LEFTRIGHT_KEY = 0;
    BYTE LSTCTL_EXCH_DIR = 0;
    BYTE TXTDSP_EXCH_DIR = 0;
    BYTE EDITNUM_EXCH_DIR = 0;
    BYTE ICONLIST_EXCH_DIR = 0;
    /// The elements of SETTING_EXCH_DIR: the settings pages, and the music player's equaliser.
    static constexpr std::size_t kSettingPages = 0, kEqualiserPage = 1;
    std::array<BYTE, 2> SETTING_EXCH_DIR{};
    std::array<BYTE, 2> PRGBAR_REV_DIR{};
    BYTE TXTSEL_REV_LR = 0;
    BYTE ICONLIST_REV_UD = 0;
    BYTE MAINMENU_REV_UD = 0;
    BYTE EDITNUM_REV_UD = 0;
    BYTE LSTCTL_NO_PAGE_KEY = 0;
    BYTE TVOUT_VOLUME_CHAPTER = 0;
};

struct CORE_PARAM {
    WORD wCodePage = 0;
    bool bSupportTouch = true;
    WORD wTxtSelPopKey = APP_KEY_NONE;
    std::array<BYTE, 2> VolUserChgStep{1, 1};
    KEY_TRANS_PARAM KeyTrans{};
};

struct CORE_CALLBACKS {
    /// The public image library. Required.
    HMODULE hResModule = nullptr;
    /// Returns the volume now set.
    std::function<UINT(UINT volume, UINT balance, bool save, bool gradual)> pfnSetVolume{};
    std::function<UINT()> pfnGetVolume{};
    std::function<bool(CQV_DDrawHDC& target, const RECT& rect, UINT icon)> pfnDrawFileTypeIcon{};
    /// Returns the chosen item's id, or a negative number.
    std::function<int(CQV_PopMenuData& items, const POPMENU_DLG_PARAM& param, HWND parent)> pfnPopMenuEx{};
    /// The user's text colour, or else the given one. Required.
    std::function<COLORREF(COLORREF standard)> pfnGetSysColor{};
    std::function<std::u16string(std::u16string_view path)> pfnReplaceDirMacroDef{};
};

struct CORE_UI_PARAM {
    /// The application area on the screen.
    POINT lcdPos{};
    SIZE lcdSize{};
    SIZE typeIconSize{};
};

/// Binds this process. False, with nothing changed, when a required member is missing.
bool Core_SetCallbacks(CORE_CALLBACKS callbacks);
const CORE_CALLBACKS& Core_GetCallbacks();

/// False, with nothing copied, while this process has no callbacks. `noTouchUi` asks for the layout of
/// a device without touch, whose frames have no buttons.
bool Core_SetParam(const CORE_PARAM& param, bool noTouchUi = false);
const CORE_PARAM& Core_GetParam();
bool Core_IsNoTouchUi();

/// Also fits the layout's message boxes into the area, less `dialogMargin` at its bottom.
void Core_SetUiParam(const CORE_UI_PARAM& param, WORD dialogMargin = 0);
const CORE_UI_PARAM& Core_GetUiParam();

/// Gives this process's core library the public language file, or takes it away with null.
void Core_SetPubLangIni(const CQV_IniW* ini);
/// Null while no public language is loaded.
const CQV_IniW* Core_GetPubLangIni();
/// A text of the public language; empty while none is loaded.
std::u16string Core_GetPubText(std::string_view section, std::string_view key);

/// The user's text colour, or else the given one.
COLORREF Core_GetSysColor(COLORREF standard);
UINT Core_GetDefCodePage();
DWORD Core_GetVersion();

/// Which two keys raise and lower a value.
enum KEY_PAIR_MODE : BYTE {
    KEY_PAIR_VOLUME = 0,
    KEY_PAIR_UP_DOWN = 1,
    KEY_PAIR_DOWN_UP = 2,
    KEY_PAIR_LEFT_RIGHT = 3,
    KEY_PAIR_RIGHT_LEFT = 4,
};

/// `raise` or `lower` for those keys themselves and for the keys of the KEY_PAIR_MODE; else APP_KEY_NONE.
APP_KEY Core_TranslateKeyPair(WPARAM key, BYTE mode, APP_KEY raise, APP_KEY lower);
/// APP_KEY_ZOOM_IN, APP_KEY_ZOOM_OUT or APP_KEY_NONE, by KEY_TRANS.ZOOM_KEY_FLAG.
APP_KEY Core_PreTranslateZoomKey(WPARAM key);
