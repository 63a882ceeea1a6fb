/*
 * Drives the file chooser and the tone chooser from outside and checks what they draw, play, post
 * and return. Browse and ChooseTone put a start value in path and have the host's thread run the
 * modal dialog, which stays there while the test thread sends keys and taps. The dialog writes its
 * choice back into path, so path is read after Result has seen the entry return. Storage faults
 * are set before a chooser opens, because opening it is what lists the folder.
 */
#include "apppub/dialogs/file_sel_dlg.h"
#include "apppub/dialogs/music_sel_dlg.h"
#include "apppub/dialogs/tests/dialog_test.h"
#include "apppub/media/wav_sound_play.h"
#include "apppub/pub/hardware/device_api.h"
#include "platform/storage/storage_faults.h"

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using Heard = qv::Listener::Heard;

class Choosers : public DialogTest {
protected:
    // The start is moved into the member because the entry runs later, on the host's thread, and
    // FileSelect both reads path and leaves its answer there.
    void Browse(std::u16string start, std::string_view text)
    {
        path = std::move(start);
        Open(text, [this] { return CQV_FileSelDlg::FileSelect(path); });
    }
    // The entry outlives this call, so it copies pattern; the view stays good because the callers
    // pass literals. "Other" is awaited since that line is there even when the folder has no tones
    // or cannot be read.
    void ChooseTone(std::u16string_view current, std::u16string_view pattern = u"AlarmTone*.wav")
    {
        path = tones + std::u16string(current);
        Open("Other", [=, this] {
            return CQV_MusicSelDlg::MusicSelect(u"Tones", path, u"Tone ", pattern, u"\\NandFlash\\Own\\");
        });
    }

    const std::u16string tones = CQV_Pub::GetAppDir(SYS_AUDIO_DIR);
    std::u16string path;
};

TEST_F(Choosers, BrowsesWithAPatternAndReturnsToTheFolderItLeft)
{
    for (const char* file : {"A/a.skn", "B/b.skn", "B/b.txt"})
        device.Put(std::string("NandFlash/Skins/") + file, "x");
    Browse(u"\\NandFlash\\Skins\\B\\*.skn", "b.skn");
    EXPECT_THAT(device.Texts(), Not(Contains("b.txt")));
    // Exit goes up to Skins with the focus on B, the folder just left; up moves to A, the first ok
    // opens it and the second takes a.skn. Were the focus not put back on B, these keys would end
    // elsewhere.
    Keys({"exit", "up", "ok", "ok"});
    EXPECT_EQ(Result(), IDOK);
    EXPECT_EQ(path, u"\\NandFlash\\Skins\\A\\a.skn");

    Browse(u"\\NandFlash\\Skins\\B\\*.skn", "b.skn");
    // A held exit cancels from inside the folder instead of going up one level, and path keeps the
    // folder without its pattern.
    device.Key("exit", 600);
    EXPECT_EQ(Result(), IDCANCEL);
    EXPECT_EQ(path, u"\\NandFlash\\Skins\\B\\");

    // A name without a folder is refused with -1 before any dialog opens, so the call can be made
    // straight from the test thread.
    path = u"b.skn";
    EXPECT_EQ(CQV_FileSelDlg::FileSelect(path), -1);
}

TEST_F(Choosers, AtTheRootTheKeyLeavesButTheButtonNeedNot)
{
    g_PubUI.FILMNG.EXIT_AT_ROOTDIR = 0;
    Browse(u"\\NandFlash\\", "Books");
    // Both taps leave the dialog open, while one exit key from the same place then closes it.
    Tap({28, 24});
    Tap({28, 24});
    EXPECT_TRUE(IsOpen());
    Keys({"exit"});
    EXPECT_EQ(Result(), IDCANCEL);
}

