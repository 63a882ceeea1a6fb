// The description of the device's model, read from Config.ini at start-up; that file explains the
// values. The keys of its section [APP_CONFIG] are the record's own members, and every other section
// is a member: g_AppConfig.SUPPORT_TOUCH, g_AppConfig.KEY_MAPPING.PLAY_KEY.
#pragma once

#include "core/ini/layout_types.h"
#include "core/state/app_key.h"
#include "core/state/core_param.h"
#include "platform/text/fixed_string.h"

#include <array>

namespace qv {
/// Element 0 says how many values follow it; qv::ListValues gives those.
template <typename T, std::size_t Capacity>
using CountedList = std::array<T, Capacity + 1>;
} // namespace qv

/// Values of APP_ID, or the higher numbers of settings and listed programs.
using APP_ID_LIST_DATA = qv::CountedList<WORD, 30>;
using TIME_LIST_DATA = qv::CountedList<DWORD, 19>;

/// The elements of FILMNG_FLAG.
enum FILMNG_FLAG_ELEMENT : UINT {
    FILMNG_FLAG_EXACT_SIZES,     ///< non-zero: a size also gives its exact byte count
    FILMNG_FLAG_LAST_DIR_POLICY, ///< what becomes of the folder that a program remembers
    FILMNG_FLAG_HIDE_FLASH_DISK, ///< non-zero: the user's storages leave out the flash disk
    FILMNG_FLAG_MAKE_MEDIA_DIRS, ///< non-zero: the start makes the folders of music, video, pictures and recordings
};

/// The elements of BKGND_PLAY_FLAG.
enum BKGND_PLAY_FLAG_ELEMENT : UINT {
    BKGND_PLAY_FLAG_CAN_PAUSE,      ///< non-zero: background music can be paused and resumed
    BKGND_PLAY_FLAG_PAUSED_GOES_ON, ///< non-zero: paused music also goes on in the background
};

/// The elements of OTG_FLAG, which say how the device lives with a USB disk attached.
enum OTG_FLAG_ELEMENT : UINT {
    OTG_FLAG_MAY_POWER_OFF,   ///< non-zero: the device may power off
    OTG_FLAG_MAY_WRITE,       ///< non-zero: the programs may change files on the disk
    OTG_FLAG_LEAST_BATTERY,   ///< battery percent below which the disk is switched off
    OTG_FLAG_WARNING_BATTERY, ///< battery percent below which the user is warned
};

/// The elements of ALARM_FLAG.
enum ALARM_FLAG_ELEMENT : UINT {
    ALARM_FLAG_VOLUME_LEVELS, ///< the number of alarm volumes; 0, as always with WAV tones, rings at the device's
                              ///< volume
    ALARM_FLAG_OFFERS_MUSIC,  ///< non-zero: the tone's chooser also offers the user's music
    ALARM_FLAG_MOST_SNOOZES,  ///< how often the alarm may be put off
};

/// The elements of EBOOK.BOOKMARK_FLAG.
enum EBOOK_BOOKMARK_FLAG_ELEMENT : UINT {
    EBOOK_BOOKMARK_CENTRAL,      ///< non-zero: one store for all books, which also turns automatic resume off
    EBOOK_BOOKMARK_SLOTS,        ///< how many bookmarks a book keeps
    EBOOK_BOOKMARK_PAGE_IN_NAME, ///< non-zero: a bookmark's name holds its page number
};

/// The elements of CAMERA.FLASH_LIGHT_FLAG.
enum FLASH_LIGHT_FLAG_ELEMENT : UINT {
    FLASH_LIGHT_FLAG_PRESENT, ///< non-zero: the device has a flash
    FLASH_LIGHT_FLAG_AUTO,    ///< non-zero: the camera offers automatic flash
};

/// The elements of CAMERA.REC_DURATION, in seconds: the longest and the shortest recording.
inline constexpr std::size_t kCameraLongestRec = 0;
inline constexpr std::size_t kCameraShortestRec = 1;

/// The elements of ADOREC.REC_DURATION, in seconds: kept free on the disk, left when the user is warned,
/// the longest recording and the shortest.
enum RecorderDuration : std::size_t { kRecReserve, kRecWarning, kRecLongest, kRecShortest };

