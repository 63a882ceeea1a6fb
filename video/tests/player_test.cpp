// The whole program on a device of its own, with videos made for each test.
#include "apppub/pub/messages.h"
#include "apppub/pub/pub_constants.h"
#include "core/state/messages.h"
#include "core/state/top_bar.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "platform/text/format.h"
#include "video/messages.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>

namespace qv::video {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Paths given to the device use forward slashes and start at a storage's folder; the program's own
// command line, settings and log write the same places with backslashes and a leading one, as in
// \NandFlash\Films\. A test that compares the two has to spell both.
constexpr std::string_view kProgram = "HideNand/Sys/App/QV_VideoPlayer.exe";
// The two titles serve both to wait for a window and to address posted messages, so a message
// reaches the screen under test without a tap on any particular place.
constexpr std::string_view kListTitle = "CQV_VideoListDlg";
constexpr std::string_view kPlayTitle = "CQV_VideoPlayerDlg";
constexpr std::string_view kSettings = "HideNand/Sys/Set/VdoPlySet.ini";
// The slash at the end belongs to the value: file names are appended to it directly, and put on
// its own it stands for the folder.
constexpr std::string_view kFolder = "NandFlash/Films/";
constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/VdoPlyUI.ini";
// A key press this long counts as held: on the back key it leaves the list from any folder, and on
// a focused seek button it starts a seek.
constexpr int kHoldMs = 1500;
/// What the play screen logs of where it is, in milliseconds.
constexpr std::string_view kPosition = "PLAYING, CurPos: ";

// Gives each test a device of its own, since googletest builds a new fixture object for every
// TEST_F. The helpers assert inside themselves, and a fatal failure there returns from the helper
// alone; a test that goes on to read pixels or the log should therefore ask HasFatalFailure()
// after calling them. Log(), HasLogged(), NumberAfter() and WaitForEnd() look no further back than
// the last Launch(), so a test may run the player several times on one device.
class Player : public ::testing::Test {
protected:
    /// The program runs alone, without the launcher and the desktop.
    Player() : device({.boot = ""}) {}

    // Runs even after a failed assertion in the test. It reads the device's whole log rather than
    // Log(), so a crash in an earlier launch of the same test counts as well.
    void TearDown() override { EXPECT_THAT(device.Log(), Not(HasSubstr("crashed"))); }

    /// A small video with sound, in the test folder.
    void MakeVideo(std::string_view name, int seconds)
    {
        // The folder has to stand before ffmpeg runs, as ffmpeg makes no folders for its output.
        device.Put(kFolder);
        // The picture runs at ten frames a second, so 20 seconds are 200 frames, and the sine
        // track is just as long. There is no -y here: ffmpeg asks before it overwrites, so a name
        // must not exist yet on the device when this is called.
        const std::string command = Format("ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10:d=%d -f lavfi "
                                           "-i sine=d=%d -c:v mpeg4 -c:a aac -shortest '%s'",
                                           seconds, seconds, device.HostPath(std::string(kFolder) + std::string(name)));
        // A status other than 0 ends this helper only; the test that called it goes on without the
        // clip.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // Writes the file as one section with just these lines, so keys not named here are absent from
    // it. Each line needs its own \r\n, and the call belongs before Launch(), for the player saves
    // its settings to the same file as it ends.
    void Settings(std::string_view lines) { device.Put(kSettings, Format("[APP_SETTING]\r\n%s", lines)); }

    /// Gives a key of the built layout another value.
    void Layout(std::string_view key, std::string_view value) { SetIniValue(device, kLayout, key, value); }

    // Starts the player and waits until it runs. The order inside matters: texts are forgotten and
    // the log's length is noted first, so that nothing of an earlier run answers for this one and
    // nothing this run writes at its start is missed.
    void Launch(std::string_view commandLine)
    {
        device.ForgetTexts();
        // Taken after the launch, this mark could fall behind the first lines of the new run, and
        // Log() would then leave them out.
        m_logAtLaunch = device.Log().size();
        device.Launch(kProgram, commandLine);
        ASSERT_TRUE(device.WaitProgram("QV_VideoPlayer.exe"));
    }

    // Play("clip.mp4") launches with \NandFlash\Films\clip.mp4, the folder that MakeVideo() fills.
    void Play(std::string_view name) { Launch(Format("\\NandFlash\\Films\\%s", name)); }

    /// The second player's fixed media: a red picture of 4 s with a tone of its own, and two short sounds.
    void MakeTestMedia()
    {
        // An assertion in the lambda returns from the lambda only, so the remaining files are
        // still attempted after one has failed. Here -y lets ffmpeg overwrite the file, and
        // -nostdin keeps it from waiting for an answer.
        const auto make = [&](std::string_view name, std::string_view inputs) {
            const std::string path = Format("NandFlash/Test/%s", name);
            device.Put(path);
            const std::string command = Format("ffmpeg -v error -nostdin -y %s '%s'", inputs, device.HostPath(path));
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        };
        // The clip has no sound track; its tone lies beside it in a.mp3, of the same four seconds.
        // The tests rely on both properties: they wait for "/00:04" in the progress text and look
        // for a pixel with more than 200 of red and less than 60 of green.
        make("a.mov", "-f lavfi -i color=red:s=160x120:r=10:d=4 -c:v mpeg4");
        make("a.mp3", "-f lavfi -i sine=f=440:d=4");
        make("b.wav", "-f lavfi -i sine=f=300:d=0.3");
        make("c.mp3", "-f lavfi -i sine=f=700:d=0.3");
    }

    // Looks through the current run only. A negative check made with it proves something just for
    // the time up to the call, so the tests first wait for the event after which the line would
    // have been there.
    bool HasLogged(std::string_view part) { return Log().find(part) != std::string::npos; }
    /// The first number after the text where it stands in the log after `from`, once its line is whole.
    std::optional<int> NumberAfter(std::string_view text, std::size_t from = 0)
    {
        // One copy serves for all the searches below. The program goes on logging meanwhile, and
        // an offset found in one copy has to be used with that same copy.
        const std::string log = Log();
        const std::size_t at = log.find(text, from);
        // A line without its newline may still be growing: "CurPos: 12" could become "CurPos:
        // 12040". Such a line counts as not there yet, so a caller that waits simply asks again. A
        // `from` of npos, from a search that found nothing, ends here as well.
        if (at == std::string::npos || log.find('\n', at) == std::string::npos)
            return std::nullopt;
        // stoi stops at the first character that is no digit, so "CurPos: 4012!" gives 4012. It
        // throws where no number follows, so the text passed in has to be one that the program
        // always logs with a number right behind it.
        return std::stoi(log.substr(at + text.size()));
    }
    // The log since the last Launch(), or all of it before the first one. Offsets for
    // NumberAfter() must come from this string and not from device.Log(), whose offsets are larger
    // by m_logAtLaunch.
    std::string Log()
    {
        const std::string whole = device.Log();
        // substr throws when its start lies past the end. The min turns a log that is shorter than
        // the mark, such as one begun anew after a restart of the device, into an empty result.
        return whole.substr(std::min(m_logAtLaunch, whole.size()));
    }

    /// Once it plays, a touch shows the console.
    void PlayWithTheConsoleShown(std::string_view name)
    {
        // The tap comes only after the first logged position and an idle device, since a tap while
        // the video is still opening would not meet a playing screen. The last wait lets the
        // console be drawn, so that callers can read its pixels straight away.
        Play(name);
        ASSERT_TRUE(device.WaitLog(kPosition));
        ASSERT_TRUE(device.WaitIdle());
        device.Tap(400, 200);
        ASSERT_TRUE(device.WaitIdle());
    }

    /// From the console, which shows.
    void OpenTimeEditor()
    {
        // The message opens the editor without touching the console's button, so the button's
        // focus plays no part in the tests that compare pixels. The text tells that the editor is
        // there; the idle wait after it, that its picture is finished.
        device.Post(std::string(kPlayTitle), WM_VDOPLY_TIME_PLAY);
        ASSERT_TRUE(device.WaitText("Go to a time"));
        ASSERT_TRUE(device.WaitIdle());
    }

    /// Until the program has gone, with its settings saved.
    void WaitForEnd()
    {
        // HasLogged() keeps a second run on the same device from being satisfied by the first
        // run's closing line. Tests that read the settings or the bookmark file call this first,
        // because both are written while the player leaves.
        ASSERT_TRUE(device.WaitUntil([&] { return HasLogged("Leave CQV_VideoPlayerApp"); }));
    }

    Device device;

private:
    // Offset into the whole device log, set by Launch() just before the program starts. At 0,
    // before any launch, Log() returns everything.
    std::size_t m_logAtLaunch = 0;
};

// The command line says b.mp4 where the storage holds B.MP4; the log, the screen and the saved
// path must all show the storage's spelling. A.MP4 lies before it in the folder, so a player that
// merely began with the first video would be noticed.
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
    // The clip was left shortly after it began, and such a place is not worth a bookmark: not even
    // an empty file may be there.
    EXPECT_FALSE(device.Exists(std::string(kFolder) + "vdobookmark.qvf")) << "left at its start";
}

TEST_F(Player, OffersToGoOnWhereAVideoWasLeftAndKeepsWhereItIsLeftAgain)
{
    MakeVideo("clip.mp4", 20);
    // A bookmark is the file's name in angle brackets, followed by a line with the place in
    // milliseconds; 8000 is eight seconds into a clip of 20.
    device.Put(std::string(kFolder) + "vdobookmark.qvf", "<clip.mp4>\r\nPOS=8000\r\n");
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitText("Continue where you left this video?"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    // The text is matched as a prefix, so 8000 as well as 8940 fits. A start from the beginning
    // would log positions near 0 instead.
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 8"));
    // The entry is used up by resuming. The file itself stays, with nothing in it, which is why
    // its contents are compared and not its existence.
    EXPECT_EQ(device.Read(std::string(kFolder) + "vdobookmark.qvf"), "") << "taken out as the video starts";

    device.Key("exit");
    WaitForEnd();
    // The clip plays on a little before the key takes effect, so the saved place is checked by its
    // first digit: 8000 to 8999 fit.
    EXPECT_THAT(device.Read(std::string(kFolder) + "vdobookmark.qvf"), HasSubstr("<clip.mp4>\r\nPOS=8"));
}

TEST_F(Player, WhereAVideoWasLeftThatTheStorageDoesNotKeepIsToldOnceAndTheNextLeavingKeepsIt)
{
    constexpr std::string_view kNotSaved = "Where you left this video could not be saved.";
    const std::string points = std::string(kFolder) + "vdobookmark.qvf";
    MakeVideo("clip.mp4", 20);
    device.Put(points, "<clip.mp4>\r\nPOS=8000\r\n");
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitText("Continue where you left this video?"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 8"));
    // Taken after the resume has already removed the entry. This is the state the failed write has
    // to leave behind, not the text that the test put there.
    const std::string before = device.Read(points);

    // The fault is narrowed to this program and this folder, so the settings, which lie elsewhere,
    // are not touched by it. It is set only now, as the start of the video has to write the
    // bookmark file too.
    device.Set("storage-fault", "write 1 in QV_VideoPlayer.exe under \\NandFlash\\Films\\");
    device.ForgetTexts();
    device.Key("exit");
    ASSERT_TRUE(device.WaitText(kNotSaved));
    ASSERT_TRUE(device.WaitIdle());
    // Counting exact texts since ForgetTexts() catches a message shown twice, which a plain wait
    // for the text would let pass.
    EXPECT_EQ(std::ranges::count(device.Texts(), std::string(kNotSaved)), 1);
    EXPECT_EQ(device.Read(points), before);
    // The storage works again before OK lets the player go on closing, so that the rest of its
    // leaving is not disturbed.
    device.Set("storage-fault", "none");
    device.Key("ok");
    WaitForEnd();

    // With the storage well again the next leaving keeps the place without a word.
    Play("clip.mp4");
    // An offset into the whole device log, and so used with device.Log() below and never with
    // Log(). It keeps positions of the first run, which also lay at eight seconds, from ending the
    // wait.
    const std::size_t launched = device.Log().size();
    static const std::regex between("PLAYING, CurPos: [6-9][0-9]{3}!");
    // The failed write left no bookmark, so this run starts at the beginning. The pattern accepts
    // 6000 to 9999, well away from the start, where leaving keeps no bookmark, and from the end of
    // the 20 seconds.
    ASSERT_TRUE(device.WaitUntil([&] {
        // Both iterators must come from one string, so the log is copied once per attempt. The min
        // keeps the start inside the copy, and the cast is there because iterator arithmetic takes
        // a signed distance.
        const std::string log = device.Log();
        return std::regex_search(log.begin() + static_cast<std::ptrdiff_t>(std::min(launched, log.size())), log.end(),
                                 between);
    }));
    device.ForgetTexts();
    device.Key("exit");
    WaitForEnd();
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains(HasSubstr(kNotSaved))));
    // The number is left open, since the place depends on when the key came; what counts is that
    // the entry is back.
    EXPECT_THAT(device.Read(points), HasSubstr("<clip.mp4>\r\nPOS="));
}

TEST_F(Player, SettingsThatTheStorageDoesNotKeepAreToldOnceAsThePlayerClosesAndTheNextCloseKeepsThem)
{
    constexpr std::string_view kNotSaved = "The video player's settings could not be saved.";
    constexpr std::string_view kKept = "LAST_PLAY_PATH=\\NandFlash\\Films\\clip.mp4\r\n";
    MakeVideo("clip.mp4", 20);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog(kPosition));
    ASSERT_TRUE(device.WaitIdle());
    // On a new device the player may not have saved settings yet. A missing file is read as empty
    // text here and in the later comparison, so "still missing" and "unchanged" both pass.
    const std::string before = device.Exists(kSettings) ? device.Read(kSettings) : "";

