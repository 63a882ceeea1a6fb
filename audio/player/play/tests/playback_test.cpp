/*
 * Drives Playback through its public calls with a fake engine in place of the decoder and a view
 * that records what it is told. Each check compares the playback state, the calls the engine
 * received, the view's records or the globals in g_AppSharedData. The fake engine never moves its
 * position on by itself: a test sets engine.position, then calls Tick, SeekTick or PlayComplete to
 * let the logic react. The fixture owns the lists, rules and repeat mode that Playback works on,
 * so tests change them between calls. The question box's style and the screen's timers are checked
 * without the fixture.
 */
#include "apppub/pub/app_shared_data.h"
#include "audio/player/play/playback.h"
#include "audio/player/play/tags.h"
#include "core/frame/msg_box.h"
#include "host/simulator/fixture/device.h"

#include <gmock/gmock.h>

#include <map>

using testing::ElementsAre;

namespace {

/// Tracks by path: how long each is, or that it does not play.
class FakeEngine : public PlayEngine {
public:
    // A path that is not listed here plays for 60000 ms. The transparent std::less<> lets Open
    // look up its string view without building a string.
    std::map<std::u16string, DWORD, std::less<>> durations;
    // An entry fails every Open of its path until it is removed, so entries set in one round of a
    // loop still hold in the next.
    std::map<std::u16string, MEDIA_ERROR_TYPE, std::less<>> failures;
    std::vector<std::u16string> opened;
    // Targets asked for, refused ones included, in the order of the calls.
    std::vector<DWORD> seeks;
    DWORD position = 0;
    bool paused = false;
    bool playing = false;
    // How many of the next SetPosition calls fail; each refusal uses one up.
    int refusedSeeks = 0;

    MEDIA_ERROR_TYPE Open(std::u16string_view path, NTDV_FILEINFO& info) override
    {
        // Recorded before the failure is looked up, so a test can count failed tries as well.
        opened.emplace_back(path);
        // A failing path returns before info, position or the flags are touched, which leaves the
        // previous track's values in place.
        if (auto failure = failures.find(path); failure != failures.end())
            return failure->second;
        info.duration = durations.contains(path) ? durations.find(path)->second : 60000;
        position = 0;
        playing = true;
        paused = false;
        return MEDIA_ERROR_NONE;
    }
    // The assignment is intended: it sets the flag and returns true for success.
    bool Pause() override { return paused = true; }
    bool Resume() override
    {
        paused = false;
        return true;
    }
    bool Stop() override
    {
        playing = false;
        return true;
    }
    bool GetPosition(DWORD& at) override
    {
        at = position;
        // Pause leaves playing set, so a paused track still gives its position; only after Stop,
        // or before a first successful Open, does this report failure.
        return playing;
    }
    bool SetPosition(DWORD at) override
    {
        seeks.push_back(at);
        if (refusedSeeks > 0) {
            --refusedSeeks;
            return false;
        }
        position = at;
        // The device's engine plays on after a seek.
        paused = false;
        return true;
    }
    void SetEqualizer(const NTDV_EQPARAM&) override {}
    void Rest(DWORD) override {}
};

// Stands in for the screen: it counts and stores the calls, and its only say in the course of
// playback is the answer from ReportUnsupported.
class RecordingView : public PlaybackView {
public:
    std::vector<std::u16string> records;
    std::vector<DWORD> recordedPositions;
    int giveUps = 0;
    int missingGiveUps = 0;
    int reports = 0;
    int failedReports = 0;
    bool tooMany = false;
    bool answerYes = false;
    std::vector<DWORD> seekTargets;

