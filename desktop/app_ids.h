// The application ids beyond the built-in programs (APP_ID): whatever a page, the express tool or a
// menu can start.
#pragma once

#include "platform/types.h"

enum EXPRESS_ID : WORD {
    EXPRESS_FIRST = 100,
    EXPRESS_NO_WIDGET = 100,
    EXPRESS_DIGITAL_CLOCK = 101,
    EXPRESS_HAND_CLOCK = 102,
    EXPRESS_BALL_CLOCK = 103,
    EXPRESS_CALENDAR = 104,

    EXPRESS_POP_MENU = 110,
    EXPRESS_SKIN_MENU = 111,
    EXPRESS_STYLE_MENU = 112,
    EXPRESS_TOOL_MENU = 113,
    EXPRESS_SPARE_1 = 114,
    EXPRESS_KEY_LOCK = 115,
    EXPRESS_POCKET_MODE = 116,
    EXPRESS_STANDBY = 117,
    EXPRESS_VOLUME = 120,
    EXPRESS_SPARE_2 = 121,

    EXPRESS_RECENT_MENU = 130,
    EXPRESS_RECENT_VIDEO = 131,
    EXPRESS_RECENT_MUSIC = 132,
    EXPRESS_RECENT_PICTURE = 133,
    EXPRESS_RECENT_BOOK = 134,
    EXPRESS_RECENT_FLASH = 135,

    EXPRESS_SCREEN_SAVER = 140,
    /// One for each kind of screen saver.
    EXPRESS_FIRST_SAVER = 141,
    EXPRESS_LAST_SAVER = 144,
    EXPRESS_LAST = 199,
};

enum SYSMNG_MENU_ID : WORD {
    SYSMNG_MENU_DISPLAY = 200,
    SYSMNG_MENU_LANGUAGE,
    SYSMNG_MENU_SKIN,
    SYSMNG_MENU_DIALOG,
    SYSMNG_MENU_CLOCK,
    SYSMNG_MENU_POWER,
    SYSMNG_MENU_TVOUT,
    SYSMNG_MENU_CAMERA,
    SYSMNG_MENU_SPEAKER,
    SYSMNG_MENU_KEY_TONE,
    SYSMNG_MENU_AUTO_KEY_LOCK,
    SYSMNG_MENU_SYSTEM_INFO,
    SYSMNG_MENU_FACTORY_SET,
    SYSMNG_MENU_SCRNCALIBRA,
    SYSMNG_MENU_OTHERS,
    /// No function of its own: all pages, under tabs.
    SYSMNG_MENU_ALL,
};

namespace qv::desktop {

struct IdRange {
    UINT first;
    UINT last;

    constexpr bool Has(UINT id) const { return id >= first && id <= last; }
};

inline constexpr IdRange kExpressIds{EXPRESS_FIRST, EXPRESS_LAST};
inline constexpr IdRange kWidgetIds{EXPRESS_DIGITAL_CLOCK, EXPRESS_CALENDAR};
inline constexpr IdRange kSettingsIds{200, 299};
/// The entries of ToolList.ini and GameList.ini.
inline constexpr IdRange kToolIds{1000, 1999};
inline constexpr IdRange kGameIds{2000, 2999};

} // namespace qv::desktop
