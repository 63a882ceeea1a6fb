#include "apppub/pub/messages.h"
#include "core/state/messages.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "platform/text/format.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

using testing::HasSubstr;

namespace {

constexpr std::string_view kBrowser = "CQV_AudioListDlg";
constexpr std::string_view kPlayScreen = "CQV_AudioPlayerDlg";
constexpr std::string_view kProgram = "HideNand/Sys/App/QV_AudioPlayer.exe";

bool WindowShown(qv::Device& device, std::string_view title)
{
    const auto windows = device.Windows();
    const auto found = std::ranges::find(windows, title, &qv::Device::Window::title);
    return found != windows.end() && found->shown;
}

/// The player on a device of its own, with three tagged songs in the music folder and one below it.
class PlayerJourney : public testing::Test {
protected:
    /// By default the classes are a menu of their own, as a skin with menus of several levels shows them.
    explicit PlayerJourney(bool menuOfClasses = true, bool withDesktop = false)
        : device({.boot = withDesktop ? "\\Windows\\BootQV.exe" : ""})
    {
        if (menuOfClasses)
            qv::SetIniValue(device, "HideNand/Sys/UI/Dark/PublicUI.ini", "MULTI_MENU_LEVEL", "1");
        Song("Music/City Rain.mp3", "Bob Ray");
        Song("Music/Morning Light.mp3", "Ann Lee");
        Song("Music/Evening/Evening Tide.mp3", "Ann Lee");
    }

    void TearDown() override { EXPECT_THAT(device.Log(), testing::Not(HasSubstr("crashed"))); }