    // The fault names the settings file itself, so only writing that file fails. It is set once
    // the clip plays and the device is idle, so that the player's closing is what meets it.
    device.Set("storage-fault", "write 1 in QV_VideoPlayer.exe under \\HideNand\\Sys\\Set\\VdoPlySet.ini");
    device.ForgetTexts();
    device.Key("exit");
    ASSERT_TRUE(device.WaitText(kNotSaved));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(std::ranges::count(device.Texts(), std::string(kNotSaved)), 1);
    // A failed save must leave the earlier contents as they were, neither cut short nor half
    // replaced.
    EXPECT_EQ(device.Exists(kSettings) ? device.Read(kSettings) : "", before);
    device.Set("storage-fault", "none");
    device.Key("ok");
    WaitForEnd();

    // A second full run on the same device, now with working storage: the same path has to be
    // saved, and the message must not come again.
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog(kPosition));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Key("exit");
    WaitForEnd();
    EXPECT_THAT(device.Texts(), Not(Contains(HasSubstr(kNotSaved))));
    EXPECT_THAT(device.Read(kSettings), HasSubstr(kKept));
}

TEST_F(Player, TheLastVideoIsResumedWithoutAQuestionAndOnlyForTheWordInCapitals)
{
    MakeVideo("clip.mp4", 20);
    device.Put(std::string(kFolder) + "vdobookmark.qvf", "<clip.mp4>\r\nPOS=8000\r\n");
    // The list folder is one above the clip's folder on purpose. A list opened at it shows the
    // entry "Films", which tells it apart from the list that the resumed player returns to.
    Settings("LAST_LIST_DIR=\\NandFlash\\\r\nLAST_PLAY_PATH=\\NandFlash\\Films\\clip.mp4\r\n");

    // In small letters the word is no request to resume, so the program opens its list as it does
    // with an empty command line.
    Launch("last_access");
    ASSERT_TRUE(device.WaitWindow(kListTitle));
    ASSERT_TRUE(device.WaitText("Films"));
    // Held, the key leaves the list from any folder.
    device.Key("exit", kHoldMs);
    WaitForEnd();

    Launch("LAST_ACCESS");
    ASSERT_TRUE(device.WaitWindow(kPlayTitle));
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 8"));
    // The bookmark of eight seconds is followed at once. Started with the file's path instead, the
    // same clip and bookmark bring the question first.
    EXPECT_FALSE(HasLogged("Continue"));
    device.Key("exit");
    // A player resumed this way goes back to the list, in the folder of its clip. One started with
    // a path on the command line ends the program when it is left.
    ASSERT_TRUE(device.WaitWindow(kListTitle));
    EXPECT_TRUE(device.WaitText("clip.mp4"));
}

// The message has to be answered before the screen closes: the test waits for the text, confirms
// it with OK, and only then expects the program to end and to name its reason in the log.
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

// The count comes from the folder and not from the command line, which names one file; the second
// clip exists just to make the total 2.
TEST_F(Player, TheFrameTellsTheNumberOfTheVideoAndHowManyThereAre)
{
    MakeVideo("1.mp4", 20);
    MakeVideo("2.mp4", 20);
    Play("1.mp4");
    EXPECT_TRUE(device.WaitText("1 / 2"));
}

TEST_F(Player, ATurnedPlayerTurnsThePanelWithTheMainLayerHidden)
{
    MakeVideo("clip.mp4", 20);
    Layout("ROTATE_MODE", "1, 0");
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("SetLcdOrientation(1)"));
    // The two backward searches below run from the turn towards the start of the log, so they see
    // just what came before it: the hiding has to be there, and no showing may be. One copy keeps
    // the offset of the turn valid for both.
    const std::string log = Log();
    const std::size_t turned = log.find("SetLcdOrientation(1)");
    EXPECT_NE(log.rfind("HideMainOsd: To set as 1", turned), std::string::npos);
    EXPECT_EQ(log.rfind("HideMainOsd: To set as 0", turned), std::string::npos) << "hidden until the turn is done";
    // The main layer comes back some time after the turn, so the test waits for the picture before
    // it looks for the line that shows the layer again.
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    EXPECT_LT(turned, Log().find("HideMainOsd: To set as 0")) << "shown again after the turn";
}

TEST_F(Player, TheTimeEditorGoesWithTheVideoThatEndsUnderItPictureAndAll)
{
    // A point that the open editor covers. Its colour with the console shown and no editor is the
    // reference that has to return once the editor has gone.
    constexpr POINT kInEditor{360, 110};
    // Eleven seconds are long enough for the editor, whose latest place lies eight seconds before
    // the end, and short enough for the clip to run out while the test waits with the editor open.
    MakeVideo("1.mp4", 11);
    MakeVideo("2.mp4", 11);
    PlayWithTheConsoleShown("1.mp4");
    ASSERT_FALSE(HasFatalFailure());
    const COLORREF beneath = device.Pixel(kInEditor.x, kInEditor.y);
    OpenTimeEditor();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(device.Pixel(kInEditor.x, kInEditor.y), beneath) << "the editor is where the test expects it";

    ASSERT_TRUE(device.WaitLog("Play \\NandFlash\\Films\\2.mp4"));
    // Log().find gives npos until the second clip is named, and NumberAfter() then finds nothing,
    // so positions of the first clip cannot end this wait.
    ASSERT_TRUE(device.WaitUntil([&] { return NumberAfter(kPosition, Log().find("Films\\2.mp4")).has_value(); }));
    // The reference pixel was read with the console showing, so the console is brought up again
    // before the comparison.
    device.Tap(400, 200);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(kInEditor.x, kInEditor.y), beneath);
}

TEST_F(Player, TheTimeEditorsRoundedCornersShowTheConsoleBeneathThemAndNotThePicture)
{
    // The corners of the editor's panel: the top ones on the file name band, the bottom ones on the console.
    constexpr POINT kCorners[] = {{192, 72}, {607, 72}, {192, 423}, {607, 423}};
    MakeVideo("clip.mp4", 30);
    PlayWithTheConsoleShown("clip.mp4");
    ASSERT_FALSE(HasFatalFailure());
    std::vector<COLORREF> beneath;
    for (const POINT corner : kCorners)
        beneath.push_back(device.Pixel(corner.x, corner.y));
    OpenTimeEditor();
    ASSERT_FALSE(HasFatalFailure());
    // Eight pixels inwards from the top left corner, at (200, 80), the editor's panel must cover
    // what was there. Without this check a moved editor would leave all four corners unchanged and
    // the test would pass for nothing.
    ASSERT_NE(device.Pixel(kCorners[0].x + 8, kCorners[0].y + 8), beneath[0])
        << "the editor is where the test expects it";
    for (std::size_t at = 0; at < std::size(kCorners); ++at)
        EXPECT_EQ(device.Pixel(kCorners[at].x, kCorners[at].y), beneath[at]) << kCorners[at].x << "," << kCorners[at].y;
}

