#include "desktop/events/cables.h"

#include "apppub/media/media_api.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/savers/saver_titles.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "core/util/worker.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/events/charge_dlg.h"
#include "desktop/events/return_home.h"
#include "desktop/events/usb_connect_dlg.h"
#include "desktop/home/main_menu.h"
#include "desktop/main_setting.h"
#include "desktop/messages.h"
#include "desktop/timers/battery_watch.h"
#include "desktop/timers/dialog_requests.h"
#include "desktop/timers/disk_watch.h"
#include "platform/drivers/control_codes.h"
#include "platform/kernel/clock.h"

namespace qv::desktop {
namespace {

/// The parameter of PUB_DLG_USB_ATTACH.
constexpr WPARAM kShowPrompt = 1;
/// How long a disk may take to show up in the root folder, or to leave it.
constexpr int kWatchSeconds = 10;
constexpr int kWatchMountSeconds = 20;

constexpr std::u16string_view kUsbPrompt = u"CQV_UsbAttachDlg";
/// The windows that may have a file open. Those that only list files are told by the DiskWatch.
constexpr std::u16string_view kFileViewers[] = {u"CQV_AudioPlayerDlg", kVideoPlayerTitle,      kPictureViewerTitle,
                                                u"CQV_EBookDispDlg",   u"CQV_EBookOsdDispDlg", u"CQV_EPubListDlg",
                                                u"CQV_PdfReaderDlg"};

void Close(std::u16string_view title)
{
    CQV_Pub::PostMessageToWindow(WM_PUB_CLOSE_WND, title);
}

} // namespace

Cables::Cables(CQV_DsktpDlg& desktop) : m_desktop(desktop)
{
    // These drivers keep quiet about what is absent, and an earlier desktop may have seen it present.
    CQV_DeviceAPI::SetAdaptAttach(false);
    CQV_DeviceAPI::SetExtStorageState(EXT_STORAGE_USB_DISK, EXT_STORAGE_DETACHED);
    CQV_TopBar::SetValue(TOPBAR_USB_DISK, 0);

    desktop.On(WM_DEV_USB_ATTACH, this, &Cables::OnUsbAttach);
    desktop.On(WM_PUB_USB_CONNECT, this, &Cables::OnUsbConnect);
    desktop.On(WM_DEV_ADAPT_ATTACH, this, &Cables::OnAdaptAttach);
    desktop.On(WM_DSKTP_SHOW_CHARGE, this, &Cables::OnShowCharge);
    desktop.On(WM_DEV_UDISK_ATTACH, this, &Cables::OnUDiskAttach);
    desktop.On(WM_DEV_TFLASH_ATTACH, this, &Cables::OnTFlashAttach);
}

// ---- The USB cable

void Cables::OnUsbAttach(WPARAM event, LPARAM lParam)
{
    Log("CQV_DsktpDlg::OnUsbAttach: wParam: %d, lParam: %d!\r\n", event, lParam);
    // The wizard waits for this event, because a computer's cable takes precedence over it.
    const bool wizardDue = g_AppConfig.SUPPORT_TOUCH && g_PubUI.COM.WIZARD_FLAG && !g_PubSetting.SCREEN_CLBR_SAVED;
    if (!std::exchange(m_usbSeen, true) && event != USB_EVENT_PC && wizardDue) {
        m_desktop.state.startAppPending = true;
        m_desktop.PostAfterErase(WM_DSKTP_FIRST_RUN);
    }

    m_poweredByDisk = false;
    switch (event) {
    case USB_EVENT_REMOVED:
        OnUsbRemoved();
        break;
    case USB_EVENT_EJECTED:
        CQV_DeviceAPI::SetUsbState(USB_STATE_ATTACHED);
        Close(CQV_UsbConnectDlg::kTitle);
        break;
    case USB_EVENT_CHARGER:
        CQV_DeviceAPI::SetUsbState(USB_STATE_CHARGER);
        ShowChargeIfPoweringOn();
        break;
    case USB_EVENT_PC:
        OnComputerAttached();
        break;
    }
}

void Cables::OnUsbRemoved()
{
    const bool wasAttached = CQV_DeviceAPI::GetUsbState() != USB_STATE_DETACHED;
    CQV_DeviceAPI::SetUsbState(USB_STATE_DETACHED);
    for (const std::u16string_view title : {kUsbPrompt, CQV_UsbConnectDlg::kTitle}) {
        CQV_Pub::PostMessageToWindow(WM_PUB_TOPBAR_UPDATE, title, TOPBAR_USB, 0);
        Close(title);
    }
    m_desktop.requests->Forget(PUB_DLG_USB_ATTACH);
    Close(CQV_ChargeDlg::kTitle);
    if (wasAttached)
        OnExternalPowerLost();
}

void Cables::OnComputerAttached()
{
    CQV_DeviceAPI::SetUsbState(USB_STATE_ATTACHED);
    if (m_desktop.state.upgradePending)
        CQV_DeviceAPI::EnableUSBFunction(false);
    else if (FindWindow(kUsbPrompt))
        Log("CQV_DsktpDlg::OnUsbAttach: WARNING: UsbAttachDlg is exist!\r\n");
    else if (!GetForegroundWindow())
        Log("CQV_DsktpDlg::OnUsbAttach: WARNING: ForegroundWnd is NULL!\r\n");
    else
        OfferUsbConnection();
    m_desktop.state.startAppAtBoot = false;
}

void Cables::OfferUsbConnection()
{
    const State& state = m_desktop.state;
    const BYTE mode = IsSwitchModel() ? BYTE{kAlwaysConnect} : g_PubUI.USB_CONNECT.AUTO_CONNECT;
    const HWND front = GetForegroundWindow();

    if (!state.desktopShown) {
        if (mode != kAlwaysAsk)
            m_desktop.PostAfterErase(WM_PUB_USB_CONNECT);
        else if (state.startAppAtBoot)
            m_desktop.requests->SendLater(PUB_DLG_USB_ATTACH, kShowPrompt);
        else
            m_desktop.PostAfterErase(WM_PUB_POP_PUB_DLG, kShowPrompt, PUB_DLG_USB_ATTACH);
    } else if (IsScreenSaver(front)) {
        PostMessage(front, WM_PUB_CLOSE_WND);
        m_desktop.requests->SendLater(PUB_DLG_USB_ATTACH, kShowPrompt, 1);
    } else if (!m_desktop.IsForeground()) {
        m_desktop.requests->Send(PUB_DLG_USB_ATTACH, kShowPrompt);
    } else if (state.appRunning) {
        m_desktop.PostAfterErase(WM_PUB_POP_PUB_DLG, kShowPrompt, PUB_DLG_USB_ATTACH);
    } else if (mode == kAlwaysConnect || (mode == kConnectAtPowerOn && !state.devicesLoaded)) {
        m_desktop.PostMessage(WM_PUB_USB_CONNECT);
    } else {
        m_desktop.PostMessage(WM_PUB_POP_PUB_DLG, kShowPrompt, PUB_DLG_USB_ATTACH);
    }
}

void Cables::OnUsbConnect(WPARAM wParam, LPARAM inFront)
{
    Log("CQV_DsktpDlg::OnUsbConnect: %d %d!\r\n", wParam, inFront);
    if (FindWindow(CQV_UsbConnectDlg::kTitle))
        return;
    if (!inFront) {
        m_sideBeforeUsb = m_desktop.shelf->GetCurScreen();
        m_desktop.RepeatInFront(WM_PUB_USB_CONNECT, wParam);
        return;
    }

    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_STOP);
    if (const USB_STATE usb = CQV_DeviceAPI::GetUsbState(); usb == USB_STATE_DETACHED || usb == USB_STATE_CHARGER)
        Log("CQV_DsktpDlg::Checked USB is detached before to connect...!\r\n");
    else
        ConnectToComputer();
}

