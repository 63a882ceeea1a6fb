/*
 * Loads the skin's resource library and turns its layout file into one MAIN_UI record.
 * LoadDesktopUi drives this: it drops the old state, loads the library, opens the file, has
 * ReadMainUi build a new record and then fits the user's saved choices to it. ReadMainUi hands
 * each section to a reader that fills the matching member and may skip a part that is switched
 * off. The order counts: the frame count from DSKTP bounds the icon styles, and the widget list
 * decides which clock and calendar sections are read. g_AppConfig, g_PubUI and g_pCoreUI must be
 * filled beforehand, since limits, screen saver layouts and supported styles come from them.
 */
#include "desktop/main_ui.h"

#include "apppub/pub/pub.h"
#include "apppub/pub/upgrade.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "desktop/app_ids.h"
#include "platform/kernel/module.h"

#include <algorithm>
#include <iterator>

MAIN_UI g_MainUI;
HMODULE g_hMainResDLL = nullptr;

// Every key is read into the member of its own name: `section` is read into `ui`.
#define READ(key, ...) section.Read(#key, ui.key __VA_OPT__(, ) __VA_ARGS__)
// The macros turn the member's name into the key's text, so renaming a member also changes the key
// that is looked up in the file.
#define READ_LIST(key) section.ReadList(#key, ui.key)
#define READ_COLOR(key) section.ReadColor(#key, ui.key)

