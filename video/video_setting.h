// What the video player remembers between runs, in [APP_SETTING] of VdoPlySet.ini.
#pragma once

#include "platform/types.h"

#include <string>

struct VDOPLY_SETTING {
    static constexpr std::u16string_view kFileName = u"VdoPlySet.ini";
    static constexpr DWORD kColorCount = 11;

    DWORD REPEAT_MODE = 0; ///< a REPEAT_MODE
    DWORD FIT_MODE_ID = 0; ///< an index into VDOPLY.FIT_MODE_LIST of the configuration
    DWORD EXT_SUBTITLE_FONT_ID = 0;
    DWORD EXT_ST_FONT_COLOR_ID = 0;
    /// Non-zero: where a video was left is kept, and offered at its next start.
    LONG PLAY_BOOKMARK = 0;
    std::u16string LAST_LIST_DIR;
    /// Also read by the desktop, for its recent items.
    std::u16string LAST_PLAY_PATH;
};

inline VDOPLY_SETTING g_VdoPlySetting;

/// Reads the user's file, else the default one, else the built-in values; every value is in range afterwards.
/// Needs g_VdoPlyUI.
bool VdoPly_LoadAppSetting(VDOPLY_SETTING* settings, bool defaults = false);
/// Forgets the paths that lie on the system volume.
bool VdoPly_SaveAppSetting(VDOPLY_SETTING* settings);
