// The window messages that travel between programs, and those that all programs use alike.
// The few that the core library posts itself are in core/state/messages.h.
#pragma once

#include "platform/types.h"
#include "platform/window/message.h"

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
static_assert(WM_PUB_FEED_WATCHDOG == 1124);
inline constexpr UINT WM_PUB_DISABLE_WATCHDOG = 1125;
static_assert(WM_PUB_DISABLE_WATCHDOG == 1125);
inline constexpr UINT WM_PUB_ENABLE_WATCHDOG = 1126;
static_assert(WM_PUB_ENABLE_WATCHDOG == 1126);
inline constexpr UINT WM_PUB_SET_WATCHDOG_COUNT = 1127; ///< lParam: seconds; 0 is the configured limit
static_assert(WM_PUB_SET_WATCHDOG_COUNT == 1127);
inline constexpr UINT WM_PUB_SOFT_REBOOT = 1128; ///< wParam: close requests to send before terminating
static_assert(WM_PUB_SOFT_REBOOT == 0x468);
inline constexpr UINT WM_PUB_HARD_REBOOT = 1129;
static_assert(WM_PUB_HARD_REBOOT == 1129);
inline constexpr UINT WM_PUB_UPGRADE_SOFTWARE = 1130;
static_assert(WM_PUB_UPGRADE_SOFTWARE == 1130);
inline constexpr UINT WM_PUB_EXIT_BOOTQV = 1131;
static_assert(WM_PUB_EXIT_BOOTQV == 1131);

/// Sent by a dialog to the window of its process beneath it as it opens and takes the keys, and posted when
/// it has closed and given them back; wParam is a KEYS_TAKEN.
inline constexpr UINT WM_PUB_KEYS_TAKEN = 1142;
static_assert(WM_PUB_KEYS_TAKEN == 1142);
enum KEYS_TAKEN : WPARAM {
    kKeysGivenBack = 0,
    kKeysTaken = 1,
    /// The controls that showed a focus mark have drawn themselves without it.
    kKeysTakenAndDrawn = 2,
};

// From a shared control to its dialog.
inline constexpr UINT WM_PUB_EDITOR_KEYPAD = 1245;
static_assert(WM_PUB_EDITOR_KEYPAD == 1245);
inline constexpr UINT WM_PUB_EDITOR_RETURN = 1246;
static_assert(WM_PUB_EDITOR_RETURN == 1246);
inline constexpr UINT WM_PUB_EDITOR_CANCEL = 1247;
static_assert(WM_PUB_EDITOR_CANCEL == 1247);
inline constexpr UINT WM_PUB_VOLUME_CHANGED = 1258;
static_assert(WM_PUB_VOLUME_CHANGED == WM_USER + 234);
inline constexpr UINT WM_PUB_EDITOR_TEXTDISP = 1259;
static_assert(WM_PUB_EDITOR_TEXTDISP == 1259);

// Commands of the file lists.
inline constexpr UINT WM_PUB_FILE_ATTRIBUTE = 1425;
static_assert(WM_PUB_FILE_ATTRIBUTE == 1425);
inline constexpr UINT WM_PUB_FILE_RENAME = 1426;
static_assert(WM_PUB_FILE_RENAME == 1426);
inline constexpr UINT WM_PUB_FILE_DELETE = 1427;
static_assert(WM_PUB_FILE_DELETE == 1427);

// To the desktop.
inline constexpr UINT WM_PUB_USB_CONNECT = 1435;
static_assert(WM_PUB_USB_CONNECT == 0x59B);
inline constexpr UINT WM_PUB_CHANGE_SKIN = 1436;
static_assert(WM_PUB_CHANGE_SKIN == 0x59C);
inline constexpr UINT WM_PUB_CHANGE_TVOUT = 1437; ///< wParam: TVOUT_TYPE
static_assert(WM_PUB_CHANGE_TVOUT == 0x59D);
inline constexpr UINT WM_PUB_OPEN_CAMERA = 1438; ///< the key is in LAUNCH_KEY
static_assert(WM_PUB_OPEN_CAMERA == 0x59E);
inline constexpr UINT WM_PUB_OPEN_AVIN = 1439;
static_assert(WM_PUB_OPEN_AVIN == 0x59F);
inline constexpr UINT WM_PUB_SHUTDOWN = 1440; ///< wParam: not 0 when a countdown asked for it
static_assert(WM_PUB_SHUTDOWN == 0x5A0);
inline constexpr UINT WM_PUB_FILESYS_CHANGED = 1441;
static_assert(WM_PUB_FILESYS_CHANGED == 0x5A1);
inline constexpr UINT WM_PUB_FREE_MEMORY = 1445;
static_assert(WM_PUB_FREE_MEMORY == 0x5A5);
inline constexpr UINT WM_PUB_CLOSE_CHILD_LIST = 1446;
static_assert(WM_PUB_CLOSE_CHILD_LIST == 0x5A6);
inline constexpr UINT WM_PUB_DSKTP_TOPBAR = 1447;
static_assert(WM_PUB_DSKTP_TOPBAR == 0x5A7);
inline constexpr UINT WM_PUB_PUB_DLG_DONE = 1448; ///< wParam: PUB_DIALOG_ID
static_assert(WM_PUB_PUB_DLG_DONE == 0x5A8);
inline constexpr UINT WM_PUB_TVOUT_BKGND = 1449;
static_assert(WM_PUB_TVOUT_BKGND == 0x5A9);
inline constexpr UINT WM_PUB_RESET_FOCUS = 1450;
static_assert(WM_PUB_RESET_FOCUS == 0x5AA);
inline constexpr UINT WM_PUB_APP_EXIT = 1451;
static_assert(WM_PUB_APP_EXIT == 0x5AB);
inline constexpr UINT WM_PUB_BOOKSHELF_CHANGED = 1452;
static_assert(WM_PUB_BOOKSHELF_CHANGED == 0x5AC);
inline constexpr UINT WM_PUB_CHANGE_BKGND_PIC = 1455;
static_assert(WM_PUB_CHANGE_BKGND_PIC == 0x5AF);
inline constexpr UINT WM_PUB_FREE_BKGND_PIC = 1456;
static_assert(WM_PUB_FREE_BKGND_PIC == 0x5B0);
inline constexpr UINT WM_PUB_CHANGE_TEXT_COLOR = 1457;
static_assert(WM_PUB_CHANGE_TEXT_COLOR == 0x5B1);
inline constexpr UINT WM_PUB_LCD_ROTATED = 1458;
static_assert(WM_PUB_LCD_ROTATED == 0x5B2);
inline constexpr UINT WM_PUB_REMOVE_ITEM = 1460;
static_assert(WM_PUB_REMOVE_ITEM == 1460);

