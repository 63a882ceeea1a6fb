// The recorder on a whole device: the microphone and keys in; the files, texts and sound out.
#include "apppub/pub/messages.h"
#include "core/state/messages.h"
#include "host/simulator/fixture/ini_values.h"
#include "host/simulator/fixture/media.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>

namespace {

constexpr std::string_view kRecorder = "\\HideNand\\Sys\\App\\QV_AudioRec.exe";
constexpr std::string_view kTitle = "CQV_AudioRecDlg";
constexpr std::string_view kFolder = "NandFlash/Recordings/";
constexpr POINT kRecord{356, 424}, kPlay{420, 424}, kStop{484, 424}, kBack{28, 23};

class Recorder : public ::testing::Test {
protected:
    void Start()
    {
        device.Start();
        ASSERT_TRUE(device.WaitProgram("QV_Main.exe"));
        ASSERT_TRUE(device.WaitIdle());
        device.Set("microphone", "440");
        device.ForgetTexts();
        device.Launch(kRecorder);
        ASSERT_TRUE(device.WaitWindow(kTitle));
        ASSERT_TRUE(device.WaitIdle());
    }

    void Tap(POINT point) { device.Tap(point.x, point.y); }

    /// Changes a key of the recorder's section of the configuration before the device starts.
    void Configure(std::string_view key, std::string_view value)
    {
        qv::SetIniValue(device, "HideNand/Sys/Config.ini", "ADOREC", key, value);
    }

    /// How loud the recording is, as the root of its mean square over full scale.
    double Loudness(std::string_view path)
    {
        const auto sound = qv::DecodeMedia(device, path);
        double sum = 0;
        for (const auto& frame : sound)
            sum += static_cast<double>(frame.left) * frame.left;
        return sound.empty() ? 0 : std::sqrt(sum / static_cast<double>(sound.size())) / INT16_MAX;
    }

