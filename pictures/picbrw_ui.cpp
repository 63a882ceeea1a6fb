/*
 * Fills g_PicBrwUI from three sections of the skin's layout file and holds the table of console
 * buttons. PicBrw_LoadUI collects the device's settings and PicBrw_ReadUI does the reading: list,
 * viewer, then console. That order matters, since the console step also moves rectangles of the
 * viewer. Values that are skipped keep the defaults from the reset at the start.
 */
#include "pictures/picbrw_ui.h"

#include "apppub/pub/app_config.h"
#include "apppub/pub/messages.h"
#include "apppub/pub/pub_ui.h"
#include "core/ini/ini.h"
#include "core/state/messages.h"
#include "pictures/images.h"
#include "pictures/messages.h"
#include "pictures/picbrw_app.h"

namespace {

constexpr int kMostColumns = 20;
// With the column limit this allows 20 x 50 = 1000 thumbnail slots, far below the 0xFFFF that
// marks an item without a slot in the decoder's WORD table.
constexpr int kMostBufferLines = 50;
constexpr BYTE kWithTouchOnly = 2;

constexpr BUTTON_RES_CAP Row(const char* key, UINT message, UINT image, UINT disabled = 0)
{
    // The same following image serves two of the states, so image + 1 must be the number of the
    // button's second picture. A button without a disabled picture passes 0.
    return {key, message, image, image + 1, image + 1, disabled};
}

/// Both lists are counted; the flags of the second run beside the buttons of the first.
void ReadList(const qv::IniSection& section, const char* listKey, const char* leftKey, auto& list, auto& left)
{
    section.ReadList(listKey, list);
    section.ReadList(leftKey, left);
}

void ReadPictureList(const qv::IniSection& section, bool touch, bool reviewMode)
{
    auto& ui = g_PicBrwUI.PICLST;
    section.Read("SUPPORT_POPMENU", ui.SUPPORT_POPMENU);
    // From 2 on, the skin leaves the choice to the device: 2 becomes 1 with touch and 0 without. 0
    // and 1 are taken as they stand.
    if (ui.SUPPORT_POPMENU >= kWithTouchOnly)
        ui.SUPPORT_POPMENU = touch ? 1 : 0;
    // In review mode only the menu setting above is taken from this section; the colours, icons
    // and grid keep their defaults.
    if (reviewMode)
        return;

    section.ReadColor("BKGND_CL", ui.BKGND_CL);
    ReadList(section, "ICONBAR_ICON_LIST", "ICONBAR_ICON_ATLEFT", ui.ICONBAR_ICON_LIST, ui.ICONBAR_ICON_ATLEFT);
    section.Read("PIC_SHOW_FLAG", ui.PIC_SHOW_FLAG);
    section.Read("PIC_LIST_POPMENU_SHOW", ui.PIC_LIST_POPMENU_SHOW);
    section.Read("PIC_XMARGIN", ui.PIC_XMARGIN);
    section.Read("PIC_SIZE", ui.PIC_SIZE);
    section.Read("PIC_ITEM_CY", ui.PIC_ITEM_CY);
    section.Read("PIC_COLUMN_NUM", ui.PIC_COLUMN_NUM, Clamp{1, kMostColumns});
    section.Read("PIC_BUFFER_LINE", ui.PIC_BUFFER_LINE, Clamp{1, kMostBufferLines});
    // Read after PIC_BUFFER_LINE, which sets its limit: of 9 buffered lines at most 4 may lie
    // above the visible ones, so the larger part is left for the visible rows and those below.
    section.Read("PIC_PREV_BUF_LINE", ui.PIC_PREV_BUF_LINE, Clamp{0, ui.PIC_BUFFER_LINE / 2});
}

void ReadViewer(const qv::IniSection& section, bool touch, bool touchless)
{
    auto& ui = g_PicBrwUI.PICBRW;
    section.Read("ROTATE_MODE", ui.ROTATE_MODE);
    section.ReadColor("BKGND_CL", ui.BKGND_CL);
    section.ReadColor("WALLPAPER_BKGND_CL", ui.WALLPAPER_BKGND_CL);
    section.ReadColor("TXT_CL", ui.TXT_CL);
    section.ReadColor("INDICATOR_CL", ui.INDICATOR_CL);
    ReadList(section, "ICONBAR_ICON_LIST", "ICONBAR_ICON_ATLEFT", ui.ICONBAR_ICON_LIST, ui.ICONBAR_ICON_ATLEFT);
    section.Read("POPMENU_SHOW_FLAG", ui.POPMENU_SHOW_FLAG);
    section.Read("POPMENU_MAX_LINE", ui.POPMENU_MAX_LINE);
    section.Read("PIC_TVOUT_SHOW_CONSOL", ui.PIC_TVOUT_SHOW_CONSOL);
    section.Read("MSGBOX_Y", ui.MSGBOX_Y);
    section.Read("SUPPORT_DBL_CLICK", ui.SUPPORT_DBL_CLICK);
    section.Read("AUTO_ZOOM_ANI_PARAM", ui.AUTO_ZOOM_ANI_PARAM);
    section.Read("FILE_DELETE_FLAG", ui.FILE_DELETE_FLAG);
    section.Read("PIC_MEM_PARAM", ui.PIC_MEM_PARAM);
    section.Read("PIC_DISP_PARAM", ui.PIC_DISP_PARAM);
    // Left out only when the device has touch and the skin is without it; any other combination
    // reads the state icon.
    if (!touchless || !touch) {
        section.Read("STATE_ICON_RECT", ui.STATE_ICON_RECT);
        // An empty rectangle means no state icon, so its details are not looked up.
        if (!ui.STATE_ICON_RECT.IsEmpty()) {
            section.Read("STATE_ICON_SIZE", ui.STATE_ICON_SIZE);
            section.Read("STATE_ICON_FLAG", ui.STATE_ICON_FLAG);
            section.Read("STATE_ICON_TXT_PARAM", ui.STATE_ICON_TXT_PARAM);
        }
    }
    section.Read("PIC_SIZE_RECT", ui.PIC_SIZE_RECT);
    section.Read("PIC_SIZE_TXT_PARAM", ui.PIC_SIZE_TXT_PARAM);
    section.Read("FILE_ID_RECT", ui.FILE_ID_RECT);
    section.Read("FILE_ID_TXT_PARAM", ui.FILE_ID_TXT_PARAM);
    section.Read("FILE_NAME_RECT", ui.FILE_NAME_RECT);
    section.Read("FILE_NAME_TXT_PARAM", ui.FILE_NAME_TXT_PARAM);
    section.Read("PIC_FING_TIPS_DELIMIT", ui.PIC_FING_TIPS_DELIMIT);
}

void ReadConsole(const qv::IniSection& section, bool touchless)
{
    auto& ui = g_PicBrwUI.CONSOLE;
    section.Read("OSD_SIZE", ui.OSD_SIZE);
    section.Read("OSD_BOT_MARGIN", ui.OSD_BOT_MARGIN);
    section.Read("CONSOLE_RECT", ui.CONSOLE_RECT);
    // Without a console rectangle there is no console: the buttons stay empty and the changes for
    // a skin without touches are not made.
    if (ui.CONSOLE_RECT.IsEmpty())
        return;

    for (std::size_t row = 0; row < PICVIEW_BTN_NUM; ++row)
        section.Read(PICVIEW_BTN_TABLE[row].key, ui.BTN_RECT[row]);
    section.Read("ZOOM_BKGND_RECT", ui.ZOOM_BKGND_RECT);
    section.Read("ZOOM_BAR_SIZE", ui.ZOOM_BAR_SIZE);
    section.Read("ZOOM_BAR_MARGIN", ui.ZOOM_BAR_MARGIN);
    section.Read("ZOOM_BTN_SIZE", ui.ZOOM_BTN_SIZE);
    if (!touchless)
        return;

    // A skin without touches moves the buttons, and keeps the console's bottom edge where it is.
    const auto places = section.Numbers("NO_TOUCH_BTN_X", PICVIEW_BTN_NUM);
    // The numbers follow the order of the button table. A list that is too short leaves the later
    // buttons in place, and so does a number below -1 for its own button.
    for (std::size_t row = 0; row < places.size(); ++row) {
        if (places[row] >= -1)
            ui.BTN_RECT[row].x = static_cast<LONG>(places[row]);
    }
    std::array<WORD, 2> shift{};
    section.Read("NO_TOUCH_PARAM", shift);
    // Limited to the console's height, which therefore cannot go below zero. With y 180, height 60
    // and a shift of 20, the console becomes y 200 and height 40, and its bottom stays at 240.
    const LONG grow = std::min<LONG>(shift[0], ui.CONSOLE_RECT.cy);
    ui.CONSOLE_RECT.y += grow;
    ui.CONSOLE_RECT.cy -= grow;
    // The second number moves these up by the same distance. Two of them belong to the viewer and
    // must have been read already.
    for (QV_RECT* moved : {&ui.ZOOM_BKGND_RECT, &g_PicBrwUI.PICBRW.PIC_SIZE_RECT, &g_PicBrwUI.PICBRW.FILE_ID_RECT})
        moved->y -= shift[1];
}

} // namespace

