// What all processes know about the hardware, and the one shape of every driver call.
#pragma once

#include "apppub/pub/hardware/device_types.h"
#include "platform/drivers/driver.h"

#include <array>
#include <atomic>

namespace qv {

struct DeviceState {
    std::atomic<USB_STATE> g_UsbState = USB_STATE_DETACHED;
    std::atomic<bool> g_AdaptAttached = false;
    std::array<std::atomic<BYTE>, EXT_STORAGE_COUNT> g_ExtStorageState{};

    BATTERY_STATE g_BatteryState = BATTERY_NORMAL;
    bool g_PrintBatteryInfo = false;
    std::array<DWORD, 4> g_BatteryHistory{};
    /// The slot of the next reading; negative when the history starts again.
    int g_BatteryHistoryIdx = -1;

    VOLUME_BALANCE g_VolumeBalance = VOLUME_BALANCE_BOTH;
    bool g_FmVolumeAttached = false;
    std::atomic<bool> g_FmReceiving = false;
    std::atomic<bool> g_FmTransfering = false;

    std::atomic<TVOUT_TYPE> g_TvOutType = TVOUT_LCD;
    std::atomic<bool> g_MainOsdHidden = false;
    LCD_ROTATE g_LcdRotate = LCD_ROTATE_0;
    WORD g_LcdRotateMode = LCD_ROTATE_BY_SW;
    /// The process that last turned the screen, or hid or showed its main layer.
    std::atomic<DWORD> displayOwner = 0;
    /// The panel's display mode, while a TV has the picture.
    SIZE g_LcdModeSize;
};

DeviceState& Hardware();

/// One control call. A driver that cannot be opened is logged under the operation's name, and a call
/// that it refuses with the operation's name and the failure.
struct DriverCall {
    std::string_view operation;
    std::u16string_view driver;
    DWORD code = 0;
    std::string_view failure = "DeviceIoControl return FALSE";

    bool Send(DWORD value) const;
    std::optional<DWORD> Query() const;
};

/// Writes to the public log file and gives false.
bool HardwareFailure(std::string_view record);

} // namespace qv
