#include "core/frame/sys_busy.h"

#include "core/frame/images.h"
#include "core/graphics/mem_hdc.h"
#include "core/testing/core_test.h"

namespace {

constexpr RECT kMiddle{340, 180, 460, 300};

class SysBusy : public qv::CoreTest {
protected:
    CQV_SysBusy busy;
};

TEST_F(SysBusy, TurnsUntilItIsEndedAndPutsTheScreenBack)
{
    FillRect(qv::WindowDC(Window()), {0, 0, 400, 480}, RGB(248, 240, 224));
    const auto before = Pixels(kMiddle);
    for (const bool fromScreen : {false, true}) {
        if (fromScreen)
            busy.NotUseParentBkgnd();
        ASSERT_TRUE(busy.Start(Window(), 0));
        std::set<std::vector<COLORREF>> looks;
        EXPECT_TRUE(qv::PumpUntil([&] { return looks.insert(Pixels(kMiddle)), looks.size() > 3; }));
        Screenshot("busy");
        busy.End();
        EXPECT_FALSE(busy.IsPlaying());
        EXPECT_TRUE(Pixels(kMiddle) == before);
    }
}

TEST_F(SysBusy, DrawsNothingForQuickWorkAndMayStayInALentContext)
{
    CQV_MemHDC overlay;
    ASSERT_TRUE(overlay.Create(64, 64));
    std::atomic<int> drawings = 0;
    busy.RegisterHdcCBFunc([&] { return overlay.GetHdc(); }, [&](HDC) { ++drawings; });
    busy.RecoverBkgnd(false);
    SYSBUSY_ADVPM look{overlay.Bounds(), g_pCoreUI->SYSBUSY.FRAME_NUM, Core_GetCallbacks().hResModule, IMG_SYSBUSY};

    ASSERT_TRUE(busy.Start(Window(), 3'600'000, false, &look));
    busy.End();
    EXPECT_EQ(drawings, 0);

    ASSERT_TRUE(busy.Start(Window(), 0, false, &look));
    EXPECT_TRUE(qv::PumpUntil([&] { return drawings > 1; }));
    busy.End();
    EXPECT_NE(GetPixel(overlay.GetHdc(), 32, 32), 0u);

    EXPECT_FALSE(busy.Start(0, 0));
    look.frameCount = 0;
    EXPECT_FALSE(busy.Start(Window(), 0, false, &look));
}

} // namespace
