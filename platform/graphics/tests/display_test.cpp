/*
 * Shows overlays, changes modes and sends escapes, then checks what ComposeScreen, the pixel reads
 * and the status calls report. Expected pictures are rows of letters, one letter a pixel, which
 * OverlayOf turns into overlays and Composed reads back from a corner of the screen. The tests
 * share one screen and its settings, so the fixture paints it white before a test and afterwards
 * restores the mode, the main layer and the output type. Other settings outlive the test that
 * changes them.
 */
#include "platform/drivers/hardware.h"
#include "platform/graphics/display.h"
#include "platform/graphics/monitor.h"
#include "platform/graphics/overlay.h"
#include "platform/graphics/tests/pictures.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>

namespace qv::test {
namespace {

using namespace platform;

// Only a failing test takes this long, as a wait ends once its condition holds.
constexpr int kPatienceMs = 60'000;
constexpr DWORD kSizeFields = DM_PELSWIDTH | DM_PELSHEIGHT;

// Passes a value in and returns the escape's verdict: positive when done, negative when the value
// is refused.
int Set(DisplayEscape escape, DWORD value)
{
    return ExtEscape(escape, &value);
}

Rows Composed(SIZE corner)
{
    // The crop is a view into a temporary surface, which lives only until this statement ends.
    return Spelled(ComposeScreen().Pixels().Crop(RECT::Of(corner)));
}

Overlay OverlayOf(const Rows& rows, Layer layer = Layer::Pictures, PixelFormat format = PixelFormat::Rgb565)
{
    const Surface picture = Painted(rows);
    Overlay overlay(picture.Size(), format, layer);
    overlay.Present(picture.Pixels());
    return overlay;
}

class Display : public testing::Test {
    void SetUp() override { FillRect(DisplayDC(), RECT::Of(ScreenSize()), kWhite); }
    void TearDown() override
    {
        // Size and orientation go back together, since a test may have changed both. Overlays are
        // locals of the test bodies, so they are gone before this runs.
        ChangeDisplaySettingsEx({kSizeFields | DM_DISPLAYORIENTATION, kPanelSize.cx, kPanelSize.cy, DMDO_0});
        Set(ESC_HIDE_MAIN_LAYER, 0);
        Set(ESC_OUTPUT_TYPE, 0);
    }
};

TEST_F(Display, LayersKeepTheirOrderWhicheverIsShownLast)
{
    Overlay console = OverlayOf({"R."});
    Overlay picture = OverlayOf({"GG"}, Layer::Pictures, PixelFormat::Rgb24);
    Overlay camera = OverlayOf({"BBB"}, Layer::Camera);
    Overlay video = OverlayOf({"RRRR"}, Layer::Video);
    console.Show({.destination = {0, 0, 2, 1}, .key = ColorKey{}});
    picture.Show({.destination = {0, 0, 2, 1}});
    camera.Show({.destination = {0, 0, 3, 1}});
    video.Show({.destination = {0, 0, 4, 1}});
    // The camera lies above the main layer and the video below it, so the video's red at the
    // fourth pixel stays under white although it was shown last.
    EXPECT_EQ(Composed({5, 1}), Rows{"RGBWW"});
    // Reads the main layer alone, without the red overlay on top.
    EXPECT_EQ(GetPixel(DisplayDC(), 0, 0), kWhite);

    Set(ESC_HIDE_MAIN_LAYER, 1);
    EXPECT_EQ(Composed({5, 1}), Rows{"RGBR."});

    Set(ESC_TV_BACKGROUND, kGreen);
    Set(ESC_OUTPUT_TYPE, 3);
    picture.Hide();
    console = {};
    EXPECT_EQ(Composed({5, 1}), Rows{"BBBRG"});
}

TEST_F(Display, OverlaysAreKeyedCroppedScaledAndBlended)
{
    Overlay keyed({3, 1}, PixelFormat::Rgb565);
    // Both ends of the key are transparent. RGB565 reads 100 back as 99 and 200 as 206, outside
    // the range as written, so the ends must be rounded to the screen's format too.
    keyed.Show({.destination = {0, 0, 3, 1}, .key = ColorKey{RGB(100, 0, 0), RGB(200, 0, 0)}});
    SetPixel(keyed.Dc(), 0, 0, RGB(100, 0, 0));
    SetPixel(keyed.Dc(), 1, 0, RGB(200, 0, 0));
    SetPixel(keyed.Dc(), 2, 0, kRed);
    EXPECT_EQ(Composed({3, 1}), Rows{"WWR"});
    keyed.Hide();

    Overlay overlay = OverlayOf({"RG", "BR"});
    overlay.Show({.destination = {-2000, 1, 2, 9000}, .source = {1, 0, 2, 1}});
    EXPECT_EQ(Composed({3, 3}), (Rows{"WWW", "GGW", "GGW"}));
    // Without a destination the overlay fills the screen. Blue at 64/255 over white leaves red and
    // green at 255 - 64 = 191.
    overlay.Show({.source = {0, 1, 1, 2}, .alpha = 64});
    EXPECT_TRUE(IsNear(ColorAt(ComposeScreen().Pixels(), 799, 479), RGB(191, 191, 255), 1));
    EXPECT_FALSE(overlay.Show({.source = {2, 0, 3, 1}}));
}

TEST_F(Display, AYv12OverlayIsAlignedAndHasVBeforeU)
{
    Overlay overlay({4, 2}, PixelFormat::Yv12);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(overlay.Pixels().bits) % 65536, 0U);
    // Eight bytes of Y, two of V, two of U; a chroma byte serves two by two pixels. Red is Y 76, V
    // 255, U 85, so swapped planes would give another colour.
    const BYTE redThenBlue[] = {76, 76, 29, 29, 76, 76, 29, 29, 255, 107, 85, 255};
    std::ranges::copy(redThenBlue, overlay.Pixels().bits);
    overlay.Show({.destination = {0, 0, 4, 2}});
    EXPECT_TRUE(IsNear(ColorAt(ComposeScreen().Pixels(), 1, 1), kRed, 2));
    EXPECT_TRUE(IsNear(ColorAt(ComposeScreen().Pixels(), 2, 1), kBlue, 2));