TEST_F(Choosers, LosingTheStorageReturnsToTheRoot)
{
    device.Put("Storage Card/Deep/a.txt", "x");
    device.Set("card", "in");
    CQV_DeviceAPI::SetExtStorageState(EXT_STORAGE_SD_CARD, EXT_STORAGE_ATTACHED);
    Browse(CQV_Pub::GetAppDir(SD_CARD_DIR) + u"Deep\\", "a.txt");
    // Forgetting the texts makes the next check see just what is drawn after the message. The
    // message names the USB disk, not the card being browsed, so the root's heading must not
    // appear.
    device.ForgetTexts();
    device.Post("CQV_FileSelDlg", WM_PUB_EXT_STORAGE_ATTACH, 0, EXT_STORAGE_USB_DISK);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), Not(Contains("Choose a file")));

    device.Set("card", "out");
    device.Post("CQV_FileSelDlg", WM_PUB_EXT_STORAGE_ATTACH, 0, EXT_STORAGE_SD_CARD);
    ASSERT_TRUE(device.WaitIdle());
    // One short exit is enough to cancel, which shows that the chooser had gone back to the root:
    // from Deep it would have gone up a level.
    Keys({"exit"});
    EXPECT_EQ(Result(), IDCANCEL);
}

// A folder whose search failed says so, and one that is empty does not; opened again, it shows what it holds.
TEST_F(Choosers, AnEmptyFolderSaysSoAndOneThatCouldNotBeReadIsNotShownAsAnEmptyOne)
{
    device.Put("NandFlash/Images/Bad/new.qv", "x");
    device.Put("NandFlash/Images/Empty/", "");
    constexpr std::string_view kUnread = "This folder could not be read.", kEmpty = "Nothing to choose here";
    Browse(u"\\NandFlash\\Images\\Empty\\", std::string(kEmpty));
    EXPECT_THAT(device.Texts(),
                AllOf(Contains("Copy the file here from a computer, or open another folder."), Not(Contains(kUnread))));
    device.Key("exit", 600);
    EXPECT_EQ(Result(), IDCANCEL);

    // The fault hits the first search whose path holds this part, so the folder's next search
    // succeeds.
    qv::platform::SetStorageFault({.operation = qv::platform::StorageOperation::Search,
                                   .nth = 1,
                                   .failure = qv::platform::StorageFailure::ReadError,
                                   .path = u"\\Images\\Bad"});
    Browse(u"\\NandFlash\\Images\\Bad\\*.qv", std::string(kUnread));
    EXPECT_THAT(device.Texts(), Contains("Go back and open it again."));
    // One failed operation proves that the notice came from the planned fault and not from a
    // missing folder.
    EXPECT_EQ(qv::platform::GetStorageCounts().failed, 1);
    device.ForgetTexts();
    // Exit leaves the focus on Bad, so ok opens that same folder again and makes a new search.
    Keys({"exit", "ok"});
    ASSERT_TRUE(device.WaitText("new.qv"));
    EXPECT_THAT(device.Texts(), AllOf(Not(Contains(kUnread)), Not(Contains(kEmpty))));
    Keys({"ok"});
    EXPECT_EQ(Result(), IDOK);
    EXPECT_EQ(path, u"\\NandFlash\\Images\\Bad\\new.qv");
}

TEST_F(Choosers, TheFocusedTonePlaysUntilOneIsChosen)
{
    // The current tone is given in lower case although the stored name is AlarmTone01.wav: it is
    // found without regard to case, gets the focus and starts to play.
    ChooseTone(u"alarmtone01.wav");
    EXPECT_TRUE(WavSound_IsPlaying());
    // The up that follows lands on tone 02, so these two keys had passed it to the line after it,
    // where nothing plays.
    Keys({"down", "down"});
    EXPECT_FALSE(WavSound_IsPlaying());
    Keys({"up", "ok"});
    EXPECT_EQ(Result(), IDOK);
    EXPECT_EQ(path, tones + u"AlarmTone02.wav");
    EXPECT_FALSE(WavSound_IsPlaying());
}

