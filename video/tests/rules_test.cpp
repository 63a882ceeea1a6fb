/*
 * Checks the small decision functions of the player against tables of inputs and results, from
 * picture placement and time entry to the file information text. Pure arithmetic runs in plain
 * tests, while what depends on layout, configuration or language texts uses VideoTest, which loads
 * these first. The rotation tests load the layout again for each row, because the functions under
 * test take the rotation from global state and not from an argument.
 */
#include "video/play_rules.h"
#include "video/resume_points.h"
#include "video/screen_parts.h"
#include "video/tests/video_test.h"

#include "platform/text/unicode.h"

namespace qv::video {
namespace {

TEST(VideoWindow, IsCentredByItsComputedSizeAndStoredInSixteens)
{
    // The place is worked out before the width is rounded: (800 - 719) / 2 gives 40, and then 719
    // is cut to 704, a multiple of 16. Centring 704 itself would give 48.
    EXPECT_EQ(CentreVideoWindow({800, 480}, {719, 480}), (VideoWindow{40, 0, 704, 480}));
    EXPECT_EQ(CentreVideoWindow({800, 480}, {800, 450}), (VideoWindow{0, 15, 800, 448}));
    // A picture larger than the screen lies off its edges.
    EXPECT_EQ(CentreVideoWindow({800, 480}, {1000, 480}), (VideoWindow{-100, 0, 992, 480}));
    // The second argument is a percentage taken off both sides: 800 less 80 is 720, and 480 less
    // 48 is 432.
    EXPECT_EQ(ZoomForTv({800, 480}, 10), (SIZE{720, 432}));
    EXPECT_EQ(ZoomForTv({800, 480}, 0), (SIZE{800, 480}));
}

TEST(Subtitles, TakeTheirSizeFromTheDivisorAndNeverPassTheLargestFont)
{
    // The results fit 800 divided by the divisor: 400 gives 2 and 66 gives 12, while 30 would give
    // 26 and is held at 19.
    EXPECT_EQ(SubtitleFontIndex(30), 19u);
    EXPECT_EQ(SubtitleFontIndex(400), 2u);
    EXPECT_EQ(SubtitleFontIndex(66), 12u);
    const SubtitleColor yellow = s_SubtitleColorList[2];
    EXPECT_EQ(std::tuple(yellow.red, yellow.green, yellow.blue), std::tuple(255, 255, 0));
}

TEST(TimeEntry, NeverPassesTheGreatestTimeFieldByField)
{
    constexpr DWORD kHourLessEight = 3592; // 00:59:52
    // A field is limited only while those before it stand at their limit. 99:59:59 comes down to
    // 00:59:52, but 00:30:59 keeps its 59 seconds, since 30 minutes already lie below 59.
    const struct {
        TimeFields entered, allowed;
    } cases[] = {
        {{99, 59, 59}, {0, 59, 52}},
        {{0, 59, 59}, {0, 59, 52}},
        {{0, 59, 10}, {0, 59, 10}},
        {{0, 30, 59}, {0, 30, 59}},
    };
    for (const auto& [entered, allowed] : cases)
        EXPECT_EQ(TimeEditCheck(entered, kHourLessEight), allowed);
    // Two hours lie within 02:00:05 and pass unchanged, as 7200 seconds in milliseconds.
    EXPECT_EQ(TimeEditCheck({2, 0, 0}, 2 * 3600 + 5).Milliseconds(), 7'200'000u);
}

TEST(PopMenu, HasAtLeastTheLeastLinesAndAtMostTheRoom)
{
    // The arguments are the lines wanted, the room and the least count: 12 lines are cut to 8, and
    // 2 are raised to 3.
    EXPECT_EQ(PopMenuLines(12, 8, 3), 8);
    EXPECT_EQ(PopMenuLines(2, 8, 3), 3);
    EXPECT_EQ(PopMenuLines(5, 8, 3), 5);
}

using PopMenuPlace = VideoTest;

TEST_F(PopMenuPlace, TakesTheTurnedXForEveryPlayerAcrossThePanelsAxis)
{
    g_PubUI.OSD.POPMENU_POS = {.x = 600, .y = 40};
    g_PubUI.OSD.POPMENU_X_V = 300;
    g_PubUI.LCD.DEF_ROTATE_MODE[0] = 0;
    // With the panel's own mode at 0, an odd first value puts the player across it. The second
    // value has no say here: 1, 0 and 1, 2 give the same place.
    const struct {
        const char* rotateMode;
        int left;
    } cases[] = {{"0, 0", 600}, {"2, 2", 600}, {"1, 0", 300}, {"1, 2", 300}, {"3, 3", 300}};
    for (const auto& [rotateMode, left] : cases) {
        LoadLayout({{"VDOPLY", "ROTATE_MODE", rotateMode}});
        EXPECT_EQ(PopMenuLeft(), left) << rotateMode;
    }
}

using VolumeBarPlace = VideoTest;

TEST_F(VolumeBarPlace, WhereTheLayoutGivesNoneTheBarTakesTheTurnedOneOnlyOnATurnedScreen)
{
    g_pCoreUI->VOLUME.DEF_POS = {192, 64};
    g_pCoreUI->VOLUME.DEF_POS_V = {32, 64};
    g_PubUI.LCD.DEF_ROTATE_MODE[0] = 0;
    // The same rotations as for the menu, but with another result for 1, 2: there the menu takes
    // its turned place and the bar does not.
    const struct {
        const char* rotateMode;
        LONG left;
    } cases[] = {{"0, 0", 192}, {"2, 2", 192}, {"1, 0", 32}, {"1, 2", 192}, {"3, 3", 32}};
    for (const auto& [rotateMode, left] : cases) {
        LoadLayout({{"VDOPLY", "ROTATE_MODE", rotateMode}});
        EXPECT_EQ(DefaultVolumePlace().x, left) << rotateMode;
    }
}

TEST(ResumePoints, AreKeptOnlyAwayFromBothEnds)
{
    // For a length of 60000 and a threshold of 5000, positions from 5000 to 55000 are kept, both
    // ends included. A threshold of 0 keeps whatever does not pass the length itself.
    const struct {
        DWORD position, threshold;
        bool kept;
    } cases[] = {
        {4999, 5000, false}, {5000, 5000, true}, {55000, 5000, true}, {55001, 5000, false},
        {0, 0, true},        {60000, 0, true},   {60001, 0, false},
    };
    for (const auto& [position, threshold, kept] : cases)
        EXPECT_EQ(ResumePoints::IsWorthKeeping(position, 60000, threshold), kept) << position << " " << threshold;
    // Close to the largest position the sum of position and threshold would wrap.
    EXPECT_FALSE(ResumePoints::IsWorthKeeping(0xFFFFFF00, 0xFFFFFFFF, 0x1000));
}

using FileInfo = VideoTest;

TEST_F(FileInfo, TellsTheFileItsPictureAndItsSound)
{
    NTDV_FILEINFO info;
    info.formatName = u"MP4";
    info.width = 320;
    info.height = 240;
    // 61499 milliseconds round down to 61 seconds, hence 00:01:01 in the text.
    info.duration = 61'499;
    info.frameRate = 25;
    info.channels = 2;
    info.sampleRate = 44100;
    info.bitRate = 128'000;
    const std::string text = ToUtf8(FileInfoText(info, u"\\NandFlash\\Videos\\a.mp4"));
    EXPECT_THAT(text, testing::HasSubstr("a.mp4\r\n"));
    EXPECT_THAT(text, testing::HasSubstr("Type: MP4 File\r\n"));
    EXPECT_THAT(text, testing::HasSubstr("Picture: 320 x 240\r\n"));
    EXPECT_THAT(text, testing::HasSubstr("Duration: 00:01:01, Frame rate: 25.0Fps, Channels: 2\r\n"));
    EXPECT_THAT(text, testing::EndsWith("Sound: 44.1KHz, Bit rate: 128.0Kbps"));
}

TEST_F(FileInfo, RoundsTheDurationToSecondsAndLeavesOutWhatIsNotKnown)
{
    NTDV_FILEINFO info;
    // Half a second decides: 400 milliseconds show as 0 seconds, 500 as 1.
    info.duration = 400;
    EXPECT_EQ(ToUtf8(FileInfoText(info)), "Picture: 0 x 0\r\nDuration: 00:00:00\r\n");
    info.duration = 500;
    // 99 Hz is less than a tenth of a kilohertz, the smallest step the text shows, and the sound
    // entry is left out as if the rate were unknown.
    info.sampleRate = 99;
    info.bitRate = 64'000;
    EXPECT_EQ(ToUtf8(FileInfoText(info)), "Picture: 0 x 0\r\nDuration: 00:00:01\r\nBit rate: 64.0Kbps");

    std::u16string text;
    // The file information is required; the last argument may be null.
    EXPECT_FALSE(VdoPly_GetFileInfoText(&text, nullptr, nullptr));
    EXPECT_TRUE(VdoPly_GetFileInfoText(&text, &info, nullptr));
}

} // namespace
} // namespace qv::video
