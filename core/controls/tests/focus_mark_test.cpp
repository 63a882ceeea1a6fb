/*
 * Checks that the platform's lists of focus marks and control places agree with what is on the
 * screen. Two buttons share one window; input goes to the first and, if it does not take it, to
 * the second. The tests change the focus, cover the window, hide, disable or destroy controls and
 * wipe an overlay, then compare the lists with the rectangles expected. Where a change does not
 * redraw by itself, Update must follow before pixels or lists are read.
 */
#include "core/controls/button.h"
#include "core/controls/focus_mark.h"
#include "core/controls/tests/control_test.h"
#include "core/graphics/dd_overlay.h"
#include "platform/window/focus_marks.h"

namespace {

using testing::UnorderedElementsAre;

constexpr RECT kFirst = RECT::At(100, 100, 120, 48);
constexpr RECT kSecond = RECT::At(300, 100, 120, 48);

class FocusMark : public ControlTest {
protected:
    void SetUp() override
    {
        // Neither button gets a message attached: these tests look at marks and places, not at
        // notifications.
        for (auto [button, rect] : {std::pair{&first, kFirst}, std::pair{&second, kSecond}})
            ASSERT_TRUE(button->Create(Window(), {.bkgndDC = Background(), .rect = rect}));
        Host([this](MSG& msg) { return first.PreTranslateMessage(msg) || second.PreTranslateMessage(msg); });
    }

    // Returns the rectangles alone, so that a failure shows where a stray mark lies.
    static std::vector<RECT> MarksSeen()
    {
        std::vector<RECT> marks;
        for (const auto& mark : qv::platform::ListFocusMarks())
            marks.push_back(mark.rect);
        return marks;
    }

