// The layout of the play screen and its lyric dialog, from AdoPlyUI.ini, and the settings they use.
#pragma once

#include "core/ini/ini.h"
#include "core/ini/layout_types.h"

#include <array>

/// The console's buttons, in the order of their messages.
enum ADOPLY_CONSOLE_BTN : std::size_t {
    CONSOLE_POP_MENU,
    CONSOLE_PLAY,
    CONSOLE_STOP,
    CONSOLE_PREV_FILE,
    CONSOLE_SEEK_PREV,
    CONSOLE_SEEK_NEXT,
    CONSOLE_NEXT_FILE,
    CONSOLE_REP_MODE,
    CONSOLE_ABRECITE,
    CONSOLE_EQ_SET,
    CONSOLE_FM_TRANS,
    CONSOLE_BTN_COUNT
};

struct AUDIO_PLAY_UI {
    /// Where the screen's rectangles count from: below the frame.
    RECT CLIENT_RECT{};

    struct {
        RECT STATE_ICON_RECT{};
        QV_TXT_PARAM STATE_ICON_TXT_PARAM;
        RECT FILE_ID_RECT{};
        RECT ALBUM_PIC_RECT{};
        /// Attributes, previous and next, A-B, lyric light, full-screen lyrics, repeat, lyric file, play.
        std::array<BYTE, 8> POPMENU_SHOW_FLAG{1, 1, 1, 1, 1, 0, 1, 1};
        /// A menu of the equaliser's styles; the equaliser dialog.
        std::array<BYTE, 2> EQ_SUBMENU_DLG{1, 0};
    } ADOPLY;

    struct {
        RECT BKGND_RECT{};
        POINT ITEM_POS{};
        QV_SIZE ITEM_SIZE;
        QV_TXT_PARAM TXT_PARAM;
        BYTE SHOW_ID3_NAME = 1;
        /// Milliseconds between two steps of a tag that is too wide; 0 does not scroll.
        DWORD ID3_SCROLL_TIME = 0;
    } ID3_INFO;

    struct {
        RECT BKGND_RECT{};
        RECT LYRIC_RECT{};
        BYTE FONT_SIZE = 0;
        int FOC_LINE_OFFSET = 1;
        /// Colour ids that the user may not change; -1 lets the user choose.
        std::array<int, 2> FIXED_CL_ID{-1, -1};
    } LYRIC;

    struct {
        RECT BKGND_RECT{};
        std::array<RECT, CONSOLE_BTN_COUNT> BUTTONS{};
        QV_TXT_PARAM EQ_TXT_PARAM;
        RECT TIME_PROG_RECT{};
        QV_TXT_PARAM POS_TXT_PARAM;
        QV_TXT_PARAM DUR_TXT_PARAM;
        POINT VOLUME_BTN_POS{-1, -1};
    } CONSOLE;

    struct {
        BYTE SUPPORT = 1;
        BYTE SHOW_WINDOW = 1;
        WORD XMARGIN = 24;
        BYTE DLG_BKGND_STYLE = 0;
        std::array<BYTE, 3> FONT_SIZE_LIST{5, 7, 9};
        std::array<BYTE, 3> YGAP_LIST{8, 10, 12};
    } LYRIC_DLG;

    /// The custom style's largest and smallest band value.
    std::array<LONG, 2> EQ_MAX_MIN{12, -12};
};

extern AUDIO_PLAY_UI g_AudioPlayUI;

/// The names of the console's rectangles in [CONSOLE].
inline constexpr std::array<std::string_view, CONSOLE_BTN_COUNT> kConsoleRectKeys = {
    "POP_MENU_RECT",  "PLAY_RECT",     "STOP_RECT",     "PREV_FILE_RECT", "SEEK_PREV_RECT", "SEEK_NEXT_RECT",
    "NEXT_FILE_RECT", "REP_MODE_RECT", "ABRECITE_RECT", "EQ_SET_RECT",    "FM_TRANS_RECT",
};

/// Reads the play screen's sections of AdoPlyUI.ini; the program's layout reader calls it.
void AudioPlay_LoadUI(const CQV_Ini& ini);
