/*
 * Reads the player's skin layout section by section into one ADOPLY_UI and turns offsets that the
 * ini counts from a parent box into window coordinates. Each reader takes its values as written,
 * then shifts them by the box they belong to, so a parent must be placed before its children. The
 * play screen comes early because it derives the client rectangle that the tags, lyric, waveform
 * and console readers build on. The file name's rectangle is read with the play screen but placed
 * by the tags reader. Parts that the skin leaves out stay zero.
 */
#include "audio/player/adoply_ui.h"

#include "apppub/pub/app_config.h"
#include "apppub/pub/pub_ui.h"
#include "core/ini/ini.h"
#include "core/state/core_ui.h"
#include "platform/text/format.h"

namespace {

constexpr BYTE kPopMenuWithTouchOnly = 2;
/// USE_DEF_TIMEPRG_PARAM and NO_TOUCH_BTN_X only steer the reading.
constexpr LONG kKeepButtonX = -1;

// Only an exact zero in width or height counts as no area; a negative size passes.
bool HasArea(const QV_RECT& rect)
{
    return rect.cx != 0 && rect.cy != 0;
}

// Shifts the origin alone. cx and cy are sizes, not edges, so the far side moves along by itself.
void MoveBy(QV_RECT& rect, LONG x, LONG y)
{
    rect.x += x;
    rect.y += y;
}

void MoveBy(QV_RECT& rect, const QV_RECT& by)
{
    MoveBy(rect, by.x, by.y);
}

void MoveBy(QV_RECT& rect, const RECT& by)
{
    MoveBy(rect, by.left, by.top);
}

void MoveBy(QV_POS& position, const QV_RECT& by)
{
    position.x += by.x;
    position.y += by.y;
}

/// A rectangle may not reach below the screen; the comparison is unsigned, as the skins expect.
void Cap(QV_RECT& rect)
{
    // With a screen 480 high, y 400 and cy 100, 80 rows are left and cy becomes 80. A cy of -1
    // turns into a huge unsigned number and so also becomes 80, which stretches the box to the
    // bottom.
    const auto below = static_cast<DWORD>(g_PubUI.LCD.SIZE.cy - rect.y);
    if (static_cast<DWORD>(rect.cy) >= below)
        rect.cy = static_cast<LONG>(below);
}

void ReadBrowser(const qv::IniSection& section, ADOPLY_UI& ui)
{
    auto& lst = ui.ADOLST;
    const WORD iconBarBottom = g_pCoreUI->WINDOW.ICONBAR_BOTTOM;
    section.Read("DLG_BKGND_STYLE", lst.DLG_BKGND_STYLE);
    section.ReadList("ICONBAR_ICON_LIST", lst.ICONBAR_ICON_LIST);
    section.ReadList("ICONBAR_ICON_ATLEFT", lst.ICONBAR_ICON_ATLEFT);
    section.Read("CLASSIFY_RECT", lst.CLASSIFY_RECT);
    // The ini counts this box, the file list and the file information from the lower edge of the
    // icon bar.
    lst.CLASSIFY_RECT.y += iconBarBottom;
    section.Read("CLS_BTN_CY", lst.CLS_BTN_CY);
    section.Read("CLS_BTN_TXT_BEGIN", lst.CLS_BTN_TXT_BEGIN);
    section.ReadColor("CLS_BTN_TXT_CL", lst.CLS_BTN_TXT_CL);
    section.Read("FILELIST_RECT", lst.FILELIST_RECT);
    lst.FILELIST_RECT.y += iconBarBottom;
    // Cap compares with the screen height, so it has to follow the shift; before it, the box could
    // still reach below the screen by the height of the icon bar.
    Cap(lst.FILELIST_RECT);
    section.Read("FILEINFO_RECT", lst.FILEINFO_RECT);
    lst.FILEINFO_RECT.y += iconBarBottom;
    Cap(lst.FILEINFO_RECT);
    // A skin without an information box skips these keys, and they keep the zeros set by
    // AdoPly_ReadUI.
    if (HasArea(lst.FILEINFO_RECT)) {
        section.Read("FILEINFO_MARGIN", lst.FILEINFO_MARGIN);
        section.Read("FILEINFO_ITEM_CY", lst.FILEINFO_ITEM_CY);
        section.ReadColor("FILEINFO_CL", lst.FILEINFO_CL);
    }
    section.Read("CLASS_ICON_SIZE", lst.CLASS_ICON_SIZE);
    section.Read("MENU_SHOW_ICONBAR", lst.MENU_SHOW_ICONBAR);
    section.Read("MENU_LIST_YMARGIN", lst.MENU_LIST_YMARGIN);
}

// Gives edges, not a size, with the margin taken off on both sides. On a screen of 480 by 800 with
// a title bottom of 60, no icon bar and a margin of 10 by 5, the result is 10, 65, 470, 795.
RECT ClientRect(QV_SIZE margin)
{
    const auto& window = g_pCoreUI->WINDOW;
    // Either sign is enough for an icon bar: room for the file number's text in it, or the public
    // show flag.
    const bool iconBar = window.ICONBAR_FILEID_TXT_CX != 0 || g_PubUI.COM.ICONBAR_SHOW_FLAG != 0;
    const LONG top = iconBar ? window.ICONBAR_BOTTOM : window.TITLE_BOTTOM;
    const SIZE lcd = g_PubUI.LCD.SIZE;
    return {margin.cx, top + margin.cy, lcd.cx - margin.cx, lcd.cy - margin.cy};
}

// Tells only what the skin asks for; whether the device has touch is a separate question that
// ReadPlayScreen puts to g_AppConfig.
bool NoTouchLayout()
{
    return g_PubUI.COM.NO_TOUCH_PARAM[kWithoutTouch] != 0;
}

void ReadPlayScreen(const qv::IniSection& section, ADOPLY_UI& ui)
{
    auto& ply = ui.ADOPLY;
    section.Read("BKGND_MARGIN", ply.BKGND_MARGIN);
    // Must follow the margin and come before the shifts below, as they and the later readers use
    // this rectangle.
    ply.CLIENT_RECT = ClientRect(ply.BKGND_MARGIN);
    section.Read("DLG_BKGND_STYLE", ply.DLG_BKGND_STYLE);
    section.ReadList("ICONBAR_ICON_LIST", ply.ICONBAR_ICON_LIST);
    section.ReadList("ICONBAR_ICON_ATLEFT", ply.ICONBAR_ICON_ATLEFT);
    section.Read("POPMENU_SHOW_FLAG", ply.POPMENU_SHOW_FLAG);
    section.Read("EQ_SUBMENU_DLG", ply.EQ_SUBMENU_DLG);
    // When a no-touch skin runs on a device with touch, the rectangle stays zero, and the test
    // below then passes over the other icon keys too.
    if (!(NoTouchLayout() && g_AppConfig.SUPPORT_TOUCH))
        section.Read("STATE_ICON_RECT", ply.STATE_ICON_RECT);
    if (HasArea(ply.STATE_ICON_RECT)) {
        section.Read("STATE_ICON_SIZE", ply.STATE_ICON_SIZE);
        section.Read("STATE_ICON_FLAG", ply.STATE_ICON_FLAG);
        // The flag has to be read before the shift. An icon that joins the console keeps the place
        // as read, without the client offset.
        if (ply.STATE_ICON_FLAG[ADO_ICON_IN_CONSOLE] == 0)
            MoveBy(ply.STATE_ICON_RECT, ply.CLIENT_RECT);
        section.Read("STATE_ICON_TXT_PARAM", ply.STATE_ICON_TXT_PARAM);
    }
    // Left unshifted here, because it may belong to the tag box, whose place is known only in
    // ReadTags.
    section.Read("FILE_ID_RECT", ply.FILE_ID_RECT);
    section.Read("FILE_ID_ADD_CONSOLE", ply.FILE_ID_ADD_CONSOLE);
    section.Read("FILE_ID_H_ALIGN", ply.FILE_ID_H_ALIGN);
    section.Read("ALBUM_PIC_RECT", ply.ALBUM_PIC_RECT);
    if (HasArea(ply.ALBUM_PIC_RECT)) {
        MoveBy(ply.ALBUM_PIC_RECT, ply.CLIENT_RECT);
        section.Read("ALBUM_ANI_PARAM", ply.ALBUM_ANI_PARAM);
        section.Read("ALBUM_DRAW_TO_BKGND", ply.ALBUM_DRAW_TO_BKGND);
    }
}

void ReadTags(const qv::IniSection& section, ADOPLY_UI& ui)
{
    constexpr BYTE kFileIdInTags = 0;
    constexpr BYTE kFileIdInClient = 2;

    auto& id3 = ui.ID3_INFO;
    section.Read("BKGND_RECT", id3.BKGND_RECT);
    MoveBy(id3.BKGND_RECT, ui.ADOPLY.CLIENT_RECT);
    section.Read("ITEM_POS", id3.ITEM_POS);
    // Offsets add up through the parents: with a client left of 10, a box x of 20 and an item x of
    // 5, the box lands at 30 and the items at 35.
    MoveBy(id3.ITEM_POS, id3.BKGND_RECT);
    section.Read("ITEM_SIZE", id3.ITEM_SIZE);
    section.Read("TXT_PARAM", id3.TXT_PARAM);
    section.Read("SHOW_ID3_NAME", id3.SHOW_ID3_NAME);
    section.Read("DRAW_TO_BKGND", id3.DRAW_TO_BKGND);

    auto& fileId = ui.ADOPLY.FILE_ID_RECT;
    // Places the file name now that both possible parents are known. Any value other than 0 and 2
    // leaves the rectangle as it was read.
    if (ui.ADOPLY.FILE_ID_ADD_CONSOLE == kFileIdInTags)
        MoveBy(fileId, id3.BKGND_RECT);
    else if (ui.ADOPLY.FILE_ID_ADD_CONSOLE == kFileIdInClient)
        MoveBy(fileId, ui.ADOPLY.CLIENT_RECT);
    section.Read("ID3_SCROLL_TIME", id3.ID3_SCROLL_TIME);
}

void ReadLyric(const qv::IniSection& section, ADOPLY_UI& ui)
{
    constexpr LONG kLastColor = 10;

    auto& lyric = ui.LYRIC;
    section.Read("BKGND_RECT", lyric.BKGND_RECT);
    MoveBy(lyric.BKGND_RECT, ui.ADOPLY.CLIENT_RECT);
    section.Read("LYRIC_RECT", lyric.LYRIC_RECT);
    MoveBy(lyric.LYRIC_RECT, lyric.BKGND_RECT);
    section.Read("FONT_SIZE", lyric.FONT_SIZE);
    section.Read("FOC_LINE_OFFSET", lyric.FOC_LINE_OFFSET);
    lyric.FIXED_CL_ID = {-1, -1};
    section.Read("FIXED_CL_ID", lyric.FIXED_CL_ID);
    // Limits only the upper end: 15 becomes 10, the last index of SHADE_CL, while -1 stays and
    // goes on following the setting.
    for (LONG& id : lyric.FIXED_CL_ID)
        id = std::min(id, kLastColor);
    // The keys run from SHADE_CL_00 to SHADE_CL_10. An entry is set only when a colour was read,
    // so black given by the skin differs from no shade at all.
    for (std::size_t id = 0; id < lyric.SHADE_CL.size(); ++id) {
        COLORREF shade = 0;
        if (section.ReadColor(qv::Format("SHADE_CL_%02d", id), shade))
            lyric.SHADE_CL[id] = shade;
    }
}

void ReadWaveform(const qv::IniSection& section, ADOPLY_UI& ui)
{
    auto& wave = ui.WAVEFORM;
    section.Read("BKGND_RECT", wave.BKGND_RECT);
    MoveBy(wave.BKGND_RECT, ui.ADOPLY.CLIENT_RECT);
    Cap(wave.BKGND_RECT);
    section.Read("BAR_RECT", wave.BAR_RECT);
    MoveBy(wave.BAR_RECT, wave.BKGND_RECT);
    Cap(wave.BAR_RECT);
    // Cap can also empty the bar: one that starts exactly at the screen's lower edge has no rows
    // left, gets cy 0 and ends the reading here.
    if (!HasArea(wave.BAR_RECT))
        return;
    section.Read("BAR_NUM", wave.BAR_NUM);
    section.Read("BOT_SIZE", wave.BOT_SIZE);
    section.Read("BOT_ICON_SIZE", wave.BOT_ICON_SIZE);
    section.Read("TOP_ICON_SIZE", wave.TOP_ICON_SIZE);
    section.Read("BAR_GAP", wave.BAR_GAP);
}

void ReadConsole(const qv::IniSection& section, ADOPLY_UI& ui)
{
    // Indexed by ADOPLY_BTN, so the names must keep the order of that enum. A new button needs its
    // key at the same position; a name too few would leave a null pointer at the end.
    static constexpr std::array<const char*, ADOPLY_BTN_NUM> kButtonKeys = {
        "POP_MENU_RECT",  "PLAY_RECT",     "STOP_RECT",     "PREV_FILE_RECT", "SEEK_PREV_RECT", "SEEK_NEXT_RECT",
        "NEXT_FILE_RECT", "REP_MODE_RECT", "ABRECITE_RECT", "EQ_SET_RECT",    "FM_TRANS_RECT",
    };
    /// The buttons that lie in the client area unless ADD_TO_CONSOLE puts them in the console.
    static constexpr std::array<std::pair<ADOPLY_BTN, std::size_t>, 4> kOwnPlace = {{
        {ADOPLY_BTN_REP_MODE, 0},
        {ADOPLY_BTN_ABRECITE, 1},
        {ADOPLY_BTN_EQ_SET, 2},
        {ADOPLY_BTN_PLAY, 3},
    }};

    auto& console = ui.CONSOLE;
    section.Read("BKGND_RECT", console.BKGND_RECT);
    MoveBy(console.BKGND_RECT, ui.ADOPLY.CLIENT_RECT);
    section.Read("ADD_TO_CONSOLE", console.ADD_TO_CONSOLE);
    for (std::size_t i = 0; i < ADOPLY_BTN_NUM; ++i)
        section.Read(kButtonKeys[i], console.BTN_RECT[i]);
    // The number in each pair is the button's index in ADD_TO_CONSOLE, which does not follow the
    // button order: play is flag 3 but button 1. Buttons outside this table stay relative to the
    // console.
    for (const auto& [button, flag] : kOwnPlace) {
        if (console.ADD_TO_CONSOLE[flag] == 0)
            MoveBy(console.BTN_RECT[button], ui.ADOPLY.CLIENT_RECT);
    }
    if (HasArea(console.BTN_RECT[ADOPLY_BTN_EQ_SET]))
        section.Read("EQ_TXT_PARAM", console.EQ_TXT_PARAM);
    section.Read("TIME_PROG_RECT", console.TIME_PROG_RECT);

    // The time bar's own members live in the base struct and are read from this same section.
    console.TimeProgLayout::Read(section);
    section.Read("PROG_ABSIGN_SIZE", console.PROG_ABSIGN_SIZE);
    section.Read("PROG_ABSIGN_Y", console.PROG_ABSIGN_Y);
    section.Read("VOLUME_POS", console.VOLUME_POS);
    section.Read("VOLUME_STYLE", console.VOLUME_STYLE);
    section.Read("VOLUME_BTN_POS", console.VOLUME_BTN_POS);

    if (NoTouchLayout()) {
        // Comes after the offsets, so an x given here stands as written and gets no client shift,
        // while y keeps the place worked out above.
        const auto xs = section.Numbers("NO_TOUCH_BTN_X", ADOPLY_BTN_NUM);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            if (xs[i] >= kKeepButtonX)
                console.BTN_RECT[i].x = static_cast<LONG>(xs[i]);
        }
    }
}

