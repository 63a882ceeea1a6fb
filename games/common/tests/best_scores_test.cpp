#include "games/common/best_scores.h"

#include "host/simulator/fixture/device.h"

#include <gtest/gtest.h>

namespace {

TEST(BestScores, ANewScoreGoesBeforeTheFirstSmallerOneAndTiesStayAhead)
{
    const std::vector<DWORD> scores{90, 50, 50, 10};
    struct Case {
        DWORD score;
        std::optional<std::size_t> place;
    };
    for (const Case c :
         {Case{100, 0}, Case{50, 3}, Case{51, 1}, Case{11, 3}, Case{10, std::nullopt}, Case{0, std::nullopt}})
        EXPECT_EQ(qv::games::PlaceOfScore(scores, c.score), c.place) << c.score;
}

// A file of scores that the storage does not read is not a missing one: the score is not entered, and the
// scores there before are kept, where they were written over with the new one alone. A missing file is made.
TEST(BestScores, AFileThatTheStorageCannotReadKeepsItsScoresAndAMissingOneIsMade)
{
    qv::LocalDevice device;
    constexpr std::string_view kPath = "NandFlash/Scores.ini";
    const qv::games::ScoreFile file{u"\\NandFlash\\Scores.ini", "SCORE", "SCORES"};
    const std::string before = "[SCORE]\r\nSCORES=80,40,0\r\n";
    for (const std::string_view fault : {"open 1", "read 1", "open 1+"}) {
        device.Put(std::string(kPath), before);
        device.Set("storage-fault", std::string(fault) + " under \\NandFlash\\");
        EXPECT_EQ(qv::games::EnterScore(file, 3, 60), qv::games::ScoreEntry::Failed) << fault;
        device.Set("storage-fault", "none");
        EXPECT_EQ(device.Read(kPath), before) << fault;
    }
    device.Remove(std::string(kPath));
    EXPECT_EQ(qv::games::EnterScore(file, 3, 60), qv::games::ScoreEntry::Entered);
    EXPECT_EQ(device.Read(kPath), "[SCORE]\r\nSCORES=60,0,0\r\n");
}

} // namespace
