/*
 * Works the drivers from both ends: the simulator sets plugs, switches and files through `device`,
 * while the tests call the drivers as a program would and read what arrives at a window. Events
 * are posted, so they reach `events` only when the queue is pumped; TakeEvents does that and
 * empties the list for the next check.
 */
#include "host/simulator/fixture/device.h"
#include "platform/drivers/driver.h"
#include "platform/drivers/touch_calibration.h"
#include "platform/kernel/device.h"
#include "platform/storage/file_system.h"
#include "platform/storage/registry.h"
#include "platform/window/input.h"
#include "platform/window/wnd.h"

#include <gmock/gmock.h>

namespace {

using qv::Driver;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr UINT kEvent = WM_APP + 1;

class Drivers : public testing::Test {
protected:
    Drivers()
    {
        EXPECT_TRUE(window.CreateWindow(RECT::At(0, 0, 800, 480)));
        window.ShowWindow(SW_SHOW);
        // Packs an event into one number, wParam low and lParam high. An event with lParam 0 is
        // then equal to its plain value, while a turn to 1 is GSENSOR_EVENT_TURNED with 1 in the
        // high half.
        window.On(kEvent, [this](WPARAM wParam, LPARAM lParam) { events.push_back(MAKELONG(wParam, lParam)); });
    }

    bool Register(std::u16string_view driver, DWORD code)
    {
        return Driver(driver).Send(code, DRIVER_CALLBACK{window.GetSafeHwnd(), kEvent});
    }

    std::vector<DWORD> TakeEvents()
    {
        qv::PumpMessages();
        return std::exchange(events, {});
    }

