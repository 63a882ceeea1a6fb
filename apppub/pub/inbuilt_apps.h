// The table of the built-in applications.
#pragma once

#include "platform/text/fixed_string.h"

#include <array>

enum APP_ID : WORD {
    APP_ID_CORE,
    APP_ID_PUBLIC,
    APP_ID_PROGRAM,
    APP_ID_MAIN,
    APP_ID_VDOPLY,
    APP_ID_DTVPLY,
    APP_ID_ADOPLY,
    APP_ID_CAMERA,
    APP_ID_PICBRW,
    APP_ID_FILMNG,
    APP_ID_EBOOK,
    APP_ID_FMPLY,
    APP_ID_ADOREC,
    APP_ID_GAME,
    APP_ID_TOOLBX,
    APP_ID_SYSMNG,
    APP_ID_AVIN,
    APP_ID_NOTEBOOK,
    APP_ID_FLSPLY,
    APP_ID_FLSGAM,
    APP_ID_USERAPP,
    APP_ID_ENGMDE,
    APP_ID_NUM,
};

enum APP_TYPE : DWORD {
    APP_TYPE_FOLDER = 0, ///< a list of further programs
    APP_TYPE_PROGRAM = 1,
    APP_TYPE_DIALOG = 2, ///< runs inside the desktop
    APP_TYPE_NONE = 5,   ///< cannot be started
};

/// Optional applications stay on a skin's pages only where the device has them.
enum APP_OPT_CLASS : WORD { APP_ALWAYS_PRESENT, APP_OPT_RADIO, APP_OPT_ANIMATION, APP_OPT_VIDEO_INPUT };

struct APP_DATA {
    std::string_view szName; ///< the tag in log lines
    std::u16string_view wszName;
    APP_TYPE AppType = APP_TYPE_NONE;
    APP_OPT_CLASS OptClass = APP_ALWAYS_PRESENT;
    std::u16string_view szFile; ///< the program, or the folder's list
};

extern const std::array<APP_DATA, APP_ID_NUM> g_InbuiltAppDataList;

/// Shared; the desktop fills it in the current language.
using APP_TITLE_LIST = std::array<qv::FixedString<24>, APP_ID_NUM>;
extern APP_TITLE_LIST& g_InbuiltAppTitleList;
