// The layout of the screens that all programs share, read from the skin's PublicUI.ini at start-up;
// that file explains the values. Members are named after section and key: g_PubUI.LCD.SIZE.
#pragma once

#include "apppub/pub/app_config.h"

#include <optional>

namespace qv {
/// The elements of COM.POPMENU_SHOW_FLAG: the entries that a skin adds to every pop-up menu.
enum MenuOption : std::size_t { kOffersExit, kOffersParent, kOffersOpen, kOffersRename, kOffersStandby };
} // namespace qv

/// The elements of a list's YMARGIN: above its first row, and below its last.
inline constexpr std::size_t kMarginAbove = 0;
inline constexpr std::size_t kMarginBelow = 1;

/// What the three layouts of the soft keypad have in common.
struct KEYPAD_UI {
    static constexpr std::size_t kMatrices = 3;

    WORD KEYPAD_CY = 0;
    std::array<QV_MATRIX, kMatrices> KEY_MATRIX{};         ///< the keys KEY_MATRIX0 to KEY_MATRIX2
    std::array<qv::FixedString<20>, kMatrices> KEY_TEXT{}; ///< a character for each key of its matrix
    QV_RECT KEY_SHIFT_RECT;
    QV_RECT KEY_BACK_RECT;
    QV_RECT KEY_CHANGE_RECT;
    QV_RECT KEY_SPACE_RECT;
    QV_RECT KEY_RETURN_RECT;
};

/// The values of COM.CONSOLE_ITEM_FOC_FLAG: whether a console's buttons take the key focus, and whether the
/// focus stays in the console when a touch lands between them.
enum CONSOLE_ITEM_FOCUS : BYTE { CONSOLE_FOCUS_NONE, CONSOLE_FOCUS_KEYS, CONSOLE_FOCUS_LASTING };

/// The elements of KEY_LOCK.SUPPORT: where the keys lock by themselves and where the lock shows a screen of
/// its own (each nowhere, only on the desktop, or everywhere), and how that screen is unlocked.
enum KeyLockSupport : std::size_t { kKeyLockWhere, kKeyLockScreenWhere, kKeyUnlockStyle };
/// The values of KEY_LOCK.SUPPORT[kKeyUnlockStyle].
enum UNLOCK_STYLE : BYTE { UNLOCK_BY_SLIDER, UNLOCK_BY_BUTTON, UNLOCK_BY_ARCH };

/// The elements of COM.MENU_DIALOG_FLAG.
enum MENU_DIALOG_FLAG_ELEMENT : UINT {
    MENU_DIALOG_SCROLL_BAR_ALWAYS, ///< non-zero: a menu shows its scroll bar also when all its items fit
    MENU_DIALOG_ONE_TAP,           ///< non-zero: one tap chooses an item, a double tap is not needed
};
/// The elements of COM.LIST_DIALOG_FLAG.
enum LIST_DIALOG_FLAG_ELEMENT : UINT {
    LIST_DIALOG_FRAME_FIRST = 1, ///< non-zero: a list screen shows its frame first and fills its list after
};

/// COM.NO_TOUCH_PARAM[kWithoutTouch] is non-zero on a device without touch: frames go without touch buttons.
inline constexpr std::size_t kWithoutTouch = 0;
/// The elements of COM.DLG_BKGND_MARGIN: a dialog's margins at the left, top, right and bottom.
enum DialogMargin : std::size_t { kDialogLeft, kDialogTop, kDialogRight, kDialogBottom };
/// The elements of TEXT_DISP.BKGND_MARGIN: beside the text, above and below it, before the scroll bar
/// and after it.
enum TextMargin : std::size_t { kBesideText, kAboveAndBelowText, kBeforeTextScrollBar, kAfterTextScrollBar };
/// The elements of EBOOK_LIST.SUPPORT: non-zero for a shelf of books beside the desktop and for one of
/// videos, and n where a swipe towards the shelf takes hold after 1/n of the screen's width.
enum ShelfSupport : std::size_t { kBookShelf, kVideoShelf, kShelfSwipeShare };
/// The elements of COM.TVOUT_SCREEN_ZOOM_PER: by how many per cent a video shrinks on HDMI and on composite TV-out.
enum TvOutZoom : std::size_t { kHdmiZoom, kTvOutZoom };
/// The elements of POPMENU.DEF_WIDTH: the width of a menu in a dialog and on an overlay.
enum PopMenuWidth : std::size_t { kMenuInDialog, kMenuOnOverlay };
/// The elements of SYSMNG.TAB_BTN_CY: the heights of the first, of a middle and of the last tab.
enum TabPlace : std::size_t { kTopTab, kMiddleTab, kBottomTab };

