// The layout of the desktop and of the dialogs that run inside it, read from the skin's MainUI.ini;
// that file explains the values. Members are named after section and key: g_MainUI.MAGIC.RECT.
#pragma once

#include "apppub/pub/app_config.h"

/// The values of DSKTP_STYLE.ID_LIST.
enum DSKTP_STYLE_KIND : BYTE {
    DSKTP_STYLE_ICON_GRID,
    DSKTP_STYLE_ZOOMBAR,
    DSKTP_STYLE_PHOTOBAR,
    DSKTP_STYLE_WHEEL,
    DSKTP_STYLE_ITEMLIST,
    /// A grid of one icon, which opens the list of programs.
    DSKTP_STYLE_SINGLE_ICON,
    DSKTP_STYLE_KIND_NUM,
};

/// The values of DSKTP.ICONBAR_ICON_LIST.
enum DSKTP_ICONBAR_ICON : BYTE { DSKTP_ICON_MENU, DSKTP_ICON_SKIN, DSKTP_ICON_STYLE, DSKTP_ICON_TOOL };

// The elements of the flag arrays.
enum { TOOL_CREATED_LATE, TOOL_IN_BKGND, TOOL_SHOWS_SECONDS, TOOL_DRAGGABLE, TOOL_TOGGLES, TOOL_HIDES_ON_SELECT };
enum { MAGIC_FIRST_FOCUS, MAGIC_KEEPS_FOCUS, MAGIC_SINGLE_TAP, MAGIC_ONLY_VOLUME_KEYS, MAGIC_SCROLLS };

struct MAIN_UI {
    static constexpr std::size_t kMaxStyles = 6;
    static constexpr std::size_t kMaxFrames = 20;
    static constexpr std::size_t kMaxPageItems = 30;
    static constexpr std::size_t kDegreeLists = 16;

    using Name = qv::FixedString<16, char>;
    /// The first and the last icon frame.
    using FrameRange = std::array<BYTE, 2>;
    static constexpr std::size_t kFirstFrame = 0, kLastFrame = 1;
    /// The elements of an ANI_DELAY_CS: the delay before the second frame, and that before each further one.
    static constexpr std::size_t kFirstFrameDelay = 0, kNextFrameDelay = 1;
    /// The elements of the zoom bar's ICON_X_MARGIN: the margin at each side and the gap between icons.
    static constexpr std::size_t kSideMargin = 0, kIconGap = 1;
    /// The elements of a bar's TOP_MARGIN: the tops of the text's background, of the text and of the
    /// selection's animation (the photo bar has the first two).
    static constexpr std::size_t kTextBkgndTop = 0, kTextTop = 1, kSelAniTop = 2;
    template <typename T>
    using PerStyle = std::array<T, kMaxStyles>;
    /// A device of one menu style keeps its settings in the first element of each PerStyle.
    static constexpr std::size_t kFirstStyle = 0;
    /// DSKTP.MAINMENU_ANI_PARAM[kExitButton] non-zero gives the frame an exit button; the rest animates the menu.
    static constexpr std::size_t kExitButton = 0;
    /// The elements of DSKTP_PLAYER.TXT_FSIZE: the font sizes of the song's name and of its time.
    static constexpr std::size_t kNameFont = 0, kTimeFont = 1;
    /// The elements of the express tool's TXT_FSIZE and ANI_PARAM: the font sizes of its title and of its
    /// list; the frames of its slide and the milliseconds of each.
    static constexpr std::size_t kTitleFont = 0, kListFont = 1;
    static constexpr std::size_t kSlideFrames = 0, kSlideFrameMs = 1;
    /// The elements of the zoom bar's ICON_BOT_MARGIN: below the icons, and below an icon drawn alone.
    static constexpr std::size_t kIconBottom = 0, kLoneIconBottom = 1;
    /// The elements of APPLIST_FLAG: the focus stays where it was; the grid scrolls.
    static constexpr std::size_t kAppListKeepsFocus = 0, kAppListScrolls = 1;

