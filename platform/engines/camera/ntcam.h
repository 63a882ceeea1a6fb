// The entry points of the camera engine, NTCAM.dll. Any thread may call them. Those that give a bool
// refuse a value that is out of range.
#pragma once

#include "platform/types.h"

#include <functional>
#include <string_view>

enum NTCAM_RESULT {
    NTCAM_RESULT_OK = 0,
    NTCAM_RESULT_FAILED = 1,
    NTCAM_RESULT_BAD_ARGUMENT = 2,
    NTCAM_RESULT_WRONG_STATUS = 3,
    NTCAM_RESULT_NO_SENSOR = 4,
    NTCAM_RESULT_DISK_FULL = 5,
};

enum NTCAM_STATUS {
    NTCAM_STATUS_IDLE = 0,
    NTCAM_STATUS_AUDIO_CAPTURE = 1,
    NTCAM_STATUS_DC_PREVIEW = 2,
    NTCAM_STATUS_DV_PREVIEW = 3,
    NTCAM_STATUS_DV_CAPTURE = 4,
};

/// After the last two the file is complete, and the status stays as it is until the capture is stopped.
enum NTCAM_NOTIFY {
    NTCAM_NOTIFY_NONE = 0,
    NTCAM_NOTIFY_DISPLAY_READY = 2,
    NTCAM_NOTIFY_FILE_FULL = 3,
    NTCAM_NOTIFY_DISK_FULL = 4, ///< Or pulled.
};

enum NTCAM_VIDEO_IMAGEEFFECT {
    NTCAM_EFFECT_NONE,
    NTCAM_EFFECT_BLACK_WHITE,
    NTCAM_EFFECT_BLUEISH,
    NTCAM_EFFECT_SEPIA,
    NTCAM_EFFECT_REDDISH,
    NTCAM_EFFECT_GREENISH,
    NTCAM_EFFECT_NEGATIVE,
};

/// The light that is made up for.
enum NTCAM_VIDEO_WB { NTCAM_WB_AUTO, NTCAM_WB_DAYLIGHT, NTCAM_WB_CLOUDY, NTCAM_WB_TUNGSTEN, NTCAM_WB_FLUORESCENT };
enum NTCAM_SYNC_HZ { NTCAM_SYNC_50HZ, NTCAM_SYNC_60HZ };
/// Both in an MP4 container.
enum NTCAM_AUDIO_TYPE { NTCAM_AUDIO_AAC, NTCAM_AUDIO_MP3 };

/// From 0, in steps that each add a quarter of the natural size.
using NTCAM_ZOOM = int;
inline constexpr NTCAM_ZOOM NTCAM_MOST_ZOOM = 12;
/// Brightness, contrast and saturation go so far to either side of 0.
inline constexpr int NTCAM_MOST_LEVEL = 4;

struct DC_MODE_INFO {
    std::u16string_view name;
    WORD width = 0;
    WORD height = 0;
    DWORD kilobytes = 0; ///< What a picture is expected to take.
};

/// A row of s_DCModeInfo.
using NTCAM_DC_CAPTURE_MODE = DWORD;
inline constexpr DC_MODE_INFO s_DCModeInfo[] = {
    {u"VGA", 640, 480, 80},    {u"SVGA", 800, 600, 125},  {u"XGA", 1024, 768, 200},
    {u"SXGA", 1280, 960, 300}, {u"2M", 1600, 1200, 500},  {u"3M", 2048, 1536, 800},
    {u"5M", 2560, 1920, 1200}, {u"8M", 3264, 2448, 1600}, {u"12M", 4000, 3000, 2400},
};

struct DV_MODE_INFO {
    std::u16string_view name;
    WORD width = 0;
    WORD height = 0;
    DWORD framesPerSecond = 0;
    DWORD kilobitsPerSecond = 0;
    bool wide = false;
};

