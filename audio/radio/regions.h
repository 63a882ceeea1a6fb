// The FM bands of the regions, and the frequencies of one band as they are shown and typed.
// Frequencies count 10 kHz: 8750 is 87.50 MHz, shown as 87.5 and typed as 087.5.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string>

namespace qv::radio {

struct Band {
    DWORD lowest = 0;
    DWORD highest = 0;

    bool Contains(DWORD frequency) const { return frequency >= lowest && frequency <= highest; }
    DWORD Nearest(DWORD frequency) const
    {
        return frequency < lowest ? lowest : frequency > highest ? highest : frequency;
    }
};

/// A region id outside the configured ranges stands for the first region the user may choose.
WORD UsableRegion(WORD regionId);
Band RegionBand(WORD regionId);

/// One decimal of MHz: 10790 gives "107.9"; 0 gives "0".
std::u16string FrequencyText(DWORD frequency);
/// The unit that stands beside a frequency.
inline constexpr std::u16string_view kMegahertz = u"MHz";
/// "%d.%d MHz", for the ends of the scale.
std::u16string BandEndText(DWORD frequency);
/// Three digits of MHz, a point and one decimal: 8750 gives "087.5".
std::u16string EntryText(DWORD frequency);
/// The first three characters as MHz and the one after the point as a tenth; nothing when that is no number.
std::optional<DWORD> ParseEntry(std::u16string_view text);

/// Where one press of fine tuning leads from `current`; nothing when it may go no further.
std::optional<DWORD> FineTuned(DWORD current, const Band& band, DWORD step, bool up);

} // namespace qv::radio
