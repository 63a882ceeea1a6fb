#include "core/picture/pic_disp.h"

#include "core/graphics/tests/support.h"
#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "platform/graphics/monitor.h"
#include "platform/kernel/clock.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr UINT kNotify = WM_APP;
constexpr int kPageCount = 10;
constexpr SIZE kPage{96, 192}; // fitted, 240 x 480
constexpr POINT kMiddle{400, 240};
constexpr COLORREF kFooter = RGB(255, 255, 255);

COLORREF PageColor(int number)
{
    return qv::ScreenColor(RGB(static_cast<BYTE>(40 + 16 * number), 0, 0));
}

COLORREF ScreenAt(POINT point)
{
    return qv::ColorAt(qv::platform::ComposeScreen().Pixels(), point.x, point.y);
}

// A reader whose pages are plain but for a white footer, and can be made slow or faulty.
class PicDisp : public testing::Test, public qv::test::ShownWindow {
protected:
    using Notice = std::pair<WPARAM, LPARAM>;

    PicDisp()
    {
        auto& gesture = g_pCoreUI->GESTURE;
        gesture.DRAG_MIN_OFFSET = {8, 8};
        gesture.DRAG_SPEED_DES = {40, 40};
        gesture.DRAG_PIXEL_DIV = {60, 60};
        gesture.DRAG_MAX_SPEED = {3000, 3000};

        On(kNotify, [this](WPARAM code, LPARAM value) { m_notices.emplace_back(code, value); });
        EXPECT_TRUE(
            m_display.Init(m_hWnd, {.displaySize = qv::ScreenSize(), .zoomStepPercent = 100, .switchFrames = 2}));
        m_display.AttachMessage(kNotify);
        m_display.SetPicCount(kPageCount);
        m_display.SetDecodeFunc([this](const PIC_DECODE_JOB& job) { return Decode(job); });
    }

    bool PreTranslateMessage(MSG& msg) override { return m_display.PreTranslateMessage(msg); }

    bool Decode(const PIC_DECODE_JOB& job)
    {
        ++m_started[job.number];
        while (m_stalled == job.number && !job.stop)
            Sleep(1);
        if (job.stop || m_faulty == job.number)
            return false;
        EXPECT_TRUE(job.overlay.Init(job.window, m_page.cx, m_page.cy));
        job.overlay.Clean(PageColor(job.number));
        return job.overlay.FillRect({0, m_page.cy - 16, m_page.cx, m_page.cy}, kFooter);
    }

    bool Started(int number)
    {
        return qv::PumpUntil([&] { return m_started[number] > 0; });
    }
    bool Arrives(int number)
    {
        return qv::PumpUntil([&] { return m_display.GetCurrentPic() == number; });
    }
    std::vector<Notice> Notices()
    {
        qv::PumpMessages();
        return std::exchange(m_notices, {});
    }
    bool Pen(UINT message, POINT point)
    {
        return m_display.PreTranslateMessage({m_hWnd, message, 0, LParamFromPoint(point)});
    }
    void Pull(POINT by)
    {
        Pen(WM_LBUTTONDOWN, kMiddle);
        Pen(WM_MOUSEMOVE, kMiddle + by);
    }

    std::array<std::atomic<int>, kPageCount> m_started{};
    std::atomic<int> m_stalled = -1;
    std::atomic<int> m_faulty = -1;
    SIZE m_page = kPage;
    std::vector<Notice> m_notices;
    CQV_PicDisp m_display;
};

TEST_F(PicDisp, ShowsAPageFittedAndTurnsToAPrefetchedOneAtOnce)
{
    ASSERT_TRUE(m_display.StartDecode(4));
    EXPECT_EQ(ScreenAt({281, 1}), PageColor(4));
    EXPECT_NE(ScreenAt({278, 1}), PageColor(4));
    EXPECT_EQ(ScreenAt({518, 478}), kFooter);

    ASSERT_TRUE(Started(3)); // the next page comes first, so that one is done
    EXPECT_TRUE(m_display.DispSpecificPic(5));
    EXPECT_EQ(ScreenAt(kMiddle), PageColor(5));
    EXPECT_EQ(qv::platform::GetDisplayStatus().shownOverlays, 1);
    EXPECT_EQ(Notices(), std::vector<Notice>{});
    EXPECT_EQ(m_started[5], 1);
    EXPECT_FALSE(m_display.DispSpecificPic(kPageCount));
}