    void RecordLastPlay(const std::u16string& path, DWORD position) override
    {
        // Both vectors grow together, so the same index in each belongs to one call.
        records.push_back(path);
        recordedPositions.push_back(position);
    }
    bool ReportUnsupported(bool many, bool canAsk) override
    {
        ++reports;
        tooMany = many;
        // answerYes counts only if Playback allows the question, so a yes from here also proves
        // that canAsk was passed as true.
        return canAsk && answerYes;
    }
    void ReportOpenedFileUnsupported() override { ++failedReports; }
    void GiveUp(bool missing) override { ++(missing ? missingGiveUps : giveUps); }
    void SeekMoved(DWORD target) override { seekTargets.push_back(target); }
};

class PlaybackTest : public testing::Test {
protected:
    // Fills the fixture's vectors in place and hands their addresses to Playback, so they must
    // live as long as it uses the list. The order is the identity (0, 1, 2, ...), which makes the
    // playing order that of the names.
    void List(std::initializer_list<const char16_t*> names, DWORD index = 0, DWORD start = 0, bool byPath = false)
    {
        files.assign(names.begin(), names.end());
        order.clear();
        for (DWORD i = 0; i < files.size(); ++i)
            order.push_back(i);
        playback.SetPlayList(&files, &order, index, start, byPath);
    }
    std::u16string Current() const { return playback.CurFile(); }

