// Takes pictures of one size. The preview, a video and a still each have a sensor of their own, so that none waits for
// another.
#pragma once

#include "platform/engines/camera/look.h"
#include "platform/engines/camera/subject.h"
#include "platform/graphics/surface.h"
#include "platform/sound/frames.h"

namespace qv::camera {

/// What the sensors of one preview share.
struct Setup {
    std::string source;
    FrameCount start = 0;
    std::function<Look()> look;
};

class Sensor {
public:
    Sensor(Setup setup, SIZE size);

    bool IsValid() const { return m_subject && m_picture.IsValid(); }
    /// Argb32, and valid until the next call.
    PixelView Shoot();

private:
    Setup m_setup;
    std::unique_ptr<Subject> m_subject;
    Surface m_picture;
};

} // namespace qv::camera
