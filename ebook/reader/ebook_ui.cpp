/*
 * Turns the sections of the skin's layout file into g_EBookUI, bringing numbers into range and
 * converting units as it goes, so that the screens can use the fields as they stand. EBook_LoadUI
 * clears the structure and then runs one reader per group of screens. Some readers depend on
 * earlier ones: the consoles are read only after USE_OSD_STYLE is known. Several also consult
 * g_AppConfig, g_PubUI and g_NotebookMode, which must be filled before. CONSOLE_BTN_TABLE supplies
 * the keys under which the buttons' places are looked up.
 */
#include "ebook/reader/ebook_ui.h"

#include "apppub/pub/pub.h"
#include "core/ini/ini.h"
#include "ebook/reader/images.h"
#include "ebook/reader/messages.h"

namespace {

// Counts on consecutive picture ids: image and image + 1 must exist for each row, and image + 2 as
// well where dims is true. Inserting an id between them in the resources would give a button a
// neighbour's picture.
constexpr BUTTON_RES_CAP Row(const char* key, UINT message, UINT image, bool dims = false)
{
    return {key, message, image, image + 1, image + 1, dims ? image + 2 : 0};
}

// For values with a floor but no ceiling of their own; INT32_MAX merely completes the range.
constexpr Clamp AtLeast(int lowest)
{
    return {lowest, INT32_MAX};
}

// Capacity is deduced from the IconBar base of the section's structure, so one function serves
// bars of 9, 3 and 16 icons.
template <std::size_t Capacity>
void ReadIconBar(const qv::IniSection& section, EBOOK_UI::IconBar<Capacity>& bar)
{
    section.ReadList("ICONBAR_ICON_LIST", bar.ICONBAR_ICON_LIST);
    section.ReadList("ICONBAR_ICON_ATLEFT", bar.ICONBAR_ICON_ATLEFT);
}

// Writes to EBKLST whichever section it is given, so a second call replaces what the first one
// read. A width above kWholeListWidth is cut to 100 percent.
void ReadBookList(const qv::IniSection& section, int narrowest)
{
    auto& ui = g_EBookUI.EBKLST;
    section.Read("LIST_CX_PER", ui.LIST_CX_PER, Clamp{narrowest, kWholeListWidth});
    ReadIconBar(section, ui);
    section.Read("MULTI_COL_PARAM", ui.MULTI_COL_PARAM);
}

// The book list is read first and the notebook's section over it, so the order matters.
// PREV_CHAR_NUM and SUPPORT_POPMENU come from EBKLST in both modes.
void ReadLists(const CQV_Ini& ini)
{
    constexpr BYTE kWithTouchOnly = 2;
    /// Percent of the screen's width, below which a list of books or notebooks is not made.
    constexpr int kNarrowestBookList = 30;
    constexpr int kNarrowestNotebookList = 50;

    auto& books = g_EBookUI.EBKLST;
    const auto section = ini.Section("EBKLST");
    ReadBookList(section, kNarrowestBookList);
    section.Read("PREV_CHAR_NUM", books.PREV_CHAR_NUM);
    section.Read("SUPPORT_POPMENU", books.SUPPORT_POPMENU);
    // After this the field holds only 0 or 1: a 2 in the skin becomes 1 on a device with touch and
    // 0 on one without.
    if (books.SUPPORT_POPMENU >= kWithTouchOnly)
        books.SUPPORT_POPMENU = g_AppConfig.SUPPORT_TOUCH != 0;
    if (g_NotebookMode)
        ReadBookList(ini.Section("NOTEBOOK"), kNarrowestNotebookList);

    const auto chapters = ini.Section("EPUBLST");
    ReadIconBar(chapters, g_EBookUI.EPUBLST);
    chapters.Read("EPUB_UNZIP_MAX_NUM", g_EBookUI.EPUBLST.EPUB_UNZIP_MAX_NUM, AtLeast(1));
}

// Ranges are applied in the skin's units and the conversion follows. Swapping the two would
// compare bytes with limits meant for kibibytes or mebibytes.
void ReadLimits(const qv::IniSection& section)
{
    constexpr DWORD kKibi = 1024;
    constexpr WORD kLeastArenaMegabytes = 8;
    constexpr WORD kShortestLongestSide = 600;
    constexpr DWORD kMostDecodedLines = 2'000'000;
    constexpr DWORD kMostDecodeMebibytes = 4;
    constexpr DWORD kSmallestEpubKibibytes = 500;
    constexpr DWORD kLargestEpubKibibytes = 4096;
    constexpr BYTE kFewestJumpDigits = 3;
    constexpr BYTE kMostJumpDigits = 10;

    auto& ui = g_EBookUI.EBKDSP;
    section.Read("PDF_MEM_PARAM", ui.PDF_MEM_PARAM);
    // Only these two elements have a floor, the others stay as read: 4 megabytes become 8, and a
    // longest side of 480 becomes 600.
    auto& arena = ui.PDF_MEM_PARAM[PDF_MEM_ARENA_MEGABYTES];
    arena = std::max(arena, kLeastArenaMegabytes);
    auto& longestSide = ui.PDF_MEM_PARAM[PDF_MEM_LONGEST_SIDE];
    longestSide = std::max(longestSide, kShortestLongestSide);
    section.Read("PDF_DISP_PARAM", ui.PDF_DISP_PARAM);
    section.ReadColor("PDF_BKGND_CL", ui.PDF_BKGND_CL);
    section.Read("MAX_DEC_LINE_NUM", ui.MAX_DEC_LINE_NUM, Clamp{0, kMostDecodedLines});
    section.Read("MAX_DEC_BUF_LEN", ui.MAX_DEC_BUF_LEN, Clamp{1, kMostDecodeMebibytes});
    // A value of 2 becomes 2,097,152. The limit of 4 keeps the product at 4,194,304 or less, well
    // within a DWORD.
    ui.MAX_DEC_BUF_LEN *= kKibi * kKibi;
    section.Read("MAX_EPUB_FILE_SIZE", ui.MAX_EPUB_FILE_SIZE, Clamp{kSmallestEpubKibibytes, kLargestEpubKibibytes});
    // From here on in bytes, as the EPUB list compares it with a file's size: 500 becomes 512,000.
    ui.MAX_EPUB_FILE_SIZE *= kKibi;
    section.Read("DEC_BLOCK_SIZE", ui.DEC_BLOCK_SIZE, AtLeast(kKibi));
    section.Read("DEC_PREV_LINES", ui.DEC_PREV_LINES);
    section.Read("JUMP_NUMBER_LEN", ui.JUMP_NUMBER_LEN, Clamp{kFewestJumpDigits, kMostJumpDigits});
}

void ReadReadingScreens(const qv::IniSection& section)
{
    auto& ui = g_EBookUI.EBKDSP;
    section.Read("USE_OSD_STYLE", ui.USE_OSD_STYLE);
    section.Read("ROTATE_MODE", ui.ROTATE_MODE);
    section.ReadList("ROTATE_DEGREE_LIST", ui.ROTATE_DEGREE_LIST);
    ReadIconBar(section, ui);
    section.Read("POPMENU_SHOW_FLAG", ui.POPMENU_SHOW_FLAG);
    section.Read("POPMENU_MAX_LINE", ui.POPMENU_MAX_LINE);
    section.Read("SUPPORT_EDICT", ui.SUPPORT_EDICT);
    section.Read("MSGBOX_Y", ui.MSGBOX_Y);
    section.Read("NUM_EDIT_DLG_Y", ui.NUM_EDIT_DLG_Y);
    section.Read("SHOW_SCROLL_BAR", ui.SHOW_SCROLL_BAR);
    section.Read("PAGE_MIN_DELAY", ui.PAGE_MIN_DELAY);
    section.Read("PAGE_SLEEP_TIME", ui.PAGE_SLEEP_TIME);
    section.Read("PAGE_FLAG", ui.PAGE_FLAG);
    section.Read("PAGE_RMARGIN", ui.PAGE_RMARGIN);
    section.Read("PAGE_SIZE", ui.PAGE_SIZE);
    section.Read("PAGE_SIZE_V", ui.PAGE_SIZE_V);
    section.Read("PAGE_FSIZE", ui.PAGE_FSIZE);
    section.Read("PAGE_H_ALIGN", ui.PAGE_H_ALIGN);
    section.Optional().ReadList("CODE_PAGE_LIST", ui.CODE_PAGE_LIST);

    constexpr DWORD kMostReplacedWords = 99;
    DWORD replaced = 0;
    section.Read("REPLACE_WORDS_NUM", replaced, Clamp{0, kMostReplacedWords});
    // The count decides the length of the vector, so it is read and limited to 99 before the words
    // themselves. With a count of 0 the vector stays empty and the words are not looked up.
    ui.REPLACE_WORDS.resize(replaced);
    if (replaced != 0)
        section.Read("REPLACE_WORDS", ui.REPLACE_WORDS);
}

/// -1 hides a button, and less than that leaves it where it is.
void MoveButtons(const qv::IniSection& section, std::string_view key, EBOOK_UI::Console& console)
{
    // The numbers follow the order of CONSOLE_BTN. Only x changes; height on the screen and size
    // stay as the button's own key gave them.
    const auto places = section.Numbers(key, CONSOLE_BTN_NUM);
    for (std::size_t row = 0; row < places.size(); ++row) {
        if (places[row] >= -1)
            console.BTN_RECT[row].x = static_cast<LONG>(places[row]);
    }
}

// Called for CONSOLE and CONSOLE_V alike, so both sections use the same keys.
void ReadConsole(const qv::IniSection& section, EBOOK_UI::Console& console)
{
    section.Read("OSD_SIZE", console.OSD_SIZE);
    section.Read("OSD_BOT_MARGIN", console.OSD_BOT_MARGIN);
    section.Read("CONSOLE_RECT", console.CONSOLE_RECT);
    // An empty rectangle means that there is no console in this direction; the buttons then keep
    // their zero rectangles.
    if (console.CONSOLE_RECT.IsEmpty())
        return;

    for (std::size_t row = 0; row < CONSOLE_BTN_NUM; ++row)
        section.Read(CONSOLE_BTN_TABLE[row].key, console.BTN_RECT[row]);
    // Both moves work on the rectangles just read, so they must come after the loop. Where both
    // apply, the one for devices without touch has the last word.
    if (g_NotebookMode)
        MoveButtons(section, "NOTEBOOK_BTN_X", console);
    if (g_PubUI.COM.NO_TOUCH_PARAM[kWithoutTouch])
        MoveButtons(section, "NO_TOUCH_BTN_X", console);
    section.Read("PDF_READ_BTN_X", console.PDF_READ_BTN_X);
}

void ReadSettingsScreen(const qv::IniSection& section)
{
    auto& ui = g_EBookUI.EBKSET;
    const auto& shared = g_PubUI.SYSMNG;
    // The skin gives these areas relative to the shared client rectangle. With its left edge at
    // 20, an x of 5 is stored as 25.
    const auto readArea = [&](std::string_view key, QV_RECT& area) {
        section.Read(key, area);
        area.x += shared.CLIENT_RECT.left;
        area.y += shared.CLIENT_RECT.top;
    };
    readArea("CTN_RECT", ui.CTN_RECT);
    readArea("PREVIEW_RECT", ui.PREVIEW_RECT);
    // The shared item margin is taken off on both sides: a container 400 wide with a margin of 10
    // leaves 380.
    ui.ITEM_CX = static_cast<WORD>(ui.CTN_RECT.cx - 2 * shared.ITEM_POS.x);
    section.Read("ITEM_TXT_BEGIN", ui.ITEM_TXT_BEGIN);
    if (ui.ITEM_TXT_BEGIN == 0)
        ui.ITEM_TXT_BEGIN = shared.ITEM_TXT_BEGIN;
    section.Read("BKGND_PIC_NUM", ui.BKGND_PIC_NUM, Clamp{1, UINT8_MAX});

    // A configuration without font sizes still gets one element, so FONT_SIZE_ID 0 can be looked
    // up. Both lists take the same length, because one id selects from both.
    const std::size_t sizes = std::max<BYTE>(g_AppConfig.EBOOK.FONT_SIZE_NUM, 1);
    ui.FONT_SIZE_LIST.resize(sizes);
    ui.READ_BLOCK_SIZE.resize(sizes);
    section.Read("FONT_SIZE_LIST", ui.FONT_SIZE_LIST);
    section.Read("READ_BLOCK_SIZE", ui.READ_BLOCK_SIZE);
    section.Read("TRANSPARENCY_LIST", ui.TRANSPARENCY_LIST);
    section.Read("RELOAD_MIN_SIZE", ui.RELOAD_MIN_SIZE);
}

} // namespace

