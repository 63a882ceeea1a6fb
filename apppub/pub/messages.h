// The window messages that travel between programs, and those that all programs use alike.
// The few that the core library posts itself are in core/state/messages.h.
#pragma once

#include "platform/types.h"

#include <string_view>

namespace qv {
/// Programs find each other's main windows by title.
inline constexpr std::u16string_view kLauncherTitle = u"CBootQVDlg";
inline constexpr std::u16string_view kDesktopTitle = u"CQV_DsktpDlg";

/// The wParam of WM_PUB_UPGRADE_SOFTWARE.
inline constexpr WPARAM kUpgradeFromFlashDisk = 0;
inline constexpr WPARAM kUpgradeFromBackup = 1;
} // namespace qv

// To the launcher.
inline constexpr UINT WM_PUB_FEED_WATCHDOG = 1124; ///< also its question to the window in front
inline constexpr UINT WM_PUB_DISABLE_WATCHDOG = 1125;
inline constexpr UINT WM_PUB_ENABLE_WATCHDOG = 1126;
inline constexpr UINT WM_PUB_SET_WATCHDOG_COUNT = 1127; ///< lParam: seconds; 0 is the configured limit
inline constexpr UINT WM_PUB_SOFT_REBOOT = 1128;        ///< wParam: close requests to send before terminating
inline constexpr UINT WM_PUB_HARD_REBOOT = 1129;
inline constexpr UINT WM_PUB_UPGRADE_SOFTWARE = 1130;
inline constexpr UINT WM_PUB_EXIT_BOOTQV = 1131;

// From a shared control to its dialog.
inline constexpr UINT WM_PUB_EDITOR_KEYPAD = 1245;
inline constexpr UINT WM_PUB_EDITOR_RETURN = 1246;
inline constexpr UINT WM_PUB_EDITOR_CANCEL = 1247;
inline constexpr UINT WM_PUB_VOLUME_CHANGED = 1258;
inline constexpr UINT WM_PUB_EDITOR_TEXTDISP = 1259;

// Commands of the file lists.
inline constexpr UINT WM_PUB_FILE_ATTRIBUTE = 1425;
inline constexpr UINT WM_PUB_FILE_RENAME = 1426;
inline constexpr UINT WM_PUB_FILE_DELETE = 1427;

// To the desktop.
inline constexpr UINT WM_PUB_USB_CONNECT = 1435;
inline constexpr UINT WM_PUB_CHANGE_SKIN = 1436;
inline constexpr UINT WM_PUB_CHANGE_TVOUT = 1437; ///< wParam: TVOUT_TYPE
inline constexpr UINT WM_PUB_OPEN_CAMERA = 1438;  ///< the key is in LAUNCH_KEY
inline constexpr UINT WM_PUB_OPEN_AVIN = 1439;
inline constexpr UINT WM_PUB_SHUTDOWN = 1440; ///< wParam: not 0 when a countdown asked for it
inline constexpr UINT WM_PUB_FILESYS_CHANGED = 1441;
inline constexpr UINT WM_PUB_FREE_MEMORY = 1445;
inline constexpr UINT WM_PUB_CLOSE_CHILD_LIST = 1446;
inline constexpr UINT WM_PUB_DSKTP_TOPBAR = 1447;
inline constexpr UINT WM_PUB_PUB_DLG_DONE = 1448; ///< wParam: PUB_DIALOG_ID
inline constexpr UINT WM_PUB_TVOUT_BKGND = 1449;
inline constexpr UINT WM_PUB_RESET_FOCUS = 1450;
inline constexpr UINT WM_PUB_APP_EXIT = 1451;
inline constexpr UINT WM_PUB_BOOKSHELF_CHANGED = 1452;
inline constexpr UINT WM_PUB_CHANGE_BKGND_PIC = 1455;
inline constexpr UINT WM_PUB_FREE_BKGND_PIC = 1456;
inline constexpr UINT WM_PUB_CHANGE_TEXT_COLOR = 1457;
inline constexpr UINT WM_PUB_LCD_ROTATED = 1458;
inline constexpr UINT WM_PUB_REMOVE_ITEM = 1460;

// To the window in front, whose message filter runs the power state machine.
inline constexpr UINT WM_PUB_ENTER_STANDBY = 1465; ///< wParam: not 0 in a pocket
inline constexpr UINT WM_PUB_SYSTEM_POWER_OFF = 1466;
inline constexpr UINT WM_PUB_SYS_STATE_STEP = 1467;    ///< wParam: seconds that have passed
inline constexpr UINT WM_PUB_RESET_POWER_TIMER = 1468; ///< wParam: not 0 calls a power-off back
inline constexpr UINT WM_PUB_RELOAD_POWEROFF_TIMER = 1469;
inline constexpr UINT WM_PUB_RELOAD_STANDBY_TIMER = 1470;
inline constexpr UINT WM_PUB_RELOAD_SCRNSAVER_TIMER = 1471;
inline constexpr UINT WM_PUB_RELOAD_KEYLOCK_TIMER = 1472;

// To the music player and the radio.
inline constexpr UINT WM_PUB_BKGND_PLAY_TOGGLE = 1475;
inline constexpr UINT WM_PUB_BKGND_PLAY_STOP = 1476;
inline constexpr UINT WM_PUB_BKGND_PLAY_PREV = 1477;
inline constexpr UINT WM_PUB_BKGND_PLAY_NEXT = 1478;
inline constexpr UINT WM_PUB_BKGND_PLAY_REWIND = 1479;
inline constexpr UINT WM_PUB_BKGND_PLAY_FORWARD = 1480;
inline constexpr UINT WM_PUB_BKGND_PLAY_PAUSE = 1481;
inline constexpr UINT WM_PUB_BKGND_PLAY_RESUME = 1482;

// Changes of display, storage, sensor and mode, and the items of the shared menus.
inline constexpr UINT WM_PUB_TVOUT_EXIT = 1486;
inline constexpr UINT WM_PUB_TVOUT_SWITCHED = 1487;
inline constexpr UINT WM_PUB_EXT_STORAGE_ATTACH = 1488;
inline constexpr UINT WM_PUB_BRIGHTNESS_MENU_ITEM = 1489;
inline constexpr UINT WM_PUB_VOLUME_MENU_ITEM = 1491;
inline constexpr UINT WM_PUB_ALARM_TONE_NOTIFY = 1492;
inline constexpr UINT WM_PUB_AVIN_RECORD = 1493;
inline constexpr UINT WM_PUB_GSENSOR = 1494;
inline constexpr UINT WM_PUB_POCKET_MODE = 1495;