TEST_F(PicDisp, APageAPixelOrTwoShortOfTheScreenFillsItWhole)
{
    // Fitted to the width, 400 x 239 would be 478 rows high: the first and the last row would stay bare.
    m_page = {400, 239};
    ASSERT_TRUE(m_display.StartDecode(2));
    EXPECT_EQ(ScreenAt({400, 0}), PageColor(2));
    EXPECT_EQ(ScreenAt({400, 479}), kFooter);
    EXPECT_EQ(ScreenAt({0, 240}), PageColor(2));
    EXPECT_EQ(ScreenAt({799, 240}), PageColor(2));
}

TEST_F(PicDisp, KeepsThePageOnShowWhileAnotherIsAwaited)
{
    m_stalled = 1;
    m_display.StartDecode(0);
    ASSERT_TRUE(Started(1));

    EXPECT_TRUE(m_display.DispSpecificPic(1));
    EXPECT_FALSE(m_display.DispSpecificPic(2));
    EXPECT_EQ(Notices(), (std::vector<Notice>{{PICDISP_NOTIFY_DECODING, 0}, {PICDISP_NOTIFY_BUSY, 0}}));
    EXPECT_FALSE(m_display.CheckBkgndDecode());
    EXPECT_EQ(ScreenAt(kMiddle), PageColor(0));

    m_stalled = -1;
    ASSERT_TRUE(Arrives(1));
    EXPECT_TRUE(m_display.CheckBkgndDecode());
    EXPECT_EQ(ScreenAt(kMiddle), PageColor(1));
}

TEST_F(PicDisp, AbandonsASlowNeighbourForAJumpAndWhenItCloses)
{
    m_stalled = 1;
    m_display.StartDecode(0);
    ASSERT_TRUE(Started(1));
    m_display.DispSpecificPic(2);
    ASSERT_TRUE(Arrives(2));

    ASSERT_TRUE(qv::PumpUntil([&] { return m_started[1] == 2; }));
    m_display.UnInit();
    EXPECT_EQ(qv::platform::GetDisplayStatus().shownOverlays, 0);
}

TEST_F(PicDisp, StopsWaitingForAFailedPageAndTriesItAgainWhenAsked)
{
    m_faulty = 7;
    m_display.StartDecode(0);
    m_display.DispSpecificPic(7);
    ASSERT_TRUE(Arrives(7));
    EXPECT_EQ(qv::platform::GetDisplayStatus().shownOverlays, 0);
    ASSERT_TRUE(Started(6));
    EXPECT_EQ(m_started[7], 1);

    m_faulty = -1;
    m_display.DispSpecificPic(7);
    ASSERT_TRUE(qv::PumpUntil([&] { return m_display.CheckBkgndDecode(); }));
    EXPECT_EQ(ScreenAt(kMiddle), PageColor(7));
}

TEST_F(PicDisp, TurnsByALongPullButLeavesTapsAlone)
{
    m_display.StartDecode(0);
    EXPECT_FALSE(Pen(WM_LBUTTONDOWN, kMiddle) || Pen(WM_LBUTTONUP, kMiddle + POINT{3, 3}));

    for (const POINT fruitless : {POINT{-40, 0}, POINT{300, 0}}) { // too short; before the first page
        Pull(fruitless);
        EXPECT_TRUE(Pen(WM_LBUTTONUP, kMiddle + fruitless));
        EXPECT_EQ(ScreenAt({281, 1}), PageColor(0));
        EXPECT_EQ(Notices(), (std::vector<Notice>{{PICDISP_NOTIFY_HIDE_CONSOLE, 0}}));
    }

    Pull({-390, 0});
    EXPECT_TRUE(qv::PumpUntil([] { return ScreenAt({790, 240}) == PageColor(1); }));
    EXPECT_EQ(ScreenAt({10, 240}), PageColor(0));
    Pen(WM_LBUTTONUP, kMiddle + POINT{-390, 0});
    EXPECT_EQ(Notices().back(), Notice(PICDISP_NOTIFY_PIC_CHANGED, 1));
    EXPECT_EQ(ScreenAt(kMiddle), PageColor(1));
}

