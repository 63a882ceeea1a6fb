// Every task ends visibly: when a task ends by itself (a clip or a song played to its end, a recording
// stopped or played out, a game's time run out or a game lost), the window in front offers the user a way on,
// a live control or a focus mark in sight, and never stands as a still picture with nothing to act on.
#include "host/simulator/fixture/device.h"
#include "host/simulator/tests/control_listing.h"
#include "platform/text/format.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

namespace {

using qv::Format;

/// Whether the window in front shows something the user can act on: a live control or a focus mark.
testing::AssertionResult OffersAWayOn(qv::Device& device)
{
    if (!device.WaitIdle())
        return testing::AssertionFailure() << "the device did not come to rest";
    std::string front;
    for (const auto& window : device.Windows()) {
        if (window.shown) {
            front = window.title;
            break;
        }
    }
    const std::string controls = device.Command({"controls"});
    const std::string marks = device.Command({"focus"});
    for (const auto& row : qv::listing::Lines(controls)) {
        if (row.size() == 7 && row[1] == front && !row[5].ends_with(" disabled") && row[5] != "label")
            return testing::AssertionSuccess() << "the " << row[5] << " at " << row[6] << " of " << front;
    }
    for (const auto& row : qv::listing::Lines(marks)) {
        if (row.size() >= 3 && row[1] == front)
            return testing::AssertionSuccess() << "the focus mark of " << front;
    }
    return testing::AssertionFailure() << "the window in front (" << front << ") offers nothing to act on\n"
                                       << "controls:\n"
                                       << controls << "focus:\n"
                                       << marks;
}

struct Task {
    const char* name;
    /// Makes what the task needs on a device that is on, and starts the task; returns once it has ended.
    void (*run)(qv::Device& device);
};

void MakeMedia(qv::Device& device, std::string_view path, std::string_view inputs)
{
    device.Put(path);
    const std::string command = Format("ffmpeg -v error -nostdin -y %s '%s'", inputs, device.HostPath(path));
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

/// Runs the device's clock fast until `text` is drawn.
void RunClockUntil(qv::Device& device, std::string_view text)
{
    device.Set("speed", "200");
    EXPECT_TRUE(device.WaitText(text));
    device.Set("speed", "1");
}

void PlayClipToItsEnd(qv::Device& device, int repeatMode)
{
    MakeMedia(device, "NandFlash/Videos/clip.mp4",
              "-f lavfi -i testsrc=size=160x120:rate=10:d=2 -f lavfi -i sine=d=2 -c:v mpeg4 -c:a aac -shortest");
    device.Put("HideNand/Sys/Set/VdoPlySet.ini", Format("[APP_SETTING]\r\nREPEAT_MODE=%d\r\n", repeatMode));
    device.Launch("HideNand/Sys/App/QV_VideoPlayer.exe", "\\NandFlash\\Videos\\clip.mp4");
    ASSERT_TRUE(device.WaitLog("NTDV_NOTIFY_PLAY_COMPLETE"));
}

void PlaySongToItsEnd(qv::Device& device, int repeatMode)
{
    MakeMedia(device, "NandFlash/Music/song.mp3", "-f lavfi -i sine=d=2 -c:a libmp3lame");
    device.Put("HideNand/Sys/Set/AdoPlySet.ini", Format("[APP_SETTING]\r\nREPEAT_MODE=%d\r\n", repeatMode));
    device.Launch("HideNand/Sys/App/QV_AudioPlayer.exe", "\\NandFlash\\Music\\song.mp3");
    ASSERT_TRUE(device.WaitLog("NTDV_NOTIFY_PLAY_COMPLETE"));
}

/// Starts a program of the system's folder and waits until it is at rest, with nothing drawn yet seen.
void Open(qv::Device& device, std::string_view path)
{
    device.Launch(Format("HideNand/Sys/App/%s", path));
    ASSERT_TRUE(device.WaitProgram(path.substr(path.find_last_of('/') + 1)));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
}

// The recorder's record, stop and play buttons.
constexpr POINT kRecord{356, 424}, kStop{484, 424}, kPlay{420, 424};

void RecordAndStop(qv::Device& device)
{
    ASSERT_NO_FATAL_FAILURE(Open(device, "QV_AudioRec.exe"));
    device.Tap(kRecord.x, kRecord.y);
    ASSERT_TRUE(device.WaitText("0:00:02"));
    device.Tap(kStop.x, kStop.y);
    ASSERT_TRUE(device.WaitText("The recording was saved."));
}

const Task kTasks[] = {
    {"AClipPlayedOnceToItsEnd", [](qv::Device& device) { PlayClipToItsEnd(device, 0); }},
    {"AClipPlayedInOrderToTheListsEnd", [](qv::Device& device) { PlayClipToItsEnd(device, 3); }},
    {"ASongPlayedOnceToItsEnd", [](qv::Device& device) { PlaySongToItsEnd(device, 0); }},
    {"ASongPlayedInOrderToTheListsEnd", [](qv::Device& device) { PlaySongToItsEnd(device, 3); }},
    {"ARecordingStopped", &RecordAndStop},
    {"ARecordingPlayedToItsEnd",
     [](qv::Device& device) {
         RecordAndStop(device);
         ASSERT_TRUE(device.WaitIdle());
         device.Key("ok");
         ASSERT_TRUE(device.WaitIdle());
         const int ends = device.LogCount("NTDV_NOTIFY_PLAY_COMPLETE");
         device.Tap(kPlay.x, kPlay.y);
         ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("NTDV_NOTIFY_PLAY_COMPLETE") > ends; }));
     }},
    {"ATileMatchGamesTimeRunOut",
     [](qv::Device& device) {
         ASSERT_NO_FATAL_FAILURE(Open(device, "Game/QV_TileMatch.exe"));
         RunClockUntil(device, "Game over");
     }},
    {"ABlockDropGameLost",
     [](qv::Device& device) {
         ASSERT_NO_FATAL_FAILURE(Open(device, "Game/QV_BlockDrop.exe"));
         // The stack grows to the top as fast as the pieces fall.
         ASSERT_TRUE(device.WaitUntil([&] {
             device.Key("down");
             const auto texts = device.Texts();
             return std::ranges::any_of(
                 texts, [](const std::string& text) { return text.find("Game over") != std::string::npos; });
         }));
     }},
};

class TaskEnds : public testing::TestWithParam<Task> {};

TEST_P(TaskEnds, WithAWayOnInSight)
{
    qv::Device device;
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_NO_FATAL_FAILURE(GetParam().run(device));
    const testing::AssertionResult offered = OffersAWayOn(device);
    EXPECT_TRUE(offered);
    RecordProperty("offered", offered.message());
}

INSTANTIATE_TEST_SUITE_P(Tasks, TaskEnds, testing::ValuesIn(kTasks),
                         [](const testing::TestParamInfo<Task>& info) { return info.param.name; });

} // namespace
