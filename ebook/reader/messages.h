// The messages that the reader's screens post to themselves and to each other.
#pragma once

#include "apppub/pub/messages.h"
#include "core/state/messages.h"

/// The wParam of a command whose menu has been answered; lParam then holds the choice.
inline constexpr WPARAM kMenuChoice = CTL_NOTIFY_CHANGED;

/// The items of the backlight-time menu.
inline constexpr UINT WM_PUB_BKLTOFF_TIME_MENU_ITEM = 1490;
static_assert(WM_PUB_BKLTOFF_TIME_MENU_ITEM == 1490);

// The lists of books and of chapters.
inline constexpr UINT WM_EBKLST_SETTING = 32769;
static_assert(WM_EBKLST_SETTING == 32769);
inline constexpr UINT WM_EBKLST_OPEN = 32770;
static_assert(WM_EBKLST_OPEN == 32770);
inline constexpr UINT WM_EBKLST_PREVIEW_NOTIFY = 32771;
static_assert(WM_EBKLST_PREVIEW_NOTIFY == 32771);
inline constexpr UINT WM_EBKLST_CODEPAGE = 32772; ///< lParam: a LANGUAGE_ID
static_assert(WM_EBKLST_CODEPAGE == 32772);
inline constexpr UINT WM_EBKLST_EDIT = 32773;
static_assert(WM_EBKLST_EDIT == 32773);
inline constexpr UINT WM_EBKLST_NEW_NOTEBOOK = 32774;
static_assert(WM_EBKLST_NEW_NOTEBOOK == 32774);
inline constexpr UINT WM_EBKLST_NEW_FOLDER = 32775;
static_assert(WM_EBKLST_NEW_FOLDER == 32775);
inline constexpr UINT WM_EPUBLST_OPEN = 32789;
static_assert(WM_EPUBLST_OPEN == 32789);
inline constexpr UINT WM_EBK_EPUB_ERROR = 32790; ///< lParam: an EPUB_ERROR_CODE
static_assert(WM_EBK_EPUB_ERROR == 32790);

/// EPUB_ERROR_STORAGE_GONE: the book's card went while it was being opened.
enum EPUB_ERROR_CODE : LPARAM {
    EPUB_NO_ERROR,
    EPUB_ERROR_DAMAGED,
    EPUB_ERROR_DISK_FULL,
    EPUB_ERROR_TOO_LARGE,
    EPUB_ERROR_STORAGE_GONE
};

