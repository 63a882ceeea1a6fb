#include "games/common/best_scores.h"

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

} // namespace
