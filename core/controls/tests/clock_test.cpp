/*
 * Sets the system time through CQV_TopBar, then checks what CQV_Clock writes, where it draws and
 * when it asks for an update. The time must be set before Show or Update, because the clock draws
 * the time that holds at that moment. Texts are collected with TakeTexts, which empties its list,
 * and hands are checked by single pixels around the centre.
 */
#include "core/controls/clock.h"
#include "core/controls/control_images.h"
#include "core/controls/tests/control_test.h"
#include "core/graphics/bitmap_data.h"
#include "core/ini/ini.h"
#include "core/state/core_param.h"
#include "core/state/top_bar.h"

namespace {

constexpr RECT kFace = RECT::At(100, 100, 200, 200);

// The date is fixed on Monday, 4 March 2024. Day and month differ, so swapping them in a format
// would show.
SYSTEMTIME At(WORD hour, WORD minute, WORD second = 0)
{
    return {
        .wYear = 2024, .wMonth = 3, .wDayOfWeek = 1, .wDay = 4, .wHour = hour, .wMinute = minute, .wSecond = second};
}

class Clock : public ControlTest {
protected:
    CQV_Clock clock;
};

TEST_F(Clock, WritesTimeDateAndWeekday)
{
    const CLOCK_TEXT line{RECT::At(0, 0, 200, 30), {RGB(255, 255, 255), 6}};
    CQV_TopBar::SetSystemTime(At(0, 5));
    Show(clock, CLOCK_PARAM{.rect = kFace,
                            .dateFormat = CLOCK_DATE_DMY | CLOCK_DATE_SLASH,
                            .date = line,
                            .week = line,
                            .time = line,
                            .amPm = line});
    // Four lines are set up but two are written: no weekday names have been added, and a 24-hour
    // clock has no AM or PM.
    EXPECT_THAT(TakeTexts(), ElementsAre("04/03/2024", "00:05"));

    // Names are looked up by wDayOfWeek in the order they were added, Sunday first, so day 1 gives
    // Mon.
    clock.AddWeekName(u"Sun");
    clock.AddWeekName(u"Mon");
    clock.Set12HourMode(true);
    clock.Update();
    EXPECT_THAT(TakeTexts(), ElementsAre("04/03/2024", "Mon", "12:05", "AM"));
}

TEST_F(Clock, WritesTwelveHourTimeAsTheStatusBarDoesInEachLanguage)
{
    const CLOCK_TEXT time{RECT::At(0, 0, 200, 100), {RGB(255, 255, 255), 6}};
    const CLOCK_TEXT after{RECT::At(150, 100, 50, 40), {RGB(255, 255, 255), 6}};
    // Mirrors the area of the amPm line on the left side, where nothing is drawn unless the word
    // precedes the time.
    const RECT before = RECT::At(kFace.left, kFace.top + 100, 50, 40);
    const auto lit = [](const RECT& rect) { return std::ranges::count(Pixels(rect), RGB(255, 255, 255)) > 0; };
    CQV_TopBar::SetSystemTime(At(7, 0));

    const CQV_IniW* english = Core_GetPubLangIni();
    CQV_IniW chinese;
    std::vector<BYTE> file;
    // The file is built as UTF-16 with the low byte first.
    for (const char16_t unit : std::u16string_view(u"[DATE_TIME]\r\nAM = 上午\r\nTIME_AM = 上午%d:%02d\r\n"))
        file.insert(file.end(), {LOBYTE(unit), HIBYTE(unit)});
    ASSERT_TRUE(chinese.Load(file));

    const struct {
        const CQV_IniW* language;
        const char* word;
        bool wordFirst;
    } cases[] = {{english, "AM", false}, {&chinese, "上午", true}};
    for (const auto& [language, word, wordFirst] : cases) {
        Core_SetPubLangIni(language);
        Show(clock, CLOCK_PARAM{.rect = kFace, .time = time, .amPm = after});
        clock.Set12HourMode(true);
        // Drops what Show may have written before the 12-hour mode was switched on.
        TakeTexts();
        clock.Update();
        EXPECT_THAT(TakeTexts(), IsSupersetOf({"7:00", word}));
        EXPECT_EQ(lit(before), wordFirst) << word;
        EXPECT_EQ(lit(after.rect.Offset(kFace.TopLeft())), !wordFirst) << word;
    }
    // The language is shared by the whole program, and chinese dies with this test, so the
    // previous one must be put back.
    Core_SetPubLangIni(english);
}

TEST_F(Clock, NeedsAnUpdateOnlyForWhatItShows)
{
    CQV_TopBar::SetSystemTime(At(3, 0));
    Show(clock, CLOCK_PARAM{.rect = kFace, .kind = CLOCK_HAND});
    // The clock has hands but no seconds to show, so 59 seconds within the same minute change
    // nothing.
    EXPECT_FALSE(clock.CheckNeedUpdate(At(3, 0, 59)));
    EXPECT_TRUE(clock.CheckNeedUpdate(At(3, 1)));

    CQV_TopBar::SetSystemTime(At(3, 1));
    // A time set back counts as a change too, not just a later one.
    EXPECT_TRUE(clock.CheckNeedUpdate(At(3, 0)));

    const CLOCK_RES withSeconds{.second = qv::control_image::kFill};
    // A picture for the seconds is enough to make a difference of seconds alone matter.
    ASSERT_TRUE(clock.Create(Window(), {.rect = kFace, .kind = CLOCK_BALL}, &withSeconds));
    EXPECT_TRUE(clock.CheckNeedUpdate(At(3, 1, 59)));
}

TEST_F(Clock, PointsItsHandsAtTheTime)
{
    std::vector<WORD> white(5 * 60, 0xFFFF);
    const BitmapData hand{5, 60, 10, PIXEL_LAYOUT_RGB565, reinterpret_cast<BYTE*>(white.data())};
    const CLOCK_RES res{.hour = &hand, .minute = &hand};
    CQV_TopBar::SetSystemTime(At(15, 0));
    Show(clock, CLOCK_PARAM{.rect = kFace, .kind = CLOCK_HAND, .handMargin = {2, 5}}, &res);

    const auto isLit = [](int x, int y) { return Pixel(kFace.Center() + POINT{x, y}) == RGB(255, 255, 255); };
    // At 15:00 the hour hand points right and the minute hand up. A hand is 60 long; centred on
    // the pivot it would reach 30 both ways, leaving 45 dark and the opposite 20 lit, so these
    // points also check the margin.
    EXPECT_TRUE(isLit(45, 0) && isLit(0, -45));
    EXPECT_FALSE(isLit(-20, 0) || isLit(0, 20));
}

} // namespace
