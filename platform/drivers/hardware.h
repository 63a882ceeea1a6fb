// The simulated hardware behind the drivers. The simulator works its plugs and switches; the display
// and the mixer read it.
#pragma once

#include "platform/drivers/control_codes.h"
#include "platform/kernel/shared_sync.h"

#include <array>
#include <atomic>
#include <span>
#include <vector>

namespace qv::platform {

/// What the drivers post events about. The value of each is the wParam of its event: 0 for out and
/// 1 for in, but a USB_EVENT, a UDISK_EVENT, or the orientation from 0 to 3.
enum class Port { UsbCable, Charger, UsbDisk, Earphone, Card, Hdmi, Tv, Orientation };
inline constexpr std::size_t kPortCount = 8;

DWORD GetPort(Port port);
/// Mounts or dismounts what belongs to the port, then posts the event. Does nothing without a change.
void SetPort(Port port, DWORD value);

/// Their values are their key codes.
enum class SlideSwitch { Camera = 35, Mode = 36, Function = 38, Hold = 39 };

bool IsSwitchSet(SlideSwitch slideSwitch);
/// A change sends the key: down when set, up when released.
void SetSwitch(SlideSwitch slideSwitch, bool set);

bool IsCharging();

/// The frequencies on which the tuner finds a station, rising.
inline constexpr std::size_t kMostStations = 64;
std::vector<WORD> GetStations();
void SetStations(std::span<const WORD> frequencies);

/// Makes every control call to one driver or store fail; an empty name mends it. False when there is
/// no such driver.
bool SetBrokenDriver(std::u16string_view name);
std::u16string_view GetBrokenDriver();

/// What programs have set through the drivers. A reboot resets it.
struct Outputs {
    std::array<std::atomic<DWORD>, kLastLedFunction + 1> leds{}; ///< By function number.
    std::atomic<DWORD> flashLight = 0;
    std::atomic<DWORD> waveVolume = UINT32_MAX; ///< Left in the low half, right in the high half.
    std::atomic<DWORD> gain = kFullAudioGain;
    std::atomic<DWORD> fmGain = kFullAudioGain;
    std::atomic<DWORD> earphoneSwitch = 0;
    std::atomic<DWORD> audioSync = 0;
    std::atomic<DWORD> cpuClock = 0;
    std::atomic<DWORD> usbFunction = 0; ///< Whether the device is a computer's disk.
    /// Frequencies; 0 while off.
    std::atomic<DWORD> receiving = 0;
    std::atomic<DWORD> sending = 0;
    std::atomic<DWORD> tunerMuted = 0;
    std::atomic<DWORD> diskFlushes = 0;
};

struct Hardware {
    std::atomic<DWORD> batteryPercent = 80;
    Outputs outputs;
    /// Notified after every change of a port, a switch, the stations or an output.
    SharedSignal changed;
};
Hardware& GetHardware();

/// Unplugs everything, and gives volumes, battery, stations and outputs their state at power-on.
void ResetHardware();

} // namespace qv::platform
