// The file manager's icon-bar buttons in Res_Main.dll. Each id is followed by its pressed picture.
#pragma once

#include "platform/types.h"

inline constexpr UINT IDB_FILMNG_COPY = 4601;
inline constexpr UINT IDB_FILMNG_CUT = 4603;
inline constexpr UINT IDB_FILMNG_PASTE = 4605;
inline constexpr UINT IDB_FILMNG_NEW_FOLDER = 4607;
/// Paste while there is nothing to paste, or nowhere to paste it.
inline constexpr UINT IDB_FILMNG_PASTE_DISABLED = 4609;
/// Copy and cut with no row to take.
inline constexpr UINT IDB_FILMNG_COPY_DISABLED = 4610;
inline constexpr UINT IDB_FILMNG_CUT_DISABLED = 4612;
/// New folder where no folder can be made: among the storages.
inline constexpr UINT IDB_FILMNG_NEW_FOLDER_DISABLED = 4614;
