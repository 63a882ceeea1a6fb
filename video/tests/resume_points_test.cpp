/*
 * Exercises ResumePoints on the test device: the fixture fills a film folder, loads it as a video
 * list, and the tests save positions and read back the text file that holds them. A position is
 * addressed by the video's index in that list, so the folder must be loaded before a bookmark
 * call. The cases cover the taking of a position, the switch that turns resume points off, the
 * pruning of an overfull file and names that collide.
 */
#include "video/resume_points.h"
#include "video/tests/video_test.h"

#include "apppub/pub/files/file_manage.h"
#include "platform/text/format.h"

namespace qv::video {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view kFile = "NandFlash/Films/vdobookmark.qvf";
constexpr DWORD kMinute = 60'000;

class ResumePointFile : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        // With one-minute videos this accepts positions from 5000 to 55000 milliseconds, so 4999
        // is refused below.
        g_AppConfig.VDOPLY.BOOKMARK_MIN_VALUE = 5000;
    }

    /// The folder's videos by name, after a sub-folder.
    void Load(std::initializer_list<std::string_view> names)
    {
        // The sub-folder takes index 0 ahead of the files, which is why the first video has index
        // 1 in the tests.
        device.Put("NandFlash/Films/Sub/");
        for (const std::string_view name : names)
            device.Put(Format("NandFlash/Films/%s", name), "x");
        ASSERT_TRUE(videos.Load(u"\\NandFlash\\Films\\*.*", FILE_TYPE_VIDEO, FILE_SORT_BY_NAME));
        ASSERT_EQ(videos.GetFolderCount(), 1);
    }

    // Must stay declared before points, which is built from it.
    CQV_FileManage videos;
    ResumePoints points{videos};
};

TEST_F(ResumePointFile, KeepsAPositionUntilTheVideoStartsAgain)
{
    Load({"a.mp4", "b.mp4"});
    EXPECT_EQ(points.GetBookMark(1, true), 0u);
    EXPECT_FALSE(device.Exists(kFile)) << "reading makes no file";

    EXPECT_FALSE(points.SaveBookMark(1, 4999, kMinute));
    EXPECT_TRUE(points.SaveBookMark(1, 30'000, kMinute));
    EXPECT_TRUE(points.SaveBookMark(2, 55'000, kMinute));
    EXPECT_THAT(device.Read(kFile), HasSubstr("<a.mp4>"));
    EXPECT_EQ(points.GetBookMark(1, false), 30'000u);
    // Passing true takes the entry out: this read still gives 30000, the next gives 0, and the
    // second video's entry stays.
    EXPECT_EQ(points.GetBookMark(1, true), 30'000u);
    EXPECT_EQ(points.GetBookMark(1, true), 0u);
    EXPECT_EQ(points.GetBookMark(2, false), 55'000u);
}

TEST_F(ResumePointFile, IsLeftAloneWhileResumePointsAreOff)
{
    Load({"a.mp4"});
    ASSERT_TRUE(points.SaveBookMark(1, 30'000, kMinute));
    const std::string before = device.Read(kFile);

    // The fixture had turned resume points on. With them off, an entry already in the file is
    // neither given out, taken out nor replaced.
    g_VdoPlySetting.PLAY_BOOKMARK = 0;
    EXPECT_EQ(points.GetBookMark(1, true), 0u);
    EXPECT_FALSE(points.SaveBookMark(1, 40'000, kMinute));
    EXPECT_EQ(device.Read(kFile), before);
}

TEST_F(ResumePointFile, AFullFileIsPrunedToTheVideosOfTheFolderInTheirOrder)
{
    // More entries than the file holds, most of them for videos that are gone.
    constexpr int kGone = 990;
    constexpr int kInFolder = 600;
    std::string full;
    for (int gone = 0; gone < kGone; ++gone)
        full += Format("<gone %03d.mp4>\r\nPOS=9000\r\n", gone);
    for (int kept = 0; kept < kInFolder; ++kept)
        full += Format("<v%03d.mp4>\r\nPOS=%d\r\n", kept, 10'000 + kept);
    device.Put(kFile, full);

    std::vector<std::string> names;
    names.reserve(kInFolder);
    for (int video = 0; video < kInFolder; ++video)
        names.push_back(Format("v%03d.mp4", video));
    device.Put("NandFlash/Films/Sub/");
    for (const std::string& name : names)
        device.Put("NandFlash/Films/" + name, "x");
    ASSERT_TRUE(videos.Load(u"\\NandFlash\\Films\\*.*", FILE_TYPE_VIDEO, FILE_SORT_BY_NAME));

    // Index 2 is v001, as the sub-folder is 0 and v000 is 1. This one save does the pruning, and
    // its 20000 must replace 10001 at the entry's old place, not at the end.
    ASSERT_TRUE(points.SaveBookMark(2, 20'000, kMinute)); // v001
    const std::string pruned = device.Read(kFile);
    EXPECT_THAT(pruned, Not(HasSubstr("gone")));
    EXPECT_THAT(pruned, testing::StartsWith("<v000.mp4>\r\nPOS=10000\r\n<v001.mp4>\r\nPOS=20000\r\n<v002.mp4>"));
    // The sections of this file are headed by names in angle brackets, so the reader is given
    // those.
    CQV_Ini ini("<>");
    ASSERT_TRUE(ini.Load(std::span(reinterpret_cast<const BYTE*>(pruned.data()), pruned.size())));
    // The cut lies between v498 and v499: counted from v000, that leaves 499 of the 600 entries.
    EXPECT_EQ(ini.GetIndexNum(), ResumePoints::kMostKeptByPruning);
    EXPECT_THAT(pruned, HasSubstr("<v498.mp4>"));
    EXPECT_THAT(pruned, Not(HasSubstr("<v499.mp4>")));
}

TEST_F(ResumePointFile, NamesThatTheCodePageCannotTellApartShareASection)
{
    // The two names differ in a single character that the code page lacks, so both lead to one
    // section, and the position saved for the first video is found for the second.
    Load({"clip \xF0\x9F\x98\x80.mp4", "clip \xF0\x9F\x8E\xAC.mp4"});
    ASSERT_TRUE(points.SaveBookMark(1, 30'000, kMinute));
    EXPECT_EQ(points.GetBookMark(2, false), 30'000u);
    // Overlong names are cut: 300 characters still give a section name of 258.
    EXPECT_EQ(ResumePoints::SectionName(std::u16string(300, u'视')).size(), 258u);
}

} // namespace
} // namespace qv::video