TEST_F(PicDisp, ZoomsWithinItsLimitsPansToTheEdgeAndStartsTheNextPageAtItsTop)
{
    constexpr POINT kBottom{400, 478};
    m_display.StartDecode(0);
    EXPECT_FALSE(m_display.ChgZoomStepVal(-1));
    EXPECT_TRUE(m_display.ChgZoomStepVal(99));
    EXPECT_EQ(m_display.GetZoomStep(), 7);
    m_display.ChgZoomStepVal(-6);
    EXPECT_EQ(ScreenAt(kBottom), PageColor(0));

    for (int held = 1; held < 20; ++held)
        m_display.PreTranslateMessage({m_hWnd, WM_KEYDOWN, APP_KEY_DOWN, held});
    EXPECT_EQ(ScreenAt(kBottom), kFooter);

    m_display.DispSpecificPic(1);
    ASSERT_TRUE(Arrives(1));
    EXPECT_EQ(ScreenAt(kBottom), PageColor(1));

    // A quick stroke of 30 pixels carries on through the other 450.
    CQV_Gesture::AddTouchDownPoint(kMiddle, 1000);
    CQV_Gesture::AddTouchMovePoint(kMiddle + POINT{0, -15}, 1005);
    CQV_Gesture::AddTouchUpPoint(kMiddle + POINT{0, -30}, 1010);
    Pull({0, -15});
    Pen(WM_LBUTTONUP, kMiddle + POINT{0, -30});
    EXPECT_TRUE(qv::PumpUntil([&] { return ScreenAt(kBottom) == kFooter; }));
}

TEST_F(PicDisp, APageStartsBelowTheTopBarAndItsFootCanBePulledAboveTheBottomOne)
{
    constexpr int kTopBar = 96, kBottomBar = 72;
    ASSERT_TRUE(m_display.Init(m_hWnd, {.displaySize = qv::ScreenSize(),
                                        .zoomStepPercent = 100,
                                        .switchFrames = 2,
                                        .insetTop = kTopBar,
                                        .insetBottom = kBottomBar}));
    ASSERT_TRUE(m_display.StartDecode(3));
    EXPECT_EQ(ScreenAt({400, kTopBar}), PageColor(3));
    EXPECT_NE(ScreenAt({400, kTopBar - 1}), PageColor(3));
    EXPECT_EQ(ScreenAt({400, 479}), PageColor(3)); // no larger for the bars

    for (int held = 1; held < 20; ++held)
        m_display.PreTranslateMessage({m_hWnd, WM_KEYDOWN, APP_KEY_DOWN, held});
    EXPECT_EQ(ScreenAt({400, 480 - kBottomBar - 1}), kFooter);
    EXPECT_NE(ScreenAt({400, 480 - kBottomBar}), kFooter);

    // The next page starts at its top again; one short enough to fit between the bars stands in the middle.
    m_page = {400, 100}; // fitted, 800 x 200; page 7 is not decoded ahead
    m_display.DispSpecificPic(7);
    ASSERT_TRUE(Arrives(7));
    const int top = kTopBar + (480 - kTopBar - kBottomBar - 200) / 2;
    EXPECT_EQ(ScreenAt({400, top}), PageColor(7));
    EXPECT_NE(ScreenAt({400, top - 1}), PageColor(7));
    EXPECT_EQ(ScreenAt({400, top + 199}), kFooter);

    EXPECT_FALSE(m_display.Init(m_hWnd, {.displaySize = qv::ScreenSize(), .insetTop = 240, .insetBottom = 240}));
}

} // namespace