    /// Tagged by the encoder with ID3v2.3, and with an ID3v1 block at the end when asked.
    void Song(const std::string& path, const std::string& artist, const std::string& genre = "Pop", bool id3v1 = false)
    {
        device.Put("NandFlash/" + path.substr(0, path.rfind('/') + 1));
        const std::string command = qv::Format(
            "ffmpeg -v error -f lavfi -i sine=d=30 -metadata artist='%s' -metadata album=Songs -metadata date=2020 "
            "-metadata genre='%s' -id3v2_version 3 -write_id3v1 %d -c:a libmp3lame -b:a 32k '%s'",
            artist, genre, id3v1 ? 1 : 0, device.HostPath("NandFlash/" + path));
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    void Launch(std::string_view commandLine = {})
    {
        device.ForgetTexts();
        device.Launch(kProgram, commandLine);
    }

    void Keys(std::initializer_list<std::string_view> keys)
    {
        for (const std::string_view key : keys) {
            device.Key(key);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    bool Shown(std::string_view title) { return WindowShown(device, title); }

    qv::Device device;
};

TEST_F(PlayerJourney, TheDetailsOfAnArtistCaptionTheNameInTheSingular)
{
    Launch();
    ASSERT_TRUE(device.WaitWindow(kBrowser));
    ASSERT_TRUE(device.WaitText("Artists"));
    ASSERT_TRUE(device.WaitIdle());
    Keys({"down", "ok"});
    ASSERT_TRUE(device.WaitText("Bob Ray"));
    device.Post(kBrowser, WM_PUB_FILE_ATTRIBUTE);
    EXPECT_TRUE(device.WaitText("Artist: Ann Lee"));
    EXPECT_TRUE(device.WaitText("Songs: 2"));
}

TEST_F(PlayerJourney, PlaysTheChosenSongAndLeavesItPlayingWhenTheUserGoes)
{
    Launch();
    ASSERT_TRUE(device.WaitWindow(kBrowser));
    ASSERT_TRUE(device.WaitText("All songs"));
    ASSERT_TRUE(device.WaitIdle());

    // The first class of the menu is every song, in the order of their names, tags beside the focused one.
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("Morning Light.mp3"));
    ASSERT_TRUE(device.WaitText("Bob Ray"));
    Keys({"down", "down", "ok"});
    ASSERT_TRUE(device.WaitWindow(kPlayScreen));
    ASSERT_TRUE(device.WaitLog("Play \\NandFlash\\Music\\Morning Light.mp3"));

    // Back to the list, then the menu, then away: the music goes on with the player out of sight. Right
    // after its start the play screen does not close, so the key is pressed until it goes.
    ASSERT_TRUE(device.WaitUntil([&] {
        device.Key("exit");
        return device.WaitIdle() && !Shown(kPlayScreen);
    }));
    ASSERT_TRUE(device.WaitWindow(kBrowser));

    // The song that plays, chosen again, brings its screen back without starting it over.
    const std::size_t logged = device.Log().size();
    Keys({"ok"});
    ASSERT_TRUE(device.WaitWindow(kPlayScreen));
    EXPECT_THAT(device.Log().substr(logged), testing::Not(HasSubstr("Play \\NandFlash")));
    ASSERT_TRUE(device.WaitUntil([&] {
        device.Key("exit");
        return device.WaitIdle() && !Shown(kPlayScreen);
    }));
    ASSERT_TRUE(device.WaitWindow(kBrowser));
    Keys({"exit", "exit"});
    ASSERT_TRUE(device.WaitUntil([&] { return !Shown(kBrowser) && !Shown(kPlayScreen); }));
    EXPECT_THAT(device.Log(), testing::Not(HasSubstr("Leave CQV_AudioPlayerApp")));

    // A second start hands over its file: the running player plays it, and no second one stays.
    Launch("\\NandFlash\\Music\\Evening\\Evening Tide.mp3");
    ASSERT_TRUE(device.WaitLog("QV_AudioPlayer: Background paly mode!"));
    ASSERT_TRUE(device.WaitLog("PlaySpecialFile::\\NandFlash\\Music\\Evening\\Evening Tide.mp3!"));
    ASSERT_TRUE(device.WaitLog("Play \\NandFlash\\Music\\Evening\\Evening Tide.mp3"));
    ASSERT_TRUE(device.WaitWindow(kPlayScreen));
    int browsers = 0;
    for (const auto& window : device.Windows())
        browsers += window.title == kBrowser;
    EXPECT_EQ(browsers, 1);

    // Stopped, the player ends with the screen that it was started for, and keeps the song for next time.
    constexpr UINT kStop = 1476;
    ASSERT_TRUE(device.WaitIdle());
    device.Post(kPlayScreen, kStop);
    ASSERT_TRUE(device.WaitUntil([&] {
        device.Key("exit");
        return device.WaitIdle() && !Shown(kPlayScreen);
    }));
    ASSERT_TRUE(device.WaitLog("Leave CQV_AudioPlayerApp"));
    EXPECT_THAT(device.Read("HideNand/Sys/Set/AdoPlySet.ini"),
                HasSubstr("LAST_PLAY_PATH=\\NandFlash\\Music\\Evening\\Evening Tide.mp3"));
}

TEST_F(PlayerJourney, ASecondStartWithAFileWhileThePlayScreenIsInFrontPlaysThatFile)
{
    // As when a song is opened from the files while another plays on the play screen.
    Launch("\\NandFlash\\Music\\City Rain.mp3");
    ASSERT_TRUE(device.WaitWindow(kPlayScreen));
    ASSERT_TRUE(device.WaitLog("Play \\NandFlash\\Music\\City Rain.mp3"));
    ASSERT_TRUE(device.WaitIdle());

    Launch("\\NandFlash\\Music\\Evening\\Evening Tide.mp3");
    ASSERT_TRUE(device.WaitLog("QV_AudioPlayer: Background paly mode!"));
    ASSERT_TRUE(device.WaitLog("Play \\NandFlash\\Music\\Evening\\Evening Tide.mp3"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Windows().front().title, kPlayScreen);
    EXPECT_TRUE(device.WaitText("Evening Tide"));
}

TEST_F(PlayerJourney, SongsAreFiledUnderTheGenresThatTheirTagsName)
{
    // An MP3's genre is its ID3v1 block's genre byte; the ID3v2 tag of the others names none.
    Song("Music/Evening/Night Bus.mp3", "Zoe", "Jazz", true);
    Launch();
    ASSERT_TRUE(device.WaitWindow(kBrowser));
    ASSERT_TRUE(device.WaitText("Genres"));
    ASSERT_TRUE(device.WaitIdle());

    // The genres are the fourth class of the menu; a name leads to its songs, whose tags the box tells.
    Keys({"down", "down", "down", "ok"});
    ASSERT_TRUE(device.WaitText("Jazz"));
    ASSERT_TRUE(device.WaitText("Unknown"));
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains("Pop")));
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("Night Bus.mp3"));
    ASSERT_TRUE(device.WaitText("Zoe"));
    ASSERT_TRUE(device.WaitText("2020"));
    Keys({"exit"});
    ASSERT_TRUE(device.WaitText("Jazz"));
}

TEST_F(PlayerJourney, AStartOnTheLastSongResumesItWhereTheSettingsLeftIt)
{
    device.Put("HideNand/Sys/Set/AdoPlySet.ini",
               "[APP_SETTING]\r\nPLAY_BOOKMARK=1\r\nLAST_CLASS_BTN=2\r\nLAST_CLASS_NAME=Ann Lee\r\n"
               "LAST_PLAY_PATH=\\NandFlash\\Music\\Evening\\Evening Tide.mp3\r\nLAST_POSITION=12000\r\n");
    Launch("LAST_ACCESS");
    ASSERT_TRUE(device.WaitLog("CQV_AudioPlayerApp::PlayLastPath: \\NandFlash\\Music\\Evening\\Evening Tide.mp3!"));
    ASSERT_TRUE(device.WaitLog("Class: 2/Ann Lee!"));
    ASSERT_TRUE(device.WaitWindow(kPlayScreen));
    ASSERT_TRUE(device.WaitLog("Play \\NandFlash\\Music\\Evening\\Evening Tide.mp3"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Windows().front().title, kPlayScreen) << "a player started on a file shows the play screen";
}

// The update that a start makes once the disks have changed saves the library: a save that the storage does not
// keep is told once over the browser, and the browser's close keeps the updated library.
/// On a whole device, whose desktop marks the music library for an update when the disks change.
class PlayerOnTheDevice : public PlayerJourney {
protected:
    PlayerOnTheDevice() : PlayerJourney(false, true) {}
};

TEST_F(PlayerOnTheDevice, ALibraryUpdatedAtTheStartThatTheStorageDoesNotKeepIsToldOnce)
{
    constexpr std::string_view kLibrary = "HideNand/Sys/Set/MusicLib.dat";
    constexpr std::string_view kNotSaved = "The updated library could not be saved.";
    const auto closed = [&] { return std::ranges::count(device.Windows(), kBrowser, &qv::Device::Window::title) == 0; };
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    ASSERT_TRUE(device.WaitIdle());
    Launch();
    ASSERT_TRUE(device.WaitWindow(kBrowser));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    ASSERT_TRUE(device.WaitUntil(closed));
    const std::string before = device.Read(kLibrary);
    Song("Music/Night Song.mp3", "Cy Moss");
    std::string newSong;
    for (const char each : std::string_view("Night Song"))
        newSong += {each, '\0'};
    // A card put in marks the library for an update at the next start.
    device.Set("card", "in");
    ASSERT_TRUE(device.WaitIdle());

    device.Set("storage-fault", "write 1 in QV_AudioPlayer.exe under \\HideNand\\Sys\\Set\\MusicLib.dat");
    Launch();
    ASSERT_TRUE(device.WaitText(kNotSaved));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(std::ranges::count(device.Texts(), std::string(kNotSaved)), 1);
    EXPECT_EQ(device.Read(kLibrary), before);
    device.Set("storage-fault", "none");
    Keys({"ok"});
    ASSERT_TRUE(device.WaitWindow(kBrowser));

    device.ForgetTexts();
    device.Key("exit");
    ASSERT_TRUE(device.WaitUntil(closed));
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains(HasSubstr("could not be saved"))));
    EXPECT_THAT(device.Read(kLibrary), HasSubstr(newSong));
}