// The console's time button, which opens the editor, has the focus as it is pressed: the editor's lower left
// corner, where its ring passes beneath, shows the console as it is once the editor has the keys, ring and all gone.
TEST_F(Player, TheTimeEditorOpenedByItsButtonKeepsNoPieceOfTheButtonsFocusInItsCorner)
{
    constexpr POINT kTimeButton{168, 443};
    // Five points on a diagonal from (192, 419) to (196, 423), across the rounded corner where the
    // ring of the button's focus would show.
    constexpr POINT kUnderTheCorner[] = {{192, 419}, {193, 420}, {194, 421}, {195, 422}, {196, 423}};
    for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "by keys" : "by a tap");
        // Each round has a clip name of its own, as MakeVideo() cannot overwrite a file without
        // ffmpeg asking.
        MakeVideo(byKeys ? "keys.mp4" : "tap.mp4", 30);
        PlayWithTheConsoleShown(byKeys ? "keys.mp4" : "tap.mp4");
        ASSERT_FALSE(HasFatalFailure());
        std::vector<COLORREF> beneath;
        // Read before the button is pressed, so the reference has no focus ring in it.
        for (const POINT point : kUnderTheCorner)
            beneath.push_back(device.Pixel(point.x, point.y));
        device.ForgetTexts();
        if (byKeys) {
            // The menu key puts the focus on the console's first button; one step to the right is
            // the repeat button, the next the time button, and OK presses it.
            for (const std::string_view key : {"menu", "right", "right", "ok"})
                device.Key(key);
        } else {
            device.Tap(kTimeButton.x, kTimeButton.y);
        }
        ASSERT_TRUE(device.WaitText("Go to a time"));
        ASSERT_TRUE(device.WaitIdle());
        for (std::size_t at = 0; at < std::size(kUnderTheCorner); ++at)
            EXPECT_EQ(device.Pixel(kUnderTheCorner[at].x, kUnderTheCorner[at].y), beneath[at])
                << kUnderTheCorner[at].x << "," << kUnderTheCorner[at].y;
        // The editor is still open here. The restart gives the second round a device on which
        // neither the player nor a focus of the first round is left.
        device.Stop();
        device.Start();
    }
}

TEST_F(Player, TheTimeBarMovesOnBeneathTheTimeEditorWithoutCoveringItsButtons)
{
    // Where the editor's last row of keys lies over the console's time bar.
    constexpr POINT kOverTheBar{450, 396};
    MakeVideo("clip.mp4", 30);
    PlayWithTheConsoleShown("clip.mp4");
    ASSERT_FALSE(HasFatalFailure());
    const COLORREF bar = device.Pixel(kOverTheBar.x, kOverTheBar.y);
    OpenTimeEditor();
    ASSERT_FALSE(HasFatalFailure());
    const COLORREF editor = device.Pixel(kOverTheBar.x, kOverTheBar.y);
    // The two colours must differ, otherwise the last check could not tell the editor's key from
    // the bar drawn over it.
    ASSERT_NE(editor, bar) << "the editor is not where the test expects it";

    // The position, left of the editor, goes on with the clip.
    constexpr RECT kPositionText = RECT::At(16, 380, 80, 32);
    // Collects the 80 by 32 pixels of the position text, 2560 in all, from a single copy of the
    // screen, so that a redraw between two reads cannot mix old and new digits.
    const auto position = [&] {
        const qv::Surface screen = device.Screen();
        std::vector<COLORREF> pixels;
        for (int y = kPositionText.top; y < kPositionText.bottom; ++y)
            for (int x = kPositionText.left; x < kPositionText.right; ++x)
                pixels.push_back(qv::ColorAt(screen.Pixels(), x, y));
        return pixels;
    };
    const auto shown = position();
    const int positions = device.LogCount(kPosition);
    // Ends with whichever comes first, a changed text or three more logged positions. If the bar
    // were never redrawn, the wait would still end and the next check would name the cause,
    // instead of a time-out.
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kPosition) >= positions + 3 || position() != shown; }));
    EXPECT_TRUE(position() != shown) << "the bar stood still while the clip played";
    // The redraw of the bar has happened by now, so an unchanged pixel means that it went beneath
    // the editor.
    EXPECT_EQ(device.Pixel(kOverTheBar.x, kOverTheBar.y), editor);
}

TEST_F(Player, TheTimeEditorHoldsATypedTimeWithinTheVideoAsItIsTypedAndGoesThere)
{
    // Of 20 s, the latest place to go to is 8 s before the end.
    MakeVideo("clip.mp4", 20);
    PlayWithTheConsoleShown("clip.mp4");
    ASSERT_FALSE(HasFatalFailure());
    OpenTimeEditor();
    ASSERT_FALSE(HasFatalFailure());
    device.ForgetTexts();
    // The 5 would make the time 00:00:50. The latest place in this clip is 20 - 8 = 12 seconds, so
    // the field shows 00:00:12 as soon as the digit is typed, before anything is confirmed.
    device.Tap(350, 272); // 5, into the tens of the seconds
    ASSERT_TRUE(device.WaitText("00:00:12"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    // Positions logged before OK belong to normal playing near the start; from this mark on, the
    // first one must be 12000 or more.
    const std::size_t confirmed = Log().size();
    ASSERT_TRUE(device.WaitUntil([&] { return NumberAfter(kPosition, confirmed).has_value(); }));
    EXPECT_GE(NumberAfter(kPosition, confirmed), 12000);
}

TEST_F(Player, TheFmTransmitterStopsWithTheScreen)
{
    MakeVideo("clip.mp4", 20);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog(kPosition));
    device.Post(std::string(kPlayTitle), WM_VDOPLY_FM_TRANS);
    // The device is asked for the sending state and not the log, since what counts is that the
    // transmitter really was on before the screen closed. Without this wait the final "none" could
    // simply mean that it never started.
    ASSERT_TRUE(device.WaitUntil([&] { return device.Get("fm-sending") != "none"; }));
    // The close message goes straight to the play screen and spares the test the back key's steps
    // of hiding the console first.
    device.Post(std::string(kPlayTitle), WM_PUB_CLOSE_WND);
    WaitForEnd();
    EXPECT_EQ(device.Get("fm-sending"), "none");
}

TEST_F(Player, InOrderTheListPlaysToItsEndAndThenCloses)
{
    MakeVideo("1.mp4", 1);
    MakeVideo("2.mp4", 1);
    // In this mode the folder is played once from the started clip on, and the program ends by
    // itself after the last one. No key is pressed: WaitForEnd() waits for just that.
    Settings("REPEAT_MODE=3\r\n");
    Play("1.mp4");
    WaitForEnd();
    const std::string log = Log();
    EXPECT_LT(log.find("Play \\NandFlash\\Films\\1.mp4"), log.find("Play \\NandFlash\\Films\\2.mp4"));
    // This line ties the end to the missing next file, so that a player which closed for another
    // reason does not pass.
    EXPECT_THAT(log, HasSubstr("NTDV_NOTIFY_PLAY_COMPLETE and no next file"));
}

TEST_F(Player, HoldingTheBackwardKeySeeksNoEarlierThanTheFirstSecond)
{
    MakeVideo("clip.mp4", 30);
    Play("clip.mp4");
    // At four seconds the clip has somewhere to go back to, yet so little that three seconds of
    // holding reach the lower limit.
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 4"));
    device.Key("left", 3000);
    // The seek starts where the film has got to once the key counts as held: on a slow machine that is a
    // second or more past the position waited for.
    ASSERT_TRUE(device.WaitLog("StartSeek from "));
    const std::size_t released = Log().size();
    // The position that the screen logs next lies in the first seconds again.
    ASSERT_TRUE(device.WaitUntil([&] { return NumberAfter(kPosition, released).has_value(); }));
    // Without a number value_or gives 0, which fails the lower check below. The accepted range is
    // 1000 to 2999: the seek stops at the first second, and the upper bound leaves room for what
    // is played until the next logged position.
    const int position = NumberAfter(kPosition, released).value_or(0);
    EXPECT_GE(position, 1000);
    EXPECT_LT(position, 3000);
}

TEST_F(Player, HoldingTheForwardKeyMovesThePictureAlongAndPlaysOnFurtherAhead)
{
    MakeVideo("clip.mp4", 60);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 4"));
    // Two seconds of holding are needed for the seek to get clearly further than playing would. If
    // it starts from 4300, for example, the next position after release has to be at least 9300.
    device.Key("right", 2000);
    ASSERT_TRUE(device.WaitLog("StartSeek from "));
    // The picture follows the seek while the key is held, from threads of their own.
    EXPECT_TRUE(HasLogged("SeekInThread!"));
    // Marks the end of the holding; the position searched for from here on is one of normal
    // playing after the seek.
    const std::size_t released = Log().size();
    ASSERT_TRUE(device.WaitUntil([&] { return NumberAfter(kPosition, released).has_value(); }));
    // Two seconds of playing would not take it this far.
    EXPECT_GE(NumberAfter(kPosition, released), NumberAfter("StartSeek from ").value_or(0) + 5000);
}

TEST_F(Player, WithoutSeekButtonsAHeldFileButtonShowsTheSeeksLitFaceUntilItIsLetGo)
{
    // With these places the layout has no seek buttons, and the buttons for the previous and next
    // file take over the seek's lit face while they are held. The layout has to be changed before
    // the player starts.
    Layout("SEEK_PREV_RECT", "-1, 88, 56, 56");
    Layout("SEEK_NEXT_RECT", "-1, 88, 56, 56");
    MakeVideo("clip.mp4", 60);
    PlayWithTheConsoleShown("clip.mp4");
    // Within each button's face, above its glyph: the console's ground at rest, the lit face's while it seeks.
    const struct {
        UINT message;
        POINT face;
    } buttons[] = {{WM_VDOPLY_PREV_FILE, {272, 424}}, {WM_VDOPLY_NEXT_FILE, {528, 424}}};
    // A backward seek starts only past the first second.
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 3"));
    // Runs backward first, then forward, so both seeks happen in one playing clip. The second seek
    // can start only because the first has been ended by its own message.
    for (const auto& [message, face] : buttons) {
        const COLORREF atRest = device.Pixel(face.x, face.y);
        // The count is taken anew for each button; a wait for the line alone would be satisfied by
        // the first button's seek.
        const int seeks = device.LogCount("StartSeek from ");
        // The press and its end are two messages. Between them the seek goes on, so the lit face
        // can be read without racing against a timed key.
        device.Post(std::string(kPlayTitle), message, CTL_NOTIFY_LONG_PRESS);
        ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("StartSeek from ") > seeks; })) << message;
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_NE(device.Pixel(face.x, face.y), atRest) << message;
        device.Post(std::string(kPlayTitle), message, CTL_NOTIFY_LONG_PRESS_END);
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_EQ(device.Pixel(face.x, face.y), atRest) << message;
    }
}

