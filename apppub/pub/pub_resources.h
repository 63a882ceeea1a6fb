// The texts and images that all programs share. CQV_Pub::LoadPublicResource loads them, once for
// the whole system.
#pragma once

#include "core/graphics/bitmap_data.h"
#include "core/ini/ini.h"

#include <array>

enum PUB_ABMP_ID : UINT {
    PUB_ABMP_TAB_TOP_BTN,
    PUB_ABMP_TAB_TOP_BTN_SEL,
    PUB_ABMP_TAB_MID_BTN,
    PUB_ABMP_TAB_MID_BTN_SEL,
    PUB_ABMP_TAB_BOT_BTN,
    PUB_ABMP_TAB_BOT_BTN_SEL,
    PUB_ABMP_POPMENU_BKGND,
    PUB_ABMP_POPMENU_ITEM_SEL,
    PUB_ABMP_FILE_TYPE_ICONS,
    PUB_ABMP_CONSOLE_BKGND,
    PUB_ABMP_CONSOLE_BKGND_OSD,
    PUB_ABMP_HANDWRITING_POINT,
    PUB_ABMP_DIALOG_BKGND,
    PUB_ABMP_DIALOG_BKGND_ROTATE,
    PUB_ABMP_TOOLBOX_BKGND,
    PUB_ABMP_NUM,
};

/// The names of their files in ALPHABMP_DIR, without the extension.
inline constexpr std::array<std::u16string_view, PUB_ABMP_NUM> PUB_ABMP_NAME_LIST = {
    u"SysMng_Tab_Top_Btn",     u"SysMng_Tab_Top_Btn_Sel", u"SysMng_Tab_Mid_Btn", u"SysMng_Tab_Mid_Btn_Sel",
    u"SysMng_Tab_Bot_Btn",     u"SysMng_Tab_Bot_Btn_Sel", u"PopMn_Bkgnd",        u"PopMn_ItemBk_Sel",
    u"FilMng_FilTyp_IconList", u"Console_Bkgnd",          u"Console_Bkgnd_OSD",  u"HandWriting_Point",
    u"Dialog_Bkgnd",           u"Dialog_Bkgnd_Rotate",    u"ToolBox_Bkgnd",
};

/// An image that could not be loaded has no pixels.
extern std::array<BitmapData, PUB_ABMP_NUM>& g_PubAlphaBmp;

/// PublicLang.ini in the current language. Never null; until the file is loaded its texts are empty.
extern CQV_IniW* const g_pPubLangIni;

/// This process's handle of the public image library, or null.
extern HMODULE g_hPubResDLL;
