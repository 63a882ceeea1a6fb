// Follows the battery: its status item, the warnings, the USB disk's share of it, and the end.
#pragma once

#include "apppub/pub/hardware/device_types.h"

namespace qv::desktop {

class DialogRequests;

/// Whether the charger, or a battery with that much left, can run a USB disk.
bool CanFeedUsbDisk(UINT percent);

class BatteryWatch {
public:
    explicit BatteryWatch(DialogRequests& requests) : m_requests(requests) {}

    /// `forced` forgets the earlier readings, which the mean would lag behind.
    BATTERY_STATE CheckBattery(bool forced);
    /// Forces a check in each of the next three seconds.
    void Recheck();
    /// As of the last check.
    WORD Level() const { return m_level; }

    void OnSecond();

private:
    void CheckUsbDisk(UINT percent);
    void AnimateStatusItem() const;
    void RemindOfLowBattery() const;
    /// True once in each period for a caller that asks every `interval` seconds.
    bool IsDue(DWORD period, DWORD interval) const { return period != 0 && m_seconds % period < interval; }

    DialogRequests& m_requests;
    DWORD m_seconds = 0;
    WORD m_level = 0;
    int m_forcedRounds = 0;
};

} // namespace qv::desktop
