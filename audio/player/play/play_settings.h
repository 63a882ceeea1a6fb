// What the play screen keeps in the player's settings file, AdoPlySet.ini [APP_SETTING]. The program
// reads and writes the file; these read and write the play screen's keys in it.
#pragma once

#include "core/ini/ini.h"
#include "platform/engines/playback/ntdv.h"

#include <array>
#include <string>

struct AUDIO_PLAY_SETTING {
    static constexpr UINT kEqStyles = 9;
    /// The style that the equaliser dialog edits; the others are presets.
    static constexpr UINT kCustomEqStyle = 0;

    UINT REPEAT_MODE = 2;
    BYTE LYRIC_BKLIGHT_ON = 0;
    UINT EQ_STYLE = 1;
    std::array<NTDV_EQPARAM, kEqStyles> EQ{};
    std::u16string LAST_PLAY_PATH;
    DWORD LAST_POSITION = 0;
    /// Normal and sung line, ids of the lyric colours.
    std::array<int, 2> LYRIC_COLOR_ID{5, 8};
    BYTE LRC_FONT_ID = 1;
    BYTE LRC_SCROLL_TYPE = 0;
    BYTE LRC_ALIGN_TYPE = 1;
};

extern AUDIO_PLAY_SETTING g_AudioPlaySetting;

void AudioPlay_ReadSetting(const qv::IniSection& section);
void AudioPlay_WriteSetting(CQV_Ini& ini);
