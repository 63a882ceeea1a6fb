// The picture settings, and what they and the light do to a picture.
#pragma once

#include "platform/engines/camera/ntcam.h"
#include "platform/graphics/pixels.h"

namespace qv::camera {

struct Look {
    NTCAM_ZOOM zoom = 0;
    NTCAM_VIDEO_WB whiteBalance = NTCAM_WB_AUTO;
    NTCAM_VIDEO_IMAGEEFFECT effect = NTCAM_EFFECT_NONE;
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    NTCAM_SYNC_HZ mains = NTCAM_SYNC_50HZ;
    bool nightMode = false;

    double Magnification() const { return 1 + zoom / 4.0; }
};

/// The picture is Argb32.
void Develop(const PixelView& picture, const Look& look, bool dark);

} // namespace qv::camera