struct PUB_UI {
    static constexpr BYTE kNoClock = 255;     ///< KEY_LOCK.CLOCK_TYPE
    static constexpr BYTE kIconBarAlways = 2; ///< COM.ICONBAR_SHOW_FLAG

    struct {
        QV_POS POS;
        QV_SIZE SIZE;
        QV_SIZE TVOUT_SIZE;
        std::array<WORD, 2> DEF_ROTATE_MODE{}; ///< by kRotateOrientation, kRotateMode
        ::RECT RECT;                           ///< derived: the size, at 0, 0
    } LCD;

    struct {
        std::array<WORD, 2> NO_TOUCH_PARAM{}; ///< from kWithoutTouch on
        APP_ID_LIST_DATA TOUCH_NEEDED_APP_ID{};
        BYTE WIZARD_FLAG = 0;
        BYTE CONSOLE_ITEM_FOC_FLAG = 0;
        BYTE OSD_ONLY_FOR_CONSOLE = 0;
        BYTE ICONBAR_SHOW_FLAG = 0;
        BYTE ICONBAR_SHOW_FILENAME = 0;
        std::array<BYTE, 5> POPMENU_SHOW_FLAG{}; ///< by qv::MenuOption
        BYTE LONGPRESS_POPMENU = 0;
        WORD DSKTP_PIC_NUM = 0;
        WORD DSKTP_PIC_SHOW_NAME = 0;
        WORD DSKTP_PIC_DEEP = 0; ///< bytes per pixel: 2 or 3
        BYTE DLG_BKGND_STYLE = 0;
        std::array<BYTE, 4> DLG_BKGND_MASK_ALPHA{};
        std::array<WORD, 4> DLG_BKGND_MARGIN{}; ///< by DialogMargin
        BYTE EXIT_CAM_SWITCH_KEY = 0;
        BYTE MULTI_MENU_LEVEL = 0;
        std::array<BYTE, 2> MENU_DIALOG_FLAG{}; ///< by MENU_DIALOG_FLAG_ELEMENT
        std::array<BYTE, 2> LIST_DIALOG_FLAG{}; ///< by LIST_DIALOG_FLAG_ELEMENT
        BYTE BKPLAY_POP_VOLDLG = 0;
        QV_RECT BRAND_NAME_RECT;
        COLORREF TVOUT_BKGND_CL = 0;
        std::array<BYTE, 2> TVOUT_SCREEN_ZOOM_PER{}; ///< by TvOutZoom
        qv::FixedString<16> REPEAT_MODE_CAP;
    } COM;

    struct {
        WORD TIMEOUT = 0;
        WORD WIDTH = 0;
        COLORREF CURSOR_CL = 0;
    } CURSOR;

    struct {
        qv::FixedPath ALARM_TONE_DEF_PATH;
        qv::FixedPath KEY_TONE_DEF_PATH;
        qv::FixedPath POWEROFF_ANI_MANUF_PATH;
        qv::FixedPath POWEROFF_ANI_DEF_PATH;
    } DEF_PUBPATH;

    struct {
        WORD BKGND_COLOR_ID = 0;
        WORD FONT_COLOR_ID = 0;
        BYTE FONT_SIZE = 0;
    } DICT_EXP;

