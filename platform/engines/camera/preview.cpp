/*
 * Shows the sensor's picture on an overlay, one Step for each tick of the clock. Step calls Show,
 * which asks for the current framing, crops and turns the picture and presents it. The first step
 * that succeeds calls onVideoReady, and a later one gives the single display notification.
 */
#include "platform/engines/camera/preview.h"

#include "platform/drivers/camera_sensor.h"

namespace qv::camera {

Preview::Preview(const Setup& setup, const NTCAM_PREVIEW& request, std::function<Framing()> framing,
                 std::function<void()> onDisplayReady)
    : m_request(request), m_framing(std::move(framing)), m_onDisplayReady(std::move(onDisplayReady)),
      m_sensor(setup, request.surface)
{
}

NTCAM_RESULT Preview::Start()
{
    if (!m_sensor.IsValid() || platform::GetCameraFault() == platform::CameraFault::NoSensor)
        return NTCAM_RESULT_NO_SENSOR;
    const bool started =
        m_clock.Start(s_DVModeInfo[m_request.mode].framesPerSecond, [this](std::int64_t) { return Step(); });
    return started ? NTCAM_RESULT_OK : NTCAM_RESULT_FAILED;
}

bool Preview::Step()
{
    // Whoever starts a preview polls for the callback, and only then begins to wait for the notification.
    constexpr FrameCount kSettlingTime = FramesIn(400);
    // Nothing shown means nothing counted as a first frame; true asks for another try at the next
    // tick.
    if (platform::GetCameraFault() == platform::CameraFault::NoFrames || (m_request.show && !Show()))
        return true;
    if (!m_firstFrame) {
        if (m_request.onVideoReady)
            m_request.onVideoReady();
        m_firstFrame = CurrentFrame();
    } else if (m_onDisplayReady && CurrentFrame() >= *m_firstFrame + kSettlingTime) {
        std::exchange(m_onDisplayReady, nullptr)();
    }
    // A hidden preview has work only until its notification is given.
    return m_request.show || m_onDisplayReady;
}

bool Preview::Show()
{
    const auto [source, window] = m_framing();
    const PixelView picture = Turned(m_sensor.Shoot().Crop(source));
    if (m_overlay.Size() != picture.Size())
        m_overlay = Overlay(picture.Size(), PixelFormat::Argb32, Layer::Camera);
    if (!m_overlay.IsValid())
        return false;
    m_overlay.Present(picture);
    // The overlay is placed again only when it is new, hidden or the window has changed.
    const bool moved = std::exchange(m_window, window) != window;
    return (m_overlay.IsShown() && !moved) || m_overlay.Show({.destination = window});
}

PixelView Preview::Turned(const PixelView& picture)
{
    if (m_request.rotation == 0)
        return picture;
    const bool sideways = m_request.rotation % 2 != 0;
    const SIZE size = sideways ? SIZE{picture.height, picture.width} : picture.Size();
    if (m_turned.Size() != size)
        m_turned = Surface(size, PixelFormat::Argb32);
    const PixelView turned = m_turned.Pixels();
    // For one quarter turn of a 640 by 480 picture, the result is 480 by 640, and its top left
    // pixel comes from row 479, column 0. For three it comes from row 0, column 639.
    const bool fromRight = m_request.rotation >= 2;
    const bool fromBottom = m_request.rotation <= 2;
    for (int y = 0; y < turned.height; ++y) {
        for (int x = 0; x < turned.width; ++x) {
            const int column = sideways ? y : x, row = sideways ? x : y;
            turned.Row<DWORD>(y)[x] = picture.Row<DWORD>(
                fromBottom ? picture.height - 1 - row : row)[fromRight ? picture.width - 1 - column : column];
        }
    }
    return turned;
}

} // namespace qv::camera