    qv::LocalDevice device;
    FakeEngine engine;
    RecordingView view;
    PLAYBACK_RULES rules;
    UINT repeatMode = REPEAT_ALL;
    std::vector<std::u16string> files;
    std::vector<DWORD> order;
    // Declared last because it is built from the members above it; members are destroyed in
    // reverse order, so it also goes before the engine and view it refers to.
    Playback playback{engine, view, rules, repeatMode};
};

TEST_F(PlaybackTest, TogglesThroughPlayingPausedAndPlayingAndPublishesEachState)
{
    List({u"a.mp3", u"b.mp3"}, 1);
    // Setting the list already publishes the current file, before anything is opened.
    EXPECT_EQ(g_AppSharedData.BKPLAY_FILE, u"b.mp3");
    EXPECT_EQ(playback.State(), MEDIA_PLAYER_IDLE);

    ASSERT_TRUE(playback.Toggle());
    EXPECT_EQ(playback.State(), MEDIA_PLAYER_PLAYING);
    EXPECT_EQ(g_AppSharedData.BKPLAY_STATE, MEDIA_PLAYER_PLAYING);
    EXPECT_EQ(g_AppSharedData.BKPLAY_LEN, 60000u);
    EXPECT_TRUE(playback.CloseGuarded());

    playback.Toggle();
    EXPECT_TRUE(engine.paused);
    EXPECT_EQ(g_AppSharedData.BKPLAY_STATE, MEDIA_PLAYER_PAUSED);
    playback.Toggle();
    EXPECT_FALSE(engine.paused);
    EXPECT_EQ(g_AppSharedData.BKPLAY_STATE, MEDIA_PLAYER_PLAYING);
}

TEST_F(PlaybackTest, ATrackTheEngineGivesUpOnWhilePlayingStopsThereAndTheUserIsTold)
{
    List({u"a.mp3", u"b.mp3"});
    ASSERT_TRUE(playback.Toggle());
    playback.PlayFailed();
    EXPECT_EQ(playback.State(), MEDIA_PLAYER_STOPPED);
    EXPECT_EQ(g_AppSharedData.BKPLAY_STATE, MEDIA_PLAYER_STOPPED);
    EXPECT_EQ(view.failedReports, 1);
    EXPECT_EQ(Current(), u"a.mp3") << "no other track starts in its place";

    playback.PlayFailed();
    EXPECT_EQ(view.failedReports, 1) << "a stopped screen has nothing to give up";
}

TEST_F(PlaybackTest, TheEndOfATrackFollowsTheRepeatMode)
{
    struct Row {
        UINT mode;
        DWORD from;
        const char16_t* next; ///< null: playback stops
    };
    // REPEAT_ONE stays on index 1, REPEAT_ALL wraps from 2 to 0, and REPEAT_IN_ORDER moves from 1
    // to 2 but stops at the end of 2.
    const Row rows[] = {
        {REPEAT_NONE, 0, nullptr},      {REPEAT_ONE, 1, u"b.mp3"},     {REPEAT_ALL, 2, u"a.mp3"},
        {REPEAT_IN_ORDER, 1, u"c.mp3"}, {REPEAT_IN_ORDER, 2, nullptr},
    };
    for (const Row& row : rows) {
        repeatMode = row.mode;
        List({u"a.mp3", u"b.mp3", u"c.mp3"}, row.from);
        playback.Toggle();
        engine.position = 4000;
        view.records.clear();
        view.recordedPositions.clear();
        playback.PlayComplete();
        if (row.next) {
            EXPECT_EQ(playback.State(), MEDIA_PLAYER_PLAYING) << row.mode;
            EXPECT_EQ(engine.opened.back(), row.next) << row.mode;
            // Going on to a track leaves no last-play record; the other branch expects exactly
            // one, with the file and the 4000 ms set above.
            EXPECT_TRUE(view.records.empty()) << row.mode;
        } else {
            EXPECT_EQ(playback.State(), MEDIA_PLAYER_STOPPED) << row.mode;
            EXPECT_THAT(view.records, ElementsAre(files[row.from])) << row.mode;
            EXPECT_THAT(view.recordedPositions, ElementsAre(4000u)) << row.mode;
            EXPECT_TRUE(g_AppSharedData.AUDIO_PLAYER_FLAG);
            EXPECT_EQ(g_AppSharedData.BKPLAY_LEN, 0u);
        }
        // Ends the row's track, because a Toggle on a playing track pauses it and the next row
        // needs a fresh start.
        playback.StopAndClear();
    }
}

TEST_F(PlaybackTest, RandomNeverRepeatsATrackOfALongerList)
{
    repeatMode = REPEAT_SHUFFLE;
    List({u"a.mp3", u"b.mp3"});
    playback.Toggle();
    // With two tracks, never repeating means strict alternation. A picker that chose evenly
    // between both would pass all 20 rounds only once in 2^20 runs, about a million.
    for (int i = 0; i < 20; ++i) {
        const std::u16string before = Current();
        playback.PlayComplete();
        EXPECT_NE(Current(), before);
    }
}

TEST_F(PlaybackTest, ManualPreviousOnTheFirstTrackGoesToTheLast)
{
    // A manual skip moves even in REPEAT_NONE and REPEAT_ONE, which stop or stay when a track ends
    // by itself.
    for (UINT mode : {REPEAT_NONE, REPEAT_ONE, REPEAT_ALL, REPEAT_IN_ORDER}) {
        repeatMode = mode;
        List({u"a.mp3", u"b.mp3", u"c.mp3"});
        playback.Toggle();
        ASSERT_TRUE(playback.Skip(/*next=*/false, /*manual=*/true));
        EXPECT_EQ(engine.opened.back(), u"c.mp3") << mode;
        EXPECT_EQ(g_AppSharedData.BKPLAY_FILE, u"c.mp3");
        playback.StopAndClear();
    }
}

TEST_F(PlaybackTest, FailingFilesAreSkippedAsFarAsTheRulesAllowAndReportedOnce)
{
    struct Row {
        DWORD tries;       ///< ERROR_FILE_FLAG[0]
        std::size_t files; ///< all of which fail
        std::size_t opens; ///< the first and the skips
    };
    // The opens are the smaller of tries and files: 3 of 5 stops at the limit, while 10 tries on 4
    // files stop after 4 opens, although REPEAT_ALL could wrap round to the first file again.
    for (const Row& row : {Row{3, 5, 3}, Row{10, 4, 4}, Row{1, 4, 1}}) {
        rules.ERROR_FILE_FLAG[0] = row.tries;
        const std::vector<std::u16string> names{u"1.mp3", u"2.mp3", u"3.mp3", u"4.mp3", u"5.mp3"};
        files.assign(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(row.files));
        order.clear();
        for (DWORD i = 0; i < files.size(); ++i) {
            order.push_back(i);
            engine.failures[files[i]] = MEDIA_ERROR_REFUSED;
        }
        // Called directly because List takes a fixed set of names, while here the row decides how
        // many are used.
        playback.SetPlayList(&files, &order, 0, 0, false);
        engine.opened.clear();
        view.reports = 0;
        view.giveUps = 0;

        EXPECT_FALSE(playback.Toggle());
        EXPECT_EQ(engine.opened.size(), row.opens) << row.tries;
        EXPECT_EQ(view.reports, 1) << row.tries;
        // The report speaks of many files only where the rules allow more than one try: for 3 and
        // 10, not for 1.
        EXPECT_EQ(view.tooMany, row.tries > 1) << row.tries;
        EXPECT_EQ(view.giveUps, 1) << row.tries;
        // The count must be back at 0, or failures of this start would use up the tries of the
        // next.
        EXPECT_EQ(playback.ErrorCount(), 0u);
        EXPECT_EQ(playback.State(), MEDIA_PLAYER_IDLE);
    }
}

TEST_F(PlaybackTest, AFailingFileIsNeverSkippedInModesThatKeepTheTrack)
{
    for (UINT mode : {REPEAT_NONE, REPEAT_ONE}) {
        repeatMode = mode;
        engine.failures[u"a.mp3"] = MEDIA_ERROR_REFUSED;
        // b.mp3 would play, so an engine that opened a.mp3 alone shows that no skip was tried.
        List({u"a.mp3", u"b.mp3"});
        engine.opened.clear();
        playback.Toggle();
        EXPECT_THAT(engine.opened, ElementsAre(u"a.mp3")) << mode;
    }
}

TEST_F(PlaybackTest, AMissingFileGoesBackToTheBrowserWithoutABox)
{
    // REPEAT_NONE keeps Playback on the missing file; a mode that skips would go on to b.mp3,
    // which plays.
    repeatMode = REPEAT_NONE;
    engine.failures[u"gone.mp3"] = MEDIA_ERROR_NOT_EXIST;
    List({u"gone.mp3", u"b.mp3"});
    playback.Toggle();
    EXPECT_EQ(view.missingGiveUps, 1);
    EXPECT_EQ(view.reports, 0);
}

TEST_F(PlaybackTest, OnlyTheLastFailedStartDecidesWhetherTheFileWasMissing)
{
    // The missing first track is skipped, the second plays, and the last one is refused at the end of
    // the list: that is an unsupported file, not a library file that has gone.
    repeatMode = REPEAT_IN_ORDER;
    engine.failures[u"gone.mp3"] = MEDIA_ERROR_NOT_EXIST;
    engine.failures[u"bad.mp3"] = MEDIA_ERROR_REFUSED;
    List({u"gone.mp3", u"b.mp3", u"bad.mp3"});
    playback.Toggle();
    ASSERT_EQ(playback.State(), MEDIA_PLAYER_PLAYING);
    EXPECT_EQ(Current(), u"b.mp3");
    // Moves on to bad.mp3, which is refused with no track after it. Had the earlier failure of
    // gone.mp3 been kept, missingGiveUps would be 1 here.
    playback.PlayComplete();
    EXPECT_EQ(view.reports, 1);
    EXPECT_EQ(view.giveUps, 1);
    EXPECT_EQ(view.missingGiveUps, 0);
}

TEST_F(PlaybackTest, AYesToTheQuestionKeepsTheScreenOpen)
{
    repeatMode = REPEAT_NONE;
    // Lets Playback offer the question. Without canAsk the view answers no whatever answerYes
    // says, and the screen would be given up.
    rules.ERROR_FILE_FLAG[1] = 1;
    view.answerYes = true;
    engine.failures[u"a.mp3"] = MEDIA_ERROR_REFUSED;
    List({u"a.mp3", u"b.mp3"});
    playback.Toggle();
    EXPECT_EQ(view.reports, 1);
    EXPECT_EQ(view.giveUps, 0);
}

TEST(PlaybackRules, TheQuestionToGoOnStartsOnYesUnlessTheRulesLeaveItToTheBox)
{
    struct Row {
        DWORD closes, focus;
        UINT expected;
    };
    constexpr UINT kAsk = MSGBOX_YES_NO | MSGBOX_ICON_QUESTION;
    // The closing value multiplies MSGBOX_CLOSE_SOON rather than switching it on, so 2 gives twice
    // that constant. A focus value of 0 adds MSGBOX_FOCUS_FIRST and 1 leaves it out.
    for (const Row row :
         {Row{0, 0, kAsk | MSGBOX_FOCUS_FIRST}, Row{0, 1, kAsk},
          Row{2, 0, 2 * MSGBOX_CLOSE_SOON | kAsk | MSGBOX_FOCUS_FIRST}, Row{2, 1, 2 * MSGBOX_CLOSE_SOON | kAsk}}) {
        PLAYBACK_RULES rules;
        rules.ERROR_FILE_FLAG[PLAYBACK_RULES::kBoxCloses] = row.closes;
        rules.ERROR_FILE_FLAG[PLAYBACK_RULES::kBoxFocus] = row.focus;
        EXPECT_EQ(rules.GoOnQuestionStyle(), row.expected) << row.closes << ", " << row.focus;
    }
}

TEST_F(PlaybackTest, APlayerStartedOnAFileThatFailsClosesAtOnce)
{
    engine.failures[u"a.mp3"] = MEDIA_ERROR_REFUSED;
    // The last argument marks a start by path. The repeat mode is still REPEAT_ALL, which would
    // otherwise skip to the playable b.mp3.
    List({u"a.mp3", u"b.mp3"}, 0, 0, true);
    playback.Toggle();
    EXPECT_THAT(engine.opened, ElementsAre(u"a.mp3"));
    EXPECT_EQ(view.giveUps, 1);
}

/// The animation ticks, counted from 1, at which a timer ran out within the first `ticks`.
std::vector<int> RunsOut(qv::Countdown timer, int ticks)
{
    std::vector<int> at;
    // The timer is this function's own copy, so each call counts from the state in which it was
    // passed.
    for (int tick = 1; tick <= ticks; ++tick)
        if (timer.Tick(qv::play::kAnimationTickMs))
            at.push_back(tick);
    return at;
}

TEST(PlayScreenTimers, TagLinesAndTheDefaultCoverMoveOnAtTheTickThatReachesTheirTime)
{
    EXPECT_THAT(RunsOut(qv::play::TagScrollTimer(300), 7), ElementsAre(3, 6));
    // 250 ms runs out at the third tick, the first to reach it. The time beyond it is dropped:
    // carried over, it would bring the second end to tick 5 (500 ms at 100 ms a tick) instead of
    // 6.
    EXPECT_THAT(RunsOut(qv::play::TagScrollTimer(250), 7), ElementsAre(3, 6));
    EXPECT_THAT(RunsOut(qv::play::TagScrollTimer(0), 7), ElementsAre()) << "a scroll time of 0 keeps them still";
    EXPECT_THAT(RunsOut(qv::play::CoverFrameTimer(200), 5), ElementsAre(2, 4));
    EXPECT_THAT(RunsOut(qv::play::CoverFrameTimer(100), 3), ElementsAre(1, 2, 3));
    // Zero means opposite things to the two timers: a cover frame changes at every tick, a tag
    // line never moves.
    EXPECT_THAT(RunsOut(qv::play::CoverFrameTimer(0), 3), ElementsAre(1, 2, 3));
}

TEST_F(PlaybackTest, AStartPositionIsAppliedOnceAndCloseRequestsWaitTwoSeconds)
{
    List({u"a.mp3"}, 0, 30000);
    playback.Toggle();
    EXPECT_EQ(engine.position, 30000u);
    // The guard is checked as set after no, one and two ticks, and as over after the fourth.
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_TRUE(playback.CloseGuarded());
        playback.Tick();
    }
    playback.Tick();
    EXPECT_FALSE(playback.CloseGuarded());

