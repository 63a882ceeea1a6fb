/*
 * Calculations without any state of their own: the dialog keeps the rate, the press count and the
 * last tick and passes them in.
 */
#include "video/player2/second_player.h"

#include "platform/kernel/clock.h"
#include "platform/text/format.h"

#include <algorithm>

namespace qv::video {

namespace {

constexpr DWORD kFastestRate = 200;
constexpr DWORD kSlowestRate = 50;
constexpr DWORD kRateStep = 10;
constexpr DWORD kDoubleTapMs = 500;
constexpr int kEffectModes = 4;

} // namespace

DWORD FasterRate(DWORD rate)
{
    return std::min(rate + kRateStep, kFastestRate);
}

DWORD SlowerRate(DWORD rate)
{
    // Lifting the rate to at least 60 first keeps the result from falling below 50: 55 becomes 60,
    // then 50.
    return std::max(rate, kSlowestRate + kRateStep) - kRateStep;
}

SoundEffect NthSoundEffect(DWORD n)
{
    const int mode = static_cast<int>(n % kEffectModes);
    // Presses 1 to 4 give modes 1, 2, 0, 0, with the two files taking turns.
    return {n % 2 ? u"\\NandFlash\\Test\\b.wav" : u"\\NandFlash\\Test\\c.mp3", mode == kEffectModes - 1 ? 0 : mode};
}

bool IsDoubleTap(DWORD previousTick, DWORD tick)
{
    // Unsigned subtraction stays right when the tick count wraps: 0xFFFFFFF0 to 0x10 is 32 ms.
    return tick - previousTick < kDoubleTapMs;
}

std::u16string PlaybackText(DWORD positionMs, DWORD durationSeconds, DWORD rate, const PlaybackWords& words)
{
    const DWORD seconds = positionMs / kMsPerSecond;
    const DWORD progress = durationSeconds == 0 ? 0 : seconds * 100 / durationSeconds;
    // Hours are dropped: 3700 seconds show as 01:40.
    return Format(u"%02d:%02d/%02d:%02d, %s:%d%%, %s:%d%%", seconds / 60 % 60, seconds % 60, durationSeconds / 60 % 60,
                  durationSeconds % 60, std::u16string_view(words.progress), progress, std::u16string_view(words.rate),
                  rate);
}

bool HasReachedTheEnd(DWORD positionMs, DWORD durationMs)
{
    return durationMs != 0 && positionMs >= durationMs;
}

} // namespace qv::video
