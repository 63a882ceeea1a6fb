// Cables, storages, lights and switches.
#include "apppub/pub/hardware/device_api.h"

#include "apppub/pub/hardware/device_state.h"
#include "apppub/pub/pub.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/text/case.h"

using qv::DriverCall;
using qv::Hardware;

bool CQV_DeviceAPI::RegisterDeviceCallBack(DEVICE_CALLBACK event, HWND window, UINT message)
{
    constexpr std::pair<std::u16string_view, DWORD> kSources[DEVICE_CALLBACK_COUNT] = {
        {qv::kUsbFunctionDriver, IOCTL_USB_REGISTER},  {qv::kBatteryDriver, IOCTL_BATTERY_REGISTER},
        {qv::kUsbHostDriver, IOCTL_UDISK_REGISTER},    {qv::kAudioDriver, IOCTL_EARPHONE_REGISTER},
        {qv::kCardDriver, IOCTL_CARD_REGISTER},        {qv::kHdmiDriver, IOCTL_HDMI_REGISTER},
        {qv::kKeypadDriver, IOCTL_KBD_TVOUT_REGISTER}, {qv::kSensorDriver, IOCTL_GSENSOR_REGISTER},
    };
    if (event >= DEVICE_CALLBACK_COUNT || window == 0)
        return false;

    const auto [name, code] = kSources[event];
    const qv::Driver driver(name);
    if (!driver)
        return qv::HardwareFailure(
            qv::Format("RegisterDeviceCallBack: CreateFile(%s) retun INVALID_HANDLE_VALUE!\r\n", name));
    return driver.Send(code, DRIVER_CALLBACK{window, message})
           || qv::HardwareFailure(
               qv::Format("RegisterDeviceCallBack: DeviceIoControl(%d: 0x%x) return FALSE!\r\n", event, code));
}

void CQV_DeviceAPI::SetUsbState(USB_STATE state)
{
    Hardware().g_UsbState = state;
    CQV_Pub::PostTopBarMessage(TOPBAR_USB, state == USB_STATE_ATTACHED || state == USB_STATE_CONNECTED);
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
}

USB_STATE CQV_DeviceAPI::GetUsbState()
{
    return Hardware().g_UsbState;
}

void CQV_DeviceAPI::SetAdaptAttach(bool attached)
{
    Hardware().g_AdaptAttached = attached;
}

bool CQV_DeviceAPI::IsAdaptAttached()
{
    return Hardware().g_AdaptAttached;
}

bool CQV_DeviceAPI::UsbOrAdaptConnected()
{
    return IsAdaptAttached() || GetUsbState() != USB_STATE_DETACHED;
}

void CQV_DeviceAPI::SetExtStorageState(UINT storage, BYTE state)
{
    if (storage < EXT_STORAGE_COUNT)
        Hardware().g_ExtStorageState[storage] = state;
}

BYTE CQV_DeviceAPI::GetExtStorageState(UINT storage)
{
    return storage < EXT_STORAGE_COUNT ? Hardware().g_ExtStorageState[storage].load() : EXT_STORAGE_DETACHED;
}

bool CQV_DeviceAPI::EnableUSBFunction(bool on)
{
    if (GetUsbState() == USB_STATE_DETACHED)
        return false;
    // The computer would take the running programs away.
    const std::u16string system = CQV_Pub::GetAppDir(SYS_DIR);
    if (qv::StartsWithNoCase(system, CQV_Pub::GetAppDir(SD_CARD_DIR)))
        return qv::HardwareFailure("EnableUSBFunction: WARNING: APP is run from SD card, can't use USB!\r\n");
    if (qv::StartsWithNoCase(system, CQV_Pub::GetAppDir(NAND_FLASH_DIR)))
        return qv::HardwareFailure("EnableUSBFunction: WARNING: APP is run from nandflash, can't use USB!\r\n");

    const USB_FUNCTION mode = on ? USB_FUNCTION_ON : USB_FUNCTION_OFF;
    qv::Log("EnableUSBFunction: To set as %d...!\r\n", mode);
    if (!DriverCall{"EnableUSBFunction", qv::kUsbFunctionDriver, IOCTL_USB_FUNCTION}.Send(mode))
        return false;
    qv::Log("EnableUSBFunction: OK!\r\n");
    return true;
}

