/*
 * Copies the settings field by field between two global records, one function for each direction,
 * casting where the field types differ. A field added to both records has to be added to both
 * functions, or its value is lost on one of the ways.
 */
#include "audio/player/play_setting_bridge.h"

#include "audio/player/adoply_setting.h"
#include "audio/player/play/play_settings.h"

void AdoPly_GiveSettingToPlayScreen()
{
    const ADOPLY_SETTING& from = g_AdoPlySetting;
    AUDIO_PLAY_SETTING& to = g_AudioPlaySetting;
    to.REPEAT_MODE = from.REPEAT_MODE;
    // Compared with zero before narrowing, since a cast alone keeps just the low eight bits: 256
    // would arrive as 0.
    to.LYRIC_BKLIGHT_ON = static_cast<BYTE>(from.LYRIC_BKLIGHT_ON != 0);
    to.EQ_STYLE = from.EQ_STYLE;
    for (std::size_t style = 0; style < kEqStyleNum; ++style)
        std::copy(from.EQ[style].begin(), from.EQ[style].end(), to.EQ[style].gains.begin());
    to.LAST_PLAY_PATH = from.LAST_PLAY_PATH;
    to.LAST_POSITION = from.LAST_POSITION;
    to.LYRIC_COLOR_ID = {from.LYRIC_COLOR_ID[0], from.LYRIC_COLOR_ID[1]};
    to.LRC_FONT_ID = static_cast<BYTE>(from.LRC_FONT_ID);
    to.LRC_SCROLL_TYPE = static_cast<BYTE>(from.LRC_SCROLL_TYPE);
    to.LRC_ALIGN_TYPE = static_cast<BYTE>(from.LRC_ALIGN_TYPE);
}

void AdoPly_TakeSettingFromPlayScreen()
{
    const AUDIO_PLAY_SETTING& from = g_AudioPlaySetting;
    ADOPLY_SETTING& to = g_AdoPlySetting;
    to.REPEAT_MODE = from.REPEAT_MODE;
    to.LYRIC_BKLIGHT_ON = from.LYRIC_BKLIGHT_ON;
    to.EQ_STYLE = from.EQ_STYLE;
    // The length comes from the source, so the bands of both records must be equally many.
    for (std::size_t style = 0; style < kEqStyleNum; ++style)
        std::copy(from.EQ[style].gains.begin(), from.EQ[style].gains.end(), to.EQ[style].begin());
    to.LAST_PLAY_PATH = from.LAST_PLAY_PATH;
    to.LAST_POSITION = from.LAST_POSITION;
    // Braces refuse a narrowing conversion, hence the casts to WORD.
    to.LYRIC_COLOR_ID = {static_cast<WORD>(from.LYRIC_COLOR_ID[0]), static_cast<WORD>(from.LYRIC_COLOR_ID[1])};
    to.LRC_FONT_ID = from.LRC_FONT_ID;
    to.LRC_SCROLL_TYPE = from.LRC_SCROLL_TYPE;
    to.LRC_ALIGN_TYPE = from.LRC_ALIGN_TYPE;
}
