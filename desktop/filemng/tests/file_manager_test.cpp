/*
 * Drives the file manager on a simulated device by keys, taps and posted messages, and judges it
 * from outside: by the texts drawn, pixels, open windows, the log and the files on the disk. A
 * test puts its first files and settings in place, then calls Open, which starts the device and
 * the program. From there Keys and Command wait until the device is idle, so that the next step
 * meets a settled screen. Drawn texts pile up until they are forgotten, so a check that something
 * was drawn, or was not, needs them cleared before the step it is about.
 */
#include "apppub/pub/inbuilt_apps.h"
#include "apppub/pub/messages.h"
#include "core/state/messages.h"
#include "desktop/filemng/messages.h"
#include "desktop/filemng/tests/bar_buttons.h"
#include "desktop/messages.h"
#include "desktop/packages/tests/make_app.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace {

using testing::Contains;
using testing::Not;

constexpr std::string_view kTitle = "CQV_FileMngDlg";
/// A point on the stroke of the paste button's glyph.
constexpr POINT kPasteGlyph{660, 66};

/// The folder "A" is the first row of the flash disk, where the file manager starts.
class FileManager : public testing::Test {
protected:
    // Runs ahead of each test's body, so the folder is already there when the file manager first
    // lists the disk.
    FileManager() { device.Put("NandFlash/A/"); }
    // A crash that a test's own expectations did not notice still fails the test here, through the
    // log.
    void TearDown() override { EXPECT_THAT(device.Log(), Not(testing::HasSubstr("crashed"))); }

    void Open(int panes = 1)
    {
        // The number of panes has to be in the ini file before the start. The desktop must then be
        // up and idle, because the message that runs the file manager is posted to its window.
        qv::SetIniValue(device, "HideNand/Sys/UI/Dark/MainUI.ini", "WINDOW_NUM", std::to_string(panes));
        device.Start();
        ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
        ASSERT_TRUE(device.WaitIdle());
        device.Post("CQV_DsktpDlg", WM_DSKTP_RUN_APP, APP_ID_FILMNG);
        ASSERT_TRUE(device.WaitText("Notebook"));
        ASSERT_TRUE(device.WaitWindow(kTitle));
        ASSERT_TRUE(device.WaitIdle());
    }

