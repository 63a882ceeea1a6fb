// The run-time state that programs exchange without messages. Each member has one writer at a time;
// those that another process waits for or follows are atomic.
#pragma once

#include "apppub/media/player_state.h"
#include "core/graphics/bitmap_data.h"
#include "platform/text/fixed_string.h"
#include "platform/window/message.h"

#include <array>
#include <atomic>

enum SYS_STATE : DWORD { SYS_STATE_NORMAL, SYS_STATE_HALF_BRIGHT, SYS_STATE_STANDBY, SYS_STATE_POWER_OFF };

/// Which input is blocked.
enum USER_OPERATION : DWORD { USER_OPER_NONE, USER_OPER_KEY, USER_OPER_TOUCH, USER_OPER_ALL };

enum BKGND_PLAYER : DWORD { BKGND_PLAYER_AUDIO, BKGND_PLAYER_FM, BKGND_PLAYER_ALL, BKGND_PLAYER_NONE };

struct APP_SHARED_DATA {
    static constexpr WORD kPlaying = MEDIA_PLAYER_PLAYING; ///< BKPLAY_STATE
    static constexpr LONG kNever = -1;                     ///< a countdown that is off

    // Background music, written by the music player.
    qv::FixedPath BKPLAY_FILE;
    std::atomic<WORD> BKPLAY_STATE = 0;
    std::atomic<DWORD> BKPLAY_POS = 0;
    std::atomic<DWORD> BKPLAY_LEN = 0;

    // Between the desktop and the programs that it starts.
    DWORD LAUNCH_KEY = 0;                       ///< the APP_KEY that started the program
    WORD FILE_SORT_ID = 0;                      ///< the FILE_SORT_TYPE of all file lists
    std::atomic<bool> DSKTP_SELECT_ANI = false; ///< the desktop's selection animation runs
    std::atomic<bool> USER_SIMU_TEST = false;   ///< the service mode simulates a user
    std::array<LONG, 6> EXT_LIST_VALUES{};      ///< requests to forget a list folder, by RESET_LAST_DIR_APP

    // A program sets its flag when its last file has changed; the desktop clears it.
    bool VIDEO_EXITED = false;
    bool AUDIO_PLAYER_FLAG = false;
    bool PIC_BROWSER_FLAG = false;
    bool EBOOK_FLAG = false;

    // Start-up.
    bool NEED_TIME_RESET = false;
    DWORD ATTACH_COUNT = 0;
    bool PUB_RES_LOADED = false;
    WORD SYS_UI_NUM = 0;

    // The desktop picture, in a buffer that every process reaches at the same address.
    BitmapData DSKTP_BKGND_BMP;
    DWORD DSKTP_BKGND_PHYS = 0;
    void* DSKTP_BKGND_ADDR = nullptr;
    std::atomic<bool> DSKTP_BKGND_LOADED = false;
    bool DSKTP_BKGND_ALLOC = true; ///< the buffer is still to be allocated

    // The power state machine; its countdowns are in seconds.
    SYS_STATE CUR_SYS_STATE = SYS_STATE_NORMAL;
    LONG BKLTOFF_COUNT = kNever;
    LONG AUTO_PWOFF_COUNT = kNever;
    LONG CHG_STANDBY_COUNT = kNever; ///< the sleep timer
    LONG KEYLOCK_COUNT = kNever;
    LONG SCRNSAVER_COUNT = kNever;
    bool POCKET_STANDBY = false; ///< touches do not wake the device
    bool AUTO_STANDBY_ON = true;
    bool AUTO_PWOFF_ON = true;
    bool AUTO_KEYLOCK_ON = true;
    bool AUTO_SCRNSAVER_ON = true;

    // The message filter.
    HWND DSKTP_HWND = 0;
    bool KEYLOCK_DLG_FLAG = false;
    USER_OPERATION USER_OPER_DISABLED = USER_OPER_NONE;
    /// The screen whose first erase ends a block of all input; 0 when the block waits for any erase.
    std::atomic<HWND> awaitedScreen = 0;
    DWORD KEY_DOWN_COUNT = 0; ///< since the last key-up
    BYTE ERASE_MSG_PENDING = 0;
    std::array<MSG, 3> ERASE_MSG_QUEUE{}; ///< posted at their window's next erase
    HWND POPPED_DIALOG = 0;
    HWND TOUCH_DOWN_HWND = 0;
    bool RETURNING_HOME = false;
    DWORD PRETRANSLATE_FLAGS = 0;

    // What CQV_Pub::BackgorundPlay has paused.
    bool AUDIO_BKPLAY_PAUSED = false;
    bool FM_BKPLAY_PAUSED = false;
    BKGND_PLAYER LAST_BKPLAY_PAUSED = BKGND_PLAYER_NONE;
};

extern APP_SHARED_DATA& g_AppSharedData;
