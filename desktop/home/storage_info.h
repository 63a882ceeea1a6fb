// The home screen's gauge of the flash disk.
#pragma once

#include "platform/types.h"

namespace qv::desktop {

bool IsStorageInfoShown();
void DrawStorageInfo(HDC dc);

} // namespace qv::desktop
