// The viewer's display engine in the test's own process: what it keeps decoded and what it shows.
#include "apppub/pub/app_config.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/testing/app_test.h"
#include "core/graphics/ibitmap.h"
#include "pictures/display/pic_osd_disp.h"
#include "pictures/display/pic_turn.h"
#include "platform/graphics/display_state.h"
#include "platform/graphics/monitor.h"
#include "platform/kernel/process.h"
#include "platform/text/format.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

namespace {

constexpr SIZE kScreen{800, 480};

class Engine : public qv::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        device.Put("NandFlash/P/");
        Make("color=c=red:s=200x100", "red.png");
        Make("color=c=blue:s=1600x960", "blue.png");
        Make("testsrc=size=96x64:rate=3", "moving.gif", 3);
        // Blue on the left, red on the right.
        Make("color=c=red:s=200x100,drawbox=x=0:y=0:w=100:h=100:color=blue:t=fill", "halves.png");
        device.Put("NandFlash/P/bad.png", "no picture at all");
        ASSERT_TRUE(m_window.CreateWindow(RECT::Of(kScreen)));
        m_window.ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_engine.Create(m_window.GetSafeHwnd(), kScreen));
    }

    void Make(std::string_view source, std::string_view name, int frames = 1)
    {
        const std::string command = qv::Format("ffmpeg -v error -y -f lavfi -i %s -frames:v %d '%s'", source, frames,
                                               device.HostPath("NandFlash/P/" + std::string(name)));
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    static COLORREF ScreenAt(POINT point)
    {
        const qv::Surface screen = qv::platform::ComposeScreen();
        return qv::ColorAt(screen.Pixels(), point.x, point.y);
    }

    /// The format of this process's picture overlay on screen, when it lies on a 64 KB page of its own.
    static std::optional<qv::PixelFormat> ShownPicture()
    {
        auto& display = qv::platform::Display();
        const std::lock_guard lock(display.mutex);
        for (const auto& slot : display.overlays)
            if (slot.owner == GetCurrentProcessId() && slot.shown
                && reinterpret_cast<std::uintptr_t>(slot.pixels.bits) % 0x10000 == 0)
                return slot.pixels.format;
        return std::nullopt;
    }

    CWnd m_window;
    CQV_PicOsdDisp m_engine;
};

constexpr std::u16string_view kRed = u"\\NandFlash\\P\\red.png";
constexpr std::u16string_view kBlue = u"\\NandFlash\\P\\blue.png";

} // namespace

TEST_F(Engine, ShowsThePictureAndKeepsTheNextOneDecodedBehindIt)
{
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kRed, kBlue));
    EXPECT_EQ(m_engine.FullSize().cx, 200);
    EXPECT_EQ(m_engine.DecodedSize().cx, 200) << "a small picture is never enlarged";
    EXPECT_GT(GetRValue(ScreenAt({400, 240})), 200);
    EXPECT_EQ(GetBValue(ScreenAt({200, 240})), 0) << "beside the picture the screen shows through";
    ASSERT_TRUE(m_engine.WaitBkgndDecoder());
    EXPECT_TRUE(m_engine.IsPrefetched(kBlue));

    // The prefetched one comes from the cache, fitted to the screen; without a next one the cache is empty.
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kBlue, u""));
    EXPECT_EQ(m_engine.FullSize().cx, 1600);
    EXPECT_GT(GetBValue(ScreenAt({10, 240})), 200);
    EXPECT_FALSE(m_engine.IsPrefetched(kRed));

    // The same picture again changes nothing but the next one.
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kBlue, kRed));
    ASSERT_TRUE(m_engine.WaitBkgndDecoder());
    EXPECT_TRUE(m_engine.IsPrefetched(kRed));
}

TEST_F(Engine, AFileThatIsNoPictureIsNotShownAndHasNoSize)
{
    EXPECT_FALSE(m_engine.DecodeAndShowPic(u"\\NandFlash\\P\\bad.png", kRed));
    EXPECT_EQ(m_engine.FullSize().cx, 0);
    ASSERT_TRUE(m_engine.WaitBkgndDecoder());
    EXPECT_TRUE(m_engine.IsPrefetched(kRed));
    EXPECT_TRUE(m_engine.DecodeAndShowPic(kRed, u""));
}