namespace qv::desktop {
namespace {

/// Reads as many values as an earlier key has announced.
template <typename Array>
void ReadFirst(const IniSection& section, std::string_view key, Array& array, std::size_t count,
               std::optional<Clamp> range = {})
{
    // A count of 0 leaves the array as it was and does not look the key up. The count must not
    // exceed the array's size, so callers bound it first.
    if (count != 0)
        section.Read(key, std::span(array).first(count), range);
}

// Serves both the desktop and the file manager, whose lists differ in size. The icon list comes
// first because its count says how many ATLEFT flags to read.
void ReadIconBar(const IniSection& section, auto& ui)
{
    READ_LIST(ICONBAR_ICON_LIST);
    ReadFirst(section, "ICONBAR_ICON_ATLEFT", ui.ICONBAR_ICON_ATLEFT, ui.ICONBAR_ICON_LIST[qv::kListCount]);
}

void ReadDesktop(const IniSection& section, auto& ui)
{
    constexpr DWORD kMegabyte = 1 << 20;
    constexpr DWORD kSmallestProgramMegabytes = 10;
    const bool touch = g_AppConfig.SUPPORT_TOUCH;

    READ(SUPPORT_CHG_MAINMENU);
    if (!touch)
        ui.SUPPORT_CHG_MAINMENU = 0;
    // 0 and 1 are taken as they stand; a larger value means that the device decides: 1 with a
    // touch screen, 0 without.
    READ(SUPPORT_POPMENU);
    if (ui.SUPPORT_POPMENU > 1)
        ui.SUPPORT_POPMENU = touch;
    READ(SUPPORT_VOLUME_KEY);
    // The file gives megabytes. The upper limit is 4095, and 4095 * 1048576 = 4293918720 still
    // fits a DWORD, while 4096 would wrap to 0 in the multiplication below.
    READ(APP_MAX_MEMORY, Clamp{kSmallestProgramMegabytes, UINT32_MAX / kMegabyte});
    ui.APP_MAX_MEMORY *= kMegabyte;
    READ(SLEEP_BEFORE_FREE_MEM);
    READ(DLG_BKGND_STYLE);
    ReadIconBar(section, ui);
    READ(POPMENU_SHOW_FLAG);
    section.Optional().Read("TOOLLIST_INDEX", ui.TOOLLIST_INDEX);
    section.Optional().Read("TOOLBOX_CAPTION", ui.TOOLBOX_CAPTION);
    READ(WINDOW_Y);
    READ(WINDOW_INFO_FLAG);
    READ(BRAND_RECT);
    READ(MAINMENU_ANI_PARAM);
    READ(ICONBAR_ICON_RIGHT);
    READ_LIST(ICON_APP_ID);
    // An empty list is made to count one value, so the count is never 0.
    ui.ICON_APP_ID[qv::kListCount] = std::max<WORD>(ui.ICON_APP_ID[qv::kListCount], 1);
    // Must be read before the margins, which have one value per frame, and is capped at the size
    // of their arrays. ReadMainUi later passes the same number on as the limit for frame indices.
    READ(ICON_FRAME_NUM, Clamp{0, MAIN_UI::kMaxFrames});
    ReadFirst(section, "ICON_XMARGIN", ui.ICON_XMARGIN, ui.ICON_FRAME_NUM);
    ReadFirst(section, "ICON_YMARGIN", ui.ICON_YMARGIN, ui.ICON_FRAME_NUM);
    READ(ICON_ANI_DELAY_CS);
    READ(MAX_ITEM_PER_PAGE, Clamp{0, MAIN_UI::kMaxPageItems});
    // 0 stands for no limit of the skin's own, which gives the full 30 items.
    if (ui.MAX_ITEM_PER_PAGE == 0)
        ui.MAX_ITEM_PER_PAGE = MAIN_UI::kMaxPageItems;
    READ(AUTO_RUN_APP_ID);
    READ(AUTO_CHECK_CAMERA);
    READ(UNFOCUS_COUNTDOWN);
    READ(CHG_BKGND_BY_GESTURE);
    READ(DSKTP_USED_IMAGE_FACTORY);
    READ(MPIR_FLAG);
}

// Rewrites the style list in place, so that a style whose CoreUI section is switched off falls
// back to the icon grid. ReadMainUi leaves the sections of such styles unread, and without this
// step the desktop could select a style whose layout is all zeros.
void ReplaceUnsupportedStyles(std::span<BYTE> kinds)
{
    const struct {
        const char* name;
        DSKTP_STYLE_KIND kind;
        BYTE supported;
    } styles[] = {
        {"ZOOMBAR", DSKTP_STYLE_ZOOMBAR, g_pCoreUI->ZOOMBAR.SUPPORT},
        {"PHOTOBAR", DSKTP_STYLE_PHOTOBAR, g_pCoreUI->PHOTOBAR.SUPPORT},
        {"WHEEL", DSKTP_STYLE_WHEEL, g_pCoreUI->WHEEL.SUPPORT},
        {"ITEMLIST", DSKTP_STYLE_ITEMLIST, g_pCoreUI->ITEMLIST.SUPPORT},
    };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // A replaced entry matches no further row, as the icon grid is not in the table. The
        // single icon is not there either, so both always pass unchanged.
        for (const auto& [name, kind, supported] : styles) {
            if (kinds[i] != kind || supported)
                continue;
            Log("WARNING: DSKTP_STYLE.ID_LIST[%d] is %s, but CoreUI.%s.SUPPORT is 0!\r\n", i, name, name);
            kinds[i] = DSKTP_STYLE_ICON_GRID;
        }
    }
}

void ReadStyles(const IniSection& section, auto& ui)
{
    READ_LIST(ID_LIST);
    // At least one style has to remain. The count is raised before the check below, so that the
    // value which then becomes the only style is checked too.
    const std::size_t count = ui.ID_LIST[qv::kListCount] = std::max<BYTE>(ui.ID_LIST[qv::kListCount], 1);
    ReplaceUnsupportedStyles(ListValues(ui.ID_LIST));
    // With a single style the four SUPPORT_ keys are not read: each part is allowed, and an empty
    // RECT in its own section can still switch it off.
    if (count == 1) {
        ui.SUPPORT_TOOL[MAIN_UI::kFirstStyle] = ui.SUPPORT_EXP_TOOL[MAIN_UI::kFirstStyle] =
            ui.SUPPORT_PLAYER[MAIN_UI::kFirstStyle] = ui.SUPPORT_SYSINFO[MAIN_UI::kFirstStyle] = 1;
    } else {
        ReadFirst(section, "SUPPORT_TOOL", ui.SUPPORT_TOOL, count);
        ReadFirst(section, "SUPPORT_EXP_TOOL", ui.SUPPORT_EXP_TOOL, count);
        ReadFirst(section, "SUPPORT_PLAYER", ui.SUPPORT_PLAYER, count);
        ReadFirst(section, "SUPPORT_SYSINFO", ui.SUPPORT_SYSINFO, count);
    }

    READ(DRAG_OSD_ALPHA);
    // An alpha of 0 switches the drag display off; its sizes and rectangles then stay zero.
    if (ui.DRAG_OSD_ALPHA == 0)
        return;
    READ(DRAG_IND_IMG_SIZE);
    READ(IND_IMG_FRAME_NUM);
    // The number in the key is the position in ID_LIST, not the kind of style: the second style
    // listed reads DRAG_RECT_01 and BK_DRAG_RECT_01.
    for (std::size_t style = 0; style < count; ++style) {
        section.Read(Format("DRAG_RECT_%02d", style), ui.DRAG_RECT[style]);
        section.Read(Format("BK_DRAG_RECT_%02d", style), ui.BK_DRAG_RECT[style]);
    }
}

/// A part whose RECT is empty is switched off, and needs no other key.
bool ReadPlace(const IniSection& section, auto& ui)
{
    READ(RECT);
    return !ui.RECT.IsEmpty();
}

void ReadSysInfo(const IniSection& section, auto& ui)
{
    if (!ReadPlace(section, ui))
        return;
    READ(AFTER_MAINMENU);
    READ(TITLE_RECT);
    READ(PER_BAR_RECT);
    READ(CAP_INFO_RECT);
    READ(TXT_PARAM);
    // The file places these parts relative to RECT. With RECT at (100, 50), a title at (10, 5)
    // ends up at (110, 55) on the screen; its size is untouched. This must run once only, after
    // all the rectangles are read.
    for (QV_RECT* part : {&ui.TITLE_RECT, &ui.PER_BAR_RECT, &ui.CAP_INFO_RECT}) {
        part->x += ui.RECT.x;
        part->y += ui.RECT.y;
    }
}

void ReadBigIcon(const IniSection& section, auto& ui)
{
    if (!ReadPlace(section, ui))
        return;
    READ(DSKTP_STYLE);
    READ(FRAME_NUM, Clamp{0, MAIN_UI::kMaxFrames});
    READ(TXT_PARAM);
    READ(ANI_DELAY_CS);
}

void ReadPlayer(const IniSection& section, auto& ui)
{
    if (!ReadPlace(section, ui))
        return;
    READ(EXIT_BTN_RECT);
    READ(PREV_BTN_RECT);
    READ(PLAY_BTN_RECT);
    READ(NEXT_BTN_RECT);
    READ(FILENAME_RECT);
    READ(TIME_RECT);
    READ_COLOR(TXT_CL);
    READ(TXT_FSIZE);
    READ(BTN_MODE);
}

// The lists and flags are read before the RECT is tested, because ReadMainUi needs EXP_ID_LIST to
// choose the widget sections even when the tool itself has no place on the screen.
void ReadExpressTool(const IniSection& section, auto& ui)
{
    READ_LIST(EXP_ID_LIST);
    READ_LIST(ICON_EXP_ID);
    ui.ICON_EXP_ID[qv::kListCount] = std::max<WORD>(ui.ICON_EXP_ID[qv::kListCount], 1);
    READ_LIST(LAST_ACCESS);
    READ(TOOL_FLAG);
    if (!ReadPlace(section, ui))
        return;
    READ(BKGND_RECT);
    READ(FIX_AUTO_RIGHT);
    READ(TITLE_RECT);
    READ(LIST_RECT);
    READ(LIST_MODE);
    READ(LIST_ITEM_SIZE);
    READ(LIST_MARGIN);
    READ(LIST_CONTENT_YMARGIN);
    READ(BTN_RECT);
    READ_COLOR(TXT_CL);
    READ(TXT_FSIZE);
    READ(ANI_PARAM);
}

// Reads what the clocks share, except USE_SCRNSAVER_DATA and RECT. Each clock reads those two
// itself beforehand, since they decide whether this is called at all.
void ReadClockFace(const IniSection& section, MAIN_UI::Clock& ui)
{
    READ(BKGND_OFFSET);
    READ(DATE_RECT);
    READ(WEEK_RECT);
    READ(DATE_FORMAT);
    READ(DATE_TXT_PARAM);
    READ(WEEK_TXT_PARAM);
}

// The saver's type differs from clock to clock, hence the template. RECT is not copied: the widget
// keeps the place given in its own section.
void CopyClockFace(const auto& saver, MAIN_UI::Clock& ui)
{
    ui.BKGND_OFFSET = saver.BKGND_OFFSET;
    ui.DATE_RECT = saver.DATE_RECT;
    ui.WEEK_RECT = saver.WEEK_RECT;
    ui.DATE_FORMAT = saver.DATE_FORMAT;
    ui.DATE_TXT_PARAM = saver.DATE_TXT_PARAM;
    ui.WEEK_TXT_PARAM = saver.WEEK_TXT_PARAM;
}

// Moves a centre given relative to the clock's face by the face's offset: (60, 60) with an offset
// of (5, 8) becomes (65, 68). BKGND_OFFSET must have been read already, so ReadClockFace comes
// before this.
void ReadCenter(const IniSection& section, std::string_view key, QV_POS& center, QV_SIZE faceOffset)
{
    section.Read(key, center);
    center = {center.x + faceOffset.cx, center.y + faceOffset.cy};
}

// Unlike the other two clocks, an empty RECT does not end the reading here.
void ReadDigitalClock(const IniSection& section, auto& ui)
{
    READ(USE_SCRNSAVER_DATA);
    READ(RECT);
    // Only this value replaces the layout. With any other, the section's own keys below are read.
    if (ui.USE_SCRNSAVER_DATA == MAIN_UI::Clock::kSaverLayout) {
        const auto& saver = g_PubUI.SCRNSV_DGTCLK;
        CopyClockFace(saver, ui);
        ui.TIME_RECT = saver.TIME_RECT;
        ui.AMPM_RECT = saver.AMPM_RECT;
        ui.AMPM_HIDE_IF_24H = saver.AMPM_HIDE_IF_24H;
        ui.TIME_COLON_CX = saver.TIME_COLON_CX;
        ui.DATE_TIME_FROM_IMAGE = saver.DATE_TIME_FROM_IMAGE;
        ui.TIME_TXT_PARAM = saver.TIME_TXT_PARAM;
        ui.AMPM_TXT_PARAM = saver.AMPM_TXT_PARAM;
        return;
    }
    ReadClockFace(section, ui);
    READ(TIME_RECT);
    READ(AMPM_RECT);
    READ(AMPM_HIDE_IF_24H);
    READ(TIME_COLON_CX);
    READ(DATE_TIME_FROM_IMAGE);
    READ(TIME_TXT_PARAM);
    READ(AMPM_TXT_PARAM);
}

void ReadHandClock(const IniSection& section, auto& ui)
{
    READ(USE_SCRNSAVER_DATA);
    // Read before the branch because both layouts need the RECT. The saver's layout is copied even
    // when the RECT is empty, while the section's own keys are read only when it is not.
    const bool placed = ReadPlace(section, ui);
    if (ui.USE_SCRNSAVER_DATA == MAIN_UI::Clock::kSaverLayout) {
        const auto& saver = g_PubUI.SCRNSV_HANDCLK;
        CopyClockFace(saver, ui);
        ui.DATE_FROM_IMAGE = saver.DATE_FROM_IMAGE;
        ui.HAND_CENTER = saver.HAND_CENTER;
        ui.HAND_CENTER_MAGIN = saver.HAND_CENTER_MAGIN;
        ui.HAND_CENTER_THICK = saver.HAND_CENTER_THICK;
    } else if (placed) {
        ReadClockFace(section, ui);
        READ(DATE_FROM_IMAGE);
        ReadCenter(section, "HAND_CENTER", ui.HAND_CENTER, ui.BKGND_OFFSET);
        READ(HAND_CENTER_MAGIN);
        READ(HAND_CENTER_THICK);
    }
}

// The layout comes from the section whatever USE_SCRNSAVER_DATA holds; that value is kept even
// when the empty RECT ends the reading.
void ReadBallClock(const IniSection& section, auto& ui)
{
    READ(USE_SCRNSAVER_DATA);
    if (!ReadPlace(section, ui))
        return;
    ReadClockFace(section, ui);
    READ(DATE_FROM_IMAGE);
    ReadCenter(section, "BALL_CENTER", ui.BALL_CENTER, ui.BKGND_OFFSET);
    READ(HOUR_RADIUS);
    READ(MIN_RADIUS);
    READ(SEC_RADIUS);
    READ(HOUR_TXT_PARAM);
    READ(MIN_TXT_PARAM);
}

void ReadCalendar(const IniSection& section, auto& ui)
{
    READ(RECT);
    READ(TIME_RECT);
    READ(TIME_TXT_PARAM);
    READ(TIME_FROM_IMAGE);
    READ(WEEK_RECT);
    READ(WEEK_TXT_PARAM);
    READ(YEAR_RECT);
    READ(MONTH_RECT);
    READ(DAY_RECT);
    READ(YM_TXT_PARAM);
    READ(WEEK_TTL_POS);
    READ(WEEK_FIRST_DAY);
    READ(CONTENT_POS);
    READ(DAY_SIZE);
    READ(DAY_MARGIN);
    READ(LUNARDAY_SIZE);
    READ(LUNAR_RECT);
    READ(LUNAR_POS_X);
    READ(LUNAR_POS_Y);
    READ(LUNAR_SIZE_CX);
    READ(LUNAR_SIZE_CY);
    READ_COLOR(WEEK_TTL_CL);
    READ_COLOR(NEWDAY_CL);
    READ_COLOR(LUNARDAY_CL);
    READ_COLOR(HOLIDAY_CL);
    READ_COLOR(SEL_DAY_CL);
    READ_COLOR(DETAIL_INFO_CL);
    READ(TXT_FSIZE);
}

void ReadGrid(const IniSection& section, MAIN_UI::Grid& ui)
{
    READ(MARGIN);
    READ(ITEM_SIZE);
    READ(ITEM_MARGIN);
    READ(ITEM_TXT_CY);
    READ(ITEM_GAP);
}

// Keeps the frame numbers of the grid within 0 to frames - 1.
void ReadIconGrid(const IniSection& section, auto& ui, int frames)
{
    const Clamp frame{0, frames - 1};
    READ(RECT);
    ReadGrid(section, ui);
    READ(ITEM_TXT_XOFFSET);
    READ(NOR_ICON_ID, frame);
    READ_LIST(FOC_ICON_ID_LIST);
    READ_LIST(NEIGHBOR_ICON_ID_LIST);
    for (auto* list : {&ui.FOC_ICON_ID_LIST, &ui.NEIGHBOR_ICON_ID_LIST}) {
        // The front element is the count. It is capped first, so that the loop below visits only
        // the values that are kept: with 5 frames, a list of 7 shrinks to 5 values, and a frame 9
        // among them becomes 4.
        list->front() = std::min<WORD>(list->front(), frames);
        for (WORD& id : ListValues(*list))
            id = static_cast<WORD>(frame(id));
    }
    READ(MAGIC_FLAG);
}

void ReadFrameRange(const IniSection& section, auto& ui, int frames)
{
    constexpr int kLastBarFrame = 15;
    READ(ICON_FRAME_ID, Clamp{0, std::min(kLastBarFrame, frames)});
    // A reversed range collapses to its last frame: 9 to 4 becomes 4 to 4. The last frame minus
    // the first is therefore never negative, which ReadPhotoBar relies on for its upper limit.
    ui.ICON_FRAME_ID[MAIN_UI::kFirstFrame] =
        std::min(ui.ICON_FRAME_ID[MAIN_UI::kFirstFrame], ui.ICON_FRAME_ID[MAIN_UI::kLastFrame]);
}

void ReadZoomBar(const IniSection& section, auto& ui, int frames)
{
    READ(RECT);
    READ(ICON_BOT_MARGIN);
    READ(ICON_X_MARGIN);
    READ(DIR_RECT);
    READ(BAR_BKGND_SIZE);
    // The bar's background may not be wider than the screen.
    ui.BAR_BKGND_SIZE.cx = std::min(ui.BAR_BKGND_SIZE.cx, g_PubUI.LCD.SIZE.cx);
    READ(BAR_BKGND_XMARGIN);
    READ(TXT_BKGND_SIZE);
    READ(TOP_MARGIN);
    ReadFrameRange(section, ui, frames);
    READ(USE_SELECT_ANI);
    READ(ZOOMBAR_FLAG);
}

void ReadPhotoBar(const IniSection& section, auto& ui, int frames)
{
    READ(RECT);
    READ(BAR_RECT);
    READ(FOC_IND_RECT);
    READ(FOC_IND_ICON_SIZE);
    READ(DISPLAY_BKGND);
    READ(TXT_BKGND_SIZE);
    READ(TOP_MARGIN);
    // Has to come before DISP_ICON_FRAME_ID, whose limit is the length of this range. Those values
    // count from the first frame: with a range of 3 to 8 they may run from 0 to 5.
    ReadFrameRange(section, ui, frames);
    READ(DISP_ICON_NUM, Clamp{0, MAIN_UI::kMaxPageItems});
    ReadFirst(section, "DISP_ICON_FRAME_ID", ui.DISP_ICON_FRAME_ID, ui.DISP_ICON_NUM,
              Clamp{0, ui.ICON_FRAME_ID[MAIN_UI::kLastFrame] - ui.ICON_FRAME_ID[MAIN_UI::kFirstFrame]});
}

void ReadWheel(const IniSection& section, auto& ui, int frames)
{
    READ(RECT);
    READ(TXT_BKGND_SIZE);
    ReadFrameRange(section, ui, frames);
    // A skin may leave this key out. Any frame beyond the last one is pulled back to it.
    section.Optional().ReadList("CROWDED_FRAME_ID", ui.CROWDED_FRAME_ID);
    for (WORD& id : ListValues(ui.CROWDED_FRAME_ID))
        id = static_cast<WORD>(Clamp{0, frames - 1}(id));
    READ(USE_SELECT_ANI);
    // Reads DEGREE_LIST00 up to DEGREE_LIST15 and stops at the first that yields no value, so the
    // lists must be numbered without a gap: if 02 is missing, 03 is not looked at.
    for (std::size_t list = 0; list < ui.DEGREE_LIST.size(); ++list) {
        if (section.Optional().Read(Format("DEGREE_LIST%02d", list), ui.DEGREE_LIST[list]) == 0)
            break;
    }
}

void ReadItemList(const IniSection& section, auto& ui, int frames)
{
    READ(RECT);
    READ(LIST_RECT);
    READ(LIST_MODE);
    READ(MARGIN);
    READ(CONTENT_MARGIN);
    READ(TOP_MARGIN);
    READ(ITEM_SIZE);
    READ(ICON_SIZE);
    // These are two separate frames, normal and focused, not a range, so they are clamped one by
    // one and may stand in either order.
    READ(ICON_FRAME_ID, Clamp{0, frames - 1});
    READ(ITEMLIST_FLAG);
    READ(USE_SELECT_ANI);
    READ(PAGE_IND_RECT);
    READ(PAGE_IND_ICON_SIZE);
}

void ReadFileManager(const IniSection& section, auto& ui)
{
    constexpr int kMostPanes = 2;
    // At least one pane remains: 0 becomes 1, and anything above 2 becomes 2.
    READ(WINDOW_NUM, Clamp{1, kMostPanes});
    READ(FOCUSED_WIN_CX, Clamp{0, g_PubUI.LCD.SIZE.cx});
    ReadIconBar(section, ui);
    READ(MULTI_COL_PARAM);
}

void ReadAppList(const IniSection& section, auto& ui)
{
    ReadGrid(section, ui);
    READ(APPLIST_FLAG);
}

void ReadUserAppList(const IniSection& section, auto& ui)
{
    READ(MARGIN);
    READ(ITEM_SIZE);
    READ(ICON_SIZE);
    READ(USERAPP_FLAG);
}

// Tells ReadSettings which entries of the settings menu to drop. An entry not named here is always
// kept.
bool DeviceLacks(WORD settingsId)
{
    switch (settingsId) {
    case SYSMNG_MENU_TVOUT:
        return g_AppConfig.TVOUT_TYPE_NUM == 0;
    case SYSMNG_MENU_CAMERA:
        return !CQV_Pub::AppIsInstalled(APP_ID_CAMERA);
    case SYSMNG_MENU_AUTO_KEY_LOCK:
        // The key lock needs support on this device and at least two times in its list; with fewer
        // there would be nothing to choose between.
        return !g_PubUI.KEY_LOCK.SUPPORT[kKeyLockWhere] || g_AppConfig.AUTO_KEYLOCK_TIME_LIST[qv::kListCount] < 2;
    default:
        return false;
    }
}

// The lines build on each other and must keep their order. With margin 10, BKCOLOR_TXT_CX 60,
// ITEM_TXT_BEGIN 4, BKCOLOR_XGAP 6, ITEM_POS.x 20 and ITEM_TXT_X 120, the colour row gets text at
// 74 and a box at 100, 40 wide. The box ends at 140, which is ITEM_POS.x + ITEM_TXT_X whatever the
// text's width. With CLK_UNIT_CX 30, the clock row gets text at 14 and a box at 126, 76 wide.
void DeriveSettingsColumns(auto& ui)
{
    const auto& page = g_PubUI.SYSMNG;
    const int margin = g_pCoreUI->TIMEPRG.BAR.TITLE_TXT_MARGIN[kBeforeTitle];
    ui.BKCOLOR_TXT_X = margin + ui.BKCOLOR_TXT_CX + page.ITEM_TXT_BEGIN;
    ui.BKCOLOR_BOX_X = ui.BKCOLOR_TXT_X + ui.BKCOLOR_XGAP + page.ITEM_POS.x;
    ui.BKCOLOR_BOX_CX = page.ITEM_TXT_X - ui.BKCOLOR_TXT_X - ui.BKCOLOR_XGAP;
    ui.CLK_TXT_X = page.ITEM_POS.x - margin + page.ITEM_TXT_BEGIN;
    ui.CLK_BOX_X = page.ITEM_POS.x - ui.CLK_TXT_X + page.ITEM_TXT_X;
    ui.CLK_BOX_CX = ui.CLK_BOX_X - 2 * margin - ui.CLK_UNIT_CX;
}

void ReadSettings(const IniSection& section, auto& ui)
{
    READ(USE_TAB);
    READ(MAIN_MENU_NUM, Clamp{0, ui.MAIN_MENU_LIST.size() - 1});
    ReadFirst(section, "MAIN_MENU_LIST", ui.MAIN_MENU_LIST, ui.MAIN_MENU_NUM);
    const std::span menus = std::span(ui.MAIN_MENU_LIST).first(ui.MAIN_MENU_NUM);
    // Moves the kept entries to the front in their old order and lowers the count: 6 entries, of
    // which the device lacks 2, leave 4. What lies behind the new count is leftover, so readers
    // must go by MAIN_MENU_NUM.
    ui.MAIN_MENU_NUM -= std::distance(std::remove_if(menus.begin(), menus.end(), DeviceLacks), menus.end());
    READ(HIDE_SCRN_CLBR_BTN);
    READ_LIST(AUTO_CHG_BKGND_TIME_LIST);
    READ(USE_DEF_DSKTP_PIC_NAME);
    READ(ENABLE_TXT_COLOR_SET);
    READ(ENABLE_BKGND_MASK_SET);
    READ(ENABLE_DIALOG_SLIDE_SET);
    READ(ENABLE_FOLDER_SLIDE_SET);
    READ(ENABLE_TIME_ZONE);
    READ(ENABLE_CLK_SCRNSV_BK);
    READ(BKCOLOR_TXT_CX);
    READ(BKCOLOR_XGAP);
    READ(CLK_UNIT_CX);
    READ(CLK_WIDEN_POPLIST);
    READ(TIME_PWOFF_BTN_CX);
    READ(TIME_PWOFF_BTN_XGAP);
    READ(TIME_ZONE_FSIZE);
    READ(UPGRADE_INFO_RECT);
    // The text has to end above the page's buttons, so its height is cut and its top stays: y 200
    // and cy 100 with a limit of 280 give cy 80.
    if (const LONG bottom = ui.UPGRADE_INFO_RECT.ToRect().bottom, limit = g_PubUI.SYSMNG.BTN_Y; bottom > limit) {
        Log("WARNING: SYSMNG.UPGRADE_INFO_RECT.bottom(%d) > g_PubUI.SYSMNG.BTN_Y(%d)!\r\n", bottom, limit);
        ui.UPGRADE_INFO_RECT.cy = limit - ui.UPGRADE_INFO_RECT.y;
    }
    READ(TIME_INDEX);
    READ(POWER_INDEX);
    // Comes last because it uses the widths and gaps read above.
    DeriveSettingsColumns(ui);
}

void ReadNotice(const IniSection& section, MAIN_UI::Notice& ui)
{
    READ_COLOR(BKGND_CL);
    READ(TXT_RECT);
    READ(TXT_PARAM);
}

void ReadUsbConnect(const IniSection& section, auto& ui)
{
    READ(AUTO_CONNECT);
    READ(IMAGE_TOP);
    ReadNotice(section, ui);
    READ(MAX_LCD_BRIGHTNESS);
}

void ReadPowerOff(const IniSection& section, auto& ui)
{
    READ(DEF_DURATION);
    READ(ANI_PARAM);
    READ(TXT_ANI_PARAM);
    READ(PART_IMG_POS);
    ReadNotice(section, ui);
}

void ReadCharge(const IniSection& section, auto& ui)
{
    READ(IMAGE_TOP);
    READ(IMAGE_FRAME);
    constexpr int kShortestFrameMs = 100;
    // A missing or tiny delay would make the animation spin, so 0 becomes 100 milliseconds.
    READ(FRAME_DELAY, Clamp{kShortestFrameMs, INT32_MAX});
    ReadNotice(section, ui);
}

/// The user's choices may stem from a skin that offered more.
void FitSettingsToLayout()
{
    // AUTO_CHANGE_PIC_ID is an index into this list: with 4 periods, a saved 6 becomes 3. An empty
    // list is skipped, since 0 - 1 would wrap to the largest DWORD and limit nothing.
    if (const DWORD periods = g_MainUI.SYSMNG.AUTO_CHG_BKGND_TIME_LIST[qv::kListCount])
        g_PubSetting.AUTO_CHANGE_PIC_ID = std::min(g_PubSetting.AUTO_CHANGE_PIC_ID, periods - 1);
    // Without this setting in the skin the user could not switch the background off again, so it
    // is reset.
    if (!g_MainUI.SYSMNG.ENABLE_CLK_SCRNSV_BK)
        g_PubSetting.CLK_SCRN_SAVER_BK = 0;
}

// The key serves as a probe: a file that opens but lacks it is replaced by the one from
// DEF_UI_DIR. When the first open fails, the probe and the second open are not tried.
bool OpenLayout(CQV_Ini& ini)
{
    constexpr std::u16string_view kName = u"MainUI.ini";
    return CQV_Upgrade::OpenUiIniFile(kName, ini)
           && (ini.Section("DSKTP").Has("SUPPORT_CHG_MAINMENU")
               || CQV_Upgrade::ReOpenIniFile(CQV_Pub::GetUiPath(DEF_UI_DIR, kName), ini));
}

} // namespace

