// Taking JPEG pictures.
#pragma once

#include "platform/engines/camera/sensor.h"

#include <span>

namespace qv::camera {

/// One for each path. A failure takes back those that it has written.
NTCAM_RESULT TakeStills(const Setup& setup, const DC_MODE_INFO& mode, std::span<const std::u16string> paths);

/// What the last error of a file operation means to the engine's callers.
NTCAM_RESULT FileFailure();

} // namespace qv::camera
