#include "apppub/testing/app_test.h"
#include "core/state/top_bar.h"
#include "platform/kernel/clock.h"

#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;
using Heard = qv::Listener::Heard;

class Programs : public qv::AppTest {};

/// A player's hidden window in the test's own process, which is therefore the player's process: it
/// hears what is sent to it as well as what is posted.
class OwnPlayer : public CWnd {
public:
    explicit OwnPlayer(std::u16string_view title)
    {
        EXPECT_TRUE(CreateWindow(g_PubUI.LCD.RECT));
        SetWindowText(title);
    }

    bool PreTranslateMessage(MSG& msg) override
    {
        heard.push_back({msg.message, msg.wParam, msg.lParam});
        return true;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        heard.push_back({message, wParam, lParam});
        return 0;
    }

    /// Once what was posted has arrived too.
    std::vector<Heard> Take()
    {
        qv::PumpMessages();
        return std::exchange(heard, {});
    }

    std::vector<Heard> heard;
};

TEST_F(Programs, ThreeDeferredMessagesWaitForTheNextEraseOfTheirWindow)
{
    qv::Listener first;
    for (WPARAM i = 0; i < 4; ++i)
        CQV_Pub::PostMessageInEraseBkgnd(first.GetSafeHwnd(), WM_APP, i);
    EXPECT_THAT(first.Take(), IsEmpty());
    CQV_Pub::EraseBkgnd(first.GetSafeHwnd());
    EXPECT_THAT(first.Take(), ElementsAre(Heard{WM_APP, 0}, Heard{WM_APP, 1}, Heard{WM_APP, 2}));
    CQV_Pub::EraseBkgnd(first.GetSafeHwnd());
    EXPECT_THAT(first.Take(), IsEmpty()) << "each is delivered once";
}

TEST_F(Programs, AMenuCommandOutlastsTheEraseOfAnotherWindowWhileOnesForAClosedWindowMakeRoom)
{
    // A menu's choice waits for the erase of the screen beneath the menu; a top bar or another program
    // may erase first.
    qv::Listener screen, other;
    auto closed = std::make_unique<qv::Listener>();
    CQV_Pub::PostMessageInEraseBkgnd(screen.GetSafeHwnd(), WM_APP, 1);
    CQV_Pub::PostMessageInEraseBkgnd(closed->GetSafeHwnd(), WM_APP, 9);
    CQV_Pub::PostMessageInEraseBkgnd(closed->GetSafeHwnd(), WM_APP, 9);
    closed.reset();

    CQV_Pub::EraseBkgnd(other.GetSafeHwnd());
    EXPECT_THAT(other.Take(), IsEmpty());
    EXPECT_THAT(screen.Take(), IsEmpty());
    CQV_Pub::PostMessageInEraseBkgnd(screen.GetSafeHwnd(), WM_APP, 2);
    CQV_Pub::PostMessageInEraseBkgnd(other.GetSafeHwnd(), WM_APP, 3);
    CQV_Pub::EraseBkgnd(screen.GetSafeHwnd());
    EXPECT_THAT(screen.Take(), ElementsAre(Heard{WM_APP, 1}, Heard{WM_APP, 2}));
    CQV_Pub::EraseBkgnd(other.GetSafeHwnd());
    EXPECT_THAT(other.Take(), ElementsAre(Heard{WM_APP, 3}));
}

TEST_F(Programs, ResumesOnlyThePlayerThatWasPaused)
{
    g_AppConfig.BKGND_PLAY_FLAG[0] = true;
    OwnPlayer music(u"CQV_AudioListDlg"), radio(u"CQV_FMPlayerDlg");

    EXPECT_TRUE(CQV_Pub::BackgorundPlay(BKGND_PLAYER_FM, BKGND_PLAY_PAUSE));
    EXPECT_FALSE(CQV_Pub::BackgorundPlay(BKGND_PLAYER_FM, BKGND_PLAY_PAUSE));
    EXPECT_EQ(CQV_Pub::GetCurBkgndPlay(BKGND_PLAYER_FM), BKGND_PLAYER_NONE);
    EXPECT_TRUE(CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_RESUME));
    EXPECT_THAT(radio.Take(), ElementsAre(Heard{WM_PUB_BKGND_PLAY_PAUSE}, Heard{WM_PUB_BKGND_PLAY_RESUME}));
    EXPECT_THAT(music.Take(), IsEmpty());

    g_AppConfig.BKGND_PLAY_FLAG[0] = false;
    EXPECT_TRUE(CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_PAUSE));
    EXPECT_THAT(music.Take(), ElementsAre(Heard{WM_PUB_CLOSE_WND}));
    music.ShowWindow(SW_SHOW);
    EXPECT_FALSE(CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_STOP));
}