    // The second start opens the track at 0 and must not seek to 30000 again, as the start
    // position was used up by the first.
    playback.Stop(true);
    playback.Toggle();
    EXPECT_EQ(engine.position, 0u);
}

TEST_F(PlaybackTest, PauseForAnotherProgramRecordsAndResumeContinuesThere)
{
    List({u"a.mp3", u"b.mp3"}, 1);
    playback.Toggle();
    engine.position = 42000;
    playback.StopAndSaveLastPlay();
    EXPECT_EQ(playback.State(), MEDIA_PLAYER_IDLE);
    EXPECT_FALSE(engine.playing);
    EXPECT_THAT(view.records, ElementsAre(u"b.mp3"));

    // Open puts the fake's position back to 0, so a resume that opens the track again must also
    // seek to the recorded 42000 for the position check to hold.
    EXPECT_TRUE(playback.ResumePlay(MEDIA_PLAYER_PLAYING, view.recordedPositions.back()));
    EXPECT_EQ(playback.State(), MEDIA_PLAYER_PLAYING);
    EXPECT_EQ(engine.opened.back(), u"b.mp3");
    EXPECT_EQ(engine.position, 42000u);

    // An idle state leaves nothing to resume and returns false. A paused one succeeds and must
    // leave the engine paused too, not just the state.
    EXPECT_FALSE(playback.ResumePlay(MEDIA_PLAYER_IDLE, 0));
    EXPECT_TRUE(playback.ResumePlay(MEDIA_PLAYER_PAUSED, 5000));
    EXPECT_EQ(playback.State(), MEDIA_PLAYER_PAUSED);
    EXPECT_TRUE(engine.paused);
}

