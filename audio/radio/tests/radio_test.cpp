// The radio on a whole device: keys and taps in; the tuner, the texts and the files out.
#include "apppub/pub/messages.h"
#include "core/state/messages.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "host/simulator/fixture/media.h"
#include "platform/text/format.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

constexpr std::string_view kRadio = "\\HideNand\\Sys\\App\\QV_FMPlayer.exe";
constexpr std::string_view kSettings = "HideNand/Sys/Set/FmPlySet.ini";
constexpr std::string_view kTitle = "CQV_FMPlayerDlg";
constexpr POINT kSearch{743, 351}, kRecord{368, 432}, kDelete{464, 432}, kMenu{743, 432}, kBack{28, 23};

class Radio : public ::testing::Test {
protected:
    /// Starts the radio from the desktop, with these settings in place of the factory's.
    void Start(std::string_view settings = {})
    {
        if (!settings.empty())
            device.Put(kSettings, settings);
        device.Start();
        ASSERT_TRUE(device.WaitProgram("QV_Main.exe"));
        ASSERT_TRUE(device.WaitIdle());
        device.ForgetTexts();
        device.Launch(kRadio);
        ASSERT_TRUE(device.WaitWindow(kTitle));
        ASSERT_TRUE(device.WaitIdle());
    }

    std::string Tuned() { return device.Get("fm-receiving"); }

    /// Gives the recording's durations of the configuration before the device starts.
    void SetRecordDurations(std::string_view durations)
    {
        qv::SetIniValue(device, "HideNand/Sys/Config.ini", "ADOREC", "REC_DURATION", durations);
    }

    bool Shown() { return Shown(kTitle); }

    /// The music player plays a tone of its own in the background, its screens out of sight.
    void PlayMusicBehind()
    {
        constexpr std::string_view kSong = "NandFlash/Music/Tone.mp3";
        device.Put("NandFlash/Music/");
        const std::string command =
            qv::Format("ffmpeg -v error -f lavfi -i sine=f=%d:d=120 -c:a libmp3lame -b:a 64k '%s'", kMusicPitch,
                       device.HostPath(kSong));
        ASSERT_EQ(std::system(command.c_str()), 0);
        device.Start();
        ASSERT_TRUE(device.WaitProgram("QV_Main.exe"));
        ASSERT_TRUE(device.WaitIdle());
        device.Launch(kMusicPlayer, "\\NandFlash\\Music\\Tone.mp3");
        ASSERT_TRUE(device.WaitLog("Play \\NandFlash\\Music\\Tone.mp3"));
        ASSERT_TRUE(device.WaitUntil([&] { return MusicPlays(); }));
        // Right after its start the play screen does not close, so the key is pressed until all are gone.
        ASSERT_TRUE(device.WaitUntil([&] {
            device.Key("exit");
            return device.WaitIdle() && !Shown("CQV_AudioPlayerDlg") && !Shown("CQV_AudioListDlg");
        }));
        ASSERT_TRUE(MusicPlays());
    }

    bool MusicPlays()
    {
        constexpr int kTolerance = 20;
        return std::abs(std::atoi(device.Get("sound-pitch").c_str()) - kMusicPitch) < kTolerance;
    }

    bool Shown(std::string_view title)
    {
        for (const auto& window : device.Windows()) {
            if (window.title == title)
                return window.shown;
        }
        return false;
    }

    static constexpr std::string_view kMusicPlayer = "\\HideNand\\Sys\\App\\QV_AudioPlayer.exe";
    static constexpr int kMusicPitch = 1000;
    qv::Device device{{.start = false}};
};

