/*
 * Works the settings pages with keys and taps on a running device, then compares the hardware
 * state, the drawn texts, the screen's pixels and the saved file with what is expected. Open
 * starts the device if it is off, goes through the home screen and waits for the page. The key
 * lists count steps from the first row, so a row added to a page or moved within it changes what
 * they reach. Tests of the tabbed layout therefore call SetLayout before their first Open, and
 * tests of saved values leave through OK before they read them.
 */
#include "desktop/settings/tests/settings_test.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

using testing::Contains;
using testing::Not;
using testing::StartsWith;

using Pages = SettingsTest;

TEST_F(Pages, BrightnessAndWallpaperShowAtOnceAndOnlyOkKeepsThem)
{
    Open(SYSMNG_MENU_DISPLAY);
    const std::string bright = device.Get("back-light");
    // Two steps left dim the light, three steps down reach the wallpaper, and one step right picks
    // picture 1. The second half repeats the same keys, so that only the way out differs.
    Keys({"left", "left", "down", "down", "down", "right"});
    const std::string dimmed = device.Get("back-light");
    EXPECT_NE(dimmed, bright);
    Keys({"exit"});
    EXPECT_EQ(device.Get("back-light"), bright);
    const std::string log = device.Log();
    // Looks at the last load in the log, because picture 1 was loaded before it. With no such
    // entry at all, substr throws and the test fails.
    EXPECT_THAT(log.substr(log.rfind("LoadDsktpBkgnd: ")), StartsWith("LoadDsktpBkgnd: 0"));
    EXPECT_EQ(Saved("DSKTP_BKGND_PIC_ID"), "0");

    Open(SYSMNG_MENU_DISPLAY);
    Keys({"left", "left", "down", "down", "down", "right"});
    Tap(kOk);
    EXPECT_EQ(device.Get("back-light"), dimmed);
    EXPECT_THAT(Saved("LCD_PARAM"), StartsWith("8,"));
    EXPECT_EQ(Saved("DSKTP_BKGND_PIC_ID"), "1");
}

// January 31 moved one month on has to become February 29, as 2024 is a leap year. The clock
// itself must still say January until OK is tapped.
TEST_F(Pages, TheDayFollowsTheMonthAndOkSetsTheClock)
{
    Open(APP_ID_SYSMNG, kMenu);
    device.Set("clock", "2024-01-31 10:20:00");
    Keys({"down", "down", "down", "down", "ok", "down", "right"});
    EXPECT_THAT(device.Get("clock"), StartsWith("2024-01-31"));
    Tap(kOk);
    // Ends in "10:2" and not "10:20", so that a clock that runs on for a few minutes still passes.
    EXPECT_THAT(device.Get("clock"), StartsWith("2024-02-29 10:2"));
}

TEST_F(Pages, HoursAndMinutesShowTwoDigits)
{
    // The clock has to be set before the page opens, so the device is started here and not left to
    // Open. Forgetting the texts afterwards leaves only those drawn from then on.
    device.Start();
    device.Set("clock", "2024-03-04 07:05:00");
    device.ForgetTexts();
    Open(SYSMNG_MENU_CLOCK);
    const auto texts = device.Texts();
    EXPECT_THAT(texts, testing::IsSupersetOf({"07", "05"}));
    // Contains compares whole texts, so "07" does not count as "7".
    EXPECT_THAT(texts, Not(Contains("7")));
}

TEST_F(Pages, TheTimeZoneIsWrittenAsLargeAsTheOtherValues)
{
    // "24-hour" above "UTC London": both with ascenders and neither with descenders, so that one size of type
    // inks the same rows of its box in both.
    constexpr int kFormatRow = 327;
    constexpr int kZoneRow = 375;
    constexpr int kBoxEdge = 358;
    constexpr int kTextFrom = 400;
    constexpr int kTextTo = 620;
    constexpr int kInk = 96;
    Open(SYSMNG_MENU_CLOCK);
    // Going up from the first row wraps round past cancel and OK, so the third step lands on the
    // last row, the time zone.
    Keys({"up", "up", "up"});
    // Forgotten before the steps, so that the wait below is answered by a text drawn during them.
    device.ForgetTexts();
    Keys({"left", "left", "left", "left", "left", "left", "left", "left"});
    ASSERT_TRUE(device.WaitText("UTC London"));

    const qv::Surface screen = device.Screen();
    ASSERT_TRUE(screen.IsValid());
    const qv::PixelView pixels = screen.Pixels();
    // Sums the differences of the three channels, 765 at most. Pixels within kInk of the box's
    // colour do not count as ink.
    const auto distance = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b))
               + std::abs(GetBValue(a) - GetBValue(b));
    };
    // The first and the last row with ink between the arrows, counted from the top of the value's box.
    const auto inkedRows = [&](int middle) {
        // The column at kBoxEdge lies left of the text, so its colour is the box's own. Going up
        // until it changes finds the top, and the rows are counted down from there until it
        // changes again: ink from 376 to 390 in a box that starts at 360 gives 16 and 30.
        const COLORREF box = qv::ColorAt(pixels, kBoxEdge, middle);
        int top = middle;
        while (qv::ColorAt(pixels, kBoxEdge, top - 1) == box)
            --top;
        std::vector<int> rows;
        for (int y = top; qv::ColorAt(pixels, kBoxEdge, y) == box; ++y)
            for (int x = kTextFrom; x < kTextTo; ++x)
                if (distance(qv::ColorAt(pixels, x, y), box) > kInk) {
                    rows.push_back(y - top);
                    break;
                }
        return rows.empty() ? std::pair{-1, -1} : std::pair{rows.front(), rows.back()};
    };
    const auto format = inkedRows(kFormatRow);
    // A box without ink gives -1 twice and fails here, so two empty boxes cannot pass as equal
    // below.
    EXPECT_GT(format.second, format.first);
    EXPECT_EQ(inkedRows(kZoneRow), format);
}