/// The elements of ADOREC.WAV_DAT_PERCENT: the waveform's scale while a recording plays, and while recording.
enum RecorderWaveScale : std::size_t { kWaveWhilePlaying, kWaveWhileRecording };

/// The elements of LED_IO_FUNC, one LED each, valued the keypad driver's function number (0: none). LED 0 is lit
/// while the system runs, and stands in for LED 1 on a board with one LED; the voice recorder's light may share
/// its line with LED 1 or LED 2.
enum LED_IO_FUNC_ELEMENT : std::size_t {
    LED_SYSTEM,
    LED_SECOND,
    LED_THIRD,
    LED_FOURTH,
    LED_CAMERA_RECORDING,
    LED_RECORDER_RECORDING,
};

/// The elements of SYS_VOL_GAIN and FMPLY.FM_VOL_GAIN: non-zero when the driver's gain is used, and the
/// number of its steps.
inline constexpr std::size_t kUsesGain = 0;
inline constexpr std::size_t kGainSteps = 1;

/// The elements of VDOPLY.FORMAT_DSBL and ADOPLY.FORMAT_DSBL: the first turns WMV and WMA off.
inline constexpr std::size_t kWindowsMediaFormat = 0;

/// The elements of PICBRW.EFFECT_FLAG: which pictures get a transition, and when the image-scaling engine
/// draws them.
enum EFFECT_FLAG_ELEMENT : UINT {
    EFFECT_FLAG_SCALED_PICTURES, ///< non-zero: also pictures that need the scaler
    EFFECT_FLAG_ALL_FORMATS,     ///< non-zero: every format, else only JPEG files
    EFFECT_FLAG_ANIMATIONS,      ///< non-zero: also pictures of more than one frame
    EFFECT_FLAG_SCALER_MODE,     ///< 0 never, 1 when the caller asks for it, 2 always (and short transitions)
};

/// The elements of ADOPLY.BOOKMARK_FLAG.
enum ADOPLY_BOOKMARK_FLAG_ELEMENT : UINT {
    ADOPLY_BOOKMARK_AUTO_SECONDS, ///< in the class menu style, a bookmark plays by itself after so long (0: never)
    ADOPLY_BOOKMARK_BOX_CLOSES,   ///< when the question whether to play it closes by itself (a countdown step)
    ADOPLY_BOOKMARK_BOX_FOCUS,    ///< 0: that question's focus starts on its first button
};

/// The elements of FMPLY.WRONG_FREQ_RANGE: the lowest and the highest frequency that a search passes over.
enum WRONG_FREQ_RANGE_ELEMENT : UINT { WRONG_FREQ_LOWEST, WRONG_FREQ_HIGHEST };

/// The elements of a key pair of KEY_MAPPING: the application key, and whether it acts on release.
enum KEY_PAIR_ELEMENT : UINT { KEY_PAIR_KEY, KEY_PAIR_ON_RELEASE };

/// The elements of FMPLY.SEARCH_FLAG: the search's window and skip, and two values passed on to the tuner.
enum SEARCH_FLAG_ELEMENT : UINT { SEARCH_FLAG_WINDOW, SEARCH_FLAG_SKIP, SEARCH_FLAG_TUNER_A, SEARCH_FLAG_TUNER_B };

/// The elements of TVOUT_DEF_TYPE: the TV-out type chosen by default on a composite cable and on HDMI.
inline constexpr std::size_t kCompositeTvOut = 0;
inline constexpr std::size_t kHdmiTvOut = 1;

/// The elements of YEAR_PARAM: the first valid year and the number of valid years.
inline constexpr std::size_t kFirstValidYear = 0;
inline constexpr std::size_t kValidYears = 1;

/// The elements of SYS_VOL_MAX_VAL: the number of volume steps, and the wave volume of the highest.
inline constexpr std::size_t kVolumeSteps = 0;
inline constexpr std::size_t kHighestWaveVolume = 1;

struct APP_CONFIG {
    static constexpr std::size_t kMaxPages = 5;
    static constexpr std::size_t kMaxRegions = 20;
    /// APP_LIST.APP_ID_LIST holds a list for each page; the home screen's programs are those of the first.
    static constexpr std::size_t kFirstPage = 0;
    /// The elements of BAT_LOW_MSG_DELAY: the seconds between warnings while the device is used and while idle.
    static constexpr std::size_t kWarnWhileUsed = 0, kWarnWhileIdle = 1;

