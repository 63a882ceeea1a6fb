/*
 * Reads single pixels back from the window to see which bars of the waveform view stand tall, and
 * checks the rise and fall of the bars by number on a WaveMeter alone. The fixture writes white
 * pictures for bar and marker, so a white pixel shows that one of them was drawn there. Sound
 * reaches the view from the recorder, once a buffer has been answered, or from a playback. The
 * last test draws two level bars of the skin side by side and compares them from the foot up.
 */
#include "apppub/pub/upgrade.h"
#include "apppub/recording/tests/recorder_test.h"
#include "apppub/recording/wave_form.h"
#include "core/graphics/image.h"
#include "platform/text/format.h"

#include <cstring>

namespace qv {
namespace {

WAVEFORM_PARAM SixteenBars()
{
    // A bar and its gap take 12 + 4 = 16 pixels, so 16 bars fill the width of 256 exactly. A
    // segment and its gap take 4 + 2 = 6 rows.
    return {.BAR_RECT = RECT::At(100, 100, 256, 120),
            .BAR_NUM = 16,
            .BOT_SIZE = {12, 120},
            .BOT_ICON_SIZE = {12, 4},
            .TOP_ICON_SIZE = {12, 3},
            .BAR_GAP = {4, 2},
            .barImagePath = u"\\NandFlash\\bar.abm",
            .markerImagePath = u"\\NandFlash\\marker.abm"};
}

class WaveForm : public RecorderTest {
protected:
    static constexpr COLORREF kWhite = RGB(255, 255, 255);

    void SetUp() override
    {
        RecorderTest::SetUp();
        CQV_IBitmap white;
        ASSERT_TRUE(white.Create(12, 120, PIXEL_LAYOUT_RGB565_ALPHA));
        // Alpha bytes are filled along with the colour, so what is drawn reads back as exactly
        // kWhite.
        std::memset(white.Data().Pixels, 0xFF, white.Data().ByteCount());
        // Init loads no pictures; the first frame does, so the files must exist by then.
        white.SaveToFile(SixteenBars().barImagePath);
        white.SaveToFile(SixteenBars().markerImagePath);
        ASSERT_TRUE(view.Init(Window(), SixteenBars(), &recorder));
    }

    /// Those that reach above the middle after some frames.
    std::vector<int> TallBars(UINT percent = 0)
    {
        std::vector<int> bars;
        // Enough for old peaks to go: the marker of a full bar hovers for 3 frames, then covers
        // 120 rows in 15 more, as 1 + 2 + ... + 15 = 120.
        for (int frame = 0; frame < 40; ++frame)
            view.Draw(background.Dc(), percent);
        for (int bar = 0; bar < 16; ++bar) {
            // The middle of bar 2 is at x = 100 + 2 * 16 + 6 = 138. Row 160 is halfway down the
            // area.
            if (device.Pixel(106 + 16 * bar, 160) == kWhite)
                bars.push_back(bar);
        }
        return bars;
    }

