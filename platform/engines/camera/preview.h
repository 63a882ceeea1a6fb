// The live picture on the screen.
#pragma once

#include "platform/engines/camera/frame_clock.h"
#include "platform/engines/camera/sensor.h"
#include "platform/graphics/overlay.h"

#include <optional>

namespace qv::camera {

class Preview {
public:
    struct Framing {
        RECT source; ///< Within the surface.
        RECT window; ///< Empty is the whole screen.
    };

    /// Both functions are called on its thread.
    Preview(const Setup& setup, const NTCAM_PREVIEW& request, std::function<Framing()> framing,
            std::function<void()> onDisplayReady);

    NTCAM_RESULT Start();
    const NTCAM_PREVIEW& Request() const { return m_request; }

private:
    bool Step();
    bool Show();
    PixelView Turned(const PixelView& picture);

    const NTCAM_PREVIEW m_request;
    std::function<Framing()> m_framing;
    std::function<void()> m_onDisplayReady;
    Sensor m_sensor;
    Surface m_turned;
    Overlay m_overlay;
    RECT m_window;
    std::optional<FrameCount> m_firstFrame;
    FrameClock m_clock;
};

} // namespace qv::camera
