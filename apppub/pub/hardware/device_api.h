// The one place where programs talk to the device's drivers and display, with the policy on top of
// them. The state kept here is one copy for all processes.
#pragma once

#include "apppub/pub/hardware/device_types.h"
#include "apppub/pub/inbuilt_apps.h"

#include <span>
#include <string>

class CQV_PopMenuData;

class CQV_DeviceAPI {
public:
    // ---- Cables and storages. The desktop keeps these current from the drivers' events.

    static bool RegisterDeviceCallBack(DEVICE_CALLBACK event, HWND window, UINT message);
    static void SetUsbState(USB_STATE state);
    static USB_STATE GetUsbState();
    static void SetAdaptAttach(bool attached);
    static bool IsAdaptAttached();
    static bool UsbOrAdaptConnected();
    static void SetExtStorageState(UINT storage, BYTE state);
    static BYTE GetExtStorageState(UINT storage);
    /// Hands the flash disk to the computer, or takes it back.
    static bool EnableUSBFunction(bool on);
    /// Mounts or unmounts the USB disk.
    static bool EnableUDiskFunction(bool on);
    static bool SaveFileSysFatTable();

    // ---- Battery and power

    static bool BatteryQuery(DWORD& percent, bool& charging);
    /// The mean of the last four readings, which also sets the battery state. 0 when the driver fails.
    static WORD GetBatteryPercent(bool restart = false);
    /// The top bar's level for a percentage.
    static WORD GetBatteryLevel(UINT percent);
    static BATTERY_STATE GetBatteryState();
    static void PrintBatteryInfo(bool print);
    static bool CanShutDown();
    /// Enters standby instead where powering off is not allowed.
    static bool ShutDown(SHUTDOWN_PARAM param);
    static bool ReBoot();
    static bool ChangeCpuClock(DWORD clock);
    /// Programs the wake-up for an alarm word (qv::AlarmWord).
    static bool SetRTCAlarm(DWORD alarm);

    // ---- Lights and switches

    static bool SwitchLED(WORD led, DWORD state);
    static bool SwitchFlashLight(DWORD on);
    /// For the application keys that are slide switches.
    static bool GetSwitchKeyState(UINT key, DWORD& state);

    // ---- Sound

    /// Gives the volume that is now set, or the saved one when nothing could be set.
    static UINT SetVolume(UINT volume, VOLUME_BALANCE balance = VOLUME_BALANCE_BOTH, bool save = true,
                          bool gradual = false);
    static UINT GetVolume();
    static VOLUME_BALANCE GetBalance();
    /// False for a key that is no volume key.
    static bool ChangeVolumeByKey(UINT key, WORD step = 1);
    /// Makes the radio's gain follow the volume.
    static void AttachFmVolume(bool attached);
    static bool SetSysAudioGain(UINT gain);
    static bool SetFmAudioGain(UINT gain);
    static bool SwitchEarphone(DWORD on);
    static bool SwitchAudioSyncDevice(DWORD on);

    // ---- The panel

    /// Gives the value in effect.
    static UINT SetLCDParam(UINT index, UINT value, bool save = false, bool gradual = false);
    static bool HideMainOsd(bool hide);
    static bool MainOsdIsHiden();
    static bool SetOsdParam(DWORD param);
    /// Whether a screen that is turned in `mode` (an LCD_ROTATE_MODE) has its overlays turned by the driver:
    /// such an overlay is announced with OSD_PARAM_TURNED and shown over a square of the screen's height.
    static bool TurnsOsdWithScreen(WORD mode);
    static bool SetDispVersion(DWORD version);
    static bool LoadDevices();
    /// Quarter turns, taken modulo 4; the mode is an LCD_ROTATE_MODE.
    static bool SetLcdOrientation(int rotate, WORD mode = LCD_ROTATE_BY_SW, bool force = false);
    static LCD_ROTATE GetLcdOrientation(WORD* mode = nullptr);
    static bool IsLcdVerticalRotated();

    // ---- TV and HDMI

    static bool SetTvOutType(TVOUT_TYPE type);
    static TVOUT_TYPE GetTvOutType();
    static bool IsInTvOutMode(TVOUT_TYPE type = GetTvOutType());
    static bool IsInHdmiMode(TVOUT_TYPE type = GetTvOutType());
    static std::u16string GetTvOutName(TVOUT_TYPE type);
    /// Where the current type stands among these; -1 when it does not.
    static int GetTvOutListID(std::span<const BYTE> types);
    /// Whether the cable is plugged in.
    static bool CheckHDMI();
    static bool CheckTvOut();
    static bool SetTvOutBkgnd(COLORREF color);
    static bool FuncIsForbidByTVOUT(APP_ID app);

    // ---- Ready-made pop-up menus. These give the number of items, 0 for no menu.

    /// Previews the brightness as the focus moves, and sets or restores it at the end.
    static UINT GetBrightnessMenu(CQV_PopMenuData& menu);
    static UINT GetVolumeMenu(CQV_PopMenuData& menu, UINT steps, UINT current);
};