void ReadLyricDialog(const qv::IniSection& section, ADOPLY_UI& ui)
{
    auto& dlg = ui.LYRIC_DLG;
    section.Read("SUPPORT", dlg.SUPPORT);
    // Without support the remaining members stay zero, the number of font sizes included.
    if (dlg.SUPPORT == 0)
        return;
    section.Read("DLG_BKGND_STYLE", dlg.DLG_BKGND_STYLE);
    section.Read("SHOW_WINDOW", dlg.SHOW_WINDOW);
    section.Read("XMARGIN", dlg.XMARGIN);
    // The count must be within 1 to 5 before it cuts the spans below, since first() may not ask
    // for more elements than the arrays have. A count of 8 is read as 5; with a count of 3 the
    // last two entries stay zero.
    section.Read("FONT_SIZE_NUM", dlg.FONT_SIZE_NUM, Clamp{1, kLyricFontSizeMost});
    section.Read("FONT_SIZE_LIST", std::span(dlg.FONT_SIZE_LIST).first(dlg.FONT_SIZE_NUM));
    section.Read("YGAP_LIST", std::span(dlg.YGAP_LIST).first(dlg.FONT_SIZE_NUM));
}

void ReadEqualiser(const qv::IniSection& section, ADOPLY_UI& ui)
{
    auto& eq = ui.ADOEQSET;
    section.Read("CONTAINER_RECT", eq.CONTAINER_RECT);
    section.Read("EQ_BTN_POS", eq.EQ_BTN_POS);
    section.Read("EQ_BTN_SIZE", eq.EQ_BTN_SIZE);
    section.Read("EQ_BTN_GAP", eq.EQ_BTN_GAP);
    section.Read("PROG_POS", eq.PROG_POS);
    section.Read("PROG_SIZE", eq.PROG_SIZE);
    section.Read("PROG_BAR_BKGND_SIZE", eq.PROG_BAR_BKGND_SIZE);
    section.Read("PROG_BAR_SIZE", eq.PROG_BAR_SIZE);
    section.Read("PROG_MAX_STEP", eq.PROG_MAX_STEP);
    section.Read("PROG_BAR_MARGIN", eq.PROG_BAR_MARGIN);
    section.Read("PROG_XGAP", eq.PROG_XGAP);
    section.Read("SCALE_RECT", eq.SCALE_RECT);
    section.Read("SCALE_TOP_RECT", eq.SCALE_TOP_RECT);
    section.Read("SCALE_MID_OFFSET", eq.SCALE_MID_OFFSET);
    section.Read("SCALE_BOT_OFFSET", eq.SCALE_BOT_OFFSET);
    section.Read("EQ_STYLE_TSL_RECT", eq.EQ_STYLE_TSL_RECT);
    section.Read("BTN_TAB_PARAM", eq.BTN_TAB_PARAM);
    section.Read("EQ_MAX_MIN", eq.EQ_MAX_MIN);

    // The equaliser counts from the system manager's client rectangle, not from the one derived
    // for the play screen.
    const RECT& client = g_PubUI.SYSMNG.CLIENT_RECT;
    for (QV_RECT* rect : {&eq.CONTAINER_RECT, &eq.SCALE_RECT, &eq.SCALE_TOP_RECT, &eq.EQ_STYLE_TSL_RECT})
        MoveBy(*rect, client);
    eq.EQ_BTN_POS.x += client.left;
    eq.EQ_BTN_POS.y += client.top;
}

} // namespace

