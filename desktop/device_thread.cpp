/*
 * Registers the desktop window for device events in two stages. The constructor does the USB and
 * adapter cables on the caller's thread, then starts a worker that waits for the home screen and
 * takes the other devices one after another, with pauses between them. Try repeats a failing step
 * for both stages, and State carries the progress to and from the desktop.
 */
#include "desktop/device_thread.h"

#include "apppub/pub/hardware/device_api.h"
#include "core/util/log.h"
#include "desktop/dsktp_dlg.h"
#include "platform/drivers/control_codes.h"

namespace qv::desktop {
namespace {

enum DEVICE_INIT_SEQU { kUsb, kAdapter, kUsbDisk, kEarphone, kLoadDevices, kMemoryCard, kHdmi, kTvOut, kGSensor };

constexpr int kTries = 3;
constexpr DWORD kPauseMs = 120;

} // namespace

DeviceThread::DeviceThread(HWND desktop, State& state) : m_desktop(desktop), m_state(state)
{
    Register(kUsb, DEVICE_CALLBACK_USB, WM_DEV_USB_ATTACH);
    Register(kAdapter, DEVICE_CALLBACK_ADAPT, WM_DEV_ADAPT_ATTACH);
    Succeeded(m_worker.Start("CQV_DsktpDlg::InitInBkgndThread", [this] { InitInBkgndThread(); }),
              "---ASSERT---CQV_DsktpDlg::OnInitDialog: CreateThread return NULL!\r\n");
}

// Makes at most three tries with 120 ms between them, and none after the last. A stop request ends
// the pause and with it the tries, but the action has run at least once.
bool DeviceThread::Try(int step, const std::function<bool()>& action)
{
    for (int tries = 1; !action(); ++tries) {
        if (tries == kTries || !m_worker.Sleep(kPauseMs)) {
            Log("%d times tried for DEVICE_INIT_SEQU: %d!\r\n", tries, step);
            return false;
        }
    }
    return true;
}

bool DeviceThread::Register(int step, UINT device, UINT message)
{
    return Try(step, [&] {
        return CQV_DeviceAPI::RegisterDeviceCallBack(static_cast<DEVICE_CALLBACK>(device), m_desktop, message);
    });
}

void DeviceThread::WaitForDesktop()
{
    constexpr int kPolls = 5;
    constexpr DWORD kPollMs = 400;
    constexpr DWORD kSettleMs = 200;
    // Waits at most 5 * 400 + 200 = 2200 ms, so the devices are registered even if the home screen
    // never comes. PowerOnInit sets the flag from the desktop's side.
    for (int poll = 0; poll < kPolls && !m_state.desktopShown; ++poll)
        m_worker.Sleep(kPollMs);
    m_worker.Sleep(kSettleMs);
}

void DeviceThread::InitInBkgndThread()
{
    // The result is dropped on purpose of the sequence: a device that fails is logged by Try and
    // does not hold up the next.
    const auto registerAndPause = [this](int step, UINT device, UINT message) {
        Register(step, device, message);
        m_worker.Sleep(kPauseMs);
    };

    Log("CQV_DsktpDlg::InitInBkgndThread!\r\n");
    WaitForDesktop();
    Log("Start to init UDISK/EARPHONE/TFLASH... after MainMenuShown...!\r\n");
    registerAndPause(kUsbDisk, DEVICE_CALLBACK_UDISK, WM_DEV_UDISK_ATTACH);
    registerAndPause(kEarphone, DEVICE_CALLBACK_EARPHONE, WM_DEV_EARPHONE_ATTACH);
    Try(kLoadDevices, CQV_DeviceAPI::LoadDevices);
    // Set even when every try failed: it says that loading is over, not that it worked.
    m_state.devicesLoaded = true;
    m_worker.Sleep(kPauseMs);
    registerAndPause(kMemoryCard, DEVICE_CALLBACK_TFLASH, WM_DEV_TFLASH_ATTACH);
    registerAndPause(kHdmi, DEVICE_CALLBACK_HDMI, WM_DEV_HDMI_ATTACH);
    if (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_DETECTION] == TVOUT_DETECT_BY_DRIVER)
        registerAndPause(kTvOut, DEVICE_CALLBACK_TVOUT, WM_DEV_TVOUT_ATTACH);
    if (g_AppConfig.HAS_GSENSOR)
        Register(kGSensor, DEVICE_CALLBACK_GSENSOR, WM_DEV_GSENSOR);
}

} // namespace qv::desktop
