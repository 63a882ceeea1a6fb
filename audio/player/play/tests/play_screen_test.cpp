// The play screen on a whole device, started on a song as a file manager starts it, and commanded as
// other programs command it.
#include "apppub/pub/messages.h"
#include "audio/player/play/audio_player_dlg.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "platform/text/format.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

using testing::HasSubstr;

constexpr std::string_view kScreen = "CQV_AudioPlayerDlg";
constexpr std::string_view kPlayer = "HideNand/Sys/App/QV_AudioPlayer.exe";

class PlayScreen : public testing::Test {
protected:
    PlayScreen() : device({.boot = ""}) {}

    void TearDown() override { EXPECT_THAT(device.Log(), testing::Not(HasSubstr("crashed"))); }

    /// A tagged tone in the music folder.
    void Song(std::string_view name, int hertz, std::string_view album = "Tones", int seconds = 30)
    {
        const std::string command = qv::Format(
            "ffmpeg -v error -f lavfi -i sine=f=%d:d=%d -metadata artist='The Sine Waves' -metadata album=%s "
            "-metadata date=2024 -b:a 32k -id3v2_version 3 '%s'",
            hertz, seconds, album, device.HostPath(qv::Format("NandFlash/Music/%s", name)));
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    void Play(std::string_view name)
    {
        device.ForgetTexts();
        device.Launch(kPlayer, qv::Format("\\NandFlash\\Music\\%s", name));
        ASSERT_TRUE(device.WaitWindow(kScreen));
    }

    /// A tone of 30 s, playing.
    void PlayingATone()
    {
        Song("a.mp3", 440);
        Play("a.mp3");
        ASSERT_TRUE(device.WaitText("Playing"));
    }

    /// Sets keys of the play screen's layout in the skin that the device shows.
    void SetLayout(std::initializer_list<qv::IniValue> values)
    {
        qv::SetIniValues(device, "HideNand/Sys/UI/Dark/AdoPlyUI.ini", {values.begin(), values.size()});
    }

    bool ScreenShown() { return device.Command({"windows"}).find("shown\tCQV_AudioPlayerDlg") != std::string::npos; }

    qv::Device device;
};

TEST_F(PlayScreen, ShowsTheSongAndFollowsTheCommandsOfOtherPrograms)
{
    Song("a.mp3", 440);
    Song("b.mp3", 550);
    device.Put("NandFlash/Music/a.lrc", "[00:00.00]The first line\r\n[00:20.00]The second line\r\n");
    Play("a.mp3");
    EXPECT_TRUE(device.WaitText("Artist: The Sine Waves")) << "one song's tags take singular captions";
    EXPECT_TRUE(device.WaitText("The first line"));
    EXPECT_TRUE(device.WaitText("Playing"));

    device.Post(kScreen, WM_PUB_BKGND_PLAY_NEXT);
    EXPECT_TRUE(device.WaitText("b.mp3"));
    EXPECT_TRUE(device.WaitText("2 / 2"));
    device.Post(kScreen, WM_PUB_BKGND_PLAY_TOGGLE);
    EXPECT_TRUE(device.WaitText("Paused"));
    device.Post(kScreen, WM_PUB_BKGND_PLAY_TOGGLE);
    EXPECT_TRUE(device.WaitText("Playing"));
    device.Post(kScreen, WM_PUB_BKGND_PLAY_PREV);
    EXPECT_TRUE(device.WaitText("1 / 2"));
}

TEST_F(PlayScreen, TheDetailsGiveTheFileAndWhatTheEngineKnowsOfItEachOnItsOwnLine)
{
    PlayingATone();
    device.Post(kScreen, WM_PUB_FILE_ATTRIBUTE);
    ASSERT_TRUE(device.WaitText("Length: 00:00:30"));
    // The box's text is recorded whole, a line break as a blank: the file's time ends before the type.
    EXPECT_THAT(device.Texts(), testing::Contains(testing::ContainsRegex("Created: [-0-9: ]+[0-9] +Type: MP3 File")));
    device.Key("ok");
}

TEST_F(PlayScreen, ATapOnTheLyricsShowsThemOverTheWholeScreenWithTheVolumeKeysUntilExit)
{
    Song("a.mp3", 440);
    device.Put("NandFlash/Music/a.lrc", "[00:00.00]Sung first\r\n[00:20.00]Sung later\r\n");
    Play("a.mp3");
    ASSERT_TRUE(device.WaitText("Sung first"));
    // The lyric area lies below the tags.
    device.Tap(400, 280);
    ASSERT_TRUE(device.WaitWindow("CQV_AudioLrcDlg"));
    EXPECT_TRUE(device.WaitText("Lyrics"));
    // A short press of a volume key reaches the volume over the lyrics too.
    device.Key("volume-up");
    EXPECT_TRUE(device.WaitLog("CQV_DeviceAPI::SetVolume"));
    device.Key("exit");
    EXPECT_TRUE(device.WaitWindow(kScreen));
    EXPECT_TRUE(ScreenShown());
}

TEST_F(PlayScreen, TheStateIconIsASignBesideItsTextWithNoFaceOfAButton)
{
    // The sign stands in the middle of its 40 px square below the cover; around it, the screen's ground shows
    // as it does beside the square, where a button would have its face.
    constexpr POINT kBeside{12, 320};
    constexpr std::array<POINT, 4> kAroundTheSign{{{19, 320}, {36, 303}, {36, 337}, {53, 320}}};
    PlayingATone();
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF ground = device.Pixel(kBeside.x, kBeside.y);
    for (const POINT at : kAroundTheSign)
        EXPECT_EQ(device.Pixel(at.x, at.y), ground) << at.x << ", " << at.y;
}

TEST_F(PlayScreen, AnExitJustAfterTheStartIsIgnoredAndALaterOneLeavesTheMusicPlaying)
{
    Song("a.mp3", 440);
    Play("a.mp3");
    ASSERT_TRUE(device.WaitText("Playing"));
    device.Post(kScreen, WM_PUB_CLOSE_WND);
    // The screen says where the song is every few ticks; three seconds in, the guard is long over.
    const auto playedFor = [&](int ms) {
        const std::string log = device.Log();
        for (std::size_t at = log.find("PLAYING, CurPos: "); at != std::string::npos;
             at = log.find("PLAYING, CurPos: ", at + 1)) {
            if (std::stoi(log.substr(at + 17)) >= ms)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(device.WaitUntil([&] { return playedFor(3000); }));
    EXPECT_TRUE(ScreenShown());

    device.Post(kScreen, WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitUntil([&] { return !ScreenShown(); }));
    const std::size_t hiddenAt = device.Log().size();
    EXPECT_TRUE(device.WaitUntil([&] { return device.Log().find("PLAYING, CurPos", hiddenAt) != std::string::npos; }));
}

TEST_F(PlayScreen, AHeldKeySeeksAndAShortOneChangesTheSong)
{
    Song("a.mp3", 440);
    Song("b.mp3", 550);
    Play("a.mp3");
    ASSERT_TRUE(device.WaitText("Playing"));
    device.Key("right", 1500);
    EXPECT_TRUE(device.WaitLog("StartSeek from"));
    EXPECT_TRUE(device.WaitLog("CQV_AudioPlayerDlg::SetCurrentPosition to"));
    device.Key("right");
    EXPECT_TRUE(device.WaitText("b.mp3"));
}

TEST_F(PlayScreen, TheMiniPlayersHeldButtonSeeksUntilItsReleaseAndNoOtherCodeEndsTheSeek)
{
    Song("long.mp3", 440, "Tones", 300);
    Play("long.mp3");
    ASSERT_TRUE(device.WaitText("Playing"));
    device.Post(kScreen, WM_PUB_BKGND_PLAY_FORWARD, 2);
    ASSERT_TRUE(device.WaitLog("StartSeek from"));
    // Only a release (1) or a click (0) ends the seek and moves the song.
    device.Post(kScreen, WM_PUB_BKGND_PLAY_FORWARD, 20);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Log(), testing::Not(HasSubstr("SetCurrentPosition to")));
    EXPECT_THAT(device.Log(), testing::Not(HasSubstr("Needn't to seek")));
    device.Post(kScreen, WM_PUB_BKGND_PLAY_FORWARD, 1);
    EXPECT_TRUE(device.WaitLog("CQV_AudioPlayerDlg::SetCurrentPosition to", 10'000));
}

TEST_F(PlayScreen, TheReleaseOfAHeldKeyThatCouldNotSeekLeavesTheSong)
{
    // Played once, so that the song ends without a next one.
    device.Put("HideNand/Sys/Set/AdoPlySet.ini", "[APP_SETTING]\r\nREPEAT_MODE=0\r\n");
    Song("a.mp3", 440, "Tones", 6);
    Song("b.mp3", 550);
    Play("a.mp3");
    ASSERT_TRUE(device.WaitText("Playing"));
    // Six seconds leave no room to seek forward: holding the key does nothing, nor does its release.
    device.Key("right", 1500);
    EXPECT_TRUE(device.WaitText("Stopped"));
    EXPECT_THAT(device.Log(), testing::Not(HasSubstr("StartSeek from")));
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains(HasSubstr("b.mp3"))));
}

TEST_F(PlayScreen, TheMenuKeyTakesTheKeysIntoTheConsoleAndOutAgain)
{
    Song("a.mp3", 440);
    Song("b.mp3", 550);
    Play("a.mp3");
    ASSERT_TRUE(device.WaitText("Playing"));
    // The keys come to the play button first; three to the left lies the repeat button, whose mode the
    // state then tells, and which OK presses.
    device.Key("menu");
    for (int step = 0; step < 3; ++step)
        device.Key("left");
    EXPECT_TRUE(device.WaitText("Repeat: Repeat all"));
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("Repeat: In order"));
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains(HasSubstr("b.mp3"))));
    // Out of the console, left is the previous song again.
    device.Key("menu");
    device.Key("left");
    EXPECT_TRUE(device.WaitText("b.mp3"));
}

