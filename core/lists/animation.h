// The pace of the animations that have no delay of their own in the layout.
#pragma once

#include "platform/types.h"

namespace qv {

/// One frame of the display. Drawing is far quicker, so without this pause no step would be seen.
inline constexpr DWORD kFrameTimeMs = 16;

} // namespace qv
