#include "platform/drivers/camera_sensor.h"

#include "platform/kernel/shared_memory.h"
#include "platform/kernel/shared_sync.h"
#include "platform/text/fixed_string.h"

#include <climits>
#include <mutex>

namespace qv::platform {
namespace {

struct Sensor {
    SharedMutex mutex;
    FixedString<PATH_MAX, char> source;
    std::atomic<bool> dark = false;
    std::atomic<CameraFault> fault = CameraFault::None;
};

Sensor& TheSensor()
{
    static auto& sensor = Shared<Sensor>("camera.sensor", SharedLifetime::Device);
    return sensor;
}

} // namespace

void SetCameraSource(std::string_view hostPath)
{
    const std::lock_guard lock(TheSensor().mutex);
    TheSensor().source = hostPath;
}

std::string GetCameraSource()
{
    const std::lock_guard lock(TheSensor().mutex);
    return TheSensor().source.str();
}

void SetCameraDark(bool dark)
{
    TheSensor().dark = dark;
}

bool IsCameraDark()
{
    return TheSensor().dark;
}

void SetCameraFault(CameraFault fault)
{
    TheSensor().fault = fault;
}

CameraFault GetCameraFault()
{
    return TheSensor().fault;
}

} // namespace qv::platform
