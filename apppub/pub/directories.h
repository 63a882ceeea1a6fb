// The numbers by which programs ask for folders (CQV_Pub::GetAppDir, CQV_Pub::GetUiDir).
// Every folder ends with a backslash.
#pragma once

#include "platform/text/fixed_string.h"

enum APP_DIR : UINT {
    SD_CARD_DIR,
    NAND_FLASH_DIR,
    NAND_VISIBLE_DIR, ///< the part of the flash disk that the user sees
    USB_DISK_DIR,
    SYS_DIR,
    SYS_AUDIO_DIR,
    SYS_APP_DIR,
    SYS_TOOLBOX_DIR,
    SYS_GAME_DIR,
    SYS_USERAPP_DIR,
    SYS_SET_DIR,
    SYS_DEFSET_DIR,
    SYS_UI_DIR,
    SYS_LANGUAGE_DIR,
    USER_DIR,
    MUSIC_DIR,
    MUSIC_DIR1,
    MUSIC_DIR2,
    ADOREC_DIR,
    VIDEO_DIR,
    VDOREC_DIR,
    PIC_DIR,
    CAPTURE_DIR,
    EBOOK_DIR,
    NOTEBOOK_DIR,
    FLASH_DIR,
    GAME_DIR,
    CAMERA_DC_DIR, ///< relative to a storage root
    CAMERA_DV_DIR, ///< relative to a storage root
    APP_DIR_NUM,
};

enum UI_DIR : UINT {
    USER_UI_DIR, ///< only the stem of the user skins' folder names
    DEF_UI_DIR,
    CUR_UI_DIR,
    DSKTP_PIC_DIR,
    ALPHABMP_DIR,
    BMP_DIR,
    ICON_DIR,
    POWEROFF_DIR,
    UI_VIDEO_DIR,
    RES_DIR,
    GAME_RES_DIR,
    TOOLBOX_RES_DIR,
    UI_DIR_NUM,
};

namespace qv {
using FixedDir = FixedString<100>;
}

/// A copy of SD_CARD_DIR.
extern qv::FixedDir& g_SDCardDir;