/// A row of s_DVModeInfo; the first two are for the preview of stills.
using NTCAM_MODE = DWORD;
inline constexpr DV_MODE_INFO s_DVModeInfo[] = {
    {u"DC_VGA", 640, 480, 30, 1000, false},           {u"DC_SVGA", 800, 600, 30, 1000, false},
    {u"DV_VGA", 640, 480, 30, 3000, false},           {u"DV_D1_NTSC", 720, 480, 30, 4000, false},
    {u"DV_D1_PAL", 720, 576, 25, 4000, false},        {u"DV_WVGA", 800, 480, 30, 5000, true},
    {u"DV_SVGA", 800, 600, 30, 5000, false},          {u"DV_HD", 1280, 720, 30, 12000, true},
    {u"DV_HD", 1280, 720, 30, 12000, true},           {u"DV_FULL_HD_1440", 1440, 1080, 24, 13000, false},
    {u"DV_FULL_HD_1920", 1920, 1080, 24, 8000, true},
};

struct NTCAM_PREVIEW {
    NTCAM_MODE mode = 0;
    bool show = true;
    /// The sensor's picture is scaled to this, and the source rectangle of that is shown (empty: all).
    SIZE surface;
    RECT source;
    /// Called on the engine's thread for the first frame, well before NTCAM_NOTIFY_DISPLAY_READY.
    std::function<void()> onVideoReady;
    /// Quarter turns clockwise, of what is shown only.
    int rotation = 0;
};

extern "C" {

/// Restores the picture settings and the window. One message is posted for each notification.
void NTCAM_Init(HWND window, UINT message);
/// The oldest that has not been read.
NTCAM_NOTIFY NTCAM_GetNotify();
NTCAM_STATUS NTCAM_QueryStatus();
const WCHAR* NTCAM_GetVersion();

/// Until then the preview fills the screen. It lies above the main layer and below the overlays.
bool NTCAM_SetPreviewWindowPos(LONG x, LONG y, LONG width, LONG height);
/// These two need a preview, and concern its source rectangle.
bool NTCAM_SetSourceWindowPos(LONG x, LONG y, LONG width, LONG height);
bool NTCAM_GetSourceWindowSize(LONG* width, LONG* height);

bool NTCAM_SetZoom(NTCAM_ZOOM zoom);
bool NTCAM_SetWB(NTCAM_VIDEO_WB balance);
bool NTCAM_SetImageEffect(NTCAM_VIDEO_IMAGEEFFECT effect);
bool NTCAM_SetBrightness(int level);
bool NTCAM_SetContrast(int level);
bool NTCAM_SetSaturation(int level);
bool NTCAM_SetSyncHZ(NTCAM_SYNC_HZ mains);
bool NTCAM_SetNightMode(bool on);
bool NTCAM_NeedToEnableNightMode();

NTCAM_RESULT NTCAM_StartDCPreview(const NTCAM_PREVIEW& preview);
NTCAM_RESULT NTCAM_StopDCPreview();
/// Returns when all of folder + prefix + "%04d.jpg" are written. A failure leaves none of them.
NTCAM_RESULT NTCAM_CaptureImage(std::u16string_view folder, std::u16string_view prefix, DWORD first, DWORD count,
                                NTCAM_DC_CAPTURE_MODE mode);

NTCAM_RESULT NTCAM_StartDVPreview(const NTCAM_PREVIEW& preview);
/// Ends a capture too.
NTCAM_RESULT NTCAM_StopDVPreview();
/// An MP4 file of the preview's mode, with the microphone's sound. It is closed when Stop returns.
NTCAM_RESULT NTCAM_StartDVCapture(std::u16string_view path);
NTCAM_RESULT NTCAM_StopDVCapture();

/// The microphone alone, while there is no preview.
NTCAM_RESULT NTCAM_StartAudioCapture(std::u16string_view path, NTCAM_AUDIO_TYPE type);
NTCAM_RESULT NTCAM_StopAudioCapture();
}