void Cables::ConnectToComputer()
{
    constexpr DWORD kDevicesWaitMs = 5000;
    constexpr DWORD kRemountMs = 1000;

    Log("CQV_DsktpDlg::Enter UsbConnectDlg...!\r\n");
    m_desktop.mainMenu->UnfocusMainMenu();
    m_desktop.BeginApp();
    PUB_WaitForStopAnimation([&] { return !m_desktop.state.devicesLoaded; }, "Wait LoadDevices", kDevicesWaitMs);
    ShelfSlide& shelf = *m_desktop.shelf;
    shelf.FreeBookImages();

    CQV_UsbConnectDlg(m_desktop.GetSafeHwnd()).DoModal();

    if (!ShelfSlide::IsEnabled())
        return;
    Sleep(kRemountMs);
    shelf.ReloadBookShelf();
    if (shelf.GetCurScreen() != m_sideBeforeUsb) {
        m_desktop.CancelApp();
        shelf.SlideScreen();
    }
}

// ---- The charger

void Cables::OnAdaptAttach(WPARAM attached, LPARAM lParam)
{
    Log("CQV_DsktpDlg::OnAdaptAttach: wParam: %d, lParam: %d!\r\n", attached, lParam);
    if (lParam != 0) {
        Log("CQV_DsktpDlg::OnAdaptAttach: lParam can't be 0!\r\n");
        return;
    }

    const bool wasAttached = CQV_DeviceAPI::IsAdaptAttached();
    CQV_DeviceAPI::SetAdaptAttach(attached != 0);
    if (!attached) {
        Close(CQV_ChargeDlg::kTitle);
        if (wasAttached)
            OnExternalPowerLost();
    } else if (CQV_DeviceAPI::GetUsbState() == USB_STATE_DETACHED) {
        ShowChargeIfPoweringOn();
    }
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
}

