// The radio's own settings, FmPlySet.ini: the region, background play and the stored stations.
#pragma once

#include "platform/types.h"

#include <array>

struct FMPLY_APP_SETTING {
    static constexpr DWORD kMaxChannels = 199;

    WORD REGION_ID = 0;
    int BKGND_PLAY = 0;
    /// The channels came with the default settings and carry station names.
    int HAS_DEF_NAME = 0;
    DWORD FOCUS_ID = 0;
    DWORD TOTAL_NUM = 0;
    /// In units of 10 kHz.
    std::array<DWORD, kMaxChannels> CHANNELS{};
};

/// Keeps only the channels that lie in the stored region's band. False for a null record.
bool FmPly_LoadAppSetting(FMPLY_APP_SETTING* setting);
/// False when the file can neither be opened nor created.
bool FmPly_SaveAppSetting(const FMPLY_APP_SETTING* setting);
