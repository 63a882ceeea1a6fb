// The file manager's own commands. Attributes, rename and delete are those of every file list.
#pragma once

#include "platform/types.h"

// The ids are plain numbers that travel as window messages, so two commands must not share one.
inline constexpr UINT WM_FILMNG_DELETE_ALL = 1428;
// Each value is stated a second time, so changing an id takes two edits, and a slip in one of them
// stops the build.
static_assert(WM_FILMNG_DELETE_ALL == 1428);
inline constexpr UINT WM_FILMNG_SORT = 33269;
// In hexadecimal 0x8000 is 32768 and 0x1F5 is 501, which together give 33269.
static_assert(WM_FILMNG_SORT == 0x81F5);
inline constexpr UINT WM_FILMNG_CREATE = 33270; ///< only heads a sub-menu
static_assert(WM_FILMNG_CREATE == 0x81F6);
inline constexpr UINT WM_FILMNG_EDIT = 33271;
static_assert(WM_FILMNG_EDIT == 33271);
inline constexpr UINT WM_FILMNG_COPY = 33272;
static_assert(WM_FILMNG_COPY == 33272);
inline constexpr UINT WM_FILMNG_CUT = 33273;
static_assert(WM_FILMNG_CUT == 33273);
inline constexpr UINT WM_FILMNG_PASTE = 33274;
static_assert(WM_FILMNG_PASTE == 33274);
// The ids have gaps, here from 33274 to 33279, so a range check would let in numbers that name no
// command here.
inline constexpr UINT WM_FILMNG_NEW_TEXT_FILE = 33279;
static_assert(WM_FILMNG_NEW_TEXT_FILE == 33279);
inline constexpr UINT WM_FILMNG_NEW_FOLDER = 33280;
static_assert(WM_FILMNG_NEW_FOLDER == 33280);
inline constexpr UINT WM_FILMNG_FORMAT = 33289;
static_assert(WM_FILMNG_FORMAT == 33289);
inline constexpr UINT WM_FILMNG_IMPORT_SKIN = 33290;
static_assert(WM_FILMNG_IMPORT_SKIN == 0x820A);
inline constexpr UINT WM_FILMNG_INSTALL_APP = 33291;
static_assert(WM_FILMNG_INSTALL_APP == 0x820B);
inline constexpr UINT WM_FILMNG_INSTALL_PATCH = 33292;
static_assert(WM_FILMNG_INSTALL_PATCH == 0x820C);
inline constexpr UINT WM_FILMNG_OPEN = 33293;
static_assert(WM_FILMNG_OPEN == 0x820D);
