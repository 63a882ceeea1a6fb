// The picture browser's layout, read from the skin's PicBrwUI.ini at the start; that file explains the
// values. Members are named after section and key: g_PicBrwUI.PICLST.PIC_COLUMN_NUM.
#pragma once

#include "apppub/pub/hardware/device_types.h"
#include "core/controls/button.h"
#include "core/ini/layout_types.h"

#include <array>

class CQV_Ini;

/// The rows of the viewer's console, in the order of its layout's keys.
enum PICVIEW_BTN : UINT {
    PICVIEW_BTN_POP_MENU,
    PICVIEW_BTN_EXIT,
    PICVIEW_BTN_PREV_FILE,
    PICVIEW_BTN_PLAY,
    PICVIEW_BTN_NEXT_FILE,
    PICVIEW_BTN_ZOOM_IN,
    PICVIEW_BTN_ZOOM_OUT,
    PICVIEW_BTN_ADOPLY,
    PICVIEW_BTN_ROTATE,
    PICVIEW_BTN_WALLPAPER,
    PICVIEW_BTN_SETTING,
    PICVIEW_BTN_NUM,
};

/// The elements of PICBRW.POPMENU_SHOW_FLAG.
enum PICVIEW_MENU_FLAG : UINT {
    PICVIEW_MENU_ATTRIBUTES = 0,
    PICVIEW_MENU_PREV_NEXT = 1,
    PICVIEW_MENU_DELETE = 2,
    PICVIEW_MENU_WALLPAPER = 3,
    PICVIEW_MENU_TRANSITIONS = 5,
    PICVIEW_MENU_TVOUT = 6,
};

/// The elements of PICLST.PIC_SHOW_FLAG.
enum PIC_SHOW_FLAG_ELEMENT : UINT {
    PIC_SHOW_FOLDERS_IN_GRID, ///< non-zero: folders are laid out in the thumbnail grid too
    PIC_SHOW_ROW_STYLE,       ///< the list's icon-above style, and 1: the rows it asks for are drawn here
    PIC_SHOW_UI_SELECTION,    ///< non-zero: the selection background comes from the skin's folder
};

/// The element of PICBRW.PIC_DISP_PARAM that the viewer reads: how far a key pans a zoomed picture, in percent
/// of the screen.
inline constexpr std::size_t kPanStepPercent = 5;

struct PICBRW_UI {
    struct {
        BYTE SUPPORT_POPMENU = 0;
        COLORREF BKGND_CL = 0;
        std::array<BYTE, 7> ICONBAR_ICON_LIST{};
        std::array<BYTE, 7> ICONBAR_ICON_ATLEFT{};
        std::array<BYTE, 3> PIC_SHOW_FLAG{}; ///< by PIC_SHOW_FLAG_ELEMENT
        BYTE PIC_LIST_POPMENU_SHOW = 0;
        SHORT PIC_XMARGIN = 0;
        QV_SIZE PIC_SIZE;
        SHORT PIC_ITEM_CY = 0;
        SHORT PIC_COLUMN_NUM = 0;
        SHORT PIC_BUFFER_LINE = 0;
        SHORT PIC_PREV_BUF_LINE = 0;
    } PICLST;

    struct {
        std::array<WORD, 2> ROTATE_MODE{}; ///< by kRotateOrientation, kRotateMode
        COLORREF BKGND_CL = 0;
        COLORREF WALLPAPER_BKGND_CL = 0;
        COLORREF TXT_CL = 0;
        COLORREF INDICATOR_CL = 0;
        std::array<BYTE, 12> ICONBAR_ICON_LIST{};
        std::array<BYTE, 12> ICONBAR_ICON_ATLEFT{};
        std::array<BYTE, 7> POPMENU_SHOW_FLAG{};
        BYTE POPMENU_MAX_LINE = 0;
        BYTE PIC_TVOUT_SHOW_CONSOL = 0;
        LONG MSGBOX_Y = 0;
        BYTE SUPPORT_DBL_CLICK = 0;
        std::array<WORD, 2> AUTO_ZOOM_ANI_PARAM{}; ///< steps, milliseconds between them
        BYTE FILE_DELETE_FLAG = 0;
        std::array<WORD, 2> PIC_MEM_PARAM{};
        std::array<BYTE, 6> PIC_DISP_PARAM{}; ///< [kPanStepPercent]
        QV_RECT STATE_ICON_RECT;
        QV_SIZE STATE_ICON_SIZE;
        std::array<BYTE, 3> STATE_ICON_FLAG{};
        QV_TXT_PARAM STATE_ICON_TXT_PARAM;
        QV_RECT PIC_SIZE_RECT;
        QV_TXT_PARAM PIC_SIZE_TXT_PARAM;
        QV_RECT FILE_ID_RECT;
        QV_TXT_PARAM FILE_ID_TXT_PARAM;
        QV_RECT FILE_NAME_RECT;
        QV_TXT_PARAM FILE_NAME_TXT_PARAM;
        BYTE PIC_FING_TIPS_DELIMIT = 0;
    } PICBRW;

    struct {
        QV_SIZE OSD_SIZE;
        SHORT OSD_BOT_MARGIN = 0;
        QV_RECT CONSOLE_RECT;
        std::array<QV_RECT, PICVIEW_BTN_NUM> BTN_RECT{};
        QV_RECT ZOOM_BKGND_RECT;
        QV_SIZE ZOOM_BAR_SIZE;
        std::array<WORD, 2> ZOOM_BAR_MARGIN{};
        QV_SIZE ZOOM_BTN_SIZE;
    } CONSOLE;
};

inline PICBRW_UI g_PicBrwUI;

/// The console's buttons, by the keys of their rectangles; the frame's icon bar takes its buttons from here too.
extern const std::array<BUTTON_RES_CAP, PICVIEW_BTN_NUM> PICVIEW_BTN_TABLE;

/// Reads the whole layout afresh; every key that is missing stays 0. `touch` is whether the device
/// takes touches, `touchless` whether the skin has a mode for devices without them.
void PicBrw_ReadUI(const CQV_Ini& ini, bool touch, bool touchless, bool reviewMode);
/// The same with the device's and the skin's configuration, for the program's start.
void PicBrw_LoadUI(const CQV_Ini& ini);