TEST_F(PlayerJourney, AnUpdatedLibraryThatTheStorageDoesNotKeepIsNotCalledUpToDate)
{
    constexpr UINT kUpdateLibrary = 32875;
    constexpr std::string_view kLibrary = "HideNand/Sys/Set/MusicLib.dat";
    constexpr std::string_view kUpToDate = "The library is up to date.";
    constexpr std::string_view kNotSaved = "The updated library could not be saved.";
    Launch();
    ASSERT_TRUE(device.WaitWindow(kBrowser));
    ASSERT_TRUE(device.WaitText("Artists"));
    ASSERT_TRUE(device.WaitIdle());
    Song("Music/Night Song.mp3", "Cy Moss");
    const std::string before = device.Read(kLibrary);
    std::string newSong;
    for (const char each : std::string_view("Night Song"))
        newSong += {each, '\0'};
    ASSERT_THAT(before, testing::Not(HasSubstr(newSong)));

    device.Set("storage-fault", "write 1 in QV_AudioPlayer.exe under \\HideNand\\Sys\\Set\\MusicLib.dat");
    device.ForgetTexts();
    device.Post(kBrowser, kUpdateLibrary);
    ASSERT_TRUE(device.WaitText(kNotSaved));
    ASSERT_TRUE(device.WaitIdle());
    const auto shown = device.Texts();
    EXPECT_THAT(shown, testing::Not(testing::Contains(HasSubstr(kUpToDate))));
    EXPECT_EQ(std::ranges::count(shown, std::string(kNotSaved)), 1);
    EXPECT_EQ(device.Read(kLibrary), before);
    device.Set("storage-fault", "none");
    Keys({"ok"});

    // With the storage well again the same update is saved and said to be.
    device.ForgetTexts();
    device.Post(kBrowser, kUpdateLibrary);
    ASSERT_TRUE(device.WaitText(kUpToDate));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains(HasSubstr(kNotSaved))));
    EXPECT_THAT(device.Read(kLibrary), HasSubstr(newSong));
}

