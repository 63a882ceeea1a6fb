// The user's system-wide choices, kept in PublicSet.ini. Every process sees a change at once;
// CQV_Pub::SavePubSetting makes it last.
#pragma once

#include "platform/types.h"

#include <array>
#include <cstddef>

/// The elements of POWER_TIME_ID: each indexes the time list of that name in APP_CONFIG.
enum POWER_TIME : UINT {
    POWER_TIME_HALF_BKLT,
    POWER_TIME_BAT_BKLTOFF,
    POWER_TIME_BAT_AUTO_PWOFF,
    POWER_TIME_BAT_SLEEP_PWOFF,
    POWER_TIME_BAT_SCRNSAVER,
    POWER_TIME_CHG_BKLTOFF,
    POWER_TIME_CHG_STANDBY,
    POWER_TIME_CHG_SCRNSAVER,
    POWER_TIME_NUM,
};

/// The elements of TEXT_COLOR_ID: the text colour of the programs and that of the desktop.
enum TextColorOf : std::size_t { kSystemText, kDesktopText };
/// ALARM holds alarm words (qv::AlarmWord); the device keeps and rings the first.
inline constexpr std::size_t kDeviceAlarm = 0;
/// The elements of AVIN_REC_TIME: the start day (with the on flag), the start time, the length in seconds.
enum AvInRecTime : std::size_t { kAvInRecDay, kAvInRecStart, kAvInRecSeconds };

struct PUB_SETTING {
    static constexpr DWORD kSkinTextColor = 11; ///< a TEXT_COLOR_ID that leaves the colour to the skin

    DWORD UI_ID = 0; ///< a built-in skin when below SYS_UI_NUM, else an installed one
    DWORD LANGUAGE_ID = 0;
    std::array<DWORD, 3> LCD_PARAM{}; ///< the first is the back light
    WORD SCREEN_CLBR_SAVED = 0;
    std::array<WORD, 24> SCREEN_CLBR_DATA{}; ///< for each quadrant, x and y: target, reading, scale in 1/1000
    DWORD DSKTP_BKGND_PIC_ID = 0;            ///< from COM.DSKTP_PIC_NUM on, the user's own picture
    DWORD AUTO_CHANGE_PIC_ID = 0;
    std::array<DWORD, 2> TEXT_COLOR_ID{};
    DWORD BK_MASK_COLOR_ID = 0;
    DWORD BK_MASK_ALPHA_ID = 0;
    std::array<DWORD, 4> DIALOG_SLIDE_PARAM{}; ///< effect, direction, speed, symmetric
    DWORD FOLDER_SLIDE_ID = 0;
    std::array<DWORD, 2> FOLDER_SLIDE_DIR{}; ///< forward, backward
    DWORD TIME_MODE = 0;
    DWORD TIME_ZONE = 0;
    std::array<DWORD, 5> ALARM{};
    DWORD ALARM_VOLUME = 0;
    DWORD ALARM_SNOOZE_ID = 0;
    std::array<DWORD, 3> AVIN_REC_TIME{};
    std::array<DWORD, POWER_TIME_NUM> POWER_TIME_ID{};
    DWORD SCRN_SAVER_ID = 0;
    DWORD CLK_SCRN_SAVER_BK = 0;
    std::array<BYTE, 3> TIME_PWOFF_PARAM{}; ///< on, hour, minute
    DWORD KEYLOCK_TIME_ID = 0;
    DWORD VOLUME = 0;
    LONG SPEAKER_ON = 0;
    LONG KEY_TONE_ON = 0;
    DWORD FM_TRANS_FREQ = 0;
    DWORD REC_QUALITY = 0; ///< indexes ADOREC.BITRATE_LIST
    DWORD CAMERA_POWER_FREQ = 0;
    DWORD CAMERA_STORAGE_POS = 0;
    WORD LOG_FILE_ID = 0;      ///< the log file of the next boot
    bool LCD_ROTATING = false; ///< not stored: a program is turning the screen
};

extern PUB_SETTING& g_PubSetting;
/// The factory settings.
extern PUB_SETTING& g_PubSettingDef;