TEST_F(Radio, PlaysTheNamedFactoryStationsAndStepsThroughThemWithWrap)
{
    Start();
    EXPECT_THAT(device.Texts(), ::testing::IsSupersetOf({"CH01   City Talk", "CH06   Folk & Country", "88.7", "MHz"}));
    EXPECT_EQ(Tuned(), "88.7");
    // The pointer stands near the scale's low end; towards the high end its track runs on.
    constexpr POINT kTrack{740, 246};
    EXPECT_NE(device.Pixel(kTrack.x, kTrack.y), device.Pixel(kTrack.x, kTrack.y - 8)) << "the scale's track";

    device.Key("down");
    ASSERT_TRUE(device.WaitText("91.5"));
    EXPECT_EQ(Tuned(), "91.5");
    device.Key("up");
    device.Key("up");
    ASSERT_TRUE(device.WaitText("106.1"));
    EXPECT_EQ(Tuned(), "106.1");

    // Fine tuning edits the stored station, which the next start loads.
    device.Key("right", 400);
    ASSERT_TRUE(device.WaitText("106.2"));
    device.Tap(kMenu.x, kMenu.y);
    ASSERT_TRUE(device.WaitText("Play on after leaving"));
    device.Key("exit");
    ASSERT_TRUE(device.WaitIdle());
    device.Post(std::string(kTitle), WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitLog("Leave CQV_FMPlayerApp"));
    EXPECT_THAT(device.Read(kSettings), ::testing::HasSubstr("5=10620"));
}

TEST_F(Radio, TheChannelsNameIsALabelOnThePanelsGroundNotAPillLikeTheRegionButton)
{
    Start();
    ASSERT_TRUE(device.WaitText("Channel 1"));
    // Right of the name, where a pill would reach, the frequency panel's ground shows as it does beside it;
    // the region button keeps its plate.
    constexpr POINT kGround{320, 210}, kBesideName{470, 210}, kRegionPlate{650, 64}, kRegionGround{620, 64};
    EXPECT_EQ(device.Pixel(kBesideName.x, kBesideName.y), device.Pixel(kGround.x, kGround.y));
    EXPECT_NE(device.Pixel(kRegionPlate.x, kRegionPlate.y), device.Pixel(kRegionGround.x, kRegionGround.y));
}

TEST_F(Radio, TheMenuKeyTakesTheKeysIntoTheConsoleAndBack)
{
    Start();
    // The plate of the focused channel row, left of its text; while the console has the keys it alone shows a focus.
    const auto rowPlate = [&] { return device.Pixel(36, 108); };
    const COLORREF focusedRow = rowPlate();
    ASSERT_NE(focusedRow, device.Pixel(36, 164));
    // The focus enters on the first button, previous channel; two steps on is fine tuning upwards.
    for (const char* key : {"menu", "right", "right", "ok"}) {
        device.Key(key);
        ASSERT_TRUE(device.WaitIdle());
    }
    EXPECT_EQ(rowPlate(), device.Pixel(36, 164));
    ASSERT_TRUE(device.WaitUntil([&] { return Tuned() == "88.8"; }));
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(rowPlate(), focusedRow);
    device.Key("down");
    ASSERT_TRUE(device.WaitUntil([&] { return Tuned() == "91.5"; }));

    // A tap on a channel takes the keys back from the console, and the row shows the focus.
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(150, 108);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(rowPlate(), focusedRow);
}