    struct {
        BYTE SUPPORT_CHG_MAINMENU = 0;
        BYTE SUPPORT_POPMENU = 0;
        BYTE SUPPORT_VOLUME_KEY = 0;
        DWORD APP_MAX_MEMORY = 0; ///< in bytes, once loaded
        DWORD SLEEP_BEFORE_FREE_MEM = 0;
        std::array<BYTE, 4> DLG_BKGND_STYLE{}; ///< behind the screen, the menu, the widget, the storage gauge
        qv::CountedList<BYTE, 4> ICONBAR_ICON_LIST{};
        std::array<BYTE, 4> ICONBAR_ICON_ATLEFT{}; ///< runs beside the icons
        std::array<BYTE, 3> POPMENU_SHOW_FLAG{};
        Name TOOLLIST_INDEX;
        Name TOOLBOX_CAPTION;
        LONG WINDOW_Y = 0;
        std::array<BYTE, 6> WINDOW_INFO_FLAG{};
        QV_RECT BRAND_RECT;
        std::array<BYTE, 5> MAINMENU_ANI_PARAM{}; ///< from kExitButton on
        WORD ICONBAR_ICON_RIGHT = 0;
        qv::CountedList<WORD, 60> ICON_APP_ID{};
        BYTE ICON_FRAME_NUM = 0;
        std::array<WORD, kMaxFrames> ICON_XMARGIN{};
        std::array<WORD, kMaxFrames> ICON_YMARGIN{};
        std::array<WORD, 2> ICON_ANI_DELAY_CS{}; ///< by kFirstFrameDelay, kNextFrameDelay
        WORD MAX_ITEM_PER_PAGE = 0;
        WORD AUTO_RUN_APP_ID = 0;
        BYTE AUTO_CHECK_CAMERA = 0;
        DWORD UNFOCUS_COUNTDOWN = 0;
        BYTE CHG_BKGND_BY_GESTURE = 0;
        BYTE DSKTP_USED_IMAGE_FACTORY = 0;
        DWORD MPIR_FLAG = 0;
    } DSKTP;

    struct {
        qv::CountedList<BYTE, kMaxStyles> ID_LIST{};
        PerStyle<BYTE> SUPPORT_TOOL{};
        PerStyle<BYTE> SUPPORT_EXP_TOOL{};
        PerStyle<BYTE> SUPPORT_PLAYER{};
        PerStyle<BYTE> SUPPORT_SYSINFO{};
        BYTE DRAG_OSD_ALPHA = 0;
        QV_SIZE DRAG_IND_IMG_SIZE;
        WORD IND_IMG_FRAME_NUM = 0;
        PerStyle<QV_RECT> DRAG_RECT{};
        PerStyle<QV_RECT> BK_DRAG_RECT{};
    } DSKTP_STYLE;

    struct {
        QV_RECT RECT;
        BYTE AFTER_MAINMENU = 0;
        // On the screen, once loaded.
        QV_RECT TITLE_RECT;
        QV_RECT PER_BAR_RECT;
        QV_RECT CAP_INFO_RECT;
        QV_TXT_PARAM TXT_PARAM;
    } DSKTP_SYSINFO;

    struct {
        QV_RECT RECT;
        BYTE DSKTP_STYLE = 0;
        BYTE FRAME_NUM = 0;
        QV_TXT_PARAM TXT_PARAM;
        std::array<WORD, 2> ANI_DELAY_CS{}; ///< by kFirstFrameDelay, kNextFrameDelay
    } DSKTP_BIGICON;

    struct {
        QV_RECT RECT;
        QV_RECT EXIT_BTN_RECT;
        QV_RECT PREV_BTN_RECT;
        QV_RECT PLAY_BTN_RECT;
        QV_RECT NEXT_BTN_RECT;
        QV_RECT FILENAME_RECT;
        QV_RECT TIME_RECT;
        COLORREF TXT_CL = 0;
        std::array<BYTE, 2> TXT_FSIZE{}; ///< by kNameFont, kTimeFont
        WORD BTN_MODE = 0;
    } DSKTP_PLAYER;