    CQV_Button first;
    CQV_Button second;
};

TEST_F(FocusMark, AWindowHasOneFocusWhicheverControlTakesIt)
{
    Tap(kFirst.Center());
    EXPECT_THAT(MarksSeen(), ElementsAre(kFirst));
    Tap(kSecond.Center());
    EXPECT_FALSE(first.IsFocused());
    EXPECT_THAT(MarksSeen(), ElementsAre(kSecond));
    // Focus set from code must take it from the other button just as a tap does.
    first.Focused(true, true);
    EXPECT_FALSE(second.IsFocused());
    EXPECT_THAT(MarksSeen(), ElementsAre(kFirst));
}

TEST_F(FocusMark, IsNotDrawnWhileADialogAboveHasTheKeys)
{
    first.Update();
    // Both looks are recorded before the window is covered, so each later state can be compared
    // exactly.
    const auto normal = Pixels(kFirst);
    Tap(kFirst.Center());
    const auto focused = Pixels(kFirst);
    ASSERT_NE(focused, normal);

    // Until it is shown, a dialog that opens counts as shown.
    qv::CoverWindow(Window(), Window());
    // The look changes when the button is drawn again, so Update follows both covering and
    // uncovering.
    first.Update();
    EXPECT_EQ(Pixels(kFirst), normal);
    EXPECT_THAT(MarksSeen(), IsEmpty());
    EXPECT_TRUE(first.IsFocused()) << "the focus stays where it was";

    qv::UncoverWindow(Window(), Window());
    first.Update();
    EXPECT_EQ(Pixels(kFirst), focused);
    EXPECT_THAT(MarksSeen(), ElementsAre(kFirst));
}

TEST_F(FocusMark, IsForgottenWithItsControl)
{
    Tap(kFirst.Center());
    first.Hide(true);
    EXPECT_THAT(MarksSeen(), IsEmpty());
    first.Hide(false, true);
    Tap(kFirst.Center());
    ASSERT_THAT(MarksSeen(), ElementsAre(kFirst));
    // The button is destroyed while it holds the mark; its entry must not outlive it.
    first.Destroy();
    EXPECT_THAT(MarksSeen(), IsEmpty());
}

TEST_F(FocusMark, ControlsDrawnDisabledAreListedWhileInSight)
{
    constexpr RECT kThird = RECT::At(500, 100, 120, 48);
    CQV_Button hidden;
    ASSERT_TRUE(hidden.Create(Window(), {.bkgndDC = Background(), .rect = kThird}));
    const auto listed = [] {
        std::vector<RECT> rects;
        for (const auto& control : qv::platform::ListControlPlaces()) {
            // Collects the disabled ones and also checks that whatever else is listed is a live
            // button, so an unexpected kind fails the test here.
            if (control.kind == "button disabled")
                rects.push_back(control.rect);
            else
                EXPECT_EQ(control.kind, "button");
        }
        return rects;
    };
    first.Update();
    second.Disable(true, true);
    hidden.Disable(true, true);
    EXPECT_THAT(listed(), UnorderedElementsAre(kSecond, kThird)) << "the enabled one is listed as live";
    // Still disabled but out of sight, it must drop out of the list.
    hidden.Hide(true, true);
    EXPECT_THAT(listed(), ElementsAre(kSecond));
    second.Disable(false, true);
    EXPECT_THAT(listed(), IsEmpty()) << "enabled again";
    second.Disable(true, true);
    // Disabled again first, so that there is an entry for Destroy to remove.
    second.Destroy();
    EXPECT_THAT(listed(), IsEmpty());
}

// A console drawn into an overlay goes when the overlay hides or is wiped, though nothing hides its buttons:
// what they drew is no longer on the screen, so neither are they nor their marks.
TEST_F(FocusMark, AControlCountsWhileWhatItWasDrawnIntoStillShowsIt)
{
    CQV_DDOVERLAY console;
    ASSERT_TRUE(console.Init(Window(), 800, 480));
    ASSERT_TRUE(console.Show(true));
    // Reads places and marks together, since both have to appear and vanish with the overlay.
    const auto seen = [] {
        std::vector<RECT> places;
        for (const auto& control : qv::platform::ListControlPlaces())
            places.push_back(control.rect);
        return std::pair(places, MarksSeen());
    };
    // Set without a redraw, so the first drawing of the button is the one into the overlay.
    first.Focused(true, false);
    first.Update(console.GetHDC());
    ASSERT_EQ(seen(), std::pair(std::vector{kFirst}, std::vector{kFirst}));

    console.Hide();
    EXPECT_EQ(seen(), std::pair(std::vector<RECT>{}, std::vector<RECT>{})) << "the overlay has gone";
    // Hiding keeps the overlay's content, so showing it again brings the button back without an
    // Update.
    console.Show(true);
    EXPECT_EQ(seen(), std::pair(std::vector{kFirst}, std::vector{kFirst})) << "shown again as it was";

    // Wiping differs from hiding: the overlay is still shown, but the button counts again only
    // once it is redrawn.
    console.Clean();
    EXPECT_EQ(seen(), std::pair(std::vector<RECT>{}, std::vector<RECT>{})) << "wiped and not drawn again";
    first.Update(console.GetHDC());
    EXPECT_EQ(seen(), std::pair(std::vector{kFirst}, std::vector{kFirst})) << "drawn again";

    // Drawn into the window itself, the control stands whatever the overlay does.
    first.Update();
    // The last drawing decides where the button lives; it went to the window, so hiding the
    // overlay no longer matters.
    console.Hide();
    EXPECT_EQ(seen(), std::pair(std::vector{kFirst}, std::vector{kFirst}));
}

TEST_F(FocusMark, ALiveControlThatTheKeysNeverFocusIsListedSo)
{
    const auto kinds = [] {
        std::vector<std::string> kinds;
        for (const auto& control : qv::platform::ListControlPlaces())
            kinds.push_back(control.kind);
        return kinds;
    };
    first.DisableFocus();
    first.Update();
    second.Update();
    EXPECT_THAT(kinds(), UnorderedElementsAre("button no focus", "button"));
    // The button still takes no focus, but one kind is listed per control, and being disabled
    // comes first.
    first.Disable(true, true);
    EXPECT_THAT(kinds(), UnorderedElementsAre("button disabled", "button")) << "disabled says the more";
    // Clears the place and its entry for the label, which uses the same rectangle.
    first.Destroy();

    // A label answers nothing, unless it posts a message when touched.
    CQV_Button label;
    ASSERT_TRUE(label.Create(Window(), {.bkgndDC = Background(), .rect = kFirst, .style = BUTTON_STYLE_LABEL}));
    label.Update();
    EXPECT_THAT(kinds(), UnorderedElementsAre("label", "button"));
    // A message makes the label something that can be touched, so after the next drawing it is
    // listed as a button that the keys do not reach.
    label.AttachMessage(WM_USER + 1);
    label.Update();
    EXPECT_THAT(kinds(), UnorderedElementsAre("button no focus", "button"));
}

} // namespace
