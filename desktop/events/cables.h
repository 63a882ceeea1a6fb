// The USB cable, the charger, the USB disk and the memory card: their events, and the screens they bring.
#pragma once

#include "apppub/pub/hardware/device_types.h"
#include "desktop/home/shelf_slide.h"

namespace qv::desktop {

/// USB_CONNECT.AUTO_CONNECT: what a computer's cable brings about.
enum { kAlwaysAsk, kConnectAtPowerOn, kAlwaysConnect };

class Cables {
public:
    explicit Cables(CQV_DsktpDlg& desktop);

private:
    void OnUsbAttach(WPARAM event, LPARAM lParam);
    void OnUsbRemoved();
    void OnComputerAttached();
    void OfferUsbConnection();
    void OnUsbConnect(WPARAM wParam, LPARAM inFront);
    void ConnectToComputer();

    void OnAdaptAttach(WPARAM attached, LPARAM lParam);
    void ShowChargeIfPoweringOn();
    void OnShowCharge();
    void OnExternalPowerLost();

    void OnUDiskAttach(WPARAM event, LPARAM powered);
    void OnUDiskPresent(bool powered);
    void OnTFlashAttach(WPARAM state, LPARAM lParam);
    void AnnounceStorage(EXT_STORAGE storage, WPARAM state, int watchSeconds);

    CQV_DsktpDlg& m_desktop;
    bool m_usbSeen = false;
    /// The USB state stands for a disk with a power supply of its own, and ends with that disk.
    bool m_poweredByDisk = false;
    Side m_sideBeforeUsb = Side::Desktop;
};

} // namespace qv::desktop