    APP_ID_LIST_DATA TOOLBX_ID_LIST{};
    APP_ID_LIST_DATA GAME_ID_LIST{};
    WORD MAX_USER_SKIN_NUM = 0;
    BYTE SUPPORT_TOUCH = 0;
    BYTE SUPPORT_EDITOR = 0;
    BYTE SUPPORT_HANDWRITING = 0;
    BYTE SUPPORT_DISK_FORMAT = 0;
    BYTE SUPPORT_EXE_FILE = 0;
    BYTE SUPPORT_FLASH_FILE = 0;
    BYTE SUPPORT_EPUB_FILE = 0;
    BYTE SUPPORT_PDF_FILE = 0;
    BYTE SUPPORT_MS_OFFICE_FILE = 0;
    BYTE SUPPORT_EBOOK_POSTIL = 0;
    BYTE DSBL_SHUTDOWN_IN_CHG = 0;
    BYTE DSBL_TOUCH_IN_STDBY = 0;
    BYTE DSBL_TOUCH_IN_TVOUT = 0;
    std::array<BYTE, 4> OTG_FLAG{};        ///< by OTG_FLAG_ELEMENT
    std::array<BYTE, 2> BKGND_PLAY_FLAG{}; ///< by BKGND_PLAY_FLAG_ELEMENT
    BYTE TVOUT_TYPE_NUM = 0;
    std::array<BYTE, 7> TVOUT_TYPE_LIST{};
    std::array<BYTE, 2> TVOUT_DEF_TYPE{}; ///< by kCompositeTvOut, kHdmiTvOut
    std::array<BYTE, 6> TVOUT_FLAG{};     ///< by TVOUT_FLAG_ELEMENT
    BYTE HAS_GSENSOR = 0;
    std::array<WORD, 6> LED_IO_FUNC{}; ///< by LED_IO_FUNC_ELEMENT
    qv::CountedList<WORD, 5> FUNC_SWITCH_LIST{};
    std::array<WORD, 10> BATTERY_LEVEL_PER{}; ///< falling
    std::array<WORD, 4> BATTERY_STATE_PER{};  ///< empty is low, shutdown, low, full
    std::array<WORD, 2> BAT_LOW_MSG_DELAY{};  ///< by kWarnWhileUsed, kWarnWhileIdle
    std::array<WORD, 3> LCD_MAX_VAL{};
    std::array<WORD, 3> LCD_MIN_VAL{};
    std::array<WORD, 2> LCD_CHG_PARAM{};
    std::array<WORD, 2> SYS_VOL_GAIN{};    ///< by kUsesGain, kGainSteps
    std::array<WORD, 2> SYS_VOL_MAX_VAL{}; ///< by kVolumeSteps, kHighestWaveVolume
    std::array<WORD, 2> SYS_VOL_CHG_PARAM{};
    std::array<BYTE, 2> VOL_USER_CHG_STEP{};
    BYTE VOL_REVERSE_BALANCE = 0;
    BYTE VOL_BKPLAY_ADJUST = 0;
    DWORD ALARM_TONE_TIME = 0;
    BYTE ALARM_USE_WAV_SOUND = 0;
    std::array<BYTE, 3> ALARM_FLAG{}; ///< by ALARM_FLAG_ELEMENT
    std::array<DWORD, 3> PRINT_CHRLIB_TO_MEM{};
    std::array<BYTE, 4> FILMNG_FLAG{};
    std::array<BYTE, 7> SYSINFO_FLAG{};
    BYTE SHUTDOWN_CONFIRM = 0;
    DWORD HIDENAND_MIN_FREE_MB = 0;     ///< in bytes, once loaded
    std::array<WORD, 2> YEAR_PARAM{};   ///< by kFirstValidYear, kValidYears
    std::array<WORD, 3> SYS_DEF_TIME{}; ///< year, month, day
    WORD UI_UPDATE_TIME = 0;            ///< milliseconds
    qv::CountedList<WORD, 19> HALF_BKLT_TIME_LIST{};
    TIME_LIST_DATA BAT_BKLTOFF_TIME_LIST{};
    TIME_LIST_DATA BAT_AUTO_PWOFF_TIME_LIST{};
    TIME_LIST_DATA BAT_SLEEP_PWOFF_TIME_LIST{};
    TIME_LIST_DATA BAT_SCRNSAVER_TIME_LIST{};
    TIME_LIST_DATA CHG_BKLTOFF_TIME_LIST{};
    TIME_LIST_DATA CHG_STANDBY_TIME_LIST{};
    TIME_LIST_DATA CHG_SCRNSAVER_TIME_LIST{};
    TIME_LIST_DATA AUTO_KEYLOCK_TIME_LIST{};
    TIME_LIST_DATA ALARM_SNOOZE_TIME_LIST{};
    BYTE ALARM_SHOW_TIME = 0; ///< no key
    BYTE SPECIAL_KEYLOCK_FLAG = 0;
    DWORD NAND_SIZE = 0;
    qv::FixedString<32> NAND_NAME;
    qv::FixedString<32, char> NAND_LABEL;
    qv::FixedString<32> SD_NAME;
    qv::FixedString<32, char> SD_LABEL;
    qv::FixedString<32> UDSK_NAME;
    qv::FixedString<32> BRAND_NAME;
    qv::FixedString<32> MANUFACTURER;
    qv::FixedString<32> PRODUCT_ID;
    qv::FixedString<32> HARDWARE_VERSION;
    qv::FixedString<32> SOFTWARE_VERSION;
    qv::FixedString<32> MEDIALIB_VERSION; ///< no key: the desktop writes it