    // A failed ASSERT leaves only this helper and not the test that called it, so when several
    // failures are reported the first one is the one to look at.
    void Keys(std::initializer_list<std::string_view> keys)
    {
        for (const std::string_view key : keys) {
            device.Key(key);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    void Command(UINT message, std::string_view expectedText = {})
    {
        // Otherwise WaitText could be content with the same words from an earlier step. After a
        // Command, device.Texts() therefore holds only what was drawn since the message was
        // posted.
        device.ForgetTexts();
        device.Post(kTitle, message);
        if (!expectedText.empty()) {
            ASSERT_TRUE(device.WaitText(expectedText));
        }
        ASSERT_TRUE(device.WaitIdle());
    }

    // Not started on construction, so that a test can still add files and ini values before it
    // calls Open.
    qv::Device device{{.start = false}};
};

// The path of New2 begins with that of New, so a check for "into itself" that only compared the
// beginnings of paths would refuse New2 as well. The copy into New2 must succeed, and only the one
// into New must fail.
TEST_F(FileManager, PastesBesideTheOriginalAndIntoANamesakeButNotIntoItself)
{
    device.Put("NandFlash/A/New/song.txt", "la");
    device.Put("NandFlash/A/New2/");
    Open();
    Keys({"ok"});
    Command(WM_FILMNG_COPY);
    Keys({"ok"});
    Command(WM_FILMNG_PASTE, "cannot go into itself");
    // The first key closes the message, exit goes up to A with the focus on New, and the last two
    // enter New2.
    Keys({"ok", "exit", "down", "ok"});
    Command(WM_FILMNG_PASTE, "New");
    EXPECT_EQ(device.Read("NandFlash/A/New2/New/song.txt"), "la");

    // The name is taken in A, so the copy gets "New" put before it: New becomes NewNew. The cut
    // names no row, so it also shows that the focus went to the pasted one; cut and pasted in
    // place, that becomes NewNewNew and the old name is gone.
    Keys({"exit"});
    Command(WM_FILMNG_PASTE, "NewNew");
    Command(WM_FILMNG_CUT);
    Command(WM_FILMNG_PASTE, "NewNewNew");
    EXPECT_THAT(device.Texts(), Not(Contains("NewNew")));
    EXPECT_EQ(device.Read("NandFlash/A/NewNewNew/song.txt"), "la");
    EXPECT_FALSE(device.Exists("NandFlash/A/NewNew"));
}

// The button is greyed wherever the menu leaves paste out: before anything is taken, and among the storages.
TEST_F(FileManager, PasteIsGreyedWhereThereIsNothingToPasteOrNowhereToPasteIt)
{
    device.Put("NandFlash/A/song.txt", "la");
    Open();
    const auto paste = [&] { return device.Pixel(kPasteGlyph.x, kPasteGlyph.y); };
    // The reference is taken from the screen before anything was copied, so the test needs no
    // fixed colours. One point on the glyph is enough to tell the two looks apart.
    const COLORREF greyed = paste();
    Keys({"ok"});
    EXPECT_EQ(paste(), greyed) << "in a folder, with nothing taken";
    Command(WM_FILMNG_COPY);
    const COLORREF offered = paste();
    EXPECT_NE(offered, greyed) << "a file was copied";
    Keys({"exit"});
    EXPECT_EQ(paste(), offered) << "on the flash disk";
    // The copied file is still taken here, as the flash disk just showed; only the place rules out
    // pasting.
    Keys({"exit"});
    EXPECT_EQ(paste(), greyed) << "among the storages";
}

// Where a button would do nothing it is greyed: its glyph is never as bright as the text.
TEST_F(FileManager, AnEmptyFolderSaysSoAndHowToFillItAndGreysCopyCutAndDelete)
{
    // A holds nothing but B, and B is empty: the first ok shows a list with one row, the second a
    // list with none.
    device.Put("NandFlash/A/B/");
    Open();
    using qv::filemng_test::BrightPixels;
    const auto brightPixels = [&](POINT centre) { return BrightPixels(device, centre); };
    const auto& kButtons = qv::filemng_test::kChangingButtons;
    Keys({"ok"});
    for (const auto& button : kButtons)
        EXPECT_GT(brightPixels(button.centre), 0) << button.name << " beside a folder";
    device.ForgetTexts();
    Keys({"ok"});
    for (const auto& button : kButtons)
        EXPECT_EQ(brightPixels(button.centre), 0) << button.name << " in an empty folder";
    EXPECT_THAT(device.Texts(), testing::AllOf(Contains("This folder is empty"),
                                               Contains("Paste files here, or copy them here from a computer.")));
    // The hint must vanish with the empty folder, so only what is drawn after leaving it counts.
    device.ForgetTexts();
    Keys({"exit"});
    EXPECT_THAT(device.Texts(), Not(Contains("This folder is empty")));
    for (const auto& button : kButtons)
        EXPECT_GT(brightPixels(button.centre), 0) << button.name << " back beside the folder";
}

// Among the storages a new folder has nowhere to go, and a storage copied has nowhere to be pasted but into
// another storage.
TEST_F(FileManager, AmongTheStoragesNewFolderAndCopyAreGreyedUnlessACopyHasSomewhereToGo)
{
    // The same centre for copy as in kChangingButtons; the new folder button lies 56 pixels to its
    // left.
    constexpr POINT kNewFolder{492, 72}, kCopy{548, 72};
    Open();
    const auto bright = [&](POINT centre) { return qv::filemng_test::BrightPixels(device, centre); };
    EXPECT_GT(bright(kNewFolder), 0) << "on the flash disk";
    Keys({"exit"});
    EXPECT_EQ(bright(kNewFolder), 0);
    EXPECT_EQ(bright(kCopy), 0) << "the only storage";
    // Greyed as the others are, not drawn in a look of its own.
    const auto brightest = [&](POINT centre) {
        // BrightPixels only tells whether a pixel passes its threshold, so two greyed glyphs both
        // give 0 there. The largest sum of red, green and blue, at most 765, along the same cross
        // also shows whether one is drawn lighter than the other.
        int most = 0;
        for (int step = -14; step < 14; ++step) {
            for (const COLORREF pixel :
                 {device.Pixel(centre.x + step, centre.y), device.Pixel(centre.x, centre.y + step)})
                most = std::max(most, GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel));
        }
        return most;
    };
    EXPECT_LE(brightest(kNewFolder), brightest(kCopy)) << "new folder drawn brighter than the greyed copy";
    // Waiting for "Details" makes sure that the menu has been drawn; only then does a missing
    // "Copy" mean anything.
    Command(WM_PUB_POP_MENU, "Details");
    EXPECT_THAT(device.Texts(), Not(Contains("Copy")));
    Keys({"exit"});

    // The card is noticed some time after it is put in, so the log line is awaited first and then
    // the drawing that follows it.
    device.Set("card", "in");
    ASSERT_TRUE(device.WaitLog("OnExtStorageAttach"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_GT(bright(kCopy), 0) << "with a card to paste into";
    EXPECT_EQ(bright(kNewFolder), 0);
}

// Taking a file shows at once what was taken, and what to do with it.
TEST_F(FileManager, CopyAndCutSayWhatTheyTook)
{
    device.Put("NandFlash/A/song.txt", "la");
    Open();
    Keys({"ok"});
    Command(WM_FILMNG_CUT, "“song.txt” is cut");
    device.ForgetTexts();
    Keys({"exit"});
    // The list may still draw itself once more before the key is taken: what counts is what the bar says last.
    const std::vector<std::string> texts = device.Texts();
    // Searching from the end finds the last text that says "is cut". What lies between the end and
    // that point was drawn after it, and "Device" must be among it. Had the bar gone back to the
    // message, that stretch would hold no "Device".
    const auto lastCut = std::find_if(texts.rbegin(), texts.rend(),
                                      [](const std::string& text) { return text.find("is cut") != std::string::npos; });
    EXPECT_NE(std::find(texts.rbegin(), lastCut, "Device"), lastCut) << "the bar names the folder again";
    // The focus is on the folder that was just left, so the new copy is of A and takes the place
    // of the cut file.
    Command(WM_FILMNG_COPY, "“A” is copied");
}

// The bar's menu button and the menu key open one menu, for the row in focus and what has been taken.
TEST_F(FileManager, TheMenuButtonAndTheMenuKeyOfferTheSameCommands)
{
    constexpr POINT kMenuButton{772, 72};
    device.Put("NandFlash/A/notes.txt", "la");
    Open();
    Keys({"ok"});
    Command(WM_FILMNG_COPY);
    // Opens the menu in the given way, gathers its rows in the order they were drawn, and closes
    // it, so that the second way starts from the same screen as the first.
    const auto menuItems = [&](auto open) {
        device.ForgetTexts();
        open();
        EXPECT_TRUE(device.WaitWindow("CQV_PopMenuDlg"));
        EXPECT_TRUE(device.WaitIdle());
        // The menu's rows, without what the screen beneath drew again.
        static const std::set<std::string> kItems{"Open",  "Sort",         "Edit",       "Copy",   "Cut",
                                                  "Paste", "Delete",       "Delete all", "Rename", "Details",
                                                  "New",   "Up one level", "Exit"};
        std::vector<std::string> items;
        for (const std::string& text : device.Texts()) {
            if (kItems.contains(text))
                items.push_back(text);
        }
        Keys({"exit"});
        return items;
    };
    const auto byKey = menuItems([&] { device.Key("menu"); });
    const auto byButton = menuItems([&] { device.Tap(kMenuButton.x, kMenuButton.y); });
    // Two empty lists would be equal too, so this first makes sure that the menu was read. Paste
    // is among the rows because a file was copied.
    EXPECT_THAT(byKey, testing::IsSupersetOf({"Edit", "Paste", "Rename"}));
    EXPECT_EQ(byButton, byKey);
}

TEST_F(FileManager, TheOtherPaneProtectsItsFolderAndFollowsChanges)
{
    device.Put("NandFlash/A/one.txt", "1");
    device.Put("NandFlash/A/two.txt", "2");
    Open(2);
    // The right pane enters A, and the focus returns to the left one, where A is still the row in
    // focus.
    Keys({"right", "ok", "left"});
    Command(WM_PUB_FILE_DELETE, "Delete \u201CA\u201D for good?");
    // The question starts on No, so left moves to Yes before ok confirms.
    Keys({"left", "ok"});
    ASSERT_TRUE(device.WaitText("The other pane"));
    // The first ok closes the refusal, the second enters A, so that both panes now show the same
    // folder.
    Keys({"ok", "ok"});

    Command(WM_PUB_FILE_DELETE, "Delete \u201Cone.txt\u201D for good?");
    Keys({"left", "ok"});
    // The file goes first and the panes are drawn again after that, so the test waits for both
    // before it forgets the texts.
    ASSERT_TRUE(device.WaitUntil([&] { return !device.Exists("NandFlash/A/one.txt"); }));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    Keys({"right"});
    // Once for each pane: a count of one would mean that the pane without the focus had not
    // followed.
    EXPECT_THAT(device.Texts(), testing::AllOf(Contains("two.txt").Times(2), Not(Contains("one.txt"))));
}

// The picture browser asks for a reload after it deleted a picture; the user must not lose their place.
TEST_F(FileManager, AReloadRequestRefreshesBothPanesAndKeepsEachFocusedName)
{
    device.Put("NandFlash/A/a0/");
    device.Put("NandFlash/A/b1/");
    device.Put("NandFlash/A/b2/in-b2.txt", "2");
    device.Put("NandFlash/A/b3/in-b3.txt", "3");
    Open(2);
    // The left pane ends on b3, the fourth row of A, and the right pane on b2, the third.
    Keys({"ok", "down", "down", "down", "right", "ok", "down", "down", "left"});

    // Taken away behind the file manager's back, which moves each later row up by one. A pane that
    // kept its row number instead of its name would be wrong: the third row, b2 until now, is b3
    // after the reload.
    device.Remove("NandFlash/A/a0/");
    device.Post(kTitle, WM_PUB_REMOVE_ITEM);
    // Uncovering the file manager serves the request, as the return from the picture browser does.
    Command(WM_PUB_FILE_ATTRIBUTE);
    Keys({"ok"});
    EXPECT_THAT(device.Texts(), Not(Contains("a0")));

    Keys({"ok"});
    EXPECT_THAT(device.Texts(), Contains("in-b3.txt"));
    // Each folder holds a file named after it, so entering it proves which row had the focus.
    Keys({"right", "ok"});
    EXPECT_THAT(device.Texts(), Contains("in-b2.txt"));
}

TEST_F(FileManager, AStorageCanBeNeitherCutNorDeletedAndAFullDiskLosesNothing)
{
    // 1 << 20 is 1048576 bytes, far more than the 100000 that are left free below.
    device.Put("NandFlash/A/big.txt", std::string(1 << 20, 'x'));
    Open();
    Keys({"ok"});
    device.Set("flash-free", "100000");
    Command(WM_FILMNG_COPY);
    Command(WM_FILMNG_PASTE, "not enough free space");
    // A paste beside the original would use this name, so nothing half written may be left under
    // it.
    EXPECT_FALSE(device.Exists("NandFlash/A/Newbig.txt"));

    // Closes the message, then goes up from A to the flash disk and from there to the storages.
    Keys({"ok", "exit", "exit"});
    Command(WM_PUB_POP_MENU, "Format");
    const auto texts = device.Texts();
    for (const char* item : {"Cut", "Paste", "Delete", "Delete all", "Rename"})
        EXPECT_THAT(texts, Not(Contains(item)));
}

TEST_F(FileManager, AReadOnlyUsbDiskOffersOnlyCopyAndADeleteThatFailsSaysSo)
{
    // Where the model says so, the file manager only reads the USB disk: the second value is "may write".
    qv::SetIniValue(device, "HideNand/Sys/Config.ini", "OTG_FLAG", "1, 0, 10, 20");
    device.Put("USB Disk/docs/u.txt", "u");
    device.Put("Storage Card/x/a.txt", "a");
    Open();
    Keys({"exit"});
    device.ForgetTexts();
    device.Set("usb-disk", "in");
    ASSERT_TRUE(device.WaitText("A USB disk is connected."));
    Keys({"ok", "down", "ok"});
    // Something is taken before the menu opens, so a missing Paste is due to the disk and not to
    // an empty clipboard.
    Command(WM_FILMNG_COPY);
    Command(WM_PUB_POP_MENU, "Details");
    const auto texts = device.Texts();
    EXPECT_THAT(texts, Contains("Copy"));
    for (const char* item : {"Cut", "Paste", "Delete", "Delete all", "Rename", "New"})
        EXPECT_THAT(texts, Not(Contains(item)));

    // One exit closes the menu, the other leaves the USB disk for the list of storages.
    Keys({"exit", "exit"});
    device.ForgetTexts();
    device.Set("card", "read-only");
    ASSERT_TRUE(device.WaitText("Card"));
    Keys({"down", "ok", "ok"});
    Command(WM_FILMNG_DELETE_ALL, "Delete everything in \u201Cx\u201D for good?");
    Keys({"left", "ok"});
    ASSERT_TRUE(device.WaitText("It could not be deleted."));
    Keys({"ok"});
    // Both sides are checked: the file is still on the card, and the list shows it again after the
    // failure.
    EXPECT_TRUE(device.Exists("Storage Card/x/a.txt"));
    EXPECT_THAT(device.Texts(), Contains("a.txt"));
}

TEST_F(FileManager, FormatsTheCardAndLeavesItWhenItIsPulled)
{
    device.Put("Storage Card/old.txt", "old");
    Open();
    Keys({"exit"});
    device.ForgetTexts();
    device.Set("card", "in");
    ASSERT_TRUE(device.WaitText("Card"));
    Keys({"down"});
    Command(WM_FILMNG_FORMAT, "erases everything");
    // Here ok alone confirms, unlike the questions before deleting, which need left first.
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("Done."));
    EXPECT_FALSE(device.Exists("Storage Card/old.txt"));

    // The second ok enters the card, so that it is pulled while its own folder is shown. The pane
    // must then fall back to the storages, which the title "Device" tells.
    Keys({"ok", "ok"});
    device.ForgetTexts();
    device.Set("card", "out");
    EXPECT_TRUE(device.WaitText("Device"));
}

TEST_F(FileManager, InstallsAProgramThatCanBeUninstalledFromTheRoot)
{
    // The script inside the package supplies what is checked later: the question before installing
    // and the folder shown in the details.
    device.Put("NandFlash/A/maze.app",
               qv::desktop::MakeApp("PATCH_FLAG=0\nAPP_NAME=Maze\nRES_INSTALL_DIR=\\NandFlash\\Maze\\\n"
                                    "[LANG_DEFAULT]\nINST_PREV_MESSAGE=Sure?"));
    Open();
    Keys({"ok"});
    Command(WM_FILMNG_INSTALL_APP, "Sure?");
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("The app has been installed"));
    // After the message is closed, two exits lead to the storages. The flash disk is the only one,
    // so the row below it is the one for the installed programs.
    Keys({"ok", "exit", "exit", "down", "ok"});
    ASSERT_TRUE(device.WaitWindow("CQV_UserAppListDlg"));
    device.Post("CQV_UserAppListDlg", WM_PUB_FILE_ATTRIBUTE);
    ASSERT_TRUE(device.WaitText("\\NandFlash\\Maze\\")) << "the folder as the program names it";
    Keys({"ok"});

    device.Post("CQV_UserAppListDlg", WM_PUB_FILE_DELETE);
    ASSERT_TRUE(device.WaitText("Uninstall this app?"));
    Keys({"ok"});
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(device.Exists("HideNand/Sys/UserApp/Maze")) << "the question that loses the program starts on No";
    // The same question was drawn a moment ago, and without this the wait below could end before
    // the second box is there.
    device.ForgetTexts();
    device.Post("CQV_UserAppListDlg", WM_PUB_FILE_DELETE);
    ASSERT_TRUE(device.WaitText("Uninstall this app?"));
    Keys({"left", "ok"});
    ASSERT_TRUE(device.WaitText("has been uninstalled"));
    // The disk is checked under HideNand/Sys/UserApp, although the details name the folder as
    // \NandFlash\Maze\.
    EXPECT_FALSE(device.Exists("HideNand/Sys/UserApp/Maze"));
    Keys({"ok"});
    device.ForgetTexts();
    Keys({"exit"});
    // The list may still redraw as the box goes, so the list's own window tells that it has gone.
    EXPECT_TRUE(device.WaitText("Device"));
    EXPECT_TRUE(device.WaitUntil([&] {
        return std::ranges::none_of(device.Windows(),
                                    [](const auto& window) { return window.title == "CQV_UserAppListDlg"; });
    }));
}

TEST_F(FileManager, APatchQuestionGetsItsTwoVersionsAndIsNoFormatOtherwise)
{
    // Only the first two %d are filled, with the two numbers of NEW_VERSION in their order. The
    // rest, "100% %s%n %d", has no values to go with it and must come out letter for letter.
    device.Put("NandFlash/A/fix.pch",
               qv::desktop::MakeApp("PATCH_FLAG=2\nNEW_VERSION=99999999,99999998\n[LANG_DEFAULT]\n"
                                    "APUPGRADE_PREV_MESSAGE=To %d and %d, 100% %s%n %d?"));
    Open();
    Keys({"ok"});
    Command(WM_FILMNG_INSTALL_PATCH, "To 99999999 and 99999998, 100% %s%n %d?");
    // Declines the patch; the file manager must still be there afterwards.
    Keys({"exit"});
    EXPECT_TRUE(device.WaitWindow(kTitle));
}

} // namespace
