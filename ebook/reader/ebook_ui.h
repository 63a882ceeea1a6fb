// The reader's layout, read from the skin's EBookUI.ini at the start; that file explains the values.
// Members are named after section and key: g_EBookUI.EBKDSP.USE_OSD_STYLE.
#pragma once

#include "apppub/pub/app_config.h"
#include "apppub/pub/hardware/device_types.h"
#include "core/controls/button.h"
#include "core/ini/layout_types.h"

#include <array>
#include <vector>

class CQV_Ini;

/// The elements of EBKDSP.PDF_MEM_PARAM that the PDF decoder takes: its memory in megabytes, and the
/// longest side in pixels of a page's picture.
enum PDF_MEM_PARAM_ID : std::size_t { PDF_MEM_ARENA_MEGABYTES = 0, PDF_MEM_LONGEST_SIDE = 3 };

/// EBKLST.LIST_CX_PER of a list across the whole screen.
inline constexpr WORD kWholeListWidth = 100;

/// The rows of CONSOLE_BTN_TABLE. The last one serves only in an icon bar.
enum CONSOLE_BTN : UINT {
    CONSOLE_BTN_POP_MENU,
    CONSOLE_BTN_EXIT,
    CONSOLE_BTN_ROTATE,
    CONSOLE_BTN_PREV_FILE,
    CONSOLE_BTN_PREV_PAGE,
    CONSOLE_BTN_NEXT_PAGE,
    CONSOLE_BTN_NEXT_FILE,
    CONSOLE_BTN_ZOOM_IN,
    CONSOLE_BTN_ZOOM_OUT,
    CONSOLE_BTN_BOOKMARK,
    CONSOLE_BTN_OPEN_BM,
    CONSOLE_BTN_SAVE_BM,
    CONSOLE_BTN_ADOPLY,
    CONSOLE_BTN_GOTO,
    CONSOLE_BTN_SETTING,
    CONSOLE_BTN_PREDIR,
    CONSOLE_BTN_NUM = CONSOLE_BTN_PREDIR,
};

extern const std::array<BUTTON_RES_CAP, CONSOLE_BTN_NUM + 1> CONSOLE_BTN_TABLE;

/// The elements of EBKDSP.POPMENU_SHOW_FLAG.
enum EBOOK_MENU_FLAG : UINT {
    EBOOK_MENU_FILE_STEP = 1,
    EBOOK_MENU_SLIDE_TURN,
    EBOOK_MENU_TURN_ANIMATION,
    EBOOK_MENU_ROTATE,
    EBOOK_MENU_BOOKMARKS,
    EBOOK_MENU_GOTO,
    EBOOK_MENU_SETTING,
    EBOOK_MENU_DELETE,
    EBOOK_MENU_BRIGHTNESS,
    EBOOK_MENU_FONT_SIZE,
    EBOOK_MENU_FLAG_NUM,
};

/// The elements of PAGE_FSIZE: the page number's font on one line, on two lines, and in the text display.
enum PageFont : std::size_t { kOneLinePageFont, kTwoLinePageFont, kTextDispPageFont };

struct EBOOK_UI {
    template <std::size_t Capacity>
    struct IconBar {
        qv::CountedList<BYTE, Capacity> ICONBAR_ICON_LIST{};
        /// Counted too; its values run beside those of the list.
        qv::CountedList<BYTE, Capacity> ICONBAR_ICON_ATLEFT{};

        std::span<const BYTE> LeftFlags() const { return qv::ListValues(ICONBAR_ICON_ATLEFT); }
    };

    struct Console {
        QV_SIZE OSD_SIZE;
        WORD OSD_BOT_MARGIN = 0;
        QV_RECT CONSOLE_RECT;                            ///< in the overlay
        std::array<QV_RECT, CONSOLE_BTN_NUM> BTN_RECT{}; ///< in the console
        std::array<LONG, CONSOLE_BTN_NUM + 1> PDF_READ_BTN_X{};
    };

    struct : IconBar<9> {
        WORD LIST_CX_PER = 0; ///< percent of the screen's width; kWholeListWidth leaves no room for a preview
        BYTE SUPPORT_POPMENU = 0;
        DWORD PREV_CHAR_NUM = 0;
        std::array<WORD, 4> MULTI_COL_PARAM{};
    } EBKLST;

    struct : IconBar<3> {
        DWORD EPUB_UNZIP_MAX_NUM = 0;
    } EPUBLST;

    struct : IconBar<16> {
        BYTE USE_OSD_STYLE = 0;
        std::array<WORD, 2> ROTATE_MODE{}; ///< by kRotateOrientation, kRotateMode
        qv::CountedList<BYTE, 4> ROTATE_DEGREE_LIST{};
        std::array<BYTE, EBOOK_MENU_FLAG_NUM> POPMENU_SHOW_FLAG{};
        BYTE SUPPORT_EDICT = 0;
        std::array<WORD, 4> PDF_MEM_PARAM{};
        std::array<BYTE, 6> PDF_DISP_PARAM{};
        COLORREF PDF_BKGND_CL = 0; ///< around the page, also where the bars stand while they are hidden
        DWORD MAX_DEC_LINE_NUM = 0;
        DWORD MAX_DEC_BUF_LEN = 0;    ///< in characters, once loaded
        DWORD MAX_EPUB_FILE_SIZE = 0; ///< in bytes, once loaded
        BYTE POPMENU_MAX_LINE = 0;
        LONG MSGBOX_Y = 0;
        WORD NUM_EDIT_DLG_Y = 0;
        BYTE SHOW_SCROLL_BAR = 0;
        WORD PAGE_MIN_DELAY = 0;
        DWORD DEC_BLOCK_SIZE = 0;
        WORD DEC_PREV_LINES = 0;
        std::vector<WORD> REPLACE_WORDS;
        qv::CountedList<WORD, 4> CODE_PAGE_LIST{};
        WORD PAGE_FLAG = 0;
        std::array<WORD, 2> PAGE_RMARGIN{}; ///< upright, turned
        QV_SIZE PAGE_SIZE;
        QV_SIZE PAGE_SIZE_V;
        std::array<BYTE, 3> PAGE_FSIZE{}; ///< by PageFont
        BYTE PAGE_H_ALIGN = 0;
        BYTE JUMP_NUMBER_LEN = 0;
        WORD PAGE_SLEEP_TIME = 0;
    } EBKDSP;

    Console CONSOLE;
    Console CONSOLE_V;

    struct {
        QV_RECT CTN_RECT;     ///< in the window, once loaded
        QV_RECT PREVIEW_RECT; ///< likewise
        WORD ITEM_TXT_BEGIN = 0;
        BYTE BKGND_PIC_NUM = 0;
        /// These two have an element for each FONT_SIZE_ID, and never none.
        std::vector<BYTE> FONT_SIZE_LIST;
        std::vector<DWORD> READ_BLOCK_SIZE;
        std::array<BYTE, 5> TRANSPARENCY_LIST{};
        DWORD RELOAD_MIN_SIZE = 0;
        WORD ITEM_CX = 0; ///< derived
    } EBKSET;
};

inline EBOOK_UI g_EBookUI;

/// The program runs as the notebook.
inline bool g_NotebookMode = false;

/// Fills g_EBookUI. The public layout and g_NotebookMode must be known.
void EBook_LoadUI(const CQV_Ini& ini);
