// The display: its size and orientation, and the driver's escapes.
#pragma once

#include "platform/types.h"

namespace qv {

inline constexpr SIZE kPanelSize{800, 480};
/// Also turned on its side.
inline constexpr SIZE kLargestScreen{1280, 720};

/// The size that programs draw in: it follows rotation and resizing.
SIZE ScreenSize();

} // namespace qv

inline constexpr DWORD DM_PELSWIDTH = 0x80000;
inline constexpr DWORD DM_PELSHEIGHT = 0x100000;
inline constexpr DWORD DM_DISPLAYORIENTATION = 0x800000;

inline constexpr DWORD DMDO_0 = 0;
inline constexpr DWORD DMDO_90 = 1;
inline constexpr DWORD DMDO_180 = 2;
inline constexpr DWORD DMDO_270 = 4;

struct DEVMODE {
    DWORD dmFields = 0; ///< Which of the others count.
    DWORD dmPelsWidth = 0;
    DWORD dmPelsHeight = 0;
    DWORD dmDisplayOrientation = DMDO_0; ///< A quarter turn exchanges the width and the height.
};

inline constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
inline constexpr LONG DISP_CHANGE_BADMODE = -2;

/// Changes the live screen. Windows keep their places, and those that can be seen are erased.
LONG ChangeDisplaySettingsEx(const DEVMODE& mode);

enum DisplayEscape : int {
    ESC_PHYSICAL_ADDRESS = 100001, ///< In: an address of contiguous memory. Out: the display's address for it.
    ESC_LCD_BACKLIGHT = 100003,    ///< These three are read or written in percent.
    ESC_LCD_CONTRAST = 100004,
    ESC_LCD_SATURATION = 100005,
    ESC_ENABLE_SCALER = 100007,     ///< 1 switches the image-scaling engine on, 0 off; on needs its buffer.
    ESC_VIDEO_LAYER_INDEX = 100008, ///< The layer whose overlays the image-scaling engine scales.
    ESC_HIDE_MAIN_LAYER = 100010,   ///< 1 hides it, 0 shows it; hidden, it still takes input.
    ESC_OUTPUT_TYPE = 100011,       ///< 0 the panel, 1 and 2 composite TV, 3 to 6 HDMI.
    ESC_HDMI_STATE = 100012,        ///< Out: 1 while the cable is plugged in.
    ESC_TV_BACKGROUND = 100013,     ///< The colour that a TV shows where no layer does.
    ESC_OSD_PARAM = 100014,
    ESC_SCALER_BUFFER = 100015, ///< 2 gives the image-scaling engine its buffer, 0 takes it back.
    ESC_LOAD_DEVICES = 100020,
    ESC_DISPLAY_VERSION = 100022,
};

/// What ESC_SCALER_BUFFER takes: the image-scaling engine's buffer given, or taken back.
enum ScalerBuffer : DWORD { SCALER_BUFFER_TAKEN = 0, SCALER_BUFFER_GIVEN = 2 };

/// Writes `input` if given, then reads into `output` if given. Above 0 is success, 0 an unknown escape,
/// below 0 a bad value. The display needs no context for this.
int ExtEscape(int escape, const DWORD* input, DWORD* output = nullptr);
