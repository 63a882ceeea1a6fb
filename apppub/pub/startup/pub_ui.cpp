// Reads PublicUI.ini. The sections of features that the device lacks stay empty.
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/startup/steps.h"
#include "apppub/pub/upgrade.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/core_ui.h"
#include "platform/text/case.h"

#include <limits>

namespace qv::pub {
namespace {

// Reads the layout of the current skin and makes it the global g_PubUI. LoadPubUI opens the file,
// has small readers fill a local PUB_UI, works out the positions on the settings pages and
// publishes the result in one assignment; FitToSkin then trims settings and configuration to what
// the skin offers. The readers consult g_AppConfig and the layout step needs g_pCoreUI, so both
// must be loaded before. Some steps build on earlier ones: the screen savers look at the key lock,
// the settings pages at the screen size. The editor's colour functions work from the published
// data.
constexpr std::u16string_view kLayoutFile = u"PublicUI.ini";
// The two largest values serve as upper ends for Clamp where only the lower bound restricts
// anything.
constexpr BYTE kLargestByte = std::numeric_limits<BYTE>::max();
constexpr WORD kLargestWord = std::numeric_limits<WORD>::max();

constexpr WORD kMostWallpapers = 30;
/// Bytes per pixel of a wallpaper: RGB565 or RGB888.
constexpr WORD kFewestPixelBytes = 2, kMostPixelBytes = 3;
constexpr BYTE kMostTvZoomPercent = 50;
constexpr WORD kShortestCursorBlinkMs = 200;
constexpr BYTE kFewestMenuLines = 2;
constexpr BYTE kFewestCurlSteps = 2;

void ReadScreen(const IniSection& section, decltype(PUB_UI::LCD)& lcd)
{
    section.Read("POS", lcd.POS);
    section.Read("SIZE", lcd.SIZE);
    section.Read("TVOUT_SIZE", lcd.TVOUT_SIZE);
    section.Read("DEF_ROTATE_MODE", lcd.DEF_ROTATE_MODE);
    // Taken from SIZE, so it has to follow that read.
    lcd.RECT = RECT::Of(lcd.SIZE);
}

void ReadCommon(const IniSection& section, decltype(PUB_UI::COM)& common)
{
    section.Read("NO_TOUCH_PARAM", common.NO_TOUCH_PARAM);
    // Keeps the no-touch settings only when the skin asks for them and the device has no touch.
    // Later code can therefore test kWithoutTouch alone, as FitToSkin does.
    if (!common.NO_TOUCH_PARAM[kWithoutTouch] || g_AppConfig.SUPPORT_TOUCH)
        common.NO_TOUCH_PARAM = {};
    section.ReadList("TOUCH_NEEDED_APP_ID", common.TOUCH_NEEDED_APP_ID);
    section.Read("WIZARD_FLAG", common.WIZARD_FLAG);
    section.Read("CONSOLE_ITEM_FOC_FLAG", common.CONSOLE_ITEM_FOC_FLAG);
    section.Read("OSD_ONLY_FOR_CONSOLE", common.OSD_ONLY_FOR_CONSOLE);
    section.Read("ICONBAR_SHOW_FLAG", common.ICONBAR_SHOW_FLAG);
    section.Read("ICONBAR_SHOW_FILENAME", common.ICONBAR_SHOW_FILENAME);
    section.Read("POPMENU_SHOW_FLAG", common.POPMENU_SHOW_FLAG);
    section.Read("LONGPRESS_POPMENU", common.LONGPRESS_POPMENU);
    section.Read("DSKTP_PIC_NUM", common.DSKTP_PIC_NUM, Clamp{0, kMostWallpapers});
    section.Read("DSKTP_PIC_SHOW_NAME", common.DSKTP_PIC_SHOW_NAME);
    section.Read("DSKTP_PIC_DEEP", common.DSKTP_PIC_DEEP, Clamp{kFewestPixelBytes, kMostPixelBytes});
    section.Read("DLG_BKGND_STYLE", common.DLG_BKGND_STYLE);
    section.Read("DLG_BKGND_MASK_ALPHA", common.DLG_BKGND_MASK_ALPHA);
    section.Read("DLG_BKGND_MARGIN", common.DLG_BKGND_MARGIN);
    section.Read("EXIT_CAM_SWITCH_KEY", common.EXIT_CAM_SWITCH_KEY);
    section.Read("MULTI_MENU_LEVEL", common.MULTI_MENU_LEVEL);
    section.Read("MENU_DIALOG_FLAG", common.MENU_DIALOG_FLAG);
    section.Read("LIST_DIALOG_FLAG", common.LIST_DIALOG_FLAG);
    section.Read("BKPLAY_POP_VOLDLG", common.BKPLAY_POP_VOLDLG);
    section.Read("BRAND_NAME_RECT", common.BRAND_NAME_RECT);
    section.ReadColor("TVOUT_BKGND_CL", common.TVOUT_BKGND_CL);
    section.Read("TVOUT_SCREEN_ZOOM_PER", common.TVOUT_SCREEN_ZOOM_PER, Clamp{0, kMostTvZoomPercent});
    section.Read("REPEAT_MODE_CAP", common.REPEAT_MODE_CAP);
}

void ReadCursor(const IniSection& section, decltype(PUB_UI::CURSOR)& cursor)
{
    section.Read("TIMEOUT", cursor.TIMEOUT, Clamp{kShortestCursorBlinkMs, kLargestWord});
    section.Read("WIDTH", cursor.WIDTH);
    section.ReadColor("CURSOR_CL", cursor.CURSOR_CL);
}

void ReadDefaultPaths(const IniSection& section, decltype(PUB_UI::DEF_PUBPATH)& paths)
{
    // Paths in the skin may contain folder macros, so each one is expanded as it is read.
    const auto read = [&](std::string_view key) { return CQV_FileManage::ReplaceDirMacroDef(section.Text(key)); };
    paths.KEY_TONE_DEF_PATH = read("KEY_TONE_DEF_PATH");
    paths.POWEROFF_ANI_MANUF_PATH = read("POWEROFF_ANI_MANUF_PATH");
    paths.POWEROFF_ANI_DEF_PATH = read("POWEROFF_ANI_DEF_PATH");

    // A skin cannot know which of the two formats this model plays its alarms from.
    std::u16string tone = read("ALARM_TONE_DEF_PATH");
    const std::u16string_view played = g_AppConfig.ALARM_USE_WAV_SOUND ? u".wav" : u".mp3";
    const std::u16string_view other = g_AppConfig.ALARM_USE_WAV_SOUND ? u".mp3" : u".wav";
    // Swaps only the ending, whatever its letter case: "Alarm.MP3" has 9 characters, so 4 are
    // replaced from position 5 and "Alarm.wav" results. Other endings, and an empty path, pass
    // unchanged.
    if (EndsWithNoCase(tone, other))
        tone.replace(tone.size() - other.size(), other.size(), played);
    paths.ALARM_TONE_DEF_PATH = tone;
}

void ReadDictionary(const IniSection& section, decltype(PUB_UI::DICT_EXP)& dictionary)
{
    section.Read("BKGND_COLOR_ID", dictionary.BKGND_COLOR_ID);
    section.Read("FONT_COLOR_ID", dictionary.FONT_COLOR_ID);
    section.Read("FONT_SIZE", dictionary.FONT_SIZE);
}

void ReadBookShelf(const IniSection& section, decltype(PUB_UI::EBOOK_LIST)& shelf)
{
    constexpr BYTE kStandardSwipeShare = 32;

    section.Read("SUPPORT", shelf.SUPPORT);
    // Without a shelf for books or videos the rest stays at its defaults, and the swipe share is
    // not filled in either.
    if (!shelf.SUPPORT[kBookShelf] && !shelf.SUPPORT[kVideoShelf])
        return;
    // A share of 0 is taken as not given and becomes 32.
    if (shelf.SUPPORT[kShelfSwipeShare] == 0)
        shelf.SUPPORT[kShelfSwipeShare] = kStandardSwipeShare;
    section.Read("COLUMN_NUM", shelf.COLUMN_NUM);
    section.Read("XMARGIN", shelf.XMARGIN);
    section.Read("YMARGIN", shelf.YMARGIN);
    section.Read("CONTENT_YMARGIN", shelf.CONTENT_YMARGIN);
    section.Read("TXT_BK_SIZE", shelf.TXT_BK_SIZE);
    section.Read("TXT_XMARGIN", shelf.TXT_XMARGIN);
    section.Read("TXT_PARAM", shelf.TXT_PARAM);
    section.Read("TXT_MAX_LEN", shelf.TXT_MAX_LEN);
}

void ReadEditor(const IniSection& section, decltype(PUB_UI::EDITOR)& editor)
{
    section.Read("BKGND_COLOR_ID", editor.BKGND_COLOR_ID);
    section.Read("FONT_COLOR_ID", editor.FONT_COLOR_ID);
    // Goes through a local because the field is optional: it gets a value only when the key could
    // be read, and an empty field later sends EditorBkgndColor to the colour table. The font
    // colour follows the same rule.
    if (COLORREF field = 0; section.ReadColor("BKGND_CL", field))
        editor.BKGND_CL = field;
    if (COLORREF ink = 0; section.ReadColor("FONT_CL", ink))
        editor.FONT_CL = ink;
    section.Read("FONT_SIZE", editor.FONT_SIZE);
    section.Read("SCRBAR_MINCY", editor.SCRBAR_MINCY);
    section.Read("EDIT_MAX_LEN", editor.EDIT_MAX_LEN);
    section.ReadColor("LINE_FIELD_CL", editor.LINE_FIELD_CL);
    section.ReadColor("LINE_EDGE_CL", editor.LINE_EDGE_CL);
    section.ReadColor("LINE_HINT_CL", editor.LINE_HINT_CL);
}

// Holds what the on-screen keypads have in common. The pinyin and symbol readers call it first and
// then add their own keys; the English keypad needs nothing more.
void ReadKeypad(const IniSection& section, KEYPAD_UI& keypad)
{
    section.Read("KEYPAD_CY", keypad.KEYPAD_CY);
    for (std::size_t i = 0; i < KEYPAD_UI::kMatrices; ++i) {
        // The keys in the file are numbered from 0: KEY_MATRIX0 and KEY_TEXT0, then KEY_MATRIX1
        // and KEY_TEXT1, up to kMatrices - 1.
        section.Read(Format("KEY_MATRIX%d", i), keypad.KEY_MATRIX[i]);
        section.Read(Format("KEY_TEXT%d", i), keypad.KEY_TEXT[i]);
    }
    section.Read("KEY_SHIFT_RECT", keypad.KEY_SHIFT_RECT);
    section.Read("KEY_BACK_RECT", keypad.KEY_BACK_RECT);
    section.Read("KEY_CHANGE_RECT", keypad.KEY_CHANGE_RECT);
    section.Read("KEY_SPACE_RECT", keypad.KEY_SPACE_RECT);
    section.Read("KEY_RETURN_RECT", keypad.KEY_RETURN_RECT);
}

void ReadPinyinKeypad(const IniSection& section, decltype(PUB_UI::EDITOR_PINYIN)& keypad)
{
    ReadKeypad(section, keypad);
    section.Read("KEY_INSERT_RECT", keypad.KEY_INSERT_RECT);
    section.Read("INPUT_BKGND_RECT", keypad.INPUT_BKGND_RECT);
    section.Read("CHN_TXT_RECT", keypad.CHN_TXT_RECT);
    section.Read("PY_TXT_RECT", keypad.PY_TXT_RECT);
    section.Read("PREV_BTN_RECT", keypad.PREV_BTN_RECT);
    section.Read("NEXT_BTN_RECT", keypad.NEXT_BTN_RECT);
    section.Read("CHN_TXT_PARAM", keypad.CHN_TXT_PARAM);
    section.Read("PY_TXT_PARAM", keypad.PY_TXT_PARAM);
    section.Read("CHN_XGAP", keypad.CHN_XGAP);
}

void ReadSymbolKeypad(const IniSection& section, decltype(PUB_UI::EDITOR_SYMBOL)& keypad)
{
    ReadKeypad(section, keypad);
    section.Read("KEY_POINT_RECT", keypad.KEY_POINT_RECT);
    section.Read("KEY_XLINE_RECT", keypad.KEY_XLINE_RECT);
    section.Read("KEY_COM_RECT", keypad.KEY_COM_RECT);
    section.Read("KEY_OTHER_RECT", keypad.KEY_OTHER_RECT);
    section.Read("KEY_OTHER_TEXT", keypad.KEY_OTHER_TEXT);
}

void ReadHandwriting(const IniSection& section, decltype(PUB_UI::HANDWRITING)& pad)
{
    section.Read("MOVE_LEN", pad.MOVE_LEN);
    section.Read("POINT_MAX_NUM", pad.POINT_MAX_NUM);
    section.Read("DRAW_WITH_IMG", pad.DRAW_WITH_IMG);
    section.Read("DRAW_END_TIMEOUT", pad.DRAW_END_TIMEOUT);
}

void ReadCalibration(const IniSection& section, decltype(PUB_UI::SCRN_CLBR)& screen)
{
    section.Read("TXT_RECT", screen.TXT_RECT);
    section.Read("LINE_LEN", screen.LINE_LEN);
    section.Read("CROSS_MARGIN", screen.CROSS_MARGIN);
    section.Read("MAX_OFFSET", screen.MAX_OFFSET);
    section.Read("MAX_ERRORCOUNT", screen.MAX_ERRORCOUNT);
    section.ReadColor("BKGND_CL", screen.BKGND_CL);
    section.ReadColor("TXT_CL", screen.TXT_CL);
    section.ReadColor("PROGRESS_CL", screen.PROGRESS_CL);
    section.ReadColor("CROSS_CL", screen.CROSS_CL);
    // The margin is stored with the line length added: 10 with lines of 15 becomes 25. Both must
    // have been read before, and a second pass would add the length again.
    screen.CROSS_MARGIN.cx += screen.LINE_LEN;
    screen.CROSS_MARGIN.cy += screen.LINE_LEN;
}

// Called only for devices with touch, so elsewhere the editor, keypad and calibration parts keep
// their defaults. The editor's colour functions then work from the default ids.
void ReadTouchScreens(const CQV_Ini& ini, PUB_UI& ui)
{
    ReadEditor(ini.Section("EDITOR"), ui.EDITOR);
    ReadKeypad(ini.Section("EDITOR_ENGLISH"), ui.EDITOR_ENGLISH);
    ReadPinyinKeypad(ini.Section("EDITOR_PINYIN"), ui.EDITOR_PINYIN);
    ReadSymbolKeypad(ini.Section("EDITOR_SYMBOL"), ui.EDITOR_SYMBOL);
    // Handwriting needs its own flag in addition to touch.
    if (g_AppConfig.SUPPORT_HANDWRITING)
        ReadHandwriting(ini.Section("HANDWRITING"), ui.HANDWRITING);
    ReadCalibration(ini.Section("SCRN_CLBR"), ui.SCRN_CLBR);
}

void ReadFileLists(const IniSection& section, decltype(PUB_UI::FILMNG)& lists)
{
    section.Read("TYPE_ICON_SIZE", lists.TYPE_ICON_SIZE);
    section.Read("TYPE_ICON_OFFSET", lists.TYPE_ICON_OFFSET);
    section.Read("MENU_ICON_ATLEFT", lists.MENU_ICON_ATLEFT);
    section.Read("PREV_ICON_ATLEFT", lists.PREV_ICON_ATLEFT);
    section.Read("EXIT_AT_ROOTDIR", lists.EXIT_AT_ROOTDIR);
    section.Read("TREAT_EXIT_AS_PREV", lists.TREAT_EXIT_AS_PREV);
}

void ReadUnlockSlider(const IniSection& section, decltype(PUB_UI::KEY_LOCK)& lock)
{
    section.Read("PROG_RECT", lock.PROG_RECT);
    section.Read("PROG_BAR_SIZE", lock.PROG_BAR_SIZE);
    section.Read("PROG_BAR_MARGIN", lock.PROG_BAR_MARGIN);
    section.Read("PROG_TXT_PARAM", lock.PROG_TXT_PARAM);
    section.Read("PROG_TXT_BEGIN", lock.PROG_TXT_BEGIN);
    // The lower bound of 1 keeps out a speed of 0.
    section.Read("PROG_BAR_SLIDESPEED", lock.PROG_BAR_SLIDESPEED, Clamp{1, kLargestWord});
    section.Read("PROG_UNLOCK_CX_BUF", lock.PROG_UNLOCK_CX_BUF);
    section.Read("UNLOCK_KEY", lock.UNLOCK_KEY);
}

void ReadUnlockArch(const IniSection& section, decltype(PUB_UI::KEY_LOCK_ARCH)& arch)
{
    section.Read("ARCH_RECT", arch.ARCH_RECT);
    section.Read("CENTER", arch.CENTER);
    section.Read("START_POS", arch.START_POS);
    section.Read("UNLOCK_POS", arch.UNLOCK_POS);
    section.Read("RANGE", arch.RANGE);
    section.Read("BAR_SIZE", arch.BAR_SIZE);
    section.Read("BAR_SLIDESPEED", arch.BAR_SLIDESPEED);
    section.Read("SHOW_UNLOCK_SLEEP_TIME", arch.SHOW_UNLOCK_SLEEP_TIME);
    section.Read("OFFSET", arch.OFFSET);
}

// Reads in stages, gated by SUPPORT: without a lock it stops at once, a lock without a screen
// takes just the background style, camera and volume entries, and a lock with a screen goes on to
// the timings, the clock and the unlocking style in use.
void ReadKeyLock(const CQV_Ini& ini, PUB_UI& ui)
{
    const auto section = ini.Section("KEY_LOCK");
    auto& lock = ui.KEY_LOCK;
    section.Read("SUPPORT", lock.SUPPORT);
    // Copies the three entries, so SUPPORT has to be read before this line.
    const auto [canLock, hasScreen, style] = lock.SUPPORT;
    if (!canLock)
        return;
    section.Read("DLG_BKGND_STYLE", lock.DLG_BKGND_STYLE);
    section.Read("ENABLE_CAMERA", lock.ENABLE_CAMERA);
    section.Read("VOLUME_FLAG", lock.VOLUME_FLAG);
    if (!hasScreen)
        return;
    section.Read("USE_BKGND_PIC", lock.USE_BKGND_PIC);
    section.Read("QUICK_STANDBY_TIME", lock.QUICK_STANDBY_TIME);
    section.Read("CANCEL_UNLOCK_TIMEOUT", lock.CANCEL_UNLOCK_TIMEOUT);
    section.Read("DLG_RECT", lock.DLG_RECT);
    // ReadScreenSavers looks at this value to decide whether the clocks are needed, so the key
    // lock must be read before the savers.
    section.Read("CLOCK_TYPE", lock.CLOCK_TYPE);
    section.Read("CLOCK_POS", lock.CLOCK_POS);
    // At most one branch is read. With an unknown style none is, and the fields of all the styles
    // stay at their defaults.
    if (style == UNLOCK_BY_SLIDER)
        ReadUnlockSlider(section, lock);
    else if (style == UNLOCK_BY_BUTTON)
        section.Read("UNLOCK_BTN_RECT", lock.UNLOCK_BTN_RECT);
    else if (style == UNLOCK_BY_ARCH)
        ReadUnlockArch(ini.Section("KEY_LOCK_ARCH"), ui.KEY_LOCK_ARCH);
}

void ReadOverlay(const IniSection& section, decltype(PUB_UI::OSD)& overlay)
{
    section.Read("CONSOLE_HIDE_CD", overlay.CONSOLE_HIDE_CD);
    section.Read("CONSOLE_TRANS_CL", overlay.CONSOLE_TRANS_CL);
    section.Read("CONSOLE_ALPHA_CONST", overlay.CONSOLE_ALPHA_CONST);
    section.Read("CONSOLE_FADE_COUNT", overlay.CONSOLE_FADE_COUNT);
    section.Read("CONSOLE_FADE_DELAY", overlay.CONSOLE_FADE_DELAY);
    section.Read("POPMENU_POS", overlay.POPMENU_POS);
    section.Read("POPMENU_X_V", overlay.POPMENU_X_V);
    section.Read("POPMENU_MIN_LINE", overlay.POPMENU_MIN_LINE, Clamp{kFewestMenuLines, kLargestByte});
    section.Read("POPMENU_WITH_OSD", overlay.POPMENU_WITH_OSD);
    section.Read("HIDE_OSD_BY_ESC", overlay.HIDE_OSD_BY_ESC);
}

void ReadPopMenu(const IniSection& section, decltype(PUB_UI::POPMENU)& menu)
{
    section.Read("DEF_WIDTH", menu.DEF_WIDTH);
    section.Read("DEF_POS", menu.DEF_POS);
    section.Read("DEF_X_V", menu.DEF_X_V);
    section.Read("ITEM_CY", menu.ITEM_CY);
    section.Read("XMARGIN", menu.XMARGIN);
    section.Read("YMARGIN", menu.YMARGIN);
    section.Read("CONTENT_XMARGIN", menu.CONTENT_XMARGIN);
    section.Read("ICON_XMARGIN", menu.ICON_XMARGIN);
    section.Read("TEXT_XMARGIN", menu.TEXT_XMARGIN);
    section.Read("ICON_SIZE", menu.ICON_SIZE);
    section.Read("MIN_LINENUM", menu.MIN_LINENUM);
    section.Read("DISAPPEAR_TIME", menu.DISAPPEAR_TIME);
    section.Read("AUTO_POP_SUBMENU", menu.AUTO_POP_SUBMENU);
    section.Read("POP_KEY", menu.POP_KEY);
    section.ReadColor("TXT_NOR_CL", menu.TXT_NOR_CL);
    section.ReadColor("TXT_FOC_CL", menu.TXT_FOC_CL);
    // Copied out of DEF_POS, which must have been read already.
    menu.DEF_Y = menu.DEF_POS.y;
}

/// The shortest and the longest step of something that drifts over the screen.
void ReadStepLength(const IniSection& section, std::array<WORD, 2>& length)
{
    section.Read("STEP_LEN", length);
    // Keeps the pair in order: 5 and 3 become 5 and 5, so the longest step is not below the
    // shortest.
    length[1] = std::max(length[0], length[1]);
}

void ReadDigitalClock(const IniSection& section, decltype(PUB_UI::SCRNSV_DGTCLK)& clock)
{
    section.Read("SIZE", clock.SIZE);
    // A size with no width or no height means that the skin has no such clock, and nothing else is
    // read then.
    if (clock.SIZE.cx == 0 || clock.SIZE.cy == 0)
        return;
    section.Read("BKGND_OFFSET", clock.BKGND_OFFSET);
    section.Read("DATE_RECT", clock.DATE_RECT);
    section.Read("TIME_RECT", clock.TIME_RECT);
    section.Read("WEEK_RECT", clock.WEEK_RECT);
    section.Read("AMPM_RECT", clock.AMPM_RECT);
    section.Read("AMPM_HIDE_IF_24H", clock.AMPM_HIDE_IF_24H);
    section.Read("TIME_COLON_CX", clock.TIME_COLON_CX);
    section.Read("DATE_TIME_FROM_IMAGE", clock.DATE_TIME_FROM_IMAGE);
    section.Read("DATE_FORMAT", clock.DATE_FORMAT);
    section.Read("DATE_TXT_PARAM", clock.DATE_TXT_PARAM);
    section.Read("TIME_TXT_PARAM", clock.TIME_TXT_PARAM);
    section.Read("WEEK_TXT_PARAM", clock.WEEK_TXT_PARAM);
    section.Read("AMPM_TXT_PARAM", clock.AMPM_TXT_PARAM);
    ReadStepLength(section, clock.STEP_LEN);
    section.Read("TIME_OUT", clock.TIME_OUT);
}

void ReadHandClock(const IniSection& section, decltype(PUB_UI::SCRNSV_HANDCLK)& clock)
{
    section.Read("RECT", clock.RECT);
    if (clock.RECT.IsEmpty())
        return;
    section.Read("BKGND_OFFSET", clock.BKGND_OFFSET);
    section.Read("DATE_RECT", clock.DATE_RECT);
    section.Read("WEEK_RECT", clock.WEEK_RECT);
    section.Read("DATE_FROM_IMAGE", clock.DATE_FROM_IMAGE);
    section.Read("DATE_FORMAT", clock.DATE_FORMAT);
    section.Read("HAND_CENTER", clock.HAND_CENTER);
    section.Read("HAND_CENTER_MAGIN", clock.HAND_CENTER_MAGIN);
    section.Read("HAND_CENTER_THICK", clock.HAND_CENTER_THICK);
    section.Read("DATE_TXT_PARAM", clock.DATE_TXT_PARAM);
    section.Read("WEEK_TXT_PARAM", clock.WEEK_TXT_PARAM);
    section.ReadList("ANI_Y_LIST", clock.ANI_Y_LIST);
    // One frame entry fewer than there are positions: 4 positions take 3 entries. With 0 or 1
    // position there is nothing to read, and the test also keeps the subtraction from going below
    // zero.
    if (const WORD positions = clock.ANI_Y_LIST[qv::kListCount]; positions > 1)
        section.Read("ANI_FRAME_LIST", std::span(clock.ANI_FRAME_LIST).first(positions - 1));
    section.Read("TIME_OUT", clock.TIME_OUT);
    // Moves the centre along with the background: (60, 60) with an offset of (10, 5) becomes (70,
    // 65). It has to come after both reads and run once.
    clock.HAND_CENTER = clock.HAND_CENTER + POINT{clock.BKGND_OFFSET.cx, clock.BKGND_OFFSET.cy};
}

void ReadBubbles(const IniSection& section, decltype(PUB_UI::SCRNSV_BUBBLE)& bubbles)
{
    section.Read("BUBBLE_NUM", bubbles.BUBBLE_NUM);
    if (bubbles.BUBBLE_NUM == 0)
        return;
    section.Read("MASK_TRAN_VALUE", bubbles.MASK_TRAN_VALUE);
    ReadStepLength(section, bubbles.STEP_LEN);
    section.Read("TIME_OUT", bubbles.TIME_OUT);
}

void ReadScreenSavers(const CQV_Ini& ini, PUB_UI& ui)
{
    // A CLOCK_TYPE from 0 to 3 counts as a clock to borrow. With an empty saver list a type of 2
    // still loads the sections below, while a type of 4 leaves them at their defaults.
    constexpr BYTE kClockTypes = 4;

    ini.ReadNumList("SCREEN_SAVER", "TYPE_LIST", ui.SCREEN_SAVER.TYPE_LIST);
    ini.ReadNum("SCREEN_SAVER", "DSKTP_ONLY", ui.SCREEN_SAVER.DSKTP_ONLY);
    // The key-lock screen borrows the savers' clocks.
    if (ui.SCREEN_SAVER.TYPE_LIST[qv::kListCount] == 0 && ui.KEY_LOCK.CLOCK_TYPE >= kClockTypes)
        return;
    ReadDigitalClock(ini.Section("SCRNSV_DGTCLK"), ui.SCRNSV_DGTCLK);
    ReadHandClock(ini.Section("SCRNSV_HANDCLK"), ui.SCRNSV_HANDCLK);
    ReadBubbles(ini.Section("SCRNSV_BUBBLE"), ui.SCRNSV_BUBBLE);
}

void ReadTextDisplay(const IniSection& section, decltype(PUB_UI::TEXT_DISP)& text)
{
    section.Read("DRAG_FLAG", text.DRAG_FLAG);
    section.Read("BKGND_MARGIN", text.BKGND_MARGIN);
    section.Read("HOR_YGAP_LIST", text.HOR_YGAP_LIST);
    section.Read("VER_YGAP_LIST", text.VER_YGAP_LIST);
    section.Read("COMMON_STR_LIST", text.COMMON_STR_LIST);
    section.Read("SUPPORT_PAGE_EFFECT", text.SUPPORT_PAGE_EFFECT);
    // The page effect needs both the skin's consent and a touch screen. Without touch the flag is
    // cleared, so later code can rely on it without testing for touch itself.
    text.SUPPORT_PAGE_EFFECT = text.SUPPORT_PAGE_EFFECT && g_AppConfig.SUPPORT_TOUCH;
    if (!text.SUPPORT_PAGE_EFFECT)
        return;
    section.Read("PE_PAGE_EFFECT_STEP", text.PE_PAGE_EFFECT_STEP, Clamp{kFewestCurlSteps, kLargestByte});
    section.Read("PE_AXIS_LINE_NUM", text.PE_AXIS_LINE_NUM);
    section.Read("PE_EDGE_LINE_NUM", text.PE_EDGE_LINE_NUM);
    section.Read("PE_TURN_OVER_COLOR_DEG", text.PE_TURN_OVER_COLOR_DEG);
    // The key in the file and the field have different names here, as they do for the shadow
    // colour below; the key must stay as the skins write it.
    section.Read("PE_SHADOW_COLOR_ROWS_DEG", text.PE_SHADOW_LINE_COLOR_DEG);
    section.ReadColor("PE_TURN_OVER_COLOR", text.PE_TURN_OVER_COLOR);
    section.ReadColor("PE_SHADOW_COLOR_ROWS", text.PE_SHADOW_LINE_COLOR);
}

// Stores the numbers of the skin as they are. Several are relative positions or plain gaps until
// LayOutSettingsPages converts them in place, so nothing should use them between the two calls.
void ReadSettingsPages(const IniSection& section, decltype(PUB_UI::SYSMNG)& pages)
{
    section.Read("BKGND_MARGIN", pages.BKGND_MARGIN);
    section.Read("DLG_BKGND_STYLE", pages.DLG_BKGND_STYLE);
    section.ReadColor("DEF_LABEL_CL", pages.DEF_LABEL_CL);
    section.Read("TAB_POS", pages.TAB_POS);
    section.Read("TAB_BTN_CX", pages.TAB_BTN_CX);
    section.Read("TAB_BTN_TXT_BEGIN", pages.TAB_BTN_TXT_BEGIN);
    section.Read("TAB_BTN_CY", pages.TAB_BTN_CY);
    section.Read("TAB_BTN_RMARGIN", pages.TAB_BTN_RMARGIN);
    section.ReadColor("TAB_TXT_NOR_CL", pages.TAB_TXT_NOR_CL);
    section.ReadColor("TAB_TXT_FOC_CL", pages.TAB_TXT_FOC_CL);
    section.Read("CTN_MARGIN", pages.CTN_MARGIN);
    section.Read("CTN_SIZE", pages.CTN_SIZE);
    section.Read("CTN_BTN_SIZE", pages.CTN_BTN_SIZE);
    section.Read("CTN_BTN_XGAP", pages.CTN_BTN_XGAP);
    section.Read("ITEM_POS", pages.ITEM_POS);
    section.Read("ITEM_TXT_BEGIN", pages.ITEM_TXT_BEGIN);
    section.Read("ITEM_CY", pages.ITEM_CY);
    section.Read("TXT_ITEM_CY", pages.TXT_ITEM_CY);
    section.Read("ITEM_YGAP", pages.ITEM_YGAP);
    section.Read("BTN_GAP", pages.BTN_GAP);
    section.Read("BTN_GAP_TAB", pages.BTN_GAP_TAB);
    section.Read("BTN_END_MARGIN", pages.BTN_END_MARGIN);
    section.Read("RESET_SLEEP_TIME_FLAG", pages.RESET_SLEEP_TIME_FLAG);
}

/// From the gap between buttons to the distance between their corners; 0 stays "not this way".
SIZE ButtonPitch(SIZE gap, SIZE button)
{
    // A gap of {0, 6} with a button of 80 by 24 gives {0, 30}: the buttons stand in a column, 30
    // apart.
    return {gap.cx ? gap.cx + button.cx : 0, gap.cy ? gap.cy + button.cy : 0};
}

// Turns margins, gaps and sizes into screen positions. It overwrites several of its inputs, such
// as TAB_POS and BTN_GAP, so it may run only once for a freshly read PUB_UI. The screen size, the
// icon bar flag and the core layout must be there already.
void LayOutSettingsPages(PUB_UI& ui, const CORE_UI& core)
{
    auto& pages = ui.SYSMNG;
    const SIZE screen = ui.LCD.SIZE;
    const SIZE button = core.BTN.DEF_BTN_SIZE;
    // The pages begin below the icon bar if that is always shown, else below the title.
    const LONG top =
        ui.COM.ICONBAR_SHOW_FLAG == PUB_UI::kIconBarAlways ? core.WINDOW.ICONBAR_BOTTOM : core.WINDOW.TITLE_BOTTOM;
    // Negative amounts shrink the area on all sides: 320 by 240 with top at 20 and a margin of 4
    // by 3 leaves (4, 23) to (316, 237).
    const RECT client = RECT{0, top, screen.cx, screen.cy}.Inflated(-pages.BKGND_MARGIN.cx, -pages.BKGND_MARGIN.cy);
    pages.CLIENT_RECT = client;

    // Goes from an offset inside the client area to a screen position, which the tab rectangle in
    // the next line relies on.
    pages.TAB_POS = pages.TAB_POS + client.TopLeft();
    pages.TAB_BTN_RECT = RECT::At(pages.TAB_POS, {pages.TAB_BTN_CX, pages.TAB_BTN_CY[kTopTab]});
    pages.TAB_BTN_BOTTOM = static_cast<WORD>(pages.TAB_BTN_RECT.bottom);

    // From here on these fields hold pitches instead of gaps. A zero survives, and containerFrom
    // uses it to tell a row from a column.
    pages.BTN_GAP = ButtonPitch(pages.BTN_GAP, button);
    pages.BTN_GAP_TAB = ButtonPitch(pages.BTN_GAP_TAB, button);
    // The corner of the end button, measured from the bottom right: with client.right at 316, a
    // button 80 wide and an end margin of 6, BTN_X is 230.
    pages.BTN_X = static_cast<WORD>(client.right - button.cx - pages.BTN_END_MARGIN.cx);
    pages.BTN_Y = static_cast<WORD>(client.bottom - button.cy - pages.BTN_END_MARGIN.cy);
    pages.BTN_BAR_CY = static_cast<WORD>(button.cy + 2 * pages.BTN_GAP.cy);

    // Above a row of buttons the container is centred; beside a column of them it keeps to the left.
    const auto containerFrom = [&](LONG left) {
        // A horizontal pitch other than 0 means a row. On a screen 320 wide a container of 200
        // gets a margin of 60; with tabs taking 40 on the left the margin is (320 - 40 - 200) / 2
        // = 40, which puts the container at 80.
        const LONG margin = pages.BTN_GAP.cx ? (screen.cx - left - pages.CTN_SIZE.cx) / 2 : pages.CTN_MARGIN.cx;
        return RECT::At({left + margin, client.top + pages.CTN_MARGIN.cy}, pages.CTN_SIZE);
    };
    pages.CTN_RECT = containerFrom(0);
    pages.CTN_TAB_RECT = containerFrom(pages.TAB_BTN_CX);
    pages.CTN_POS = pages.CTN_RECT.TopLeft();
    // Becomes a pitch as well, but without the special zero: a gap of 0 with buttons 50 wide gives
    // 50.
    pages.CTN_BTN_XGAP += static_cast<WORD>(pages.CTN_BTN_SIZE.cx);

    // The core's container margin is the least distance allowed, whatever smaller position the
    // skin gives.
    pages.ITEM_POS = {std::max(pages.ITEM_POS.x, core.CTN.MARGIN.cx), std::max(pages.ITEM_POS.y, core.CTN.MARGIN.cy)};
    pages.ITEM_TXT_X = pages.ITEM_TXT_BEGIN + core.PRGBAR.VALUE_CX + core.PRGBAR.TITLE_TXT_MARGIN[kAfterTitle];
}

/// Switches off what the skin has no screens for.
void FitToSkin(const PUB_UI& ui)
{
    // Takes effect only where ReadCommon left kWithoutTouch set, that is on a device without
    // touch. The apps that the skin lists as needing touch then leave the toolbox list.
    if (ui.COM.NO_TOUCH_PARAM[kWithoutTouch])
        RemoveApps(g_AppConfig.TOOLBX_ID_LIST, [&](WORD app) { return ListHas(ui.COM.TOUCH_NEEDED_APP_ID, app); });
    if (!ui.KEY_LOCK.SUPPORT[kKeyLockWhere])
        g_AppSharedData.AUTO_KEYLOCK_ON = false;

    // The count is not 0 in this branch, so savers - 1 cannot wrap: with 3 savers a saved choice
    // of 5 becomes 2.
    if (const DWORD savers = ui.SCREEN_SAVER.TYPE_LIST[qv::kListCount]) {
        g_PubSetting.SCRN_SAVER_ID = std::min(g_PubSetting.SCRN_SAVER_ID, savers - 1);
    } else {
        g_PubSetting.SCRN_SAVER_ID = 0;
        // Without savers both lists of times are emptied as well, and the automatic start is
        // switched off below.
        g_AppConfig.BAT_SCRNSAVER_TIME_LIST = g_AppConfig.CHG_SCRNSAVER_TIME_LIST = {};
        g_AppSharedData.AUTO_SCRNSAVER_ON = false;
    }
}

bool OpenLayout(CQV_Ini& ini)
{
    const std::u16string path = CQV_Pub::GetUiPath(CUR_UI_DIR, kLayoutFile);
    if (!CQV_Upgrade::OpenUiIniFile(kLayoutFile, ini)) {
        CQV_Pub::WPrintToLogFile(APP_ID_PUBLIC, u"---ASSERT---Can't load %s!\r\n", path);
        return false;
    }
    // The first key tells whether the file is sound.
    QV_POS position;
    // A file that opens may still fail to give its values. If the first key cannot be read,
    // ReOpenIniFile opens the file again and the key is tried once more; a second failure ends the
    // load. The position itself is thrown away, as ReadScreen reads it again.
    return ini.ReadPos("LCD", "POS", position)
           || (CQV_Upgrade::ReOpenIniFile(path, ini) && ini.ReadPos("LCD", "POS", position));
}

} // namespace

bool LoadPubUI()
{
    CQV_Ini ini;
    if (!OpenLayout(ini))
        return false;

    // A new local object, so sections that are skipped hold defaults and not the values of a skin
    // loaded earlier.
    PUB_UI ui;
    ReadScreen(ini.Section("LCD"), ui.LCD);
    ReadCommon(ini.Section("COM"), ui.COM);
    ReadCursor(ini.Section("CURSOR"), ui.CURSOR);
    ReadDefaultPaths(ini.Section("DEF_PUBPATH"), ui.DEF_PUBPATH);
    ReadDictionary(ini.Section("DICT_EXP"), ui.DICT_EXP);
    ReadBookShelf(ini.Section("EBOOK_LIST"), ui.EBOOK_LIST);
    if (g_AppConfig.SUPPORT_TOUCH)
        ReadTouchScreens(ini, ui);
    ReadFileLists(ini.Section("FILMNG"), ui.FILMNG);
    ReadKeyLock(ini, ui);
    ReadOverlay(ini.Section("OSD"), ui.OSD);
    ReadPopMenu(ini.Section("POPMENU"), ui.POPMENU);
    ReadScreenSavers(ini, ui);
    ReadTextDisplay(ini.Section("TEXT_DISP"), ui.TEXT_DISP);
    ReadSettingsPages(ini.Section("SYSMNG"), ui.SYSMNG);
    LayOutSettingsPages(ui, *g_pCoreUI);
    ini.ReadNum("USB_CONNECT", "AUTO_CONNECT", ui.USB_CONNECT.AUTO_CONNECT);
    // Published after the layout step, so g_PubUI does not show settings pages that are only half
    // converted.
    g_PubUI = ui;

    FitToSkin(ui);
    return true;
}

} // namespace qv::pub

namespace {

COLORREF TableColor(int id)
{
    // An id past the end of the table gives the last colour in it.
    return CQV_GdiObj::GetColor(std::min(id, COLOR_ID_COUNT - 1));
}

} // namespace

COLORREF EditorBkgndColor()
{
    // The skin's own colour wins. TableColor runs in either case, since value_or takes an argument
    // that is already computed, so the id must be usable even when a colour is set.
    return g_PubUI.EDITOR.BKGND_CL.value_or(TableColor(g_PubUI.EDITOR.BKGND_COLOR_ID));
}

COLORREF EditorFontColor()
{
    return g_PubUI.EDITOR.FONT_CL.value_or(TableColor(g_PubUI.EDITOR.FONT_COLOR_ID));
}
