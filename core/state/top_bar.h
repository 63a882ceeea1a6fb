// The status items at the right of every title bar, and the clock they show: one table for all processes.
// The window frame draws them.
#pragma once

#include "platform/types.h"

struct SYSTEMTIME;

enum TOPBAR_ITEM_ID : UINT {
    TOPBAR_TIME = 0,    ///< TOPBAR_TIME_24H or TOPBAR_TIME_12H
    TOPBAR_BATTERY = 1, ///< a level, TOPBAR_BATTERY_LOW or TOPBAR_BATTERY_FULL
    TOPBAR_VOLUME = 2,  ///< a level or TOPBAR_VOLUME_MUTE
    TOPBAR_SPARE_1 = 3,
    TOPBAR_SPARE_2 = 4,
    TOPBAR_KEY_LOCK = 5,
    TOPBAR_USB = 6,
    TOPBAR_USB_DISK = 7,
    TOPBAR_FM_TRANSMITTER = 8,
    TOPBAR_RADIO = 9,
    TOPBAR_ALARM = 10,
    TOPBAR_MUSIC_PLAYING = 11,
    TOPBAR_EARPHONE = 12, ///< the one jack, which also takes the TV cable
    TOPBAR_MEMORY_CARD = 13,
};

inline constexpr DWORD TOPBAR_TIME_24H = 0;
inline constexpr DWORD TOPBAR_TIME_12H = 1;
/// Stored as level 0.
inline constexpr DWORD TOPBAR_BATTERY_LOW = 0xFFFE;
/// Stored as the highest level.
inline constexpr DWORD TOPBAR_BATTERY_FULL = 0xFFFF;
inline constexpr DWORD TOPBAR_VOLUME_MUTE = 0xFFFF;

// The wParam of WM_PUB_TOPBAR_UPDATE is an item alone (lParam: its value) or an item plus one of these.
inline constexpr UINT TOPBAR_MSG_FLASH = 0x100;      ///< lParam: start or stop
inline constexpr UINT TOPBAR_MSG_FLASH_STEP = 0x200; ///< no item
inline constexpr UINT TOPBAR_MSG_FORWARDED = 0x300;  ///< a value that came by way of the desktop
inline constexpr UINT TOPBAR_MSG_MASK = 0xFF00;

class CQV_TopBar {
public:
    /// Reads the clock and fits the values to a newly loaded layout. With no volume range the volume is not shown.
    static void Init(UINT maxVolume);

    /// 0 for an unknown item.
    static DWORD GetValue(UINT item);
    /// The value shown: 0 in the dark steps of a flashing item.
    static DWORD GetValueEx(UINT item);
    /// Limited to the item's TOPBAR.MAX_VALUE. False for an unknown item or an unchanged value.
    static bool SetValue(UINT item, DWORD value);
    /// Whether the item takes room in the bar at present.
    static bool IsShown(UINT item);

    static void SetFlashing(UINT item, bool flashing);
    static bool IsFlashing(UINT item);
    static bool HasFlashingItem();
    /// The item flashes and this is one of its dark steps.
    static bool IsDark(UINT item);

    /// Does what a WM_PUB_TOPBAR_UPDATE asks for.
    static void HandleUpdate(WPARAM wParam, LPARAM lParam);

    /// The local time as it was last read, or with `refresh` as it is now.
    static SYSTEMTIME GetSystemTime(bool refresh = true);
    /// Sets the device's clock.
    static void SetSystemTime(const SYSTEMTIME& time);
};
