/*
 * Fills g_VdoPlyUI from the layout file: the list, then the play screen, then the console. The
 * console comes last because the choice of its sections needs the PLAY_PATH read with the list.
 * Counts and subtitle values are brought into range as they are read. The button table joins a
 * layout key, a message and images for each console button, and its row numbers are also the
 * indices of the button places.
 */
#include "video/video_ui.h"

#include "apppub/pub/pub.h"
#include "core/ini/ini.h"
#include "core/state/core_ui.h"
#include "video/images.h"
#include "video/messages.h"
#include "video/screen_parts.h"

#include <optional>

namespace {

// Uses the given image and the one after it, the latter twice, so the images of a button must have
// adjacent resource numbers.
constexpr BUTTON_RES_CAP Row(const char* key, UINT message, UINT image)
{
    return {key, message, image, image + 1, image + 1, 0};
}

// From this value on, SUPPORT_POPMENU leaves the decision to whether the configuration has touch.
constexpr BYTE kWithTouchOnly = 2;
constexpr WORD kMostSubtitleLines = 8;
constexpr WORD kLeastSubtitlePercent = 100;
constexpr WORD kLeastFontDivisor = 10;
constexpr std::string_view kTurnedConsole = "CONSOLE_V";
/// The places of the buttons that the second play screen shows, where they differ from the first's.
constexpr std::string_view kTestConsole = "TEST_CONSOLE";
constexpr std::string_view kTurnedTestConsole = "TEST_CONSOLE_V";

// Serves both the list and the play screen, whose structures name their icon bar members alike.
template <typename Bar>
void ReadIconBar(const qv::IniSection& section, Bar& bar)
{
    section.ReadList("ICONBAR_ICON_LIST", bar.ICONBAR_ICON_LIST);
    section.ReadList("ICONBAR_ICON_ATLEFT", bar.ICONBAR_ICON_ATLEFT);
    // The entry at kListCount holds the number of values in a list. The icons at the left cannot
    // outnumber the whole bar: 5 at the left of a bar of 3 count as 3.
    bar.ICONBAR_ICON_ATLEFT[qv::kListCount] =
        std::min(bar.ICONBAR_ICON_ATLEFT[qv::kListCount], bar.ICONBAR_ICON_LIST[qv::kListCount]);
}

void ReadList(const qv::IniSection& section)
{
    auto& ui = g_VdoPlyUI.VDOLST;
    section.Read("SUPPORT_POPMENU", ui.SUPPORT_POPMENU);
    // Settled here to 0 or 1, so later code finds a plain flag.
    if (ui.SUPPORT_POPMENU >= kWithTouchOnly)
        ui.SUPPORT_POPMENU = g_AppConfig.SUPPORT_TOUCH != 0;
    // During a camera review these members keep the defaults from the reset in VdoPly_LoadUI.
    if (!g_bCameraReview) {
        ReadIconBar(section, ui);
        section.Read("MULTI_COL_PARAM", ui.MULTI_COL_PARAM);
        section.Read("VDO_ICON_SIZE", ui.VDO_ICON_SIZE);
        section.Read("VDO_ITEM_CY", ui.VDO_ITEM_CY);
    }
    // A layout may leave this key out; the path then stays empty and the first play screen is
    // used.
    section.Optional().Read("PLAY_PATH", ui.PLAY_PATH);
}

void ReadSubtitles(const qv::IniSection& section)
{
    auto& ui = g_VdoPlyUI.VDOPLY;
    section.Read("SUBTITLE_UI_PARAM", ui.SUBTITLE_UI_PARAM);
    ui.SUBTITLE_UI_PARAM[VDO_SUBTITLE_LINES] =
        std::clamp<WORD>(ui.SUBTITLE_UI_PARAM[VDO_SUBTITLE_LINES], 1, kMostSubtitleLines);
    ui.SUBTITLE_UI_PARAM[VDO_SUBTITLE_PERCENT] =
        std::max(ui.SUBTITLE_UI_PARAM[VDO_SUBTITLE_PERCENT], kLeastSubtitlePercent);

    auto& divisors = ui.SUBTITLE_FONT_DIV;
    section.ReadList("SUBTITLE_FONT_DIV", divisors);
    // The count has to be in range before the loop below walks the values by it. At least one
    // divisor remains, which gives the settings a valid font index.
    divisors[qv::kListCount] = std::clamp<WORD>(divisors[qv::kListCount], 1, VDOPLY_UI::kMostFontDivisors);
    // The least value also keeps out a divisor of 0.
    for (WORD& divisor : qv::ListValues(divisors))
        divisor = std::max(divisor, kLeastFontDivisor);
    section.Read("SUBTITLE_FLAG", ui.SUBTITLE_FLAG, Clamp{VDO_SUBTITLE_NONE, VDO_SUBTITLE_INDEPENDENT});
}

void ReadPlayScreen(const qv::IniSection& section)
{
    auto& ui = g_VdoPlyUI.VDOPLY;
    section.Read("ROTATE_MODE", ui.ROTATE_MODE);
    section.ReadColor("BKGND_CL", ui.BKGND_CL);
    ReadIconBar(section, ui);
    section.Read("POPMENU_SHOW_FLAG", ui.POPMENU_SHOW_FLAG);
    section.Read("POPMENU_MAX_LINE", ui.POPMENU_MAX_LINE);
    section.Read("VDO_TVOUT_SHOW_CONSOL", ui.VDO_TVOUT_SHOW_CONSOL);
    section.Read("VDO_TVOUT_FIT_MODE", ui.VDO_TVOUT_FIT_MODE);
    section.Read("MSGBOX_Y", ui.MSGBOX_Y);
    section.Read("NUM_EDIT_DLG_Y", ui.NUM_EDIT_DLG_Y);
    section.Read("SUPPORT_DBL_CLICK", ui.SUPPORT_DBL_CLICK);
    ReadSubtitles(section);

    // The rectangle is passed over only where the no-touch flag is set and the configuration has
    // touch all the same. If it is empty afterwards, the keys that describe the icon are not read
    // either.
    if (!(g_PubUI.COM.NO_TOUCH_PARAM[kWithoutTouch] && g_AppConfig.SUPPORT_TOUCH))
        section.Read("STATE_ICON_RECT", ui.STATE_ICON_RECT);
    if (!ui.STATE_ICON_RECT.IsEmpty()) {
        section.Read("STATE_ICON_SIZE", ui.STATE_ICON_SIZE);
        section.Read("STATE_ICON_FLAG", ui.STATE_ICON_FLAG);
        section.Read("STATE_ICON_TXT_PARAM", ui.STATE_ICON_TXT_PARAM);
    }
    section.Read("FILE_ID_RECT", ui.FILE_ID_RECT);
    section.Read("FILE_ID_TXT_PARAM", ui.FILE_ID_TXT_PARAM);
    section.Read("FILE_NAME_RECT", ui.FILE_NAME_RECT);
    section.Read("FILE_NAME_TXT_PARAM", ui.FILE_NAME_TXT_PARAM);
}

/// A device without touch moves some buttons and the console's top.
void ReadNoTouchPlaces(const qv::IniSection& section)
{
    auto& ui = g_VdoPlyUI.CONSOLE;
    // The numbers follow the rows of s_ConsoleBtnResList. A shorter list leaves the remaining
    // buttons where they are.
    const auto places = section.Numbers("NO_TOUCH_BTN_X", VDO_BTN_NUM);
    for (std::size_t row = 0; row < places.size(); ++row) {
        // -1 is a value of its own and is stored; -2 or less means that the button keeps the place
        // read before.
        if (places[row] >= -1)
            ui.BTN_RECT[row].x = static_cast<LONG>(places[row]);
    }
    std::array<WORD, 3> lifts{};
    section.Read("NO_TOUCH_PARAM", lifts);
    const auto [consoleTop, barTop, volumeStyle] = lifts;
    ui.CONSOLE_RECT.y += consoleTop;
    // The height gives up what the top has moved, but does not go negative: a console 104 high
    // that is lowered by 120 ends with 0.
    ui.CONSOLE_RECT.cy = std::max<LONG>(ui.CONSOLE_RECT.cy - consoleTop, 0);
    ui.TIME_PROG_RECT.y -= barTop;
    ui.VOLUME_STYLE[VDO_VOLUME_LAYOUT] = static_cast<BYTE>(volumeStyle);
}

void ReadConsole(const qv::IniSection& section, const std::optional<qv::IniSection>& ownButtons)
{
    auto& ui = g_VdoPlyUI.CONSOLE;
    section.Read("OSD_SIZE", ui.OSD_SIZE);
    section.Read("OSD_BOT_MARGIN", ui.OSD_BOT_MARGIN);
    section.Read("CONSOLE_RECT", ui.CONSOLE_RECT);
    // Without a console rectangle, the buttons, time bar and volume keep their defaults.
    if (ui.CONSOLE_RECT.IsEmpty())
        return;

    for (UINT row = 0; row < VDO_BTN_NUM; ++row)
        section.Read(s_ConsoleBtnResList[row].key, ui.BTN_RECT[row]);
    // A second pass over the same rows: a key found in the second player's section replaces the
    // place just read, and one it lacks leaves that place as it is.
    if (ownButtons) {
        for (UINT row = 0; row < VDO_BTN_NUM; ++row)
            ownButtons->Optional().Read(s_ConsoleBtnResList[row].key, ui.BTN_RECT[row]);
    }
    section.Read("TIME_PROG_RECT", ui.TIME_PROG_RECT);
    ui.TimeProgLayout::Read(section);
    section.Read("VOLUME_POS", ui.VOLUME_POS);
    section.Read("VOLUME_STYLE", ui.VOLUME_STYLE);
    section.Read("VOLUME_BTN_POS", ui.VOLUME_BTN_POS);
    // Comes after the other reads because it shifts the rectangles, button places and volume style
    // they have set; a later read would undo it.
    if (g_PubUI.COM.NO_TOUCH_PARAM[kWithoutTouch])
        ReadNoTouchPlaces(section);
}

} // namespace