void AdoPly_ReadUI(const CQV_Ini& ini, ADOPLY_UI& ui)
{
    // Clears everything first, so values from an earlier read cannot remain where a reader skips
    // its keys.
    ui = {};
    const auto browser = ini.Section("ADOLST");
    browser.Read("SUPPORT_POPMENU", ui.ADOLST.SUPPORT_POPMENU);
    // 0 and 1 stand as written. From 2 on the value becomes 1 on a device with touch and 0
    // without, so later code can test it as a plain yes or no.
    if (ui.ADOLST.SUPPORT_POPMENU >= kPopMenuWithTouchOnly)
        ui.ADOLST.SUPPORT_POPMENU = g_AppConfig.SUPPORT_TOUCH != 0;
    ReadBrowser(browser, ui);
    // Has to run before the five readers that shift by its client rectangle or finish its file
    // name's place.
    ReadPlayScreen(ini.Section("ADOPLY"), ui);
    ReadTags(ini.Section("ID3_INFO"), ui);
    ReadLyric(ini.Section("LYRIC"), ui);
    ReadWaveform(ini.Section("WAVEFORM"), ui);
    ReadConsole(ini.Section("CONSOLE"), ui);
    ReadLyricDialog(ini.Section("LYRIC_DLG"), ui);
    ReadEqualiser(ini.Section("ADOEQSET"), ui);
}
