// The icon-bar buttons of file lists. Each id is followed by its pressed picture.
#pragma once

#include "platform/types.h"

inline constexpr UINT IDB_PUB_FILE_DELETE = 4427;
inline constexpr UINT IDB_PUB_FILE_RENAME = 4429;
inline constexpr UINT IDB_PUB_FILE_ATTRIBUTE = 4431;
/// Delete where there is nothing to delete.
inline constexpr UINT IDB_PUB_FILE_DELETE_DISABLED = 4433;
