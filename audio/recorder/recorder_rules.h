// The voice recorder's rules without its screen: its states, the names of the quality levels, where a
// seek lands, and what the play key and the hot key do in each state.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string_view>

enum ADOREC_STATE {
    ADOREC_READY = 0,
    ADOREC_RECORDING = 1,
    ADOREC_PLAYING = 2,
    ADOREC_REC_PAUSED = 3,
    ADOREC_PLAY_PAUSED = 4,
};

namespace qv::recorder {

inline bool IsRecording(ADOREC_STATE state)
{
    return state == ADOREC_RECORDING || state == ADOREC_REC_PAUSED;
}
inline bool IsPlaying(ADOREC_STATE state)
{
    return state == ADOREC_PLAYING || state == ADOREC_PLAY_PAUSED;
}

/// The key of a level's name in the section POP_MENU; empty for a count of levels that has no names.
std::string_view QualityKey(std::size_t levels, std::size_t level);

/// Not before the first second, and not into the last six of a file longer than that.
DWORD SeekTarget(DWORD wanted, DWORD duration);

/// The commands a key may give.
enum class KeyCommand { None, Record, Play, Stop };

/// `keyMode` is HOTKEY_FLAG[kHotKeyMode].
KeyCommand PlayKeyCommand(ADOREC_STATE state, WORD keyMode);
KeyCommand HotKeyCommand(ADOREC_STATE state, WORD keyMode);

} // namespace qv::recorder
