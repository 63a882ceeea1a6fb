// The volume of the mixer that all processes share: left in the low half, right in the high half.
#pragma once

#include "platform/types.h"

DWORD waveOutGetVolume();
void waveOutSetVolume(DWORD volume);