void Cables::ShowChargeIfPoweringOn()
{
    if (m_desktop.state.desktopShown || m_desktop.state.startAppPending)
        return;
    m_desktop.PowerOnInit();
    m_desktop.PostMessage(WM_DSKTP_SHOW_CHARGE);
}

void Cables::OnShowCharge()
{
    m_desktop.mainMenu->UnfocusMainMenu();
    m_desktop.BeginApp();
    CQV_ChargeDlg(m_desktop.GetSafeHwnd()).DoModal();
}

void Cables::OnExternalPowerLost()
{
    constexpr DWORD kVoltageSettlesMs = 300;
    if (m_desktop.state.desktopShown)
        Sleep(kVoltageSettlesMs);
    m_desktop.battery->CheckBattery(true);
    m_desktop.battery->Recheck();
}

// ---- The USB disk and the memory card

void Cables::OnUDiskAttach(WPARAM event, LPARAM powered)
{
    Log("CQV_DsktpDlg::OnUDiskAttach: wParam: %d, lParam: %d!\r\n", event, powered);
    switch (event) {
    case UDISK_EVENT_PRESENT:
        OnUDiskPresent(powered == 1);
        break;
    case UDISK_EVENT_MOUNTED:
        CQV_DeviceAPI::SetExtStorageState(EXT_STORAGE_USB_DISK, EXT_STORAGE_MOUNTED);
        m_desktop.requests->Send(PUB_DLG_TOP_MSG_BOX, kUDiskConnected);
        AnnounceStorage(EXT_STORAGE_USB_DISK, event, kWatchMountSeconds);
        break;
    case UDISK_EVENT_REMOVED:
        CQV_DeviceAPI::SetExtStorageState(EXT_STORAGE_USB_DISK, EXT_STORAGE_DETACHED);
        // A program that missed the news of the disk is not told of it after it has gone.
        for (const WPARAM news : {kUDiskConnected, kUDiskCancelBatLow})
            m_desktop.requests->Withdraw(PUB_DLG_TOP_MSG_BOX, news);
        if (m_poweredByDisk)
            OnUsbAttach(USB_EVENT_REMOVED, 0);
        AnnounceStorage(EXT_STORAGE_USB_DISK, event, kWatchSeconds);
        break;
    }
}

void Cables::OnUDiskPresent(bool powered)
{
    CQV_DeviceAPI::SetExtStorageState(EXT_STORAGE_USB_DISK, EXT_STORAGE_ATTACHED);
    if (powered) {
        m_desktop.state.startAppPending = true;
        OnUsbAttach(USB_EVENT_CHARGER, 0);
        m_poweredByDisk = true;
    }
    if (CanFeedUsbDisk(CQV_DeviceAPI::GetBatteryPercent()))
        CQV_DeviceAPI::EnableUDiskFunction(true);
    else
        m_desktop.requests->Send(PUB_DLG_TOP_MSG_BOX, kUDiskCancelBatLow);
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
}

void Cables::OnTFlashAttach(WPARAM state, LPARAM lParam)
{
    Log("CQV_DsktpDlg::OnTFlashAttach: wParam: %d, lParam: %d!\r\n", state, lParam);
    CQV_DeviceAPI::SetExtStorageState(EXT_STORAGE_SD_CARD, LOBYTE(state));
    AnnounceStorage(EXT_STORAGE_SD_CARD, state, kWatchSeconds);
}

void Cables::AnnounceStorage(EXT_STORAGE storage, WPARAM state, int watchSeconds)
{
    CQV_AudioAPI::NeedUpdateMediaLib(true);
    CQV_Pub::PostTopBarMessage(storage == EXT_STORAGE_SD_CARD ? TOPBAR_MEMORY_CARD : TOPBAR_USB_DISK, state);
    if (!m_desktop.state.desktopShown)
        return;
    for (const std::u16string_view title : kFileViewers)
        CQV_Pub::PostMessageToWindow(WM_PUB_EXT_STORAGE_ATTACH, title, state, storage);
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
    m_desktop.disks->Watch(storage, watchSeconds);
}

} // namespace qv::desktop
