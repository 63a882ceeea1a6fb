/*
 * Plain functions of their arguments: they keep nothing between calls, so a caller passes the
 * current state and key mode each time. The key functions only name a command, and carrying it out
 * is left to the caller.
 */
#include "audio/recorder/recorder_rules.h"

#include <array>
#include <span>

namespace qv::recorder {
namespace {

constexpr DWORD kEarliestSeekMs = 1000;
constexpr DWORD kLatestSeekBeforeEndMs = 6000;

} // namespace

std::string_view QualityKey(std::size_t levels, std::size_t level)
{
    static constexpr std::array<std::string_view, 2> kTwo = {"HIGH_QUALITY", "LOW_QUALITY"};
    static constexpr std::array<std::string_view, 3> kThree = {"HIGH_QUALITY", "NOR_QUALITY", "LOW_QUALITY"};
    static constexpr std::array<std::string_view, 4> kFour = {"TOP_QUALITY", "HIGH_QUALITY", "NOR_QUALITY",
                                                              "LOW_QUALITY"};
    // The count picks the table, since one level means different things: level 1 is low of two,
    // normal of three and high of four. Any other count gets an empty span, so the check below
    // fails for every level.
    const std::span<const std::string_view> names = levels == kTwo.size()     ? std::span(kTwo)
                                                    : levels == kThree.size() ? std::span(kThree)
                                                    : levels == kFour.size()  ? std::span(kFour)
                                                                              : std::span<const std::string_view>();
    return level < names.size() ? names[level] : std::string_view();
}

DWORD SeekTarget(DWORD wanted, DWORD duration)
{
    DWORD position = std::max(wanted, kEarliestSeekMs);
    // Of 10000 ms, a wish for 9000 lands on 4000. A 5000 ms file skips this step, so 4500 stays
    // 4500.
    if (duration > kLatestSeekBeforeEndMs && position + kLatestSeekBeforeEndMs > duration)
        position = duration - kLatestSeekBeforeEndMs;
    return position;
}

KeyCommand PlayKeyCommand(ADOREC_STATE state, WORD keyMode)
{
    if (keyMode == 0)
        return IsPlaying(state) ? KeyCommand::Play : KeyCommand::Record;
    if (state == ADOREC_RECORDING || state == ADOREC_PLAYING)
        return KeyCommand::Stop;
    // A paused recording gets Record here, like the ready state.
    return state == ADOREC_PLAY_PAUSED ? KeyCommand::Play : KeyCommand::Record;
}

KeyCommand HotKeyCommand(ADOREC_STATE state, WORD keyMode)
{
    // The modes swap the two keys' roles: in mode 0 stopping falls to this key, and otherwise it
    // gives what the play key gives in mode 0.
    if (keyMode == 0)
        return state == ADOREC_READY ? KeyCommand::None : KeyCommand::Stop;
    return IsPlaying(state) ? KeyCommand::Play : KeyCommand::Record;
}

} // namespace qv::recorder
