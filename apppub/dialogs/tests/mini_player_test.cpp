/*
 * Works the small player bar and checks its texts, the commands it sends to the player's window,
 * and what it draws into a given picture. There is no second thread: Touch sends pen events and
 * pumps the messages itself, Desktop hands each message to the bar, and the hidden listener
 * collects the commands. UpdateCurPlyState decides what the bar shows and which touches count, so
 * the tests call it before touching anything.
 */
#include "apppub/dialogs/mini_player.h"
#include "apppub/testing/app_test.h"
#include "core/graphics/mem_hdc.h"
#include "core/state/core_ui.h"

using testing::Contains;
using testing::ElementsAre;
using Heard = qv::Listener::Heard;

class MiniPlayer : public qv::AppTest {
protected:
    // The bar gets its touches and long-press ticks through this hook; without it the window would
    // keep them to itself.
    struct Desktop : CWnd {
        bool PreTranslateMessage(MSG& msg) override { return bar.PreTranslateMessage(msg); }
        CQV_MiniPlayer bar;
    };

    // Screen points for a bar moved to (100, 200). Taking that off, kPrev is (20, 20) in the first
    // button, kPlay (70, 20), kNext (120, 20), and kTime (200, 35) in the time's rectangle.
    static constexpr POINT kPrev{120, 220}, kPlay{170, 220}, kNext{220, 220}, kTime{300, 235};

    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(desktop.CreateWindow(g_PubUI.LCD.RECT));
        desktop.ShowWindow(SW_SHOW);
        ASSERT_TRUE(bar.Create(desktop.GetSafeHwnd(), {.rect = RECT::At(0, 0, 400, 48),
                                                       .prevRect = RECT::At(0, 0, 48, 48),
                                                       .playRect = RECT::At(48, 0, 48, 48),
                                                       .nextRect = RECT::At(96, 0, 48, 48),
                                                       .nameRect = RECT::At(160, 0, 200, 24),
                                                       .timeRect = RECT::At(160, 24, 200, 24),
                                                       .textColor = RGB(255, 255, 255)}));
        bar.AttachMessage(WM_APP);
        bar.MoveTo(100, 200);
    }

    // A hold is made of posted ticks, so no real time has to pass. The seeking state is read after
    // the ticks are pumped and before the pen goes up, since the release ends the seek.
    void Touch(POINT point, int ticks = 0)
    {
        device.Pen("down", point.x, point.y);
        qv::PumpMessages();
        for (int tick = 0; tick < ticks; ++tick)
            desktop.PostMessage(WM_PUB_LONGPRESS_CHECK, 0, desktop.GetSafeHwnd());
        qv::PumpMessages();
        soughtWhileHeld = bar.IsSeeking();
        device.Pen("up", point.x, point.y);
        qv::PumpMessages();
    }

    qv::Listener player{u"CQV_AudioPlayerDlg", SW_HIDE};
    Desktop desktop;
    CQV_MiniPlayer& bar = desktop.bar;
    bool soughtWhileHeld = false;
};

TEST_F(MiniPlayer, ShowsTheTotalOrOnATapWhatRemains)
{
    // 75'500 ms is shown as 01:15 and 200'000 ms as 03:20.
    bar.UpdateCurPlyState(nullptr, MEDIA_PLAYER_PLAYING, 75'500, 200'000, true);
    bar.UpdateFileName(nullptr, u"Song.mp3", true);
    EXPECT_THAT(device.Texts(), testing::IsSupersetOf({"01:15 / 03:20", "Song.mp3"}));
    Touch(kTime);
    // The rest is 200 - 75 = 125 seconds, 02:05, which agrees with the position shown; cutting the
    // exact 124.5 seconds would give 02:04.
    EXPECT_THAT(device.Texts(), Contains("01:15 / 02:05"));
    // A position beyond the total is held at the total, so nothing negative remains.
    bar.UpdateCurPlyState(nullptr, MEDIA_PLAYER_PLAYING, 900'000, 200'000, true);
    EXPECT_THAT(device.Texts(), Contains("03:20 / 00:00"));
}

