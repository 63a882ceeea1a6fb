/*
 * Pins the free functions behind the second play screen with fixed inputs: rate steps, the choice
 * of a sound effect, double-tap timing and the progress text. They take what they need as
 * arguments, so the tests need no fixture, device or layout.
 */
#include "video/player2/second_player.h"

#include "platform/text/unicode.h"

#include <gmock/gmock.h>

namespace qv::video {
namespace {

TEST(SecondPlayer, TheRateMovesInTensBetweenHalfAndTwiceTheSpeed)
{
    DWORD rate = kNormalRate;
    for (int press = 0; press < 10; ++press)
        rate = FasterRate(rate);
    EXPECT_EQ(rate, 200u);
    // Fifteen steps of ten lead from 200 down to exactly 50.
    for (int press = 0; press < 15; ++press)
        rate = SlowerRate(rate);
    EXPECT_EQ(rate, 50u);
}

TEST(SecondPlayer, SoundEffectsTakeTurnsAndTheirModesRunFromZeroToTwo)
{
    // The file alternates with n, but the mode is not n modulo 3: 1, 2, 0, 0, 1 fits n modulo 4
    // with 3 turned into 0.
    const struct {
        DWORD n;
        int mode;
        std::string file;
    } cases[] = {
        {1, 1, "\\NandFlash\\Test\\b.wav"}, {2, 2, "\\NandFlash\\Test\\c.mp3"}, {3, 0, "\\NandFlash\\Test\\b.wav"},
        {4, 0, "\\NandFlash\\Test\\c.mp3"}, {5, 1, "\\NandFlash\\Test\\b.wav"},
    };
    for (const auto& [n, mode, file] : cases) {
        const SoundEffect effect = NthSoundEffect(n);
        EXPECT_EQ(ToUtf8(effect.file), file) << n;
        EXPECT_EQ(effect.mode, mode) << n;
    }
}

TEST(SecondPlayer, TwoTapsWithinHalfASecondAreADoubleTap)
{
    EXPECT_TRUE(IsDoubleTap(1000, 1499));
    EXPECT_FALSE(IsDoubleTap(1000, 1500));
    // Unsigned subtraction gives 0x10F here, which is 271 milliseconds.
    EXPECT_TRUE(IsDoubleTap(0xFFFFFF00, 0x0F)) << "across the tick counter's wrap";
}

TEST(SecondPlayer, TellsPositionProgressAndRate)
{
    // The position is in milliseconds and the length in seconds: 75 of 150 seconds make 50%. A
    // length of 0 must show 0% and not be divided by.
    EXPECT_EQ(ToUtf8(PlaybackText(75'500, 150, 110)), "01:15/02:30, Prog:50%, Rate:110%");
    EXPECT_EQ(ToUtf8(PlaybackText(3000, 0, 100)), "00:03/00:00, Prog:0%, Rate:100%");
    EXPECT_EQ(ToUtf8(PlaybackText(4000, 4, 50, {.progress = u"进度", .rate = u"速度"})),
              "00:04/00:04, 进度:100%, 速度:50%")
        << "the words come from the language file";
}

} // namespace
} // namespace qv::video
