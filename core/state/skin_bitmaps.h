// The skin's alpha bitmaps that the core library draws with. Table and pixels are shared by all processes.
#pragma once

#include "core/state/core_ui.h"

struct BitmapData;

/// The file names are in skin_bitmaps.cpp.
enum CORE_ABMP_ID {
    // What the desktop needs at once.
    CORE_ABMP_TITLE_BKGND,
    CORE_ABMP_ICONBAR_BKGND,
    CORE_ABMP_TITLE_BKGND_OSD,
    CORE_ABMP_ICONBAR_BKGND_OSD,
    CORE_ABMP_LSTCTL_ITEMBK,
    CORE_ABMP_LSTCTL_ITEMBK_SEL,

    CORE_ABMP_FIRST_OTHER,
    CORE_ABMP_MSGBOX_BKGND = CORE_ABMP_FIRST_OTHER,

    /// The room in the table.
    CORE_ABMP_COUNT = 20,
};

/// Loads the desktop's bitmaps from the folder and returns the table; null for a folder name that cannot be one.
/// A bitmap that cannot be loaded stays empty.
BitmapData* Core_LoadDsktpAlphaBmp(std::u16string_view dir);
/// Loads the rest.
void Core_LoadOtherAlphaBmp(std::u16string_view dir);
void Core_ReleaseAlphaBmp();

/// The table, indexed by CORE_ABMP_ID.
BitmapData* Core_GetAlphaBmpTable();
/// Null when the bitmap is not loaded.
const BitmapData* Core_GetAlphaBmp(CORE_ABMP_ID id);

inline constexpr qv::SharedPointer<BitmapData, Core_GetAlphaBmpTable> g_pCoreAlphaBmp;