    struct {
        BYTE APP_PAGE_NUM = 0;
        std::array<APP_ID_LIST_DATA, kMaxPages> APP_ID_LIST{};
    } APP_LIST;

    /// Application keys. A pair is read by KEY_PAIR_ELEMENT.
    struct {
        WORD POPMENU_KEY = APP_KEY_NONE;
        WORD POPMENU_LONGKEY = APP_KEY_NONE;
        WORD PLAY_KEY = APP_KEY_NONE;
        WORD HOME_KEY = APP_KEY_NONE;
        WORD TXTSEL_POP_KEY = APP_KEY_NONE;
        std::array<WORD, 2> KEY_LOCK_KEY{APP_KEY_NONE, 0};
        std::array<WORD, 2> KEY_UNLOCK_KEY{APP_KEY_NONE, 0};
        WORD TVOUT_OFF_KEY = APP_KEY_NONE;
        std::array<WORD, 2> ABRECITE_KEY{APP_KEY_NONE, 0};
        WORD CAP_SCRN_KEY = APP_KEY_NONE;
        qv::CountedList<WORD, 19> ENG_MODE_KEY_LIST{}; ///< opens the service mode
    } KEY_MAPPING;

    KEY_TRANS_PARAM KEY_TRANS;

    struct {
        std::array<BYTE, 8> FORMAT_DSBL{}; ///< from kWindowsMediaFormat on
        BYTE SEEK_TYPE = 0;
        DWORD SEEK_TIME = 0;
        std::array<DWORD, 4> SEEK_STEP{};
        std::array<BYTE, 4> ERROR_FILE_FLAG{};
        DWORD BOOKMARK_MIN_VALUE = 0;
        std::array<BYTE, 3> BOOKMARK_FLAG{};
        qv::CountedList<BYTE, 9> FIT_MODE_LIST{};
        WORD MIN_MARGIN_PERCENT = 0;
    } VDOPLY;

    struct {
        std::array<BYTE, 8> FORMAT_DSBL{}; ///< from kWindowsMediaFormat on
        BYTE SEEK_TYPE = 0;
        DWORD SEEK_TIME = 0;
        std::array<DWORD, 4> SEEK_STEP{};
        std::array<BYTE, 4> ERROR_FILE_FLAG{};
        std::array<BYTE, 3> BOOKMARK_FLAG{}; ///< by ADOPLY_BOOKMARK_FLAG_ELEMENT
        BYTE HAS_AUDIO_SYNC = 0;
        std::array<WORD, 2> PLAYLIST_ID{};
        BYTE AUTO_UPDATE_MEDIA_LIB = 0;
        BYTE INCLUDE_REC_FILE = 0;
        BYTE SORT_ID3_LIST = 0;
        LONG LRC_TIME_OFFSET = 0;
        WORD WAV_DAT_PERCENT = 0;
        BYTE ONLY_CHG_CUSTOM_EQ = 0;
    } ADOPLY;

