/*
 * Checks how lyric files become a list of lines sorted by time, and how the line for a playing
 * time is found. The first case feeds bytes to Parse and compares the whole list as one text,
 * which Lines builds. The second goes through Load with a wide file on a simulated device, then
 * looks up times and loads a missing file.
 */
#include "audio/lib/lyric.h"

#include "host/simulator/fixture/device.h"
#include "platform/text/code_page.h"
#include "platform/text/format.h"

using namespace std::string_view_literals;

namespace {

std::string Lines(const CQV_Lyric& lyric)
{
    std::string lines;
    LineLyric line;
    // GetItemByID returns false past the last line, which ends the loop.
    for (DWORD i = 0; lyric.GetItemByID(i, line); ++i)
        lines += qv::Format("%d=%s;", line.time, line.text);
    return lines;
}

} // namespace

TEST(Lyric, StampsGiveSortedLines)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"[01:30.50][00:12.00]twice\r\n[00:20]once", "12000=twice;20000=once;90500=twice;"},
        {"[01:02.3]a\n[01:02.345]b\n[01:02.3456]c\n[01:02]d", "62000=c;62000=d;62300=a;62345=b;"},
        {"[offset:500]\r[00:00.20]a\r[offset:9000]\r[00:02]b", "0=a;1500=b;"},
        {"[00:01]\n[offset:500]\n[00:02]a\n[00:03]", "2000=a;3000=;"},
        {"[Chorus]la\nno stamp\n[00:01]a[00:02]b [open", "1000=a;2000=b [open;"},
        {"[00:01]\x81[\x81]", "1000=乕乚;"},
        {"[00:01]a\0[00:02]b\r[00:03]c"sv, "1000=a;3000=c;"},
    };
    // Lines with equal times keep the order of the file, as c and d at 62000 do. An offset is
    // taken off the times and stops at 0, so 200 less 500 gives 0; one that comes after a stamp
    // changes nothing. In GBK the second byte of a character can be a bracket, and that one must
    // not open or close a stamp.
    for (const auto& [file, lines] : cases) {
        CQV_Lyric lyric;
        lyric.SetCodePage(CP_GBK);
        lyric.Parse(qv::AsBytes(file));
        EXPECT_EQ(Lines(lyric), lines) << file;
    }

    std::string many;
    for (int second = 0; second < 6000; ++second)
        many += qv::Format("[%d:%02d]la\n", second / 60, second % 60);
    CQV_Lyric lyric;
    lyric.Parse(qv::AsBytes(many));
    // The list stops at 5000 of the 6000 lines.
    EXPECT_EQ(lyric.GetTotalNum(), 5000u);
}

TEST(Lyric, LoadsAWideFileAndFindsTheLineBeingSung)
{
    qv::LocalDevice device;
    device.Put("NandFlash/a.lrc",
               qv::AsChars(qv::ByteWriter().Wide(u"\uFEFF[AR:歌手]\r\n[00:02]一\r\n[00:06]二\r\n").Data()));
    CQV_Lyric lyric;
    ASSERT_TRUE(lyric.Load(u"\\NandFlash\\a.lrc", 1000));
    EXPECT_EQ(lyric.GetHeader().artist, u"歌手");
    // The 1000 given to Load comes off both stamps: 2000 becomes 1000 and 6000 becomes 5000.
    EXPECT_EQ(Lines(lyric), "1000=一;5000=二;");
    // An index past the end gives the time of the last line.
    EXPECT_EQ(lyric.GetTimeByID(9), 5000u);

    const std::tuple<DWORD, DWORD, int> lookUps[] = {{0, 0, -1},   {500, 0, -1}, {500, 1, 0},
                                                     {3000, 0, 0}, {6000, 0, 1}, {10, 7, 1}};
    for (const auto& [time, start, line] : lookUps)
        EXPECT_EQ(lyric.GetItemIDByTime(time, start), line) << time;

    // A failed load also drops the lines of the earlier one.
    EXPECT_FALSE(lyric.Load(u"\\NandFlash\\missing.lrc"));
    EXPECT_FALSE(lyric.IsValid());
    EXPECT_EQ(lyric.GetTotalNum(), 0u);
}