    // Declared first, so it is there before the window is made and outlasts it.
    qv::LocalDevice device;
    CWnd window;
    std::vector<DWORD> events;
};

TEST_F(Drivers, PostTheirStateAtRegistrationAndThenEachChange)
{
    const struct {
        std::u16string_view driver;
        DWORD code;
        const char *name, *in, *out;
        DWORD inEvent = 1, outEvent = 0;
    } ports[] = {
        {u"UFN1:", 0x222008, "usb", "pc", "charger", 4, 3},
        {u"BAT1:", 0x222004, "charger", "in", "out"},
        {u"OTG1:", 0x222004, "usb-disk", "in", "out", 2},
        {u"WAV1:", 0x222004, "earphone", "in", "out"},
        {u"SDP1:", 0x222004, "card", "in", "out"},
        {u"HDM1:", 0x221450, "hdmi", "in", "out"},
        {u"KBD1:", 0x220840, "tv", "in", "out"},
    };
    // The plug goes in before the registration, which then posts the first event itself. Setting
    // the same state again posts nothing, so pulling the plug must give the second and last event;
    // a repeated event would make the list too long.
    for (const auto& port : ports) {
        device.Set(port.name, port.in);
        EXPECT_TRUE(Register(port.driver, port.code));
        device.Set(port.name, port.in);
        device.Set(port.name, port.out);
        EXPECT_THAT(TakeEvents(), ElementsAre(port.inEvent, port.outEvent)) << port.name;
    }
}

TEST_F(Drivers, TheSensorPostsEachTurnButNotHowItLiesAtRegistration)
{
    device.Set("orientation", "3");
    EXPECT_TRUE(Register(qv::kSensorDriver, IOCTL_GSENSOR_REGISTER));
    EXPECT_THAT(TakeEvents(), IsEmpty());
    // No turn, as the device already lies at 3. The turn to 0 is posted like the other: 0 is an
    // orientation here, not an absence.
    device.Set("orientation", "3");
    device.Set("orientation", "0");
    device.Set("orientation", "1");
    EXPECT_THAT(TakeEvents(), ElementsAre(MAKELONG(GSENSOR_EVENT_TURNED, 0), MAKELONG(GSENSOR_EVENT_TURNED, 1)));
}

TEST_F(Drivers, AnAbsentCableIsPostedButNoAbsentChargerOrDisk)
{
    EXPECT_TRUE(Register(qv::kBatteryDriver, IOCTL_BATTERY_REGISTER)
                && Register(qv::kUsbHostDriver, IOCTL_UDISK_REGISTER));
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_TRUE(Register(qv::kUsbFunctionDriver, IOCTL_USB_REGISTER));
    EXPECT_THAT(TakeEvents(), ElementsAre(USB_EVENT_REMOVED));
}

TEST_F(Drivers, AUsbDiskIsMountedOnlyByTheHostFunction)
{
    const Driver host(qv::kUsbHostDriver);
    EXPECT_FALSE(host.Send(IOCTL_UDISK_FUNCTION, 1));
    Register(qv::kUsbHostDriver, IOCTL_UDISK_REGISTER);
    device.Set("usb-disk", "in");
    // Plugged in, the disk is only present; the folder appears once the program asks for the host
    // function.
    EXPECT_FALSE(qv::IsFolder(u"\\USB Disk"));
    EXPECT_TRUE(host.Send(IOCTL_UDISK_FUNCTION, 1));
    EXPECT_TRUE(qv::IsFolder(u"\\USB Disk"));
    EXPECT_THAT(TakeEvents(), ElementsAre(UDISK_EVENT_PRESENT, UDISK_EVENT_MOUNTED));

    // The reset takes the mount back but not the plug, so the disk is still in and has no folder.
    qv::platform::ResetPrivateDevice();
    EXPECT_FALSE(qv::IsFolder(u"\\USB Disk"));
    EXPECT_EQ(device.Get("usb-disk"), "in");
}

TEST_F(Drivers, TheBatteryChargesFromAnyCableUntilItIsFull)
{
    const Driver battery(qv::kBatteryDriver);
    device.Set("battery", "42");
    // 0x100 is added while the battery isn't charging: 42 gives 0x12A without a cable and plain 42
    // with one. At 100 the bit returns although the cable is still in.
    EXPECT_EQ(battery.Query(IOCTL_BATTERY_QUERY), 0x100 + 42);
    device.Set("usb", "pc");
    EXPECT_EQ(battery.Query(IOCTL_BATTERY_QUERY), 42);
    device.Set("battery", "100");
    EXPECT_EQ(battery.Query(IOCTL_BATTERY_QUERY), 0x100 + 100);
}

TEST_F(Drivers, ASlideSwitchIsAKeyThatStaysDown)
{
    // The high word tells a press from a release: key 35 arrives as MAKELONG(35, 1) and then as
    // plain 35.
    window.On(WM_KEYDOWN, [this](WPARAM key) { events.push_back(MAKELONG(key, 1)); });
    window.On(WM_KEYUP, [this](WPARAM key) { events.push_back(key); });
    const std::tuple<const char*, DWORD, DWORD> switches[] = {{"camera-switch", 35, 0x220808},
                                                              {"mode-switch", 36, 0x220814},
                                                              {"function-switch", 38, 0x22080C},
                                                              {"hold-switch", 39, 0x220810}};
    for (const auto& [name, key, code] : switches) {
        device.Set(name, "on");
        EXPECT_EQ(Driver(qv::kKeypadDriver).Query(code), 1) << name;
        device.Set(name, "off");
        EXPECT_EQ(Driver(qv::kKeypadDriver).Query(code), 0) << name;
        EXPECT_THAT(TakeEvents(), ElementsAre(MAKELONG(key, 1), key)) << name;
    }
}

TEST_F(Drivers, BadCallsFailAndAnnouncingPowerOffCutsNothing)
{
    const Driver keypad(u"kbd1:");
    EXPECT_TRUE(keypad.Send(IOCTL_KBD_SHUTDOWN, KBD_POWER_ANNOUNCE_OFF));
    // One byte is too short for this call's argument, so it fails although the value itself would
    // mean power off.
    EXPECT_FALSE(keypad.Send(IOCTL_KBD_SHUTDOWN, BYTE{KBD_POWER_OFF}));
    EXPECT_FALSE(keypad.DeviceIoControl(RADIO_OPEN));
    EXPECT_FALSE(Driver(u"COM1:") || OpenStore(qv::kCardStore) || Driver().DeviceIoControl(RADIO_OPEN));
    EXPECT_TRUE(keypad.Send(IOCTL_KBD_LED(2), 1));
    EXPECT_EQ(device.Get("leds"), "0 1 0 0 0 0 0");

    device.Set("broken-driver", "KBD1:");
    EXPECT_FALSE(keypad.Send(IOCTL_KBD_SHUTDOWN, KBD_POWER_OFF));
    EXPECT_EQ(qv::platform::LastPowerRequest(), qv::platform::PowerRequest::None);
}

TEST_F(Drivers, TheTunerScansItsWindowWithoutWrapping)
{
    device.Set("stations", "101.8,88.7,108");
    const Driver tuner(qv::kTunerDriver);
    // Start, end and what is found, in units of 10 kHz. Both ends belong to the window, so 8870 to
    // 8900 finds 8870. A start above the end scans downwards: from 10799 to 8750 the first station
    // is 10180, and from 8869 there is none, as the scan doesn't go round to 10800.
    const std::tuple<WORD, WORD, DWORD> scans[] = {{8750, 10800, 8870},   {8870, 8900, 8870},   {8871, 10179, 0},
                                                   {10190, 10800, 10800}, {10799, 8750, 10180}, {8869, 8750, 0}};
    for (const auto& [start, end, found] : scans)
        EXPECT_EQ(tuner.Ask(RADIO_AUTO_SCAN_ONE, RADIO_SCAN{start, end, {}, start <= end}), found) << start;

    EXPECT_TRUE(tuner.Send(RADIO_RECEIVE_PLAY, 8870) && Driver(qv::kTunerDriver).DeviceIoControl(RADIO_OPEN));
    EXPECT_EQ(device.Get("fm-receiving"), "88.7");
    EXPECT_TRUE(tuner.DeviceIoControl(RADIO_STOP));
    EXPECT_EQ(device.Get("fm-receiving"), "none");
}

TEST_F(Drivers, TheFlashStoreTakesFirmwareAndFormatsTheUsersDisk)
{
    const Driver flash = OpenStore(qv::kFlashStore);
    const std::vector<BYTE> sectors(2 * kFlashSectorSize, 'x');
    ASSERT_TRUE(flash.DeviceIoControl(IOCTL_FLASH_CLEAR_RESERVED_AREA));
    EXPECT_TRUE(flash.Send(IOCTL_FLASH_INTERNAL_WRITE, FLASH_WRITE{1, 2, sectors.data()}));
    // Added in 32 bits, this first sector and the count would wrap round to 1 and look in range.
    EXPECT_FALSE(flash.Send(IOCTL_FLASH_INTERNAL_WRITE, FLASH_WRITE{UINT32_MAX, 2, sectors.data()}));
    // Sector 0 was cleared but not written, so the file starts with a sector of zeros.
    EXPECT_EQ(device.Read("Firmware.bin"), std::string(kFlashSectorSize, '\0') + std::string(sectors.size(), 'x'));

    device.Put("NandFlash/a");
    device.Put("HideNand/a");
    EXPECT_TRUE(OpenStore(qv::kInternalDiskStore).DeviceIoControl(IOCTL_DISK_FORMAT));
    EXPECT_FALSE(device.Exists("NandFlash/a"));
    EXPECT_TRUE(device.Exists("HideNand/a"));
}

TEST_F(Drivers, TouchCalibrationStoresFiveTapsUnlessAKeyEndsIt)
{
    // The modal loop serves this window's timer once the calibration is on the screen.
    const auto calibrateWith = [this](int taps) {
        window.On(WM_TIMER, [this, taps] {
            window.KillTimer(1);
            for (int i = 0; i < taps; ++i) {
                qv::platform::InjectPenDown({i, 10 * i});
                qv::platform::InjectPenUp({i, 10 * i});
            }
            // With four taps this key cancels the calibration; after the fifth tap the dialog has
            // already ended and the key no longer changes the result.
            qv::platform::InjectKeyUp(0);
        });
        window.SetTimer(1, 1);
        return TouchCalibrate();
    };
    const auto factory = qv::ReadRegistry(qv::kTouchKey, qv::kCalibrationDataValue);
    EXPECT_FALSE(calibrateWith(4));
    EXPECT_EQ(qv::ReadRegistry(qv::kTouchKey, qv::kCalibrationDataValue), factory);
    EXPECT_TRUE(calibrateWith(5));
    EXPECT_EQ(qv::ReadRegistry(qv::kTouchKey, qv::kCalibrationDataValue), u"0,0 1,10 2,20 3,30 4,40");
}

} // namespace
