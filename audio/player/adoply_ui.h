// The player's layout, read from the skin's AdoPlyUI.ini at the start; that file explains the values.
// Members are named after section and key: g_AdoPlyUI.ADOLST.FILELIST_RECT. Rectangles count from the
// window unless said otherwise.
#pragma once

#include "core/controls/time_prog_layout.h"
#include "core/ini/layout_types.h"
#include "platform/types.h"

#include <array>
#include <optional>

class CQV_Ini;

/// The buttons of the play screen's console, in the order of their rectangles.
enum ADOPLY_BTN : UINT {
    ADOPLY_BTN_POP_MENU,
    ADOPLY_BTN_PLAY,
    ADOPLY_BTN_STOP,
    ADOPLY_BTN_PREV_FILE,
    ADOPLY_BTN_SEEK_PREV,
    ADOPLY_BTN_SEEK_NEXT,
    ADOPLY_BTN_NEXT_FILE,
    ADOPLY_BTN_REP_MODE,
    ADOPLY_BTN_ABRECITE,
    ADOPLY_BTN_EQ_SET,
    ADOPLY_BTN_FM_TRANS,
    ADOPLY_BTN_NUM,
};

/// The browse kinds of the browser's class buttons.
inline constexpr std::size_t kAudioClassNum = 7;
/// The most sizes that the full-screen lyric dialog offers.
inline constexpr BYTE kLyricFontSizeMost = 5;
/// The element of ADOPLY.POPMENU_SHOW_FLAG that offers the backlight while lyrics show.
inline constexpr std::size_t kPopMenuLyricBacklight = 3;

/// The elements of ADOPLY.EQ_SUBMENU_DLG: the menu's equaliser item opens a submenu of the styles, and the
/// equaliser's own dialog is offered.
enum ADO_EQ_SUBMENU_DLG : UINT { ADO_EQ_STYLE_SUBMENU, ADO_EQ_DIALOG };
/// The elements of ADOPLY.STATE_ICON_FLAG: where the icon's text stands, the icon joins the console, its
/// margin.
enum ADO_STATE_ICON_FLAG : UINT { ADO_ICON_STYLE, ADO_ICON_IN_CONSOLE, ADO_ICON_MARGIN };
/// The elements of ADOPLY.ALBUM_ANI_PARAM: the frames of the album picture's animation, and its delay.
enum ADO_ALBUM_ANI_PARAM : UINT { ADO_ALBUM_FRAMES, ADO_ALBUM_FRAME_DELAY };
/// The elements of ADOEQSET.BTN_TAB_PARAM: the buttons stand at the tab gap, and how far they move aside.
enum ADO_BTN_TAB_PARAM : UINT { ADO_BTN_AT_TAB_GAP, ADO_BTN_OFFSET };

struct ADOPLY_UI {
    struct {
        BYTE SUPPORT_POPMENU = 0;
        BYTE DLG_BKGND_STYLE = 0;
        /// Counted lists: element 0 holds the count.
        std::array<BYTE, 7> ICONBAR_ICON_LIST{};
        std::array<BYTE, 7> ICONBAR_ICON_ATLEFT{};
        QV_RECT CLASSIFY_RECT;
        std::array<WORD, kAudioClassNum> CLS_BTN_CY{};
        WORD CLS_BTN_TXT_BEGIN = 0;
        COLORREF CLS_BTN_TXT_CL = 0;
        QV_RECT FILELIST_RECT;
        QV_RECT FILEINFO_RECT;
        QV_SIZE FILEINFO_MARGIN;
        WORD FILEINFO_ITEM_CY = 0;
        COLORREF FILEINFO_CL = 0;
        QV_SIZE CLASS_ICON_SIZE;
        BYTE MENU_SHOW_ICONBAR = 0;
        /// Above the first and below the last row of the class menu; 0 keeps the list control's own.
        WORD MENU_LIST_YMARGIN = 0;
    } ADOLST;