TEST_F(Radio, WhileTheMenuIsOpenItAloneShowsAFocus)
{
    Start();
    const auto rowPlate = [&] { return device.Pixel(36, 108); };
    const COLORREF focusedRow = rowPlate();
    const COLORREF plainRow = device.Pixel(36, 164);
    const auto menuButtonEdge = [&] { return device.Pixel(kMenu.x, 400); };
    const COLORREF plainButtonEdge = device.Pixel(kSearch.x, 320);
    device.ForgetTexts();
    device.Tap(kMenu.x, kMenu.y);
    ASSERT_TRUE(device.WaitText("Search for stations"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(rowPlate(), plainRow) << "the channel row behind the menu";
    // The menu stands over the button, so its focus shows after the menu has closed.
    device.Key("exit");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(menuButtonEdge(), plainButtonEdge) << "the tapped button has the keys back";
    EXPECT_EQ(rowPlate(), plainRow);
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(rowPlate(), focusedRow);
    EXPECT_EQ(menuButtonEdge(), plainButtonEdge);
}

TEST_F(Radio, AfterTheRegionMenuAndUnderTheDeleteQuestionOneFocusShows)
{
    Start();
    constexpr POINT kRegion{700, 86};
    const auto pillEdge = [&] { return device.Pixel(kRegion.x, 64); };
    const COLORREF plainPill = pillEdge();
    const auto rowPlate = [&] { return device.Pixel(36, 108); };
    const COLORREF focusedRow = rowPlate();

    device.ForgetTexts();
    device.Tap(kRegion.x, kRegion.y);
    ASSERT_TRUE(device.WaitText("Japan"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(pillEdge(), plainPill) << "the tapped pill keeps no focus beside the channel's";
    EXPECT_EQ(rowPlate(), focusedRow);

    device.ForgetTexts();
    device.Tap(kDelete.x, kDelete.y);
    ASSERT_TRUE(device.WaitText("for good?"));
    ASSERT_TRUE(device.WaitIdle());
    // Under the question's veil, beside their neighbours in the same light.
    EXPECT_EQ(device.Pixel(436, 400), device.Pixel(kMenu.x, 400)) << "the question alone shows a focus";
    EXPECT_EQ(rowPlate(), device.Pixel(36, 164));
}

TEST_F(Radio, ASearchStoresTheStationsOnAirAndTunesTheFirst)
{
    Start("[APP_SETTING]\nREGION_ID=0\nBKGND_PLAY=0\nTOTAL_NUM=1\n0=8750\n");
    device.Set("stations", "90.1,100.5,107.9");
    device.ForgetTexts();
    device.Tap(kSearch.x, kSearch.y);
    ASSERT_TRUE(device.WaitText("CH03   107.9 MHz"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(Tuned(), "90.1");

    // Without background play, leaving ends the radio and keeps what the search found.
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("Leave CQV_FMPlayerApp"));
    EXPECT_EQ(Tuned(), "none");
    const std::string settings = device.Read(kSettings);
    EXPECT_THAT(settings, ::testing::HasSubstr("TOTAL_NUM=3"));
    EXPECT_THAT(settings, ::testing::HasSubstr("2=10790"));
}

TEST_F(Radio, LeavingDuringASearchToPlayOnHiddenLeavesTheSearchUsable)
{
    constexpr UINT kSearchMessage = 32879;
    constexpr LPARAM kByUser = 1;
    Start("[APP_SETTING]\nREGION_ID=0\nBKGND_PLAY=1\nTOTAL_NUM=1\n0=8750\n");
    device.Set("stations", "90.1,100.5,107.9");
    device.Post(std::string(kTitle), kSearchMessage);
    device.Post(std::string(kTitle), WM_PUB_CLOSE_WND, 0, kByUser);
    ASSERT_TRUE(device.WaitUntil([&] { return !Shown(); }));
    ASSERT_TRUE(device.WaitIdle());

    device.Launch(kRadio);
    ASSERT_TRUE(device.WaitUntil([&] { return Shown(); }));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Tap(kSearch.x, kSearch.y);
    ASSERT_TRUE(device.WaitText("CH03   107.9 MHz"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(Tuned(), "90.1");
}

TEST_F(Radio, ChangingTheRegionSearchesItsBandAndTheSameRegionDoesNothing)
{
    constexpr UINT kRegionMessage = 32888;
    constexpr WPARAM kChosen = 20;
    Start();
    // Region 1 of the list is Japan, 76.0 to 90.0 MHz, where only 88.7 MHz is on air.
    device.Post(std::string(kTitle), kRegionMessage, kChosen, 1);
    ASSERT_TRUE(device.WaitText("CH01   88.7 MHz"));
    ASSERT_TRUE(device.WaitText("90.0 MHz"));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Post(std::string(kTitle), kRegionMessage, kChosen, 1);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), ::testing::Not(::testing::Contains("CH01   88.7 MHz")));

    device.Post(std::string(kTitle), WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitLog("Leave CQV_FMPlayerApp"));
    const std::string settings = device.Read(kSettings);
    EXPECT_THAT(settings, ::testing::HasSubstr("REGION_ID=1"));
    EXPECT_THAT(settings, ::testing::HasSubstr("TOTAL_NUM=1"));
}

TEST_F(Radio, SaysSoWhenTheTunerFailsAndOffersNoSearch)
{
    device.Start();
    ASSERT_TRUE(device.WaitProgram("QV_Main.exe"));
    device.Set("broken-driver", "RFM1:");
    device.ForgetTexts();
    device.Launch(kRadio);
    ASSERT_TRUE(device.WaitText("The radio could not be switched on."));
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Tap(kMenu.x, kMenu.y);
    ASSERT_TRUE(device.WaitText("Play on after leaving"));
    const auto texts = device.Texts();
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains("Search for stations")));
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains("Region")));
}

TEST_F(Radio, WithoutEarphonesItAsksForThemAndPlaysAllTheSame)
{
    qv::SetIniValue(device, "HideNand/Sys/Config.ini", "CHECK_EARPHONE", "1");
    device.Start();
    ASSERT_TRUE(device.WaitProgram("QV_Main.exe"));
    device.Set("earphone", "out");
    device.ForgetTexts();
    device.Launch(kRadio);
    ASSERT_TRUE(device.WaitText("Plug in the earphones"));
    EXPECT_EQ(Tuned(), "88.7");
}

TEST_F(Radio, ATransmitterFrequencyOutsideTheBandIsRefusedAndOneInsideIsSavedAtOnce)
{
    constexpr UINT kTransmitterMessage = 32890;
    constexpr POINT kCancel{252, 376}, kOk{497, 376}, kBoxOk{399, 291};
    const std::map<char, POINT> keypad = {{'0', {350, 376}}, {'5', {350, 264}}, {'9', {448, 320}}};
    const auto type = [&](std::string_view digits) {
        for (const char digit : digits) {
            device.Tap(keypad.at(digit).x, keypad.at(digit).y);
            ASSERT_TRUE(device.WaitIdle());
        }
        device.Tap(kOk.x, kOk.y);
    };
    Start();
    device.Post(std::string(kTitle), kTransmitterMessage);
    ASSERT_TRUE(device.WaitText("Transmitter frequency (MHz)"));
    ASSERT_TRUE(device.WaitIdle());
    type("0500");
    ASSERT_TRUE(device.WaitText("This value is not valid."));
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(kBoxOk.x, kBoxOk.y);
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(kCancel.x, kCancel.y);
    ASSERT_TRUE(device.WaitWindow(kTitle));
    EXPECT_THAT(device.Read("HideNand/Sys/Set/PublicSet.ini"),
                ::testing::Not(::testing::HasSubstr("FM_TRANS_FREQ=5000")));

    device.Post(std::string(kTitle), kTransmitterMessage);
    ASSERT_TRUE(device.WaitText("Transmitter frequency (MHz)"));
    ASSERT_TRUE(device.WaitIdle());
    type("0955");
    ASSERT_TRUE(device.WaitWindow(kTitle));
    EXPECT_THAT(device.Read("HideNand/Sys/Set/PublicSet.ini"), ::testing::HasSubstr("FM_TRANS_FREQ=9550"));
}

TEST_F(Radio, AManualEntryBelowTheBandShowsItsLowestAtOnceAndStoresIt)
{
    constexpr UINT kManualMessage = 32880;
    constexpr POINT kZero{350, 376}, kFive{350, 264}, kOk{497, 376};
    Start("[APP_SETTING]\nBKGND_PLAY=0\nTOTAL_NUM=2\n0=9010\n1=10050\n");
    device.Post(std::string(kTitle), kManualMessage);
    ASSERT_TRUE(device.WaitText("Enter a frequency"));
    ASSERT_TRUE(device.WaitIdle());
    for (const POINT key : {kZero, kFive, kZero, kZero}) {
        device.Tap(key.x, key.y);
        ASSERT_TRUE(device.WaitIdle());
    }
    // The entry writes the frequency as the panel does, without a zero in front.
    ASSERT_TRUE(device.WaitText("87.5"));
    device.ForgetTexts();
    device.Tap(kOk.x, kOk.y);
    ASSERT_TRUE(device.WaitText("CH01   87.5 MHz"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(Tuned(), "87.5");
    EXPECT_THAT(device.Texts(), ::testing::Contains("87.5")) << "the frequency shown is the one tuned";
}

TEST_F(Radio, DeletingAChannelRenumbersTheLaterOnes)
{
    Start("[APP_SETTING]\nBKGND_PLAY=0\nFOCUS_ID=1\nTOTAL_NUM=3\n0=8800\n1=9000\n2=9200\n");
    device.Tap(kDelete.x, kDelete.y);
    ASSERT_TRUE(device.WaitText("Delete \u201CCH02 90.0 MHz\u201D for good?"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("left");
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("CH02   92.0 MHz"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(Tuned(), "92");
}

TEST_F(Radio, PlaysOnHiddenUntilAnotherProgramPausesOrStopsIt)
{
    Start();
    device.Key("exit");
    ASSERT_TRUE(device.WaitUntil([&] { return !Shown(); }));
    EXPECT_EQ(Tuned(), "88.7");

    // A second start only shows the radio that runs.
    device.Launch(kRadio);
    ASSERT_TRUE(device.WaitLog("Background paly mode!"));
    ASSERT_TRUE(device.WaitUntil([&] { return Shown(); }));
    // The frame's back button leaves it playing too.
    device.Tap(kBack.x, kBack.y);
    ASSERT_TRUE(device.WaitUntil([&] { return !Shown(); }));

    device.Post(std::string(kTitle), WM_PUB_BKGND_PLAY_PAUSE);
    ASSERT_TRUE(device.WaitLog("OnBkgndPlayPause:SetEvent"));
    EXPECT_EQ(Tuned(), "none");
    device.Post(std::string(kTitle), WM_PUB_BKGND_PLAY_RESUME);
    ASSERT_TRUE(device.WaitLog("ResumeBkgndPlay!"));
    EXPECT_EQ(Tuned(), "88.7");

    // A plain close ends it, background play or not.
    device.Post(std::string(kTitle), WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitLog("CQV_FMPlayerApp::SetEvent!"));
    ASSERT_TRUE(device.WaitLog("Leave CQV_FMPlayerApp"));
    EXPECT_EQ(Tuned(), "none");
}

TEST_F(Radio, TheVolumeButtonAndTheVolumeKeyOpenThePopUpAtTheLevelSet)
{
    // Near the corner of its slot: the button is as large as the buttons beside it.
    constexpr POINT kVolumeButton{634, 402};
    Start();
    // The factory's level is 18.
    device.Key("volume-up");
    device.Key("volume-up");
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Tap(kVolumeButton.x, kVolumeButton.y);
    ASSERT_TRUE(device.WaitWindow("CQV_VolumeDlg"));
    ASSERT_TRUE(device.WaitText("20"));
    device.Key("exit");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Windows().front().title == kTitle; }));

    device.Key("volume");
    ASSERT_TRUE(device.WaitWindow("CQV_VolumeDlg"));
}

TEST_F(Radio, TheVolumeReachesTheTunerWhileTheRadioRuns)
{
    Start();
    const std::string before = device.Get("fm-gain");
    for (int press = 0; press < 4; ++press)
        device.Key("volume-down");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_LT(std::stoi(device.Get("fm-gain")), std::stoi(before));
}

TEST_F(Radio, ALayoutMayPutTheRegionButtonIntoTheConsole)
{
    constexpr POINT kRegionInConsole{552, 432};
    for (const char* skin : {"Dark", "Light"}) {
        const std::string path = std::string("HideNand/Sys/UI/") + skin + "/FmPlyUI.ini";
        qv::SetIniValue(device, path, "REGION", "ADD_TO_CONSOLE", "1");
        qv::SetIniValue(device, path, "REGION", "RECT", "168, 88, 144, 64");
        // It takes the place of the console's buttons for background play and the transmitter: at x -1 there are none.
        const qv::IniValue console[] = {{"BKGND_PLAY_RECT", "-1, 88, 64, 64"}, {"TRANS_SET_RECT", "-1, 88, 64, 64"}};
        qv::SetIniValues(device, path, console);
    }
    Start();
    EXPECT_THAT(device.Texts(), ::testing::IsSupersetOf({"Europe, Americas", "88.7"}));
    device.Tap(kRegionInConsole.x, kRegionInConsole.y);
    ASSERT_TRUE(device.WaitText("Japan"));
}

TEST_F(Radio, MusicInTheBackgroundPausesWhileTheRadioRunsAndPlaysOnWhenItEnds)
{
    PlayMusicBehind();
    device.Launch(kRadio);
    ASSERT_TRUE(device.WaitWindow(kTitle));
    ASSERT_TRUE(device.WaitLog("CQV_AudioListDlg::PauseBkgndPlay!"));
    ASSERT_TRUE(device.WaitUntil([&] { return Tuned() == "88.7" && !MusicPlays(); }));

    // Hidden, the radio still has the sound; only its end gives it back.
    device.Key("exit");
    ASSERT_TRUE(device.WaitUntil([&] { return !Shown(); }));
    EXPECT_FALSE(MusicPlays());
    device.Post(std::string(kTitle), WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitLog("Leave CQV_FMPlayerApp"));
    ASSERT_TRUE(device.WaitLog("CQV_AudioListDlg::ResumeBkgndPlay!"));
    ASSERT_TRUE(device.WaitUntil([&] { return MusicPlays(); }));
    EXPECT_EQ(Tuned(), "none");
}

TEST_F(Radio, ARadioThatCannotStartGivesTheSoundBackToTheMusic)
{
    PlayMusicBehind();
    // Without its texts, and without the backup package that they could come back from.
    for (const char* language : {"English", "Chinese", "Default"})
        device.Remove(qv::Format("HideNand/Sys/Language/%s/FmPlyLang.ini", language));
    device.Remove("Windows/QVApp.dat");
    device.Launch(kRadio);
    ASSERT_TRUE(device.WaitLog("CQV_AudioListDlg::PauseBkgndPlay!"));
    ASSERT_TRUE(device.WaitLog("CQV_AudioListDlg::ResumeBkgndPlay!"));
    EXPECT_TRUE(device.WaitUntil([&] { return MusicPlays(); }));
    EXPECT_FALSE(Shown());
}

TEST_F(Radio, TheMusicPlayerSilencesTheRadioInTheBackgroundUntilItEnds)
{
    Start();
    device.Key("exit");
    ASSERT_TRUE(device.WaitUntil([&] { return !Shown(); }));
    ASSERT_EQ(Tuned(), "88.7");

    device.Launch(kMusicPlayer);
    ASSERT_TRUE(device.WaitWindow("CQV_AudioListDlg"));
    ASSERT_TRUE(device.WaitLog("OnBkgndPlayPause:SetEvent"));
    EXPECT_EQ(Tuned(), "none");
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_TRUE(device.WaitUntil([&] {
        device.Key("exit");
        return device.WaitIdle() && !Shown("CQV_AudioListDlg");
    }));
    ASSERT_TRUE(device.WaitLog("Leave CQV_AudioPlayerApp"));
    ASSERT_TRUE(device.WaitLog("ResumeBkgndPlay!"));
    ASSERT_TRUE(device.WaitUntil([&] { return Tuned() == "88.7"; }));
    EXPECT_FALSE(Shown()) << "the radio plays on out of sight";
}

TEST_F(Radio, KeepsARecordingOfTheStationThatIsLongEnough)
{
    Start();
    // The PLAY key only stops a recording; it starts none.
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_FALSE(device.Exists("NandFlash/Recordings/ReFM0000.mp3"));
    device.Tap(kRecord.x, kRecord.y);
    ASSERT_TRUE(device.WaitText("ReFM0000.mp3"));
    ASSERT_TRUE(device.WaitText("0:00:02"));
    device.Key("ok");
    // The saved message names the file, and its folder as the file manager does.
    ASSERT_TRUE(device.WaitText("in Device\\Recordings"));
    EXPECT_GT(device.Read("NandFlash/Recordings/ReFM0000.mp3").size(), 10'000u);
    // The line break of the language file breaks the line.
    EXPECT_THAT(device.Texts(), ::testing::Each(::testing::Not(::testing::HasSubstr("\\n"))));
}

// Behind the saved message the record button already shows that it records again, not the stop picture.
TEST_F(Radio, BehindTheSavedMessageTheRecordButtonShowsRecordAgain)
{
    Start();
    const auto button = [&] {
        std::vector<COLORREF> pixels;
        for (int dy = -14; dy <= 14; dy += 4)
            for (int dx = -14; dx <= 14; dx += 4)
                pixels.push_back(device.Pixel(kRecord.x + dx, kRecord.y + dy));
        return pixels;
    };
    device.Tap(kRecord.x, kRecord.y);
    ASSERT_TRUE(device.WaitText("0:00:02"));
    ASSERT_TRUE(device.WaitIdle());
    const auto recording = button();
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("in Device\\Recordings"));
    ASSERT_TRUE(device.WaitIdle());
    const auto behindTheBox = button();
    EXPECT_NE(behindTheBox, recording);
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return device.FocusMarks().size() == 1 && device.WaitIdle(); }));
    EXPECT_EQ(behindTheBox, button());
}