    qv::Device device{{.start = false}};
};

TEST_F(Recorder, RecordsTheMicrophoneIntoTheFirstFreeNameAcrossAPause)
{
    device.Put(std::string(kFolder) + "Rec0000.mp3", "x");
    device.Put(std::string(kFolder) + "Rec0002.mp3", "x");
    Start();
    Tap(kRecord);
    ASSERT_TRUE(device.WaitText("Rec0001.mp3"));
    ASSERT_TRUE(device.WaitText("0:00:01"));

    // A pause keeps the time still and the file one.
    Tap(kRecord);
    ASSERT_TRUE(device.WaitText("Recording paused"));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    Tap(kRecord);
    ASSERT_TRUE(device.WaitText("0:00:02"));
    Tap(kStop);
    ASSERT_TRUE(device.WaitText("The recording was saved."));

    const std::string path = std::string(kFolder) + "Rec0001.mp3";
    EXPECT_GT(Loudness(path), 0.1);
    EXPECT_FALSE(device.Exists(std::string(kFolder) + "Rec0003.mp3"));
}

TEST_F(Recorder, DeletesARecordingShorterThanTheShortestAllowed)
{
    Configure("REC_DURATION", "300,60,14400,3600");
    Start();
    Tap(kRecord);
    // Until the clock's first tick the recording takes no input.
    ASSERT_TRUE(device.WaitText("0:00:01"));
    Tap(kStop);
    ASSERT_TRUE(device.WaitText("too short"));
    EXPECT_FALSE(device.Exists(std::string(kFolder) + "Rec0000.mp3"));
}

// The storage fails partway: the recording ends there, says so and keeps what came before; the next records.
TEST_F(Recorder, AWriteThatFailsEndsTheRecordingKeepsWhatCameBeforeAndTheNextOneRecords)
{
    Start();
    device.Set("storage-fault", "write 8 in QV_AudioRec.exe under \\NandFlash\\Recordings\\");
    Tap(kRecord);
    ASSERT_TRUE(device.WaitText("kept up to there"));
    device.Set("storage-fault", "none");
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_GT(qv::DecodeMedia(device, std::string(kFolder) + "Rec0000.mp3").size(), 0u);
    Tap(kRecord);
    ASSERT_TRUE(device.WaitText("Rec0001.mp3"));
    ASSERT_TRUE(device.WaitText("0:00:02"));
    Tap(kStop);
    ASSERT_TRUE(device.WaitText("The recording was saved."));
}

TEST_F(Recorder, ARecordingStopsByItselfAtItsLongestAndIsKept)
{
    // At most three seconds; a second is the shortest kept.
    Configure("REC_DURATION", "300,1,3,1");
    Start();
    Tap(kRecord);
    ASSERT_TRUE(device.WaitText("Rec0000.mp3"));
    ASSERT_TRUE(device.WaitText("The recording was saved."));
    EXPECT_TRUE(device.Exists(std::string(kFolder) + "Rec0000.mp3"));
}

TEST_F(Recorder, PlaysTheListRoundAndRound)
{
    qv::MakeMedia(device, std::string(kFolder) + "a.mp3", qv::ToneInput(440, 0.5));
    qv::MakeMedia(device, std::string(kFolder) + "b.mp3", qv::ToneInput(660, 0.5));
    Start();
    device.Key("down");
    ASSERT_TRUE(device.WaitIdle());
    Tap(kPlay);
    ASSERT_TRUE(device.WaitText("Playing"));
    // The last file is followed by the first.
    ASSERT_TRUE(device.WaitLog("NTDV_NOTIFY_PLAY_COMPLETE"));
    ASSERT_TRUE(device.WaitUntil([&] {
        const std::string log = device.Log();
        return log.find("a.mp3", log.find("NTDV_NOTIFY_PLAY_COMPLETE")) != std::string::npos;
    }));
    Tap(kStop);
    ASSERT_TRUE(device.WaitText("Ready"));
}

TEST_F(Recorder, AQualityChangeDuringPlaybackLeavesTheLengthOnTheBar)
{
    constexpr POINT kQuality{703, 84};
    qv::MakeMedia(device, std::string(kFolder) + "a.mp3", qv::ToneInput(440, 10));
    Start();
    // The status clock reads like the play time; at noon it cannot pass for the first seconds or the length.
    device.Set("clock", "2026-06-01 12:30:00");
    Tap(kPlay);
    // A second played: the clock has ticked, so the recorder takes taps again.
    ASSERT_TRUE(device.WaitText("00:01"));
    device.ForgetTexts();
    Tap(kQuality);
    ASSERT_TRUE(device.WaitText("Low"));
    // The bar's next reading after the change, whichever second it shows: a loaded machine can skip one.
    auto texts = device.Texts();
    ASSERT_TRUE(device.WaitText("00:10"));
    std::ranges::copy(device.Texts(), std::back_inserter(texts));
    // The time there is room for, hours and all, would show instead of the file's length.
    EXPECT_THAT(texts, ::testing::Each(::testing::ResultOf(
                           [](const std::string& text) { return std::ranges::count(text, ':'); }, ::testing::Lt(2))));
    EXPECT_EQ(device.LogCount("NTDV_NOTIFY_PLAY_COMPLETE"), 0) << "the file ended before the bar was read";
}

TEST_F(Recorder, DeletesTheFocusedRecordingAfterAskingAndSortsByTimeOnRequest)
{
    qv::MakeMedia(device, std::string(kFolder) + "b.mp3", qv::ToneInput(440, 0.5));
    qv::MakeMedia(device, std::string(kFolder) + "a.mp3", qv::ToneInput(440, 0.5));
    Start();
    constexpr POINT kDelete{548, 424};
    // The question names the recording and starts on No.
    for (const bool consent : {false, true}) {
        Tap(kDelete);
        ASSERT_TRUE(device.WaitText("Delete \u201Ca.mp3\u201D for good?"));
        ASSERT_TRUE(device.WaitIdle());
        if (consent)
            device.Key("left");
        device.Key("ok");
        ASSERT_TRUE(device.WaitIdle());
        if (!consent) {
            EXPECT_TRUE(device.Exists(std::string(kFolder) + "a.mp3"));
        }
    }
    ASSERT_TRUE(device.WaitUntil([&] { return !device.Exists(std::string(kFolder) + "a.mp3"); }));
    EXPECT_TRUE(device.Exists(std::string(kFolder) + "b.mp3"));

    // By name the newest file, 0.mp3, comes first; by time, last. The order is kept for the next start.
    qv::MakeMedia(device, std::string(kFolder) + "0.mp3", qv::ToneInput(440, 0.5));
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("Leave CQV_AudioRecApp"));
    const auto order = [&] {
        const auto texts = device.Texts();
        const auto at = [&](std::string_view name) { return std::ranges::find(texts, name) - texts.begin(); };
        return at("0.mp3") < at("b.mp3");
    };
    device.ForgetTexts();
    device.Launch(kRecorder);
    ASSERT_TRUE(device.WaitWindow(kTitle));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(order());
    constexpr UINT kSort = 32889;
    device.Post(std::string(kTitle), kSort);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_FALSE(order());
    device.Post(std::string(kTitle), WM_PUB_CLOSE_WND);
    // The second run's end.
    ASSERT_TRUE(device.WaitUntil([&] {
        const std::string log = device.Log();
        return log.find("Leave CQV_AudioRecApp", log.find("Leave CQV_AudioRecApp") + 1) != std::string::npos;
    }));
    EXPECT_THAT(device.Read("HideNand/Sys/Set/AdoRecSet.ini"), ::testing::HasSubstr("SORT_TYPE=2"));
}

