// The states and settings of the device's hardware, as programs see them.
#pragma once

#include "platform/types.h"

#include <cstddef>

enum USB_STATE : UINT {
    USB_STATE_DETACHED,
    USB_STATE_ATTACHED,  ///< A cable to a computer.
    USB_STATE_CONNECTED, ///< The computer has the flash disk.
    USB_STATE_CHARGER,
};

enum BATTERY_STATE : UINT { BATTERY_NORMAL, BATTERY_SHUTDOWN, BATTERY_LOW, BATTERY_FULL };

enum EXT_STORAGE : UINT { EXT_STORAGE_SD_CARD, EXT_STORAGE_USB_DISK, EXT_STORAGE_COUNT };

inline constexpr BYTE EXT_STORAGE_DETACHED = 0;
inline constexpr BYTE EXT_STORAGE_ATTACHED = 1;
/// A USB disk with the host function switched on.
inline constexpr BYTE EXT_STORAGE_MOUNTED = 2;

enum VOLUME_BALANCE : UINT { VOLUME_BALANCE_BOTH, VOLUME_BALANCE_LEFT, VOLUME_BALANCE_RIGHT };

/// In a volume, beside the level that comes back when the sound is switched on again.
inline constexpr UINT VOLUME_MUTE_BIT = 0x8000;

enum DEVICE_CALLBACK : UINT {
    DEVICE_CALLBACK_USB,
    DEVICE_CALLBACK_ADAPT,
    DEVICE_CALLBACK_UDISK,
    DEVICE_CALLBACK_EARPHONE,
    DEVICE_CALLBACK_TFLASH,
    DEVICE_CALLBACK_HDMI,
    DEVICE_CALLBACK_TVOUT,
    DEVICE_CALLBACK_GSENSOR,
    DEVICE_CALLBACK_COUNT,
};

enum TVOUT_TYPE : UINT {
    TVOUT_LCD,
    TVOUT_CVBS_PAL,
    TVOUT_CVBS_NTSC,
    TVOUT_HDMI_50,
    TVOUT_HDMI_60,
    TVOUT_HDMI_FULL_50,
    TVOUT_HDMI_FULL_60,
};

/// The elements of TVOUT_FLAG.
enum TVOUT_FLAG_ELEMENT : UINT {
    TVOUT_FLAG_SWITCHING,        ///< a TVOUT_SWITCHING
    TVOUT_FLAG_DETECTION,        ///< a TVOUT_DETECTION
    TVOUT_FLAG_OFFER_ALL,        ///< non-zero: the menu offers every type also while one of them is shown
    TVOUT_FLAG_PLUGGING,         ///< bits: a cable that switches over once plugged in, TVOUT_LEAVE_BY_TOUCH
    TVOUT_FLAG_NAMING,           ///< bits: TVOUT_NAME_COMPOSITE, TVOUT_NAME_HDMI
    TVOUT_FLAG_COMPOSITE_POLICY, ///< TVOUT_COMPOSITE_KEEPS_SOUND_INPUT or another value
};

/// Element TVOUT_FLAG_SWITCHING: what changes besides the output itself.
enum TVOUT_SWITCHING : UINT { TVOUT_BY_DISPLAY_MODE, TVOUT_WITH_PICTURE, TVOUT_WITH_COLOR, TVOUT_BY_ESCAPE_ONLY };
/// Element TVOUT_FLAG_DETECTION: where a composite cable goes in, and so how it is found.
enum TVOUT_DETECTION : BYTE {
    TVOUT_DETECT_BY_JACK = 1,   ///< the earphone jack: what the jack reports
    TVOUT_DETECT_BY_DRIVER = 2, ///< a socket of its own, which its driver reports
};
/// In element TVOUT_FLAG_PLUGGING, besides the bit of each cable: a tap asks to leave the TV.
constexpr BYTE TVOUT_LEAVE_BY_TOUCH = 0x4;
/// Element TVOUT_FLAG_NAMING: the outputs whose menu names come from the texts.
enum TVOUT_NAMING : BYTE { TVOUT_NAME_COMPOSITE = 0x1, TVOUT_NAME_HDMI = 0x2 };
/// Element TVOUT_FLAG_COMPOSITE_POLICY: composite output leaves the sound input to the programs that need it.
constexpr BYTE TVOUT_COMPOSITE_KEEPS_SOUND_INPUT = 2;

enum LCD_PARAM_ID : UINT { LCD_BACKLIGHT, LCD_CONTRAST, LCD_SATURATION, LCD_PARAM_COUNT };

/// Quarter turns.
enum LCD_ROTATE : int { LCD_ROTATE_0, LCD_ROTATE_90, LCD_ROTATE_180, LCD_ROTATE_270 };
/// Keeps any number of quarter turns, also a negative one, within a whole turn.
constexpr int LCD_ROTATE_MASK = LCD_ROTATE_270;

enum LCD_ROTATE_MODE : WORD {
    LCD_ROTATE_BY_SW,
    LCD_ROTATE_BY_HW,
    /// Only between the first two orientations.
    LCD_ROTATE_BY_HW_SW,
    /// By software, as a program does for its own screens.
    LCD_ROTATE_BY_APP,
};

/// The two elements of a layout's DEF_ROTATE_MODE or ROTATE_MODE: the orientation the screen is shown in, in
/// quarter turns (an LCD_ROTATE), and how it is turned (an LCD_ROTATE_MODE).
inline constexpr size_t kRotateOrientation = 0;
inline constexpr size_t kRotateMode = 1;

/// SetOsdParam: the next overlay covers a screen that the driver turns.
constexpr DWORD OSD_PARAM_TURNED = 1;

/// The keypad driver's two ways to shut down.
enum SHUTDOWN_PARAM : UINT {
    /// Only announces it: the power-off screen is still to come.
    SHUTDOWN_PREPARE,
    SHUTDOWN_POWER_OFF,
};

namespace qv {

/// The fields of an alarm word of the public settings.
struct AlarmWord {
    static constexpr DWORD kOn = 1u << 31;
    /// Rings at the next such time, whatever the days say.
    static constexpr DWORD kOnce = 1u << 30;
    static constexpr int kSundayBit = 16;

    DWORD bits = 0;

    int Minute() const { return LOBYTE(bits) % 60; }
    int Hour() const { return HIBYTE(bits) % 24; }
    bool IsOn() const { return bits & kOn; }
    bool IsOnce() const { return bits & kOnce; }
    /// 0 is Sunday.
    bool RepeatsOn(int dayOfWeek) const { return bits >> (kSundayBit + dayOfWeek) & 1; }
};

} // namespace qv