// Builds the record from defaults and returns it without touching g_MainUI, so sections that are
// skipped stay zero.
MAIN_UI ReadMainUi(const IniFile& ini)
{
    MAIN_UI ui;
    ReadDesktop(ini.Section("DSKTP"), ui.DSKTP);
    ReadStyles(ini.Section("DSKTP_STYLE"), ui.DSKTP_STYLE);
    ReadSysInfo(ini.Section("DSKTP_SYSINFO"), ui.DSKTP_SYSINFO);
    ReadBigIcon(ini.Section("DSKTP_BIGICON"), ui.DSKTP_BIGICON);
    ReadPlayer(ini.Section("DSKTP_PLAYER"), ui.DSKTP_PLAYER);

    // Must precede the sections below: offered() looks in the list read here, and a widget that is
    // not in it keeps an empty layout.
    ReadExpressTool(ini.Section("DSKTP_EXP_TOOL"), ui.DSKTP_EXP_TOOL);
    const auto offered = [&](WORD id) {
        return std::ranges::count(ListValues(ui.DSKTP_EXP_TOOL.EXP_ID_LIST), id) != 0;
    };
    if (offered(EXPRESS_DIGITAL_CLOCK))
        ReadDigitalClock(ini.Section("DSKTP_DGTCLK"), ui.DSKTP_DGTCLK);
    if (offered(EXPRESS_HAND_CLOCK))
        ReadHandClock(ini.Section("DSKTP_HANDCLK"), ui.DSKTP_HANDCLK);
    if (offered(EXPRESS_BALL_CLOCK))
        ReadBallClock(ini.Section("DSKTP_BALLCLK"), ui.DSKTP_BALLCLK);
    if (offered(EXPRESS_CALENDAR))
        ReadCalendar(ini.Section("DSKTP_CALENDAR"), ui.DSKTP_CALENDAR);

    // Taken only after ReadDesktop has limited it to kMaxFrames.
    const int frames = ui.DSKTP.ICON_FRAME_NUM;
    ReadIconGrid(ini.Section("MAGIC"), ui.MAGIC, frames);
    if (g_pCoreUI->ZOOMBAR.SUPPORT)
        ReadZoomBar(ini.Section("ZOOMBAR"), ui.ZOOMBAR, frames);
    if (g_pCoreUI->PHOTOBAR.SUPPORT)
        ReadPhotoBar(ini.Section("PHOTOBAR"), ui.PHOTOBAR, frames);
    if (g_pCoreUI->WHEEL.SUPPORT)
        ReadWheel(ini.Section("WHEEL"), ui.WHEEL, frames);
    if (g_pCoreUI->ITEMLIST.SUPPORT)
        ReadItemList(ini.Section("ITEMLIST"), ui.ITEMLIST, frames);

    ReadFileManager(ini.Section("FILMNG"), ui.FILMNG);
    ReadAppList(ini.Section("APPLIST"), ui.APPLIST);
    ReadUserAppList(ini.Section("USERAPP_LIST"), ui.USERAPP_LIST);
    ReadSettings(ini.Section("SYSMNG"), ui.SYSMNG);
    ReadUsbConnect(ini.Section("USB_CONNECT"), ui.USB_CONNECT);
    ReadPowerOff(ini.Section("POWER_OFF"), ui.POWER_OFF);
    ReadCharge(ini.Section("CHARGE"), ui.CHARGE);
    return ui;
}

// Clearing the handle makes a repeated call harmless. Anything still pointing into the library's
// resources is invalid afterwards.
void FreeMainResources()
{
    if (g_hMainResDLL)
        FreeLibrary(g_hMainResDLL);
    g_hMainResDLL = nullptr;
}

} // namespace qv::desktop

bool LoadDesktopUi()
{
    using namespace qv::desktop;

    // Cleared first, so that a failure below leaves no values of the previous skin behind.
    g_MainUI = {};
    FreeMainResources();
    g_hMainResDLL = CQV_Upgrade::LoadResLibrary(RES_DIR, u"Res_Main.dll");
    CQV_Ini ini;
    if (!g_hMainResDLL || !OpenLayout(ini)) {
        FreeMainResources();
        return false;
    }
    g_MainUI = ReadMainUi(ini);
    // Works on g_MainUI, so the new record has to be in place by now.
    FitSettingsToLayout();
    return true;
}