TEST_F(MiniPlayer, CommandsThePlayerAndSeeksOnlyWhileItPlays)
{
    const int longPress = g_pCoreUI->GESTURE.LONGPRESS_BUTTON[0];
    bar.UpdateCurPlyState(nullptr, MEDIA_PLAYER_PLAYING, 0, 200'000, true);
    for (const POINT button : {kPrev, kPlay, kNext})
        Touch(button);
    EXPECT_THAT(player.Take(), ElementsAre(Heard{WM_PUB_BKGND_PLAY_PREV}, Heard{WM_PUB_BKGND_PLAY_TOGGLE},
                                           Heard{WM_PUB_BKGND_PLAY_NEXT}));

    Touch(kPrev, longPress);
    EXPECT_TRUE(soughtWhileHeld);
    EXPECT_FALSE(bar.IsSeeking());
    // A held button sends the rewind with 2 and then with 1, and no step to the previous song.
    EXPECT_THAT(player.Take(), ElementsAre(Heard{WM_PUB_BKGND_PLAY_REWIND, 2}, Heard{WM_PUB_BKGND_PLAY_REWIND, 1}));

    bar.UpdateCurPlyState(nullptr, MEDIA_PLAYER_PAUSED, 0, 200'000, true);
    Touch(kNext, longPress);
    // While paused the 2 is not sent, so no seek begins and just the closing 1 is heard.
    EXPECT_THAT(player.Take(), ElementsAre(Heard{WM_PUB_BKGND_PLAY_FORWARD, 1}));

    bar.UpdateCurPlyState(nullptr, MEDIA_PLAYER_IDLE, 0, 0, true);
    // Once the bar has been idle, a playing state alone does not bring its buttons back.
    bar.UpdateCurPlyState(nullptr, MEDIA_PLAYER_PLAYING, 0, 200'000, true);
    Touch(kPlay);
    EXPECT_THAT(player.Take(), ElementsAre());
}

TEST_F(MiniPlayer, MadeAgainWithoutASizeItIsGoneAndCommandsNothing)
{
    bar.UpdateCurPlyState(nullptr, MEDIA_PLAYER_PLAYING, 0, 200'000, true);
    // A width of 0 makes Create fail, and the bar that stood there before is gone as well, so its
    // old buttons must not react.
    EXPECT_FALSE(bar.Create(desktop.GetSafeHwnd(), {.rect = RECT::At(0, 0, 0, 48)}));
    EXPECT_FALSE(bar.IsValid());
    for (const POINT button : {kPrev, kPlay, kNext})
        Touch(button);
    EXPECT_THAT(player.Take(), ElementsAre());
}

TEST_F(MiniPlayer, HiddenItLeavesOnlyWhatLiesUnderIt)
{
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    CQV_MemHDC target, background;
    ASSERT_TRUE(target.Create(500, 100) && background.Create(500, 300));
    background.Clean(kBlue);
    // The bar covers x 100 to 499 and y 200 to 247, which lies within the 500 by 300 background,
    // so every pixel under it is blue.
    ASSERT_TRUE(bar.Create(desktop.GetSafeHwnd(), {.bkgndDC = background.GetHdc(),
                                                   .rect = RECT::At(100, 200, 400, 48),
                                                   .prevRect = RECT::At(0, 0, 48, 48),
                                                   .playRect = RECT::At(48, 0, 48, 48),
                                                   .nextRect = RECT::At(96, 0, 48, 48),
                                                   .nameRect = RECT::At(160, 0, 200, 24),
                                                   .timeRect = RECT::At(160, 24, 200, 24)}));
    bar.UpdateCurPlyState(nullptr, MEDIA_PLAYER_IDLE, 0, 0, false);
    ASSERT_TRUE(bar.IsHidden());

    target.Clean(kWhite);
    // Drawn at (50, 10), 400 by 48 pixels cover x 50 to 449 and y 10 to 57. The two corners must
    // turn blue, and the points one step outside them must stay white.
    EXPECT_TRUE(bar.UpdateToHDC(target.GetHdc(), 50, 10));
    EXPECT_EQ(GetPixel(target.GetHdc(), 49, 9), kWhite);
    for (const POINT point : {POINT{50, 10}, POINT{449, 57}})
        EXPECT_EQ(GetPixel(target.GetHdc(), point.x, point.y), kBlue);
    EXPECT_EQ(GetPixel(target.GetHdc(), 450, 58), kWhite);

    bar.Destroy();
    EXPECT_FALSE(bar.UpdateToHDC(target.GetHdc(), 0, 0));
}

TEST_F(MiniPlayer, ANewNameTooLongForItsRoomMovesOnAStepAtOnce)
{
    // With no stay before scrolling, the first update already moves the name on.
    g_pCoreUI->COM.TXTSCROLL_STAY_COUNT = 0;
    const std::u16string name = u"A name of a song that is far too long for the bar.mp3";
    bar.UpdateCurPlyState(nullptr, MEDIA_PLAYER_PLAYING, 0, 200'000, true);
    bar.UpdateFileName(nullptr, name, true);
    EXPECT_THAT(device.Texts(), Contains(testing::StartsWith(" name of a song"))) << "one step on";
    // The same name given again goes on scrolling instead of starting over: the first step dropped
    // "A", this one drops the space after it.
    bar.UpdateFileName(nullptr, name, true);
    EXPECT_THAT(device.Texts(), Contains(testing::StartsWith("name of a song")));
}
