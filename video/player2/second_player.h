// What the second play screen decides by itself: the play rate, the sound effects, double taps and
// its one line of text. The player library, which is not part of the system, does the playing.
#pragma once

#include "platform/types.h"

#include <string>
#include <string_view>

namespace qv::video {

inline constexpr DWORD kNormalRate = 100;

/// In percent, in steps of 10 between 50 and 200.
DWORD FasterRate(DWORD rate);
DWORD SlowerRate(DWORD rate);

struct SoundEffect {
    std::u16string_view file;
    int mode = 0;
};
/// The effect of the nth press, counting from 1.
SoundEffect NthSoundEffect(DWORD n);

/// Two taps that far apart, in milliseconds, are one double tap.
bool IsDoubleTap(DWORD previousTick, DWORD tick);

/// The words of the line, from the language file; English has these.
struct PlaybackWords {
    std::u16string progress = u"Prog";
    std::u16string rate = u"Rate";
};
/// "mm:ss/mm:ss, Prog:p%, Rate:r%".
std::u16string PlaybackText(DWORD positionMs, DWORD durationSeconds, DWORD rate, const PlaybackWords& words = {});

/// The library has no word for the end of the media: its position stops at the duration.
bool HasReachedTheEnd(DWORD positionMs, DWORD durationMs);

} // namespace qv::video