TEST_F(Choosers, TheLastItemBrowsesForAnySong)
{
    device.Put("NandFlash/Own/song.mp3", "not playable");
    ChooseTone(u"");
    Keys({"ok"});
    // Closing the inner file chooser from outside gives no choice, and the tone chooser beneath
    // must stay open and be able to open it again.
    device.Post("CQV_FileSelDlg", WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_TRUE(IsOpen());
    // The first ok opens the file chooser once more and the second takes the song, whose full path
    // becomes the result in place of a tone.
    Keys({"ok", "ok"});
    EXPECT_EQ(Result(), IDOK);
    EXPECT_EQ(path, u"\\NandFlash\\Own\\song.mp3");
}

// The tones' folder tells, beneath the way to another folder, that its search failed or that it holds no tone;
// the other folder is reached all the same, and opened again the folder shows its tones.
TEST_F(Choosers, AToneFolderThatCouldNotBeReadOrHoldsNoToneSaysSoBeneathTheOtherFolder)
{
    device.Put("NandFlash/Own/song.mp3", "not playable");
    constexpr std::string_view kUnread = "This folder could not be read.", kEmpty = "Nothing to choose here";
    // The path matches the search pattern of the tones and not the other folder, which therefore
    // stays readable.
    qv::platform::SetStorageFault({.operation = qv::platform::StorageOperation::Search,
                                   .nth = 1,
                                   .failure = qv::platform::StorageFailure::ReadError,
                                   .path = u"AlarmTone*"});
    ChooseTone(u"");
    EXPECT_THAT(device.Texts(),
                AllOf(Contains(kUnread), Contains("Go back and open it again."), Not(Contains(kEmpty))));
    EXPECT_EQ(qv::platform::GetStorageCounts().failed, 1);
    Keys({"ok", "ok"});
    EXPECT_EQ(Result(), IDOK);
    EXPECT_EQ(path, u"\\NandFlash\\Own\\song.mp3");

    device.ForgetTexts();
    ChooseTone(u"alarmtone01.wav");
    // AlarmTone01.wav is shown as "Tone 01.wav": the label given to MusicSelect replaces the
    // leading "AlarmTone".
    EXPECT_THAT(device.Texts(), AllOf(Contains("Tone 01.wav"), Not(Contains(kUnread)), Not(Contains(kEmpty))));
    Keys({"exit"});
    EXPECT_EQ(Result(), IDCANCEL);

    ChooseTone(u"", u"NoTone*.wav");
    EXPECT_THAT(device.Texts(), AllOf(Contains(kEmpty), Not(Contains(kUnread))));
    Keys({"exit"});
    EXPECT_EQ(Result(), IDCANCEL);
}

TEST_F(Choosers, OnlyPreviewsThroughTheEnginePauseTheRadio)
{
    g_AppConfig.BKGND_PLAY_FLAG[0] = true;
    // The hidden listener bears the radio's window title, so it receives what the chooser posts to
    // the radio.
    qv::Listener radio(u"CQV_FMPlayerDlg", SW_HIDE);
    ChooseTone(u"");
    Keys({"exit"});
    EXPECT_EQ(Result(), IDCANCEL);
    // With a pattern of wav files alone the radio is left playing; the wider pattern below brings
    // a pause and, on leaving, a resume, in that order.
    EXPECT_THAT(radio.Take(), ElementsAre());

    // This radio is a window of the chooser's own process: nobody waits for its answer.
    ChooseTone(u"", u"*.*");
    Keys({"exit"});
    EXPECT_EQ(Result(), IDCANCEL);
    EXPECT_THAT(radio.Take(), ElementsAre(Heard{WM_PUB_BKGND_PLAY_PAUSE}, Heard{WM_PUB_BKGND_PLAY_RESUME}));
}

// Each chooser lists its folder by one search: a search fault later than the first never lands inside a
// listing, so what a chooser shows is the whole folder or, when its search failed, the folder's unread notice.
TEST_F(Choosers, AFolderIsListedByOneSearchSoALaterSearchFaultLeavesItWhole)
{
    for (const unsigned nth : {2U, 3U}) {
        // Without a path the fault counts every search. If a listing took two, the second would
        // fail at nth = 2 and the folder would be shown cut short or unread.
        qv::platform::SetStorageFault({.operation = qv::platform::StorageOperation::Search,
                                       .nth = nth,
                                       .failure = qv::platform::StorageFailure::ReadError});
        // The count of searches is compared as a difference, so those made before this opening do
        // not matter.
        const auto before = qv::platform::GetStorageCounts();
        ChooseTone(u"alarmtone01.wav");
        const auto after = qv::platform::GetStorageCounts();
        EXPECT_EQ(after.made[static_cast<std::size_t>(qv::platform::StorageOperation::Search)]
                      - before.made[static_cast<std::size_t>(qv::platform::StorageOperation::Search)],
                  1U);
        EXPECT_EQ(after.failed, 0U);
        EXPECT_THAT(device.Texts(), AllOf(Contains("Tone 01.wav"), Not(Contains("This folder could not be read."))));
        Keys({"exit"});
        EXPECT_EQ(Result(), IDCANCEL);
        device.ForgetTexts();
    }
}
