// The core layout, read from the skin's CoreUI.ini: one record for all processes.
// Members are named after section and key; the file says what each one means.
#pragma once

#include "core/ini/layout_types.h"

#include <array>
#include <string_view>

inline constexpr int kFontSizeCount = 20;
inline constexpr int kLastFontSize = kFontSizeCount - 1;
inline constexpr int kTopBarItemCount = 14;
/// How many of the latest keys are kept for matching key sequences.
inline constexpr int kKeyRingSize = 20;

/// The elements of a progress bar's TITLE_TXT_MARGIN: before its title, and between the title and the bar.
inline constexpr std::size_t kBeforeTitle = 0;
inline constexpr std::size_t kAfterTitle = 1;

struct CORE_UI {
    /// Long-press ticks before the first repeat, and between repeats.
    using Repeat = std::array<WORD, 2>;

    struct Common {
        /// A layout colour equal to this one stands for "none" or "the default".
        COLORREF INVALID_COLOR = RGB(255, 0, 255);
        COLORREF DEF_TXT_NOR_CL = 0;
        COLORREF DEF_TXT_FOC_CL = 0;
        COLORREF DEF_TXT_SEL_CL = 0;
        COLORREF DEF_TXT_DSBL_CL = 0;
        WORD SUBMENU_SIGN_CX = 0;
        WORD TXTSCROLL_STAY_COUNT = 0;
        BYTE ALWAYS_HAS_FOCUS = 0;
        BYTE OSD_ALIGN_MULTI_16 = 0;
        /// The elements of BKPLAY_SLEEP_MS, pauses that leave time to background music: after each pen
        /// move, frame or volume step; when a screen starts or shows again; after each file copied or
        /// moved (or picture converted); after each file deleted.
        static constexpr std::size_t kPauseEachStep = 0, kPauseOnStart = 1, kPauseAfterTransfer = 2,
                                     kPauseAfterDelete = 3;
        std::array<WORD, 4> BKPLAY_SLEEP_MS{};
    } COM;

    struct Font {
        BYTE DEF_FONT_SIZE = 0;
        WORD WIDTH_PERCENT = 0;
        std::array<WORD, kFontSizeCount> CY_LIST{};
    } FONT;

    struct Slide {
        WORD SPEED_CLBR = 0;
    } SLIDE;

    struct Gesture {
        QV_SIZE MOVE_MIN_OFFSET;
        QV_SIZE DRAG_MIN_OFFSET;
        QV_SIZE SLIDE_MIN_OFFSET;
        QV_SIZE CIRCLE_MIN_SIZE;
        QV_SIZE DBLCLK_MAX_OFFSET;
        /// The shortest and the longest time between the taps of a double tap.
        static constexpr std::size_t kShortestDoubleTap = 0, kLongestDoubleTap = 1;
        std::array<WORD, 2> DBLCLK_DELAY_MS{};
        WORD LONGPRESS_CHECK_CS = 1;
        std::array<WORD, 2> LONGPRESS_TIME_CS{};
        Repeat LONGPRESS_BUTTON{};
        Repeat LONGPRESS_PROGRESS{};
        Repeat LONGPRESS_SCROLL{};
        std::array<WORD, 4> LONGPRESS_DELETE{}; ///< counted
        WORD DRAG_MAX_SLEEP = 0;
        WORD DRAG_DECELERATION = 0;
        // Horizontal, then vertical.
        std::array<WORD, 2> DRAG_SPEED_DES{};
        std::array<WORD, 2> DRAG_PIXEL_DIV{};
        std::array<WORD, 2> DRAG_MAX_SPEED{};
    } GESTURE;

    /// Counted lists; an empty one is switched off.
    struct AccessCodes {
        using Sequence = std::array<WORD, kKeyRingSize + 1>;
        Sequence HIDE_FUNC_KEY_LIST{};
        Sequence HIDE_FUNC_KEY_LIST_TCH{};
        Sequence HIDE_FUNC_KEY_LIST_SHELF{};
        Sequence DEBUG_MODE_LIST{};
    } ACCESS_CODE;

