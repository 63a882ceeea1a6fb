/*
 * Keeps the board's plugs, slide switches and radio stations in one shared object and passes their
 * changes on as window messages, keys and mounts. A control made by Registration stores a
 * program's window for a port, and SetPort posts to it until a reboot drops the callback. The
 * setters of ports, switches and stations work under the board's mutex; they and SetOutput notify
 * `changed` after a change. Nested calls take the mutex again, so it must let its owner in more
 * than once.
 */
#include "platform/drivers/hardware.h"

#include "platform/drivers/camera_sensor.h"
#include "platform/drivers/driver_table.h"
#include "platform/kernel/device.h"
#include "platform/kernel/shared_memory.h"
#include "platform/sound/mixer.h"
#include "platform/storage/mounts.h"
#include "platform/window/input.h"
#include "platform/window/message.h"

#include <algorithm>
#include <mutex>

namespace qv::platform {
namespace {

constexpr DWORD kFullBattery = 100;

// The value is atomic because GetPort reads it without the lock; the callback is touched only
// under the board's mutex.
struct PortState {
    std::atomic<DWORD> value = 0;
    DRIVER_CALLBACK callback;
};

struct Board {
    /// Keeps the events in the order of the changes.
    SharedMutex mutex;
    std::array<PortState, kPortCount> ports;
    std::atomic<std::uint64_t> setSwitches = 0; ///< A bit for each key code.
    /// Rising, and ended by 0.
    std::array<WORD, kMostStations> stations = kFactoryStations;

    static constexpr std::array<WORD, kMostStations> kFactoryStations = {8870, 9150, 9460, 9740, 10180, 10610};
};

Board& GetBoard()
{
    static auto& board = Shared<Board>("drivers.board", SharedLifetime::Device);
    return board;
}

PortState& StateOf(Port port)
{
    return GetBoard().ports[static_cast<std::size_t>(port)];
}

void PostState(Port port)
{
    const auto& [value, callback] = StateOf(port);
    if (!callback.window)
        return;
    // A turn carries the orientation in lParam, as wParam already says what happened; the other
    // ports have their value in wParam.
    if (port == Port::Orientation)
        PostMessage(callback.window, callback.message, GSENSOR_EVENT_TURNED, value);
    else
        PostMessage(callback.window, callback.message, value);
}

// The key codes reach 39, so the one that is shifted must have 64 bits: Hold is bit 39.
std::uint64_t BitOf(SlideSwitch slideSwitch)
{
    return std::uint64_t{1} << static_cast<int>(slideSwitch);
}

/// What is plugged in stays; what programs have set up goes.
void ResetForReboot()
{
    const std::lock_guard lock(GetBoard().mutex);
    for (PortState& port : GetBoard().ports)
        port.callback = {};
    // A mounted disk falls back to present, which dismounts its volume. The callbacks are gone by
    // now, so no program of the old session gets a message about it.
    if (GetPort(Port::UsbDisk) == UDISK_EVENT_MOUNTED)
        SetPort(Port::UsbDisk, UDISK_EVENT_PRESENT);
    std::construct_at(&GetHardware().outputs);
    FollowAudioPath();
    GetHardware().changed.Notify();
}

const RebootHook kResetForReboot(&ResetForReboot);

} // namespace

Hardware& GetHardware()
{
    static auto& hardware = Shared<Hardware>("drivers.hardware", SharedLifetime::Device);
    return hardware;
}

DWORD GetPort(Port port)
{
    return StateOf(port).value;
}

void SetPort(Port port, DWORD value)
{
    const std::lock_guard lock(GetBoard().mutex);
    if (GetPort(port) == value)
        return;
    // The volume changes before the event is posted, so a program that acts on the message finds
    // the disk already there. A USB disk that is merely present stays dismounted.
    if (port == Port::Card)
        Volume::Get(VolumeId::Card).SetMounted(value != 0);
    else if (port == Port::UsbDisk)
        Volume::Get(VolumeId::UsbDisk).SetMounted(value == UDISK_EVENT_MOUNTED);
    else if (port == Port::UsbCable)
        GetHardware().outputs.usbFunction = false;
    StateOf(port).value = value;
    PostState(port);
    GetHardware().changed.Notify();
}

Control Registration(Port port)
{
    return Taking<DRIVER_CALLBACK>([port](DRIVER_CALLBACK callback) {
        if (!callback.window)
            return Fail(ERROR_INVALID_PARAMETER);
        // Holding the lock over both steps keeps a change from slipping in between the new
        // callback and its first event. A later registration replaces this one.
        const std::lock_guard lock(GetBoard().mutex);
        StateOf(port).callback = callback;
        // Told that one of these two has gone, the desktop would close the screens of a USB cable that is in.
        // The sensor only tells of turns: its state at registration would turn a reader already in front
        // away from the orientation it chose.
        if (port != Port::Orientation && (GetPort(port) != 0 || (port != Port::Charger && port != Port::UsbDisk)))
            PostState(port);
        return true;
    });
}

bool SetOutput(std::atomic<DWORD>& output, DWORD value)
{
    output = value;
    FollowAudioPath();
    GetHardware().changed.Notify();
    return true;
}

bool IsSwitchSet(SlideSwitch slideSwitch)
{
    return GetBoard().setSwitches & BitOf(slideSwitch);
}

void SetSwitch(SlideSwitch slideSwitch, bool set)
{
    const std::lock_guard lock(GetBoard().mutex);
    if (IsSwitchSet(slideSwitch) == set)
        return;
    GetBoard().setSwitches ^= BitOf(slideSwitch);
    InjectSwitch(static_cast<UINT>(slideSwitch), set);
    GetHardware().changed.Notify();
}

bool IsCharging()
{
    return (GetPort(Port::Charger) || GetPort(Port::UsbCable)) && GetHardware().batteryPercent < kFullBattery;
}

std::vector<WORD> GetStations()
{
    const std::lock_guard lock(GetBoard().mutex);
    auto& stations = GetBoard().stations;
    return {stations.begin(), std::ranges::find(stations, 0)};
}

void SetStations(std::span<const WORD> frequencies)
{
    frequencies = frequencies.first(std::min(frequencies.size(), kMostStations));
    std::array<WORD, kMostStations> stations{};
    // Zeros are dropped because 0 ends the list, and only the copied part is sorted: 10180, 0,
    // 8870 becomes 8870, 10180 and zeros behind.
    std::sort(stations.begin(), std::ranges::remove_copy(frequencies, stations.begin(), 0).out);
    const std::lock_guard lock(GetBoard().mutex);
    GetBoard().stations = stations;
    GetHardware().changed.Notify();
}

void ResetHardware()
{
    const std::lock_guard lock(GetBoard().mutex);
    // Written directly, so no events are posted; Volume::ResetAll sees to the volumes.
    for (PortState& port : GetBoard().ports)
        port.value = 0;
    GetBoard().setSwitches = 0;
    GetBoard().stations = Board::kFactoryStations;
    GetHardware().batteryPercent = Hardware().batteryPercent.load();
    SetBrokenDriver({});
    SetCameraSource({});
    SetCameraDark(false);
    SetCameraFault(CameraFault::None);
    Volume::ResetAll();
    ResetForReboot();
}

} // namespace qv::platform