bool CQV_DeviceAPI::EnableUDiskFunction(bool on)
{
    if (GetExtStorageState(EXT_STORAGE_USB_DISK) == EXT_STORAGE_DETACHED)
        return false;
    qv::Log("EnableUDiskFunction: To set as %d...!\r\n", on);
    if (!DriverCall{"EnableUDiskFunction", qv::kUsbHostDriver, IOCTL_UDISK_FUNCTION}.Send(on))
        return false;
    SetExtStorageState(EXT_STORAGE_USB_DISK, on ? EXT_STORAGE_MOUNTED : EXT_STORAGE_DETACHED);
    qv::Log("EnableUDiskFunction: OK!\r\n");
    return true;
}

bool CQV_DeviceAPI::SaveFileSysFatTable()
{
    const qv::Driver store = OpenStore(qv::kInternalDiskStore);
    if (!store)
        return qv::HardwareFailure(
            qv::Format("SaveFileSysFatTable: OpenStore failed, LastError: %d!\r\n", GetLastError()));
    return store.DeviceIoControl(IOCTL_DISK_SAVE_FAT_TABLE)
           || qv::HardwareFailure("SaveFileSysFatTable: DeviceIoControl return FALSE!\r\n");
}

bool CQV_DeviceAPI::SwitchLED(WORD led, DWORD state)
{
    const auto& functions = g_AppConfig.LED_IO_FUNC;
    // A board with one LED uses it for both of the first two.
    if (led == LED_SECOND && functions[led] == 0)
        led = LED_SYSTEM;
    if (led >= functions.size() || functions[led] == 0)
        return false;
    const DWORD code = IOCTL_KBD_LED(functions[led]);
    qv::Log("SwitchLED: To set LED(%d, 0x%x) as %d...!\r\n", led, code, state);
    return DriverCall{"SwitchLED", qv::kKeypadDriver, code, "set LED param failed"}.Send(state);
}

bool CQV_DeviceAPI::SwitchFlashLight(DWORD on)
{
    return g_AppConfig.CAMERA.FLASH_LIGHT_FLAG[FLASH_LIGHT_FLAG_PRESENT]
           && DriverCall{"SwitchFlashLight", qv::kKeypadDriver, IOCTL_KBD_FLASHLIGHT, "set FLASHLIGHT param failed"}
                  .Send(on);
}

bool CQV_DeviceAPI::GetSwitchKeyState(UINT key, DWORD& state)
{
    constexpr struct {
        APP_KEY key;
        DWORD code;
        std::string_view failure;
    } kSwitches[] = {
        {APP_KEY_CAMERA_SWITCH, IOCTL_KBD_CAMERA_SWITCH, "get CAMERA_SWITCH param failed"},
        {APP_KEY_CAMERA_MODE_SWITCH, IOCTL_KBD_CAMERA_MODE_SWITCH, "get CAMERA_MODE_SWITCH param failed"},
        {APP_KEY_FUNC_SWITCH, IOCTL_KBD_FUNC_SWITCH, "get FUNC_SWITCH param failed or FuncSwitchList is Empty"},
        {APP_KEY_HOLD_SWITCH, IOCTL_KBD_HOLD_KEYPAD_SWITCH, "get HOLD_KEYPAD_SWITCH param failed"},
    };
    for (const auto& row : kSwitches) {
        if (row.key == key) {
            const auto position = DriverCall{"GetSwitchKeyState", qv::kKeypadDriver, row.code, row.failure}.Query();
            state = position.value_or(state);
            return position.has_value();
        }
    }
    return false;
}
