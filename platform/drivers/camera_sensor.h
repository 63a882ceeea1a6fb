// What the simulated camera looks at, in what light, and how it fails.
#pragma once

#include <string>

namespace qv::platform {

enum class CameraFault {
    None,
    NoSensor, ///< Previews do not start.
    NoFrames, ///< They start, and nothing comes.
    Capture,  ///< Pictures and videos cannot be taken.
    FileFull, ///< A video's file has reached its largest size.
};

/// A picture or video file of the host, or nothing for the moving test scene. It holds from the next preview.
void SetCameraSource(std::string_view hostPath);
std::string GetCameraSource();

// These hold at once.
void SetCameraDark(bool dark);
bool IsCameraDark();
void SetCameraFault(CameraFault fault);
CameraFault GetCameraFault();

} // namespace qv::platform