    struct {
        BYTE CAN_RUN_ANYTIME = 0;
        std::array<BYTE, 2> FLASH_LIGHT_FLAG{}; ///< by FLASH_LIGHT_FLAG_ELEMENT
        qv::CountedList<DWORD, 4> POWER_FREQ_LIST{};
        qv::CountedList<DWORD, 2> STORAGE_POS_LIST{};
        std::array<DWORD, 2> REC_DURATION{}; ///< by kCameraLongestRec, kCameraShortestRec
    } CAMERA;

    struct {
        QV_SIZE MAX_DECODED_SIZE;
        QV_SIZE THUMBNAIL_SIZE;
        std::array<BYTE, 4> EFFECT_FLAG{}; ///< by EFFECT_FLAG_ELEMENT
        std::array<BYTE, 4> ERROR_FILE_FLAG{};
        TIME_LIST_DATA STAY_TIME_LIST{};
        BYTE ENABLE_ROTATE_SET = 0;
        BYTE ENABLE_MIRROR_SET = 0;
    } PICBRW;

    struct {
        BYTE DSBL_EBOOK_FUNC = 0;
        std::array<BYTE, 3> BOOKMARK_FLAG{}; ///< by EBOOK_BOOKMARK_FLAG_ELEMENT
        TIME_LIST_DATA SCROLL_TIME_LIST{};
        BYTE FONT_SIZE_NUM = 0;
        BYTE PDF_ADOPLAY = 0;
    } EBOOK;

    struct {
        BYTE HAS_FM_TRANSFER = 0;
        BYTE CHECK_EARPHONE = 0;
        std::array<WORD, 2> FM_VOL_GAIN{}; ///< by kUsesGain, kGainSteps
        std::array<WORD, 4> SEARCH_FLAG{}; ///< by SEARCH_FLAG_ELEMENT
        DWORD INVALID_FREQ = 0;
        std::array<DWORD, 2> WRONG_FREQ_RANGE{}; ///< by WRONG_FREQ_RANGE_ELEMENT
        qv::CountedList<BYTE, 20> REGION_LIST{};
        BYTE REGION_NUM = 0;
        std::array<std::array<DWORD, 2>, kMaxRegions> REGION_FREQ_RANGE{}; ///< lowest, highest
    } FMPLY;

    struct {
        qv::CountedList<WORD, 4> BITRATE_LIST{};
        std::array<DWORD, 4> REC_DURATION{}; ///< by RecorderDuration
        DWORD FRAME_DURATION = 0;
        DWORD MAX_DUR_UINT = 0;
        std::array<WORD, 2> WAV_DAT_PERCENT{}; ///< by RecorderWaveScale
    } ADOREC;
};

extern APP_CONFIG& g_AppConfig;

/// Turns the board's key codes into application keys.
struct APP_KEY_MAP {
    static constexpr DWORD kCapacity = 150;

    APP_KEY_MAP() { keys.fill(APP_KEY_NONE); }

    /// APP_KEY_NONE for a code that means nothing.
    APP_KEY Translate(WPARAM boardKey) const
    {
        const bool known = boardKey >= TARGET_BOARD_FIRST_KEY_ID && boardKey <= TARGET_BOARD_LAST_KEY_ID;
        return known ? keys[boardKey - TARGET_BOARD_FIRST_KEY_ID] : APP_KEY_NONE;
    }

    /// The key's place in the table, which is its board code less the first; -1 for a key that no code gives.
    int Place(APP_KEY key) const
    {
        const auto found = std::ranges::find(keys, key);
        return key == APP_KEY_NONE || found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
    }

    /// The board's code that `Translate` turns into `key`; -1 for a key that no code gives.
    int BoardCode(APP_KEY key) const
    {
        const int place = Place(key);
        return place < 0 ? place : place + static_cast<int>(TARGET_BOARD_FIRST_KEY_ID);
    }

    std::array<APP_KEY, kCapacity> keys; ///< from the first code on
    DWORD TARGET_BOARD_FIRST_KEY_ID = 0;
    DWORD TARGET_BOARD_LAST_KEY_ID = 0;
};

extern APP_KEY_MAP& g_AppKeyMap;

/// The language and code page for texts that belong to no language of the list.
extern DWORD& g_DefLangId;
extern DWORD& g_DefCodePage;