    Surface background{{800, 480}};
    // Keeps a pointer to the recorder, which belongs to the base class and so is destroyed later.
    CQV_WaveForm view;
};

TEST_F(WaveForm, ShowsThePitchOfARecordingWhileItIsStarted)
{
    device.Set("microphone", "2500");
    Start(REC_FILE_WAV, u"\\NandFlash\\a.wav");
    // The first buffer will do, because the recorder passes its sound on for display before
    // silencing it for the file.
    Answer(1);
    EXPECT_FALSE(view.Draw(background.Dc()));
    view.Start();
    EXPECT_THAT(TallBars(), testing::ElementsAre(2));
    // Half the bands over the same bars doubles the position of a tone, from bar 2 to 4 or 5.
    EXPECT_THAT(TallBars(50), testing::ElementsAre(4));
    view.Stop();
    // A stopped view draws no frames, so without this the last bars would stay in the window.
    view.Clean(background.Dc());
    EXPECT_THAT(TallBars(), testing::IsEmpty());
}

TEST_F(WaveForm, ShowsThePitchOfAPlayback)
{
    ASSERT_EQ(PlayAudio(MakeMedia(device, "NandFlash/tone.wav", ToneInput(5500, 30))), 0);
    // Must come before Start, which switches on the player's wave data only if this flag is set.
    view.SetPlayFlag(true);
    view.Start();
    EXPECT_TRUE(device.WaitUntil([&] { return TallBars() == std::vector{5}; }));
}

TEST_F(WaveForm, StartedItStandsOnItsFloorAtOnceAndStoppedItLeavesOnlyTheBackground)
{
    const auto floorShown = [&] {
        for (int bar = 0; bar < 16; ++bar) {
            // A marker at rest covers rows 217 to 219, so 218 shows the floor and 160 shows that
            // no bar has risen.
            if (device.Pixel(106 + 16 * bar, 218) != kWhite || device.Pixel(106 + 16 * bar, 160) == kWhite)
                return false;
        }
        return true;
    };
    view.DrawAtRest(background.Dc());
    EXPECT_FALSE(floorShown()) << "stopped";
    view.Start();
    EXPECT_TRUE(view.DrawAtRest(background.Dc()));
    EXPECT_TRUE(floorShown()) << "started, before any sound";
    view.Stop();
    view.DrawAtRest(background.Dc());
    EXPECT_NE(device.Pixel(106, 218), kWhite) << "stopped again";
}

TEST(WaveMeter, BarsRiseAtOnceAndMarkersHoverBeforeTheyFall)
{
    const std::vector<SHORT> loud(128, INT16_MAX), silent(128);
    // In the second area the curve lifts every bar that is lit.
    for (const int height : {120, 180}) {
        WAVEFORM_PARAM param = SixteenBars();
        param.BAR_RECT = RECT::At(0, 0, 256, height);
        // Asks for more than kMostBars, so the meter gives 50.
        param.BAR_NUM = 60;
        WaveMeter meter(param);
        const auto first = meter.Advance(loud);
        ASSERT_EQ(first.size(), 50u);
        EXPECT_TRUE(first[0].lit.IsEmpty());
        WaveMeter::Bar bar = meter.Advance(loud)[0];
        // The level is 32767 * 120 >> 15 = 119; the curve makes that 118, and whole segments of 6
        // leave 114.
        EXPECT_GE(bar.lit.Height(), 114);

        std::vector<int> drops;
        // In the area of 180 the bar sinks through 120, 108, 78 and 60 to 0. The curve would hold
        // it at 60, so from there it drops all the way.
        for (int frame = 0; frame < 30; ++frame) {
            const int before = bar.marker.bottom;
            bar = meter.Advance(silent)[0];
            drops.push_back(bar.marker.bottom - before);
        }
        drops.resize(6);
        EXPECT_THAT(drops, testing::ElementsAre(0, 0, 0, 1, 2, 3));
        EXPECT_TRUE(bar.lit.IsEmpty());
        EXPECT_EQ(bar.marker.bottom, height);
    }
}

// Every level that the system shows, the music's and the recorder's, wears the one look of the skin: segments as
// tall and as far apart, from the same colour at the foot to the same at the head.
TEST_F(WaveForm, EveryLevelBarOfTheSkinLooksAlike)
{
    struct Bar {
        std::u16string_view name;
        int left = 0;
    };
    const Bar bars[] = {{u"AdoPly_Wave_Bar_Bot", 300}, {u"AdoRec_Wave_Bar_Bot", 400}};
    constexpr int kFoot = 400;
    const WindowDC dc(Window());
    std::vector<std::pair<int, int>> shown;
    for (const auto& [name, left] : bars) {
        CQV_IBitmap bar;
        ASSERT_TRUE(CQV_Upgrade::LoadAlphaBitmapFromFile(bar.Receive(),
                                                         Format(u"%s%s.abm", CQV_Pub::GetUiDir(ALPHABMP_DIR), name)));
        const SIZE size{static_cast<LONG>(bar.Data().Width), static_cast<LONG>(bar.Data().Height)};
        ASSERT_TRUE(CQV_Image::DrawAlphaBitmap(dc, bar.Data(), RECT::At(left, kFoot - size.cy, size.cx, size.cy)));
        shown.emplace_back(left + size.cx / 2, size.cy);
    }
    const auto column = [this](int x, int height) {
        std::vector<COLORREF> pixels;
        for (int y = kFoot - 1; y >= kFoot - height; --y)
            pixels.push_back(device.Pixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> music = column(shown[0].first, shown[0].second);
    const std::vector<COLORREF> recorder = column(shown[1].first, shown[1].second);
    // From the foot: a gap and a segment in the same colour, then segments of the same pitch up to a head in the
    // same colour again.
    const COLORREF ground = device.Pixel(shown[0].first, kFoot + 4);
    // Compares with the ground instead of a colour, so the shades between foot and head may
    // differ. Both pictures must have at least 48 rows.
    const auto lit = [ground](const std::vector<COLORREF>& pixels) {
        std::vector<bool> rows;
        for (std::size_t row = 0; row < 48; ++row)
            rows.push_back(pixels[row] != ground);
        return rows;
    };
    EXPECT_EQ(std::vector(music.begin(), music.begin() + 8), std::vector(recorder.begin(), recorder.begin() + 8));
    EXPECT_EQ(lit(music), lit(recorder));
    EXPECT_EQ(music[music.size() - 4], recorder[recorder.size() - 4]) << "the head of the bar";
}

} // namespace
} // namespace qv