TEST_F(PlayerJourney, ThePlayScreensBarShowsTheMenuIconThatOpensItsMenu)
{
    Launch("\\NandFlash\\Music\\City Rain.mp3");
    ASSERT_TRUE(device.WaitWindow(kPlayScreen));
    ASSERT_TRUE(device.WaitIdle());

    // The icon stands at the right end of the bar below the title, where nothing else is drawn.
    constexpr int kBarMiddle = 72;
    const COLORREF ground = device.Pixel(600, kBarMiddle);
    int icon = -1;
    for (int x = 740; x < 800 && icon < 0; x += 2) {
        if (device.Pixel(x, kBarMiddle) != ground)
            icon = x;
    }
    ASSERT_GE(icon, 0) << "no menu icon in the bar";
    device.Tap(icon, kBarMiddle);
    EXPECT_TRUE(device.WaitWindow("CQV_PopMenuDlg"));
}

/// The player as the device ships it.
class ShippedPlayer : public PlayerJourney {
protected:
    ShippedPlayer() : PlayerJourney(false) {}
};

TEST_F(ShippedPlayer, PlayListsAreOfferedMadeFilledAndPlayedFromTheirOwnClass)
{
    // The commands that the menus offer, as the menus post them.
    constexpr UINT kNewPlayList = 32890;
    constexpr UINT kAddAllToPlayList = 32894;
    Launch();
    ASSERT_TRUE(device.WaitWindow(kBrowser));
    ASSERT_TRUE(device.WaitText("Play lists"));
    ASSERT_TRUE(device.WaitIdle());

    // The play lists are the class beside all songs; while there is none the list says so and how to make
    // one, and their menu makes it.
    Keys({"right"});
    EXPECT_TRUE(device.WaitText("No play lists yet"));
    EXPECT_TRUE(device.WaitText("Open the menu to make one."));
    Keys({"menu"});
    ASSERT_TRUE(device.WaitWindow("CQV_PopMenuDlg"));
    EXPECT_TRUE(device.WaitText("New play list"));
    Keys({"exit"});
    device.Post(kBrowser, kNewPlayList);
    ASSERT_TRUE(device.WaitText("PlayList01"));

    // The menu of all songs then puts them into it.
    device.ForgetTexts();
    Keys({"left", "menu"});
    ASSERT_TRUE(device.WaitWindow("CQV_PopMenuDlg"));
    EXPECT_TRUE(device.WaitText("Add all to a play list"));
    Keys({"exit"});
    device.ForgetTexts();
    device.Post(kBrowser, kAddAllToPlayList);
    ASSERT_TRUE(device.WaitText("PlayList01"));
    Keys({"ok"});

    // The list holds them, and plays them.
    device.ForgetTexts();
    Keys({"right", "ok"});
    ASSERT_TRUE(device.WaitText("Morning Light.mp3"));
    Keys({"ok"});
    ASSERT_TRUE(device.WaitWindow(kPlayScreen));
    EXPECT_TRUE(device.WaitLog("Play \\NandFlash\\Music\\"));
}