    struct {
        std::array<BYTE, 3> SUPPORT{}; ///< by ShelfSupport
        BYTE COLUMN_NUM = 0;
        WORD XMARGIN = 0;
        std::array<WORD, 2> YMARGIN{}; ///< by kMarginAbove, kMarginBelow
        WORD CONTENT_YMARGIN = 0;
        QV_SIZE TXT_BK_SIZE;
        WORD TXT_XMARGIN = 0;
        QV_TXT_PARAM TXT_PARAM;
        WORD TXT_MAX_LEN = 0;
    } EBOOK_LIST;

    struct {
        WORD BKGND_COLOR_ID = 0;
        WORD FONT_COLOR_ID = 0;
        /// The skin's own field and text, in place of the table's rows.
        std::optional<COLORREF> BKGND_CL;
        std::optional<COLORREF> FONT_CL;
        BYTE FONT_SIZE = 0;
        WORD SCRBAR_MINCY = 0;
        DWORD EDIT_MAX_LEN = 0;
        /// A name or a word is typed into a field of one line, with a hint beneath it.
        COLORREF LINE_FIELD_CL = RGB(255, 255, 255);
        COLORREF LINE_EDGE_CL = RGB(128, 128, 128);
        COLORREF LINE_HINT_CL = RGB(128, 128, 128);
    } EDITOR;

    KEYPAD_UI EDITOR_ENGLISH;

    struct : KEYPAD_UI {
        QV_RECT KEY_INSERT_RECT;
        QV_RECT INPUT_BKGND_RECT;
        QV_RECT CHN_TXT_RECT;
        QV_RECT PY_TXT_RECT;
        QV_RECT PREV_BTN_RECT;
        QV_RECT NEXT_BTN_RECT;
        QV_TXT_PARAM CHN_TXT_PARAM;
        QV_TXT_PARAM PY_TXT_PARAM;
        WORD CHN_XGAP = 0;
    } EDITOR_PINYIN;

    struct : KEYPAD_UI {
        QV_RECT KEY_POINT_RECT;
        QV_RECT KEY_XLINE_RECT;
        QV_RECT KEY_COM_RECT;
        QV_RECT KEY_OTHER_RECT;
        qv::FixedString<20> KEY_OTHER_TEXT;
    } EDITOR_SYMBOL;

    struct {
        WORD MOVE_LEN = 0;
        DWORD POINT_MAX_NUM = 0;
        BYTE DRAW_WITH_IMG = 0;
        WORD DRAW_END_TIMEOUT = 0;
    } HANDWRITING;

    struct {
        QV_SIZE TYPE_ICON_SIZE;
        std::array<DWORD, 15> TYPE_ICON_OFFSET{};
        BYTE MENU_ICON_ATLEFT = 0;
        BYTE PREV_ICON_ATLEFT = 0;
        BYTE EXIT_AT_ROOTDIR = 0;
        BYTE TREAT_EXIT_AS_PREV = 0;
    } FILMNG;

    struct {
        std::array<BYTE, 3> SUPPORT{}; ///< by KeyLockSupport
        BYTE DLG_BKGND_STYLE = 0;
        BYTE ENABLE_CAMERA = 0;
        std::array<BYTE, 2> VOLUME_FLAG{};
        BYTE USE_BKGND_PIC = 0;
        std::array<DWORD, 2> QUICK_STANDBY_TIME{};
        DWORD CANCEL_UNLOCK_TIMEOUT = 0;
        QV_RECT DLG_RECT;
        BYTE CLOCK_TYPE = kNoClock;
        QV_POS CLOCK_POS;
        QV_RECT PROG_RECT;
        QV_SIZE PROG_BAR_SIZE;
        std::array<WORD, 2> PROG_BAR_MARGIN{}; ///< of the slider's track, at its start and at its end
        QV_TXT_PARAM PROG_TXT_PARAM;
        WORD PROG_TXT_BEGIN = 0;
        WORD PROG_BAR_SLIDESPEED = 0;
        std::array<WORD, 2> PROG_UNLOCK_CX_BUF{};
        QV_RECT UNLOCK_BTN_RECT;
        qv::FixedString<16> UNLOCK_KEY;
    } KEY_LOCK;