TEST_F(Engine, AnAnimationCyclesThroughItsFramesWhileTheWorkerPreparesTheNext)
{
    ASSERT_TRUE(m_engine.DecodeAndShowPic(u"\\NandFlash\\P\\moving.gif", u""));
    EXPECT_EQ(m_engine.FrameCount(), 3);
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(m_engine.WaitBkgndDecoder());
        EXPECT_TRUE(m_engine.ShowNextFrame()) << step;
    }
    // A still picture after it has no frames to show.
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kRed, u""));
    EXPECT_FALSE(m_engine.ShowNextFrame());
}

TEST_F(Engine, MirrorsEveryPictureAndTurnsTheOneOnScreenUntilTheNext)
{
    constexpr std::u16string_view kHalves = u"\\NandFlash\\P\\halves.png";
    const auto blueAt = [](POINT point) { return GetBValue(ScreenAt(point)) > 200; };
    const auto redAt = [](POINT point) { return GetRValue(ScreenAt(point)) > 200; };

    // The picture lies in the middle of the screen, from 300 to 500 across and 190 to 290 down.
    m_engine.SetMirror(PIC_MIRROR_HORIZONTAL);
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kHalves, kRed));
    EXPECT_TRUE(redAt({350, 240}));
    EXPECT_TRUE(blueAt({450, 240}));

    m_engine.SetMirror(PIC_MIRROR_NONE);
    ASSERT_TRUE(m_engine.TurnPic(1));
    EXPECT_EQ(m_engine.DecodedSize(), (SIZE{100, 200}));
    EXPECT_EQ(m_engine.FullSize(), (SIZE{200, 100})) << "the file's own size stays";
    EXPECT_TRUE(blueAt({400, 180})) << "a clockwise turn takes the left side to the top";
    EXPECT_TRUE(redAt({400, 300}));
    ASSERT_TRUE(m_engine.TurnPic(-1));
    EXPECT_EQ(m_engine.Quarters(), 3);
    EXPECT_TRUE(redAt({400, 180}));
    EXPECT_TRUE(blueAt({400, 300}));

    // The next picture comes as it is, and so does this one when it comes back.
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kRed, kHalves));
    EXPECT_EQ(m_engine.Quarters(), 0);
    ASSERT_TRUE(m_engine.WaitBkgndDecoder());
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kHalves, u""));
    EXPECT_EQ(m_engine.DecodedSize(), (SIZE{200, 100}));
    EXPECT_TRUE(blueAt({350, 240}));

    // An animation is not turned.
    ASSERT_TRUE(m_engine.DecodeAndShowPic(u"\\NandFlash\\P\\moving.gif", u""));
    EXPECT_FALSE(m_engine.TurnPic(1));
}

TEST_F(Engine, AFadeLetsTheBackgroundThroughOnlyWhileItPlays)
{
    // The viewer hides the main layer, so that its pictures stand on the overlay alone.
    CQV_DeviceAPI::HideMainOsd(true);
    m_engine.SetSlide(SLIDE_TYPE_FADE, SLIDE_DIR_NONE, 1);
    std::atomic<bool> done = false, layerSeen = false;
    std::thread watcher([&] {
        while (!done)
            layerSeen = layerSeen || !CQV_DeviceAPI::MainOsdIsHiden();
    });
    const bool shown = m_engine.DecodeAndShowPic(kRed, u"");
    done = true;
    watcher.join();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(layerSeen) << "the picture fades in over the background";
    EXPECT_TRUE(CQV_DeviceAPI::MainOsdIsHiden());
}

TEST_F(Engine, AJpegGoesStraightIntoAYuvOverlayAndWhatTheJpegEngineRefusesThroughTheImagingDecoder)
{
    Make("color=c=green:s=3000x300", "wide.jpg");
    device.Put("NandFlash/P/png.jpg", device.Read("NandFlash/P/red.png"));
    constexpr std::u16string_view kWide = u"\\NandFlash\\P\\wide.jpg";

    // A reduction beyond the engine's 1/255 stops there: 3000 / 255 is 11 across, then a whole block.
    g_AppConfig.PICBRW.MAX_DECODED_SIZE = {10, 10};
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kWide, u""));
    EXPECT_EQ(m_engine.FrameCount(), 0) << "decoded by the JPEG engine";
    EXPECT_EQ(m_engine.DecodedSize(), (SIZE{16, 8}));
    EXPECT_EQ(m_engine.FullSize(), (SIZE{3000, 300}));
    EXPECT_EQ(ShownPicture(), qv::PixelFormat::Yv12);
    EXPECT_GT(GetGValue(ScreenAt({400, 240})), 100);

    g_AppConfig.PICBRW.MAX_DECODED_SIZE = {800, 480};
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kWide, u""));
    ASSERT_TRUE(m_engine.DecodeAndShowPic(u"\\NandFlash\\P\\png.jpg", u""));
    EXPECT_EQ(m_engine.FrameCount(), 1);
    EXPECT_EQ(ShownPicture(), qv::PixelFormat::Rgb24);
    EXPECT_GT(GetRValue(ScreenAt({400, 240})), 200);

    // The JPEG engine cannot mirror, so a mirrored JPEG takes the other way.
    m_engine.SetMirror(PIC_MIRROR_HORIZONTAL);
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kWide, u""));
    EXPECT_EQ(m_engine.FrameCount(), 1);
    EXPECT_EQ(m_engine.DecodedSize(), (SIZE{800, 80}));
}