// To the window in front, whose message filter runs the power state machine.
inline constexpr UINT WM_PUB_ENTER_STANDBY = 1465; ///< wParam: not 0 in a pocket
static_assert(WM_PUB_ENTER_STANDBY == 1465);
inline constexpr UINT WM_PUB_SYSTEM_POWER_OFF = 1466;
static_assert(WM_PUB_SYSTEM_POWER_OFF == 1466);
inline constexpr UINT WM_PUB_SYS_STATE_STEP = 1467; ///< wParam: seconds that have passed
static_assert(WM_PUB_SYS_STATE_STEP == 1467);
inline constexpr UINT WM_PUB_RESET_POWER_TIMER = 1468; ///< wParam: not 0 calls a power-off back
static_assert(WM_PUB_RESET_POWER_TIMER == 1468);
inline constexpr UINT WM_PUB_RELOAD_POWEROFF_TIMER = 1469;
static_assert(WM_PUB_RELOAD_POWEROFF_TIMER == 1469);
inline constexpr UINT WM_PUB_RELOAD_STANDBY_TIMER = 1470;
static_assert(WM_PUB_RELOAD_STANDBY_TIMER == 1470);
inline constexpr UINT WM_PUB_RELOAD_SCRNSAVER_TIMER = 1471;
static_assert(WM_PUB_RELOAD_SCRNSAVER_TIMER == 1471);
inline constexpr UINT WM_PUB_RELOAD_KEYLOCK_TIMER = 1472;
static_assert(WM_PUB_RELOAD_KEYLOCK_TIMER == 1472);

// To the music player and the radio.
inline constexpr UINT WM_PUB_BKGND_PLAY_TOGGLE = 1475;
static_assert(WM_PUB_BKGND_PLAY_TOGGLE == 1475);
inline constexpr UINT WM_PUB_BKGND_PLAY_STOP = 1476;
static_assert(WM_PUB_BKGND_PLAY_STOP == 1476);
inline constexpr UINT WM_PUB_BKGND_PLAY_PREV = 1477;
static_assert(WM_PUB_BKGND_PLAY_PREV == 1477);
inline constexpr UINT WM_PUB_BKGND_PLAY_NEXT = 1478;
static_assert(WM_PUB_BKGND_PLAY_NEXT == 1478);
inline constexpr UINT WM_PUB_BKGND_PLAY_REWIND = 1479;
static_assert(WM_PUB_BKGND_PLAY_REWIND == 1479);
inline constexpr UINT WM_PUB_BKGND_PLAY_FORWARD = 1480;
static_assert(WM_PUB_BKGND_PLAY_FORWARD == 1480);
inline constexpr UINT WM_PUB_BKGND_PLAY_PAUSE = 1481;
static_assert(WM_PUB_BKGND_PLAY_PAUSE == 1481);
inline constexpr UINT WM_PUB_BKGND_PLAY_RESUME = 1482;
static_assert(WM_PUB_BKGND_PLAY_RESUME == 1482);

// Changes of display, storage, sensor and mode, and the items of the shared menus.
inline constexpr UINT WM_PUB_TVOUT_EXIT = 1486;
static_assert(WM_PUB_TVOUT_EXIT == 0x5CE);
inline constexpr UINT WM_PUB_TVOUT_SWITCHED = 1487;
static_assert(WM_PUB_TVOUT_SWITCHED == 1487);
inline constexpr UINT WM_PUB_EXT_STORAGE_ATTACH = 1488;
static_assert(WM_PUB_EXT_STORAGE_ATTACH == 0x5D0);
inline constexpr UINT WM_PUB_BRIGHTNESS_MENU_ITEM = 1489;
static_assert(WM_PUB_BRIGHTNESS_MENU_ITEM == 1489); // the brightness menu's items
inline constexpr UINT WM_PUB_VOLUME_MENU_ITEM = 1491;
static_assert(WM_PUB_VOLUME_MENU_ITEM == 0x5D3);
inline constexpr UINT WM_PUB_ALARM_TONE_NOTIFY = 1492;
static_assert(WM_PUB_ALARM_TONE_NOTIFY == WM_USER + 468);
inline constexpr UINT WM_PUB_AVIN_RECORD = 1493;
static_assert(WM_PUB_AVIN_RECORD == 1493);
inline constexpr UINT WM_PUB_GSENSOR = 1494;
static_assert(WM_PUB_GSENSOR == 0x5D6);
inline constexpr UINT WM_PUB_POCKET_MODE = 1495;
static_assert(WM_PUB_POCKET_MODE == 1495);