    struct {
        QV_RECT ARCH_RECT;
        QV_POS CENTER;
        QV_POS START_POS;
        QV_POS UNLOCK_POS;
        DWORD RANGE = 0;
        QV_SIZE BAR_SIZE;
        DWORD BAR_SLIDESPEED = 0;
        DWORD SHOW_UNLOCK_SLEEP_TIME = 0;
        LONG OFFSET = 0;
    } KEY_LOCK_ARCH;

    struct {
        DWORD CONSOLE_HIDE_CD = 0;
        std::array<DWORD, 3> CONSOLE_TRANS_CL{};
        WORD CONSOLE_ALPHA_CONST = 0;
        WORD CONSOLE_FADE_COUNT = 0;
        WORD CONSOLE_FADE_DELAY = 0;
        QV_POS POPMENU_POS;
        WORD POPMENU_X_V = 0;
        BYTE POPMENU_MIN_LINE = 0;
        BYTE POPMENU_WITH_OSD = 0;
        BYTE HIDE_OSD_BY_ESC = 0;
    } OSD;

    struct {
        std::array<WORD, 2> DEF_WIDTH{}; ///< by PopMenuWidth
        QV_POS DEF_POS;
        LONG DEF_X_V = 0;
        LONG DEF_Y = 0; ///< derived: DEF_POS.y
        WORD ITEM_CY = 0;
        std::array<WORD, 4> XMARGIN{}; ///< left, right, before the scroll bar, after it: as LISTCTRL_MARGINS
        std::array<WORD, 2> YMARGIN{}; ///< by kMarginAbove, kMarginBelow
        WORD CONTENT_XMARGIN = 0;
        WORD ICON_XMARGIN = 0;
        WORD TEXT_XMARGIN = 0;
        QV_SIZE ICON_SIZE;
        WORD MIN_LINENUM = 0;
        DWORD DISAPPEAR_TIME = 0;
        BYTE AUTO_POP_SUBMENU = 0;
        BYTE POP_KEY = 0;
        COLORREF TXT_NOR_CL = 0;
        COLORREF TXT_FOC_CL = 0;
    } POPMENU;

    struct {
        QV_RECT TXT_RECT;
        WORD LINE_LEN = 0;
        QV_SIZE CROSS_MARGIN; ///< includes LINE_LEN
        WORD MAX_OFFSET = 0;
        WORD MAX_ERRORCOUNT = 0;
        COLORREF BKGND_CL = 0;
        COLORREF TXT_CL = 0;
        COLORREF PROGRESS_CL = 0; ///< the count of crosses
        COLORREF CROSS_CL = 0;
    } SCRN_CLBR;

    struct {
        qv::CountedList<BYTE, 4> TYPE_LIST{};
        BYTE DSKTP_ONLY = 0;
    } SCREEN_SAVER;

    struct {
        QV_SIZE SIZE;
        QV_SIZE BKGND_OFFSET;
        QV_RECT DATE_RECT;
        QV_RECT TIME_RECT;
        QV_RECT WEEK_RECT;
        QV_RECT AMPM_RECT;
        BYTE AMPM_HIDE_IF_24H = 0;
        WORD TIME_COLON_CX = 0;
        std::array<BYTE, 3> DATE_TIME_FROM_IMAGE{};
        std::array<BYTE, 2> DATE_FORMAT{};
        QV_TXT_PARAM DATE_TXT_PARAM;
        QV_TXT_PARAM TIME_TXT_PARAM;
        QV_TXT_PARAM WEEK_TXT_PARAM;
        QV_TXT_PARAM AMPM_TXT_PARAM;
        std::array<WORD, 2> STEP_LEN{};
        DWORD TIME_OUT = 0;
    } SCRNSV_DGTCLK;