    struct {
        QV_SIZE BKGND_MARGIN;
        RECT CLIENT_RECT; ///< derived, from the window
        std::array<BYTE, 5> DLG_BKGND_STYLE{};
        std::array<BYTE, 12> ICONBAR_ICON_LIST{};
        std::array<BYTE, 12> ICONBAR_ICON_ATLEFT{};
        std::array<BYTE, 8> POPMENU_SHOW_FLAG{};
        std::array<BYTE, 2> EQ_SUBMENU_DLG{}; ///< by ADO_EQ_SUBMENU_DLG
        QV_RECT STATE_ICON_RECT;
        QV_SIZE STATE_ICON_SIZE;
        std::array<BYTE, 3> STATE_ICON_FLAG{}; ///< by ADO_STATE_ICON_FLAG
        QV_TXT_PARAM STATE_ICON_TXT_PARAM;
        QV_RECT FILE_ID_RECT;
        BYTE FILE_ID_ADD_CONSOLE = 0;
        BYTE FILE_ID_H_ALIGN = 0;
        QV_RECT ALBUM_PIC_RECT;
        std::array<WORD, 2> ALBUM_ANI_PARAM{}; ///< by ADO_ALBUM_ANI_PARAM
        BYTE ALBUM_DRAW_TO_BKGND = 0;
    } ADOPLY;

    struct {
        QV_RECT BKGND_RECT;
        QV_POS ITEM_POS;
        QV_SIZE ITEM_SIZE;
        QV_TXT_PARAM TXT_PARAM;
        BYTE SHOW_ID3_NAME = 0;
        BYTE DRAW_TO_BKGND = 0;
        DWORD ID3_SCROLL_TIME = 0;
    } ID3_INFO;

    struct {
        QV_RECT BKGND_RECT;
        QV_RECT LYRIC_RECT;
        BYTE FONT_SIZE = 0;
        WORD FOC_LINE_OFFSET = 0;
        std::array<LONG, 2> FIXED_CL_ID{-1, -1}; ///< by LYRIC_COLOR_ELEMENT; -1 follows the setting
        /// The skin's own shade of a lyric colour id, where the plain one reads poorly on its ground.
        std::array<std::optional<COLORREF>, 11> SHADE_CL{};
    } LYRIC;

    struct {
        QV_RECT BKGND_RECT;
        QV_RECT BAR_RECT;
        WORD BAR_NUM = 0;
        QV_SIZE BOT_SIZE;
        QV_SIZE BOT_ICON_SIZE;
        QV_SIZE TOP_ICON_SIZE;
        QV_SIZE BAR_GAP;
    } WAVEFORM;

    /// The time bar's parts are its own.
    struct : qv::TimeProgLayout {
        QV_RECT BKGND_RECT;
        std::array<BYTE, 4> ADD_TO_CONSOLE{};
        /// From the console, or from the window where the button is not added to the console.
        std::array<QV_RECT, ADOPLY_BTN_NUM> BTN_RECT{};
        QV_TXT_PARAM EQ_TXT_PARAM;
        QV_RECT TIME_PROG_RECT;
        QV_SIZE PROG_ABSIGN_SIZE;
        WORD PROG_ABSIGN_Y = 0;
        QV_POS VOLUME_POS;
        std::array<BYTE, 2> VOLUME_STYLE{};
        QV_POS VOLUME_BTN_POS;
    } CONSOLE;

    struct {
        BYTE SUPPORT = 0;
        BYTE DLG_BKGND_STYLE = 0;
        BYTE SHOW_WINDOW = 0;
        WORD XMARGIN = 0;
        BYTE FONT_SIZE_NUM = 0;
        std::array<BYTE, kLyricFontSizeMost> FONT_SIZE_LIST{};
        std::array<DWORD, kLyricFontSizeMost> YGAP_LIST{};
    } LYRIC_DLG;

    struct {
        QV_RECT CONTAINER_RECT;
        QV_POS EQ_BTN_POS;
        QV_SIZE EQ_BTN_SIZE;
        QV_SIZE EQ_BTN_GAP;
        QV_POS PROG_POS;
        QV_SIZE PROG_SIZE;
        QV_SIZE PROG_BAR_BKGND_SIZE;
        QV_SIZE PROG_BAR_SIZE;
        WORD PROG_MAX_STEP = 0;
        std::array<WORD, 2> PROG_BAR_MARGIN{};
        WORD PROG_XGAP = 0;
        QV_RECT SCALE_RECT;
        QV_RECT SCALE_TOP_RECT;
        QV_SIZE SCALE_MID_OFFSET;
        QV_SIZE SCALE_BOT_OFFSET;
        QV_RECT EQ_STYLE_TSL_RECT;
        std::array<WORD, 2> BTN_TAB_PARAM{}; ///< by ADO_BTN_TAB_PARAM
        std::array<LONG, 2> EQ_MAX_MIN{};
    } ADOEQSET;
};

inline ADOPLY_UI g_AdoPlyUI;

/// Fills g_AdoPlyUI from an open AdoPlyUI.ini. The public and core layouts must be known.
void AdoPly_ReadUI(const CQV_Ini& ini, ADOPLY_UI& ui);
