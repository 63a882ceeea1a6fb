// The picture browser on a whole device: pictures made at test time, keys in, texts, files and log out.
#include "apppub/pub/hardware/device_types.h"
#include "apppub/pub/messages.h"
#include "apppub/pub/pub_constants.h"
#include "core/state/messages.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "pictures/messages.h"
#include "platform/text/format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kProgram = "\\HideNand\\Sys\\App\\QV_PicBrowser.exe";
constexpr std::string_view kViewer = "CQV_PicOsdBrowserDlg";
constexpr std::string_view kFolder = "NandFlash/Pictures/Holiday";
/// The viewer's timer of every UI_UPDATE_TIME.
constexpr WPARAM kViewerUpdateTimer = 100;
/// The middle of the settings' three buttons.
constexpr POINT kOkButton{400, 444};
/// In the frame's title bar.
constexpr POINT kVolumeButton{655, 23};

class Browser : public ::testing::Test {
protected:
    /// A small picture of each of three formats, made in this order.
    void PutPictures(std::string_view folder = kFolder,
                     std::initializer_list<const char*> names = {"a.png", "b.jpg", "c.bmp"})
    {
        device.Put(std::string(folder) + "/");
        for (const char* name : names) {
            const std::string command = qv::Format(
                "ffmpeg -v error -y -f lavfi -i testsrc=size=96x64 -frames:v 1 '%s/%s'", device.HostPath(folder), name);
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
    }

    void StartDesktop()
    {
        device.Start();
        ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
        ASSERT_TRUE(device.WaitIdle());
    }

    void OpenList()
    {
        device.Launch(kProgram);
        ASSERT_TRUE(device.WaitWindow("CQV_PicListDlg"));
        ASSERT_TRUE(device.WaitIdle());
    }

    /// Answers yes to the question that a delete asks, which starts on no.
    void ConfirmDelete()
    {
        ASSERT_TRUE(device.WaitText("for good?"));
        ASSERT_TRUE(device.WaitIdle());
        device.Key("left");
        device.Key("ok");
    }

    /// A song plays on in the background, behind the player's screens, which have gone.
    void StartDesktopWithMusicBehind()
    {
        device.Put("NandFlash/Music/");
        const std::string song = qv::Format("ffmpeg -v error -f lavfi -i sine=d=60 -c:a libmp3lame -b:a 32k '%s'",
                                            device.HostPath("NandFlash/Music/a.mp3"));
        ASSERT_EQ(std::system(song.c_str()), 0);
        StartDesktop();
        device.Launch("\\HideNand\\Sys\\App\\QV_AudioPlayer.exe", "\\NandFlash\\Music\\a.mp3");
        ASSERT_TRUE(device.WaitLog("Play \\NandFlash\\Music\\a.mp3"));
        ASSERT_TRUE(device.WaitUntil([&] {
            device.Key("exit");
            if (!device.WaitIdle())
                return false;
            for (const auto& window : device.Windows())
                if (window.shown && window.program == "QV_AudioPlayer.exe")
                    return false;
            return true;
        }));
    }

    void View(std::string_view devicePath)
    {
        device.ForgetTexts();
        device.Launch(kProgram, devicePath);
        ASSERT_TRUE(device.WaitWindow(kViewer));
        ASSERT_TRUE(device.WaitIdle());
    }

    bool ViewerIsOpen()
    {
        for (const auto& window : device.Windows())
            if (window.title == kViewer)
                return true;
        return false;
    }

    /// As the screen is turned now: read from the width in the header of a screenshot.
    int ScreenWidth()
    {
        const std::string shot = device.HostPath("screen.png");
        device.Shot(shot);
        std::ifstream file(shot, std::ios::binary);
        constexpr std::streamoff kWidthAt = 16;
        std::array<unsigned char, 4> width{};
        file.seekg(kWidthAt);
        file.read(reinterpret_cast<char*>(width.data()), width.size());
        return width[0] << 24 | width[1] << 16 | width[2] << 8 | width[3];
    }

    qv::Device device{{.start = false}};
};

} // namespace

TEST_F(Browser, OpensTheViewerOnTheNamedPictureAndStepsAroundTheFolder)
{
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    EXPECT_TRUE(device.WaitText("2 / 3"));
    for (const char* expected : {"3 / 3", "1 / 3"}) {
        device.Key("down");
        EXPECT_TRUE(device.WaitText(expected));
    }
    device.Key("up");
    EXPECT_TRUE(device.WaitText("3 / 3"));

    // A step shows the console, which the first exit takes away.
    device.Key("exit");
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("Leave CQV_PicBrowserApp"));
    EXPECT_NE(device.Read("HideNand/Sys/Set/PicBrwSet.ini").find("Holiday\\c.bmp"), std::string::npos);
}

TEST_F(Browser, ThePicturesDetailsAreSetOutAsTheFileManagersAre)
{
    // A blank line follows each line, the name and the size as in the file manager's details, and the
    // picture's own lines too; the texts are read with a blank for each line break.
    const auto details = [&](const std::string& window) {
        device.ForgetTexts();
        device.Post(window, WM_PUB_FILE_ATTRIBUTE);
        EXPECT_TRUE(device.WaitText("Created: "));
        for (const std::string& text : device.Texts())
            if (text.find("Created: ") != std::string::npos)
                return text;
        return std::string();
    };
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\a.png");
    ASSERT_TRUE(device.WaitText("1 / 3"));
    EXPECT_THAT(details(std::string(kViewer)),
                testing::MatchesRegex(R"(File: .*a\.png  Size: .*  Created: .*  Type: png File  Dimensions: 96 x 64)"));
    device.Key("ok");
    device.Key("exit");
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("Leave CQV_PicBrowserApp"));

    OpenList();
    EXPECT_THAT(details("CQV_PicListDlg"),
                testing::MatchesRegex(R"(Folder: .*  Created: .*|File: .*  Size: .*  Created: .*)"));
}

