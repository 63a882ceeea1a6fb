/*
 * Drives the window system through its calls and compares the journal of Recorder windows with the
 * exact sequence of messages expected. A test rearranges windows, posts messages or injects input,
 * then calls Pumped() to run the loop until it is empty and take what was written. The suite names
 * are aliases of one fixture, so they differ in name alone. Some tests also change the screen size
 * or the clock speed, which outlast a window and are set back before the test ends.
 */
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/window/focus_marks.h"
#include "platform/window/input.h"
#include "platform/window/layout.h"
#include "platform/window/tests/recorder.h"

#include <algorithm>

namespace qv::platform {
namespace {

using Erase = WindowTest;
using Messages = WindowTest;
using Modal = WindowTest;
using Input = WindowTest;
using Stacking = WindowTest;
using Ending = WindowTest;

// Takes screen coordinates and only injects the stroke; nothing hears it until a loop runs.
void Tap(POINT at)
{
    InjectPenDown(at);
    InjectPenUp(at);
}

TEST_F(Erase, ComesOnceFromTheLoopAfterPostsAndInputAndBeforeTimers)
{
    // With a period of 1 ms, the timer is already due after the sleep of 2 ms. Its tick is thus
    // the oldest thing waiting and must still come last.
    home.SetTimer(7, 1);
    Sleep(2);
    // Hiding, showing and invalidating ask for an erase more than once. The request is a flag on
    // the window, so a single "home erase" comes of it.
    home.ShowWindow(SW_HIDE);
    home.ShowWindow(SW_SHOW);
    home.Invalidate();
    InjectKeyUp(4);
    home.PostMessage(WM_USER, 1);
    // This handler stands in for the recorder's own timer note, which is why "tick" is expected
    // and not "home timer 7". Killing the timer keeps it to one tick.
    home.On(WM_TIMER, [&] {
        journal.push_back("tick");
        home.KillTimer(7);
    });
    EXPECT_EQ(journal, Events{});
    EXPECT_EQ(Pumped(), (Events{"home user 1", "home key up 4", "home erase", "tick"}));
}

TEST_F(Erase, FollowsEveryUncoveringAndNeverReachesACoveredWindow)
{
    Recorder cover(journal, "cover", kScreen);
    Recorder popUp(journal, "pop-up", kPopUp);
    // Leaves an erase due on home just before it is covered. Nothing may come of it until the
    // cover is hidden at the end.
    home.Invalidate();
    ASSERT_TRUE(cover.Create());
    ASSERT_TRUE(popUp.Create());
    EXPECT_EQ(Pumped(), (Events{"cover erase", "pop-up erase"}));

    // The move by 10 uncovers a strip of the cover, from x 100 to 110. The pop-up is erased too
    // because its top left corner has changed, although most of its area was visible before.
    popUp.MoveWindow(kPopUp.Offset(10, 0));
    EXPECT_EQ(Pumped(), (Events{"cover erase", "pop-up erase"}));
    popUp.DestroyWindow();
    EXPECT_EQ(Pumped(), Events{"cover erase"});
    // The cover is already shown and in front, so raising it again exposes nothing.
    cover.ShowWindow(SW_SHOW);
    EXPECT_EQ(Pumped(), Events{});
    cover.ShowWindow(SW_HIDE);
    EXPECT_EQ(Pumped(), Events{"home erase"});
}

TEST_F(Erase, TurningTheScreenUncoversNothing)
{
    Recorder reader(journal, "reader", kScreen);
    ASSERT_TRUE(reader.Create());
    Pumped();

    // The new rectangle reaches from y 480 to 800, which the reader had not drawn, so the reader
    // is erased. Home must stay silent although x 480 to 800 of the screen is now bare, because a
    // window that fits the turned screen counts as filling it.
    reader.SetWindowPos(RECT::Of({480, 800}));
    EXPECT_EQ(Pumped(), Events{"reader erase"});
    // A change of screen size alone makes whatever is visible count as exposed.
    SetWindowScreenSize({480, 800});
    EXPECT_EQ(Pumped(), Events{"reader erase"});
    SetWindowScreenSize(kScreen.Size());
    EXPECT_EQ(Pumped(), Events{"reader erase"});
}

TEST_F(Erase, WaitsForOnInitDialogEvenWhenThatRunsALoop)
{
    Recorder dialog(journal, "dialog", kScreen);
    // Pumps from within OnInitDialog(). The dialog is already shown there, yet its erase has to
    // wait until Create() has finished opening it.
    dialog.whileOpening = [&] { EXPECT_EQ(Pumped(), Events{}); };
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(Pumped(), Events{"dialog erase"});
}

TEST_F(Erase, IsKnownToBeOnItsWayOnlyToAWindowThatCanBeSeen)
{
    EXPECT_TRUE(IsWindowInSight(home.GetSafeHwnd()));
    EXPECT_FALSE(IsEraseComing(home.GetSafeHwnd()));
    home.Invalidate();
    EXPECT_TRUE(IsEraseComing(home.GetSafeHwnd()));
    Pumped();

    Recorder cover(journal, "cover", kScreen);
    // The erase is still held back here, but a window that is opening counts as having one on its
    // way.
    cover.whileOpening = [&] { EXPECT_TRUE(IsEraseComing(cover.GetSafeHwnd())); };
    ASSERT_TRUE(cover.Create());
    // The erase is due, but home is covered, so it is not reported as coming.
    home.Invalidate();
    EXPECT_FALSE(IsWindowInSight(home.GetSafeHwnd()));
    EXPECT_FALSE(IsEraseComing(home.GetSafeHwnd()));
    EXPECT_EQ(Pumped(), Events{"cover erase"});

    cover.ShowWindow(SW_HIDE);
    EXPECT_FALSE(IsWindowInSight(cover.GetSafeHwnd()));
    EXPECT_FALSE(IsEraseComing(cover.GetSafeHwnd()));
    EXPECT_TRUE(IsEraseComing(home.GetSafeHwnd()));
    // The handle is copied so that it can still be asked about once the window is gone.
    const HWND gone = cover.GetSafeHwnd();
    cover.DestroyWindow();
    EXPECT_FALSE(IsWindowInSight(gone));
    EXPECT_FALSE(IsEraseComing(gone));
    EXPECT_EQ(Pumped(), Events{"home erase"});
}

TEST_F(Modal, EndsBeforeTheNextMessageAndCanRunAgain)
{
    Recorder menu(journal, "menu", kPopUp);
    // Two rounds on the same object show that no result or ended state is left over from the
    // first.
    for (const int result : {IDYES, IDNO}) {
        menu.whenErased = [&] {
            EXPECT_EQ(menu.GetParent(), home.GetSafeHwnd());
            // Both messages are posted before the dialog ends, yet its loop dispatches neither.
            // The one to the menu vanishes with its window, and the one to home waits for the next
            // pump.
            home.PostMessage(WM_USER, 1);
            menu.PostMessage(WM_USER, 2);
            menu.EndDialog(result);
        };
        EXPECT_EQ(menu.DoModal(), result);
        EXPECT_EQ(std::exchange(journal, {}), Events{"menu erase"});
        EXPECT_EQ(Pumped(), (Events{"home user 1", "home erase"}));
    }
}

TEST_F(Modal, LoopsNestAndServeTheWindowsBeneath)
{
    Recorder outer(journal, "outer", kScreen);
    Recorder inner(journal, "inner", kPopUp);
    // Running the inner dialog from a posted task starts its loop inside a dispatch of the outer
    // loop.
    outer.whileOpening = [&] {
        outer.Post([&] { journal.push_back("inner gave " + std::to_string(inner.DoModal())); });
    };
    inner.whenErased = [&] {
        // The outer dialog ends first, but its DoModal() can't return while the inner loop runs
        // above it. Hiding it uncovers home, whose erase and timer are then served by the inner
        // loop.
        outer.EndDialog(1);
        home.SetTimer(3, 1);
    };
    home.On(WM_TIMER, [&] {
        home.KillTimer(3);
        inner.EndDialog(2);
    });
    EXPECT_EQ(outer.DoModal(), 1);
    EXPECT_EQ(journal, (Events{"outer erase", "inner erase", "home erase", "inner gave 2"}));
}

TEST_F(Modal, AnotherThreadCanEndItAndTheOwnerIsErasedOnlyAfterItReturns)
{
    Recorder dialog(journal, "dialog", kPopUp);
    UniqueHandle thread;
    dialog.whenErased = [&] { thread.reset(CreateThread([&] { dialog.EndDialog(IDOK); })); };
    // The other thread hides the dialog while this one may be waking up: give the race its chances.
    for (int round = 0; round < 200; ++round) {
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The thread uses the dialog, so it must be finished before the next round opens the
        // dialog again.
        WaitForSingleObject(thread.get(), INFINITE);
        // Nothing has been pumped since DoModal() returned. An erase of home found here would have
        // been dispatched by the dialog's own loop.
        ASSERT_EQ(std::exchange(journal, {}), Events{"dialog erase"}) << round;
        ASSERT_EQ(Pumped(), Events{"home erase"});
    }
}

TEST_F(Modal, KeepsInputFromItsOwnersOnlyWhileItIsShown)
{
    Recorder volume(journal, "volume", kPopUp);
    ASSERT_TRUE(volume.Create());
    Pumped();
    // The volume window is shown but not modal, so a tap beside it reaches home.
    Tap({1, 1});
    EXPECT_EQ(Pumped(), (Events{"home down 1,1", "home up 1,1"}));

    // This tap and key are left waiting while the modal box opens. The key goes to the box, which
    // is then in front; the tap on home is heard by nobody.
    Tap({2, 2});
    InjectKeyUp(4);
    Recorder box(journal, "box", kPopUp);
    box.whenErased = [&] {
        // A touch on the owner is the box's to hear, outside itself; the owner hears nothing.
        Tap({3, 3});
        // The box starts at 100,50, so a touch at 3,3 on the screen is 3 - 100 = -97 and 3 - 50 =
        // -47 for it.
        EXPECT_EQ(Pumped(), (Events{"box key up 4", "box erase", "box down -97,-47", "box up -97,-47"}));
        // Destroying this window must leave the modal box open, with home as its owner.
        volume.DestroyWindow();
        EXPECT_EQ(box.GetParent(), home.GetSafeHwnd());
        // Only a shown modal dialog holds back its owners, so home hears the next tap while the
        // box's loop is still running.
        box.ShowWindow(SW_HIDE);
        Tap({4, 4});
        EXPECT_EQ(Pumped(), (Events{"home down 4,4", "home up 4,4", "home erase"}));
        box.EndDialog(IDOK);
    };
    box.DoModal();
}

TEST_F(Messages, OnlyTheTargetFiltersAndItsRewriteIsDispatched)
{
    Recorder child(journal, "child", kPopUp);
    ASSERT_TRUE(child.Create());
    Pumped();
    // This would swallow whatever passes through it. Message 8, which is posted, disappears;
    // message 9 is sent and arrives all the same. The child's messages are not shown to it.
    home.filter = [](MSG&) { return true; };
    // Key 1 becomes WM_USER with 2, which is dispatched. Key 2 becomes WM_USER with 3, for which
    // the filter returns true, so it is dropped.
    child.filter = [](MSG& msg) {
        msg.message = WM_USER;
        return ++msg.wParam == 3;
    };
    InjectKeyUp(1);
    InjectKeyUp(2);
    home.PostMessage(WM_USER, 8);
    home.SendMessage(WM_USER, 9);
    EXPECT_EQ(Pumped(), (Events{"home user 9", "child user 2"}));
}

TEST_F(Messages, KeepTheirOrderAcrossWindowsAndVanishWithTheirWindow)
{
    // A window with an empty rectangle has no visible part and gets no erase, which keeps the
    // journal to the posted messages.
    Recorder other(journal, "other", {});
    Recorder doomed(journal, "doomed", {});
    ASSERT_TRUE(other.Create());
    ASSERT_TRUE(doomed.Create());
    const HWND stale = doomed.GetSafeHwnd();
    other.PostMessage(WM_USER, 1);
    doomed.PostMessage(WM_USER, 2);
    home.PostMessage(WM_USER, 3);
    // Message 2 goes with the window. Creating it again gives a new handle, so a post to the stale
    // one fails instead of reaching the successor.
    doomed.DestroyWindow();
    ASSERT_TRUE(doomed.Create());
    EXPECT_FALSE(PostMessage(stale, WM_USER, 4));
    EXPECT_TRUE(PostMessage(HWND_BROADCAST, WM_USER, 5));
    // The broadcast is expected from front to back: doomed was created last, home first.
    EXPECT_EQ(Pumped(), (Events{"other user 1", "home user 3", "doomed user 5", "other user 5", "home user 5"}));
}

TEST_F(Messages, MissedTicksBecomeOneAndTheNextComesOnTheOldBeat)
{
    constexpr DWORD kHourMs = 3'600'000;
    // Speeds the clock up for the length of the sleep. Ten hours take 36,000,000 / 100,000 = 360
    // ms of real time.
    const auto skip = [](DWORD ms) {
        SetClockSpeed(100'000);
        Sleep(ms);
        SetClockSpeed(1);
    };
    // The clock may overshoot, so the beat is worked out from where it has got to.
    constexpr DWORD kPeriod = 4 * kHourMs;
    const DWORD start = GetTickCount();
    home.SetTimer(1, kPeriod);
    home.SetTimer(2, kPeriod);
    // Two and a half periods are 10 hours, so the beats at 4 and 8 hours have both been missed.
    skip(kPeriod * 5 / 2);
    // Timer 2 has missed the same beats. Killing it before the pump must also drop the tick it was
    // owed.
    EXPECT_TRUE(home.KillTimer(2));
    EXPECT_EQ(Pumped(), Events{"home timer 1"});

    // After 10 hours, 10 % 4 = 2 hours of the period are gone, so this waits 2 hours and 6
    // minutes, just past the beat at 12 hours. A timer that counted anew from the late tick would
    // not be due before 14 hours.
    skip(kPeriod - (GetTickCount() - start) % kPeriod + kHourMs / 10);
    EXPECT_EQ(Pumped(), Events{"home timer 1"});
}

TEST_F(Ending, RunsOnceWhatIsTiedToTheWindowOrToTheWindowsThatGoWithIt)
{
    Recorder dialog(journal, "dialog", kScreen);
    ASSERT_TRUE(dialog.Create());
    Recorder popUp(journal, "pop-up", kPopUp, dialog.GetSafeHwnd());
    ASSERT_TRUE(popUp.Create());
    Events ran;
    // Only the addresses matter: they are the keys of the ties.
    const int list = 0, scroller = 0, forgotten = 0, atHome = 0;
    OnDestroyWindow(dialog.GetSafeHwnd(), &list, [&] { ran.emplace_back("list"); });
    OnDestroyWindow(popUp.GetSafeHwnd(), &scroller, [&] { ran.emplace_back("scroller"); });
    OnDestroyWindow(dialog.GetSafeHwnd(), &forgotten, [&] { ran.emplace_back("forgotten"); });
    ForgetOnDestroyWindow(&forgotten);
    OnDestroyWindow(home.GetSafeHwnd(), &atHome, [&] { ran.emplace_back("home"); });

    dialog.DestroyWindow();
    // The ties sit in an unordered map, so the order in which the actions run is not fixed.
    std::ranges::sort(ran);
    EXPECT_EQ(ran, (Events{"list", "scroller"}));
    // The ties were used up the first time, so a second life of the same dialog object runs
    // nothing.
    ASSERT_TRUE(dialog.Create());
    dialog.DestroyWindow();
    EXPECT_EQ(ran.size(), 2U);
    // Home outlives this test body, while the key and the journal its action refers to are locals.
    ForgetOnDestroyWindow(&atHome);
}

TEST_F(Input, AStrokeStaysWithItsWindowInThatWindowsCoordinates)
{
    Recorder popUp(journal, "pop-up", kPopUp);
    ASSERT_TRUE(popUp.Create());
    Pumped();
    POINT lastOnScreen;
    // Lets everything through and only notes the message's position, which stays in screen
    // coordinates while the handlers get window coordinates.
    popUp.filter = [&](MSG& msg) {
        lastOnScreen = msg.pt;
        return false;
    };
    // The pen is not down yet, so this move must leave no trace.
    InjectPenMove({120, 60});
    InjectPenDown({110, 60});
    // The stroke began in the pop-up and stays with it outside: 90 - 100 = -10 and 40 - 50 = -10.
    InjectPenMove({90, 40});
    InjectPenUp({5, 6});
    EXPECT_EQ(Pumped(), (Events{"pop-up down 10,10", "pop-up move -10,-10", "pop-up up -95,-44"}));
    EXPECT_EQ(lastOnScreen, (POINT{5, 6}));
}

TEST_F(Input, ABacklogOfMovesIsThinnedButKeepsBothEnds)
{
    InjectPenDown({0, 0});
    for (LONG x = 1; x <= 700; ++x)
        InjectPenMove({x, 0});
    InjectPenUp({700, 0});
    const Events events = Pumped();
    // Most of the 700 moves must have been dropped. The lower bound also guards the element
    // accesses below.
    ASSERT_THAT(events.size(), testing::AllOf(testing::Gt(4U), testing::Lt(20U)));
    EXPECT_EQ(events[1], "home move 1,0");
    EXPECT_EQ(Events(events.end() - 2, events.end()), (Events{"home move 700,0", "home up 700,0"}));
}

TEST_F(Input, AHeldKeyRepeatsBeforeItsRelease)
{
    // Held for the delay and one repeat period, which gives the press, one repeat and the release.
    HoldKey(5, kKeyHoldDelayMs + kKeyRepeatMs);
    EXPECT_EQ(Pumped(), (Events{"home key down 5", "home key down 5", "home key up 5"}));
}

TEST_F(Input, ASwitchMovedWhileNoWindowTakesInputWaitsForTheNextThatDoes)
{
    // A key pressed then is gone; the switch stays where it was put.
    home.EnableWindow(false);
    InjectKeyUp(4);
    // Switch 39 is left on and has to be reported later. Switch 35 goes on and off again, so its
    // two moves cancel out.
    InjectSwitch(39, true);
    InjectSwitch(35, true);
    InjectSwitch(35, false);
    EXPECT_EQ(Pumped(), Events{});

    Recorder program(journal, "program", kScreen);
    ASSERT_TRUE(program.Create());
    EXPECT_EQ(Pumped(), (Events{"program key down 39", "program erase"}));
    program.EnableWindow(false);
    // The program can't take this and home is still disabled, so the move waits again. It is
    // handed over when home is enabled.
    InjectSwitch(39, false);
    program.DestroyWindow();
    home.EnableWindow(true);
    EXPECT_EQ(Pumped(), (Events{"home key up 39", "home erase"}));
}

TEST_F(Stacking, OwnedAndTopmostWindowsStayAboveAndDisabledOnesBelow)
{
    CWnd launcher;
    ASSERT_TRUE(launcher.CreateWindow(kScreen));
    launcher.EnableWindow(false);
    Recorder owned(journal, "owned", kPopUp);
    ASSERT_TRUE(owned.Create());
    // Raising home raises the window it owns after it. The launcher is disabled, so showing it
    // next doesn't bring it to the front.
    home.SetForegroundWindow();
    launcher.ShowWindow(SW_SHOW);
    EXPECT_TRUE(owned.IsForeground());

    Recorder warning(journal, "warning", kPopUp, launcher.GetSafeHwnd(), true);
    ASSERT_TRUE(warning.Create());
    home.SetForegroundWindow();
    EXPECT_TRUE(warning.IsForeground());

    // Ending the dialog takes it off the screen. Otherwise, being topmost, it would stay in front
    // of the launcher.
    warning.EndDialog(IDOK);
    home.DestroyWindow();
    EXPECT_FALSE(IsWindow(owned.GetSafeHwnd()));
    EXPECT_TRUE(launcher.IsForeground());
}

TEST_F(Stacking, FindWindowTakesTheTopmostShownOrNot)
{
    CWnd hidden;
    // Never shown, but created after home and therefore above it.
    ASSERT_TRUE(hidden.CreateWindow(kScreen));
    hidden.SetWindowText(u"List");
    home.SetWindowText(u"List");
    EXPECT_EQ(FindWindow(u"List"), hidden.GetSafeHwnd());
    home.SetForegroundWindow();
    EXPECT_EQ(FindWindow(u"List"), home.GetSafeHwnd());
    EXPECT_EQ(FindWindow(u"Lis"), 0U);
}

TEST_F(Stacking, AFocusMarkIsInSightWhileAnyOfItsWindowIs)
{
    constexpr RECT kIcon = RECT::At(6, 8, 128, 152);
    const int icon = 0;
    // The address of the local is the mark's key, so the mark is forgotten before the test ends.
    RecordFocusMark(&icon, home.GetSafeHwnd(), kIcon, "icon");
    const auto marked = [] { return ListFocusMarks().size(); };
    EXPECT_EQ(marked(), 1U);

    Recorder menu(journal, "menu", kPopUp);
    ASSERT_TRUE(menu.Create());
    ShowsScreenBeneath(menu.GetSafeHwnd());
    EXPECT_EQ(marked(), 1U) << "a pop-up that shows the screen beneath it";
    menu.DestroyWindow();

    // The reader turned: its window fills the screen the other way up.
    Recorder reader(journal, "reader", RECT::Of({480, 800}));
    ASSERT_TRUE(reader.Create());
    // The reader is 480 x 800 throughout. It must hide home on a screen of either shape, as a
    // program may turn the screen before or after it resizes its window.
    for (const SIZE screen : {kScreen.Size(), SIZE{480, 800}}) {
        SetWindowScreenSize(screen);
        EXPECT_EQ(marked(), 0U) << screen.cx << " x " << screen.cy;
    }
    SetWindowScreenSize(kScreen.Size());
    reader.SetWindowPos(RECT::At(200, 0, 200, 480));
    EXPECT_EQ(marked(), 1U) << "beside a window that leaves some of the screen";
    reader.DestroyWindow();
    ForgetFocusMark(&icon);
    EXPECT_EQ(marked(), 0U);
}

TEST_F(Stacking, EveryPixelLiesInTheClipOfExactlyTheTopmostWindowThere)
{
    // Later rectangles lie above earlier ones. They cut a corner, a hole in the middle and a band
    // across, and so leave clips of several pieces.
    const RECT rects[] = {RECT::At(2, 2, 10, 10), RECT::At(8, 0, 6, 20), RECT::At(4, 4, 2, 2), RECT::At(0, 9, 20, 2)};
    CWnd windows[std::size(rects)];
    for (std::size_t i = 0; i < std::size(rects); ++i) {
        ASSERT_TRUE(windows[i].CreateWindow(rects[i]));
        windows[i].ShowWindow(SW_SHOW);
    }

    for (LONG pixel = 0; pixel < 20 * 20; ++pixel) {
        const POINT at{pixel % 20, pixel / 20};
        bool covered = false;
        // Goes from the top window down, so covered tells whether a higher one already contains
        // the pixel.
        for (std::size_t i = std::size(rects); i-- > 0;) {
            const auto parts = GetWindowClip(windows[i].GetSafeHwnd()).visible;
            // Counting the pieces also catches overlaps: the count is 1 for the topmost window at
            // the pixel and 0 for the rest. Pixel 188 is at 8,9, inside the first, second and last
            // rectangles, and only the last may claim it.
            ASSERT_EQ(std::ranges::count_if(parts, [at](const RECT& part) { return part.Contains(at); }),
                      rects[i].Contains(at) && !covered);
            covered |= rects[i].Contains(at);
        }
    }
}

} // namespace
} // namespace qv::platform
