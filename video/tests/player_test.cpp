// The whole program on a device of its own, with videos made for each test.
#include "apppub/pub/messages.h"
#include "host/simulator/fixture/device.h"
#include "platform/text/format.h"
#include "video/messages.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace qv::video {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view kProgram = "HideNand/Sys/App/QV_VideoPlayer.exe";
constexpr std::string_view kListTitle = "CQV_VideoListDlg";
constexpr std::string_view kPlayTitle = "CQV_VideoPlayerDlg";
constexpr std::string_view kSettings = "HideNand/Sys/Set/VdoPlySet.ini";
constexpr std::string_view kFolder = "NandFlash/Films/";
constexpr int kHoldMs = 1500;

class Player : public ::testing::Test {
protected:
    /// The program runs alone, without the launcher and the desktop.
    Player() : device({.boot = ""}) {}

    void TearDown() override { EXPECT_THAT(device.Log(), Not(HasSubstr("crashed"))); }

    /// A small video with sound, in the test folder.
    void MakeVideo(std::string_view name, int seconds)
    {
        device.Put(kFolder);
        const std::string command = Format("ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10:d=%d -f lavfi "
                                           "-i sine=d=%d -c:v mpeg4 -c:a aac -shortest '%s'",
                                           seconds, seconds, device.HostPath(std::string(kFolder) + std::string(name)));
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    void Settings(std::string_view lines) { device.Put(kSettings, Format("[APP_SETTING]\r\n%s", lines)); }

    void Launch(std::string_view commandLine)
    {
        device.Texts();
        m_logAtLaunch = device.Log().size();
        device.Launch(kProgram, commandLine);
        ASSERT_TRUE(device.WaitProgram("QV_VideoPlayer.exe"));
    }

    void Play(std::string_view name) { Launch(Format("\\NandFlash\\Films\\%s", name)); }

    bool HasLogged(std::string_view part) { return Log().find(part) != std::string::npos; }
    std::string Log()
    {
        const std::string whole = device.Log();
        return whole.substr(std::min(m_logAtLaunch, whole.size()));
    }

    /// Until the program has gone, with its settings saved.
    void WaitForEnd()
    {
        ASSERT_TRUE(device.WaitUntil([&] { return HasLogged("Leave CQV_VideoPlayerApp"); }));
    }

    Device device;

private:
    std::size_t m_logAtLaunch = 0;
};

TEST_F(Player, StartsOnTheVideoOfTheCommandLineWhateverItsCaseAndRemembersIt)
{
    MakeVideo("A.MP4", 20);
    MakeVideo("B.MP4", 20);
    Play("b.mp4");
    ASSERT_TRUE(device.WaitWindow(kPlayTitle));
    ASSERT_TRUE(device.WaitLog("Play \\NandFlash\\Films\\B.MP4"));
    ASSERT_TRUE(device.WaitText("B.MP4"));

    device.Key("exit");
    WaitForEnd();
    EXPECT_THAT(device.Read(kSettings), HasSubstr("LAST_PLAY_PATH=\\NandFlash\\Films\\B.MP4\r\n"));
    EXPECT_FALSE(device.Exists(std::string(kFolder) + "vdobookmark.qvf")) << "left at its start";
}

TEST_F(Player, OffersToGoOnWhereAVideoWasLeftAndKeepsWhereItIsLeftAgain)
{
    MakeVideo("clip.mp4", 20);
    device.Put(std::string(kFolder) + "vdobookmark.qvf", "<clip.mp4>\r\nPOS=8000\r\n");
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitText("Continue where you left this video?"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 8"));
    EXPECT_EQ(device.Read(std::string(kFolder) + "vdobookmark.qvf"), "") << "taken out as the video starts";

    device.Key("exit");
    WaitForEnd();
    EXPECT_THAT(device.Read(std::string(kFolder) + "vdobookmark.qvf"), HasSubstr("<clip.mp4>\r\nPOS=8"));
}

TEST_F(Player, TheLastVideoIsResumedWithoutAQuestionAndOnlyForTheWordInCapitals)
{
    MakeVideo("clip.mp4", 20);
    device.Put(std::string(kFolder) + "vdobookmark.qvf", "<clip.mp4>\r\nPOS=8000\r\n");
    Settings("LAST_LIST_DIR=\\NandFlash\\\r\nLAST_PLAY_PATH=\\NandFlash\\Films\\clip.mp4\r\n");

    Launch("last_access");
    ASSERT_TRUE(device.WaitWindow(kListTitle));
    ASSERT_TRUE(device.WaitText("Films"));
    // Held, the key leaves the list from any folder.
    device.Key("exit", kHoldMs);
    WaitForEnd();

    Launch("LAST_ACCESS");
    ASSERT_TRUE(device.WaitWindow(kPlayTitle));
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 8"));
    EXPECT_FALSE(HasLogged("Continue"));
    device.Key("exit");
    ASSERT_TRUE(device.WaitWindow(kListTitle));
    EXPECT_TRUE(device.WaitText("clip.mp4"));
}

TEST_F(Player, AVideoThatCannotBePlayedIsToldAndTheScreenClosesAfterwards)
{
    device.Put(std::string(kFolder) + "broken.mp4", "not a video");
    Play("broken.mp4");
    ASSERT_TRUE(device.WaitText("This file cannot be played."));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    WaitForEnd();
    EXPECT_TRUE(HasLogged("Exit because MSGBOX_UNSUPPORTED_FILE"));
}

TEST_F(Player, InOrderTheListPlaysToItsEndAndThenCloses)
{
    MakeVideo("1.mp4", 1);
    MakeVideo("2.mp4", 1);
    Settings("REPEAT_MODE=3\r\n");
    Play("1.mp4");
    WaitForEnd();
    const std::string log = Log();
    EXPECT_LT(log.find("Play \\NandFlash\\Films\\1.mp4"), log.find("Play \\NandFlash\\Films\\2.mp4"));
    EXPECT_THAT(log, HasSubstr("NTDV_NOTIFY_PLAY_COMPLETE and no next file"));
}

TEST_F(Player, HoldingTheBackwardKeySeeksNoEarlierThanTheFirstSecond)
{
    MakeVideo("clip.mp4", 30);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 4"));
    device.Key("left", 3000);
    ASSERT_TRUE(device.WaitLog("StartSeek from 4"));
    const std::size_t released = Log().size();
    // The position that the screen logs next lies in the first seconds again.
    ASSERT_TRUE(device.WaitUntil([&] {
        const std::string after = Log().substr(released);
        const std::size_t at = after.find("PLAYING, CurPos: ");
        return at != std::string::npos && after.find('!', at) != std::string::npos;
    }));
    const std::string after = Log().substr(released);
    const int position = std::stoi(after.substr(after.find("PLAYING, CurPos: ") + 17));
    EXPECT_GE(position, 1000);
    EXPECT_LT(position, 3000);
}

TEST_F(Player, HoldingTheForwardKeyMovesThePictureAlongAndPlaysOnFurtherAhead)
{
    MakeVideo("clip.mp4", 60);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 4"));
    device.Key("right", 2000);
    ASSERT_TRUE(device.WaitLog("StartSeek from 4"));
    // The picture follows the seek while the key is held, from threads of their own.
    EXPECT_TRUE(HasLogged("SeekInThread!"));
    const std::size_t released = Log().size();
    ASSERT_TRUE(device.WaitUntil([&] {
        const std::string after = Log().substr(released);
        const std::size_t at = after.find("PLAYING, CurPos: ");
        return at != std::string::npos && after.find('!', at) != std::string::npos;
    }));
    const std::string before = Log().substr(0, released);
    const int from = std::stoi(before.substr(before.find("StartSeek from ") + 15));
    const std::string after = Log().substr(released);
    // Two seconds of playing would not take it this far.
    EXPECT_GE(std::stoi(after.substr(after.find("PLAYING, CurPos: ") + 17)), from + 5000);
}

TEST_F(Player, TheTvKeyTakesThePictureToThePluggedTelevisionAndTheBackKeyBringsItBack)
{
    MakeVideo("clip.mp4", 20);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    device.Key("tv-out");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_FALSE(HasLogged("SetTvOutType")) << "no cable, no switch";

    device.Set("hdmi", "in");
    device.Key("tv-out");
    ASSERT_TRUE(device.WaitLog("To set TV out type as 3"));
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("To set TV out type as 0"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_FALSE(HasLogged("OnCloseWnd")) << "the back key leaves the television first";
    device.Key("exit");
    WaitForEnd();
}

TEST_F(Player, ALayoutThatNamesTestMediaRunsTheSecondPlayerWhichADoubleTapCloses)
{
    constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/VdoPlyUI.ini";
    std::string layout = device.Read(kLayout);
    const std::size_t at = layout.find("PLAY_PATH=");
    ASSERT_NE(at, std::string::npos);
    device.Put(kLayout, layout.insert(at + 10, "\\NandFlash\\Test\\"));

    Launch("");
    ASSERT_TRUE(device.WaitWindow("CQV_VideoPlayer2Dlg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(400, 200);
    device.Tap(400, 200);
    WaitForEnd();
}

TEST_F(Player, TheListOpensFoldersPlaysAVideoAndDeletesOnlyWithConsent)
{
    MakeVideo("clip.mp4", 20);
    device.Put(std::string(kFolder) + "More/other.mp4", "x");
    device.Put(std::string(kFolder) + "notes.txt", "not a video");
    Settings("LAST_LIST_DIR=\\NandFlash\\Films\\\r\n");
    Launch("");
    ASSERT_TRUE(device.WaitWindow(kListTitle));
    ASSERT_TRUE(device.WaitText("clip.mp4"));
    EXPECT_THAT(device.Texts(), Not(testing::Contains(HasSubstr("notes.txt"))));

    device.Key("ok"); // the folder comes first
    ASSERT_TRUE(device.WaitText("other.mp4"));
    device.Key("exit");
    ASSERT_TRUE(device.WaitText("clip.mp4"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("down");
    device.Key("ok");
    ASSERT_TRUE(device.WaitWindow(kPlayTitle));
    ASSERT_TRUE(device.WaitLog("Play \\NandFlash\\Films\\clip.mp4"));
    device.Key("exit");
    ASSERT_TRUE(device.WaitWindow(kListTitle));
    ASSERT_TRUE(device.WaitIdle());

    const auto answerDelete = [&](std::initializer_list<std::string_view> keys) {
        device.Texts();
        device.Post(std::string(kListTitle), WM_PUB_FILE_DELETE);
        ASSERT_TRUE(device.WaitText("?"));
        ASSERT_TRUE(device.WaitIdle());
        for (const std::string_view key : keys)
            device.Key(key);
        ASSERT_TRUE(device.WaitIdle());
    };
    answerDelete({"exit"});
    EXPECT_TRUE(device.Exists(std::string(kFolder) + "clip.mp4"));
    answerDelete({"ok"});
    ASSERT_TRUE(device.WaitUntil([&] { return !device.Exists(std::string(kFolder) + "clip.mp4"); }));
}

} // namespace
} // namespace qv::video

namespace qv::video {
namespace {

TEST(PlayerOnADevice, ClosesWhenTheCardUnderTheVideoIsPulled)
{
    Device device;
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Put("Storage Card/Films/");
    const std::string command = Format("ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10:d=20 -c:v mpeg4 '%s'",
                                       device.HostPath("Storage Card/Films/clip.mp4"));
    ASSERT_EQ(std::system(command.c_str()), 0);
    device.Set("card", "in");
    ASSERT_TRUE(device.WaitLog("CheckDiskList: SD: 0 ==> 1"));

    device.Launch(kProgram, "\\Storage Card\\Films\\clip.mp4");
    ASSERT_TRUE(device.WaitWindow(kPlayTitle));
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    device.Set("card", "out");
    ASSERT_TRUE(device.WaitLog("CQV_VideoPlayerDlg::OnExtStorageAttach: Data lost!"));
    ASSERT_TRUE(device.WaitLog("Leave CQV_VideoPlayerApp"));
    EXPECT_THAT(device.Log(), Not(HasSubstr("crashed")));
}

TEST(PlayerOnADevice, AsksInsideTheScreenWhetherToConnectToAComputer)
{
    Device device;
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Put("NandFlash/Films/");
    const std::string command = Format("ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10:d=20 -c:v mpeg4 '%s'",
                                       device.HostPath("NandFlash/Films/clip.mp4"));
    ASSERT_EQ(std::system(command.c_str()), 0);
    device.Launch(kProgram, "\\NandFlash\\Films\\clip.mp4");
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));

    device.Texts();
    device.Set("usb", "pc");
    ASSERT_TRUE(device.WaitText("Connect to the computer?"));
    EXPECT_EQ(device.Windows().front().title, std::string(kPlayTitle));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("right");
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("CQV_UsbAttach::End by 7!"));
    EXPECT_FALSE(device.Log().find("Leave CQV_VideoPlayerApp") != std::string::npos);
}

} // namespace
} // namespace qv::video