TEST_F(ShippedPlayer, PlayListsThatTheStorageDoesNotKeepAreToldOnceAndTheNextCloseKeepsThem)
{
    constexpr UINT kNewPlayList = 32890;
    constexpr std::string_view kLibrary = "HideNand/Sys/Set/MusicLib.dat";
    constexpr std::string_view kNotSaved = "Your play lists could not be saved.";
    Launch();
    ASSERT_TRUE(device.WaitWindow(kBrowser));
    ASSERT_TRUE(device.WaitText("Play lists"));
    ASSERT_TRUE(device.WaitIdle());
    Keys({"right"});
    device.Post(kBrowser, kNewPlayList);
    ASSERT_TRUE(device.WaitText("PlayList01"));
    ASSERT_TRUE(device.WaitIdle());
    const std::string before = device.Exists(kLibrary) ? device.Read(kLibrary) : "";

    device.Set("storage-fault", "write 1 in QV_AudioPlayer.exe under \\HideNand\\Sys\\Set\\");
    device.ForgetTexts();
    device.Key("exit");
    ASSERT_TRUE(device.WaitText(kNotSaved));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(std::ranges::count(device.Texts(), std::string(kNotSaved)), 1);
    // The box stands over the browser, which closes once it is answered.
    EXPECT_TRUE(Shown(kBrowser));
    EXPECT_EQ(device.Exists(kLibrary) ? device.Read(kLibrary) : "", before);
    device.Set("storage-fault", "none");
    Keys({"ok"});
    ASSERT_TRUE(device.WaitUntil([&] { return !Shown(kBrowser); }));

    // With the storage well again the player works on, and the same play list is kept without a word.
    Launch();
    ASSERT_TRUE(device.WaitWindow(kBrowser));
    ASSERT_TRUE(device.WaitIdle());
    Keys({"right"});
    device.Post(kBrowser, kNewPlayList);
    ASSERT_TRUE(device.WaitText("PlayList01"));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Key("exit");
    ASSERT_TRUE(device.WaitUntil([&] { return !Shown(kBrowser); }));
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains(HasSubstr(kNotSaved))));
    const std::string name = "PlayList01";
    std::string stored;
    for (const char each : name)
        stored += {each, '\0'};
    EXPECT_THAT(device.Read(kLibrary), HasSubstr(stored));
}

