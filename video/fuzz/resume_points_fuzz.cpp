// Any bytes as the resume points file that a card brings beside its videos: every video's point can be
// asked, taken out and stored anew, and what is stored reads back, also where storing one more point
// prunes a file that holds more than are kept.
//
// The first byte chooses. Even: the bytes after it are the whole file. Odd: they end a file whose first
// sections are more than the file may hold, so that every such input reaches the pruning with only its
// own few bytes to mutate, where a seed of a thousand sections made nearly every input a thousand
// sections long, each read whole at every open and change of the file.
#include "apppub/pub/app_config.h"
#include "apppub/pub/files/file_manage.h"
#include "core/ini/ini.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "video/resume_points.h"
#include "video/video_setting.h"

#include <cstdlib>
#include <string>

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

/// The folder and its list, made once: no input changes them, as the list holds the videos only.
const CQV_FileManage& Videos()
{
    static const CQV_FileManage videos = [] {
        Require(qv::CreateDirectories(InFolder(u"Sub")));
        for (const std::u16string_view video : kVideos)
            Require(qv::ReplaceFile(InFolder(video), std::string_view("x")));
        g_VdoPlySetting.PLAY_BOOKMARK = 1;
        CQV_FileManage list;
        Require(list.Load(InFolder(u"*.*"), FILE_TYPE_VIDEO, FILE_SORT_BY_NAME));
        Require(list.GetCount() == 1 + std::ssize(kVideos));
        return list;
    }();
    return videos;
}

/// As many sections as a file may hold, none of them a video's: one point more prunes them all.
const std::string& FullFile()
{
    static const std::string text = [] {
        std::string sections;
        for (int i = 0; i < ResumePoints::kMostSections; ++i)
            sections += "<" + std::to_string(i) + ">\r\n";
        return sections;
    }();
    return text;
}

/// The file as a card brings it: written in place, as a copy writes it, and not hidden.
void PutFile(std::string_view head, std::span<const std::uint8_t> rest)
{
    const std::u16string path = InFolder(ResumePoints::kFileName);
    SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL);
    qv::File file(path, qv::File::Mode::Create);
    Require((head.empty() || file.Write(head)) && file.Write(rest));
}

int SectionsStored()
{
    CQV_Ini ini(ResumePoints::kBrackets);
    Require(ini.Open(InFolder(ResumePoints::kFileName)));
    return ini.GetIndexNum();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const CQV_FileManage& videos = Videos();
    const bool full = data[0] % 2 != 0;
    PutFile(full ? std::string_view(FullFile()) : std::string_view(), std::span(data + 1, size - 1));

    const ResumePoints points(videos);
    // A point is asked for as it stands, and asked for and taken out: once each, as every further video
    // only reads the same file again, and a full file is read as any other.
    if (!full) {
        points.GetBookMark(0, false);
        points.GetBookMark(1, true);
    }

    const int last = videos.GetCount() - 1;
    if (points.SaveBookMark(last, kLeftAt, kMinute)) {
        Require(!full || SectionsStored() <= ResumePoints::kMostKeptByPruning);
        Require(points.GetBookMark(last, true) == kLeftAt);
    }
    Require(points.GetBookMark(last, false) == 0);
    return 0;
}
