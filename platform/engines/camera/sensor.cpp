/*
 * Renders in two steps on one surface: the subject paints it at the current magnification and
 * time, then the look is developed over the same pixels.
 */
#include "platform/engines/camera/sensor.h"

#include "platform/drivers/camera_sensor.h"
#include "platform/drivers/hardware.h"

namespace qv::camera {

Sensor::Sensor(Setup setup, SIZE size)
    : m_setup(std::move(setup)), m_subject(m_setup.source.empty() ? MakeTestScene() : OpenFootage(m_setup.source)),
      m_picture(size, PixelFormat::Argb32)
{
}

PixelView Sensor::Shoot()
{
    const Look look = m_setup.look();
    // Time counts from the shared start, so sensors with the same setup show the same moment.
    m_subject->Expose(m_picture.Pixels(), look.Magnification(), MillisecondsOf(CurrentFrame() - m_setup.start));
    Develop(m_picture.Pixels(), look, platform::IsCameraDark() && !platform::GetHardware().outputs.flashLight);
    return m_picture.Pixels();
}

} // namespace qv::camera