TEST_F(ShippedPlayer, SettingsThatTheStorageDoesNotKeepAreToldOnceAsThePlayerClosesAndTheNextCloseKeepsThem)
{
    constexpr std::string_view kSettings = "HideNand/Sys/Set/AdoPlySet.ini";
    constexpr std::string_view kNotSaved = "The music player's settings could not be saved.";
    Launch();
    ASSERT_TRUE(device.WaitWindow(kBrowser));
    ASSERT_TRUE(device.WaitIdle());
    const std::string before = device.Exists(kSettings) ? device.Read(kSettings) : "";

    device.Set("storage-fault", "write 1 in QV_AudioPlayer.exe under \\HideNand\\Sys\\Set\\AdoPlySet.ini");
    device.ForgetTexts();
    device.Key("exit");
    ASSERT_TRUE(device.WaitText(kNotSaved));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(std::ranges::count(device.Texts(), std::string(kNotSaved)), 1);
    EXPECT_EQ(device.Exists(kSettings) ? device.Read(kSettings) : "", before);
    device.Set("storage-fault", "none");
    Keys({"ok"});
    ASSERT_TRUE(device.WaitUntil(
        [&] { return std::ranges::count(device.Windows(), kBrowser, &qv::Device::Window::title) == 0; }));

    // With the storage well again the next close writes the file anew without a word.
    device.Remove(kSettings);
    Launch();
    ASSERT_TRUE(device.WaitWindow(kBrowser));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    ASSERT_TRUE(device.WaitUntil(
        [&] { return std::ranges::count(device.Windows(), kBrowser, &qv::Device::Window::title) == 0; }));
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains(HasSubstr(kNotSaved))));
    ASSERT_TRUE(device.Exists(kSettings));
    EXPECT_THAT(device.Read(kSettings), HasSubstr("[APP_SETTING]"));
}