TEST_F(PlaybackTest, ASuspendedTrackIsPublishedPausedAndAToggleOrASkipPlaysOn)
{
    List({u"a.mp3", u"b.mp3"});
    playback.StopAndSaveLastPlay();
    EXPECT_FALSE(playback.Suspended()) << "nothing played, nothing to suspend";

    playback.Toggle();
    engine.position = 42000;
    playback.StopAndSaveLastPlay();
    EXPECT_TRUE(playback.Suspended());
    // The two states differ on purpose: Playback itself is idle with the engine stopped, while
    // other programs see a paused track at 42000 of 60000 ms.
    EXPECT_EQ(playback.State(), MEDIA_PLAYER_IDLE);
    EXPECT_FALSE(engine.playing);
    EXPECT_EQ(g_AppSharedData.BKPLAY_STATE, MEDIA_PLAYER_PAUSED);
    EXPECT_EQ(g_AppSharedData.BKPLAY_POS, 42000u);
    EXPECT_EQ(g_AppSharedData.BKPLAY_LEN, 60000u);

    // The play button of another program plays the same track on from where it was.
    ASSERT_TRUE(playback.Toggle());
    EXPECT_FALSE(playback.Suspended());
    EXPECT_EQ(g_AppSharedData.BKPLAY_STATE, MEDIA_PLAYER_PLAYING);
    EXPECT_EQ(engine.opened.back(), u"a.mp3");
    EXPECT_EQ(engine.position, 42000u);

    // Suspended again, a skip starts the next track from its beginning.
    engine.position = 30000;
    playback.StopAndSaveLastPlay();
    // Cleared after the suspension, so that an empty list below proves the kept 30000 was not
    // applied to b.mp3.
    engine.seeks.clear();
    ASSERT_TRUE(playback.Skip(/*next=*/true, /*manual=*/true));
    EXPECT_EQ(engine.opened.back(), u"b.mp3");
    EXPECT_TRUE(engine.seeks.empty());
    EXPECT_EQ(engine.position, 0u);
    EXPECT_EQ(g_AppSharedData.BKPLAY_STATE, MEDIA_PLAYER_PLAYING);
}