TEST_F(Player, WithOneVideoTheFileButtonsAreDrawnDisabledAndNeitherATapNorAKeyStartsItAgain)
{
    constexpr POINT kNextGlyph{522, 444};
    MakeVideo("1.mp4", 30);
    MakeVideo("2.mp4", 30);
    // A first run with two clips teaches the test the enabled button's colour, so no colour of the
    // skin is written into the test.
    PlayWithTheConsoleShown("1.mp4");
    const COLORREF enabled = device.Pixel(kNextGlyph.x, kNextGlyph.y);
    device.Post(std::string(kPlayTitle), WM_PUB_CLOSE_WND);
    WaitForEnd();

    // The file is removed from the host's side while no player runs, so the next start finds a
    // folder with a single video.
    std::filesystem::remove(device.HostPath(std::string(kFolder) + "2.mp4"));
    PlayWithTheConsoleShown("1.mp4");
    EXPECT_NE(device.Pixel(kNextGlyph.x, kNextGlyph.y), enabled);
    // By now the clip has been started more than once on this device, so the later check compares
    // with this count and not with 1.
    const int starts = device.LogCount("Play \\NandFlash\\Films\\1.mp4");
    // The button is tried in both ways: a tap at its place, and the click messages that its action
    // listens to, for both directions. Neither may reach the choice of a next file, which the
    // missing log line confirms.
    device.Tap(kNextGlyph.x, kNextGlyph.y);
    for (const UINT message : {WM_VDOPLY_PREV_FILE, WM_VDOPLY_NEXT_FILE})
        device.Post(std::string(kPlayTitle), message, CTL_NOTIFY_CLICK);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.LogCount("Play \\NandFlash\\Films\\1.mp4"), starts);
    EXPECT_FALSE(HasLogged("GetNextByRepeatMode"));
}

TEST_F(Player, AVideoTooShortToStartFromATimeDrawsTheTimeButtonDisabledAndATapOpensNoEditor)
{
    constexpr POINT kTimeGlyph{163, 442};
    MakeVideo("long.mp4", 20);
    PlayWithTheConsoleShown("long.mp4");
    const COLORREF enabled = device.Pixel(kTimeGlyph.x, kTimeGlyph.y);
    // The tap has to open the editor here. It proves that the place is right, so that the same tap
    // doing nothing on the short clip means something.
    device.Tap(kTimeGlyph.x, kTimeGlyph.y);
    ASSERT_TRUE(device.WaitText("Go to a time"));
    device.Post(std::string(kPlayTitle), WM_PUB_CLOSE_WND);
    WaitForEnd();

    // A place to go to must lie at least eight seconds before the end, and a clip of six seconds
    // has none.
    MakeVideo("short.mp4", 6);
    PlayWithTheConsoleShown("short.mp4");
    EXPECT_NE(device.Pixel(kTimeGlyph.x, kTimeGlyph.y), enabled);
    // Leaves only texts drawn after the tap, so an editor opened by it could not be confused with
    // anything shown before.
    device.ForgetTexts();
    device.Tap(kTimeGlyph.x, kTimeGlyph.y);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), Not(Contains("Go to a time")));
}

TEST_F(Player, TheTvKeyTakesThePictureToThePluggedTelevisionAndTheBackKeyBringsItBack)
{
    MakeVideo("clip.mp4", 20);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    // Pressed without a cable first: the idle wait gives the key time to act, and then no switch
    // of the output may be in the log.
    device.Key("tv-out");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_FALSE(HasLogged("SetTvOutType")) << "no cable, no switch";

    device.Set("hdmi", "in");
    device.Key("tv-out");
    ASSERT_TRUE(device.WaitLog("To set TV out type as 3"));
    // On the television the back key has two stages. The first press returns the picture to the
    // panel and leaves the screen open, the second closes it.
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("To set TV out type as 0"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_FALSE(HasLogged("OnCloseWnd")) << "the back key leaves the television first";
    device.Key("exit");
    WaitForEnd();
}

TEST_F(Player, TheFirstOutputChosenInThePlayScreensMenuIsTakenByKeysAndByTaps)
{
    MakeVideo("clip.mp4", 60);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    device.Set("hdmi", "in");
    ASSERT_TRUE(device.WaitIdle());
    // Waits after each key, since the next one has to reach whatever the last one opened or
    // focused. An assertion in here returns from the lambda only.
    const auto keys = [&](std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            device.Key(name);
            ASSERT_TRUE(device.WaitIdle());
        }
    };
    // By keys: the menu key takes the focus into the console, onto its menu button, and OK opens the menu.
    keys({"menu"});
    keys({"ok"});
    ASSERT_TRUE(device.WaitText("Display output"));
    keys({"down", "down", "down", "ok"});
    ASSERT_TRUE(device.WaitText("HDMI 720p, 50 Hz"));
    keys({"down", "down", "down", "ok"});
    ASSERT_TRUE(device.WaitLog("To set TV out type as 3")) << "the first choice is taken";
    // The output was checked a single time, so the choice took effect at the first OK and did not
    // need another try.
    EXPECT_EQ(device.LogCount("CheckHDMI: OK"), 1);

    // By taps, on the built-in screen again: the menu button, the output item, the television.
    device.Key("tv-out");
    ASSERT_TRUE(device.WaitLog("To set TV out type as 0"));
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(400, 200);
    ASSERT_TRUE(device.WaitIdle());
    // The texts of the menu opened by keys would otherwise answer the next waits at once, and the
    // taps would come before the menu is there.
    device.ForgetTexts();
    device.Tap(44, 444);
    ASSERT_TRUE(device.WaitText("Display output"));
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(600, 232);
    ASSERT_TRUE(device.WaitText("HDMI 720p, 50 Hz"));
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(370, 232);
    // The count must reach 2, because the line from the round by keys is still in the log.
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("To set TV out type as 3") == 2; }));
    EXPECT_EQ(device.LogCount("CheckHDMI: OK"), 2);
}

TEST_F(Player, TheMenuKeyPressedWhileTheVideoOpensLeavesTheFocusInTheConsoleForOkAndTaps)
{
    // A clip whose first picture takes a while to show.
    device.Put(kFolder);
    // Larger and faster than the clips of MakeVideo(), with 640 by 360 pixels at 25 frames a
    // second, so that its opening leaves time to press a key.
    const std::string make =
        Format("ffmpeg -v error -f lavfi -i testsrc2=size=640x360:rate=25:d=60 -f lavfi -i sine=d=60 "
               "-pix_fmt yuv420p -shortest '%s'",
               device.HostPath(std::string(kFolder) + "clip.mp4"));
    ASSERT_EQ(std::system(make.c_str()), 0);
    Play("clip.mp4");
    // While the screen waits for the first picture, the key waits in the queue before the engine's word
    // that the picture shows.
    ASSERT_TRUE(device.WaitLog("Call NTDV_PLAYFILE"));
    device.Key("menu");
    // The key was sent before this line is logged, so it is handled while the video is still
    // opening. Were the wait placed before the key, the case under test would not arise.
    ASSERT_TRUE(device.WaitLog("NTDV_NOTIFY_VIDEO_DISPLAY_READY"));
    // A tick of the screen's timer comes once the messages before it are done with.
    const std::size_t ready = Log().find("NTDV_NOTIFY_VIDEO_DISPLAY_READY");
    // Positions are logged from the screen's timer, so one found after the ready line shows that
    // the messages queued before that tick, the menu key among them, have been handled.
    ASSERT_TRUE(device.WaitUntil([&] { return NumberAfter(kPosition, ready).has_value(); }));
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Picture size")) << "OK on the menu button opens the menu";
    // OK pauses the clip when the console does not have the focus, so a pause here would mean that
    // the focus had been lost.
    EXPECT_FALSE(HasLogged("To Pause!"));

    // Closed, the menu opens again from its button by a tap.
    device.Key("exit");
    const std::size_t closed = Log().size();
    // Again a position after the mark stands for a handled queue: the menu has closed before the
    // tap is sent.
    ASSERT_TRUE(device.WaitUntil([&] { return NumberAfter(kPosition, closed).has_value(); }));
    device.ForgetTexts();
    device.Tap(44, 444);
    EXPECT_TRUE(device.WaitText("Picture size"));
}

TEST_F(Player, OnATelevisionThatShrinksThePictureEveryStartPlacesIt)
{
    // The first clip is short so that it runs out while the television shows it. The second is
    // then started there without any key.
    MakeVideo("1.mp4", 3);
    MakeVideo("2.mp4", 20);
    // Makes the television's picture smaller than its screen, which is the case in which a
    // stretched picture needs its window placed.
    SetIniValue(device, "HideNand/Sys/UI/Dark/PublicUI.ini", "TVOUT_SCREEN_ZOOM_PER", "10, 0");
    Settings("REPEAT_MODE=2\r\nFIT_MODE_ID=2\r\n"); // the third of the configured fits: stretched
    Play("1.mp4");
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    device.Set("hdmi", "in");
    device.Key("tv-out");
    ASSERT_TRUE(device.WaitLog("To set TV out type as 3"));
    ASSERT_TRUE(device.WaitLog("Play \\NandFlash\\Films\\2.mp4"));
    // Everything below is searched from here, so the placing of the first clip's window does not
    // count for the second.
    const std::size_t next = Log().find("Play \\NandFlash\\Films\\2.mp4");
    ASSERT_TRUE(device.WaitUntil([&] { return NumberAfter(kPosition, next).has_value(); }));
    // Stretched, the picture needs a window of its own where the television shrinks it.
    const std::string log = Log();
    const std::size_t placed = log.find("SetVideoWindow: As(0): ", next);
    ASSERT_NE(placed, std::string::npos);
    // The window has to be set before the first position is logged; set later, the clip would
    // already play in the wrong place.
    EXPECT_LT(placed, log.find(kPosition, next));
}