// The order must match CONSOLE_BTN, since rows are found by that index and ReadConsole stores
// rectangles by it. PREDIR stays last, outside the loop over CONSOLE_BTN_NUM, and is written out
// because it has a single picture.
const std::array<BUTTON_RES_CAP, CONSOLE_BTN_NUM + 1> CONSOLE_BTN_TABLE = {
    Row("POP_MENU_RECT", WM_PUB_POP_MENU, IDB_EBK_MENU),
    Row("EXIT_RECT", WM_PUB_CLOSE_WND, IDB_EBK_EXIT),
    Row("ROTATE_RECT", WM_EBK_ROTATE, IDB_EBK_ROTATE),
    Row("PREV_FILE_RECT", WM_EBK_PREV_FILE, IDB_EBK_PREV_FILE),
    Row("PREV_PAGE_RECT", WM_EBK_PREV_PAGE, IDB_EBK_PREV_PAGE),
    Row("NEXT_PAGE_RECT", WM_EBK_NEXT_PAGE, IDB_EBK_NEXT_PAGE),
    Row("NEXT_FILE_RECT", WM_EBK_NEXT_FILE, IDB_EBK_NEXT_FILE),
    Row("ZOOM_IN_RECT", WM_EBK_ZOOM_IN, IDB_EBK_ZOOM_IN),
    Row("ZOOM_OUT_RECT", WM_EBK_ZOOM_OUT, IDB_EBK_ZOOM_OUT),
    Row("BOOKMARK_RECT", WM_EBK_BOOKMARK, IDB_EBK_BOOKMARK),
    Row("OPEN_BM_RECT", WM_EBK_OPEN_BM, IDB_EBK_OPEN_BM, true),
    Row("SAVE_BM_RECT", WM_EBK_SAVE_BM, IDB_EBK_SAVE_BM, true),
    Row("ADOPLY_RECT", WM_PUB_BKGND_PLAY_TOGGLE, IDB_EBK_MUSIC_PLAY, true),
    Row("GOTO_RECT", WM_EBK_GOTO, IDB_EBK_GOTO),
    Row("SETTING_RECT", WM_EBK_SETTING, IDB_EBK_SETTING),
    {"PREDIR_RECT", WM_PUB_PREV_DIR, IDB_EBK_PREV_DIR, 0, IDB_EBK_PREV_DIR},
};

void EBook_LoadUI(const CQV_Ini& ini)
{
    // Starting from defaults keeps values of an earlier load from showing through, such as button
    // places when a console is now empty.
    g_EBookUI = {};
    ReadLists(ini);
    ReadReadingScreens(ini.Section("EBKDSP"));
    ReadLimits(ini.Section("EBKDSP"));
    // The consoles are read for PDF support even when the skin does without the overlay style.
    if (g_EBookUI.EBKDSP.USE_OSD_STYLE || g_AppConfig.SUPPORT_PDF_FILE) {
        ReadConsole(ini.Section("CONSOLE"), g_EBookUI.CONSOLE);
        ReadConsole(ini.Section("CONSOLE_V"), g_EBookUI.CONSOLE_V);
    }
    ReadSettingsScreen(ini.Section("EBKSET"));
}
