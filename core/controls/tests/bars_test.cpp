/*
 * Plays pen strokes and keys against the bars and checks the step, the posted notifications or the
 * pixels. Expected steps follow from the geometry: a place along the row maps to a step, clamped
 * at both ends. The volume tests put a plain variable behind the core callbacks in place of the
 * system's volume, so they can set it and read back what the control asked for.
 */
#include "core/controls/prog_bar.h"
#include "core/controls/tests/control_test.h"
#include "core/controls/time_prog.h"
#include "core/controls/volume.h"
#include "platform/window/focus_marks.h"

namespace {

// Spans x 100 to 500 and y 100 to 148, centre (300, 124). The two ends below lie 2 pixels inside
// it, on the end buttons where the bar has them.
constexpr RECT kRow = RECT::At(100, 100, 400, 48);
constexpr POINT kLeftEnd{102, 124};
constexpr POINT kRightEnd{498, 124};

class ProgBar : public ControlTest {
protected:
    void Make(UINT style, RECT rect = kRow)
    {
        Show(bar, PRGBAR_PARAM{.rect = rect, .style = style});
        bar.SetTotalStep(10);
    }

    CQV_ProgBar bar;
};

TEST_F(ProgBar, FollowsTapsAndDragsAndReportsTheRelease)
{
    Make(0);
    BYTE setting = 0;
    bar.AttachOutputData(&setting);
    Tap(kRow.Center());
    EXPECT_THAT(TakePosted(), IsSupersetOf({Posted{kMessage, CTL_NOTIFY_CHANGED, 5},
                                            Posted{kMessage, CTL_NOTIFY_DRAG_END, WM_LBUTTONUP}}));
    // Ends to the right of and below the row: the step stops at 10, and a stroke that has moved
    // gives no click.
    Drag(kRow.Center(), {790, 300});
    EXPECT_EQ(setting, 10);
    EXPECT_THAT(TakeCodes(), Not(Contains(CTL_NOTIFY_CLICK)));

    bar.DisableModify();
    Tap(kLeftEnd);
    Press(APP_KEY_LEFT);
    EXPECT_FALSE(bar.SetCurStep(11));
    EXPECT_EQ(bar.GetCurStep(), 10u);
}

TEST_F(ProgBar, EndButtonsAndKeysStepWithinTheRange)
{
    Make(PRGBAR_BUTTONS);
    Tap(kLeftEnd);
    Tap(kRightEnd);
    Press(APP_KEY_RIGHT);
    ChangeKeys([](auto& keys) { keys.PRGBAR_REV_DIR = {1, 0}; });
    Press(APP_KEY_RIGHT);
    EXPECT_FALSE(Press(APP_KEY_UP));
    // The left button posts nothing at step 0. The right button and the right key give 1 and 2,
    // and with the key directions swapped the right key goes back to 1.
    EXPECT_THAT(TakeValues(), ElementsAre(1, 2, 1));

    PenDown(kRightEnd);
    // Enough repeats to run from 1 up to the limit of 10.
    LongPressTicks(40);
    PenUp(kRightEnd);
    EXPECT_EQ(bar.GetCurStep(), 10u);
}

TEST_F(ProgBar, AVerticalOneGrowsUpwardsUnlessReversed)
{
    Make(PRGBAR_VERTICAL, RECT::At(100, 100, 48, 300));
    Tap({124, 102});
    Press(APP_KEY_DOWN);
    bar.ReverseStep();
    Tap({124, 102});
    Press(APP_KEY_DOWN);
    // The top is step 10 and the down key takes one off; reversed, the top is 0 and the down key
    // adds one.
    EXPECT_THAT(TakeValues(), ElementsAre(10, 9, 0, 1));
}

TEST_F(ProgBar, AnUnlockSliderMovesOnlyByItsThumb)
{
    Make(PRGBAR_THUMB_ONLY);
    Tap(kRightEnd);
    Drag(kRow.Center(), kRightEnd);
    Press(APP_KEY_RIGHT);
    EXPECT_EQ(bar.GetCurStep(), 0u);
    Drag(bar.GetThumbRect().Center(), kRightEnd);
    EXPECT_EQ(bar.GetCurStep(), 10u);

    // A stroke that starts just short of the thumb takes it along without a jump.
    bar.SetCurStep(5);
    const POINT shortOfThumb{bar.GetThumbRect().left - 20, kRow.Center().y};
    Drag(shortOfThumb, shortOfThumb + POINT{80, 0});
    // Ten steps share less than 400 pixels, since the thumb takes room too. Each is therefore
    // under 40 wide, and 80 pixels carry the thumb two steps, from 5 to 7.
    EXPECT_EQ(bar.GetCurStep(), 7u);
}

TEST_F(ProgBar, ItsTextStandsOnTheTrackUnlessTheThumbIsToWipeIt)
{
    const RECT leftHalf{kRow.left, kRow.top, kRow.Center().x, kRow.bottom};
    for (const UINT style : {0u, static_cast<UINT>(PRGBAR_THUMB_ONLY)}) {
        Make(style);
        // At the last step the thumb stands at the right end and has passed the whole left half,
        // so wiping must leave no text there.
        bar.SetCurStep(10);
        bar.Update();
        const auto bare = Pixels(leftHalf);
        bar.SetText(u"50%  50%  50%  50%");
        bar.Update();
        EXPECT_NE(Pixels(leftHalf), bare) << "style " << style;

        // A slide-to-unlock hint goes as the thumb passes over it.
        bar.SetTextWipedByThumb();
        bar.Update();
        EXPECT_EQ(Pixels(leftHalf), bare) << "style " << style;
        // The same bar serves the next style, so the text settings are put back.
        bar.SetTextWipedByThumb(false);
        bar.SetText({});
        Clear();
    }
}

TEST_F(ProgBar, ASwitchIsThrownByAMoveAndClickedByATap)
{
    Make(0);
    bar.SetAsSwitchStyle();
    bar.SetBarMinimumMove(30);
    Drag(kRow.Center(), kRow.Center() + POINT{20, 0});
    // 20 pixels fall short of the minimum of 30 and count as a tap: a click at step 0. The strokes
    // of 40 throw the switch straight to 10 and back to 0, with no steps between.
    EXPECT_THAT(TakeValues(CTL_NOTIFY_CLICK), ElementsAre(0));
    Drag(kRow.Center(), kRow.Center() + POINT{40, 0});
    Drag(kRow.Center(), kRow.Center() - POINT{40, 0});
    EXPECT_THAT(TakeValues(), ElementsAre(10, 0));
}

class TimeProg : public ControlTest {
protected:
    void SetUp() override { Show(bar, TIMEPROG_PARAM{.rect = kRow}); }