TEST_F(Pages, ANewZoneMovesTheTimeThatItIsAtOk)
{
    Open(SYSMNG_MENU_CLOCK);
    Keys({"up", "up", "up", "right", "right"});
    // Set after the zone was chosen and before OK, so the shift must apply to the time at OK. Two
    // hours on from 23:10 is 01:10 on the next day, here also in the next year.
    device.Set("clock", "2024-12-31 23:10:00");
    Tap(kOk);
    EXPECT_THAT(device.Get("clock"), StartsWith("2025-01-01 01:1"));
    EXPECT_EQ(Saved("TIME_ZONE"), "21");
}

TEST_F(Pages, EachPowerRowStoresItsOwnValue)
{
    Open(SYSMNG_MENU_POWER);
    Keys({"right", "down", "down", "right", "right", "down", "down", "left", "down", "right"});
    Keys({"down", "down", "right", "down", "ok", "down", "ok"});
    // The tap goes to a point on the screen, so the settings dialog must be there and the device
    // idle first.
    Reach(kDialog);
    Tap(kOk);
    // The values above zero, 1, 5, 2 and 4, all differ, so two of them stored in each other's
    // place would be noticed.
    EXPECT_EQ(Saved("POWER_TIME_ID"), "1,5,2,0,4,0,0,0");
    EXPECT_EQ(Saved("SCRN_SAVER_ID"), "1");
    EXPECT_EQ(Saved("TIME_PWOFF_PARAM"), "1,13,0");
}

TEST_F(Pages, ADirectionIsKeptOnlyWhileTheEffectHasIt)
{
    Open(SYSMNG_MENU_DIALOG);
    // From none to fly out, from the right; then a preview, and on to the wipe.
    Keys({"right", "right", "right", "right", "down", "right", "right", "up", "up", "up", "up", "ok"});
    Keys({"down", "down", "down", "right"});
    Tap(kOk);
    EXPECT_EQ(Saved("DIALOG_SLIDE_PARAM"), "5,1,1,1");

    Open(SYSMNG_MENU_DIALOG);
    // Starts from the saved wipe. Five steps back undo the five steps forward of the first half
    // and end at none, where the saved direction must not remain.
    Keys({"left", "left", "left", "left", "left"});
    Tap(kOk);
    EXPECT_EQ(Saved("DIALOG_SLIDE_PARAM"), "15,20,1,1");
}

TEST_F(Pages, APagesOwnButtonStandsHalfARowApartFromTheRowsAboveIt)
{
    constexpr LONG kHalfRow = 24;
    // The one focus mark that the device lists, as "program, window, control, left,top,right,bottom".
    const auto markSeen = [this] {
        const std::string marks = device.Command({"focus"});
        RECT rect{};
        // Accepts exactly one line, and reads the four numbers after its last tab.
        const bool one = std::ranges::count(marks, '\n') == 1
                         && std::sscanf(marks.substr(marks.rfind('\t') + 1).c_str(), "%d,%d,%d,%d", &rect.left,
                                        &rect.top, &rect.right, &rect.bottom)
                                == 4;
        EXPECT_TRUE(one) << marks;
        // ASSERT macros need a function that returns void, so a bad mark is reported above and
        // comes back as an empty rectangle, at which the caller's own ASSERT stops the test.
        return one ? rect : RECT{};
    };
    const struct {
        SYSMNG_MENU_ID page;
        int rows;
    } pages[] = {{SYSMNG_MENU_DISPLAY, 5}, {SYSMNG_MENU_DIALOG, 4}};
    for (const auto& [page, rows] : pages) {
        Open(page);
        // The focus starts on the first row, so a page of five rows takes four steps to its last
        // one. The next step reaches the page's own button.
        for (int row = 1; row < rows; ++row)
            Keys({"down"});
        const RECT lastRow = markSeen();
        Keys({"down"});
        const RECT button = markSeen();
        ASSERT_FALSE(lastRow.IsEmpty());
        ASSERT_FALSE(button.IsEmpty());
        EXPECT_GE(button.top - lastRow.bottom, kHalfRow) << "page " << page;
        // The next Open waits for the home screen first, so this page has to be left.
        Keys({"exit"});
    }
}

