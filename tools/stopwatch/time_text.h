// How the stopwatch writes its times.
#pragma once

#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/types.h"

/// Hours, minutes, seconds and hundredths; the hours start again after a day.
inline std::u16string TimeText(DWORD ms)
{
    const DWORD seconds = ms / qv::kMsPerSecond;
    return qv::Format(u"%02d:%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60,
                      ms % qv::kMsPerSecond / 10);
}

/// The lap's number has as many digits as the highest one.
inline std::u16string LapText(int number, int mostLaps, DWORD ms)
{
    return qv::Format(mostLaps < 10 ? u"%d. %s" : mostLaps < 100 ? u"%02d. %s" : u"%003d. %s", number, TimeText(ms));
}