TEST_F(PlayScreen, TagsDrawnIntoTheBackgroundFollowTheSong)
{
    SetLayout({{"DRAW_TO_BKGND", "1"}, {"ALBUM_DRAW_TO_BKGND", "1"}});
    Song("a.mp3", 440);
    Song("b.mp3", 550, "Overtones");
    Play("a.mp3");
    EXPECT_TRUE(device.WaitText("Tones"));
    device.Post(kScreen, WM_PUB_BKGND_PLAY_NEXT);
    EXPECT_TRUE(device.WaitText("Overtones"));
}

TEST_F(PlayScreen, AButtonOutsideTheConsoleStillTakesATouch)
{
    // The A-B button on the screen's background, below the wave form: its rectangle counts from the
    // screen area, which begins below the icon bar.
    SetLayout({{"ADD_TO_CONSOLE", "1, 0, 1, 1"}, {"ABRECITE_RECT", "552, 84, 56, 56"}});
    Song("a.mp3", 440);
    Play("a.mp3");
    ASSERT_TRUE(device.WaitText("Playing"));
    device.Tap(588, 208);
    // A posted message goes before input that still waits, so the tap is taken first.
    ASSERT_TRUE(device.WaitIdle());
    device.Post(kScreen, WM_PUB_POP_MENU);
    EXPECT_TRUE(device.WaitText("Loop up to here"));
}