TEST_F(Recorder, RenamingKeepsTheExtensionAndTheSameNameChangesNothing)
{
    constexpr POINT kLetterA{40, 331}, kConfirm{720, 447};
    const std::string folder(kFolder);
    qv::MakeMedia(device, folder + "Rec0000.mp3", qv::ToneInput(440, 0.5));
    Start();
    device.Post(std::string(kTitle), WM_PUB_FILE_RENAME);
    ASSERT_TRUE(device.WaitText("Rec0000"));
    ASSERT_TRUE(device.WaitIdle());
    Tap(kLetterA);
    ASSERT_TRUE(device.WaitText("Rec0000a"));
    device.ForgetTexts();
    Tap(kConfirm);
    ASSERT_TRUE(device.WaitText("Rec0000a.mp3"));
    EXPECT_TRUE(device.Exists(folder + "Rec0000a.mp3"));
    EXPECT_FALSE(device.Exists(folder + "Rec0000.mp3"));

    // Confirming the name as it stands leaves the file and the screen as they were.
    ASSERT_TRUE(device.WaitIdle());
    device.Post(std::string(kTitle), WM_PUB_FILE_RENAME);
    ASSERT_TRUE(device.WaitText("Rec0000a"));
    ASSERT_TRUE(device.WaitIdle());
    Tap(kConfirm);
    ASSERT_TRUE(device.WaitWindow(kTitle));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Windows().front().title, kTitle) << "no message box";
    EXPECT_TRUE(device.Exists(folder + "Rec0000a.mp3"));
}

TEST_F(Recorder, LeavingDuringARecordingAsksAndKeepsItOnNo)
{
    Start();
    Tap(kRecord);
    ASSERT_TRUE(device.WaitText("Rec0000.mp3"));
    ASSERT_TRUE(device.WaitText("0:00:01"));
    device.Key("exit");
    ASSERT_TRUE(device.WaitText("Stop the recording and leave?"));
    device.Key("right");
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("0:00:02"));

    // The frame's back button asks the same.
    device.Tap(kBack.x, kBack.y);
    ASSERT_TRUE(device.WaitText("Stop the recording and leave?"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("Leave CQV_AudioRecApp"));
    EXPECT_TRUE(device.Exists(std::string(kFolder) + "Rec0000.mp3"));
}

TEST_F(Recorder, TheVolumeButtonAndTheVolumeKeyOpenThePopUp)
{
    constexpr POINT kVolumeButton{744, 348};
    Start();
    device.Tap(kVolumeButton.x, kVolumeButton.y);
    ASSERT_TRUE(device.WaitWindow("CQV_VolumeDlg"));
    device.Key("exit");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Windows().front().title == kTitle; }));
    device.Key("volume");
    ASSERT_TRUE(device.WaitWindow("CQV_VolumeDlg"));
}