TEST_F(Player, ATurnedPlayerComesBackUprightOnTheTelevisionAndGoesOnFromWhereItWas)
{
    MakeVideo("clip.mp4", 30);
    Layout("ROTATE_MODE", "1, 0");
    // The number behind this text is the left edge of the picture's window. It is 0 where the
    // picture fills the width of the turned panel, and above 0 where the upright screen leaves
    // room beside it.
    constexpr std::string_view kWindow = "SetVideoWindow: As(2): ";
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 4"));
    EXPECT_EQ(NumberAfter(kWindow), 0) << "across the panel, the picture fills its width";

    device.Set("hdmi", "in");
    device.Key("tv-out");
    ASSERT_TRUE(device.WaitLog("To set TV out type as 3"));
    // rfind takes the latest switch, so the window and position looked up from here belong to the
    // start on the television.
    const std::size_t switched = Log().rfind("To set TV out type as 3");
    ASSERT_TRUE(device.WaitLog("SetLcdOrientation(0)"));
    // Started again on the upright screen, from the place it had.
    ASSERT_TRUE(device.WaitUntil([&] { return NumberAfter(kWindow, switched).has_value(); }));
    EXPECT_GT(NumberAfter(kWindow, switched), 0);
    ASSERT_TRUE(device.WaitUntil([&] { return NumberAfter(kPosition, switched).has_value(); }));
    // The clip had passed 4000 before the switch. A smaller value would mean that the restart on
    // the upright screen began from an earlier place.
    EXPECT_GE(NumberAfter(kPosition, switched), 4000);
    device.Tap(400, 200);
    ASSERT_TRUE(device.WaitLog("SetOsdParam: To set as 4")) << "the console goes onto the television as a square";

    // The first back key hides the console, the second leaves the television.
    device.Key("exit");
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("To set TV out type as 0"));
    // The way back is checked like the way there: after the last switch to 0 the panel turns
    // again, and the new window must start at 0.
    const std::size_t back = Log().rfind("To set TV out type as 0");
    ASSERT_TRUE(device.WaitLog("SetLcdOrientation(1)"));
    ASSERT_TRUE(device.WaitUntil([&] { return NumberAfter(kWindow, back).has_value(); }));
    EXPECT_EQ(NumberAfter(kWindow, back), 0);
    device.Key("exit");
    WaitForEnd();
}

TEST_F(Player, TheConsoleHidesAtTheTickThatReachesItsTime)
{
    // Ticks half a minute apart, so that only the ticks posted here count; the console stays two of them.
    SetIniValue(device, "HideNand/Sys/Config.ini", "UI_UPDATE_TIME", "30000");
    // The arithmetic of the test: each posted tick counts for 30000 ms, so after one the console
    // has had 30000 of its 60000 ms, and the second makes it exactly 60000. A countdown that had
    // to be exceeded would need a third.
    SetIniValue(device, "HideNand/Sys/UI/Dark/PublicUI.ini", "CONSOLE_HIDE_CD", "60000");
    // Beside the picture, where the console's ground lies over the black of the frame.
    constexpr POINT kConsole{40, 400};
    constexpr COLORREF kBlack = 0;
    MakeVideo("clip.mp4", 60);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    ASSERT_TRUE(device.WaitIdle());
    // The console may be showing already after the start, and then no tap is made. Either way the
    // next check makes sure that it shows.
    if (device.Pixel(kConsole.x, kConsole.y) == kBlack)
        device.Tap(400, 200);
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_NE(device.Pixel(kConsole.x, kConsole.y), kBlack);
    // The tick is posted by hand with the screen's own timer id, so it takes the same path as a
    // real one and the test need not wait half a minute.
    device.Post(std::string(kPlayTitle), WM_TIMER, kUpdateTimer);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(device.Pixel(kConsole.x, kConsole.y), kBlack) << "half its time has passed";
    device.Post(std::string(kPlayTitle), WM_TIMER, kUpdateTimer);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(kConsole.x, kConsole.y), kBlack) << "its whole time has passed";
}

TEST_F(Player, AStateTextGivesWayToThePlayStateAtTheTickThatReachesItsTime)
{
    // The text stays 3 s: one tick of this timer reaches that time, where a countdown to be exceeded would
    // need two. The timer's own ticks can only end the text sooner, never keep it.
    SetIniValue(device, "HideNand/Sys/Config.ini", "UI_UPDATE_TIME", "3000");
    // Keeps the console's own hiding far away, so that only the state text can run out during the
    // test.
    SetIniValue(device, "HideNand/Sys/UI/Dark/PublicUI.ini", "CONSOLE_HIDE_CD", "60000");
    MakeVideo("clip.mp4", 60);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    ASSERT_TRUE(device.WaitIdle());
    // "Playing" was shown when the clip started. Forgotten here, it can appear in the texts again
    // only after the balance has given way.
    device.ForgetTexts();
    device.Key("audio-track"); // with one sound track, the balance, told in the state text
    ASSERT_TRUE(device.WaitText("Balance: Left"));
    device.Post(std::string(kPlayTitle), WM_TIMER, kUpdateTimer);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), Contains("Playing"));
}

TEST_F(Player, ThePopUpMenuStandsOnTheFrameWithoutHolesAtItsCorners)
{
    // The menu's top-left corner lies on the file name band; just left of it is the band itself.
    constexpr POINT kCorner{512, 56}, kBand{500, 56};
    MakeVideo("clip.mp4", 20);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    device.Tap(400, 200);
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF band = device.Pixel(kBand.x, kBand.y);
    // Corner and band must have the same colour before the menu opens, or the later equality would
    // say nothing about a hole at the corner.
    ASSERT_EQ(device.Pixel(kCorner.x, kCorner.y), band);
    device.Post(std::string(kPlayTitle), WM_PUB_POP_MENU);
    ASSERT_TRUE(device.WaitText("Picture size"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(kCorner.x, kCorner.y), band);
    // At (532, 76), within the menu, the colour has to have changed; otherwise the corner would be
    // unchanged merely because the menu is elsewhere.
    EXPECT_NE(device.Pixel(kCorner.x + 20, kCorner.y + 20), band) << "the menu is where the test expects it";
}

TEST_F(Player, ASettingButtonPressedFromTheKeysTellsItsNewValue)
{
    MakeVideo("clip.mp4", 20);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("menu"); // the focus goes into the console, onto its first button
    ASSERT_TRUE(device.WaitIdle());
    device.Key("right");
    // Focusing the button already tells its present value, here the default mode. The test waits
    // for it, so that OK presses the repeat button and the second text shows the value after the
    // change.
    ASSERT_TRUE(device.WaitText("Repeat: Repeat all"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("Repeat: In order"));
}

TEST_F(Player, TheMenuOpenedFromTheFocusedConsoleTakesTheFocusMarkAway)
{
    // On the focus ring of the console's first button, the menu button.
    constexpr POINT kRing{19, 444};
    MakeVideo("clip.mp4", 20);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    // The colour is read while the ring is drawn, and no reference without a ring is needed: once
    // the menu has the keys, this pixel just has to be different.
    const COLORREF focused = device.Pixel(kRing.x, kRing.y);
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Picture size"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(device.Pixel(kRing.x, kRing.y), focused) << "the console keeps its focus beneath the menu";
}

TEST_F(Player, TheSeekButtonsAreDrawnDisabledWhileNoSeekCanStartFromWhereTheClipIs)
{
    // Where the layout puts the backward and the forward seek button, in the listing of the controls.
    constexpr std::string_view kBackward = "308,416,364,472";
    constexpr std::string_view kForward = "436,416,492,472";
    // Asks the device for its list of controls and looks for a line that ends in a disabled button
    // at this place. The place is the last field and is matched with the tab before it, so another
    // button's coordinates cannot match by chance.
    const auto disabled = [&](std::string_view place) {
        std::istringstream lines(device.Command({"controls"}));
        for (std::string line; std::getline(lines, line);) {
            if (line.ends_with(Format("\tbutton disabled\t%s", place)))
                return true;
        }
        return false;
    };
    const auto bothDisabled = [&] { return disabled(kBackward) && disabled(kForward); };
    MakeVideo("clip.mp4", 30);
    PlayWithTheConsoleShown("clip.mp4");
    ASSERT_FALSE(HasFatalFailure());
    // Past the first second both ways are open.
    ASSERT_TRUE(device.WaitUntil([&] { return !disabled(kBackward); }));
    EXPECT_FALSE(disabled(kForward));

    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("To Pause"));
    EXPECT_TRUE(device.WaitUntil(bothDisabled)) << "paused, a seek does not start";
    // Playing again must enable the forward button anew. This also separates the two disabled
    // states, the pause above and the nearness to the end below.
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return !disabled(kForward); }));

    // A seek held forward stops eight seconds before the end, where neither way can start again.
    device.Key("right", 4000);
    ASSERT_TRUE(device.WaitLog("StartSeek from "));
    // In this clip of 30 seconds the seek stops at 22. From there the limit forward is reached,
    // and the backward button is disabled just the same.
    EXPECT_TRUE(device.WaitUntil(bothDisabled)) << "too near the end";
}

TEST_F(Player, HoldingOkOnTheFocusedForwardButtonSeeks)
{
    // Steps to the right from the menu button to the forward seek button. A button that takes no
    // focus is passed over, so the number holds only while the file buttons are enabled, which the
    // second clip sees to.
    constexpr int kButtonsBeforeSeekForward = 6;
    MakeVideo("clip.mp4", 30);
    MakeVideo("next.mp4", 30); // with one video the file buttons would take no focus
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 2"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("menu");
    for (int i = 0; i < kButtonsBeforeSeekForward; ++i)
        device.Key("right");
    ASSERT_TRUE(device.WaitIdle());
    // The long press must reach the focused button as a held press, and so start a seek, instead
    // of a click.
    device.Key("ok", kHoldMs);
    EXPECT_TRUE(device.WaitLog("StartSeek from"));
}

TEST_F(Player, TheVolumeKeysChangeTheVolume)
{
    MakeVideo("clip.mp4", 20);
    Play("clip.mp4");
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    // Counts the changes in this run, moving one character past each hit so that the same line is
    // not found again.
    const auto changes = [&] {
        std::size_t count = 0;
        const std::string log = Log();
        for (std::size_t at = log.find("SetVolume: from"); at != std::string::npos;
             at = log.find("SetVolume: from", at + 1))
            ++count;
        return count;
    };
    // The volume may also be set while the player starts, so the key is judged by an increase over
    // this count.
    const std::size_t before = changes();
    device.Key("volume-up");
    EXPECT_TRUE(device.WaitUntil([&] { return changes() > before; }));
    // The back key takes the bar away, then the console, then the screen.
    for (int press = 0; press < 3; ++press)
        device.Key("exit");
    // The presses before this are as many as there can be layers to take away; the program has to
    // be gone after the last.
    WaitForEnd();
}

