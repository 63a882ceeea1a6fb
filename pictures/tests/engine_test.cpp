// The viewer's display engine in the test's own process: what it keeps decoded and what it shows.
#include "apppub/pub/hardware/device_api.h"
#include "apppub/testing/app_test.h"
#include "pictures/pic_osd_disp.h"
#include "pictures/pic_turn.h"
#include "platform/graphics/monitor.h"
#include "platform/text/format.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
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
