// The names of the drivers, their control codes and their events. Inputs and outputs are 32-bit values
// unless a record is named.
#pragma once

#include "platform/storage/volume.h"
#include "platform/types.h"

#include <string_view>

/// The input of every _REGISTER code. The driver posts that message for each event from now on, and
/// its present state at once. A later registration replaces the earlier one.
struct DRIVER_CALLBACK {
    HWND window = 0;
    UINT message = 0;
};

/// The messages that the desktop registers.
inline constexpr UINT WM_DEV_USB_ATTACH = 32980;
static_assert(WM_DEV_USB_ATTACH == 32980);
inline constexpr UINT WM_DEV_ADAPT_ATTACH = 32981;
static_assert(WM_DEV_ADAPT_ATTACH == 32981);
inline constexpr UINT WM_DEV_UDISK_ATTACH = 32982;
static_assert(WM_DEV_UDISK_ATTACH == 32982);
inline constexpr UINT WM_DEV_EARPHONE_ATTACH = 32983;
static_assert(WM_DEV_EARPHONE_ATTACH == 32983);
inline constexpr UINT WM_DEV_TFLASH_ATTACH = 32984;
static_assert(WM_DEV_TFLASH_ATTACH == 32984);
inline constexpr UINT WM_DEV_HDMI_ATTACH = 32985;
static_assert(WM_DEV_HDMI_ATTACH == 32985);
inline constexpr UINT WM_DEV_TVOUT_ATTACH = 32986;
static_assert(WM_DEV_TVOUT_ATTACH == 32986);
inline constexpr UINT WM_DEV_GSENSOR = 32987;
static_assert(WM_DEV_GSENSOR == 32987);

namespace qv {

inline constexpr std::u16string_view kKeypadDriver = u"KBD1:";
inline constexpr std::u16string_view kBatteryDriver = u"BAT1:";
inline constexpr std::u16string_view kUsbFunctionDriver = u"UFN1:";
inline constexpr std::u16string_view kUsbHostDriver = u"OTG1:";
inline constexpr std::u16string_view kAudioDriver = u"WAV1:";
inline constexpr std::u16string_view kCardDriver = u"SDP1:";
inline constexpr std::u16string_view kHdmiDriver = u"HDM1:";
inline constexpr std::u16string_view kSensorDriver = u"AXS1:";
inline constexpr std::u16string_view kAudioSyncDriver = u"SN01:";
inline constexpr std::u16string_view kCpuClockDriver = u"NVT0:";
inline constexpr std::u16string_view kTunerDriver = u"RFM1:";

} // namespace qv

// Keypad

inline constexpr DWORD IOCTL_KBD_SHUTDOWN = 0x220800; ///< In: KBD_POWER.
inline constexpr DWORD IOCTL_KBD_FLASHLIGHT = 0x220804;
/// Out: whether the slide switch is set.
inline constexpr DWORD IOCTL_KBD_CAMERA_SWITCH = 0x220808;
inline constexpr DWORD IOCTL_KBD_FUNC_SWITCH = 0x22080C;
inline constexpr DWORD IOCTL_KBD_HOLD_KEYPAD_SWITCH = 0x220810;
inline constexpr DWORD IOCTL_KBD_CAMERA_MODE_SWITCH = 0x220814;
inline constexpr DWORD IOCTL_KBD_TVOUT_REGISTER = 0x220840; ///< wParam: whether the TV cable is in.
inline constexpr DWORD IOCTL_KBD_TVOUT_QUERY = 0x220844;

enum KBD_POWER : DWORD {
    KBD_POWER_ANNOUNCE_OFF, ///< The power stays on, for the power-off screen.
    KBD_POWER_OFF,
    KBD_POWER_REBOOT,
};

/// The board's LEDs have the function numbers 1 to this.
inline constexpr DWORD kLastLedFunction = 7;

/// In: the LED's state, 0 for dark.
constexpr DWORD IOCTL_KBD_LED(DWORD function)
{
    return 0x220000 + 4 * function;
}

// Battery

/// wParam: whether the charger is in. An absent one is not posted at registration.
inline constexpr DWORD IOCTL_BATTERY_REGISTER = 0x222004;
/// Out: the percentage in the low byte; the next byte is 0 while charging.
inline constexpr DWORD IOCTL_BATTERY_QUERY = 0x222008;

// USB, with the device as a computer's disk