// The home key asks whether to stop the recording. Pressed again on the question, it takes the system
// home: the way home closed the question and asked again, until the home screen ended the radio,
// recording and all.
TEST_F(Radio, TheHomeKeyOnTheQuestionOfARecordingGoesHomeAndKeepsTheRecording)
{
    Start();
    device.Tap(kRecord.x, kRecord.y);
    ASSERT_TRUE(device.WaitText("0:00:02"));
    device.Key("home");
    ASSERT_TRUE(device.WaitText("Stop the recording"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("home");
    ASSERT_TRUE(device.WaitUntil([&] {
        const auto windows = device.Windows();
        const auto front = std::ranges::find_if(windows, [](const auto& window) { return window.shown; });
        return front != windows.end() && front->title == "CQV_DsktpDlg";
    }));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.LogCount("Terminate Applications"), 0);
    EXPECT_GT(qv::DecodeMedia(device, "NandFlash/Recordings/ReFM0000.mp3").size(), 0u);
}

TEST_F(Radio, ARecordingStopsByItselfAtItsLongestAndIsKept)
{
    // At most three seconds; a second is the shortest kept.
    SetRecordDurations("300,1,3,1");
    Start();
    device.Tap(kRecord.x, kRecord.y);
    ASSERT_TRUE(device.WaitText("ReFM0000.mp3"));
    // The saved message names the file, and its folder as the file manager does.
    ASSERT_TRUE(device.WaitText("in Device\\Recordings"));
    EXPECT_TRUE(device.Exists("NandFlash/Recordings/ReFM0000.mp3"));
}

// The storage fails partway: the recording ends there and says so, never that it was saved. What came before
// stays and plays; one that failed before its shortest length, or could not be completed, is not kept.
TEST_F(Radio, ARecordingWhoseWriteFailsEndsThereAndSaysSoWithoutCallingItSaved)
{
    struct Row {
        std::string_view fault;
        std::string_view told;
        bool kept;
    };
    constexpr Row kRows[] = {{"write 8", "kept up to there", true},
                             {"write 2 short-write", "could not be written", false}};
    for (const Row& row : kRows) {
        device.Remove("NandFlash/Recordings/");
        Start();
        device.Set("storage-fault", qv::Format("%s in QV_FMPlayer.exe under \\NandFlash\\Recordings\\", row.fault));
        device.Tap(kRecord.x, kRecord.y);
        ASSERT_TRUE(device.WaitText(row.told)) << row.fault;
        device.Set("storage-fault", "none");
        EXPECT_EQ(device.Exists("NandFlash/Recordings/ReFM0000.mp3"), row.kept) << row.fault;
        if (row.kept) {
            EXPECT_GT(qv::DecodeMedia(device, "NandFlash/Recordings/ReFM0000.mp3").size(), 0u) << row.fault;
        }
        EXPECT_THAT(device.Texts(), ::testing::Each(::testing::Not(::testing::HasSubstr("was saved")))) << row.fault;
        device.Stop();
    }
}

TEST_F(Radio, DeletesARecordingShorterThanTheShortestAllowed)
{
    SetRecordDurations("300,60,14400,3600");
    Start();
    device.Tap(kRecord.x, kRecord.y);
    ASSERT_TRUE(device.WaitText("ReFM0000.mp3"));
    ASSERT_TRUE(device.WaitText("0:00:01"));
    device.Tap(kRecord.x, kRecord.y);
    ASSERT_TRUE(device.WaitText("too short"));
    EXPECT_FALSE(device.Exists("NandFlash/Recordings/ReFM0000.mp3"));
}

} // namespace
