#include "core/testing/core_test.h"
#include "core/util/file_name.h"
#include "core/util/string_util.h"
#include "core/util/time_util.h"
#include "platform/kernel/clock.h"

namespace {

TEST(FileName, TakesPathsApart)
{
    struct Case {
        std::u16string path, dir, parent, name, stem, extension, root;
    };
    const Case cases[] = {
        {u"\\SD\\a.b\\tale.en.txt", u"\\SD\\a.b\\", u"\\SD\\a.b\\", u"tale.en.txt", u"tale.en", u"txt", u"SD"},
        {u"\\SD\\a.b\\tale", u"\\SD\\a.b\\", u"\\SD\\a.b\\", u"tale", u"tale", u"", u"SD"},
        {u"\\SD\\", u"\\SD\\", u"\\", u"", u"", u"", u"SD"},
        {u"\\", u"\\", u"", u"", u"", u"", u""},
        {u"tale.", u"", u"", u"tale.", u"tale", u"", u"tale."},
        {},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(CQV_FileName::GetDirFromPath(c.path), c.dir);
        EXPECT_EQ(CQV_FileName::GetPathFromDir(c.path), c.dir.substr(0, c.dir.size() - 1));
        EXPECT_EQ(CQV_FileName::GetPrevDirFromDir(c.path), c.parent);
        EXPECT_EQ(CQV_FileName::GetFileNameFromPath(c.path), c.name);
        EXPECT_EQ(CQV_FileName::GetNoextFileNameFromPath(c.path), c.stem);
        EXPECT_EQ(CQV_FileName::GetExtFileNameFromPath(c.path), c.extension);
        EXPECT_EQ(CQV_FileName::GetDriverNameFromPath(c.path), c.root);
    }
    EXPECT_EQ(CQV_FileName::GetDirFromPath(u"\\" + std::u16string(257, u'a')), u"\\");
    EXPECT_EQ(CQV_FileName::GetDirFromPath(u"\\" + std::u16string(258, u'a')), u"");
}

TEST(String, TrimsCutsAndUnescapes)
{
    std::u16string text = u" \ta b\t ";
    EXPECT_EQ(CQV_String::LTrim(text), 5u);
    EXPECT_EQ(CQV_String::RTrim(text), 3u);
    EXPECT_EQ(text, u"a b");
    std::string blank = " \t";
    EXPECT_EQ(CQV_String::RTrim(blank), 0u);

    EXPECT_EQ(CQV_String::Mid(u"abcdef", 2), u"cdef");
    EXPECT_EQ(CQV_String::Mid(u"abcdef", 1, 3), u"bcd");
    EXPECT_EQ(CQV_String::Mid(u"abcdef", 1, 99, 2), u"bc");
    EXPECT_EQ(CQV_String::Mid(u"abcdef", 9, 2), u"");
    EXPECT_EQ(CQV_String::TransferrMeaning(uR"(a\r\nb\\n\q\)"), u"a\r\nb\\n\\q\\");
}

TEST(Time, CarriesAcrossMonthsYearsAndLeapDays)
{
    SYSTEMTIME time{.wYear = 2023, .wMonth = 12, .wDay = 31, .wHour = 23, .wMinute = 30};
    const SYSTEMTIME start = time;
    CQV_Time::AddHours(time, 1);
    CQV_Time::AddDays(time, 60);
    EXPECT_EQ(time, (SYSTEMTIME{2024, 3, 5, 1, 0, 30}));
    CQV_Time::SubSeconds(time, 1801);
    EXPECT_EQ(time, (SYSTEMTIME{2024, 2, 4, 29, 23, 59, 59}));
    EXPECT_EQ(CQV_Time::CompareDate(start, time), -60);

    EXPECT_EQ(CQV_Time::GetDayNum(2000, 2), 29);
    EXPECT_EQ(CQV_Time::GetDayNum(2100, 2), 28);
    EXPECT_TRUE(CQV_Time::IsValidTime(time, 2024, 2024));
    EXPECT_FALSE(CQV_Time::IsValidTime(time, 2025, 2099));
    EXPECT_FALSE(CQV_Time::IsValidTime({.wYear = 2025, .wMonth = 13, .wDay = 1}, 2025, 2099));
}

TEST(Time, WritesDurations)
{
    constexpr DWORD kLong = 112 * 3600 + 62;
    EXPECT_EQ(CQV_Time::ConvertSecondsToHHMMSS(3723), u"01:02:03");
    EXPECT_EQ(CQV_Time::ConvertSecondsToHHMMSS(3723, HHMMSS_UNPADDED), u"1:02:03");
    EXPECT_EQ(CQV_Time::ConvertSecondsToHHMMSS(kLong), u"112:01:02");
    EXPECT_EQ(CQV_Time::ConvertSecondsToHHMMSS(kLong, HHMMSS_TWO_DIGITS), u"12:01:02");
    EXPECT_EQ(CQV_Time::ConvertSecondsToHHMMSS(kLong, HHMMSS_ONE_DIGIT), u"2:01:02");

    qv::LoadCoreForTest();
    EXPECT_EQ(CQV_Time::ConvertTickToSecondStr(90'500), u"1 minute 30 seconds");
    EXPECT_EQ(CQV_Time::ConvertTickToSecondStr(7201, 1), u"2 hours 1 second");
    EXPECT_EQ(CQV_Time::ConvertTickToSecondStr(0), u"0 seconds");
    EXPECT_EQ(CQV_Time::ConvertTickToSecondStr(5, 0), u"");
}

TEST(Time, CorrectsATypedTime)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"24:60", u"23:59"}, {u"19:07", u"19:07"}, {u"1:234", u""}, {u"12:", u""}};
    for (auto [text, corrected] : cases)
        EXPECT_EQ(CQV_Time::CheckHHMMFormatAndAutoChg(text) ? text : u"", corrected);
}

} // namespace
