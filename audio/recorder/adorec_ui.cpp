/*
 * Fills the recorder's layout from the sections of an ini file in a single pass. Rectangles are
 * placed while they are read, some from the client's corner and some from that of an area such as
 * the console or the file list. The order of the reads therefore matters: an area comes before its
 * parts, and a flag before the rectangle it decides about.
 */
#include "audio/recorder/adorec_ui.h"

#include "apppub/pub/app_config.h"
#include "apppub/pub/pub_ui.h"
#include "skeleton/console.h"

namespace {

// The keys stand in the order of ADOREC_CONSOLE_BTN, since a key's index is also that of its
// rectangle in BTN_RECT. The array's size does not reveal two keys that changed places.
constexpr std::array<std::string_view, ADOREC_BTN_NUM> kButtonKeys = {
    "POP_MENU_RECT", "RECORD_RECT", "PLAY_RECT",      "STOP_RECT",
    "DELETE_RECT",   "RENAME_RECT", "FILE_ATTR_RECT", "QUALITY_RECT",
};

/// The waveform ends at the screen's bottom.
RECT CutAtScreenBottom(RECT rect)
{
    // On a screen whose bottom is 480, a bottom of 500 becomes 480 and one of 400 stays.
    rect.bottom = std::min<LONG>(rect.bottom, g_PubUI.LCD.RECT.bottom);
    return rect;
}

} // namespace

void ADOREC_UI::Read(const CQV_Ini& ini)
{
    const auto recorder = ini.Section("ADOREC");
    ReadHead(recorder);
    // The console comes first: what belongs to it counts from its corner.
    const auto console = ini.Section("CONSOLE");
    CONSOLE.BKGND_RECT = ReadRect(console, "BKGND_RECT");
    const auto readIn = [this](bool inConsole, const qv::IniSection& section, std::string_view key) {
        return inConsole ? qv::ReadRectIn(CONSOLE.BKGND_RECT, section, key) : ReadRect(section, key);
    };

    recorder.Read("NO_UI_MODE", NO_UI_MODE);
    recorder.Read("DLG_BKGND_STYLE", BKGND_STYLES);
    recorder.ReadList("ICONBAR_ICON_LIST", ICONBAR_ICON_LIST);
    recorder.ReadList("ICONBAR_ICON_ATLEFT", ICONBAR_ICON_ATLEFT);
    recorder.Read("SUPPORT_PLAY", SUPPORT_PLAY);
    recorder.Read("SHOW_REMAIN_TIME", SHOW_REMAIN_TIME);
    STATE_ICON.Read(recorder, CLIENT_RECT.TopLeft(), CONSOLE.BKGND_RECT);
    recorder.Read("STATE_ICON_SPECIAL_RES", STATE_ICON_SPECIAL_RES);
    // Has to be read before the rectangle below, as it chooses the corner that one counts from.
    recorder.Read("FILE_NAME_ADD_CONSOLE", FILE_NAME_ADD_CONSOLE);
    FILE_NAME_RECT = readIn(FILE_NAME_ADD_CONSOLE != 0, recorder, "FILE_NAME_RECT");
    recorder.Read("FILE_NAME_TXT_PARAM", FILE_NAME_TXT_PARAM);
    recorder.Read("HOTKEY_FLAG", HOTKEY_FLAG);

    const auto wave = ini.Section("WAVEFORM");
    WAVEFORM.BKGND_RECT = CutAtScreenBottom(ReadRect(wave, "BKGND_RECT"));
    // Cut on its own as well: a bar rectangle can reach below the area it is placed in.
    WAVEFORM.BAR_RECT = CutAtScreenBottom(qv::ReadRectIn(WAVEFORM.BKGND_RECT, wave, "BAR_RECT"));
    // Without bars the other values keep their defaults, with BAR_NUM at 0.
    if (!WAVEFORM.BAR_RECT.IsEmpty()) {
        wave.Read("BAR_NUM", WAVEFORM.BAR_NUM);
        wave.Read("BOT_SIZE", WAVEFORM.BOT_SIZE);
        wave.Read("BOT_ICON_SIZE", WAVEFORM.BOT_ICON_SIZE);
        wave.Read("TOP_ICON_SIZE", WAVEFORM.TOP_ICON_SIZE);
        wave.Read("BAR_GAP", WAVEFORM.BAR_GAP);
        wave.Read("CAPTION_TXT_PARAM", WAVEFORM.CAPTION_TXT_PARAM);
        wave.Read("ROOM_TXT_PARAM", WAVEFORM.ROOM_TXT_PARAM);
    }

    const auto list = ini.Section("FILELIST");
    FILELIST.BKGND_RECT = ReadRect(list, "BKGND_RECT");
    FILELIST.LIST_RECT = qv::ReadRectIn(FILELIST.BKGND_RECT, list, "LIST_RECT");
    list.Read("MULTI_COL_PARAM", FILELIST.MULTI_COL_PARAM);

    const auto keyXs = qv::ButtonXsWithoutTouch(console, ADOREC_BTN_NUM);
    for (std::size_t row = 0; row < kButtonKeys.size(); ++row)
        CONSOLE.BTN_RECT[row] = qv::ReadButtonRect(CONSOLE.BKGND_RECT, console, kButtonKeys[row], keyXs[row]);
    // Without QUALITY_ADD_CONSOLE the quality button stands on its own, placed from the client's corner.
    console.Optional().Read("QUALITY_ADD_CONSOLE", CONSOLE.QUALITY_ADD_CONSOLE);
    // The loop above placed the button from the console's corner. That result now only tells
    // whether the layout has the button, and is replaced.
    if (!CONSOLE.QUALITY_ADD_CONSOLE && !CONSOLE.BTN_RECT[ADOREC_BTN_QUALITY].IsEmpty())
        CONSOLE.BTN_RECT[ADOREC_BTN_QUALITY] = ReadRect(console, "QUALITY_RECT");
    console.Read("QUALITY_TXT_PARAM", CONSOLE.QUALITY_TXT_PARAM);
    CONSOLE.TIME_PROG_RECT = qv::ReadRectIn(CONSOLE.BKGND_RECT, console, "TIME_PROG_RECT");
    // The qualified name reads the part that CONSOLE inherits, the pieces of the time bar.
    CONSOLE.TimeProgLayout::Read(console);

    CONSOLE.VOLUME.Read(console, CONSOLE.BKGND_RECT);
}