    // The planes take 9 + 4 + 4 bytes. The corner pixel uses the last chroma samples, which
    // rounding 3 / 2 down would lose.
    const Surface odd({3, 3}, PixelFormat::Yv12);
    FillPixels(odd.Pixels(), RGB(30, 200, 90));
    EXPECT_TRUE(IsNear(ColorAt(odd.Pixels(), 2, 2), RGB(30, 200, 90), 2));
}

TEST_F(Display, OpaqueOverlaysScaleAsPicturesDoAndKeyedOnesAreCutAtTheScreensEdge)
{
    Set(ESC_HIDE_MAIN_LAYER, 1);
    constexpr SIZE kVideo{6, 4};
    Overlay video(kVideo, PixelFormat::Yv12, Layer::Video);
    // The default seed makes the noise the same on each run.
    std::generate_n(video.Pixels().bits, PictureBytes(kVideo, PixelFormat::Yv12), std::minstd_rand());
    for (const RECT& destination : {RECT{0, 0, 15, 10}, RECT{0, 0, 4, 3}}) {
        video.Show({.destination = destination});
        const Surface screen = ComposeScreen();
        const Surface scaled(destination.Size(), PixelFormat::Argb32);
        CopyPixels(scaled.Pixels(), video.Pixels());
        for (int i = 0; i < destination.Width() * destination.Height(); ++i) {
            const POINT at{i % destination.Width(), i / destination.Width()};
            ASSERT_TRUE(IsNear(ColorAt(screen.Pixels(), at.x, at.y), ColorAt(scaled.Pixels(), at.x, at.y), 1))
                << destination.Width() << " wide, at " << at.x << ", " << at.y;
        }
    }
    // Rows of chroma pairs read from an odd pixel.
    video.Show({.destination = {0, 0, 5, 4}, .source = {1, 0, 6, 4}});
    const Surface screen = ComposeScreen();
    // Nothing is scaled here, so the match is exact. Source pixel 1 is the second of its chroma
    // pair; starting with a whole pair would shift the chroma by a pixel.
    for (int i = 0; i < 5 * 4; ++i)
        ASSERT_EQ(ColorAt(screen.Pixels(), i % 5, i / 5), ColorAt(video.Pixels(), i % 5 + 1, i / 5)) << i;
    video.Hide();

    Set(ESC_HIDE_MAIN_LAYER, 0);
    Overlay console = OverlayOf({"RG.B"});
    console.Show({.destination = {-1, 0, 3, 1}, .key = ColorKey{}});
    EXPECT_EQ(Composed({4, 1}), Rows{"GWBW"});
}

TEST_F(Display, RotatesAndResizesWhileRunning)
{
    const DisplayDC dc;
    ShownWindow window({0, 0, 100, 100});
    int erases = 0;
    window.On(WM_ERASEBKGND, [&] { ++erases; });
    PumpMessages();

    // Only the orientation is named in dmFields, so the size is kept and merely turned. The
    // context made earlier must reach the new last pixel.
    ASSERT_EQ(ChangeDisplaySettingsEx({.dmFields = DM_DISPLAYORIENTATION, .dmDisplayOrientation = DMDO_270}), 0);
    EXPECT_EQ(ScreenSize().cy, 800);
    SetPixel(dc, 479, 799, kRed);
    EXPECT_EQ(ColorAt(ComposeScreen().Pixels(), 479, 799), kRed);
    PumpMessages();
    EXPECT_EQ(erases, 2);

    // The size is given unturned: 1280 by 720 at DMDO_270 composes as 720 by 1280. The refused
    // modes below must leave it so.
    ASSERT_EQ(ChangeDisplaySettingsEx({kSizeFields, 1280, 720}), 0);
    for (const DEVMODE bad : {DEVMODE{kSizeFields, 1280, 721}, {kSizeFields, 0, 480}, {DM_DISPLAYORIENTATION, 0, 0, 3}})
        EXPECT_EQ(ChangeDisplaySettingsEx(bad), DISP_CHANGE_BADMODE);
    EXPECT_EQ(ComposeScreen().Size(), (SIZE{720, 1280}));
}

TEST_F(Display, AnswersEscapes)
{
    DWORD value = 0;
    EXPECT_GT(Set(ESC_LCD_BACKLIGHT, 40), 0);
    // The refused 101 must not replace the 40 that is read back next.
    EXPECT_LT(Set(ESC_LCD_BACKLIGHT, 101), 0);
    EXPECT_GT(ExtEscape(ESC_LCD_BACKLIGHT, nullptr, &value), 0);
    EXPECT_EQ(value, 40U);

    EXPECT_GT(Set(ESC_OUTPUT_TYPE, 2), 0);
    EXPECT_LT(Set(ESC_OUTPUT_TYPE, 7), 0);
    EXPECT_EQ(GetDisplayStatus().output, DisplayOutput::Tv);
    SetPort(Port::Hdmi, 1);
    EXPECT_GT(ExtEscape(ESC_HDMI_STATE, nullptr, &value), 0);
    EXPECT_EQ(value, 1U);

    const Overlay buffer({8, 8}, PixelFormat::Rgb565);
    const DWORD inside = PhysicalAddress(buffer.Pixels().bits), outside = 16;
    EXPECT_GT(ExtEscape(ESC_PHYSICAL_ADDRESS, &inside, &value), 0);
    EXPECT_EQ(value, inside);
    EXPECT_LT(ExtEscape(ESC_PHYSICAL_ADDRESS, &outside, &value), 0);
    EXPECT_EQ(ExtEscape(12345, &inside), 0);
}

TEST_F(Display, TheImageScalingEngineRunsOnlyWithItsBufferAndScalesTheLayerItServes)
{
    Overlay picture({8, 8}, PixelFormat::Yv12), console({8, 8}, PixelFormat::Rgb565, Layer::Controls);
    // Shows both anew under the current settings. Without a destination they are stretched to the
    // whole screen, so either would need scaling.
    const auto scaledShows = [&] {
        picture.Show({});
        console.Show({});
        return GetDisplayStatus().scaledOverlays;
    };
    EXPECT_LT(Set(ESC_ENABLE_SCALER, 1), 0) << "not without its buffer";
    EXPECT_LT(Set(ESC_SCALER_BUFFER, 1), 0);
    EXPECT_LT(Set(ESC_VIDEO_LAYER_INDEX, 4), 0);
    ASSERT_GT(Set(ESC_VIDEO_LAYER_INDEX, DWORD(Layer::Pictures)), 0);
    ASSERT_GT(Set(ESC_SCALER_BUFFER, 2), 0);
    EXPECT_TRUE(GetDisplayStatus().scalerBuffer);
    EXPECT_EQ(scaledShows(), 0) << "the engine is off";
    ASSERT_GT(Set(ESC_ENABLE_SCALER, 1), 0);
    EXPECT_EQ(scaledShows(), 1) << "only the picture's layer";
    DWORD value = 0;
    EXPECT_GT(ExtEscape(ESC_ENABLE_SCALER, nullptr, &value), 0);
    EXPECT_EQ(value, 1U);

    // Taking the buffer back switches the engine off.
    ASSERT_GT(Set(ESC_SCALER_BUFFER, 0), 0);
    EXPECT_FALSE(GetDisplayStatus().scalerBuffer);
    EXPECT_EQ(scaledShows(), 0);
    // The fixture does not reset the layer index.
    Set(ESC_VIDEO_LAYER_INDEX, 0);
}

TEST_F(Display, WakesItsWatcherForWhatCanBeSeen)
{
    Overlay overlay({8, 8}, PixelFormat::Rgb565);
    // The order matters: the overlay must be shown before drawing on it can be seen, and the fifth
    // change destroys it.
    const std::function<void()> changes[] = {
        [] { SetPixel(DisplayDC(), 0, 0, kRed); },
        [&] { overlay.Show({}); },
        [&] { SetPixel(overlay.Dc(), 0, 0, kRed); },
        [&] { overlay.Changed(); },
        [&] { overlay = {}; },
        [] { Set(ESC_LCD_BACKLIGHT, 50); },
    };
    for (const auto& change : changes) {
        // Read before the thread starts, so that a change made before the wait begins still ends
        // it. The jthread joins at the end of the round, which keeps the changes apart.
        const DWORD seen = DisplayChangeCount();
        const std::jthread program(change);
        EXPECT_TRUE(DisplayChanges().WaitUntil([seen] { return DisplayChangeCount() != seen; }, kPatienceMs));
    }

    const DWORD seen = DisplayChangeCount();
    SetPixel(Surface({1, 1}).Dc(), 0, 0, kRed);
    GetPixel(DisplayDC(), 0, 0);
    ComposeScreen();
    EXPECT_EQ(DisplayChangeCount(), seen);
}

TEST_F(Display, AFilmMovingOnInAShownOverlayIsNoChangeThatTheStillScreenWaitsFor)
{
    Overlay film({8, 8}, PixelFormat::Rgb565);
    const Surface picture({8, 8});
    DWORD still = StillChangeCount();
    film.Present(picture.Pixels());
    film.Show({});
    EXPECT_NE(StillChangeCount(), still) << "the film comes up";

    // A player puts each picture in and shows the overlay again where it stands.
    still = StillChangeCount();
    const DWORD all = DisplayChangeCount();
    // Present and Show make ten calls here, yet the count may rise by five only.
    for (int frame = 0; frame < 5; ++frame) {
        film.Present(picture.Pixels());
        film.Show({});
    }
    EXPECT_EQ(StillChangeCount(), still) << "the film moves on";
    EXPECT_EQ(DisplayChangeCount(), all + 5) << "a watcher of the screen sees each picture once";

    film.Show({.destination = {0, 0, 4, 4}});
    EXPECT_NE(StillChangeCount(), still) << "the film is moved";
}

TEST_F(Display, AProgramKilledWhileItDrawsLeavesNoOverlayAndNoLock)
{
    for (int round = 0; round < 10; ++round) {
        // An earlier round's text would otherwise end the wait before the new painter draws.
        TakeDrawnTexts();
        const UniqueHandle painter(OpenProcess(CreateHostProcess(QV_PAINTER)));
        ASSERT_TRUE(WaitForDrawnText("painting", kPatienceMs));
        ASSERT_EQ(GetDisplayStatus().shownOverlays, 1);
        ASSERT_TRUE(TerminateProcess(painter.get()));
        // A lock left behind would hold this call up, and an overlay left behind could cover the
        // green.
        SetPixel(DisplayDC(), 0, 0, kGreen);
        ASSERT_EQ(Composed({1, 1}), Rows{"G"});
    }
}

} // namespace
} // namespace qv::test