    /// The arrays are indexed by TOPBAR_ITEM_ID.
    struct TopBar {
        std::array<DWORD, kTopBarItemCount> MAX_VALUE{};
        std::array<WORD, kTopBarItemCount> ITEM_CX{};
        std::array<BYTE, kTopBarItemCount + 1> ITEM_ORDER{}; ///< counted
        WORD TIME_12H_CX = 0;
        WORD RIGHT_MARGIN = 0;
        QV_SIZE ICON_SIZE;
        QV_TXT_PARAM TIME_TXT_PARAM;
    } TOPBAR;

    struct Window {
        WORD TITLE_BOTTOM = 0;
        /// The icon bar's height, and the gap below it.
        static constexpr std::size_t kIconBarHeight = 0, kIconBarGap = 1;
        std::array<WORD, 2> ICONBAR_CY{};
        WORD ICONBAR_BOTTOM = 0; ///< derived
        WORD TXT_MARGIN = 0;
        WORD ICONBAR_MARGIN = 0;
        QV_SIZE EXIT_BTN_SIZE;
        QV_SIZE HOME_BTN_SIZE;
        QV_TXT_PARAM TITLE_TXT_PARAM;
        QV_TXT_PARAM ICONBAR_TXT_PARAM;
        QV_SIZE ICONBAR_ICON_SIZE;
        QV_SIZE ICONBAR_ICON_PREV_SIZE;
        QV_SIZE ICONBAR_ICON_MENU_SIZE;
        QV_RECT ICONBAR_FILEID_ICON_RECT;
        WORD ICONBAR_FILEID_TXT_CX = 0;
        /// The second element of MENU_BTN_PARAM gives Chinese a menu button of its own.
        static constexpr std::size_t kChineseMenuButton = 1;
        std::array<BYTE, 2> MENU_BTN_PARAM{};
    } WINDOW;

    struct MsgBox {
        QV_SIZE SMALL_BKGND_SIZE;
        QV_SIZE LARGE_BKGND_SIZE;
        std::array<DWORD, 3> DISAPPEAR_TIME{};
        BYTE HIDE_BTN_IF_ONLY = 0;
        WORD MARGIN = 0;
        WORD GAP = 0;
        QV_SIZE BTN_SIZE;
        QV_SIZE ICON_SIZE;
        QV_TXT_PARAM TXT_PARAM;
        BYTE MIN_FONT_SIZE = 0;
        COLORREF BTN_TXT_NOR_CL = 0;
        COLORREF BTN_TXT_FOC_CL = 0;
        /// The small and the large size as the skin gives them, before they are fitted to the screen.
        std::array<QV_SIZE, 2> skinSizes{};
    } MSGBOX;

    struct SysBusy {
        WORD BEFORE_ANI_DELAY = 0;
        QV_SIZE BKGND_SIZE;
        WORD FRAME_NUM = 0;
        WORD FRAME_DELAY = 0;
    } SYSBUSY;

    // The controls.

    struct Button {
        QV_SIZE DEF_BTN_SIZE;
        BYTE DEF_USE_SYS_COLOR = 0;
        COLORREF DEF_TXT_NOR_CL = 0;
        COLORREF DEF_TXT_LIT_CL = 0;
        COLORREF DEF_TXT_LBL_CL = 0;
    } BTN;

    struct Icon {
        WORD TXT_GAP = 0;
    } ICON;

    struct Container {
        QV_SIZE MARGIN;
    } CTN;

    struct ScrollBar {
        WORD WIDTH = 0;
        WORD THUMB_MIN_CY = 0;
    } SCRBAR;

    struct ProgBar {
        QV_SIZE BTN_SIZE;
        std::array<WORD, 2> TITLE_TXT_MARGIN{}; ///< by kBeforeTitle, kAfterTitle
        WORD VALUE_CX = 0;
        QV_SIZE THUMB_SIZE;
        WORD TRACK_THICK = 0;
        WORD TITLE_CY = 0;
        BYTE SMALL_TXT_FSIZE = 0;
    } PRGBAR;

    struct TimeProg {
        ProgBar BAR; ///< starts as a copy of PRGBAR
        QV_TXT_PARAM POS_TXT_PARAM;
        QV_TXT_PARAM DUR_TXT_PARAM;
        WORD TXT_CX = 0;
    } TIMEPRG;