TEST_F(PlaybackTest, SeekingWhilePausedStaysPausedAtTheNewPlace)
{
    List({u"a.mp3"});
    playback.Toggle();
    playback.Toggle();
    // The fake engine plays on after a seek, so Playback has to pause it again for engine.paused
    // to hold.
    ASSERT_TRUE(playback.SetCurrentPosition(20000));
    EXPECT_EQ(playback.State(), MEDIA_PLAYER_PAUSED);
    EXPECT_TRUE(engine.paused);
    EXPECT_EQ(engine.position, 20000u);
}

TEST_F(PlaybackTest, SetCurrentPositionSkipsTinyMovesAndRetriesBeforeTheEnd)
{
    List({u"a.mp3"});
    playback.Toggle();
    engine.position = 10000;
    // A move of 99 ms counts as done: the call succeeds without reaching the engine.
    EXPECT_TRUE(playback.SetCurrentPosition(10099));
    EXPECT_TRUE(engine.seeks.empty());

    engine.refusedSeeks = 2;
    EXPECT_TRUE(playback.SetCurrentPosition(59000));
    // After the first refusal the target falls back to six seconds before the end, 60000 - 6000 =
    // 54000. That is refused once more, then accepted.
    EXPECT_THAT(engine.seeks, ElementsAre(59000u, 54000u, 54000u));

    engine.seeks.clear();
    engine.refusedSeeks = 4;
    EXPECT_FALSE(playback.SetCurrentPosition(100000));
    // 100000 lies past the end and is cut to the last millisecond, 59999. Three refusals at 54000
    // follow and the call gives up, so a seek takes four tries at most here.
    EXPECT_THAT(engine.seeks, ElementsAre(59999u, 54000u, 54000u, 54000u));

    playback.Stop(true);
    EXPECT_FALSE(playback.SetCurrentPosition(1000));
}

