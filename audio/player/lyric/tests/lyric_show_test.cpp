/*
 * Checks against a simulated device where CQV_LyricShow looks for a song's lyrics, and in which
 * order.
 */
#include "audio/player/lyric/lyric_show.h"
#include "host/simulator/fixture/device.h"

#include <gtest/gtest.h>

namespace {

// Narrows each UTF-16 unit to a char, which is enough for the ASCII texts used here.
std::string FirstLine(CQV_LyricShow& show)
{
    LineLyric line;
    show.GetLyric().GetItemByID(0, line);
    return std::string(line.text.begin(), line.text.end());
}

TEST(LyricShow, FindsTheLyricsBesideTheSongBeforeThoseInItsLyricFolder)
{
    qv::LocalDevice device;
    device.Put("NandFlash/Music/a.mp3");
    device.Put("NandFlash/Music/lyric/a.lrc", "[00:01.00]from the folder\n");
    device.Put("NandFlash/Music/b.mp3");

    CQV_LyricShow show;
    ASSERT_TRUE(show.Load(u"\\NandFlash\\Music\\a.mp3"));
    EXPECT_EQ(FirstLine(show), "from the folder");

    // The folder's file is still there, so this second load shows that the one beside the song
    // wins.
    device.Put("NandFlash/Music/a.lrc", "[00:01.00]beside the song\n");
    ASSERT_TRUE(show.Load(u"\\NandFlash\\Music\\a.mp3"));
    EXPECT_EQ(FirstLine(show), "beside the song");

    // Nothing lies in either place for this song, and the failed load must not leave the lyrics of
    // a.mp3 valid.
    EXPECT_FALSE(show.Load(u"\\NandFlash\\Music\\b.mp3"));
    EXPECT_FALSE(show.IsValid());
    EXPECT_FALSE(show.Load(u""));
}

} // namespace