TEST_F(Player, AVolumeRequestLeavesTheTimeEditorOpenAndShowsNoBarOverIt)
{
    constexpr POINT kInEditor{360, 110};
    MakeVideo("clip.mp4", 30);
    PlayWithTheConsoleShown("clip.mp4");
    ASSERT_FALSE(HasFatalFailure());
    OpenTimeEditor();
    ASSERT_FALSE(HasFatalFailure());
    const COLORREF editor = device.Pixel(kInEditor.x, kInEditor.y);
    // Posts the request that would bring up the volume bar on a screen without an editor. Here the
    // pixel of the editor has to stay, and the real volume key sent afterwards must not change it
    // either.
    device.Post(std::string(kPlayTitle), WM_PUB_POP_PUB_DLG, 0, PUB_DLG_VOLUME);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(kInEditor.x, kInEditor.y), editor) << "the editor went for the volume bar";
    device.Key("volume-up");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(kInEditor.x, kInEditor.y), editor);
}

TEST_F(Player, TheFramesVolumeItemBringsTheVolumeBar)
{
    // The frame's volume item, and a point of the picture that the volume bar covers when it shows.
    constexpr POINT kVolumeItem{656, 24}, kUnderTheBar{420, 310};
    MakeVideo("clip.mp4", 20);
    PlayWithTheConsoleShown("clip.mp4");
    // The reference is read with the console showing and before the tap, so the difference
    // afterwards comes from the bar.
    const COLORREF picture = device.Pixel(kUnderTheBar.x, kUnderTheBar.y);
    device.Tap(kVolumeItem.x, kVolumeItem.y);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(device.Pixel(kUnderTheBar.x, kUnderTheBar.y), picture);
}

// The volume bar holds the keys while it shows: the console's button gives up its mark, and OK puts the bar away
// as it puts the volume dialog away.
TEST_F(Player, TheVolumeBarHoldsTheKeysWithTheOneMarkUntilOkPutsItAway)
{
    constexpr POINT kVolumeButton{756, 356}, kUnderTheBar{420, 310};
    MakeVideo("clip.mp4", 30);
    PlayWithTheConsoleShown("clip.mp4");
    ASSERT_FALSE(HasFatalFailure());
    const COLORREF picture = device.Pixel(kUnderTheBar.x, kUnderTheBar.y);
    // The menu key gives the keys to the menu button, whose top edge wears the mark.
    constexpr POINT kMenuButtonEdge{44, 418};
    // The button's edge is read without and with the mark, and the two must differ. Only then does
    // the later comparison with the first colour prove that the mark has gone.
    const COLORREF unmarked = device.Pixel(kMenuButtonEdge.x, kMenuButtonEdge.y);
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF marked = device.Pixel(kMenuButtonEdge.x, kMenuButtonEdge.y);
    ASSERT_NE(marked, unmarked);

    device.Tap(kVolumeButton.x, kVolumeButton.y);
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_NE(device.Pixel(kUnderTheBar.x, kUnderTheBar.y), picture) << "the bar shows";
    // ElementsAre demands exactly this one mark, so a second one left on the console would fail
    // the test even where no pixel is checked.
    EXPECT_THAT(device.FocusMarks(), ElementsAre("volume bar"));
    EXPECT_EQ(device.Pixel(kMenuButtonEdge.x, kMenuButtonEdge.y), unmarked) << "the button beneath shows no mark";
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.FocusMarks(), Not(Contains("volume bar"))) << "the bar has gone";
}

TEST_F(Player, WhereOnlyTheConsoleHasAnOverlayQuestionsAndErrorsComeInBoxesOfTheirOwn)
{
    MakeVideo("clip.mp4", 20);
    device.Put(std::string(kFolder) + "broken.mp4", "not a video");
    device.Put(std::string(kFolder) + "vdobookmark.qvf", "<clip.mp4>\r\nPOS=8000\r\n");
    constexpr std::string_view kPublicLayout = "HideNand/Sys/UI/Dark/PublicUI.ini";
    // Changes the public layout, which the helper Layout() does not reach, and does so before the
    // first launch. Both runs below then have an overlay for the console alone.
    qv::SetIniValue(device, kPublicLayout, "OSD_ONLY_FOR_CONSOLE", "1");

    Play("clip.mp4");
    ASSERT_TRUE(device.WaitText("Continue where you left this video?"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("PLAYING, CurPos: 8"));
    device.Key("exit");
    WaitForEnd();

    Play("broken.mp4");
    ASSERT_TRUE(device.WaitText("This file cannot be played."));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    WaitForEnd();
    // The logged reason belongs to this way of showing the error. With overlays for the messages
    // too, the screen leaves with MSGBOX_UNSUPPORTED_FILE instead.
    EXPECT_TRUE(HasLogged("Exit because ErrorFileMsg and OSD_ONLY_FOR_CONSOLE"));
}

TEST_F(Player, ALayoutThatNamesTestMediaRunsTheSecondPlayerWhichADoubleTapCloses)
{
    // A layout with this key makes an empty command line open the second player, where the program
    // otherwise shows its list.
    Layout("PLAY_PATH", "\\NandFlash\\Test\\");
    // The library is taken away before the launch, so the screen has to open and close without it.
    device.Set("missing", "SPlayerLib.dll");

    Launch("");
    ASSERT_TRUE(device.WaitWindow("CQV_VideoPlayer2Dlg"));
    ASSERT_TRUE(device.WaitIdle());
    // The two taps follow each other without a wait, since a pause between them would make them
    // two single taps.
    device.Tap(400, 200);
    device.Tap(400, 200);
    WaitForEnd();
    EXPECT_FALSE(HasLogged("LoadLibrary SPlayerLib.dll succeed"));
}

TEST_F(Player, WithoutTheTestMediaTheSecondPlayerLogsTheFailedOpenAndStillCloses)
{
    // The folder is named but never filled, so the library is there and fails at opening the
    // media, unlike in the test where the library itself is missing.
    Layout("PLAY_PATH", "\\NandFlash\\Test\\");

    Launch("");
    ASSERT_TRUE(device.WaitLog("NTDVTest PSPlayer_Open() fail."));
    ASSERT_TRUE(device.WaitIdle());
    const std::vector<std::string> texts = device.Texts();
    // After the failed open the screen must not claim to play: "Stopped" has to be among the texts
    // and "Playing" must not.
    EXPECT_THAT(texts, testing::Contains(HasSubstr("Stopped")));
    EXPECT_THAT(texts, Not(testing::Contains(HasSubstr("Playing"))));
    device.Tap(400, 200);
    device.Tap(400, 200);
    WaitForEnd();
}

TEST_F(Player, TheSecondPlayerPlaysTheTestMediaThroughThePlayerLibrary)
{
    MakeTestMedia();
    Layout("PLAY_PATH", "\\NandFlash\\Test\\");

    Launch("");
    ASSERT_TRUE(device.WaitWindow("CQV_VideoPlayer2Dlg"));
    ASSERT_TRUE(device.WaitLog("LoadLibrary SPlayerLib.dll succeed"));
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    ASSERT_TRUE(device.WaitText("/00:04, Prog:"));
    ASSERT_TRUE(device.WaitText("Rate:100%"));
    // The middle of the picture shows the clip's red, so neither the background nor an overlay
    // covers it; a point further left must not be red, which shows that the picture was fitted and
    // not stretched over the width.
    const COLORREF middle = device.Pixel(400, 200);
    EXPECT_TRUE(GetRValue(middle) > 200 && GetGValue(middle) < 60) << "the picture shows above the background";
    const COLORREF beside = device.Pixel(150, 200);
    EXPECT_FALSE(GetRValue(beside) > 200 && GetGValue(beside) < 60)
        << "the picture fits between the frame and the console, which would hide its edges";
    EXPECT_EQ(device.Get("earphone-switch"), "1") << "the sound is heard";

    // The faster button stands at the right of play; two quick taps on it are no double tap.
    constexpr POINT kFaster{464, 444}, kPlay{400, 444}, kSound{44, 444};
    // Two taps take the rate from 100% to 120%, ten for each. They also come as quickly as the
    // double tap that closes the screen, and must not be taken for one.
    device.Tap(kFaster.x, kFaster.y);
    device.Tap(kFaster.x, kFaster.y);
    ASSERT_TRUE(device.WaitText("Rate:120%"));
    device.Tap(kSound.x, kSound.y);
    device.Tap(kSound.x, kSound.y);
    // Drops the progress texts shown so far, so the end of the media is seen as a text drawn from
    // now on.
    device.ForgetTexts();
    ASSERT_TRUE(device.WaitText("00:04/00:04, Prog:100%"));
    EXPECT_FALSE(HasLogged("PSPlayer_Open() fail"));
    EXPECT_FALSE(HasLogged("Wait DisplayReadyCallback timeout"));

    // The end is noticed: the screen says so, the output goes off, and play starts the media again.
    ASSERT_TRUE(device.WaitText("Stopped"));
    // The sound output goes off after the text has changed, so the state is waited for and not
    // read once.
    ASSERT_TRUE(device.WaitUntil([&] { return device.Get("earphone-switch") == "0"; }));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Tap(kPlay.x, kPlay.y);
    // The first start logged this line too; a count of 2 stands for the restart.
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("DisplayReadyCallback arrived!") == 2; }));
    ASSERT_TRUE(device.WaitText("Playing"));
    EXPECT_EQ(device.Get("earphone-switch"), "1");
    // Accepts a progress text from 00:00 to 00:03 of 00:04. The last text of the first round,
    // 00:04/00:04, does not fit, so a match means that the media really began anew. The test for
    // the prefix comes first and guarantees that the index 4 may be read.
    const auto fromTheStart = [&] {
        for (const std::string& text : device.Texts()) {
            if (text.starts_with("00:0") && text[4] < '4' && text.find("/00:04, Prog:") != std::string::npos)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(device.WaitUntil(fromTheStart));

    device.Tap(400, 200);
    device.Tap(400, 200);
    WaitForEnd();
    // The sound was on while the media played again, so leaving the screen has to switch the
    // output off itself.
    EXPECT_EQ(device.Get("earphone-switch"), "0");
}

TEST_F(Player, ALayoutThatTurnsTheSecondPlayerTurnsThePanelWhileItRuns)
{
    MakeTestMedia();
    Layout("PLAY_PATH", "\\NandFlash\\Test\\");
    Layout("ROTATE_MODE", "1, 0");

    Launch("");
    ASSERT_TRUE(device.WaitWindow("CQV_VideoPlayer2Dlg"));
    ASSERT_TRUE(device.WaitText("/00:04, Prog:"));
    // Any value but "0" counts as turned; the test does not depend on the direction.
    EXPECT_NE(device.Get("rotation"), "0");
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(240, 300);
    device.Tap(240, 300);
    WaitForEnd();
    // The panel's orientation outlasts the program unless the program turns it back, so it is read
    // after the end.
    EXPECT_EQ(device.Get("rotation"), "0");
}

TEST_F(Player, TheListOpensFoldersPlaysAVideoAndDeletesOnlyWithConsent)
{
    MakeVideo("clip.mp4", 20);
    // The contents do not matter for a file that is only listed; the name's ending makes it a
    // video in the list.
    device.Put(std::string(kFolder) + "More/other.mp4", "x");
    device.Put(std::string(kFolder) + "notes.txt", "not a video");
    Settings("LAST_LIST_DIR=\\NandFlash\\Films\\\r\n");
    Launch("");
    ASSERT_TRUE(device.WaitWindow(kListTitle));
    ASSERT_TRUE(device.WaitText("clip.mp4"));
    // The folder has been listed by now, as clip.mp4 shows, so the missing text means that the
    // file was left out and not that it was still to come.
    EXPECT_THAT(device.Texts(), Not(testing::Contains(HasSubstr("notes.txt"))));

    device.Key("ok"); // the folder comes first
    ASSERT_TRUE(device.WaitText("other.mp4"));
    device.Key("exit");
    ASSERT_TRUE(device.WaitText("clip.mp4"));
    ASSERT_TRUE(device.WaitIdle());
    // The folder entry holds the first place, so one step down focuses the clip.
    device.Key("down");
    device.Key("ok");
    ASSERT_TRUE(device.WaitWindow(kPlayTitle));
    ASSERT_TRUE(device.WaitLog("Play \\NandFlash\\Films\\clip.mp4"));
    device.Key("exit");
    ASSERT_TRUE(device.WaitWindow(kListTitle));
    ASSERT_TRUE(device.WaitIdle());

    // Asks for the deletion anew each time and answers with the given keys. Forgetting the texts
    // first makes every round wait for its own question; otherwise keys could be sent before the
    // box is there.
    const auto answerDelete = [&](std::initializer_list<std::string_view> keys) {
        device.ForgetTexts();
        device.Post(std::string(kListTitle), WM_PUB_FILE_DELETE);
        ASSERT_TRUE(device.WaitText("Delete \u201Cclip.mp4\u201D for good?"));
        ASSERT_TRUE(device.WaitIdle());
        for (const std::string_view key : keys)
            device.Key(key);
        ASSERT_TRUE(device.WaitIdle());
    };
    // The question starts on No.
    for (const std::string_view no : {"exit", "ok"}) {
        // Both the back key and OK on the focus as it stands mean no, so the file has to be there
        // after each.
        answerDelete({no});
        EXPECT_TRUE(device.Exists(std::string(kFolder) + "clip.mp4"));
    }
    // Only the step to the left reaches the consenting button. The refusals come before this
    // round, because the file is gone after it.
    answerDelete({"left", "ok"});
    ASSERT_TRUE(device.WaitUntil([&] { return !device.Exists(std::string(kFolder) + "clip.mp4"); }));
}

TEST_F(Player, OnlyTheIconBarDeletesAFolderAndItGoesWithWhatItHolds)
{
    device.Put(std::string(kFolder) + "More/other.mp4", "x");
    device.Put(std::string(kFolder) + "clip.mp4", "x");
    Settings("LAST_LIST_DIR=\\NandFlash\\Films\\\r\n");
    Launch("");
    ASSERT_TRUE(device.WaitWindow(kListTitle));
    ASSERT_TRUE(device.WaitText("More"));
    ASSERT_TRUE(device.WaitIdle());

    // The folder comes first and has the focus; its menu offers no deletion.
    device.ForgetTexts();
    device.Post(std::string(kListTitle), WM_PUB_POP_MENU);
    ASSERT_TRUE(device.WaitText("Details"));
    // Compares whole texts with "Delete" and not parts of them, so it concerns the menu's own
    // entry.
    EXPECT_THAT(device.Texts(), Not(testing::Contains(std::string("Delete"))));
    device.Key("exit");
    ASSERT_TRUE(device.WaitIdle());

    device.ForgetTexts();
    // The same message that deletes a focused file here names the folder in its question; the
    // restriction lies in the menu and not in the action.
    device.Post(std::string(kListTitle), WM_PUB_FILE_DELETE);
    ASSERT_TRUE(device.WaitText("Delete \u201CMore\u201D for good?"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("left");
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return !device.Exists(std::string(kFolder) + "More"); }));
    // Only the focused folder and what it holds may go; the file beside it stays.
    EXPECT_TRUE(device.Exists(std::string(kFolder) + "clip.mp4"));
}

