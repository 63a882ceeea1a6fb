/*
 * Moves the play screen's settings between g_AudioPlaySetting and the settings file. The reader
 * clamps the modes, ids and band gains to their ranges, while the writer stores what it finds.
 * Both spell out the same keys, so a key has to be changed in both or its saved value is lost.
 */
#include "audio/player/play/play_settings.h"

#include "platform/text/format.h"
#include "skeleton/program.h"

AUDIO_PLAY_SETTING g_AudioPlaySetting;

namespace {

// The highest values allowed, themselves included: repeat modes run from 0 to 4.
constexpr UINT kLastRepeatMode = 4;
constexpr int kLastColor = 10;
constexpr BYTE kLastFont = 2;
constexpr BYTE kLastAlign = 2;
constexpr LONG kLoudestBand = 20;

// Style 3 has the key EQ_3; the loops below run from EQ_0 to EQ_8.
std::string EqKey(UINT style)
{
    return qv::Format("EQ_%d", style);
}

} // namespace

void AudioPlay_ReadSetting(const qv::IniSection& section)
{
    AUDIO_PLAY_SETTING& setting = g_AudioPlaySetting;
    section.Read("REPEAT_MODE", setting.REPEAT_MODE, Clamp{0, kLastRepeatMode});
    section.Read("LYRIC_BKLIGHT_ON", setting.LYRIC_BKLIGHT_ON, Clamp{0, 1});
    section.Read("EQ_STYLE", setting.EQ_STYLE, Clamp{0, AUDIO_PLAY_SETTING::kEqStyles - 1});
    for (UINT style = 0; style < AUDIO_PLAY_SETTING::kEqStyles; ++style)
        section.Read(EqKey(style), setting.EQ[style].gains, Clamp{-kLoudestBand, kLoudestBand});
    // Path and position are read without a range, since nothing here knows the file or its length.
    section.Read("LAST_PLAY_PATH", setting.LAST_PLAY_PATH);
    section.Read("LAST_POSITION", setting.LAST_POSITION);
    section.Read("LYRIC_COLOR_ID", setting.LYRIC_COLOR_ID, Clamp{0, kLastColor});
    section.Read("LRC_FONT_ID", setting.LRC_FONT_ID, Clamp{0, kLastFont});
    section.Read("LRC_SCROLL_TYPE", setting.LRC_SCROLL_TYPE, Clamp{0, 1});
    section.Read("LRC_ALIGN_TYPE", setting.LRC_ALIGN_TYPE, Clamp{0, kLastAlign});
}

void AudioPlay_WriteSetting(CQV_Ini& ini)
{
    const AUDIO_PLAY_SETTING& setting = g_AudioPlaySetting;
    // The reader is handed its section but the writer names it; both have to mean the same one for
    // saved values to come back.
    const std::string_view section = qv::kAppSettingSection;
    ini.WriteNum(section, "REPEAT_MODE", setting.REPEAT_MODE);
    ini.WriteNum(section, "LYRIC_BKLIGHT_ON", setting.LYRIC_BKLIGHT_ON);
    ini.WriteNum(section, "EQ_STYLE", setting.EQ_STYLE);
    for (UINT style = 0; style < AUDIO_PLAY_SETTING::kEqStyles; ++style)
        ini.WriteNumArray(section, EqKey(style), setting.EQ[style].gains);
    ini.WriteText(section, "LAST_PLAY_PATH", setting.LAST_PLAY_PATH);
    ini.WriteNum(section, "LAST_POSITION", setting.LAST_POSITION);
    ini.WriteNumArray(section, "LYRIC_COLOR_ID", setting.LYRIC_COLOR_ID);
    ini.WriteNum(section, "LRC_FONT_ID", setting.LRC_FONT_ID);
    ini.WriteNum(section, "LRC_SCROLL_TYPE", setting.LRC_SCROLL_TYPE);
    ini.WriteNum(section, "LRC_ALIGN_TYPE", setting.LRC_ALIGN_TYPE);
}