TEST_F(ShippedPlayer, TheVolumeRisesUprightOverItsButtonAsInTheRadioAndTheRecorder)
{
    constexpr POINT kVolumeButton{744, 432};
    constexpr POINT kAboveTheButton{744, 250};
    constexpr POINT kNextButton{516, 432};
    Launch("\\NandFlash\\Music\\City Rain.mp3");
    ASSERT_TRUE(device.WaitWindow(kPlayScreen));
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF above = device.Pixel(kAboveTheButton.x, kAboveTheButton.y);
    const COLORREF next = device.Pixel(kNextButton.x, kNextButton.y);

    device.Tap(kVolumeButton.x, kVolumeButton.y);
    ASSERT_TRUE(device.WaitWindow("CQV_VolumeDlg"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(device.Pixel(kAboveTheButton.x, kAboveTheButton.y), above) << "the bar stands over its button";
    EXPECT_EQ(device.Pixel(kNextButton.x, kNextButton.y), next) << "and leaves the other buttons in sight";
}

/// Music behind the desktop, and the radio, which takes the sound while it runs.
class MusicBehindTheDesktop : public testing::Test {
protected:
    static constexpr std::string_view kRadio = "\\HideNand\\Sys\\App\\QV_FMPlayer.exe";
    static constexpr std::string_view kRadioWindow = "CQV_FMPlayerDlg";
    static constexpr int kMusicPitch = 1000;
    /// The middle of the mini player's play button on the home screen: the gap of the pause sign, the
    /// point of the play sign.
    static constexpr POINT kBarPlay{242, 376};

    MusicBehindTheDesktop()
    {
        device.Put("NandFlash/Music/");
        const std::string command =
            qv::Format("ffmpeg -v error -f lavfi -i sine=f=%d:d=120 -c:a libmp3lame -b:a 64k '%s'", kMusicPitch,
                       device.HostPath("NandFlash/Music/Tone.mp3"));
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    void TearDown() override { EXPECT_THAT(device.Log(), testing::Not(HasSubstr("crashed"))); }

    bool Shown(std::string_view title) { return WindowShown(device, title); }

    bool MusicPlays()
    {
        constexpr int kTolerance = 20;
        return std::abs(std::atoi(device.Get("sound-pitch").c_str()) - kMusicPitch) < kTolerance;
    }

    /// Back to the home screen: a key is pressed until nothing of the program is in sight.
    testing::AssertionResult LeaveBehind(std::initializer_list<std::string_view> titles)
    {
        return device.WaitUntil([&] {
            device.Key("exit");
            return device.WaitIdle() && std::ranges::none_of(titles, [&](auto title) { return Shown(title); });
        });
    }

    qv::Device device;
};

TEST_F(MusicBehindTheDesktop, SilencedByTheRadioItShowsPausedAndTheBarsPlayButtonPlaysItOn)
{
    ASSERT_TRUE(device.WaitProgram("QV_Main.exe"));
    ASSERT_TRUE(device.WaitIdle());
    device.Launch(kProgram, "\\NandFlash\\Music\\Tone.mp3");
    ASSERT_TRUE(device.WaitUntil([&] { return MusicPlays(); }));
    ASSERT_TRUE(LeaveBehind({kPlayScreen, kBrowser}));
    const COLORREF playing = device.Pixel(kBarPlay.x, kBarPlay.y);

    // The radio takes the sound and goes out of sight: the bar offers to play the music again.
    device.Launch(kRadio);
    ASSERT_TRUE(device.WaitLog("CQV_AudioListDlg::OnBkgndPlayPause:SetEvent!"));
    ASSERT_TRUE(device.WaitWindow(kRadioWindow));
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_TRUE(LeaveBehind({kRadioWindow}));
    ASSERT_TRUE(device.WaitUntil([&] { return device.Pixel(kBarPlay.x, kBarPlay.y) != playing; }));
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(device.Get("fm-receiving"), "88.7");

    // Looked at again and left again, the silenced song stays, as a paused one does. Beside the column of
    // classes, the player comes back on its play screen.
    device.Launch(kProgram);
    ASSERT_TRUE(device.WaitWindow(kPlayScreen));
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_TRUE(LeaveBehind({kPlayScreen, kBrowser}));
    EXPECT_THAT(device.Log(), testing::Not(HasSubstr("Leave CQV_AudioPlayerApp")));
    ASSERT_TRUE(device.WaitUntil([&] { return device.Pixel(kBarPlay.x, kBarPlay.y) != playing; }));

    // The bar's play button plays the song on where it was, and the radio falls silent.
    const std::size_t logged = device.Log().size();
    device.Tap(kBarPlay.x, kBarPlay.y);
    ASSERT_TRUE(device.WaitUntil([&] { return MusicPlays(); }));
    EXPECT_EQ(device.Get("fm-receiving"), "none");
    EXPECT_THAT(device.Log().substr(logged), HasSubstr("SetCurrentPosition to"));
    ASSERT_TRUE(device.WaitUntil([&] { return device.Pixel(kBarPlay.x, kBarPlay.y) == playing; }));

    // The radio's end gives back nothing, since the music already plays; a new radio silences it anew.
    device.Post(kRadioWindow, WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitLog("Leave CQV_FMPlayerApp"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(MusicPlays());
    EXPECT_THAT(device.Log(), testing::Not(HasSubstr("CQV_AudioListDlg::ResumeBkgndPlay!")));
    device.Launch(kRadio);
    ASSERT_TRUE(device.WaitWindow(kRadioWindow));
    ASSERT_TRUE(device.WaitUntil([&] { return device.Get("fm-receiving") == "88.7" && !MusicPlays(); }));
}

TEST_F(MusicBehindTheDesktop, APlayerEndedWhileSilencedIsSilencedAgainOnItsNextRun)
{
    ASSERT_TRUE(device.WaitProgram("QV_Main.exe"));
    ASSERT_TRUE(device.WaitIdle());
    const auto playBehind = [&] {
        device.Launch(kProgram, "\\NandFlash\\Music\\Tone.mp3");
        ASSERT_TRUE(device.WaitUntil([&] { return MusicPlays(); }));
        ASSERT_TRUE(LeaveBehind({kPlayScreen, kBrowser}));
    };
    const auto silenceByRadio = [&] {
        const std::size_t logged = device.Log().size();
        device.Launch(kRadio);
        ASSERT_TRUE(device.WaitWindow(kRadioWindow));
        ASSERT_TRUE(device.WaitUntil([&] {
            return device.Log().find("CQV_AudioListDlg::OnBkgndPlayPause:SetEvent!", logged) != std::string::npos;
        }));
        EXPECT_TRUE(device.WaitUntil([&] { return !MusicPlays(); }));
    };

    // Silenced by the radio, the player is ended behind it, and the radio after it.
    playBehind();
    silenceByRadio();
    device.Post(kBrowser, WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitLog("Leave CQV_AudioPlayerApp"));
    device.Post(kRadioWindow, WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitLog("Leave CQV_FMPlayerApp"));
    ASSERT_TRUE(device.WaitIdle());

    // The next run of the player is silenced again by the next program that needs the sound.
    playBehind();
    silenceByRadio();
}

TEST_F(MusicBehindTheDesktop, InFrontTheTvKeyMovesThePictureAndTheMusicPausesForItAndPlaysOn)
{
    ASSERT_TRUE(device.WaitProgram("QV_Main.exe"));
    device.Set("tv", "in");
    ASSERT_TRUE(device.WaitLog("OnTvOutAttach: wParam: 1"));
    ASSERT_TRUE(device.WaitIdle());
    device.Launch(kProgram, "\\NandFlash\\Music\\Tone.mp3");
    ASSERT_TRUE(device.WaitWindow(kPlayScreen));
    ASSERT_TRUE(device.WaitUntil([&] { return MusicPlays(); }));
    ASSERT_TRUE(device.WaitIdle());

    // The key is handled in the player's own process, which asks itself to pause around the switch: it
    // must answer at once rather than wait for an answer that only it could give.
    const std::string panel = device.Get("output");
    for (const bool toTv : {true, false}) {
        SCOPED_TRACE(toTv ? "to the television" : "back to the panel");
        const std::size_t logged = device.Log().size();
        device.Key("tv-out");
        ASSERT_TRUE(device.WaitUntil([&] { return (device.Get("output") != panel) == toTv; }));
        ASSERT_TRUE(device.WaitUntil(
            [&] { return device.Log().find("CQV_AudioListDlg::ResumeBkgndPlay!", logged) != std::string::npos; }));
        const std::string log = device.Log().substr(logged);
        const std::size_t paused = log.find("CQV_AudioListDlg::OnBkgndPlayPause:SetEvent!");
        ASSERT_NE(paused, std::string::npos);
        EXPECT_LT(paused, log.find("BackgorundPlay PAUSE Audio: WaitForSingleObject End!"));
        EXPECT_LT(paused, log.find("Set TV out type succeed!")) << "paused while the picture moves";
        EXPECT_TRUE(device.WaitUntil([&] { return MusicPlays(); }));

        // It answers the next keys: the play key pauses the music and plays it on.
        for (const bool plays : {false, true}) {
            device.Key("ok");
            ASSERT_TRUE(device.WaitUntil([&] { return MusicPlays() == plays; }));
        }
    }
    EXPECT_TRUE(Shown(kPlayScreen));
    EXPECT_THAT(device.Log(), testing::Not(HasSubstr("Terminate Applications")));
}

TEST(MusicOnADevice, ALoopOfShortSongsLeavesForTheHomeKeyWithoutBeingKilled)
{
    // Each song starts before the one before it has played for the time in which a close is ignored.
    qv::Device device;
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Put("NandFlash/Music/");
    for (const std::string_view name : {"a", "b", "c"}) {
        const std::string command = qv::Format("ffmpeg -v error -f lavfi -i sine=d=0.3 -c:a libmp3lame '%s'",
                                               device.HostPath(qv::Format("NandFlash/Music/%s.mp3", name)));
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    device.Put("HideNand/Sys/Set/AdoPlySet.ini", "[APP_SETTING]\r\nREPEAT_MODE=2\r\n");
    device.Launch(kProgram, "\\NandFlash\\Music\\a.mp3");
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("NTDV_NOTIFY_PLAY_COMPLETE") >= 4; }));

    device.Key("home");
    ASSERT_TRUE(device.WaitUntil([&] {
        const auto windows = device.Windows();
        const auto front = std::ranges::find_if(windows, &qv::Device::Window::shown);
        return front != windows.end() && front->title == "CQV_DsktpDlg";
    }));
    EXPECT_THAT(device.Log(), testing::Not(HasSubstr("Terminate Applications")));
    EXPECT_THAT(device.Log(), testing::Not(HasSubstr("Leave CQV_AudioPlayerApp"))) << "the music plays on";
}

} // namespace