TEST_F(Player, AFolderWithoutVideosShowsAQuietPictureAndSaysHowToFillIt)
{
    device.Put(std::string(kFolder) + "notes.txt", "not a video");
    Settings("LAST_LIST_DIR=\\NandFlash\\Films\\\r\n");
    Launch("");
    ASSERT_TRUE(device.WaitWindow(kListTitle));
    ASSERT_TRUE(device.WaitIdle());
    // The list's ground beside it, and the picture in the middle of the list below the bars.
    EXPECT_NE(device.Pixel(400, 250), device.Pixel(100, 250));
    EXPECT_THAT(device.Texts(),
                AllOf(Contains("No videos here"), Contains("Copy videos here from a computer, or with Files.")));

    // Details, rename and delete have no entry to act on until the folder above brings one into focus.
    const auto lit = [&](int x) {
        // A lit button's glyph is drawn near white on the dark skin's bar.
        constexpr int kHalf = 12, kBright = 0xC0;
        // Counts bright pixels along a line of 24 across the button, from 12 left of its middle to
        // 11 right of it. Each comparison adds 0 or 1, and a pixel counts if red, green and blue
        // are all above 0xC0. One is enough to call the button lit.
        int count = 0;
        for (int step = -kHalf; step < kHalf; ++step) {
            const COLORREF pixel = device.Pixel(x + step, 72);
            count += GetRValue(pixel) > kBright && GetGValue(pixel) > kBright && GetBValue(pixel) > kBright;
        }
        return count > 0;
    };
    // The horizontal middles of the three buttons, 56 pixels apart, on the line that lit()
    // samples.
    constexpr int kDelete = 660, kRename = 716, kDetails = 772;
    for (const int button : {kDelete, kRename, kDetails})
        EXPECT_FALSE(lit(button)) << button;
    // In the folder above, the folder just left is an entry that can take the focus, and with it
    // the three buttons have something to act on.
    device.Key("exit");
    ASSERT_TRUE(device.WaitIdle());
    for (const int button : {kDelete, kRename, kDetails})
        EXPECT_TRUE(lit(button)) << button;
}

} // namespace
} // namespace qv::video

namespace qv::video {
namespace {

// This and the following tests build a Device with its normal start, so the desktop runs beside
// the player. They wait for the desktop's window before anything else, and, having no fixture,
// they make their clips and check for crashes themselves.
TEST(PlayerOnADevice, ClosesWhenTheCardUnderTheVideoIsPulled)
{
    Device device;
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    // The card is filled while it is still out; its contents are complete when the device first
    // sees it.
    device.Put("Storage Card/Films/");
    for (const char* name : {"b1.mp4", "b2.mp4"}) {
        const std::string command =
            Format("ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10:d=20 -c:v mpeg4 '%s'",
                   device.HostPath(std::string("Storage Card/Films/") + name));
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    device.Set("card", "in");
    // The player is started only after the device has registered the card, since the path on its
    // command line does not exist for the program before that.
    ASSERT_TRUE(device.WaitLog("CheckDiskList: SD: 0 ==> 1"));

    device.Launch(kProgram, "\\Storage Card\\Films\\b2.mp4");
    ASSERT_TRUE(device.WaitWindow(kPlayTitle));
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    device.Set("card", "out");
    ASSERT_TRUE(device.WaitLog("CQV_VideoPlayerDlg::OnExtStorageAttach: Data lost!"));
    // No key is pressed: losing the storage under the video has to close the player by itself.
    ASSERT_TRUE(device.WaitLog("Leave CQV_VideoPlayerApp"));
    EXPECT_THAT(device.Log(), Not(HasSubstr("crashed")));
    EXPECT_THAT(device.Read(kSettings), HasSubstr("LAST_PLAY_PATH=\\Storage Card\\Films\\b2.mp4\r\n"))
        << "the video that played, not the first of its folder";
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

    device.ForgetTexts();
    device.Set("usb", "pc");
    ASSERT_TRUE(device.WaitText("Connect to the computer?"));
    // The question is drawn within the play screen, so the front window must still be the player's
    // and not a box of its own.
    EXPECT_EQ(device.Windows().front().title, std::string(kPlayTitle));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("right");
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("CQV_UsbAttach::End by 7!"));
    // After the answer the player must still be running. The wait before it makes sure that the
    // question has been dealt with.
    EXPECT_FALSE(device.Log().find("Leave CQV_VideoPlayerApp") != std::string::npos);
}

} // namespace
} // namespace qv::video

namespace qv::video {
namespace {

TEST(PlayerOnADevice, AVideoOfOneFrameRepeatedLeavesTheHomeKeyWorking)
{
    // Such a clip ends before its start has returned, again and again.
    Device device;
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Put("NandFlash/Films/");
    // A single frame makes the shortest clip there is, so its end arrives while the start is still
    // being handled.
    const std::string command =
        Format("ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=30 -frames:v 1 -c:v mpeg4 '%s'",
               device.HostPath("NandFlash/Films/one.mp4"));
    ASSERT_EQ(std::system(command.c_str()), 0);
    device.Put("HideNand/Sys/Set/VdoPlySet.ini", "[APP_SETTING]\r\nREPEAT_MODE=1\r\n");
    device.Launch(kProgram, "\\NandFlash\\Films\\one.mp4");
    // Three ends show that the repetition really goes on by itself before the home key is tried.
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("PLAY_COMPLETE!") >= 3; }));
    EXPECT_TRUE(device.WaitLog("DisplayReadyCallback arrived!")) << "the picture shows each time";

    device.Key("home");
    ASSERT_TRUE(device.WaitLog("Leave CQV_VideoPlayerApp"));
    // Leaving the player is not enough: the desktop has to be in front again.
    ASSERT_TRUE(device.WaitUntil([&] { return device.Windows().front().title == "CQV_DsktpDlg"; }));
    EXPECT_THAT(device.Log(), Not(HasSubstr("crashed")));
}