    CQV_TimeProg bar;
};

TEST_F(TimeProg, ShowsHoursOnlyForWhatLastsThatLong)
{
    // Positions and durations are in milliseconds and shown in whole seconds: 65,900 gives 01:05.
    // What remains is 200 - 65 = 135 seconds, or 02:15, so both sides add up to the duration. A
    // duration of two hours gives the position an hours field as well.
    const struct {
        DWORD position, duration;
        bool remain;
        const char *left, *right;
    } cases[] = {
        {65'900, 200'000, false, "01:05", "03:20"},
        {65'900, 200'000, true, "01:05", "02:15"},
        {65'000, 7'200'000, false, "0:01:05", "2:00:00"},
    };
    for (const auto& c : cases) {
        bar.SetDuration(c.duration);
        bar.SetCurPos(c.position);
        bar.SetShowRemain(c.remain);
        TakeTexts();
        bar.Update();
        EXPECT_THAT(TakeTexts(), ElementsAre(c.left, c.right));
    }
}

TEST_F(TimeProg, APacedDragIsNotDisturbedByPlaybackAndItsEndIsNeverLost)
{
    // Above the signed 32-bit maximum of 2,147,483,647, so positions must not pass through a
    // signed 32-bit value.
    bar.SetDuration(3'000'000'000);
    bar.AutoDsblSendMsg();
    PenDown(bar.GetThumbRect().Center());
    PenMove(kRow.Center());
    bar.SetCurPos(1000);
    EXPECT_EQ(bar.GetCurPos(), 1'500'000'000u);
    PenMove(kRow.Center() + POINT{50, 0});
    PenUp(kRightEnd);
    // Neither the playback position nor the second move posts a value; pen-up posts the final one
    // despite the pacing.
    EXPECT_THAT(TakeValues(), ElementsAre(1'500'000'000, 3'000'000'000));
}

class Volume : public ControlTest {
protected:
    void Make(UINT type)
    {
        CORE_CALLBACKS callbacks = Core_GetCallbacks();
        callbacks.pfnGetVolume = [this] { return system; };
        // The comma expression keeps the side, then stores and returns the wanted volume, so each
        // request is granted in full.
        callbacks.pfnSetVolume = [this](UINT wanted, UINT side, bool, bool) { return balance = side, system = wanted; };
        Core_SetCallbacks(callbacks);
        Show(volume, VOLUME_PARAM{.type = type, .position = kRow.TopLeft(), .volume = system, .maxVolume = 20});
    }

    UINT system = 10;
    UINT balance = 0;
    CQV_Volume volume;
};

TEST_F(Volume, KeysStepTheSystemsVolumeAndUnmuteIt)
{
    Make(VOLUME_NO_UI);
    CORE_PARAM param = Core_GetParam();
    param.VolUserChgStep = {1, 3};
    Core_SetParam(param);

    // Differs from the 10 given at creation, so the first result, 16, shows that a key starts from
    // the system's volume.
    system = 15;
    volume.HandleVolumeKey(APP_KEY_VOLUME_UP, false);
    volume.HandleVolumeKey(APP_KEY_VOLUME_UP, true);
    volume.HandleVolumeKey(APP_KEY_VOLUME_UP, true);
    volume.HandleVolumeKey(APP_KEY_MUTE, false);
    volume.HandleVolumeKey(APP_KEY_VOLUME_UP, false);
    EXPECT_FALSE(volume.HandleVolumeKey(APP_KEY_UP, false));
    // A release steps by 1 and a held key by 3, capped at 20: 15, 16, 19, 20. Mute keeps the level
    // and sets a bit, 0x8000 + 0x14 = 0x8014, which the next volume key clears.
    EXPECT_THAT(TakeValues(), ElementsAre(16, 19, 20, 0x8014, 20));

    volume.HandleVolumeKey(APP_KEY_BALANCE, false);
    EXPECT_EQ(balance, 1u);
}

TEST_F(Volume, TakesKeyMessagesAndWithoutLeftAndRightKeysUpAndDownAsTheVolumeKeys)
{
    Make(VOLUME_NO_UI);
    const auto key = [](UINT message, WPARAM code) { return MSG{.message = message, .wParam = code}; };
    EXPECT_TRUE(volume.HandleKeyMessage(key(WM_KEYUP, APP_KEY_VOLUME_UP)));
    EXPECT_FALSE(volume.HandleKeyMessage(key(WM_LBUTTONUP, APP_KEY_VOLUME_UP))) << "not a key";
    EXPECT_FALSE(volume.HandleKeyMessage(key(WM_KEYUP, APP_KEY_UP)));
    EXPECT_EQ(system, 11u);

    ChangeKeys([](auto& keys) { keys.NO_LEFTRIGHT_KEY = 1; });
    EXPECT_TRUE(volume.HandleKeyMessage(key(WM_KEYUP, APP_KEY_UP)));
    EXPECT_TRUE(volume.HandleKeyMessage(key(WM_KEYUP, APP_KEY_UP)));
    EXPECT_TRUE(volume.HandleKeyMessage(key(WM_KEYUP, APP_KEY_DOWN)));
    // Two ups and one down lead from 11 to 10, so here up lowers the volume and down raises it:
    // 10, 9, 10.
    EXPECT_EQ(system, 10u);
}

TEST_F(Volume, TouchSetsAndMutesWithoutClosingThePopUp)
{
    Make(VOLUME_HORIZONTAL);
    RECT panel = kRow, bar, mute;
    CQV_Volume::GetVolumeRect(VOLUME_HORIZONTAL, panel, &bar, &mute);
    Tap({bar.right - 1, bar.Center().y});
    Tap(mute.Center());
    EXPECT_EQ(system, 0x8014u);
    EXPECT_THAT(TakeCodes(), Not(Contains(CTL_NOTIFY_CLICK)));
}

TEST_F(Volume, AHiddenOneComesUpBeforeItChanges)
{
    Make(VOLUME_VERTICAL);
    for (const bool allowWhileHidden : {false, true}) {
        volume.Hide(true);
        volume.HandleVolumeKey(APP_KEY_VOLUME_DOWN, /*keyDown=*/false, /*redraw=*/true, allowWhileHidden);
        // The first round only brings the bar up and leaves 10; the second also steps down to 9.
        EXPECT_EQ(system, allowWhileHidden ? 9u : 10u);
        EXPECT_TRUE(!volume.IsHidden() && volume.IsSuppressible());
    }
}

TEST_F(Volume, AFoldedOneTakesOnlyItsButtonWhichUnfoldsIt)
{
    Make(VOLUME_HORIZONTAL | VOLUME_FOLDING);
    RECT panel = kRow, bar, mute;
    // Asked for without the folding flag, this is the place that the bar takes once unfolded.
    CQV_Volume::GetVolumeRect(VOLUME_HORIZONTAL, panel, &bar, &mute);
    const auto folded = Pixels(bar);
    EXPECT_FALSE(Tap(bar.Center()));
    Tap(mute.Center());
    EXPECT_NE(Pixels(bar), folded);
    // The tap was spent on unfolding and did not mute.
    EXPECT_EQ(system, 10u);
    volume.HideVolumeBar(/*hide=*/true, /*redraw=*/true);
    EXPECT_EQ(Pixels(bar), folded);
}

// A bar that pops up over its window holds the keys while it shows, and says so in its focused thumb: the one mark.
TEST_F(Volume, APopUpThatHoldsTheKeysWearsTheFocusedThumbAsItsWindowsOneMark)
{
    Make(VOLUME_HORIZONTAL);
    // Looks up the rectangle at each call, because the volume, and the thumb with it, changes
    // between the comparisons.
    const auto thumb = [this] { return Pixels(volume.GetThumbRect()); };
    const auto marks = [] {
        std::vector<std::string> kinds;
        for (const auto& mark : qv::platform::ListFocusMarks())
            kinds.push_back(mark.kind);
        return kinds;
    };
    const auto plain = thumb();
    EXPECT_THAT(marks(), IsEmpty()) << "a bar that stands in its window waits for the focus";

    volume.Hide(true);
    volume.HandleVolumeKey(APP_KEY_VOLUME_DOWN, /*keyDown=*/false);
    ASSERT_TRUE(!volume.IsHidden() && volume.IsSuppressible());
    EXPECT_NE(thumb(), plain);
    EXPECT_THAT(marks(), ElementsAre("volume bar"));
    EXPECT_TRUE(Press(APP_KEY_RIGHT)) << "its keys are its own";
    // One up from 10: the key that brought the bar up changed nothing itself.
    EXPECT_EQ(system, 11u);
    Press(APP_KEY_OK);
    EXPECT_THAT(TakeCodes(), Contains(CTL_NOTIFY_CLICK)) << "OK asks its owner to put it away";

    volume.Hide(true);
    EXPECT_THAT(marks(), IsEmpty());
    volume.SetAsSuppressible(false);
    volume.Hide(false, /*redraw=*/true);
    EXPECT_EQ(thumb(), plain) << "once it has given the keys back";
    EXPECT_THAT(marks(), IsEmpty());
}

} // namespace
