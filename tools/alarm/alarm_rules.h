// What the alarm's settings mean, and how a choice changes them.
#pragma once

#include "apppub/pub/hardware/device_types.h"

#include <string_view>

namespace alarm_rules {

/// The rows of the repeat dialog. The days follow from Sunday on.
enum RepeatRow { kEveryDay, kOnlyOnce, kSunday, kRepeatRows = kSunday + 7 };

bool IsTicked(qv::AlarmWord alarm, int row);
/// Ringing once and ringing on days exclude each other.
qv::AlarmWord Toggled(qv::AlarmWord alarm, int row);
qv::AlarmWord WithTime(qv::AlarmWord alarm, int hour, int minute);
/// Whether it has any day to ring on.
bool HasOccasion(qv::AlarmWord alarm);
/// The language key that sums up its days.
std::string_view RepeatKey(qv::AlarmWord alarm);

/// The few levels that the menu offers, spread over the system's volume steps.
struct VolumeScale {
    UINT levels = 0;
    UINT maxVolume = 0;

    /// Rounded up, so that only silence is level 0.
    UINT LevelOf(UINT volume) const;
    UINT VolumeOf(UINT level) const;
};

} // namespace alarm_rules