// The reading screens.
inline constexpr UINT WM_EBK_ROTATE = 32869;
static_assert(WM_EBK_ROTATE == 32869);
inline constexpr UINT WM_EBK_PREV_FILE = 32871;
static_assert(WM_EBK_PREV_FILE == 32871);
inline constexpr UINT WM_EBK_NEXT_FILE = 32872;
static_assert(WM_EBK_NEXT_FILE == 32872);
inline constexpr UINT WM_EBK_PREV_PAGE = 32873;
static_assert(WM_EBK_PREV_PAGE == 32873);
inline constexpr UINT WM_EBK_NEXT_PAGE = 32874;
static_assert(WM_EBK_NEXT_PAGE == 32874);
inline constexpr UINT WM_EBK_BOOKMARK = 32875;
static_assert(WM_EBK_BOOKMARK == 32875);
inline constexpr UINT WM_EBK_OPEN_BM = 32876;
static_assert(WM_EBK_OPEN_BM == 32876);
inline constexpr UINT WM_EBK_SAVE_BM = 32877;
static_assert(WM_EBK_SAVE_BM == 32877);
inline constexpr UINT WM_EBK_GOTO = 32878;
static_assert(WM_EBK_GOTO == 32878);
inline constexpr UINT WM_EBK_GOTO_NUMBER = 32879; ///< in a text, wParam: the number; lParam: 1 page, 0 line
static_assert(WM_EBK_GOTO_NUMBER == 32879);
inline constexpr UINT WM_EBK_GOTO_CLOSED = 32880;
static_assert(WM_EBK_GOTO_CLOSED == 32880);
inline constexpr UINT WM_EBK_SETTING = 32881;
static_assert(WM_EBK_SETTING == 32881);
inline constexpr UINT WM_EBK_ZOOM_IN = 32882;
static_assert(WM_EBK_ZOOM_IN == 32882);
inline constexpr UINT WM_EBK_ZOOM_OUT = 32883;
static_assert(WM_EBK_ZOOM_OUT == 32883);
inline constexpr UINT WM_EBK_TEXT_NOTIFY = 32884;
static_assert(WM_EBK_TEXT_NOTIFY == 32884);
inline constexpr UINT WM_EBK_PICDISP_NOTIFY = 32885;
static_assert(WM_EBK_PICDISP_NOTIFY == 32885);
inline constexpr UINT WM_EBK_FONT_SIZE = 32886;    ///< lParam: a FONT_SIZE_ID
static_assert(WM_EBK_FONT_SIZE == 32886);          // heads the font size menu
inline constexpr UINT WM_EBK_ERASE_POSTIL = 32887; ///< wParam: 1 in the whole book, 0 on this page
inline constexpr UINT WM_EBK_SAVE_POSTIL = 32888;
inline constexpr UINT WM_EBK_CONSOLE_NOTIFY = 32889;
static_assert(WM_EBK_CONSOLE_NOTIFY == 32889);
inline constexpr UINT WM_EBK_POPMENU_NOTIFY = 32890;
static_assert(WM_EBK_POPMENU_NOTIFY == 32890);
inline constexpr UINT WM_EBK_MSGBOX_NOTIFY = 32891;
static_assert(WM_EBK_MSGBOX_NOTIFY == 32891);
inline constexpr UINT WM_EBK_DECODE_STEP = 32892;
static_assert(WM_EBK_DECODE_STEP == 32892);
inline constexpr UINT WM_EBK_CHAPTER_RELOAD = 32893;
static_assert(WM_EBK_CHAPTER_RELOAD == 32893);
inline constexpr UINT WM_EBK_OPEN_AT_MARK = 32894;
static_assert(WM_EBK_OPEN_AT_MARK == 32894);
inline constexpr UINT WM_EBK_MENU_CLOSED = 32895; ///< wParam: 1 hides the console, 0 shows it
static_assert(WM_EBK_MENU_CLOSED == 32895);
inline constexpr UINT WM_EBK_REDRAW = 32896;
static_assert(WM_EBK_REDRAW == 32896);
inline constexpr UINT WM_EBK_SCROLL_TIME = 32897;
static_assert(WM_EBK_SCROLL_TIME == 32897);
inline constexpr UINT WM_EBK_CODEPAGE = 32898; ///< lParam: a LANGUAGE_ID
static_assert(WM_EBK_CODEPAGE == 32898);
inline constexpr UINT WM_EBK_REINIT_TEXT = 32899;
static_assert(WM_EBK_REINIT_TEXT == 32899);
inline constexpr UINT WM_EBK_PDF_ERROR = 32902;
static_assert(WM_EBK_PDF_ERROR == 32902);

// The settings screen.
inline constexpr UINT WM_EBKSET_CONTAINER = 33270;
static_assert(WM_EBKSET_CONTAINER == 33270);
inline constexpr UINT WM_EBKSET_DEF_VALUE = 33271;
static_assert(WM_EBKSET_DEF_VALUE == 33271);
inline constexpr UINT WM_EBKSET_OK = 33272;
static_assert(WM_EBKSET_OK == 33272);
inline constexpr UINT WM_EBKSET_CANCEL = 33273;
static_assert(WM_EBKSET_CANCEL == 33273);
inline constexpr UINT WM_EBKSET_CHANGED = 33274;
static_assert(WM_EBKSET_CHANGED == 33274);

/// The screens' ids on the stack of dialogs.
enum EBOOK_DIALOG_ID : WORD {
    IDD_EBOOK_LIST = 102,
    IDD_EPUB_LIST = 103,
    IDD_EBOOK_DISP = 104,
    IDD_PDF_READER = 105,
    IDD_EBOOK_SETTING = 106,
};

/// Every screen's tick, with the period UI_UPDATE_TIME.
inline constexpr UINT kUpdateTimer = 100;
/// On the screens with a console: lifts the input lock that a page or file command has set.
inline constexpr UINT kUnlockTimer = 101;
inline constexpr UINT kUnlockPeriodMs = 200;
/// On the text screens: takes away the word that something was done, which the page carries meanwhile.
inline constexpr UINT kNoteTimer = 102;
inline constexpr UINT kNoteShownMs = 2000;
