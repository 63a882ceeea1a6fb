// The radio's layout, from FmPlyUI.ini. Rectangles are on the window unless said otherwise.
#pragma once

#include "skeleton/console.h"
#include "skeleton/main_dialog.h"

#include <array>

/// The rows of the console's table, and of the icon bar that takes its buttons from it.
enum FMPLY_CONSOLE_BTN {
    FMPLY_BTN_POP_MENU,
    FMPLY_BTN_SEARCH,
    FMPLY_BTN_RECORD,
    FMPLY_BTN_DELETE,
    FMPLY_BTN_TUNE_DOWN,
    FMPLY_BTN_TUNE_UP,
    FMPLY_BTN_PREV_CHANNEL,
    FMPLY_BTN_NEXT_CHANNEL,
    FMPLY_BTN_TO_BKGND,
    FMPLY_BTN_TRANS_FREQ,
    FMPLY_BTN_NUM
};

struct FMPLY_UI : PROGRAM_UI {
    /// Of the dialog, the channel list, the frequency area and the console.
    enum BkgndArea : std::size_t { kDialogArea, kChannelListArea, kFrequencyArea, kConsoleArea };
    std::array<BYTE, 4> BKGND_STYLES{};
    qv::CountedList<BYTE, 10> ICONBAR_ICON_LIST{};
    qv::CountedList<BYTE, 10> ICONBAR_ICON_ATLEFT{};
    qv::StateIconLayout STATE_ICON;
    BYTE PLAY_FIRST_CHN_SEARCHED = 0;
    RECT FREQ_RECT;
    QV_SIZE FREQ_BAR_SIZE;

    struct {
        RECT BKGND_RECT;
        RECT LIST_RECT;
        /// A default channel table is dropped at the start.
        BYTE DSBL_DEF_CHNL = 0;
    } CHNLLIST;

    struct {
        /// The frequency display belongs to the console.
        BYTE ADD_TO_CONSOLE = 0;
        RECT BKGND_RECT;
        RECT FREQ_RECT;
        BYTE FREQ_FROM_IMAGE = 0;
        QV_TXT_PARAM FREQ_TXT_PARAM;
        /// The unit beside the frequency, counted as FREQ_RECT is; with it the frequency ends at FREQ_RECT's right.
        RECT UNIT_RECT;
        QV_TXT_PARAM UNIT_TXT_PARAM;
        RECT RANGE_MIN_RECT;
        RECT RANGE_MAX_RECT;
        QV_TXT_PARAM RANGE_TXT_PARAM;
    } FREQUENCY;

    struct {
        BYTE SUPPORT_RECORD = 0;
        BYTE ONLY_DISP_FLAG = 0;
        BYTE SHOW_REMAIN_TIME = 0;
        /// The key RECT.
        ::RECT AREA;
        WORD TIME_OFFSET = 0;
        QV_TXT_PARAM TXT_PARAM;
    } RECORD;

    struct Label {
        /// The label belongs to the console.
        BYTE ADD_TO_CONSOLE = 0;
        /// The key RECT.
        ::RECT AREA;
        QV_TXT_PARAM TXT_PARAM;
    };
    Label CHNL_SHOWN;
    Label REGION;

    struct {
        RECT BKGND_RECT;
        std::array<RECT, FMPLY_BTN_NUM> BTN_RECT{};
        qv::ConsoleVolumeLayout VOLUME;
    } CONSOLE;

    void Read(const CQV_Ini& ini);
};