TEST_F(Programs, APlayerThatHasEndedIsForgottenSoThatItsNextRunIsPausedAgain)
{
    g_AppConfig.BKGND_PLAY_FLAG[0] = true;
    {
        OwnPlayer music(u"CQV_AudioListDlg");
        EXPECT_TRUE(CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_PAUSE));
    }
    // The player forgets its pause mark at its end, when its window has gone.
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_FORGET);
    EXPECT_FALSE(g_AppSharedData.AUDIO_BKPLAY_PAUSED);
    EXPECT_EQ(g_AppSharedData.LAST_BKPLAY_PAUSED, BKGND_PLAYER_NONE);

    OwnPlayer music(u"CQV_AudioListDlg");
    EXPECT_TRUE(CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_PAUSE));
    EXPECT_THAT(music.Take(), ElementsAre(Heard{WM_PUB_BKGND_PLAY_PAUSE}));
}

TEST_F(Programs, APlayerAskedByItsOwnProcessPausesBeforeTheCallReturnsAndClosesAfterIt)
{
    // Nobody answers the hand-shake here, so a wait would run into its whole time-out.
    g_AppConfig.BKGND_PLAY_FLAG[0] = true;
    for (const BKGND_PLAYER which : {BKGND_PLAYER_AUDIO, BKGND_PLAYER_FM}) {
        OwnPlayer player(which == BKGND_PLAYER_AUDIO ? u"CQV_AudioListDlg" : u"CQV_FMPlayerDlg");
        const DWORD start = GetTickCount();
        EXPECT_TRUE(CQV_Pub::BackgorundPlay(which, BKGND_PLAY_PAUSE));
        EXPECT_THAT(player.heard, ElementsAre(Heard{WM_PUB_BKGND_PLAY_PAUSE}));
        EXPECT_TRUE(CQV_Pub::BackgorundPlay(which, BKGND_PLAY_RESUME));
        EXPECT_TRUE(CQV_Pub::BackgorundPlay(which, BKGND_PLAY_STOP));
        EXPECT_THAT(player.Take(), ElementsAre(Heard{WM_PUB_BKGND_PLAY_PAUSE}, Heard{WM_PUB_BKGND_PLAY_RESUME},
                                               Heard{WM_PUB_CLOSE_WND}));
        EXPECT_LT(GetTickCount() - start, 3000U) << "it waited for itself";
    }
}

TEST_F(Programs, RepeatModesChooseTheNextTitle)
{
    constexpr int kStops = -1;
    const struct {
        REPEAT_MODE mode;
        DWORD index;
        bool next, manual;
        int expected;
    } cases[] = {
        {REPEAT_NONE, 1, true, false, kStops}, {REPEAT_NONE, 2, true, true, 0},
        {REPEAT_ONE, 1, true, false, 1},       {REPEAT_ALL, 0, false, false, 2},
        {REPEAT_IN_ORDER, 1, true, false, 2},  {REPEAT_IN_ORDER, 2, true, false, kStops},
    };
    for (auto row : cases) {
        const bool goesOn = CQV_Pub::GetNextByRepeatMode(row.index, 3, row.mode, row.next, row.manual);
        EXPECT_EQ(goesOn ? static_cast<int>(row.index) : kStops, row.expected) << row.mode;
    }
    for (DWORD turn = 0, index = 0; turn < 20; ++turn) {
        CQV_Pub::GetNextByRepeatMode(index, 2, REPEAT_SHUFFLE, /*next=*/true, /*manual=*/false);
        EXPECT_NE(index, turn % 2);
    }
}

TEST_F(Programs, AKeyLockWithoutAScreenLightsTheIndicatorAndStartsTheSaver)
{
    qv::Listener program;
    g_PubUI.KEY_LOCK.SUPPORT = {2, 0, 0};
    CQV_Pub::PopPubDlg(program.GetSafeHwnd(), 1, PUB_DLG_KEY_LOCK);
    EXPECT_THAT(program.Take(), ElementsAre(Heard{WM_PUB_TOPBAR_UPDATE, TOPBAR_KEY_LOCK, 1},
                                            Heard{WM_PUB_POP_PUB_DLG, 0, PUB_DLG_SCREEN_SAVER}));
    EXPECT_FALSE(g_AppSharedData.AUTO_KEYLOCK_ON);
}