TEST_F(PlaybackTest, SeekingIsRefusedNearTheEnds)
{
    struct Row {
        DWORD position;
        MEDIA_SEEK_DIRECTION direction;
        bool starts;
    };
    // For a 60000 ms track the last six seconds, from 54000 on, refuse both directions, and 53999
    // is the last place that can seek forward. Near the start only a backward seek is refused.
    const Row rows[] = {
        {500, MEDIA_SEEK_BACKWARD, false},  {1001, MEDIA_SEEK_BACKWARD, true},   {500, MEDIA_SEEK_FORWARD, true},
        {54000, MEDIA_SEEK_FORWARD, false}, {54000, MEDIA_SEEK_BACKWARD, false}, {53999, MEDIA_SEEK_FORWARD, true},
    };
    List({u"a.mp3"});
    playback.Toggle();
    for (const Row& row : rows) {
        engine.position = row.position;
        EXPECT_EQ(playback.StartSeek(row.direction, false), row.starts) << row.position;
        // Ends the seek of a row that started one, so the next row begins without a seek under
        // way; it is called for refused rows as well.
        playback.StopSeek(false);
    }
}

TEST_F(PlaybackTest, AHeldSeekAcceleratesAndStopsAtTheBound)
{
    // A step is 1000 ms and the speed changes every fourth tick. The expected targets fit tick / 4
    // as the multiplier: 0 for ticks 1 to 3, 1 for 4 to 7, 2 for 8 to 11, and 3 at tick 12.
    rules.SEEK_STEP = {1000, 4, 3, 0};
    List({u"a.mp3"});
    playback.Toggle();
    engine.position = 30000;
    ASSERT_TRUE(playback.StartSeek(MEDIA_SEEK_FORWARD, false));
    for (int tick = 0; tick < 12; ++tick)
        playback.SeekTick();
    // Three ticks at rest, four of one step, four of two, then one of three.
    EXPECT_THAT(view.seekTargets, ElementsAre(30000u, 30000u, 30000u, 31000u, 32000u, 33000u, 34000u, 36000u, 38000u,
                                              40000u, 42000u, 45000u));
    // While the key is held only the view hears of the target; the engine is moved when the seek
    // ends.
    EXPECT_TRUE(engine.seeks.empty());

    // From 45000, three more ticks of 3000 reach the bound of 54000. The limit of ten ticks keeps
    // the test from hanging if the seek never ends.
    for (int tick = 0; tick < 10 && playback.Seeking(); ++tick)
        playback.SeekTick();
    EXPECT_FALSE(playback.Seeking());
    EXPECT_EQ(view.seekTargets.back(), 54000u);
    EXPECT_EQ(engine.position, 54000u);
}

