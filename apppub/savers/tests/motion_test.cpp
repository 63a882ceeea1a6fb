#include "apppub/savers/arch_track.h"
#include "apppub/savers/motion.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Drifter, BouncesOffTheEdgeThatItHeadsFor)
{
    const struct {
        POINT at;
        int before;
        int after;
    } kBounces[] = {{{0, 50}, 200, 340},  {{0, 50}, 120, 60},    {{0, 50}, 30, 30},  {{0, 50}, 180, 180},
                    {{100, 50}, 30, 150}, {{100, 50}, 300, 240}, {{50, 0}, 60, 300}, {{50, 100}, 200, 160}};
    for (const auto& [at, before, after] : kBounces)
        EXPECT_EQ(qv::Reflected(before, at, {100, 100}), after) << before;
}

TEST(Drifter, RoamsItsWholeRoomAndNeverLeavesIt)
{
    for (const POINT limit : {POINT{480, 320}, POINT{0, 0}, POINT{-40, 320}}) {
        std::srand(1);
        qv::Drifter drifter(qv::Drifter::RandomStart(limit, {limit.x + 20, limit.y + 20}, {3, 5}), limit, {3, 5},
                            qv::Drifter::kBubble);
        RECT visited;
        for (int step = 0; step < 20'000; ++step) {
            drifter.Step();
            visited = visited.Union(RECT::At(drifter.Position(), {1, 1}));
        }
        EXPECT_EQ(visited, (RECT{0, 0, std::max(limit.x, 0) + 1, limit.y + 1}));
    }
}

TEST(Drifter, StartsTwoStepsAwayFromEveryEdgeOfTheScreen)
{
    // A thing narrower than two steps could otherwise start closer to the right or bottom edge.
    constexpr SIZE kScreen{100, 60};
    constexpr POINT kLimit{kScreen.cx - 4, kScreen.cy - 4};
    constexpr qv::Drifter::Speeds kSpeeds{3, 5};
    std::srand(7);
    RECT starts;
    for (int start = 0; start < 5'000; ++start)
        starts = starts.Union(RECT::At(qv::Drifter::RandomStart(kLimit, kScreen, kSpeeds), {1, 1}));
    EXPECT_EQ(starts, (RECT{10, 10, kScreen.cx - 10 + 1, kScreen.cy - 10 + 1}));
}

TEST(Drop, FallsFasterAndRisesSlower)
{
    EXPECT_THAT(qv::GetTopPosList(0, 200, 5), ElementsAre(0, 12, 48, 108, 200));
    EXPECT_THAT(qv::GetTopPosList(200, 150, 3), ElementsAre(200, 164, 150));
    EXPECT_THAT(qv::GetTopPosList(7, 9, 2), ElementsAre(7, 9));
    EXPECT_THAT(qv::GetTopPosList(0, 200, 1), IsEmpty());
    EXPECT_THAT(qv::GetTopPosList(0, 200, 31), IsEmpty());
}

TEST(ArchTrack, AHandleReturnsAlongTheCircle)
{
    const qv::ArchTrack track{.center = {0, 0}, .radius = 200, .start = {0, 200}, .goal = {200, 0}, .tolerance = 10};
    EXPECT_EQ(track.Project({30, 40}), (POINT{120, 160}));
    EXPECT_FALSE(track.Project(track.center));

    for (const auto& [slowness, leastSteps] : {std::pair{0u, 1}, {4u, 8}, {1000u, 150}}) {
        int steps = 0;
        for (POINT handle{192, 56}; handle != track.start; ++steps) {
            handle = track.StepBack(handle, slowness);
            ASSERT_NEAR(std::hypot(handle.x, handle.y), 200, 1.5);
            ASSERT_LT(steps, 400);
        }
        EXPECT_GE(steps, leastSteps);
    }
}

} // namespace