    struct {
        qv::CountedList<WORD, 20> EXP_ID_LIST{};
        qv::CountedList<WORD, 20> ICON_EXP_ID{};
        qv::CountedList<WORD, 6> LAST_ACCESS{};
        std::array<BYTE, 6> TOOL_FLAG{};
        QV_RECT RECT;
        QV_RECT BKGND_RECT;
        WORD FIX_AUTO_RIGHT = 0;
        QV_RECT TITLE_RECT;
        QV_RECT LIST_RECT;
        std::array<BYTE, 2> LIST_MODE{}; ///< see ListModeOf
        QV_SIZE LIST_ITEM_SIZE;
        QV_SIZE LIST_MARGIN;
        WORD LIST_CONTENT_YMARGIN = 0;
        QV_RECT BTN_RECT;
        COLORREF TXT_CL = 0;
        std::array<BYTE, 2> TXT_FSIZE{}; ///< by kTitleFont, kListFont
        std::array<WORD, 2> ANI_PARAM{}; ///< by kSlideFrames, kSlideFrameMs
    } DSKTP_EXP_TOOL;

    /// What the three clocks have in common.
    struct Clock {
        /// The value of USE_SCRNSAVER_DATA that takes over the screen saver's layout, not just its pictures.
        static constexpr BYTE kSaverLayout = 2;

        BYTE USE_SCRNSAVER_DATA = 0;
        QV_RECT RECT;
        QV_SIZE BKGND_OFFSET;
        QV_RECT DATE_RECT;
        QV_RECT WEEK_RECT;
        std::array<BYTE, 2> DATE_FORMAT{}; ///< the order of the date's fields, and their separator
        QV_TXT_PARAM DATE_TXT_PARAM;
        QV_TXT_PARAM WEEK_TXT_PARAM;
    };

    struct : Clock {
        QV_RECT TIME_RECT;
        QV_RECT AMPM_RECT;
        BYTE AMPM_HIDE_IF_24H = 0;
        WORD TIME_COLON_CX = 0;
        std::array<BYTE, 3> DATE_TIME_FROM_IMAGE{};
        QV_TXT_PARAM TIME_TXT_PARAM;
        QV_TXT_PARAM AMPM_TXT_PARAM;
    } DSKTP_DGTCLK;

    struct : Clock {
        BYTE DATE_FROM_IMAGE = 0;
        QV_POS HAND_CENTER; ///< includes BKGND_OFFSET
        QV_SIZE HAND_CENTER_MAGIN;
        WORD HAND_CENTER_THICK = 0;
    } DSKTP_HANDCLK;

    struct : Clock {
        BYTE DATE_FROM_IMAGE = 0;
        QV_POS BALL_CENTER; ///< includes BKGND_OFFSET
        WORD HOUR_RADIUS = 0;
        WORD MIN_RADIUS = 0;
        WORD SEC_RADIUS = 0;
        QV_TXT_PARAM HOUR_TXT_PARAM;
        QV_TXT_PARAM MIN_TXT_PARAM;
    } DSKTP_BALLCLK;

    struct {
        QV_RECT RECT;
        QV_RECT TIME_RECT;
        QV_TXT_PARAM TIME_TXT_PARAM;
        BYTE TIME_FROM_IMAGE = 0;
        QV_RECT WEEK_RECT;
        QV_TXT_PARAM WEEK_TXT_PARAM;
        QV_RECT YEAR_RECT;
        QV_RECT MONTH_RECT;
        QV_RECT DAY_RECT;
        QV_TXT_PARAM YM_TXT_PARAM;
        QV_POS WEEK_TTL_POS;
        WORD WEEK_FIRST_DAY = 0;
        QV_POS CONTENT_POS;
        QV_SIZE DAY_SIZE;
        QV_SIZE DAY_MARGIN;
        QV_SIZE LUNARDAY_SIZE;
        QV_RECT LUNAR_RECT;
        std::array<WORD, 6> LUNAR_POS_X{};
        std::array<WORD, 6> LUNAR_POS_Y{};
        std::array<WORD, 6> LUNAR_SIZE_CX{};
        WORD LUNAR_SIZE_CY = 0;
        COLORREF WEEK_TTL_CL = 0;
        COLORREF NEWDAY_CL = 0;
        COLORREF LUNARDAY_CL = 0;
        COLORREF HOLIDAY_CL = 0;
        COLORREF SEL_DAY_CL = 0;
        COLORREF DETAIL_INFO_CL = 0;
        std::array<BYTE, 5> TXT_FSIZE{};
    } DSKTP_CALENDAR;

