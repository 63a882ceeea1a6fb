// Any bytes as the resume points file that a card brings beside its videos: every video's point can be
// asked, taken out and stored anew, and what is stored reads back.
#include "apppub/pub/app_config.h"
#include "apppub/pub/files/file_manage.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "video/resume_points.h"
#include "video/video_setting.h"

#include <cstdlib>

namespace {

using namespace qv::video;

constexpr std::u16string_view kFolder = u"\\NandFlash\\Films\\";
constexpr std::u16string_view kVideos[] = {u"a.mp4", u"b.avi", u"视频.mp4"};
constexpr DWORD kMinute = 60'000;
constexpr DWORD kLeftAt = 30'000;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

std::u16string InFolder(std::u16string_view name)
{
    return std::u16string(kFolder) + std::u16string(name);
}

void MakeFolder()
{
    Require(qv::CreateDirectories(InFolder(u"Sub")));
    for (const std::u16string_view video : kVideos)
        Require(qv::ReplaceFile(InFolder(video), std::string_view("x")));
    g_VdoPlySetting.PLAY_BOOKMARK = 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool made = (MakeFolder(), true);
    Require(made);
    // Storing a point hides the file.
    const std::u16string file = InFolder(ResumePoints::kFileName);
    SetFileAttributes(file, FILE_ATTRIBUTE_NORMAL);
    Require(qv::ReplaceFile(file, std::span(data, size)));

    CQV_FileManage videos;
    Require(videos.Load(InFolder(u"*.*"), FILE_TYPE_VIDEO, FILE_SORT_BY_NAME));
    const ResumePoints points(videos);
    // A point is asked for as it stands, and asked for and taken out: once each, as every further video
    // only reads the same file again.
    points.GetBookMark(0, false);
    points.GetBookMark(1, true);

    const int last = videos.GetCount() - 1;
    if (points.SaveBookMark(last, kLeftAt, kMinute))
        Require(points.GetBookMark(last, true) == kLeftAt);
    Require(points.GetBookMark(last, false) == 0);
    return 0;
}