TEST_F(Recorder, CyclingTheQualityWrapsAndChangesTheTimeThereIsRoomFor)
{
    Start();
    const auto room = [&] {
        // The idle time bar's duration, the longest text with colons.
        std::string longest;
        for (const std::string& text : device.Texts()) {
            if (std::ranges::count(text, ':') == 2 && text.size() > longest.size())
                longest = text;
        }
        return longest;
    };
    constexpr POINT kQuality{703, 84};
    ASSERT_TRUE(device.WaitText("Normal"));
    const std::string normal = room();
    Tap(kQuality);
    ASSERT_TRUE(device.WaitText("Low"));
    const std::string low = room();
    Tap(kQuality);
    ASSERT_TRUE(device.WaitText("High"));
    const std::string high = room();
    EXPECT_GT(std::stoi(low), std::stoi(normal));
    EXPECT_LT(std::stoi(high), std::stoi(normal));
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("Leave CQV_AudioRecApp"));
    EXPECT_THAT(device.Read("HideNand/Sys/Set/PublicSet.ini"), ::testing::HasSubstr("REC_QUALITY=0"));
}

TEST_F(Recorder, WhileTheMenuIsOpenItAloneShowsAFocus)
{
    Start();
    constexpr POINT kMenu{744, 424};
    const auto menuEdge = [&] { return device.Pixel(kMenu.x, 392); };
    const COLORREF plain = menuEdge();
    device.ForgetTexts();
    Tap(kMenu);
    ASSERT_TRUE(device.WaitText("Start recording"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(menuEdge(), plain) << "the tapped button shows no focus beside the menu's";
    device.Key("exit");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(menuEdge(), plain) << "the tapped button has the keys back";
}

// The row of the recording that the console's buttons act on stays lit beside them, also once the list had the keys
// before a button was touched.
TEST_F(Recorder, AKeptRecordingsRowIsLitBesideTheButtonThatStoppedIt)
{
    constexpr POINT kFirstRow{250, 108}, kListGround{250, 300};
    device.Put(std::string(kFolder) + "ReFM0000.mp3", "not a song");
    Start();
    const auto lit = [&] {
        return device.Pixel(kFirstRow.x, kFirstRow.y) != device.Pixel(kListGround.x, kListGround.y);
    };
    ASSERT_TRUE(lit()) << "the list has the keys and marks its first row";
    Tap(kRecord);
    ASSERT_TRUE(device.WaitText("0:00:01"));
    device.ForgetTexts();
    Tap(kStop);
    ASSERT_TRUE(device.WaitText("The recording was saved."));
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(lit()) << "the kept recording, first in the list";
}

TEST_F(Recorder, AfterABoxTheFocusComesBackWhereItWasAlone)
{
    Start();
    const auto marks = [&] {
        EXPECT_TRUE(device.WaitIdle());
        std::vector<std::string> lines;
        std::istringstream text(device.Command({"focus"}));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    };
    using ::testing::ElementsAre;
    using ::testing::HasSubstr;
    Tap(kRecord);
    ASSERT_TRUE(device.WaitText("0:00:01"));
    device.ForgetTexts();
    Tap(kStop);
    ASSERT_TRUE(device.WaitText("The recording was saved."));
    device.Key("ok");
    // The button that stopped the recording keeps the keys; the kept recording's row waits without a mark.
    EXPECT_THAT(marks(), ElementsAre(HasSubstr("button\t456,392,512,456")));
    constexpr POINT kDelete{548, 424};
    Tap(kDelete);
    EXPECT_THAT(marks(), ElementsAre(HasSubstr("QV_AudioRec.exe\t\tbutton"))) << "the question's alone";
    device.Key("exit");
    EXPECT_THAT(marks(), ElementsAre(HasSubstr("button\t520,392,576,456")));
    // The menu key takes the keys from the console to the list.
    device.Key("menu");
    EXPECT_THAT(marks(), ElementsAre(HasSubstr("list")));
}

TEST_F(Recorder, WaitingItTellsTheTimeThereIsRoomForInThePanelAndLeavesTheBarAtRest)
{
    Start();
    ASSERT_TRUE(device.WaitText("Room to record"));
    const auto texts = device.Texts();
    // The room, and the bar's two times at nought.
    EXPECT_EQ(std::ranges::count_if(texts, [](const std::string& text) { return std::ranges::count(text, ':') == 2; }),
              1);
    EXPECT_EQ(std::ranges::count(texts, std::string("00:00")), 2);
}

TEST_F(Recorder, WithoutRecordingsTheListSaysSoAndHowToMakeOne)
{
    Start();
    ASSERT_TRUE(device.WaitText("No recordings yet"));
    EXPECT_THAT(device.Texts(), testing::Contains("Press Record to make one."));
}

TEST_F(Recorder, WithoutRecordingsDeleteRenameAndDetailsAreDrawnDisabledUntilOneIsKept)
{
    // The kinds of the delete, rename and details buttons, as the device lists what it draws: each line
    // ends in the kind and the place.
    const auto kinds = [&] {
        EXPECT_TRUE(device.WaitIdle());
        const std::string listing = device.Command({"controls"});
        std::vector<std::string> kinds;
        for (const std::string place : {"\t520,392,576,456\n", "\t584,392,640,456\n", "\t648,392,704,456\n"}) {
            const std::size_t end = listing.find(place);
            const std::size_t start = end == std::string::npos ? end : listing.rfind('\t', end - 1) + 1;
            kinds.push_back(end == std::string::npos ? "none" : listing.substr(start, end - start));
        }
        return kinds;
    };
    Start();
    EXPECT_THAT(kinds(), testing::Each("button disabled"));
    Tap(kRecord);
    ASSERT_TRUE(device.WaitText("0:00:01"));
    Tap(kStop);
    ASSERT_TRUE(device.WaitText("The recording was saved."));
    device.Key("ok");
    EXPECT_THAT(kinds(), testing::Each("button"));
}

TEST_F(Recorder, AVoiceMovesTheBarsAcrossThePanelWhileRecordingAndWhilePlaying)
{
    // A pitch in the middle of a voice's range, and the bars of the middle of the panel just above its floor.
    constexpr int kFirstBar = 322, kBarPitch = 16, kAboveTheFloor = 266;
    constexpr POINT kEmptyPanel{740, 170};
    Start();
    device.Set("microphone", "1500");
    const COLORREF ground = device.Pixel(kEmptyPanel.x, kEmptyPanel.y);
    const auto middleBarsLit = [&] {
        for (int x = kFirstBar + 7 * kBarPitch; x < kFirstBar + 21 * kBarPitch; x += 2) {
            if (device.Pixel(x, kAboveTheFloor) != ground)
                return true;
        }
        return false;
    };
    ASSERT_FALSE(middleBarsLit()) << "waiting, the bars are at rest";

    Tap(kRecord);
    ASSERT_TRUE(device.WaitText("0:00:02"));
    EXPECT_TRUE(device.WaitUntil(middleBarsLit)) << "while recording";
    Tap(kStop);
    ASSERT_TRUE(device.WaitText("The recording was saved."));
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    Tap(kPlay);
    ASSERT_TRUE(device.WaitText("Playing"));
    EXPECT_TRUE(device.WaitUntil(middleBarsLit)) << "while playing";
}

TEST_F(Recorder, WithoutAScreenRecordsAtOnceAndTheOkKeyEndsIt)
{
    constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/AdoRecUI.ini";
    qv::SetIniValue(device, kLayout, "NO_UI_MODE", "1");
    Start();
    // The light blinks off after 18 ticks of the clock, by when the recording takes keys.
    ASSERT_TRUE(device.WaitUntil([&] {
        const std::string log = device.Log();
        const auto created = log.find("Create record file OK: \\NandFlash\\Recordings\\Rec0000.mp3");
        return created != std::string::npos && log.find("as 0", created) != std::string::npos;
    }));
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("Leave CQV_AudioRecApp"));
    EXPECT_TRUE(device.Exists(std::string(kFolder) + "Rec0000.mp3"));
    EXPECT_THAT(device.Read("HideNand/Sys/Set/AdoRecSet.ini"), ::testing::HasSubstr("SORT_TYPE=2"));
}

TEST_F(Recorder, WithoutAScreenTheOldestRecordingMakesRoomOnlyWhereThatGivesTime)
{
    constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/AdoRecUI.ini";
    qv::SetIniValue(device, kLayout, "NO_UI_MODE", "1");
    const std::string oldest = std::string(kFolder) + "Rec0000.mp3";
    const std::string next = std::string(kFolder) + "Rec0001.mp3";
    device.Put(oldest, std::string(2'000'000, 'x'));
    const auto run = [&](std::string_view free) {
        device.Start();
        ASSERT_TRUE(device.WaitProgram("QV_Main.exe"));
        ASSERT_TRUE(device.WaitIdle());
        device.Set("microphone", "440");
        device.Set("flash-free", free);
        device.Launch(kRecorder);
    };

    // Beside a reserve of 300 s at 128 kbit/s, what the old recording frees is not enough to record.
    run("100K");
    ASSERT_TRUE(device.WaitLog("Leave CQV_AudioRecApp"));
    EXPECT_TRUE(device.Exists(oldest));
    EXPECT_FALSE(device.Exists(next));
    device.Stop();

    // An old recording of 6 MB frees more than a minute beside the reserve, which the recording may then fill.
    device.Put(oldest, std::string(6'000'000, 'x'));
    run("40K");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Read(next).size() > 64'000; }));
    EXPECT_FALSE(device.Exists(oldest));
    const int left = device.LogCount("Leave CQV_AudioRecApp");
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("Leave CQV_AudioRecApp") > left; }));
    EXPECT_TRUE(device.Exists(next));
}

