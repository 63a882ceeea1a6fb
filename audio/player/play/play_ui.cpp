/*
 * Fills g_AudioPlayUI from the layout file. Places in the file count from the area below the
 * frame, and those of the console's parts from the console's corner; the origin is added here, so
 * users of the structure must not add it again. The client area is therefore worked out first, and
 * the console's rectangle before its parts.
 */
#include "audio/player/play/play_ui.h"

#include "apppub/frame/screen.h"
#include "apppub/pub/pub_ui.h"

AUDIO_PLAY_UI g_AudioPlayUI;

namespace {

// An absent key, a negative x or a size that is not positive gives an empty rectangle, which
// stands for no such part; y is not tested. With the origin at 0, 24, a place at 10, 5 becomes 10,
// 29.
RECT ReadRect(const qv::IniSection& section, std::string_view key, POINT origin)
{
    QV_RECT rect;
    if (!section.Read(key, rect) || rect.x < 0 || rect.cx <= 0 || rect.cy <= 0)
        return {};
    return rect.ToRect().Offset(origin);
}

} // namespace

void AudioPlay_LoadUI(const CQV_Ini& ini)
{
    AUDIO_PLAY_UI& ui = g_AudioPlayUI;
    ui.CLIENT_RECT = g_PubUI.LCD.RECT;
    // The top has to move before the corner is taken, or the parts would be placed from the top of
    // the display instead of below the frame.
    ui.CLIENT_RECT.top = qv::ContentTop(qv::StandardFrameType());
    const POINT client = ui.CLIENT_RECT.TopLeft();

    const auto player = ini.Section("ADOPLY");
    ui.ADOPLY.STATE_ICON_RECT = ReadRect(player, "STATE_ICON_RECT", client);
    player.Read("STATE_ICON_TXT_PARAM", ui.ADOPLY.STATE_ICON_TXT_PARAM);
    ui.ADOPLY.FILE_ID_RECT = ReadRect(player, "FILE_ID_RECT", client);
    ui.ADOPLY.ALBUM_PIC_RECT = ReadRect(player, "ALBUM_PIC_RECT", client);
    player.Read("POPMENU_SHOW_FLAG", ui.ADOPLY.POPMENU_SHOW_FLAG);
    player.Read("EQ_SUBMENU_DLG", ui.ADOPLY.EQ_SUBMENU_DLG);

    const auto tags = ini.Section("ID3_INFO");
    ui.ID3_INFO.BKGND_RECT = ReadRect(tags, "BKGND_RECT", client);
    QV_POS itemPos;
    tags.Read("ITEM_POS", itemPos);
    ui.ID3_INFO.ITEM_POS = itemPos + client;
    tags.Read("ITEM_SIZE", ui.ID3_INFO.ITEM_SIZE);
    tags.Read("TXT_PARAM", ui.ID3_INFO.TXT_PARAM);
    tags.Read("SHOW_ID3_NAME", ui.ID3_INFO.SHOW_ID3_NAME);
    tags.Read("ID3_SCROLL_TIME", ui.ID3_INFO.ID3_SCROLL_TIME);

    const auto lyric = ini.Section("LYRIC");
    ui.LYRIC.BKGND_RECT = ReadRect(lyric, "BKGND_RECT", client);
    ui.LYRIC.LYRIC_RECT = ReadRect(lyric, "LYRIC_RECT", client);
    lyric.Read("FONT_SIZE", ui.LYRIC.FONT_SIZE);
    lyric.Read("FOC_LINE_OFFSET", ui.LYRIC.FOC_LINE_OFFSET);
    lyric.Read("FIXED_CL_ID", ui.LYRIC.FIXED_CL_ID);

    const auto console = ini.Section("CONSOLE");
    ui.CONSOLE.BKGND_RECT = ReadRect(console, "BKGND_RECT", client);
    const POINT consoleOrigin = ui.CONSOLE.BKGND_RECT.TopLeft();
    // The keys stand in the order of ADOPLY_CONSOLE_BTN, so i picks the key and the slot of the
    // same button.
    for (std::size_t i = 0; i < CONSOLE_BTN_COUNT; ++i)
        ui.CONSOLE.BUTTONS[i] = ReadRect(console, kConsoleRectKeys[i], consoleOrigin);
    console.Read("EQ_TXT_PARAM", ui.CONSOLE.EQ_TXT_PARAM);
    ui.CONSOLE.TIME_PROG_RECT = ReadRect(console, "TIME_PROG_RECT", consoleOrigin);
    console.Read("POS_TXT_PARAM", ui.CONSOLE.POS_TXT_PARAM);
    console.Read("DUR_TXT_PARAM", ui.CONSOLE.DUR_TXT_PARAM);
    QV_POS volume{-1, -1};
    // Otherwise the default of -1, -1 stays, so the origin is not added to a place that means
    // none.
    if (console.Read("VOLUME_BTN_POS", volume) && volume.x >= 0 && volume.y >= 0)
        ui.CONSOLE.VOLUME_BTN_POS = volume + consoleOrigin;

    const auto dialog = ini.Section("LYRIC_DLG");
    dialog.Read("SUPPORT", ui.LYRIC_DLG.SUPPORT);
    dialog.Read("SHOW_WINDOW", ui.LYRIC_DLG.SHOW_WINDOW);
    dialog.Read("XMARGIN", ui.LYRIC_DLG.XMARGIN);
    dialog.Read("DLG_BKGND_STYLE", ui.LYRIC_DLG.DLG_BKGND_STYLE);
    dialog.Read("FONT_SIZE_LIST", ui.LYRIC_DLG.FONT_SIZE_LIST);
    dialog.Read("YGAP_LIST", ui.LYRIC_DLG.YGAP_LIST);

    ini.Section("ADOEQSET").Read("EQ_MAX_MIN", ui.EQ_MAX_MIN);
}