// The row number is the button's index in BTN_RECT and in NO_TOUCH_BTN_X, so a new or moved row
// changes what the numbers in a skin's list refer to.
const std::array<BUTTON_RES_CAP, PICVIEW_BTN_NUM> PICVIEW_BTN_TABLE{
    Row("POP_MENU_RECT", WM_PUB_POP_MENU, IDB_PIC_MENU),
    Row("EXIT_RECT", WM_PUB_CLOSE_WND, IDB_PIC_EXIT),
    Row("PREV_FILE_RECT", WM_PICVIEW_PREV, IDB_PIC_PREV),
    Row("PLAY_RECT", WM_PICVIEW_PLAY, IDB_PIC_PLAY),
    Row("NEXT_FILE_RECT", WM_PICVIEW_NEXT, IDB_PIC_NEXT),
    Row("ZOOM_IN_RECT", WM_PICVIEW_ZOOM_IN, IDB_PIC_ZOOM_IN),
    Row("ZOOM_OUT_RECT", WM_PICVIEW_ZOOM_OUT, IDB_PIC_ZOOM_OUT),
    Row("ADOPLY_RECT", WM_PUB_BKGND_PLAY_TOGGLE, IDB_PIC_MUSIC_PLAY, IDB_PIC_MUSIC_OFF),
    Row("ROTATE_RECT", WM_PICVIEW_ROTATE, IDB_PIC_ROTATE),
    Row("WALLPAPER_RECT", WM_PICVIEW_WALLPAPER, IDB_PIC_WALLPAPER),
    Row("SETTING_RECT", WM_PICVIEW_SETTING, IDB_PIC_SETTING),
};

void PicBrw_ReadUI(const CQV_Ini& ini, bool touch, bool touchless, bool reviewMode)
{
    // Starts from defaults, so nothing from a layout read earlier remains where this one skips a
    // value.
    g_PicBrwUI = {};
    ReadPictureList(ini.Section("PICLST"), touch, reviewMode);
    ReadViewer(ini.Section("PICBRW"), touch, touchless);
    ReadConsole(ini.Section("CONSOLE"), touchless);
}

void PicBrw_LoadUI(const CQV_Ini& ini)
{
    // The device and start settings are passed as arguments, so PicBrw_ReadUI itself depends on
    // none of these globals.
    PicBrw_ReadUI(ini, g_AppConfig.SUPPORT_TOUCH != 0, g_PubUI.COM.NO_TOUCH_PARAM[kWithoutTouch] != 0,
                  g_PicBrwReviewMode);
}