    struct {
        QV_RECT RECT;
        QV_SIZE BKGND_OFFSET;
        QV_RECT DATE_RECT;
        QV_RECT WEEK_RECT;
        BYTE DATE_FROM_IMAGE = 0;
        std::array<BYTE, 2> DATE_FORMAT{};
        QV_POS HAND_CENTER; ///< includes BKGND_OFFSET
        QV_SIZE HAND_CENTER_MAGIN;
        WORD HAND_CENTER_THICK = 0;
        QV_TXT_PARAM DATE_TXT_PARAM;
        QV_TXT_PARAM WEEK_TXT_PARAM;
        qv::CountedList<WORD, 10> ANI_Y_LIST{};
        std::array<BYTE, 9> ANI_FRAME_LIST{}; ///< frames between the positions of ANI_Y_LIST
        DWORD TIME_OUT = 0;
    } SCRNSV_HANDCLK;

    struct {
        WORD BUBBLE_NUM = 0;
        BYTE MASK_TRAN_VALUE = 0;
        std::array<WORD, 2> STEP_LEN{};
        DWORD TIME_OUT = 0;
    } SCRNSV_BUBBLE;

    struct {
        BYTE DRAG_FLAG = 0;
        std::array<WORD, 4> BKGND_MARGIN{}; ///< by TextMargin
        std::array<WORD, 20> HOR_YGAP_LIST{};
        std::array<WORD, 20> VER_YGAP_LIST{};
        qv::FixedString<200> COMMON_STR_LIST;
        BYTE SUPPORT_PAGE_EFFECT = 0;
        BYTE PE_PAGE_EFFECT_STEP = 0;
        DWORD PE_AXIS_LINE_NUM = 0;
        DWORD PE_EDGE_LINE_NUM = 0;
        BYTE PE_TURN_OVER_COLOR_DEG = 0;
        BYTE PE_SHADOW_LINE_COLOR_DEG = 0;
        COLORREF PE_TURN_OVER_COLOR = 0;
        COLORREF PE_SHADOW_LINE_COLOR = 0;
    } TEXT_DISP;

    struct {
        QV_SIZE BKGND_MARGIN;
        RECT CLIENT_RECT; ///< derived
        BYTE DLG_BKGND_STYLE = 0;
        COLORREF DEF_LABEL_CL = 0;
        QV_POS TAB_POS; ///< on the screen
        WORD TAB_BTN_CX = 0;
        WORD TAB_BTN_TXT_BEGIN = 0;
        std::array<WORD, 3> TAB_BTN_CY{}; ///< by TabPlace
        WORD TAB_BTN_RMARGIN = 0;
        COLORREF TAB_TXT_NOR_CL = 0;
        COLORREF TAB_TXT_FOC_CL = 0;
        QV_SIZE CTN_MARGIN;
        QV_SIZE CTN_SIZE;
        QV_SIZE CTN_BTN_SIZE;
        WORD CTN_BTN_XGAP = 0; ///< includes the width of a button
        QV_POS ITEM_POS;
        WORD ITEM_TXT_BEGIN = 0;
        WORD ITEM_CY = 0;
        WORD TXT_ITEM_CY = 0;
        WORD ITEM_YGAP = 0;
        QV_SIZE BTN_GAP;     ///< unless 0, includes the size of a button
        QV_SIZE BTN_GAP_TAB; ///< likewise
        QV_SIZE BTN_END_MARGIN;
        RECT TAB_BTN_RECT;       ///< derived
        WORD TAB_BTN_BOTTOM = 0; ///< derived
        QV_POS CTN_POS;          ///< derived
        RECT CTN_RECT;           ///< derived
        RECT CTN_TAB_RECT;       ///< derived
        WORD ITEM_TXT_X = 0;     ///< derived: a row's width, title and value
        WORD BTN_Y = 0;          ///< derived
        WORD BTN_X = 0;          ///< derived
        WORD BTN_BAR_CY = 0;     ///< derived
        BYTE RESET_SLEEP_TIME_FLAG = 0;
    } SYSMNG;

    struct {
        BYTE AUTO_CONNECT = 0;
    } USB_CONNECT;
};

extern PUB_UI& g_PubUI;

/// The text editor's field and text: the skin's own colours where its layout gives them, else the rows of the
/// colour table that it names.
COLORREF EditorBkgndColor();
COLORREF EditorFontColor();
