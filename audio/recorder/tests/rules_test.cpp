// The recorder's rules without its screen.
#include "audio/recorder/recorder_rules.h"

#include <gmock/gmock.h>

#include <tuple>

namespace qv::recorder {
namespace {

TEST(RecorderRules, NamesTheQualityLevelsByHowManyThereAre)
{
    EXPECT_EQ(QualityKey(2, 1), "LOW_QUALITY");
    EXPECT_EQ(QualityKey(3, 1), "NOR_QUALITY");
    EXPECT_EQ(QualityKey(4, 0), "TOP_QUALITY");
    EXPECT_EQ(QualityKey(4, 4), "");
    EXPECT_EQ(QualityKey(1, 0), "");
    EXPECT_EQ(QualityKey(5, 0), "");
}

TEST(RecorderRules, ASeekLandsNoEarlierThanOneSecondAndNoLaterThanSixBeforeTheEnd)
{
    const std::tuple<DWORD, DWORD, DWORD> cases[] = {
        {0, 60'000, 1'000},       {30'000, 60'000, 30'000}, {58'000, 60'000, 54'000},
        {54'001, 60'000, 54'000}, {4'000, 5'000, 4'000},    {500, 5'000, 1'000},
    };
    for (const auto& [wanted, duration, landing] : cases)
        EXPECT_EQ(SeekTarget(wanted, duration), landing) << wanted << " of " << duration;
}

TEST(RecorderRules, ThePlayKeyAndTheHotKeyActByStateAndKeyMode)
{
    using enum KeyCommand;
    struct Case {
        ADOREC_STATE state;
        WORD mode;
        KeyCommand play;
        KeyCommand hot;
    };
    const Case cases[] = {
        {ADOREC_READY, 0, Record, None},      {ADOREC_RECORDING, 0, Record, Stop},
        {ADOREC_REC_PAUSED, 0, Record, Stop}, {ADOREC_PLAYING, 0, Play, Stop},
        {ADOREC_PLAY_PAUSED, 0, Play, Stop},  {ADOREC_READY, 1, Record, Record},
        {ADOREC_RECORDING, 1, Stop, Record},  {ADOREC_REC_PAUSED, 1, Record, Record},
        {ADOREC_PLAYING, 1, Stop, Play},      {ADOREC_PLAY_PAUSED, 1, Play, Play},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayKeyCommand(c.state, c.mode), c.play) << c.state << " mode " << c.mode;
        EXPECT_EQ(HotKeyCommand(c.state, c.mode), c.hot) << c.state << " mode " << c.mode;
    }
}

} // namespace
} // namespace qv::recorder