// The rows must stand in the order of the VDO_BTN_ values, since one index serves both this table
// and BTN_RECT. A row put in elsewhere would give the buttons after it the wrong places, and would
// shift the meaning of NO_TOUCH_BTN_X as well.
const std::array<BUTTON_RES_CAP, VDO_BTN_NUM> s_ConsoleBtnResList = {
    Row("POP_MENU_RECT", WM_PUB_POP_MENU, IDB_VDO_MENU),
    Row("EXIT_RECT", WM_PUB_CLOSE_WND, IDB_VDO_EXIT),
    Row("PREV_FILE_RECT", WM_VDOPLY_PREV_FILE, IDB_VDO_PREV_FILE),
    Row("SEEK_PREV_RECT", WM_VDOPLY_SEEK_PREV, IDB_VDO_SEEK_PREV),
    Row("PLAY_RECT", WM_VDOPLY_PLAY, IDB_VDO_PAUSED),
    Row("SEEK_NEXT_RECT", WM_VDOPLY_SEEK_NEXT, IDB_VDO_SEEK_NEXT),
    Row("NEXT_FILE_RECT", WM_VDOPLY_NEXT_FILE, IDB_VDO_NEXT_FILE),
    Row("CAPTURE_RECT", WM_VDOPLY_CAPTURE, IDB_VDO_CAPTURE),
    Row("RESIZE_WIN_RECT", WM_VDOPLY_FIT_MODE, IDB_VDO_FIT_STRETCH),
    Row("FM_TRANS_RECT", WM_VDOPLY_FM_TRANS, IDB_VDO_FM_TRANS),
    Row("TVOUT_RECT", WM_VDOPLY_TVOUT, IDB_VDO_TVOUT),
    Row("REP_MODE_RECT", WM_VDOPLY_REPEAT, IDB_VDO_REPEAT_NONE + 2 * REPEAT_IN_ORDER),
    Row("BALANCE_RECT", WM_VDOPLY_BALANCE, IDB_VDO_BALANCE),
    Row("TIME_PLAY_RECT", WM_VDOPLY_TIME_PLAY, IDB_VDO_TIME_PLAY),
    Row("SUBTTL_FNT_RECT", WM_VDOPLY_SUBTITLE_FONT, IDB_VDO_SUBTITLE_BIG + 2),
};

void VdoPly_LoadUI(const CQV_Ini& ini)
{
    // Without this reset, keys that the new layout leaves out would keep the values of the layout
    // loaded before.
    g_VdoPlyUI = {};
    ReadList(ini.Section("VDOLST"));
    ReadPlayScreen(ini.Section("VDOPLY"));
    // A player that lies across the panel has a console of its own shape, where the layout gives one.
    const bool turned = qv::video::IsPlayerTurned() && ini.FindIndex(kTurnedConsole) >= 0;
    // The second play screen handles fewer buttons than the first, and shows the time where the first
    // has its transmitter button.
    std::optional<qv::IniSection> testButtons;
    // The section follows the shape of the console, so a turned console does not get upright
    // places. If the layout lacks the matching one, the second player uses the places of the
    // first.
    const std::string_view testConsole = turned ? kTurnedTestConsole : kTestConsole;
    if (!g_VdoPlyUI.VDOLST.PLAY_PATH.empty() && ini.FindIndex(testConsole) >= 0)
        testButtons = ini.Section(testConsole);
    ReadConsole(ini.Section(turned ? kTurnedConsole : "CONSOLE"), testButtons);
}