    /// What the two grids of icons have in common.
    struct Grid {
        QV_SIZE MARGIN;
        QV_SIZE ITEM_SIZE;
        QV_SIZE ITEM_MARGIN;
        LONG ITEM_TXT_CY = 0;
        QV_SIZE ITEM_GAP;
    };

    struct : Grid {
        QV_RECT RECT;
        LONG ITEM_TXT_XOFFSET = 0;
        WORD NOR_ICON_ID = 0;
        qv::CountedList<WORD, kMaxFrames> FOC_ICON_ID_LIST{};
        qv::CountedList<WORD, kMaxFrames> NEIGHBOR_ICON_ID_LIST{};
        std::array<BYTE, 5> MAGIC_FLAG{};
    } MAGIC;

    struct {
        QV_RECT RECT;
        std::array<LONG, 2> ICON_BOT_MARGIN{}; ///< by kIconBottom, kLoneIconBottom
        std::array<WORD, 2> ICON_X_MARGIN{};   ///< by kSideMargin, kIconGap
        QV_RECT DIR_RECT;
        QV_SIZE BAR_BKGND_SIZE;
        WORD BAR_BKGND_XMARGIN = 0;
        QV_SIZE TXT_BKGND_SIZE;
        std::array<WORD, 3> TOP_MARGIN{};
        FrameRange ICON_FRAME_ID{};
        BYTE USE_SELECT_ANI = 0;
        std::array<BYTE, 4> ZOOMBAR_FLAG{}; ///< in the order of ZOOMBAR_FLAGS
    } ZOOMBAR;

    struct {
        QV_RECT RECT;
        QV_RECT BAR_RECT;
        QV_RECT FOC_IND_RECT;
        QV_SIZE FOC_IND_ICON_SIZE;
        BYTE DISPLAY_BKGND = 0;
        QV_SIZE TXT_BKGND_SIZE;
        std::array<WORD, 2> TOP_MARGIN{};
        FrameRange ICON_FRAME_ID{};
        WORD DISP_ICON_NUM = 0;
        std::array<WORD, kMaxPageItems> DISP_ICON_FRAME_ID{};
    } PHOTOBAR;

    struct {
        QV_RECT RECT;
        QV_SIZE TXT_BKGND_SIZE;
        FrameRange ICON_FRAME_ID{};
        /// The strips of a ring too crowded for those of ICON_FRAME_ID, smallest first; none when empty.
        qv::CountedList<WORD, kMaxFrames> CROWDED_FRAME_ID{};
        BYTE USE_SELECT_ANI = 0;
        std::array<std::array<WORD, 16>, kDegreeLists> DEGREE_LIST{};
    } WHEEL;

    struct {
        QV_RECT RECT;
        QV_RECT LIST_RECT;
        std::array<BYTE, 2> LIST_MODE{}; ///< see ListModeOf
        QV_SIZE MARGIN;
        QV_SIZE CONTENT_MARGIN;
        LONG TOP_MARGIN = 0;
        QV_SIZE ITEM_SIZE;
        QV_SIZE ICON_SIZE;
        std::array<WORD, 2> ICON_FRAME_ID{}; ///< normal, focused
        std::array<BYTE, 4> ITEMLIST_FLAG{};
        BYTE USE_SELECT_ANI = 0;
        QV_RECT PAGE_IND_RECT;
        QV_SIZE PAGE_IND_ICON_SIZE;
    } ITEMLIST;

    struct {
        BYTE WINDOW_NUM = 0;
        WORD FOCUSED_WIN_CX = 0;
        qv::CountedList<BYTE, 9> ICONBAR_ICON_LIST{};
        std::array<BYTE, 9> ICONBAR_ICON_ATLEFT{}; ///< runs beside the icons
        std::array<WORD, 4> MULTI_COL_PARAM{};
    } FILMNG;