TEST_F(Pages, TheCameraIsOfferedTheCardOnlyWhileThereIsOne)
{
    Open(SYSMNG_MENU_CAMERA);
    ASSERT_TRUE(device.WaitText("50 Hz"));
    // The same step right is made in both rows: the frequency moves on to 1, while the storage has
    // nowhere to go and stays at 0.
    Keys({"right", "down", "right"});
    Tap(kOk);
    EXPECT_EQ(Saved("CAMERA_POWER_FREQ"), "1");
    EXPECT_EQ(Saved("CAMERA_STORAGE_POS"), "0");
}

TEST_F(Pages, DefaultsBringBackTheFactoryBrightnessAlsoWhenItIsTheSavedOneThatDiffers)
{
    // Under tabs the bar also holds the defaults button and is centred beside the tabs, so OK is
    // not where kOk points.
    constexpr POINT kDefaults{336, 444}, kTabOk{503, 444};
    SetLayout("USE_TAB", "1");
    Open(SYSMNG_MENU_DISPLAY);
    const std::string factory = device.Get("back-light");
    Keys({"left", "left"});
    Tap(kOk);
    ASSERT_NE(device.Get("back-light"), factory);

    Open(APP_ID_SYSMNG);
    Keys({"menu"});
    Tap(kDefaults);
    // Read before OK is tapped: the light has to follow the defaults at once, and the file only
    // afterwards.
    EXPECT_EQ(device.Get("back-light"), factory);
    Tap(kTabOk);
    EXPECT_THAT(Saved("LCD_PARAM"), StartsWith("10,"));
}

TEST_F(Pages, UnderTabsTheChosenTabIsSelectedAndTheFocusedRowAloneWearsTheAccent)
{
    // The tabs of the shipped layout: a column at the left of the screen, below the title bar.
    constexpr int kTabsRight = 208, kTitleBar = 48;
    SetLayout("USE_TAB", "1");
    Open(APP_ID_SYSMNG);
    std::istringstream lines(device.Command({"focus"}));
    std::vector<std::string> marks;
    for (std::string line; std::getline(lines, line);)
        marks.push_back(line);
    ASSERT_EQ(marks.size(), 1U);
    RECT mark;
    ASSERT_EQ(std::sscanf(marks.front().substr(marks.front().rfind('\t') + 1).c_str(), "%d,%d,%d,%d", &mark.left,
                          &mark.top, &mark.right, &mark.bottom),
              4);
    ASSERT_GE(mark.left, kTabsRight) << "the keys are with the page";
    const qv::Surface screen = device.Screen();
    ASSERT_TRUE(screen.IsValid());
    const qv::PixelView pixels = screen.Pixels();
    // One pixel inside the mark's left edge, at half its height: a mark of 216,60,792,108 is
    // sampled at 217,84.
    const COLORREF accent = qv::ColorAt(pixels, mark.left + 1, (mark.top + mark.bottom) / 2);
    int accented = 0;
    for (int y = kTitleBar; y < pixels.height; ++y) {
        // Covers the whole column of tabs below the title bar. A single pixel in the accent colour
        // there, on the selected tab as well, fails the test.
        for (int x = 0; x < kTabsRight; ++x)
            accented += qv::ColorAt(pixels, x, y) == accent;
    }
    EXPECT_EQ(accented, 0);
}

TEST_F(Pages, UnderTabsDefaultsAndCancelTakeBackLanguageAndBrightness)
{
    constexpr POINT kDefaults{336, 444};
    SetLayout("USE_TAB", "1");
    Open(APP_ID_SYSMNG);
    const std::string bright = device.Get("back-light");
    // Moves to the next tab, dims the light there and changes the language in the row below, so
    // that the defaults have two values to take back.
    Keys({"menu", "left", "down", "right"});
    EXPECT_THAT(device.Texts(), Contains("亮度"));
    Tap(kDefaults);
    EXPECT_THAT(device.Texts(), Contains("Brightness"));
    EXPECT_EQ(device.Get("back-light"), bright);

    Keys({"down", "down", "down", "down", "right", "menu", "menu", "menu", "menu"});
    // Leaves only what the last change of tab draws: a page in the new language, on which the
    // caption for the defaults must not appear.
    device.ForgetTexts();
    Keys({"menu"});
    EXPECT_THAT(device.Texts(), testing::AllOf(Contains("固件升级"), Not(Contains("默认值"))));
    Keys({"exit"});
    Open(APP_ID_SYSMNG);
    // After leaving by exit, both the texts and the saved id must be back at the first language.
    EXPECT_THAT(device.Texts(), Contains("Effect"));
    EXPECT_EQ(Saved("LANGUAGE_ID"), "0");
}

} // namespace
