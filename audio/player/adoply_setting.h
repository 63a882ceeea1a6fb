// What the player remembers between runs, in [APP_SETTING] of AdoPlySet.ini.
#pragma once

#include "platform/types.h"

#include <array>
#include <string>

/// The equaliser styles; the first is flat.
inline constexpr std::size_t kEqStyleNum = 9;
inline constexpr std::size_t kEqBandNum = 5;
inline constexpr DWORD kLastRepeatMode = 4;
inline constexpr DWORD kLastClassButton = 6;
inline constexpr WORD kLastLyricColor = 10;

using EQ_BANDS = std::array<LONG, kEqBandNum>;

/// The elements of a pair of lyric colours (LYRIC_COLOR_ID, and the layout's FIXED_CL_ID).
enum LYRIC_COLOR_ELEMENT : UINT { LYRIC_COLOR_NORMAL, LYRIC_COLOR_FOCUSED };

struct ADOPLY_SETTING {
    static constexpr std::u16string_view kFileName = u"AdoPlySet.ini";
    static constexpr std::size_t kTextMost = 260;

    DWORD REPEAT_MODE = 0;
    LONG PLAY_BOOKMARK = 0;
    LONG LYRIC_BKLIGHT_ON = 0;
    std::array<WORD, 2> LYRIC_COLOR_ID{}; ///< by LYRIC_COLOR_ELEMENT
    DWORD LAST_CLASS_BTN = 0;
    std::u16string LAST_CLASS_NAME;
    std::u16string LAST_PLAY_PATH;
    DWORD LAST_POSITION = 0; ///< ms
    DWORD LRC_FONT_ID = 0;
    DWORD LRC_SCROLL_TYPE = 0;
    DWORD LRC_ALIGN_TYPE = 0;
    DWORD EQ_STYLE = 0;
    std::array<EQ_BANDS, kEqStyleNum> EQ{};
};

inline ADOPLY_SETTING g_AdoPlySetting;

/// The built-in bands of every style.
extern const std::array<EQ_BANDS, kEqStyleNum> s_EqDefBandTable;

/// Reads the user's file, or with `useDefault` set the factory's; a user's file that is missing or has
/// no settings sets it. The bands of the factory's file are the built-in ones. False only for no record.
bool AdoPly_LoadAppSetting(ADOPLY_SETTING* setting, bool& useDefault);
/// Writes the user's file. Forgets a last path on the system volume.
bool AdoPly_SaveAppSetting(ADOPLY_SETTING* setting);
void AdoPly_SetDefEqValue(ADOPLY_SETTING* setting);