TEST(PlayerOnADevice, ClipsOfOneFrameEndAndMoveOnAsTheRepeatModeSays)
{
    struct Case {
        int repeatMode;
        int clips;
        /// Where the screen ends by itself, the clip it played last; else the clips go round until home.
        const char* last;
    };
    // With mode 0 one clip plays once and the screen ends; with mode 3 both clips play and it ends
    // on b.mp4; with mode 2 the two go round, so there is no last clip and the home key has to end
    // it.
    const Case cases[] = {{0, 1, "a.mp4"}, {3, 2, "b.mp4"}, {2, 2, nullptr}};
    for (const auto& [repeatMode, clipCount, last] : cases) {
        SCOPED_TRACE(Format("repeat mode %d", repeatMode));
        // A plain copy of the structured binding, for the lambda further down to capture.
        const int clips = clipCount;
        // Built inside the loop, so each mode starts with an empty log and the counts below hold
        // for that mode alone.
        Device device;
        ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
        device.Put("NandFlash/Films/");
        for (int clip = 0; clip < clips; ++clip) {
            const std::string command =
                Format("ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=30 -frames:v 1 -c:v mpeg4 '%s'",
                       device.HostPath(Format("NandFlash/Films/%c.mp4", 'a' + clip)));
            ASSERT_EQ(std::system(command.c_str()), 0);
        }
        device.Put(kSettings, Format("[APP_SETTING]\r\nREPEAT_MODE=%d\r\n", repeatMode));
        device.Launch(kProgram, "\\NandFlash\\Films\\a.mp4");
        if (last != nullptr) {
            ASSERT_TRUE(device.WaitLog("Leave CQV_VideoPlayerApp"));
            EXPECT_EQ(device.LogCount("PLAY_COMPLETE!"), clips) << "each clip once";
            EXPECT_EQ(device.LogCount("DisplayReadyCallback arrived!"), clips) << "each clip shows";
            EXPECT_THAT(device.Read(kSettings), HasSubstr(Format("LAST_PLAY_PATH=\\NandFlash\\Films\\%s\r\n", last)));
        } else {
            // Three ends for each clip, so six for the two of this case: enough to show that the
            // folder starts over after its last clip.
            ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("PLAY_COMPLETE!") >= 3 * clips; }));
            device.Key("home");
            ASSERT_TRUE(device.WaitLog("Leave CQV_VideoPlayerApp"));
        }
        ASSERT_TRUE(device.WaitUntil([&] { return device.Windows().front().title == "CQV_DsktpDlg"; }));
        // The player has to leave of its own accord; being ended from outside would log this line.
        EXPECT_THAT(device.Log(), Not(HasSubstr("Terminate Applications")));
        EXPECT_THAT(device.Log(), Not(HasSubstr("crashed")));
    }
}

} // namespace
} // namespace qv::video

namespace qv::video {
namespace {

TEST(PlayerOnADevice, AMusicListThatPlaysNothingLetsTheVideoStartAtOnce)
{
    Device device;
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Put("NandFlash/Films/");
    const std::string command = Format("ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10:d=20 -c:v mpeg4 '%s'",
                                       device.HostPath("NandFlash/Films/clip.mp4"));
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The music list is open but nothing plays in it. The video player still asks it to pause, and
    // the point of the test is how soon the answer comes.
    device.Launch("HideNand/Sys/App/QV_AudioPlayer.exe");
    ASSERT_TRUE(device.WaitWindow("CQV_AudioListDlg"));
    ASSERT_TRUE(device.WaitIdle());

    device.Launch(kProgram, "\\NandFlash\\Films\\clip.mp4");
    ASSERT_TRUE(device.WaitLog("DisplayReadyCallback arrived!"));
    // The list answers the pause although it has nothing to pause, so the video waits for no time-out.
    const std::string log = device.Log();
    const std::size_t answered = log.find("OnBkgndPlayPause:SetEvent!");
    ASSERT_NE(answered, std::string::npos);
    // The answer has to come before the end of the wait. If the list stayed silent, the wait would
    // end by its time limit and the video would start late.
    EXPECT_LT(answered, log.find("BackgorundPlay PAUSE Audio: WaitForSingleObject End!"));
}

} // namespace
} // namespace qv::video

namespace qv::video {
namespace {

TEST(PlayerOnADevice, AFolderOfShortClipsLeavesForTheHomeKeyAfterTheHoldSwitchWentToAndFro)
{
    // Clips of a second, as the camera makes them, played one after the other round the folder.
    Device device;
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Put("NandFlash/Films/");
    // Eight clips of a second keep the player changing files all the time, so the switch and the
    // home key are likely to meet a change of clips.
    for (int clip = 0; clip < 8; ++clip) {
        const std::string command =
            Format("ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=30:d=1 -c:v mpeg4 '%s'",
                   device.HostPath(Format("NandFlash/Films/clip%d.mp4", clip)));
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    device.Put("HideNand/Sys/Set/VdoPlySet.ini", "[APP_SETTING]\r\nREPEAT_MODE=2\r\n");
    device.Launch(kProgram, "\\NandFlash\\Films\\clip0.mp4");
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("PLAY_COMPLETE!") >= 3; }));

    // The keys are locked and freed again while the clips go round.
    device.Set("hold-switch", "on");
    device.Set("hold-switch", "off");
    device.Key("home");
    ASSERT_TRUE(device.WaitLog("Leave CQV_VideoPlayerApp"));
    ASSERT_TRUE(device.WaitUntil([&] { return device.Windows().front().title == "CQV_DsktpDlg"; }));
    EXPECT_THAT(device.Log(), Not(HasSubstr("Terminate Applications")));
}

} // namespace
} // namespace qv::video

namespace qv::video {
namespace {

TEST(PlayerOnADevice, AVideoOpenedWhileAnotherGoesRoundTakesThePlaceOfTheRunningPlayer)
{
    // The file manager starts the player anew for each file it opens.
    Device device;
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Put("NandFlash/Films/");
    // The second video lies in a folder of its own, so the saved paths tell which player wrote
    // them.
    device.Put("NandFlash/Other/");
    for (const char* path : {"NandFlash/Films/a.mp4", "NandFlash/Films/b.mp4", "NandFlash/Other/c.mp4"}) {
        const std::string command = Format(
            "ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=30:d=2 -c:v mpeg4 '%s'", device.HostPath(path));
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    device.Put(kSettings, "[APP_SETTING]\r\nREPEAT_MODE=2\r\n");
    // The process ids tell the two players apart, as their windows have the same title.
    const DWORD first = device.Launch(kProgram, "\\NandFlash\\Films\\a.mp4");
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("PLAY_COMPLETE!") >= 2; }));

    const DWORD second = device.Launch(kProgram, "\\NandFlash\\Other\\c.mp4");
    ASSERT_TRUE(device.WaitUntil([&] {
        const auto windows = device.Windows();
        // The emptiness check comes first, because front() on an empty list is undefined and there
        // may be a moment without windows while one player replaces the other.
        return !windows.empty() && windows.front().processId == second && windows.front().title == kPlayTitle;
    }));
    // Given to the wait as its own limit, since the first player may take a while to close after
    // the second has come to the front.
    constexpr int kClosingMs = 10'000;
    EXPECT_TRUE(device.WaitUntil(
        [&] {
            const auto windows = device.Windows();
            return std::none_of(windows.begin(), windows.end(), [&](const auto& w) { return w.processId == first; });
        },
        kClosingMs))
        << "both players are shown";
    EXPECT_EQ(device.LogCount("Leave CQV_VideoPlayerApp"), 1);
    // The first player was going round a.mp4 and b.mp4, so the path is checked only up to the
    // folder.
    EXPECT_THAT(device.Read(kSettings), HasSubstr("LAST_PLAY_PATH=\\NandFlash\\Films\\"))
        << "the player that left kept what it played";

    ASSERT_TRUE(device.WaitUntil([&] {
        const std::string log = device.Log();
        // Searches for the end of a clip after the first player's closing line, so it must be one
        // of the second player's. While that line is missing, the inner search gives npos and the
        // outer one finds nothing.
        return log.find("PLAY_COMPLETE!", log.find("Leave CQV_VideoPlayerApp")) != std::string::npos;
    }));
    device.Key("home");
    ASSERT_TRUE(device.WaitLog("CQV_DsktpDlg::OnReturnHome: returned home now!"));
    // The home screen may be back before the player has finished leaving.
    EXPECT_TRUE(device.WaitUntil([&] { return device.LogCount("Leave CQV_VideoPlayerApp") == 2; }));
    // Read after both players have left: the one that left last has the last word in the settings.
    EXPECT_THAT(device.Read(kSettings), HasSubstr("LAST_PLAY_PATH=\\NandFlash\\Other\\c.mp4\r\n"));
}

} // namespace
} // namespace qv::video

namespace qv::video {
namespace {

TEST(PlayerOnADevice, TheTimeBarStaysBeneathTheTimeEditorWhileTheHomeScreenRuns)
{
    // Where the editor's last row of keys lies over the console's time bar.
    constexpr POINT kOverTheBar{450, 396};
    Device device;
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Put("NandFlash/Films/");
    // At 40 seconds the clip cannot run out during the test, which would take the editor away with
    // it.
    const std::string command = Format("ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10:d=40 -c:v mpeg4 '%s'",
                                       device.HostPath("NandFlash/Films/clip.mp4"));
    ASSERT_EQ(std::system(command.c_str()), 0);
    device.Launch(kProgram, "\\NandFlash\\Films\\clip.mp4");
    ASSERT_TRUE(device.WaitLog(kPosition));
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(400, 200);
    ASSERT_TRUE(device.WaitIdle());
    // The colour of the time bar without the editor, read with the console showing, so that the
    // check below can tell the bar from the editor's key.
    const COLORREF bar = device.Pixel(kOverTheBar.x, kOverTheBar.y);
    // As a user opens it: the menu button, then its item.
    device.Tap(44, 444);
    ASSERT_TRUE(device.WaitText("Go to a time"));
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(590, 136);
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF editor = device.Pixel(kOverTheBar.x, kOverTheBar.y);
    ASSERT_NE(editor, bar) << "the editor is not where the test expects it";

    // The home screen tells the top bar of a change while the clip plays on.
    device.Set("battery", "40");
    ASSERT_TRUE(device.WaitLog("Real Battery: 40%"));
    device.Set("charger", "in");
    // Sends the battery message to the play screen directly as well, so that at least one top bar
    // update surely reaches it while the editor is open.
    device.Post(std::string(kPlayTitle), WM_PUB_TOPBAR_UPDATE, TOPBAR_BATTERY, 3);
    // Four more logged positions give the time bar and the top bar several chances to redraw
    // before the pixel is compared.
    const int positions = device.LogCount(kPosition);
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kPosition) >= positions + 4; }));
    EXPECT_EQ(device.Pixel(kOverTheBar.x, kOverTheBar.y), editor);
}

} // namespace
} // namespace qv::video