inline constexpr DWORD IOCTL_USB_REGISTER = 0x222008; ///< wParam: USB_EVENT.
inline constexpr DWORD IOCTL_USB_FUNCTION = 0x22200C; ///< In: USB_FUNCTION.

enum USB_EVENT : DWORD {
    USB_EVENT_REMOVED = 0,
    USB_EVENT_EJECTED = 2, ///< The computer has let go of the disk; the cable is still in.
    USB_EVENT_CHARGER = 3,
    USB_EVENT_PC = 4,
};
enum USB_FUNCTION : DWORD { USB_FUNCTION_ON = 1, USB_FUNCTION_OFF = 2 };

// USB, with the device as a disk's host

/// wParam: UDISK_EVENT. An absent disk is not posted at registration.
inline constexpr DWORD IOCTL_UDISK_REGISTER = 0x222004;
/// In: 1 mounts the disk that is present, 0 dismounts it.
inline constexpr DWORD IOCTL_UDISK_FUNCTION = 0x222010;

enum UDISK_EVENT : DWORD { UDISK_EVENT_REMOVED, UDISK_EVENT_MOUNTED, UDISK_EVENT_PRESENT };

// Audio

inline constexpr DWORD IOCTL_EARPHONE_REGISTER = 0x222004; ///< wParam: whether it is in.
inline constexpr DWORD IOCTL_AUDIO_FM_GAIN = 0x222008;     ///< In: 0 to kFullAudioGain.
inline constexpr DWORD IOCTL_AUDIO_GAIN = 0x22200C;
inline constexpr DWORD IOCTL_EARPHONE_SWITCH = 0x222014;
inline constexpr DWORD IOCTL_AUDIO_SYNC_SWITCH = 0x220C60;

/// A gain above it counts as this.
inline constexpr DWORD kFullAudioGain = 63;

// Memory card, HDMI, orientation sensor and processor

inline constexpr DWORD IOCTL_CARD_REGISTER = 0x222004; ///< wParam: whether it is in, and then mounted.
inline constexpr DWORD IOCTL_HDMI_REGISTER = 0x221450; ///< wParam: whether the cable is in.
/// wParam: GSENSOR_EVENT_TURNED; lParam: the orientation, 0 to 3.
inline constexpr DWORD IOCTL_GSENSOR_REGISTER = 0x221400;
inline constexpr DWORD GSENSOR_EVENT_TURNED = 1;
inline constexpr DWORD IOCTL_CPU_CLOCK = 2;

// FM tuner and transmitter. Frequencies count 10 kHz.

inline constexpr DWORD RADIO_OPEN = 0x220400;
inline constexpr DWORD RADIO_RECEIVE_PLAY = 0x220404; ///< In: the frequency.
inline constexpr DWORD RADIO_STOP = 0x220408;
inline constexpr DWORD RADIO_MUTE = 0x22040C;
inline constexpr DWORD RADIO_DISMUTE = 0x220410;
/// In: RADIO_SCAN. Out: the first station from start to end, both included, or 0.
inline constexpr DWORD RADIO_AUTO_SCAN_ONE = 0x220414;
inline constexpr DWORD RADIO_SEND = 0x22041C; ///< In: the frequency.

struct RADIO_SCAN {
    WORD start = 0;
    WORD end = 0;
    /// The simulated stations are strong enough for any thresholds.
    WORD thresholds[2] = {};
    WORD upwards = 1;
};

// The internal flash

inline constexpr DWORD IOCTL_DISK_FORMAT = 6; ///< Empties the user's flash disk.
inline constexpr DWORD IOCTL_DISK_SAVE_FAT_TABLE = 0x71FCC;
inline constexpr DWORD DISK_ARRANGE_FLASH = 0x71FD0;
inline constexpr DWORD DISK_NVTFLASH_THREAD = 0x71FE4;
/// The reserved area holds the firmware. It is the file Firmware.bin in the device's home.
inline constexpr DWORD IOCTL_FLASH_CLEAR_RESERVED_AREA = 466900;
inline constexpr DWORD IOCTL_FLASH_INTERNAL_WRITE = 466880; ///< In: FLASH_WRITE.

inline constexpr std::size_t kFlashSectorSize = 512;

struct FLASH_WRITE {
    DWORD firstSector = 0;
    DWORD sectorCount = 0;
    const BYTE* data = nullptr;
};