TEST_F(PlayScreen, AStoppedSongShowsItsLengthOnAFixedTimeBar)
{
    PlayingATone();
    // Paused first, so that no tick of the playing song draws its time after the texts are forgotten.
    device.Post(kScreen, WM_PUB_BKGND_PLAY_TOGGLE);
    ASSERT_TRUE(device.WaitText("Paused"));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Post(kScreen, WM_PUB_BKGND_PLAY_STOP);
    ASSERT_TRUE(device.WaitText("Stopped"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), testing::Contains("00:30"));
    // A touch on the middle of the bar does not move a song that does not play.
    device.Tap(400, 373);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Log(), testing::Not(HasSubstr("SetCurrentPosition to")));
}

TEST_F(PlayScreen, AFileThatWillNotPlayIsReportedAndTheScreenCloses)
{
    device.Put("NandFlash/Music/bad.mp3", std::string(4096, 'x'));
    Play("bad.mp3");
    EXPECT_TRUE(device.WaitText("This file cannot be played."));
    device.Key("ok");
    EXPECT_TRUE(device.WaitUntil([&] { return !ScreenShown(); }));
}

TEST_F(PlayScreen, ATagTooLongForItsLineScrollsItsValueBesideACaptionThatStays)
{
    constexpr std::string_view kAlbum = "Evening_Concerts_Recorded_Live_at_the_Old_Harbour_Hall_by_the_Sea";
    Song("long.mp3", 440, kAlbum);
    Play("long.mp3");
    // Once the value has moved on by a character, the caption is drawn on its own in front of it.
    const std::string moved(kAlbum.substr(1, 20));
    std::vector<std::string> drawn;
    ASSERT_TRUE(device.WaitUntil([&] {
        const auto texts = device.Texts();
        drawn.insert(drawn.end(), texts.begin(), texts.end());
        return std::ranges::any_of(texts, [&](const std::string& text) { return text.starts_with(moved); });
    }));
    EXPECT_THAT(drawn, testing::Contains("Album: "));
    for (const std::string& text : drawn)
        EXPECT_FALSE(text.starts_with("lbum") || text.starts_with("bum:") || text.starts_with(": ")) << text;
}

TEST(PlayScreenInChinese, TheRepeatStateKeepsTheModeWhereItsCaptionLeavesNoRoomForIt)
{
    qv::Device device({.boot = "", .start = false});
    qv::SetIniValue(device, "HideNand/Sys/DefSet/PublicSet.ini", "LANGUAGE_ID", "1");
    device.Start();
    const std::string command = qv::Format("ffmpeg -v error -f lavfi -i sine=f=440:d=30 -b:a 32k '%s'",
                                           device.HostPath("NandFlash/Music/a.mp3"));
    ASSERT_EQ(std::system(command.c_str()), 0);
    device.Launch(kPlayer, "\\NandFlash\\Music\\a.mp3");
    ASSERT_TRUE(device.WaitWindow(kScreen));
    ASSERT_TRUE(device.WaitIdle());
    // The keys walk the console from the play button to the repeat button, whose mode the state tells:
    // "循环模式：全部循环" is wider than the state's room, and the mode alone is what the user looks for.
    device.ForgetTexts();
    for (const std::string_view key : {"menu", "left", "left", "left"}) {
        device.Key(key);
        ASSERT_TRUE(device.WaitIdle());
    }
    std::string state;
    ASSERT_TRUE(device.WaitUntil([&] {
        for (const std::string& text : device.Texts())
            if (text.find("全部循环") != std::string::npos)
                state = text;
        return !state.empty();
    }));
    EXPECT_EQ(state, "全部循环");
}

} // namespace
