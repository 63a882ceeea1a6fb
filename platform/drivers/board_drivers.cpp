// The drivers of the keypad, the battery, the plugs and the audio path.
#include "platform/drivers/driver_table.h"
#include "platform/kernel/device.h"

#include <algorithm>

namespace qv::platform {
namespace {

Outputs& Out()
{
    return GetHardware().outputs;
}

Control Storing(std::atomic<DWORD>& output, DWORD highest = UINT32_MAX)
{
    return Taking([&output, highest](DWORD value) { return SetOutput(output, std::min(value, highest)); });
}

Control Reading(SlideSwitch slideSwitch)
{
    return Giving([slideSwitch] { return IsSwitchSet(slideSwitch); });
}

bool SwitchPower(DWORD request)
{
    if (request == KBD_POWER_OFF)
        PowerOff();
    else if (request == KBD_POWER_REBOOT)
        Reboot();
    return request <= KBD_POWER_REBOOT || Fail(ERROR_INVALID_PARAMETER);
}

DriverEntry KeypadDriver()
{
    DriverEntry keypad{kKeypadDriver,
                       {
                           {IOCTL_KBD_SHUTDOWN, Taking(SwitchPower)},
                           {IOCTL_KBD_FLASHLIGHT, Storing(Out().flashLight)},
                           {IOCTL_KBD_CAMERA_SWITCH, Reading(SlideSwitch::Camera)},
                           {IOCTL_KBD_FUNC_SWITCH, Reading(SlideSwitch::Function)},
                           {IOCTL_KBD_HOLD_KEYPAD_SWITCH, Reading(SlideSwitch::Hold)},
                           {IOCTL_KBD_CAMERA_MODE_SWITCH, Reading(SlideSwitch::Mode)},
                           {IOCTL_KBD_TVOUT_REGISTER, Registration(Port::Tv)},
                           {IOCTL_KBD_TVOUT_QUERY, Giving([] { return GetPort(Port::Tv); })},
                       }};
    for (DWORD function = 1; function <= kLastLedFunction; ++function)
        keypad.controls[IOCTL_KBD_LED(function)] = Storing(Out().leds[function]);
    return keypad;
}

DWORD QueryBattery()
{
    constexpr DWORD kNotCharging = 0x100;
    return GetHardware().batteryPercent | (IsCharging() ? 0 : kNotCharging);
}

bool SwitchUsbFunction(DWORD function)
{
    if (function != USB_FUNCTION_ON && function != USB_FUNCTION_OFF)
        return Fail(ERROR_INVALID_PARAMETER);
    return SetOutput(Out().usbFunction, function == USB_FUNCTION_ON && GetPort(Port::UsbCable) == USB_EVENT_PC);
}

bool SwitchUsbHost(DWORD on)
{
    const DWORD disk = GetPort(Port::UsbDisk);
    if (disk == UDISK_EVENT_REMOVED)
        return !on || Fail(ERROR_NOT_READY);
    // A disk that is switched off counts as gone until it is plugged in again.
    SetPort(Port::UsbDisk, on ? UDISK_EVENT_MOUNTED : UDISK_EVENT_REMOVED);
    return true;
}

} // namespace

std::vector<DriverEntry> BoardDrivers()
{
    return {
        KeypadDriver(),
        {kBatteryDriver,
         {
             {IOCTL_BATTERY_REGISTER, Registration(Port::Charger)},
             {IOCTL_BATTERY_QUERY, Giving(QueryBattery)},
         }},
        {kUsbFunctionDriver,
         {
             {IOCTL_USB_REGISTER, Registration(Port::UsbCable)},
             {IOCTL_USB_FUNCTION, Taking(SwitchUsbFunction)},
         }},
        {kUsbHostDriver,
         {
             {IOCTL_UDISK_REGISTER, Registration(Port::UsbDisk)},
             {IOCTL_UDISK_FUNCTION, Taking(SwitchUsbHost)},
         }},
        {kAudioDriver,
         {
             {IOCTL_EARPHONE_REGISTER, Registration(Port::Earphone)},
             {IOCTL_AUDIO_FM_GAIN, Storing(Out().fmGain, kFullAudioGain)},
             {IOCTL_AUDIO_GAIN, Storing(Out().gain, kFullAudioGain)},
             {IOCTL_EARPHONE_SWITCH, Storing(Out().earphoneSwitch)},
         }},
        {kCardDriver, {{IOCTL_CARD_REGISTER, Registration(Port::Card)}}},
        {kHdmiDriver, {{IOCTL_HDMI_REGISTER, Registration(Port::Hdmi)}}},
        {kSensorDriver, {{IOCTL_GSENSOR_REGISTER, Registration(Port::Orientation)}}},
        {kAudioSyncDriver, {{IOCTL_AUDIO_SYNC_SWITCH, Storing(Out().audioSync)}}},
        {kCpuClockDriver, {{IOCTL_CPU_CLOCK, Storing(Out().cpuClock)}}},
    };
}

} // namespace qv::platform
