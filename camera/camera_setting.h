// The camera's settings, kept in CameraSet.ini under [APP_SETTING]: the mode and sizes it starts with,
// the picture settings, the flash, the zoom, the shooting choices and the shutter's volume.
#pragma once

#include "core/ini/ini.h"

#include <array>

enum CAMERA_MODE : DWORD {
    CAM_MODE_NONE = 0,
    CAM_MODE_DC = 1,
    CAM_MODE_DV = 2,
    CAM_MODE_VIDEO_REVIEW = 3,
    CAM_MODE_PHOTO_REVIEW = 4,
};

/// The two settings that each mode has its own copy of are indexed so.
enum CAMERA_MODE_INDEX : std::size_t { MODE_INDEX_DV = 0, MODE_INDEX_DC = 1 };

enum FLASH_LIGHT : DWORD { FLASH_LIGHT_OFF = 0, FLASH_LIGHT_ON = 1, FLASH_LIGHT_AUTO = 2 };

/// SCREEN_PARAM
enum SCREEN_PARAM_INDEX : std::size_t { SCREEN_BRIGHTNESS, SCREEN_CONTRAST, SCREEN_SATURATION };

struct CAMERA_SETTING {
    static constexpr std::u16string_view kFileName = u"CameraSet.ini";

    DWORD LAST_CAMERA_MODE = CAM_MODE_DC;
    /// LAST_DV_MODE, or LAST_AVIN_MODE for the recorder.
    DWORD LAST_DV_MODE = 0;
    DWORD LAST_DC_MODE = 0;
    std::array<DWORD, 3> SCREEN_PARAM{4, 4, 3};
    std::array<DWORD, 2> FIT_MODE_ID{};
    DWORD WHITE_BALANCE_MODE = 0;
    std::array<DWORD, 2> IMAGE_EFFECT_TYPE{};
    std::array<DWORD, 2> NIGHT_MODE{};
    DWORD DC_FLASH_LIGHT = FLASH_LIGHT_OFF;
    DWORD DV_FLASH_LIGHT = FLASH_LIGHT_OFF;
    DWORD DIGITAL_ZOOM = 0;
    DWORD MULTI_SHOOT_NUM_ID = 0;
    /// Kept, and used by nothing.
    DWORD MULTI_SHOOT_INTVL_ID = 0;
    DWORD SELF_SHOOT_DELAY_ID = 0;
    DWORD CAPTURE_VOLUME = 3;

    /// What decides how the file is read, apart from the file.
    struct Context {
        bool avIn = false;
        /// The key that started the program.
        DWORD launchKey = 0;
        bool autoFlash = false;
        /// CAPTURE_VOL_PARAM[CAPTURE_VOL_CHOICES]
        WORD volumeChoices = 0;
        /// FACTORY_SET_ID: the sizes that a default copy starts with.
        std::array<BYTE, 3> factorySizes{};
        bool keepNightMode = false;
    };

    /// With no file at all, the built-in defaults.
    void Read(const qv::IniSection* file, bool fromDefaultCopy, const Context& context);
    void Write(CQV_Ini& ini, const Context& context) const;

    DWORD& FlashLight(CAMERA_MODE mode) { return mode == CAM_MODE_DV ? DV_FLASH_LIGHT : DC_FLASH_LIGHT; }
};

/// The index of the settings that each mode has twice.
inline std::size_t ModeIndex(DWORD mode)
{
    return mode == CAM_MODE_DC ? MODE_INDEX_DC : MODE_INDEX_DV;
}

extern CAMERA_SETTING g_CameraSetting;

/// Reads the user's copy, else the default copy, with the program's context.
bool Camera_LoadAppSetting(CAMERA_SETTING& setting, const CAMERA_SETTING::Context& context);
bool Camera_SaveAppSetting(const CAMERA_SETTING& setting, const CAMERA_SETTING::Context& context);
