// The video player's layout, read from the skin's VdoPlyUI.ini at the start; that file explains the
// values. Members are named after section and key: g_VdoPlyUI.VDOPLY.BKGND_CL. Rectangles are x, y,
// width and height.
#pragma once

#include "apppub/pub/app_config.h"
#include "apppub/pub/hardware/device_types.h"
#include "core/controls/button.h"
#include "core/controls/time_prog_layout.h"
#include "core/ini/layout_types.h"

#include <array>
#include <string>

class CQV_Ini;

/// The rows of s_ConsoleBtnResList: the console's buttons, and the icon bar's choice of them.
enum VDO_CONSOLE_BTN : UINT {
    VDO_BTN_POP_MENU,
    VDO_BTN_EXIT,
    VDO_BTN_PREV_FILE,
    VDO_BTN_SEEK_PREV,
    VDO_BTN_PLAY,
    VDO_BTN_SEEK_NEXT,
    VDO_BTN_NEXT_FILE,
    VDO_BTN_CAPTURE,
    VDO_BTN_RESIZE_WIN,
    VDO_BTN_FM_TRANS,
    VDO_BTN_TVOUT,
    VDO_BTN_REP_MODE,
    VDO_BTN_BALANCE,
    VDO_BTN_TIME_PLAY,
    VDO_BTN_SUBTTL_FNT,
    VDO_BTN_NUM,
};

extern const std::array<BUTTON_RES_CAP, VDO_BTN_NUM> s_ConsoleBtnResList;

/// The elements of VDOPLY.POPMENU_SHOW_FLAG.
enum VDO_MENU_FLAG : UINT {
    VDO_MENU_ATTRIBUTE,
    VDO_MENU_FILE_STEP,
    VDO_MENU_BOOKMARK,
    VDO_MENU_FIT_MODE,
    VDO_MENU_RESERVED_4,
    VDO_MENU_TVOUT,
    VDO_MENU_REPEAT,
    VDO_MENU_BALANCE,
    VDO_MENU_TIME_PLAY,
    VDO_MENU_DELETE,
    VDO_MENU_SUBTITLE_COLOR,
    VDO_MENU_FLAG_NUM,
};

/// The elements of VDOPLY.STATE_ICON_FLAG.
enum VDO_STATE_ICON_FLAG : UINT { VDO_ICON_STYLE, VDO_ICON_IN_CONSOLE, VDO_ICON_MARGIN };

/// The elements of VDOPLY.SUBTITLE_UI_PARAM: how many lines a subtitle may take, how far it stands above the
/// picture's bottom (in rows of the screen), and a percentage that is read but used nowhere else.
enum VDO_SUBTITLE_UI_PARAM : UINT { VDO_SUBTITLE_LINES, VDO_SUBTITLE_LIFT, VDO_SUBTITLE_PERCENT };

/// The elements of CONSOLE.VOLUME_STYLE: the volume bar's layout, and its extras (VOLUME_TYPE bits shifted
/// down by 4).
enum VDO_VOLUME_STYLE : UINT { VDO_VOLUME_LAYOUT, VDO_VOLUME_EXTRAS };

/// The values of VDOPLY.SUBTITLE_FLAG.
enum VDO_SUBTITLE_OSD : BYTE { VDO_SUBTITLE_NONE, VDO_SUBTITLE_GIVES_WAY, VDO_SUBTITLE_INDEPENDENT };

struct VDOPLY_UI {
    static constexpr std::size_t kMostFontDivisors = 4;

    struct {
        BYTE SUPPORT_POPMENU = 0;
        qv::CountedList<BYTE, 6> ICONBAR_ICON_LIST{};
        qv::CountedList<BYTE, 6> ICONBAR_ICON_ATLEFT{};
        std::array<WORD, 4> MULTI_COL_PARAM{};
        QV_SIZE VDO_ICON_SIZE;
        WORD VDO_ITEM_CY = 0;
        /// Not empty: the program plays the test media on the second player.
        std::string PLAY_PATH;
    } VDOLST;

    struct {
        std::array<WORD, 2> ROTATE_MODE{}; ///< by kRotateOrientation, kRotateMode
        COLORREF BKGND_CL = 0;
        qv::CountedList<BYTE, 16> ICONBAR_ICON_LIST{};
        qv::CountedList<BYTE, 16> ICONBAR_ICON_ATLEFT{};
        std::array<BYTE, VDO_MENU_FLAG_NUM> POPMENU_SHOW_FLAG{};
        BYTE POPMENU_MAX_LINE = 0;
        BYTE VDO_TVOUT_SHOW_CONSOL = 0;
        BYTE VDO_TVOUT_FIT_MODE = 0;
        LONG MSGBOX_Y = 0;
        WORD NUM_EDIT_DLG_Y = 0;
        BYTE SUPPORT_DBL_CLICK = 0;
        std::array<WORD, 3> SUBTITLE_UI_PARAM{}; ///< by VDO_SUBTITLE_UI_PARAM
        qv::CountedList<WORD, kMostFontDivisors> SUBTITLE_FONT_DIV{};
        BYTE SUBTITLE_FLAG = VDO_SUBTITLE_NONE;
        QV_RECT STATE_ICON_RECT;
        QV_SIZE STATE_ICON_SIZE;
        std::array<BYTE, 3> STATE_ICON_FLAG{}; ///< by VDO_STATE_ICON_FLAG
        QV_TXT_PARAM STATE_ICON_TXT_PARAM;
        QV_RECT FILE_ID_RECT;
        QV_TXT_PARAM FILE_ID_TXT_PARAM;
        QV_RECT FILE_NAME_RECT;
        QV_TXT_PARAM FILE_NAME_TXT_PARAM;

        std::span<const WORD> FontDivisors() const { return qv::ListValues(SUBTITLE_FONT_DIV); }
    } VDOPLY;

    /// The time bar's parts are its own.
    struct : qv::TimeProgLayout {
        QV_SIZE OSD_SIZE;
        WORD OSD_BOT_MARGIN = 0;
        QV_RECT CONSOLE_RECT;                        ///< in the overlay
        std::array<QV_RECT, VDO_BTN_NUM> BTN_RECT{}; ///< in the console, by VDO_CONSOLE_BTN
        QV_RECT TIME_PROG_RECT;
        QV_POS VOLUME_POS;
        std::array<BYTE, 2> VOLUME_STYLE{}; ///< by VDO_VOLUME_STYLE
        QV_POS VOLUME_BTN_POS;
    } CONSOLE;
};

inline VDOPLY_UI g_VdoPlyUI;

/// Set at the start when the camera is open: the player then shows the camera's recordings.
inline bool g_bCameraReview = false;

/// Fills g_VdoPlyUI from the layout file, with each value's rule applied.
void VdoPly_LoadUI(const CQV_Ini& ini);