    struct : Grid {
        std::array<BYTE, 3> APPLIST_FLAG{}; ///< by kAppListKeepsFocus, kAppListScrolls
    } APPLIST;

    struct {
        QV_SIZE MARGIN;
        QV_SIZE ITEM_SIZE;
        QV_SIZE ICON_SIZE;
        std::array<BYTE, 4> USERAPP_FLAG{};
    } USERAPP_LIST;

    struct {
        BYTE USE_TAB = 0;
        BYTE MAIN_MENU_NUM = 0;
        std::array<WORD, 16> MAIN_MENU_LIST{}; ///< SYSMNG_MENU_ID, less what this device lacks
        BYTE HIDE_SCRN_CLBR_BTN = 0;
        TIME_LIST_DATA AUTO_CHG_BKGND_TIME_LIST{};
        BYTE USE_DEF_DSKTP_PIC_NAME = 0;
        std::array<BYTE, 2> ENABLE_TXT_COLOR_SET{}; ///< indexed like TEXT_COLOR_ID
        BYTE ENABLE_BKGND_MASK_SET = 0;
        BYTE ENABLE_DIALOG_SLIDE_SET = 0;
        BYTE ENABLE_FOLDER_SLIDE_SET = 0;
        BYTE ENABLE_TIME_ZONE = 0;
        BYTE ENABLE_CLK_SCRNSV_BK = 0;
        WORD BKCOLOR_TXT_CX = 0;
        WORD BKCOLOR_XGAP = 0;
        WORD CLK_UNIT_CX = 0;
        BYTE CLK_WIDEN_POPLIST = 0;
        WORD TIME_PWOFF_BTN_CX = 0;
        WORD TIME_PWOFF_BTN_XGAP = 0;
        BYTE TIME_ZONE_FSIZE = 0;
        QV_RECT UPGRADE_INFO_RECT;
        Name TIME_INDEX;
        Name POWER_INDEX;

        // Derived: the columns of the colour and clock rows.
        WORD BKCOLOR_TXT_X = 0;
        WORD BKCOLOR_BOX_X = 0;
        WORD BKCOLOR_BOX_CX = 0;
        WORD CLK_TXT_X = 0;
        WORD CLK_BOX_X = 0;
        WORD CLK_BOX_CX = 0;
    } SYSMNG;

    /// A screen of one colour with one line of text.
    struct Notice {
        COLORREF BKGND_CL = 0;
        QV_RECT TXT_RECT;
        QV_TXT_PARAM TXT_PARAM;
    };

    struct : Notice {
        BYTE AUTO_CONNECT = 0;
        WORD IMAGE_TOP = 0;
        BYTE MAX_LCD_BRIGHTNESS = 0;
    } USB_CONNECT;

    struct : Notice {
        DWORD DEF_DURATION = 0;
        std::array<DWORD, 3> ANI_PARAM{};
        std::array<DWORD, 3> TXT_ANI_PARAM{};
        QV_POS PART_IMG_POS;
    } POWER_OFF;

    struct : Notice {
        WORD IMAGE_TOP = 0;
        std::array<BYTE, 2> IMAGE_FRAME{};
        DWORD FRAME_DELAY = 0;
    } CHARGE;
};

extern MAIN_UI g_MainUI;

/// A LIST_MODE holds a list's LISTCTRL_MODE in two bytes, the low one first.
inline DWORD ListModeOf(const std::array<BYTE, 2>& listMode)
{
    const auto [low, high] = listMode;
    return static_cast<DWORD>(low | high << 8);
}

/// Res_Main.dll of the current skin, or null.
extern HMODULE g_hMainResDLL;

/// Loads both anew. After a failure the record is cleared and the library is not loaded.
bool LoadDesktopUi();

namespace qv {
class IniFile;
}

namespace qv::desktop {

MAIN_UI ReadMainUi(const IniFile& ini);
void FreeMainResources();

} // namespace qv::desktop
