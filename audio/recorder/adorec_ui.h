// The voice recorder's layout, from AdoRecUI.ini. Rectangles are on the window unless said otherwise.
#pragma once

#include "core/controls/time_prog_layout.h"
#include "skeleton/console.h"
#include "skeleton/main_dialog.h"

#include <array>

/// The rows of the console's table, and of the icon bar that takes its buttons from it.
enum ADOREC_CONSOLE_BTN {
    ADOREC_BTN_POP_MENU,
    ADOREC_BTN_RECORD,
    ADOREC_BTN_PLAY,
    ADOREC_BTN_STOP,
    ADOREC_BTN_DELETE,
    ADOREC_BTN_RENAME,
    ADOREC_BTN_FILE_ATTR,
    ADOREC_BTN_QUALITY,
    ADOREC_BTN_NUM
};

struct ADOREC_UI : PROGRAM_UI {
    /// Records at once, without a screen, and ends with the recording.
    BYTE NO_UI_MODE = 0;
    /// Of the dialog, the file list, the waveform and the console.
    enum BkgndArea : std::size_t { kDialogArea, kFileListArea, kWaveArea, kConsoleArea };
    std::array<BYTE, 4> BKGND_STYLES{};
    qv::CountedList<BYTE, 8> ICONBAR_ICON_LIST{};
    qv::CountedList<BYTE, 8> ICONBAR_ICON_ATLEFT{};
    BYTE SUPPORT_PLAY = 0;
    /// While recording the time bar counts down; while idle it shows the time there is room for.
    static constexpr std::size_t kRemainWhileRecording = 0, kRemainWhileIdle = 1;
    std::array<BYTE, 2> SHOW_REMAIN_TIME{};
    qv::StateIconLayout STATE_ICON;
    BYTE STATE_ICON_SPECIAL_RES = 0;
    /// The file name belongs to the console.
    BYTE FILE_NAME_ADD_CONSOLE = 0;
    RECT FILE_NAME_RECT;
    QV_TXT_PARAM FILE_NAME_TXT_PARAM;
    /// The key mode, whether the hot key is on, and its application key.
    enum HotKeyElement : std::size_t { kHotKeyMode, kHotKeyOn, kHotKey };
    std::array<WORD, 3> HOTKEY_FLAG{};

    struct {
        RECT BKGND_RECT;
        RECT BAR_RECT;
        DWORD BAR_NUM = 0;
        QV_SIZE BOT_SIZE;
        QV_SIZE BOT_ICON_SIZE;
        QV_SIZE TOP_ICON_SIZE;
        QV_SIZE BAR_GAP;
        /// While ready: the caption and the time there is room for, above the bars at rest.
        QV_TXT_PARAM CAPTION_TXT_PARAM;
        QV_TXT_PARAM ROOM_TXT_PARAM;
    } WAVEFORM;

    struct {
        RECT BKGND_RECT;
        RECT LIST_RECT;
        /// The columns of a row (FILE_COLUMNS: mode, gap, size and date widths); mode 0 is a single column.
        std::array<WORD, 4> MULTI_COL_PARAM{};
    } FILELIST;

    /// The time bar's parts are its own; without PROG_BKGND_RECT it has the default look.
    struct : qv::TimeProgLayout {
        RECT BKGND_RECT;
        std::array<RECT, ADOREC_BTN_NUM> BTN_RECT{};
        /// Otherwise, also where the layout does not say, the quality button stands on its own, outside the console.
        BYTE QUALITY_ADD_CONSOLE = 0;
        QV_TXT_PARAM QUALITY_TXT_PARAM;
        RECT TIME_PROG_RECT;
        qv::ConsoleVolumeLayout VOLUME;
    } CONSOLE;

    void Read(const CQV_Ini& ini);
};
