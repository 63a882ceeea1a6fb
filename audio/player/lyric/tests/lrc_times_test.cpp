#include "audio/player/lyric/lrc_disp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Lines at 0 s, 10 s, 20 s and so on.
CQV_Lyric Lines(int count, int firstSecond = 0)
{
    std::string file;
    for (int line = 0; line < count; ++line) {
        const int second = firstSecond + 10 * line;
        file += "[" + std::to_string(second / 60 / 10) + std::to_string(second / 60 % 10) + ":"
                + std::to_string(second % 60 / 10) + std::to_string(second % 10) + ".00]line\n";
    }
    CQV_Lyric lyric;
    lyric.Parse(qv::AsBytes(file));
    return lyric;
}

TEST(LrcKeyTimes, APageIsATwentiethOfTheLinesPlusFiveButNeverMoreThanAThird)
{
    EXPECT_EQ(LrcKeyTimes::PageStep(100), 10);
    EXPECT_EQ(LrcKeyTimes::PageStep(10), 3);
    EXPECT_EQ(LrcKeyTimes::PageStep(1), 0);
}

TEST(LrcKeyTimes, TheKeysJumpByLinesAndPages)
{
    const CQV_Lyric lyric = Lines(12);
    struct Row {
        DWORD time;
        DWORD pageBack, pageForward, previous, next;
    };
    const Row rows[] = {
        // In the first line: nowhere to go back to.
        {1500, 0, 30000, 0, 10000},
        // Five seconds into line 7: the start of line 7, 10 ms late, so that it shows as current.
        {75000, 40000, 100000, 70010, 80000},
        // Within the first two seconds of line 7: line 6, which was current two seconds ago.
        {71000, 40000, 100000, 60010, 80000},
        // Beyond the last line: the last line's time.
        {115000, 80000, 110000, 110010, 110000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        EXPECT_EQ(LrcKeyTimes::PageBack(lyric, row.time, 3), row.pageBack);
        EXPECT_EQ(LrcKeyTimes::PageForward(lyric, row.time, 3), row.pageForward);
        EXPECT_EQ(LrcKeyTimes::PrevLine(lyric, row.time), row.previous);
        EXPECT_EQ(LrcKeyTimes::NextLine(lyric, row.time), row.next);
    }
}

TEST(LrcKeyTimes, BeforeTheFirstLineIsSungTheKeysCountFromBeforeIt)
{
    // Lines at 12 s, 22 s, 32 s and so on: before 12 s, and at the song's start, no line is being sung, so the
    // next line is the first, and a page forward of three lines ends on the third.
    const CQV_Lyric lyric = Lines(12, 12);
    for (const DWORD time : {0U, 5000U}) {
        SCOPED_TRACE(time);
        EXPECT_EQ(LrcKeyTimes::NextLine(lyric, time), 12000U);
        EXPECT_EQ(LrcKeyTimes::PageForward(lyric, time, 3), 32000U);
        EXPECT_EQ(LrcKeyTimes::PageBack(lyric, time, 3), 0U);
        EXPECT_EQ(LrcKeyTimes::PrevLine(lyric, time), 0U);
    }
    EXPECT_EQ(LrcKeyTimes::PageForward(Lines(1, 12), 5000, LrcKeyTimes::PageStep(1)), 12000U);
}

TEST(LrcKeyTimes, OneLineGivesItsOwnStartForward)
{
    const CQV_Lyric lyric = Lines(1, 12);
    EXPECT_EQ(LrcKeyTimes::PageForward(lyric, 20000, LrcKeyTimes::PageStep(1)), 12000u);
    EXPECT_EQ(LrcKeyTimes::PageBack(lyric, 20000, LrcKeyTimes::PageStep(1)), 0u);
}

} // namespace