TEST_F(Recorder, ALayoutWithColumnsShowsTheSizeOfEachRecordingBesideItsName)
{
    constexpr std::size_t kBytes = 3 * 1024;
    for (const char* skin : {"Dark", "Light"})
        qv::SetIniValue(device, std::string("HideNand/Sys/UI/") + skin + "/AdoRecUI.ini", "MULTI_COL_PARAM",
                        "2, 8, 64, 72");
    device.Put(std::string(kFolder) + "Rec0000.mp3", std::string(kBytes, 'x'));
    Start();
    EXPECT_THAT(device.Texts(), testing::IsSupersetOf({"Rec0000.mp3", "3.00 KB"}));
}

TEST_F(Recorder, TheRadioPausesForItAndPlaysOnAfterwardsAlsoWhenTheRecorderCannotStart)
{
    device.Start();
    ASSERT_TRUE(device.WaitProgram("QV_Main.exe"));
    device.Launch("\\HideNand\\Sys\\App\\QV_FMPlayer.exe");
    ASSERT_TRUE(device.WaitWindow("CQV_FMPlayerDlg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_EQ(device.Get("fm-receiving"), "88.7");

    device.Launch(kRecorder);
    ASSERT_TRUE(device.WaitWindow(kTitle));
    EXPECT_EQ(device.Get("fm-receiving"), "none");
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("Leave CQV_AudioRecApp"));
    ASSERT_TRUE(device.WaitLog("ResumeBkgndPlay!"));
    EXPECT_EQ(device.Get("fm-receiving"), "88.7");

    // The radio has its texts already; a recorder without them, and without the backup package that they
    // could come back from, ends at once.
    for (const char* language : {"English", "Chinese", "Default"})
        device.Remove(qv::Format("HideNand/Sys/Language/%s/AdoRecLang.ini", language));
    device.Remove("Windows/QVApp.dat");
    device.Launch(kRecorder);
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("OnBkgndPlayPause:SetEvent!") == 2; }));
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("ResumeBkgndPlay!") == 2; }));
    EXPECT_TRUE(device.WaitUntil([&] { return device.Get("fm-receiving") == "88.7"; }));
}

} // namespace