TEST_F(PlaybackTest, ABackwardSeekStaysInsideTheABSection)
{
    rules.SEEK_STEP = {3000, 0, 0, 0};
    List({u"a.mp3"});
    playback.Toggle();
    engine.position = 10000;
    playback.ABRepeat();
    engine.position = 20000;
    playback.ABRepeat();
    ASSERT_EQ(playback.ABState(), ABREC_B);
    // Setting point B closes the section and jumps back to A at once.
    EXPECT_EQ(engine.position, 10000u);

    engine.position = 15000;
    ASSERT_TRUE(playback.StartSeek(MEDIA_SEEK_BACKWARD, true));
    // The first tick goes from 15000 to 12000. The second would reach 9000, before A, so it is
    // held at 10000 and the seek ends.
    playback.SeekTick();
    playback.SeekTick();
    EXPECT_FALSE(playback.Seeking());
    EXPECT_EQ(engine.position, 10000u);
}

TEST_F(PlaybackTest, ABRepeatLoopsSwapsAndIgnoresTooShortSections)
{
    List({u"a.mp3"});
    playback.Toggle();
    engine.position = 20000;
    playback.ABRepeat();
    EXPECT_EQ(playback.ABState(), ABREC_A);

    // Only 150 ms after A: the press is ignored, and A stays set to wait for a proper B.
    engine.position = 20150;
    playback.ABRepeat();
    EXPECT_EQ(playback.ABState(), ABREC_A);

    // The second point lies before the first, so the two swap: A becomes 12000 and B 20000.
    engine.position = 12000;
    playback.ABRepeat();
    EXPECT_EQ(playback.ABState(), ABREC_B);
    EXPECT_EQ(playback.PosA(), 12000u);
    EXPECT_EQ(playback.PosB(), 20000u);

    // A tick at B returns to A, while one at 15000, inside the section, leaves the position alone.
    engine.position = 20000;
    playback.Tick();
    EXPECT_EQ(engine.position, 12000u);
    engine.position = 15000;
    playback.Tick();
    EXPECT_EQ(engine.position, 15000u);

    playback.ABRepeat();
    EXPECT_EQ(playback.ABState(), ABREC_NONE);
}

TEST_F(PlaybackTest, ABPointANeverLiesInTheLastSixSeconds)
{
    engine.durations[u"a.mp3"] = 60000;
    engine.durations[u"short.mp3"] = 4000;
    List({u"a.mp3", u"short.mp3"});
    playback.Toggle();
    engine.position = 58000;
    playback.ABRepeat();
    // 58000 is pulled back to 60000 - 6000 = 54000.
    EXPECT_EQ(playback.PosA(), 54000u);

    playback.Skip(/*next=*/true, /*manual=*/true);
    EXPECT_EQ(playback.ABState(), ABREC_NONE);
    engine.position = 3000;
    playback.ABRepeat();
    // The track is shorter than six seconds, and 4000 - 6000 would wrap round in an unsigned
    // DWORD, so A has to stop at 0.
    EXPECT_EQ(playback.PosA(), 0u);
}

TEST_F(PlaybackTest, NothingMovesWithoutATrack)
{
    // The list is set but nothing was started, so each call must refuse and Stop must leave no
    // last-play record.
    List({u"a.mp3"});
    EXPECT_FALSE(playback.ABRepeat());
    EXPECT_FALSE(playback.StartSeek(MEDIA_SEEK_FORWARD, false));
    EXPECT_FALSE(playback.Stop(true));
    EXPECT_TRUE(view.records.empty());
    // With an empty list there is no index to look up: the current file is an empty string and a
    // skip fails.
    List({});
    EXPECT_EQ(Current(), u"");
    EXPECT_FALSE(playback.Skip(/*next=*/true, /*manual=*/true));
}

} // namespace