TEST_F(Browser, APathToAFileThatIsNoPictureOpensTheFirstAndAFolderWithoutPicturesNone)
{
    PutPictures();
    device.Put("NandFlash/Pictures/Holiday/notes.txt", "text");
    device.Put("NandFlash/Pictures/Empty/notes.txt", "text");
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\notes.txt");
    EXPECT_TRUE(device.WaitText("1 / 3"));
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("Leave CQV_PicBrowserApp"));

    device.Launch(kProgram, "\\NandFlash\\Pictures\\Empty\\notes.txt");
    ASSERT_TRUE(device.WaitUntil([&] {
        const std::string log = device.Log();
        return log.find("Leave CQV_PicBrowserApp") != log.rfind("Leave CQV_PicBrowserApp");
    }));
    EXPECT_FALSE(ViewerIsOpen());
}

TEST_F(Browser, DeletingThePicturesOneByOneEndsWithNoFileAndTheViewerCloses)
{
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\c.bmp");
    ASSERT_TRUE(device.WaitText("3 / 3"));
    // Each question names the picture shown.
    for (const auto& [name, left] : {std::pair{"c.bmp", "2 / 2"}, std::pair{"b.jpg", "1 / 1"}}) {
        device.Post(std::string(kViewer), WM_PICVIEW_DELETE);
        ASSERT_TRUE(device.WaitText(std::string("Delete \u201C") + name + "\u201D for good?"));
        ASSERT_TRUE(device.WaitIdle());
        device.Key("left");
        device.Key("ok");
        // The last one goes, and the one before it is shown.
        EXPECT_TRUE(device.WaitText(left));
    }
    EXPECT_FALSE(device.Exists(std::string(kFolder) + "/c.bmp"));
    EXPECT_FALSE(device.Exists(std::string(kFolder) + "/b.jpg"));

    device.Post(std::string(kViewer), WM_PICVIEW_DELETE);
    ASSERT_NO_FATAL_FAILURE(ConfirmDelete());
    ASSERT_TRUE(device.WaitText("no more pictures"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("Leave CQV_PicBrowserApp"));
    EXPECT_FALSE(device.Exists(std::string(kFolder) + "/a.png"));
}

TEST_F(Browser, WithOnePictureLeftTheStepButtonsAreDrawnDisabledAndNeitherATapNorAKeyStepsOrReloads)
{
    constexpr POINT kPrevButton{260, 444};
    constexpr POINT kNextGlyph{394, 444};
    qv::SetIniValue(device, "HideNand/Sys/UI/Dark/PublicUI.ini", "OSD", "CONSOLE_HIDE_CD", "120000");
    PutPictures(kFolder, {"a.png", "b.jpg"});
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    ASSERT_TRUE(device.WaitText("2 / 2"));
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF enabled = device.Pixel(kNextGlyph.x, kNextGlyph.y);

    device.Post(std::string(kViewer), WM_PICVIEW_DELETE);
    ASSERT_NO_FATAL_FAILURE(ConfirmDelete());
    ASSERT_TRUE(device.WaitText("1 / 1"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(device.Pixel(kNextGlyph.x, kNextGlyph.y), enabled);
    const int loads = device.LogCount("LoadPicAndShow:");
    device.Tap(kNextGlyph.x, kNextGlyph.y);
    device.Tap(kPrevButton.x, kPrevButton.y);
    device.Key("down");
    device.Key("up");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.LogCount("LoadPicAndShow:"), loads);
    EXPECT_TRUE(ViewerIsOpen());
}

TEST_F(Browser, TheListDecodesEveryThumbnailOnceAndMarksTheFileItCannotShow)
{
    PutPictures("NandFlash/Pictures");
    device.Put("NandFlash/Pictures/broken.jpg", "not a picture");
    StartDesktop();
    device.Launch(kProgram);
    ASSERT_TRUE(device.WaitWindow("CQV_PicListDlg"));
    ASSERT_TRUE(device.WaitLog("Not support file"));
    ASSERT_TRUE(device.WaitIdle());
    const std::string log = device.Log();
    for (const char* name : {"a.png", "b.jpg", "c.bmp"})
        EXPECT_EQ(log.find(qv::Format("Not support file(%s", name)), std::string::npos);
    EXPECT_NE(log.find("broken.jpg)"), std::string::npos);
}

TEST_F(Browser, TheSlideShowSettingsKeepTheirDirectionsTrueToTheEffectAndCancelChangesNothing)
{
    PutPictures("NandFlash/Pictures");
    StartDesktop();
    ASSERT_NO_FATAL_FAILURE(OpenList());

    // The factory's random effect; the next one is the fade, which has a single direction.
    device.Post("CQV_PicListDlg", WM_PICLST_SETTING);
    ASSERT_TRUE(device.WaitWindow("CQV_PicSettingDlg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("right");
    device.Key("exit");
    ASSERT_TRUE(device.WaitWindow("CQV_PicListDlg"));

    device.Post("CQV_PicListDlg", WM_PICLST_SETTING);
    ASSERT_TRUE(device.WaitWindow("CQV_PicSettingDlg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("right");
    device.Tap(kOkButton.x, kOkButton.y);
    ASSERT_TRUE(device.WaitWindow("CQV_PicListDlg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Post("CQV_PicListDlg", WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitLog("Leave CQV_PicBrowserApp"));
    const std::string settings = device.Read("HideNand/Sys/Set/PicBrwSet.ini");
    EXPECT_NE(settings.find("SLIDE_PARAM=0,16,1"), std::string::npos) << settings;
}

TEST_F(Browser, OnTheSlideShowSettingsLeftAndRightLeaveTheFocusOnItsButton)
{
    PutPictures("NandFlash/Pictures");
    StartDesktop();
    ASSERT_NO_FATAL_FAILURE(OpenList());
    device.Post("CQV_PicListDlg", WM_PICLST_SETTING);
    ASSERT_TRUE(device.WaitWindow("CQV_PicSettingDlg"));
    ASSERT_TRUE(device.WaitIdle());
    // The effect becomes the fade; up from the first selector reaches the cancel button, which left and
    // right do not leave, so that OK presses it.
    for (const char* key : {"right", "up", "left", "left", "right", "left", "ok"})
        device.Key(key);
    ASSERT_TRUE(device.WaitWindow("CQV_PicListDlg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Post("CQV_PicListDlg", WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitLog("Leave CQV_PicBrowserApp"));
    const std::string settings = device.Read("HideNand/Sys/Set/PicBrwSet.ini");
    EXPECT_EQ(settings.find("SLIDE_PARAM=0,16"), std::string::npos) << settings;
}

TEST_F(Browser, TheWallpaperButtonOffersTheThreeWaysAlone)
{
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\c.bmp");
    ASSERT_TRUE(device.WaitText("3 / 3"));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Post(std::string(kViewer), WM_PICVIEW_WALLPAPER);
    EXPECT_TRUE(device.WaitText("Fill the screen"));
    ASSERT_TRUE(device.WaitIdle());
    const auto texts = device.Texts();
    EXPECT_EQ(std::ranges::count(texts, std::string("Use as wallpaper")), 0) << "not the whole menu";
}

TEST_F(Browser, APictureDeletedInTheViewerLeavesTheListInStepWithTheFolder)
{
    PutPictures();
    device.Put("HideNand/Sys/Set/PicBrwSet.ini",
               "[APP_SETTING]\nSORT_TYPE=1\nLAST_LIST_DIR=\\NandFlash\\Pictures\\Holiday\\\n");
    StartDesktop();
    ASSERT_NO_FATAL_FAILURE(OpenList());
    device.Key("ok");
    ASSERT_TRUE(device.WaitWindow(kViewer));
    ASSERT_TRUE(device.WaitIdle());
    device.Post(std::string(kViewer), WM_PICVIEW_DELETE);
    ASSERT_NO_FATAL_FAILURE(ConfirmDelete());
    ASSERT_TRUE(device.WaitText("1 / 2"));
    device.Post(std::string(kViewer), WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitWindow("CQV_PicListDlg"));
    ASSERT_TRUE(device.WaitIdle());

    // The list now focuses the second picture, and deletes that one and no other.
    device.Post("CQV_PicListDlg", WM_PUB_FILE_DELETE);
    ASSERT_NO_FATAL_FAILURE(ConfirmDelete());
    ASSERT_TRUE(device.WaitUntil([&] { return !device.Exists(std::string(kFolder) + "/b.jpg"); }));
    EXPECT_FALSE(device.Exists(std::string(kFolder) + "/a.png"));
    EXPECT_TRUE(device.Exists(std::string(kFolder) + "/c.bmp"));
}

TEST_F(Browser, LastAccessReopensThePictureViewedLastAndFallsBackToTheListWhenItIsGone)
{
    PutPictures();
    device.Put("HideNand/Sys/Set/PicBrwSet.ini", "[APP_SETTING]\nSORT_TYPE=1\n"
                                                 "LAST_PLAY_PATH=\\NandFlash\\Pictures\\Holiday\\b.jpg\n");
    StartDesktop();
    View("LAST_ACCESS");
    EXPECT_TRUE(device.WaitText("2 / 3"));
    EXPECT_TRUE(device.WaitLog("PlayLastPath"));
    device.Post(std::string(kViewer), WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitWindow("CQV_PicListDlg"));
    device.Post("CQV_PicListDlg", WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitLog("Leave CQV_PicBrowserApp"));

    device.Remove(std::string(kFolder) + "/b.jpg");
    device.ForgetTexts();
    device.Launch(kProgram, "LAST_ACCESS");
    ASSERT_TRUE(device.WaitWindow("CQV_PicListDlg"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_FALSE(ViewerIsOpen());
}

TEST_F(Browser, TheConsoleGoesAtTheTickThatReachesItsTime)
{
    // The timer's own period is a minute, so only the ticks posted here count (the last wait is well within
    // the timer's first tick); the console stays two of them.
    constexpr POINT kConsole{20, 444};
    constexpr int kWellWithinAPeriodMs = 10'000;
    qv::SetIniValue(device, "HideNand/Sys/Config.ini", "APP_CONFIG", "UI_UPDATE_TIME", "60000");
    qv::SetIniValue(device, "HideNand/Sys/UI/Dark/PublicUI.ini", "OSD", "CONSOLE_HIDE_CD", "120000");
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    ASSERT_TRUE(device.WaitText("2 / 3"));
    const COLORREF ground = device.Pixel(kConsole.x, kConsole.y);
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_NE(device.Pixel(kConsole.x, kConsole.y), ground);

    device.Post(std::string(kViewer), WM_TIMER, kViewerUpdateTimer);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(device.Pixel(kConsole.x, kConsole.y), ground) << "a minute is left";
    device.Post(std::string(kViewer), WM_TIMER, kViewerUpdateTimer);
    EXPECT_TRUE(device.WaitUntil([&] { return device.Pixel(kConsole.x, kConsole.y) == ground; }, kWellWithinAPeriodMs));
}

TEST_F(Browser, TheMenuKeyTakesTheKeysToTheConsolesButtons)
{
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\c.bmp");
    ASSERT_TRUE(device.WaitText("3 / 3"));
    // From the menu button over the dimmed music button to "previous", which the OK key presses.
    device.Key("menu");
    device.Key("right");
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("2 / 3"));
    EXPECT_EQ(device.Log().find("Cur : \\NandFlash\\Pictures\\Holiday\\a.png"), std::string::npos)
        << "the arrow moved the focus, not the picture";
}

// A box over the console takes the keys, and a step takes the console away while the picture changes; once
// either is over, the button that had the keys has them again, and shows it.
TEST_F(Browser, AfterABoxOrAStepTheKeysAreBackWithTheButtonThatHadThem)
{
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    ASSERT_TRUE(device.WaitText("2 / 3"));
    // The top edges of the menu button, which the menu key focuses, and of the wallpaper button, which it does not.
    const auto menuEdge = [&] { return device.Pixel(50, 418); };
    const auto wallpaperEdge = [&] { return device.Pixel(680, 418); };
    const struct {
        const char* what;
        UINT command;
        const char* text;
        const char* previous;
    } boxes[] = {
        {"the question before a delete, answered no", WM_PICVIEW_DELETE, "for good?", "1 / 3"},
        {"the details", WM_PUB_FILE_ATTRIBUTE, "Dimensions:", "3 / 3"},
    };
    device.Key("menu");
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.what);
        ASSERT_TRUE(device.WaitIdle());
        ASSERT_NE(menuEdge(), wallpaperEdge());
        device.Post(std::string(kViewer), box.command);
        ASSERT_TRUE(device.WaitText(box.text));
        ASSERT_TRUE(device.WaitIdle());
        device.Key("ok");
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_NE(menuEdge(), wallpaperEdge()) << "the menu button shows its focus again";
        // Over the dimmed music button to "previous", which OK presses; an arrow with no focus turns the picture.
        device.ForgetTexts();
        device.Key("right");
        device.Key("ok");
        ASSERT_TRUE(device.WaitText(box.previous));
        // Back to the menu button from the one that stepped.
        device.Key("left");
    }
}

// The skin lets the keys focus the console's buttons, and the menu key moves that focus; the buttons that
// stand for the menu must still open it, by touch and by OK.
TEST_F(Browser, EveryMenuButtonOpensTheMenuWhileTheKeysCanFocusTheConsole)
{
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    ASSERT_TRUE(device.WaitText("2 / 3"));
    // The menu key first shows the console and takes the focus to its first button, the menu button.
    struct Way {
        const char* what;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"OK on the focused menu button", [&] { device.Key("ok"); }},
        {"the console's menu button", [&] { device.Tap(50, 444); }},
        {"the icon bar's menu button", [&] { device.Tap(772, 72); }},
        {"the console's settings button", [&] { device.Tap(750, 444); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // Shows the console whether it is shown, hidden or focused.
        device.Key("menu");
        ASSERT_TRUE(device.WaitIdle());
        device.ForgetTexts();
        way.open();
        EXPECT_TRUE(device.WaitText("Use as wallpaper"));
        ASSERT_TRUE(device.WaitIdle());
        const auto texts = device.Texts();
        EXPECT_EQ(std::ranges::count(texts, "Slide show"), 0) << "the slide show started";
        device.Key("exit");
        ASSERT_TRUE(device.WaitIdle());
        ASSERT_TRUE(ViewerIsOpen());
    }
}

TEST_F(Browser, TheSlidersOpenTheMenuAtTheSlideShowAndAMenuAloneShowsAFocus)
{
    PutPictures();
    device.Put("HideNand/Sys/Set/PicBrwSet.ini", "[APP_SETTING]\r\nSORT_TYPE=1\r\nSLIDE_PARAM=15, 20, 1\r\n");
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    ASSERT_TRUE(device.WaitText("2 / 3"));
    // Where the settings and the wallpaper buttons show a focus frame, and a point of the picture below the
    // menus.
    const auto settingsEdge = [&] { return device.Pixel(750, 418); };
    const auto wallpaperEdge = [&] { return device.Pixel(680, 418); };
    constexpr POINT kBelowShortMenu{600, 250};
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF picture = device.Pixel(kBelowShortMenu.x, kBelowShortMenu.y);

    device.ForgetTexts();
    device.Tap(750, 444);
    ASSERT_TRUE(device.WaitText("Transition"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(settingsEdge(), wallpaperEdge()) << "the tapped button shows no focus beside the menu's";
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("Fade")) << "OK opens the focused item: the transitions";
    // A touch beside the menu closes it.
    device.Tap(200, 200);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(settingsEdge(), wallpaperEdge()) << "the tapped button has the keys back";

    device.ForgetTexts();
    device.Tap(680, 444);
    ASSERT_TRUE(device.WaitText("Stretch"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(kBelowShortMenu.x, kBelowShortMenu.y), picture) << "the three ways, and no band below";
}

TEST_F(Browser, ATvShowsTheNextPictureAndTheExitKeyLeavesTheTvBeforeTheViewer)
{
    PutPictures();
    StartDesktop();
    device.Set("tv", "in");
    View("\\NandFlash\\Pictures\\Holiday\\c.bmp");
    ASSERT_TRUE(device.WaitText("3 / 3"));

    device.Post(std::string(kViewer), WM_PICVIEW_TVOUT, CTL_NOTIFY_CHANGED, TVOUT_HDMI_50);
    EXPECT_TRUE(device.WaitText("Plug in the HDMI cable first."));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");

    device.ForgetTexts();
    device.Post(std::string(kViewer), WM_PICVIEW_TVOUT, CTL_NOTIFY_CHANGED, TVOUT_CVBS_PAL);
    ASSERT_TRUE(device.WaitLog("TV out type as 1"));
    EXPECT_TRUE(device.WaitText("1 / 3"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("TV out type as 0"));
    EXPECT_EQ(device.Log().find("Leave CQV_PicBrowserApp"), std::string::npos);
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_PicBrowserApp"));
}

TEST_F(Browser, FromTheCameraThePicturesFollowTheirTimesAndTheCameraClosesTheViewer)
{
    // By name a, b, c; by the time they were made c, a, b.
    PutPictures(kFolder, {"c.bmp", "a.png", "b.jpg"});
    StartDesktop();
    device.Launch(device.Install("PicCameraStandIn.exe"));
    ASSERT_TRUE(device.WaitUntil([&] {
        for (const auto& window : device.Windows())
            if (window.title == "CQV_CameraDlg")
                return true;
        return false;
    }));
    View("\\NandFlash\\Pictures\\Holiday\\c.bmp");
    EXPECT_TRUE(device.WaitText("1 / 3"));

    device.Post(std::string(kViewer), WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitLog("Leave CQV_PicBrowserApp"));
    EXPECT_FALSE(ViewerIsOpen());
}

TEST_F(Browser, ADoubleTapZoomsToTheClosestViewAndBack)
{
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    ASSERT_TRUE(device.WaitText("2 / 3"));
    const auto doubleTaps = [&] {
        const std::string log = device.Log();
        int count = 0;
        for (auto at = log.find("WM_LBUTTONDBLCLK"); at != std::string::npos; at = log.find("WM_LBUTTONDBLCLK", at + 1))
            ++count;
        return count;
    };

    device.Tap(400, 240);
    device.Tap(400, 240);
    ASSERT_TRUE(device.WaitLog("ZOOM = 49"));
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(400, 240);
    device.Tap(400, 240);
    EXPECT_TRUE(device.WaitUntil([&] { return doubleTaps() == 2; }));
}

TEST_F(Browser, ATapThatHidesTheConsoleCancelsTheOneThatWaitedForASecond)
{
    // The wait for a second tap never ends by itself here: only the tick posted below ends it.
    constexpr POINT kConsole{20, 444};
    constexpr WPARAM kTapTimer = 103;
    qv::SetIniValue(device, "HideNand/Sys/UI/Dark/CoreUI.ini", "GESTURE", "DBLCLK_DELAY_MS", "0, 600000");
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    ASSERT_TRUE(device.WaitText("2 / 3"));
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF ground = device.Pixel(kConsole.x, kConsole.y);

    // A tap on the picture waits for a second; meanwhile OK brings the console, and a tap beside it takes it away.
    device.Tap(400, 240);
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_NE(device.Pixel(kConsole.x, kConsole.y), ground);
    device.Tap(400, 240);
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_EQ(device.Pixel(kConsole.x, kConsole.y), ground);

    device.Post(std::string(kViewer), WM_TIMER, kTapTimer);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(kConsole.x, kConsole.y), ground) << "the first tap brought the console back";
}

TEST_F(Browser, TheConsoleTellsWhatGoesOnAndTakesTheZoomAndTheVolume)
{
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    for (const char* told : {"2 / 3", "96 x 64", "b.jpg", "Stopped", "Zoom 100%"})
        EXPECT_TRUE(device.WaitText(told)) << told;
    device.Post(std::string(kViewer), WM_PICVIEW_PLAY);
    EXPECT_TRUE(device.WaitText("Slide show"));
    device.Post(std::string(kViewer), WM_PICVIEW_STOP);
    EXPECT_TRUE(device.WaitText("Stopped"));

    // The end of the zoom bar is the closest view, and the bar says how close.
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Tap(638, 384);
    EXPECT_TRUE(device.WaitLog("ZOOM = 49"));
    EXPECT_TRUE(device.WaitText("Zoom 590%"));

    // The frame's volume button brings the volume up in the console, where the keys set it: a dialog of
    // its own would lie under the picture.
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(kVolumeButton.x, kVolumeButton.y);
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Key("volume-up");
    EXPECT_TRUE(device.WaitText("19"));
    ASSERT_TRUE(device.WaitIdle());
    for (const auto& window : device.Windows())
        EXPECT_NE(window.title, "CQV_VolumeDlg");
}

// The volume bar over the console holds the keys while it shows: it wears the one focus mark, the keys that it
// has no use for turn no picture under it, and OK, exit or the menu key puts it away and gives the button its
// keys back.
TEST_F(Browser, TheVolumeBarHoldsTheKeysUntilOkExitOrMenuGivesThemBackToTheButton)
{
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    ASSERT_TRUE(device.WaitText("2 / 3"));
    device.Key("menu");
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_THAT(device.FocusMarks(), testing::ElementsAre("button"));
    int volume = 18;
    for (const char* away : {"ok", "exit", "menu"}) {
        SCOPED_TRACE(away);
        device.Tap(kVolumeButton.x, kVolumeButton.y);
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_THAT(device.FocusMarks(), testing::ElementsAre("volume bar"));
        device.ForgetTexts();
        for (const char* key : {"up", "down"})
            device.Key(key);
        device.Key("right");
        ASSERT_TRUE(device.WaitIdle());
        const auto texts = device.Texts();
        for (const char* other : {"1 / 3", "3 / 3"})
            EXPECT_THAT(texts, testing::Not(testing::Contains(other))) << "the picture stayed";
        EXPECT_THAT(texts, testing::Contains(std::to_string(++volume))) << "right set the volume";
        device.Key(away);
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_THAT(device.FocusMarks(), testing::ElementsAre("button"))
            << "the bar has gone, and the menu button has the keys";
    }

    // With the keys on no button, an arrow would turn the picture but for the bar.
    device.Key("menu");
    device.Tap(kVolumeButton.x, kVolumeButton.y);
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Key("up");
    device.Key("right");
    ASSERT_TRUE(device.WaitText(std::to_string(++volume)));
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains("1 / 3")));
}

TEST_F(Browser, ASlideShowGoesOnToTheNextPicturesThroughEachTransition)
{
    PutPictures();
    StartDesktop();
    const auto times = [&](std::string_view part) {
        const std::string log = device.Log();
        int count = 0;
        for (auto at = log.find(part); at != std::string::npos; at = log.find(part, at + 1))
            ++count;
        return count;
    };
    // Fade, fly-in and zoom, each while the worker decodes the picture after the next.
    int shows = 0;
    for (const int effect : {0, 3, 10}) {
        SCOPED_TRACE(effect);
        device.Put("HideNand/Sys/Set/PicBrwSet.ini",
                   qv::Format("[APP_SETTING]\nSORT_TYPE=1\nSLIDE_PARAM=%d,19,1\nSTAY_TIME_ID=0\n", effect));
        View("\\NandFlash\\Pictures\\Holiday\\a.png");
        device.Post(std::string(kViewer), WM_PICVIEW_PLAY);
        // The first picture and the two after it.
        const std::string slide = qv::Format("ShowPicSlide: SlideID=%d,", effect);
        EXPECT_TRUE(device.WaitUntil([&] { return times(slide) >= 3; }));
        device.Post(std::string(kViewer), WM_PUB_CLOSE_WND);
        ASSERT_TRUE(device.WaitUntil([&] { return times("Leave CQV_PicBrowserApp") == shows + 1; }));
        ++shows;
    }
}

TEST_F(Browser, ASkinThatShowsPicturesUprightTurnsTheScreenForTheViewerAndBack)
{
    PutPictures();
    for (const char* skin : {"Dark", "Light"}) {
        const std::string path = qv::Format("HideNand/Sys/UI/%s/PicBrwUI.ini", skin);
        // Turned by the program: the driver turns the console's overlay with the screen.
        qv::SetIniValue(device, path, "ROTATE_MODE", "1, 3");
    }
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    EXPECT_EQ(ScreenWidth(), 480);
    ASSERT_TRUE(device.WaitText("2 / 3"));
    device.Tap(240, 400);
    EXPECT_TRUE(device.WaitLog("SetOsdParam: To set as 1")) << "the console is announced as a turned overlay";
    ASSERT_TRUE(device.WaitIdle());

    // The first exit may only take the console away.
    device.Key("exit");
    ASSERT_TRUE(device.WaitIdle());
    if (ViewerIsOpen())
        device.Key("exit");
    ASSERT_TRUE(device.WaitLog("Leave CQV_PicBrowserApp"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(ScreenWidth(), 800);
}

TEST_F(Browser, TheMusicButtonPausesAndResumesTheMusicPlayerAndTheIconTellsWhichItDoes)
{
    PutPictures();
    ASSERT_NO_FATAL_FAILURE(StartDesktopWithMusicBehind());

    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    ASSERT_TRUE(device.WaitText("2 / 3"));
    // The keys move from the menu button to the music button, which is not dimmed while music plays.
    device.Key("menu");
    device.Key("right");
    EXPECT_TRUE(device.WaitText("Music playing"));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("CQV_AudioPlayerDlg::To Pause!"));
    EXPECT_TRUE(device.WaitText("Music paused"));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("CQV_AudioPlayerDlg::To Resume!"));
    EXPECT_TRUE(device.WaitText("Music playing"));
}

TEST_F(Browser, WhileMusicPlaysTheListsDeleteCommandStillDeletesAPicture)
{
    PutPictures();
    device.Put("HideNand/Sys/Set/PicBrwSet.ini",
               "[APP_SETTING]\nSORT_TYPE=1\nLAST_LIST_DIR=\\NandFlash\\Pictures\\Holiday\\\n");
    ASSERT_NO_FATAL_FAILURE(StartDesktopWithMusicBehind());

    // The menu leaves the entry out while music plays; a skin's delete button still reaches the command.
    device.ForgetTexts();
    ASSERT_NO_FATAL_FAILURE(OpenList());
    device.Post("CQV_PicListDlg", WM_PUB_FILE_DELETE);
    ASSERT_NO_FATAL_FAILURE(ConfirmDelete());
    ASSERT_TRUE(device.WaitUntil([&] { return !device.Exists(std::string(kFolder) + "/a.png"); }));
    EXPECT_TRUE(device.Exists(std::string(kFolder) + "/b.jpg"));
}

TEST_F(Browser, AFileThatIsNoPictureSaysSoAndOneTooLargeLeavesOnlyTheBackground)
{
    PutPictures(kFolder, {"a.png"});
    constexpr std::size_t kNineMegabytes = 9 << 20;
    device.Put(std::string(kFolder) + "/b.jpg", std::string(kNineMegabytes, 'x'));
    device.Put(std::string(kFolder) + "/c.png", "no picture at all");
    StartDesktop();

    View("\\NandFlash\\Pictures\\Holiday\\c.png");
    EXPECT_TRUE(device.WaitText("This picture cannot be shown."));

    device.ForgetTexts();
    device.Key("up");
    ASSERT_TRUE(device.WaitLog("Not support file \\NandFlash\\Pictures\\Holiday\\b.jpg"));
    ASSERT_TRUE(device.WaitText("2 / 3"));
    ASSERT_TRUE(device.WaitIdle());
    for (const std::string& text : device.Texts())
        EXPECT_EQ(text.find("cannot be shown"), std::string::npos) << "nothing but the background";
}

TEST_F(Browser, TheQuestionAboutTheComputerGoesWhenTheCableIsPulledAndTheViewerStays)
{
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    ASSERT_TRUE(device.WaitText("2 / 3"));
    device.Set("usb", "pc");
    ASSERT_TRUE(device.WaitText("Connect to the computer?"));
    device.Set("usb", "out");
    EXPECT_TRUE(device.WaitLog("CQV_UsbAttach::End by"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(ViewerIsOpen());
    EXPECT_EQ(device.Get("usb-function"), "0");
}

/// A layout in which the viewer can ask no question, and whether it then shows the alarm.
struct NoQuestionLayout {
    const char* key;
    bool showsAlarm;
};

class BrowserAsksNothing : public Browser, public ::testing::WithParamInterface<NoQuestionLayout> {};

TEST_P(BrowserAsksNothing, TheComputerGetsNoConnectionAndAnAlarmRingsOnlyWithItsBox)
{
    const NoQuestionLayout layout = GetParam();
    qv::SetIniValue(device, "HideNand/Sys/UI/Dark/PublicUI.ini", layout.key, "1");
    PutPictures();
    StartDesktop();
    View("\\NandFlash\\Pictures\\Holiday\\b.jpg");
    ASSERT_TRUE(device.WaitText("2 / 3"));

    constexpr WPARAM kFiveToEight = 7 << 8 | 55;
    device.Post(std::string(kViewer), WM_PUB_POP_PUB_DLG, kFiveToEight, PUB_DLG_ALARM);
    if (layout.showsAlarm) {
        ASSERT_TRUE(device.WaitText("07:55"));
    }
    device.Set("usb", "pc");
    // Off: the value of the driver's call for a computer that is refused.
    ASSERT_TRUE(device.WaitLog("EnableUSBFunction: To set as 2"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Get("usb-function"), "0");
    EXPECT_TRUE(ViewerIsOpen());
    const std::string log = device.Log();
    EXPECT_EQ(log.find("CQV_WavSoundPlay::PlayFromFile") != std::string::npos, layout.showsAlarm)
        << "a tone rings only with a box that can stop it";
    for (const std::string& text : device.Texts()) {
        EXPECT_EQ(text.find("Connect to the computer?"), std::string::npos);
        if (!layout.showsAlarm) {
            EXPECT_EQ(text.find("07:55"), std::string::npos);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BrowserAsksNothing,
                         ::testing::Values(NoQuestionLayout{"OSD_ONLY_FOR_CONSOLE", false},
                                           NoQuestionLayout{"EXIT_CAM_SWITCH_KEY", true}),
                         [](const auto& info) {
                             return std::string(info.param.showsAlarm ? "CameraKey" : "ConsoleOnlyOverlay");
                         });

TEST_F(Browser, EveryPictureLiesOnTheViewersGroundWhateverItsShape)
{
    struct Shape {
        const char* name;
        const char* size;
        /// Beside the picture, where the ground shows.
        POINT beside;
    };
    const Shape shapes[] = {
        {"wide.png", "800x200", {400, 20}},
        {"tall.jpg", "200x480", {20, 240}},
        {"tiny.png", "64x64", {20, 20}},
    };
    device.Put(std::string(kFolder) + "/");
    for (const Shape& shape : shapes) {
        const std::string command = qv::Format("ffmpeg -v error -y -f lavfi -i color=c=red:s=%s -frames:v 1 '%s/%s'",
                                               shape.size, device.HostPath(kFolder), shape.name);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    device.Put("HideNand/Sys/Set/PicBrwSet.ini", "[APP_SETTING]\r\nSORT_TYPE=1\r\nSLIDE_PARAM=15, 20, 1\r\n");
    StartDesktop();
    std::vector<COLORREF> grounds;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        View(qv::Format("\\NandFlash\\Pictures\\Holiday\\%s", shape.name));
        ASSERT_GT(GetRValue(device.Pixel(400, 240)), 200) << "the picture is shown";
        grounds.push_back(device.Pixel(shape.beside.x, shape.beside.y));
        device.Key("exit");
        ASSERT_TRUE(device.WaitUntil([&] { return !ViewerIsOpen(); }));
        ASSERT_TRUE(device.WaitIdle());
    }
    // Never the overlays' key, and the same ground for every shape.
    EXPECT_NE(grounds[0], RGB(0, 0, 0));
    EXPECT_THAT(grounds, ::testing::Each(grounds[0]));
}

TEST_F(Browser, TheSettingsMirrorThePicturesAndTheRotateCommandTurnsTheOneShown)
{
    device.Put(std::string(kFolder) + "/");
    const std::string halves =
        qv::Format("ffmpeg -v error -y -f lavfi -i color=c=red:s=200x100,drawbox=x=0:y=0:w=100:h=100:color=blue:t=fill "
                   "-frames:v 1 '%s/halves.png'",
                   device.HostPath(kFolder));
    ASSERT_EQ(std::system(halves.c_str()), 0);
    device.Put("HideNand/Sys/Set/PicBrwSet.ini",
               "[APP_SETTING]\r\nSORT_TYPE=1\r\nSLIDE_PARAM=15, 20, 1\r\nSTAY_TIME_ID=2\r\nMIRROR_FLAG=1\r\n");
    const auto red = [&](POINT at) { return GetRValue(device.Pixel(at.x, at.y)) > 200; };
    const auto blue = [&](POINT at) { return GetBValue(device.Pixel(at.x, at.y)) > 200; };
    StartDesktop();

    // Blue on the left in the file, shown mirrored in the middle of the screen.
    View("\\NandFlash\\Pictures\\Holiday\\halves.png");
    EXPECT_TRUE(red({350, 240}));
    EXPECT_TRUE(blue({450, 240}));

    // A quarter turn clockwise takes the left side to the top.
    device.Post(std::string(kViewer), WM_PICVIEW_ROTATE);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(red({400, 180}));
    EXPECT_TRUE(blue({400, 300}));
}

TEST_F(Browser, PullingTheCardStopsTheSlideShowOfItsPictures)
{
    PutPictures("Storage Card/Pictures");
    StartDesktop();
    device.Set("card", "in");
    ASSERT_TRUE(device.WaitIdle());
    View("\\Storage Card\\Pictures\\a.png");
    device.Post(std::string(kViewer), WM_PICVIEW_PLAY);
    ASSERT_TRUE(device.WaitLog("ShowPicSlide"));

    device.Set("card", "out");
    EXPECT_TRUE(device.WaitLog("CQV_PicOsdBrowserDlg::OnExtStorageAttach: Data lost!"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(ViewerIsOpen());
}

TEST_F(Browser, AtTheRootTheListFollowsACardThatComesAndGoes)
{
    device.Put("HideNand/Sys/Set/PicBrwSet.ini", "[APP_SETTING]\nSORT_TYPE=1\nLAST_LIST_DIR=\\NandFlash\\\n");
    StartDesktop();
    device.Launch(kProgram, "");
    ASSERT_TRUE(device.WaitWindow("CQV_PicListDlg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Post("CQV_PicListDlg", WM_PUB_PREV_DIR);
    ASSERT_TRUE(device.WaitIdle());

    device.ForgetTexts();
    device.Set("card", "in");
    ASSERT_TRUE(device.WaitText("Card"));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Set("card", "out");
    ASSERT_TRUE(device.WaitText("Device")) << "the root is listed again";
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(std::ranges::count(device.Texts(), std::string("Card")), 0);
}

TEST_F(Browser, AFolderWithoutPicturesShowsAQuietPictureAndSaysHowToFillIt)
{
    device.Put("NandFlash/Empty/");
    device.Put("HideNand/Sys/Set/PicBrwSet.ini", "[APP_SETTING]\nLAST_LIST_DIR=\\NandFlash\\Empty\\\n");
    StartDesktop();
    device.Launch(kProgram, "");
    ASSERT_TRUE(device.WaitWindow("CQV_PicListDlg"));
    ASSERT_TRUE(device.WaitIdle());
    // The list's ground beside it, and the picture in the middle of the list below the bars.
    EXPECT_NE(device.Pixel(400, 250), device.Pixel(100, 250));
    EXPECT_THAT(device.Texts(),
                testing::AllOf(testing::Contains("No pictures here"),
                               testing::Contains("Copy pictures here from a computer, or with Files.")));
}

TEST_F(Browser, EachThumbnailStandsInTheMiddleOfItsColumn)
{
    PutPictures("NandFlash/Pictures");
    device.Put("NandFlash/Pictures/Trips/");
    StartDesktop();
    device.Launch(kProgram, "");
    ASSERT_TRUE(device.WaitWindow("CQV_PicListDlg"));
    ASSERT_TRUE(device.WaitIdle());

    // Runs of pixels that differ from the list's ground along a line across the screen.
    const auto runs = [&](int y) {
        const COLORREF ground = device.Pixel(10, y);
        std::vector<std::pair<int, int>> found;
        for (int x = 0; x < 800; ++x) {
            if (device.Pixel(x, y) == ground)
                continue;
            if (found.empty() || found.back().second != x - 1)
                found.emplace_back(x, x);
            found.back().second = x;
        }
        return found;
    };
    // The focused folder row spans the list; the grid's four columns share its width.
    const auto row = runs(148);
    ASSERT_FALSE(row.empty());
    const int left = row.front().first, width = row.back().second + 1 - left;
    const auto pictures = runs(248);
    ASSERT_EQ(pictures.size(), 3U);
    for (std::size_t column = 0; column < pictures.size(); ++column) {
        SCOPED_TRACE(column);
        const int columnLeft = left + static_cast<int>(column) * width / 4;
        const int columnRight = left + static_cast<int>(column + 1) * width / 4;
        EXPECT_EQ(pictures[column].first - columnLeft, columnRight - 1 - pictures[column].second);
    }
}