    struct TextSel {
        WORD POP_MIN_LINES = 0;
    } TXTSEL;

    struct Volume {
        std::array<BYTE, 2> DEF_STYLE{};
        QV_POS DEF_POS;
        QV_POS DEF_POS_V;
        QV_SIZE VOL_BTN_SIZE;
        BYTE MUTE_DISABLED = 0;
        QV_SIZE BKGND_SIZE;
        QV_SIZE BKGND_SIZE_V;
        QV_TXT_PARAM BTN_TXT_PARAM;
    } VOLUME;

    struct EditNum {
        WORD BKGND_CX = 0;
        WORD MARGIN = 0;
        WORD GAP = 0;
        WORD TITLE_CY = 0;
        WORD FIELD_CY = 0;
        WORD DIGIT_CX = 0;
        WORD KEY_CY = 0;
        BYTE KEY_FSIZE = 0;
        QV_TXT_PARAM TITLE_TXT_PARAM;
        QV_TXT_PARAM FIELD_TXT_PARAM;
    } EDITNUM;

    // The lists and the desktop's menu styles.

    struct ListCtrl {
        BYTE DRAG_FLAG = 0;
        BYTE FILL_DEF_NOR_BK = 0;
        /// The elements of ITEM_CY: the height of a row in a list, in a menu and in a compact list.
        static constexpr std::size_t kListRow = 0, kMenuRow = 1, kCompactRow = 2;
        std::array<WORD, 3> ITEM_CY{};
        /// The elements of MARGIN: at the sides, at top and bottom, left of the scroll bar and right of it.
        static constexpr std::size_t kSideMargin = 0, kTopAndBottomMargin = 1, kScrollBarGap = 2, kScrollBarRight = 3;
        std::array<WORD, 4> MARGIN{};
        WORD CONTENT_XMARGIN = 0;
        WORD ICON_XMARGIN = 0;
        WORD TEXT_XMARGIN = 0;
        COLORREF DEF_TXT_NOR_CL = 0;
        COLORREF DEF_TXT_FOC_CL = 0;
        /// The font sizes of a normal and of the focused item.
        static constexpr std::size_t kNormalFont = 0, kFocusedFont = 1;
        std::array<BYTE, 2> DEF_TXT_FSIZE{};
        /// An empty list's words: what is missing, and under it the hint how to fill it, alike in every program.
        QV_TXT_PARAM EMPTY_TXT_PARAM;
        QV_TXT_PARAM EMPTY_HINT_TXT_PARAM;
    } LSTCTL;

    struct MenuStyle {
        static constexpr int kMostFocusSteps = 49;

        BYTE SUPPORT = 0;
        static constexpr std::size_t kSelAniFrames = 0, kSelAniLastFrame = 1;
        std::array<BYTE, 2> SEL_ANI_FRAME{}; ///< frame count, final frame
        BYTE SEL_ANI_ROUND = 0;
        WORD SEL_ANI_FRAME_DELAY = 0;
        QV_TXT_PARAM NOR_TXT_PARAM;
        QV_TXT_PARAM FOC_TXT_PARAM;
        QV_TXT_PARAM SEL_TXT_PARAM;
        BYTE USE_FOC_PARAM = 0;
        BYTE FOCUS_ANI_STEP = 0;
        WORD FOCUS_ANI_DELAY = 0;
        std::array<WORD, kMostFocusSteps + 1> STEP_PERCENT{};
        BYTE DEF_FOCUS_CENTER = 0;
        DWORD AUTOROLL_COUNTDOWN = 0;
        QV_SIZE TOUCH_EXCURSION;
    } ITEMLIST, WHEEL, PHOTOBAR, ZOOMBAR;
};

/// Reads the file into the shared record and returns that; null, with the record unchanged, when it cannot be read.
CORE_UI* Core_LoadUI(std::u16string_view path);

/// The shared record.
CORE_UI* Core_GetUI();

namespace qv {

/// A pointer into shared memory that is looked up when it is used, so it is good before main() too.
template <typename T, T* (*Get)()>
struct SharedPointer {
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
};

} // namespace qv

inline constexpr qv::SharedPointer<CORE_UI, Core_GetUI> g_pCoreUI;