TEST_F(Engine, TheLastEffectByteSaysWhichShowsGoThroughTheImageScalingEngine)
{
    EXPECT_TRUE(qv::platform::GetDisplayStatus().scalerBuffer) << "given when the engine is made";
    const struct {
        std::u16string_view picture;
        BYTE mode;
        bool scaled;
    } cases[] = {
        {kRed, 0, false},
        {kRed, 1, true},
        {u"\\NandFlash\\P\\moving.gif", 1, false}, // an animation that the overlay scaler alone can shrink
        {u"\\NandFlash\\P\\moving.gif", 2, true},
    };
    for (const auto& [picture, mode, scaled] : cases) {
        g_AppConfig.PICBRW.EFFECT_FLAG[3] = mode;
        ASSERT_TRUE(m_engine.DecodeAndShowPic(picture, u""));
        EXPECT_EQ(qv::platform::GetDisplayStatus().scaledOverlays, scaled ? 1 : 0) << int(mode);
        m_engine.HidePic();
        ASSERT_TRUE(m_engine.DecodeAndShowPic(kBlue, u""));
    }
    // Zoomed shows of a still picture too.
    g_AppConfig.PICBRW.EFFECT_FLAG[3] = 1;
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kRed, u""));
    ASSERT_TRUE(m_engine.ShowZoomedPic(10));
    EXPECT_EQ(qv::platform::GetDisplayStatus().scaledOverlays, 1);

    {
        const CQV_PicOsdDisp other;
    }
    EXPECT_FALSE(qv::platform::GetDisplayStatus().scalerBuffer) << "taken back when an engine goes";
}

TEST_F(Engine, AnAlphaBitmapLargerThanTheDecodedSizeIsScaledWhole)
{
    // Blue on the left half, red on the right: cut to the box, it would be blue alone.
    Make("color=c=red:s=400x100,drawbox=x=0:y=0:w=200:h=100:color=blue:t=fill", "wide.png");
    CQV_IBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmapDataFromFile(u"\\NandFlash\\P\\wide.png"));
    ASSERT_TRUE(bitmap.SaveToFile(u"\\NandFlash\\P\\wide.ABM"));
    g_AppConfig.PICBRW.MAX_DECODED_SIZE = {100, 100};
    ASSERT_TRUE(m_engine.DecodeAndShowPic(u"\\NandFlash\\P\\wide.ABM", u""));
    EXPECT_EQ(m_engine.DecodedSize(), (SIZE{100, 25}));
    EXPECT_EQ(m_engine.FullSize(), (SIZE{400, 100}));
    EXPECT_GT(GetBValue(ScreenAt({370, 240})), 200);
    EXPECT_GT(GetRValue(ScreenAt({430, 240})), 200);
}

TEST_F(Engine, APictureThatFailedIsNeitherShownNorReportedShownFromEitherSlot)
{
    constexpr std::u16string_view kBad = u"\\NandFlash\\P\\bad.png";
    // The red picture's slot is handed to the bad file, and still holds red pixels when it fails.
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kRed, kBlue));
    ASSERT_TRUE(m_engine.WaitBkgndDecoder());
    ASSERT_TRUE(m_engine.DecodeAndShowPic(kBlue, kBad));
    ASSERT_TRUE(m_engine.WaitBkgndDecoder());
    m_engine.HidePic();
    EXPECT_FALSE(m_engine.DecodeAndShowPic(kBad, u"")) << "from the cache";
    EXPECT_FALSE(m_engine.DecodeAndShowPic(kBad, u"")) << "once more, on screen already";
    EXPECT_EQ(GetRValue(ScreenAt({400, 240})), 0);
    EXPECT_EQ(ShownPicture(), std::nullopt);
}
