/*
 * Turns its arguments into numbers and texts for the play screen and keeps no state, so calls may
 * come in any order. The layout functions use integer arithmetic, which cuts fractions.
 * VdoPly_GetFileInfoText checks its pointers and then hands over to FileInfoText, which does the
 * building.
 */
#include "video/play_rules.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "core/util/time_util.h"
#include "platform/kernel/clock.h"
#include "video/texts.h"

namespace qv::video {

namespace {

constexpr LONG kWindowAlignment = 16;
constexpr DWORD kSubtitleUnits = 800;
constexpr UINT kLargestFontIndex = 19;
constexpr DWORD kLeastSampleRate = 100;

constexpr LONG AlignDown(LONG value)
{
    return value / kWindowAlignment * kWindowAlignment;
}

std::u16string FileText(std::string_view key)
{
    return PublicText("FILE", key);
}

std::u16string InfoText(std::string_view key)
{
    return OwnText("VDOPLY", key);
}

/// "44.1" for 44100.
std::u16string Thousands(DWORD value)
{
    // The tenth is cut, not rounded: 22050 gives 22.0.
    return Format(u"%d.%01d", value / 1000, value % 1000 / 100);
}

} // namespace

VideoWindow CentreVideoWindow(SIZE screen, SIZE picture)
{
    // The position comes from the full size, the extent from the aligned one: 470 x 270 on 800 x
    // 480 goes to 165, 105 with 464 x 256.
    return {(screen.cx - picture.cx) / 2, (screen.cy - picture.cy) / 2, AlignDown(picture.cx), AlignDown(picture.cy)};
}

SIZE ZoomForTv(SIZE picture, BYTE percent)
{
    if (percent == 0)
        return picture;
    // 5 percent makes 684 x 456 of 720 x 480.
    return {(100 - percent) * picture.cx / 100, (100 - percent) * picture.cy / 100};
}

UINT SubtitleFontIndex(WORD divisor)
{
    // A smaller divisor gives a larger index: 100 gives 8, while 40 gives 20 and is held at 19.
    return divisor == 0 ? kLargestFontIndex : std::min<UINT>(kSubtitleUnits / divisor, kLargestFontIndex);
}

const std::array<SubtitleColor, 11> s_SubtitleColorList = {{
    {0, 0, 0},
    {255, 0, 0},
    {255, 255, 0},
    {0, 0, 255},
    {0, 255, 0},
    {255, 255, 255},
    {128, 128, 128},
    {191, 127, 63},
    {255, 165, 0},
    {255, 0, 156},
    {128, 0, 128},
}};

TimeFields TimeEditCheck(TimeFields entered, DWORD greatestSeconds)
{
    const TimeFields greatest{greatestSeconds / 3600 % 100, greatestSeconds % 3600 / 60, greatestSeconds % 60};
    // Compared from the hours down. Against 1:02:05, an entered 1:05:00 becomes 1:02:05, 1:02:30
    // loses only its extra seconds, and 0:59:59 stays.
    if (entered.hours > greatest.hours)
        return greatest;
    if (entered.hours == greatest.hours && entered.minutes > greatest.minutes)
        return greatest;
    if (entered.hours == greatest.hours && entered.minutes == greatest.minutes && entered.seconds > greatest.seconds)
        entered.seconds = greatest.seconds;
    return entered;
}

int PopMenuLines(int items, int mostLines, int leastLines)
{
    // leastLines is applied last and wins: 2 items with a most of 6 and a least of 4 give 4 lines.
    return std::max(leastLines, std::min(items, mostLines));
}

std::u16string FileInfoText(const NTDV_FILEINFO& info, std::u16string_view path)
{
    const auto line = [](std::u16string_view label, std::u16string_view value) {
        return CQV_FileManage::GetCaptionedText(label, value);
    };
    std::u16string text;
    if (!path.empty())
        text += line(FileText("FILE_NAME"), CQV_FileManage::ReplaceUserDriverName(path)) + u"\r\n";
    if (!info.formatName.empty())
        text += line(FileText("FILE_TYPE"), Format(u"%s %s", info.formatName.view(), FileText("FILE"))) + u"\r\n";
    text += line(InfoText("VIDEO_SIZE"), Format(u"%d x %d", info.width, info.height)) + u"\r\n";
    // Adding half a second first rounds to the nearest one: 61500 ms counts as 62 seconds.
    text +=
        line(InfoText("DURATION"), CQV_Time::ConvertSecondsToHHMMSS((info.duration + kMsPerSecond / 2) / kMsPerSecond));
    if (info.frameRate != 0)
        text += u", " + line(InfoText("FRAME_RATE"), Format(u"%.01fFps", info.frameRate));
    if (info.channels != 0)
        text += u", " + line(InfoText("CHANNEL"), Format(u"%d", info.channels));
    text += u"\r\n";
    // The bit rate shares the sample rate's line, or has it alone when the sample rate is below
    // 100.
    if (info.sampleRate >= kLeastSampleRate) {
        text += line(InfoText("SAMPLE_RATE"), Format(u"%sKHz", Thousands(info.sampleRate)));
        if (info.bitRate != 0)
            text += u", " + line(InfoText("BIT_RATE"), Format(u"%sKbps", Thousands(info.bitRate)));
    } else if (info.bitRate != 0) {
        text += line(InfoText("BIT_RATE"), Format(u"%sKbps", Thousands(info.bitRate)));
    }
    return text;
}

} // namespace qv::video

bool VdoPly_GetFileInfoText(std::u16string* text, const NTDV_FILEINFO* info, const std::u16string* path)
{
    if (text == nullptr || info == nullptr)
        return false;
    *text = qv::video::FileInfoText(*info, path ? std::u16string_view(*path) : std::u16string_view());
    return true;
}
