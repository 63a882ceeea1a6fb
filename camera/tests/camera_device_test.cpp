#include "apppub/pub/messages.h"
#include "apppub/pub/pub_constants.h"
#include "core/state/messages.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "platform/text/format.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kCamera = "\\HideNand\\Sys\\App\\QV_Camera.exe";
constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/CameraUI.ini";
/// The shooting modes, as the menu offers them.
constexpr int kBurst = 1, kSelfTimer = 2;
/// The dialog finishing a picture; before it the camera takes no key.
constexpr std::string_view kShotDone = "CQV_CameraDlg::FinishShot:";

/// A camera on a device whose mode switch stands at `photo` or video, with the right key opening the viewer.
struct Camera {
    explicit Camera(bool photo, std::string_view boot = kCamera)
        : device({.boot = std::string(boot), .hardware = {{"mode-switch", photo ? "on" : "off"}}, .start = false})
    {
        Layout("BROWSER_SWITCH_KEY", "3");
    }

    void Layout(std::string_view key, std::string_view value) { qv::SetIniValue(device, kLayout, key, value); }

    /// Picture size, colour effect, then the shooting mode, whose choices are single, burst and self-timer.
    testing::AssertionResult ChooseShootMode(int mode)
    {
        device.Key("menu");
        if (auto shown = device.WaitText("Shooting mode"); !shown)
            return shown;
        device.Key("down");
        device.Key("down");
        device.Key("ok");
        if (auto opened = device.WaitText("Self-timer"); !opened)
            return opened;
        for (int step = 0; step < mode; ++step)
            device.Key("down");
        device.Key("ok");
        return device.WaitLog("OnPopMenuCommand: 32999 " + std::to_string(mode));
    }

    /// The viewers are stand-ins that say what they were given.
    void InstallViewer(std::string_view name)
    {
        const std::string installed = device.Install("CameraReviewer.exe");
        std::filesystem::rename(device.HostPath(installed),
                                device.HostPath(std::string("HideNand/Sys/App/") + std::string(name)));
    }

    /// Opens the focused menu item, and waits until its sub-menu has drawn each of `items` as a whole text.
    testing::AssertionResult OpenShowing(std::initializer_list<std::string_view> items)
    {
        device.ForgetTexts();
        device.Key("ok");
        drawn.clear();
        const bool all = device.WaitUntil([&] {
            std::ranges::copy(device.Texts(), std::back_inserter(drawn));
            return std::ranges::all_of(items, [&](std::string_view item) { return Drew(item); });
        });
        return all ? testing::AssertionSuccess() : testing::AssertionFailure() << "a choice is missing";
    }

    bool Drew(std::string_view text) const { return std::ranges::count(drawn, std::string(text)) > 0; }

    /// Presses the shutter and waits until the camera has finished the picture. Its file is there before
    /// that, while keys are still refused.
    testing::AssertionResult Shoot()
    {
        const int before = device.LogCount(kShotDone);
        device.Key("ok");
        return device.WaitUntil([&] { return device.LogCount(kShotDone) > before; });
    }

    /// Two of the timer's memory lines are five seconds at the least.
    testing::AssertionResult LetFiveSecondsPass()
    {
        const int lines = device.LogCount("CQV_CameraDlg::OnTimer MemInfo");
        return device.WaitUntil([&] { return device.LogCount("CQV_CameraDlg::OnTimer MemInfo") >= lines + 2; });
    }

    testing::AssertionResult Start()
    {
        device.Start();
        return device.WaitLog("NTCAM_NOTIFY_DISPLAY_READY");
    }

    qv::Device device;
    std::vector<std::string> drawn;
};

TEST(Camera, TakesPicturesInTurnAndHandsTheLastToThePictureBrowser)
{
    Camera camera(true);
    camera.InstallViewer("QV_PicBrowser.exe");
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());

    device.Key("right");
    ASSERT_TRUE(device.WaitText("No picture has been taken yet."));
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("OnMsgBoxEnd: 0"));

    ASSERT_TRUE(camera.Shoot());
    ASSERT_TRUE(device.Exists("NandFlash/Pictures/Camera/DSC0000.jpg"));
    ASSERT_TRUE(device.WaitLog("CalculateFileName1: DSC0001.jpg"));
    ASSERT_TRUE(camera.Shoot());
    ASSERT_TRUE(device.Exists("NandFlash/Pictures/Camera/DSC0001.jpg"));
    ASSERT_TRUE(device.WaitLog("CalculateFileName1: DSC0002.jpg"));

    device.Key("right");
    ASSERT_TRUE(device.WaitLog("Reviewing \\NandFlash\\Pictures\\Camera\\DSC0001.jpg"));
    ASSERT_TRUE(device.WaitWindow("CQV_PicOsdBrowserDlg"));

    // When the viewer has gone, the camera takes the screen back and shows its preview again.
    device.Post("CQV_PicOsdBrowserDlg", WM_PUB_CLOSE_WND);
    EXPECT_TRUE(device.WaitUntil([&] { return device.LogCount("NTCAM_NOTIFY_DISPLAY_READY") == 2; }));
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CameraApp"));
}

TEST(Camera, AnOpenMenuTakesEveryKeyAndStaysPastTheConsolesTime)
{
    Camera camera(false);
    // The console would go within a second; the menu stays a minute, longer than a slow device takes below.
    camera.Layout("UI_SHOW_TIME", "600, 60000, 3000, 3000, 3000, 2000, 6000");
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());

    device.Key("menu");
    ASSERT_TRUE(device.WaitText("Video size"));
    ASSERT_TRUE(camera.LetFiveSecondsPass());

    // The review key and the shutter do nothing behind the menu; OK chooses in it.
    device.ForgetTexts();
    device.Key("right");
    device.Key("ok");
    // Sizes are written as the other screens write them.
    ASSERT_TRUE(device.WaitText("1280 x 720"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("OnPopMenuCommand: 33009"));
    EXPECT_EQ(device.LogCount("StartDVCapture"), 0);
    EXPECT_EQ(std::ranges::count(device.Texts(), std::string("No video has been recorded yet.")), 0)
        << "the review key reached the camera behind its menu";

    // The back key closes the menu and leaves the camera running.
    device.Key("menu");
    ASSERT_TRUE(device.WaitText("Video size"));
    device.Key("exit");
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("StartDVCapture"));
    EXPECT_EQ(device.LogCount("Leave CQV_CameraApp"), 0);
}

TEST(Camera, AnIconThatGoesUnderAnOpenMenuLeavesTheMenuWholeAndNothingWhereASubMenuCloses)
{
    // The flash icon stands under the size menu's second row, and goes after three seconds.
    constexpr POINT kOverIcon{250, 150}, kBesideIcon{320, 150}, kIconGround{20, 170};
    Camera camera(false);
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());
    device.Key("menu");
    ASSERT_TRUE(device.WaitText("Video size"));
    // The icon's ground, left of where the sizes open.
    const COLORREF icon = device.Pixel(kIconGround.x, kIconGround.y);
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("1280 x 720"));
    ASSERT_TRUE(camera.LetFiveSecondsPass());
    ASSERT_EQ(device.LogCount("CQV_CameraDlg::HideMenu"), 0);
    EXPECT_EQ(device.Pixel(kOverIcon.x, kOverIcon.y), device.Pixel(kBesideIcon.x, kBesideIcon.y));

    // Closing the sizes brings back the picture where they stood, not the icon that was there when the
    // menu opened.
    device.Key("right");
    ASSERT_TRUE(device.WaitLog("CQV_PopMenu::HideSubMenu"));
    EXPECT_TRUE(device.WaitUntil([&] { return device.Pixel(kOverIcon.x, kOverIcon.y) != icon; }));
    ASSERT_EQ(device.LogCount("CQV_CameraDlg::HideMenu"), 0);
}

TEST(Camera, TheOverlayStaysWhileTheFlashIconShowsThoughTheConsoleIsPutAway)
{
    constexpr POINT kMenuButton{752, 96}, kFlashIconGround{20, 170};
    Camera camera(false);
    // The console would go within a second, the flash icon stays a minute.
    camera.Layout("UI_SHOW_TIME", "600, 60000, 3000, 60000, 3000, 2000, 6000");
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());
    device.Key("menu");
    ASSERT_TRUE(device.WaitText("Video size"));
    const COLORREF button = device.Pixel(kMenuButton.x, kMenuButton.y);
    const COLORREF icon = device.Pixel(kFlashIconGround.x, kFlashIconGround.y);

    // The back key puts the menu and the console away; the overlay stays for the flash icon on it.
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("CQV_CameraDlg::HideMenu"));
    ASSERT_TRUE(camera.LetFiveSecondsPass());
    EXPECT_EQ(device.Pixel(kFlashIconGround.x, kFlashIconGround.y), icon);
    EXPECT_EQ(device.Pixel(kMenuButton.x, kMenuButton.y), button);
}

TEST(Camera, TheMenuPutsTheZoomBarAway)
{
    // The bar's ground, left of its title; the menu stands further right.
    constexpr POINT kBar{120, 100};
    Camera camera(false);
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());
    device.Key("up");
    ASSERT_TRUE(device.WaitText("Zoom 1.5"));
    const COLORREF bar = device.Pixel(kBar.x, kBar.y);
    device.Key("menu");
    ASSERT_TRUE(device.WaitText("Video size"));
    EXPECT_NE(device.Pixel(kBar.x, kBar.y), bar);
}

TEST(Camera, TheConsolesButtonsActOnTheFirstTapAfterTheMenuAndTheZoomBar)
{
    constexpr POINT kMenuButton{752, 96}, kZoomIn{752, 176}, kReview{752, 432}, kPicture{400, 300};
    Camera camera(false);
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());

    device.Tap(kMenuButton.x, kMenuButton.y);
    ASSERT_TRUE(device.WaitText("Video size"));
    device.Tap(kPicture.x, kPicture.y);
    device.Tap(kZoomIn.x, kZoomIn.y);
    EXPECT_TRUE(device.WaitLog("SetZoom: 2"));
    // The zoom bar is up: a tap on the review button goes to the button, not only to the bar's closing.
    device.Tap(kReview.x, kReview.y);
    EXPECT_TRUE(device.WaitText("No video has been recorded yet."));
}

TEST(Camera, TheMenuSetsTheSelfTimerWhichCountsDownBeforeThePicture)
{
    Camera camera(true);
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());

    ASSERT_TRUE(camera.ChooseShootMode(kSelfTimer));

    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("SelfShooting capture timer enabled:2000"));
    EXPECT_TRUE(device.WaitText("Self-timer(2)"));
    EXPECT_FALSE(device.Exists("NandFlash/Pictures/Camera/DSC0000.jpg"));
    EXPECT_TRUE(device.WaitUntil([&] { return device.Exists("NandFlash/Pictures/Camera/DSC0000.jpg"); }));
}

TEST(Camera, WithoutItsEngineSaysThatTheCameraCannotStartAndClosesWithTheBox)
{
    Camera camera(true, "");
    qv::Device& device = camera.device;
    device.Start();
    device.Set("missing", "NTCAM.dll");
    device.Launch(kCamera);
    ASSERT_TRUE(device.WaitText("The camera could not be started."));
    EXPECT_EQ(device.LogCount("Before StartPreview"), 0);
    device.Key("ok");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CameraApp"));
}

TEST(Camera, ClosingWaitsForThePictureThatIsBeingTaken)
{
    Camera camera(true);
    const qv::IniValue settings[] = {{"NIGHT_MODE", "0, 1"}, {"DC_FLASH_LIGHT", "1"}};
    qv::SetIniValues(camera.device, "HideNand/Sys/DefSet/CameraSet.ini", settings);
    camera.Layout("FINISH_ANI_PARAM", "0, 40, 3");
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());
    ASSERT_TRUE(camera.Shoot());
    ASSERT_TRUE(device.WaitLog("CalculateFileName1: DSC0001.jpg"));

    // In night mode the second picture waits a second after the first, and its flash with it; the camera is
    // closed meanwhile.
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("NightMode INTERVAL"));
    EXPECT_EQ(device.Get("flash-light"), "0");
    device.Post("CQV_CameraDlg", WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitLog("Leave CQV_CameraApp"));
    EXPECT_TRUE(device.Exists("NandFlash/Pictures/Camera/DSC0001.jpg"));
}

TEST(Camera, TheNightModeMenuNamesBothItsChoices)
{
    Camera camera(false);
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());
    // Video size, colour effect, then night mode.
    device.Key("menu");
    ASSERT_TRUE(device.WaitText("Night mode"));
    device.Key("down");
    device.Key("down");
    EXPECT_TRUE(camera.OpenShowing({"Off", "On"}));
    EXPECT_EQ(device.Log().find("[PUBLIC] ENABLE is missing"), std::string::npos);
}

TEST(Camera, TheRecordersStartDaysCountOnFromTomorrow)
{
    Camera camera(false, "");
    qv::Device& device = camera.device;
    device.Start();
    device.Launch(kCamera, "AVIN");
    ASSERT_TRUE(device.WaitLog("NTCAM_NOTIFY_DISPLAY_READY"));
    device.Key("menu");
    ASSERT_TRUE(device.WaitText("Start time"));
    device.Key("down");
    EXPECT_TRUE(camera.OpenShowing({"Tomorrow", "In 2 days", "In 5 days"}));
    EXPECT_FALSE(camera.Drew("In 6 days"));
}

TEST(Camera, ABurstTakesItsNumberOfPicturesUnderConsecutiveNames)
{
    Camera camera(true);
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());

    ASSERT_TRUE(camera.ChooseShootMode(kBurst));

    // The first burst size of the layout is three.
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("Leave ThreadFuncMultiShooting"));
    for (const char* name : {"DSC0000.jpg", "DSC0001.jpg", "DSC0002.jpg"})
        EXPECT_TRUE(device.WaitUntil([&] { return device.Exists(std::string("NandFlash/Pictures/Camera/") + name); }))
            << name;
    EXPECT_FALSE(device.Exists("NandFlash/Pictures/Camera/DSC0003.jpg"));
}

TEST(Camera, ABurstTakesItsPicturesInARowAndTheNextPictureFollowsThem)
{
    Camera camera(true);
    qv::Device& device = camera.device;
    camera.Layout("MULTI_CAPTURE_KEY", "2");
    camera.Layout("MODE_SWITCH_KEY", "69");
    ASSERT_TRUE(camera.Start());

    device.Key("left");
    ASSERT_TRUE(device.WaitLog("Leave ThreadFuncMultiShooting"));
    for (const std::string_view name : {"DSC0000.jpg", "DSC0001.jpg", "DSC0002.jpg"})
        EXPECT_TRUE(device.Exists(std::string("NandFlash/Pictures/Camera/") + std::string(name))) << name;
    // The thread posts its end before it says that it leaves.
    device.Key("ok");
    EXPECT_TRUE(device.WaitUntil([&] { return device.Exists("NandFlash/Pictures/Camera/DSC0003.jpg"); }));
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CameraApp"));
}

TEST(Camera, WhateverABurstCameToThePicturesLeftAreShownAfterIt)
{
    Camera camera(true);
    camera.Layout("MULTI_CAPTURE_KEY", "2");
    camera.Layout("MODE_SWITCH_KEY", "69");
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());

    for (const char* fault : {"none", "capture"}) {
        device.Set("camera-fault", fault);
        device.ForgetTexts();
        const int bursts = device.LogCount("Leave ThreadFuncMultiShooting");
        device.Key("left");
        ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("Leave ThreadFuncMultiShooting") > bursts; }));
        EXPECT_TRUE(device.WaitText("Pictures left: ")) << fault;
    }
}

TEST(Camera, NewPicturesNeverTakeTheNameOfAFileThatIsThere)
{
    Camera camera(true);
    camera.Layout("MULTI_SHOOT_NUM_LIST", "1, 5");
    camera.Layout("MULTI_CAPTURE_KEY", "2");
    camera.Layout("MODE_SWITCH_KEY", "69");
    qv::Device& device = camera.device;
    const auto photo = [](int number) { return qv::Format("NandFlash/Pictures/Camera/DSC%04d.jpg", number); };
    for (const int number : {3, 6, 12})
        device.Put(photo(number), "kept");
    ASSERT_TRUE(camera.Start());

    // The burst takes the first five free numbers in a row, and the next picture the first free one after them.
    device.Key("left");
    ASSERT_TRUE(device.WaitLog("Leave ThreadFuncMultiShooting"));
    for (int number = 7; number <= 11; ++number)
        EXPECT_TRUE(device.Exists(photo(number))) << number;
    ASSERT_TRUE(camera.Shoot());
    ASSERT_TRUE(device.Exists(photo(13)));
    EXPECT_EQ(device.Read(photo(12)), "kept");
    ASSERT_TRUE(device.WaitLog("CalculateFileName1: DSC0014.jpg"));

    // A file that came while the camera ran keeps its name too.
    device.Put(photo(14), "kept");
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Exists(photo(15)); }));
    EXPECT_EQ(device.Read(photo(14)), "kept");
}

TEST(Camera, PhotosGoToThePicturesFolderAfterTheCameraStartedForVideo)
{
    Camera camera(false);
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());
    device.Key("photo");
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("NTCAM_NOTIFY_DISPLAY_READY") == 2; }));
    device.Key("ok");
    EXPECT_TRUE(device.WaitUntil([&] { return device.Exists("NandFlash/Pictures/Camera/DSC0000.jpg"); }));
    EXPECT_FALSE(device.Exists("NandFlash/Videos/Camera/DSC0000.jpg"));
}

TEST(Camera, TheModeFollowsASlideSwitchMovedTwiceWhileThePreviewRestarts)
{
    Camera camera(true);
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());

    // Off and on again at once: the second move comes while the video preview is still starting.
    device.Set("mode-switch", "off");
    device.Set("mode-switch", "on");
    ASSERT_TRUE(device.WaitLog("SwitchCameraMode: DC -> DV"));
    EXPECT_TRUE(device.WaitLog("SwitchCameraMode: DV -> DC"));
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("NTCAM_NOTIFY_DISPLAY_READY") == 3; }));
    device.Key("ok");
    EXPECT_TRUE(device.WaitUntil([&] { return device.Exists("NandFlash/Pictures/Camera/DSC0000.jpg"); }));
}

TEST(Camera, TheViewerIsGivenTheNewestPictureOfTheFolderAtTheNextStart)
{
    Camera camera(true);
    camera.InstallViewer("QV_PicBrowser.exe");
    qv::Device& device = camera.device;
    // Older than what the camera takes, and with a higher number.
    device.Put("NandFlash/Pictures/Camera/DSC0009.jpg", "older");
    ASSERT_TRUE(camera.Start());
    ASSERT_TRUE(camera.Shoot());
    ASSERT_TRUE(device.WaitLog("CalculateFileName1: DSC0002.jpg"));
    ASSERT_TRUE(device.Exists("NandFlash/Pictures/Camera/DSC0001.jpg"));
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("Leave CQV_CameraApp"));

    device.Launch(kCamera);
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("NTCAM_NOTIFY_DISPLAY_READY") == 2; }));
    device.Key("right");
    EXPECT_TRUE(device.WaitLog("Reviewing \\NandFlash\\Pictures\\Camera\\DSC0001.jpg"));
}

TEST(Camera, KeepsARecordingButThrowsAwayOneTooShortToWatch)
{
    Camera camera(false);
    camera.InstallViewer("QV_VideoPlayer.exe");
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());
    constexpr std::string_view kFirst = "NandFlash/Videos/Camera/VID0000.mp4";

    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("StartDVCapture: VID0000.mp4"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("The recording was too short and has not been kept."));
    EXPECT_FALSE(device.Exists(kFirst));
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("OnMsgBoxEnd: 0"));

    // The same number is taken again, and a recording of some seconds is kept.
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("0:02 / "));
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("StopCaptureVideo add file: \\NandFlash\\Videos\\Camera\\VID0000.mp4"));
    EXPECT_TRUE(device.Exists(kFirst));

    device.Key("right");
    ASSERT_TRUE(device.WaitLog("Reviewing \\NandFlash\\Videos\\Camera\\VID0000.mp4"));
    ASSERT_TRUE(device.WaitWindow("CQV_VideoPlayerDlg"));
    device.Post("CQV_VideoPlayerDlg", WM_PUB_CLOSE_WND);
    EXPECT_TRUE(device.WaitUntil([&] { return device.LogCount("NTCAM_NOTIFY_DISPLAY_READY") == 2; }));
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CameraApp"));
}

TEST(Camera, ARecordingWhoseFirstPartTheStorageRefusesLeavesNoVideoAndTheNextTakesItsNumber)
{
    Camera camera(false);
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());
    constexpr std::string_view kFirst = "NandFlash/Videos/Camera/VID0000.mp4";

    // The file's head is written as the recording starts; the first part of the video is its second write.
    device.Set("storage-fault", "write 2 in QV_Camera.exe under \\NandFlash\\Videos\\Camera\\");
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("the recording has stopped."));
    device.Set("storage-fault", "none");
    EXPECT_FALSE(device.Exists(kFirst)) << "a video with nothing in it to play";
    EXPECT_EQ(device.LogCount("StopCaptureVideo add file"), 0);
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("OnMsgBoxEnd: 0"));
    ASSERT_TRUE(device.WaitIdle());
    // Stopped before its shortest length, the recording is also told as too short, in a box of its own.
    if (std::ranges::any_of(device.Texts(),
                            [](const std::string& text) { return text.find("too short") != text.npos; })) {
        device.Key("ok");
        ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("OnMsgBoxEnd: 0") == 2; }));
        ASSERT_TRUE(device.WaitIdle());
    }

    device.Key("ok");
    ASSERT_TRUE(device.WaitText("0:02 / "));
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("StopCaptureVideo add file: \\NandFlash\\Videos\\Camera\\VID0000.mp4"));
    EXPECT_TRUE(device.Exists(kFirst));
}

TEST(Camera, ARecordingWhoseLaterPartTheStorageKeepsOnlyHalfEndsWithTheLastWholePartAndPlays)
{
    Camera camera(false);
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());

    device.Set("storage-fault", "write 3 short-write in QV_Camera.exe under \\NandFlash\\Videos\\Camera\\");
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("the recording has stopped."));
    device.Set("storage-fault", "none");
    const std::string video = device.HostPath("NandFlash/Videos/Camera/VID0000.mp4");
    ASSERT_TRUE(device.WaitLog("StopCaptureVideo add file"));
    EXPECT_EQ(std::system(("ffmpeg -v quiet -nostdin -xerror -i '" + video + "' -f null - 2>/dev/null").c_str()), 0)
        << "the half part is left at the end";
}

TEST(Camera, AsksBeforeItTakesThePicturesToTheFlashDiskAndSaysWhenTheDiskIsFull)
{
    Camera camera(true);
    qv::Device& device = camera.device;
    constexpr std::string_view kSettings = "HideNand/Sys/DefSet/PublicSet.ini";
    qv::SetIniValue(device, kSettings, "CAMERA_STORAGE_POS", "1");
    ASSERT_TRUE(camera.Start());

    // The memory card is chosen and not in: nothing is taken until the user agrees to the flash disk.
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("There is no memory card. Save the pictures on the flash disk instead?"));
    EXPECT_FALSE(device.Exists("NandFlash/Pictures/Camera/DSC0000.jpg"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("OnMsgBoxEnd: 3 6"));
    ASSERT_TRUE(camera.Shoot());
    ASSERT_TRUE(device.Exists("NandFlash/Pictures/Camera/DSC0000.jpg"));
    ASSERT_TRUE(device.WaitLog("CalculateFileName1: DSC0001.jpg"));

    // A picture needs three times its expected size.
    device.Set("flash-free", "100K");
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("There is not enough free space."));
    EXPECT_FALSE(device.Exists("NandFlash/Pictures/Camera/DSC0001.jpg"));
}

TEST(Camera, AModeSwitchBarStandsInForTheModeIconAndItsHandleForTheShutter)
{
    Camera camera(true);
    camera.Layout("MODE_ICON_RECT", "0, 0, 0, 0");
    camera.Layout("CAPTURE_RECT", "-1, 0, 0, 0");
    camera.Layout("UI_SHOW_TIME", "0, 10000, 0, 3000, 3000, 2000, 6000");
    std::string layout = camera.device.Read(kLayout);
    layout.insert(layout.find("MODE_ICON_SIZE"), "MODE_SWITCH_RECT=16, 64, 160, 64\nMODE_SWITCH_TYPE=0, 0\n"
                                                 "MODE_SWITCH_BAR_SIZE=64, 64\nMODE_SWITCH_BAR_MARGIN=0, 0\n"
                                                 "MODE_SWITCH_MOVE_MIN=8\n");
    camera.device.Put(kLayout, layout);
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());

    // Pushed to the far end it turns to video, and the handle then starts and stops a recording.
    device.Drag({48, 96}, {150, 96});
    ASSERT_TRUE(device.WaitLog("SwitchCameraMode: DC -> DV"));
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("NTCAM_NOTIFY_DISPLAY_READY") == 2; }));
    device.Tap(144, 96);
    ASSERT_TRUE(device.WaitLog("StartDVCapture: VID0000.mp4"));
    ASSERT_TRUE(device.WaitText("0:02 / "));
    // While it records the bar holds still.
    device.Drag({144, 96}, {40, 96});
    device.Tap(144, 96);
    ASSERT_TRUE(device.WaitLog("StopCaptureVideo add file"));
    EXPECT_EQ(device.LogCount("SwitchCameraMode: DV -> DC"), 0);

    device.Drag({144, 96}, {40, 96});
    EXPECT_TRUE(device.WaitLog("SwitchCameraMode: DV -> DC"));
}

TEST(Camera, AsTheRecorderRecordsWhenTheScheduleComesAndThenCloses)
{
    Camera camera(false, "");
    qv::Device& device = camera.device;
    constexpr std::string_view kSettings = "HideNand/Sys/DefSet/PublicSet.ini";
    // Scheduled, with two seconds to record.
    qv::SetIniValue(device, kSettings, "AVIN_REC_TIME",
                    std::to_string(0x80000000U | 2026U << 16 | 1U << 8 | 1U) + ", 0, 2");
    device.Start();
    device.Launch(kCamera, "AVIN");
    ASSERT_TRUE(device.WaitLog("Running CameraApp as AvInApp!"));
    ASSERT_TRUE(device.WaitLog("NTCAM_NOTIFY_DISPLAY_READY"));

    device.Post("CQV_AvInDlg", WM_PUB_AVIN_RECORD, 0, 0);
    ASSERT_TRUE(device.WaitLog("StartDVCapture: VID0000.mp4"));
    ASSERT_TRUE(device.WaitLog("Leave CQV_CameraApp"));
    EXPECT_TRUE(device.Exists("NandFlash/Videos/Camera/VID0000.mp4"));
    // The schedule is used up, and that is kept.
    const std::string settings = device.Read("HideNand/Sys/Set/PublicSet.ini");
    EXPECT_NE(settings.find("AVIN_REC_TIME=" + std::to_string(2026U << 16 | 1U << 8 | 1U) + ",0,2"), std::string::npos)
        << settings;
}

TEST(Camera, WithoutAConsoleRecordsAtOnceAndClosesWhenTheRecordingStops)
{
    Camera camera(false);
    camera.Layout("NO_UI_MODE", "1");
    qv::Device& device = camera.device;
    device.Start();
    // Nobody has pressed anything.
    ASSERT_TRUE(device.WaitLog("StartDVCapture: VID0000.mp4"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("StopRecordVideo: AutoExitAfterCapture!"));
    EXPECT_TRUE(device.WaitLog("Leave CQV_CameraApp"));
    EXPECT_EQ(device.LogCount("OSD_Init"), 0);
    EXPECT_TRUE(device.Texts().empty());
}

TEST(Camera, TheSystemsVolumeRequestBringsUpTheVolumeOnTheOverlay)
{
    Camera camera(true);
    camera.Layout("VOLUME_BTN_POS", "16, 208");
    // No flash icon, which would keep the overlay up for its own time after the start.
    camera.Layout("FLASH_LIGHT_ICON_RECT", "0, 0, 0, 0");
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());
    const auto drawn = [&](std::string_view text) {
        return device.WaitUntil([&] { return std::ranges::count(device.Texts(), std::string(text)) > 0; });
    };

    device.Post("CQV_CameraDlg", WM_PUB_POP_PUB_DLG, 0, PUB_DLG_VOLUME);
    ASSERT_TRUE(drawn("18"));
    // The left end of the bar is silence.
    device.Tap(222, 96);
    EXPECT_TRUE(drawn("0"));
    // A point of its panel, which the preview shows through when it has gone.
    constexpr POINT kPanel{200, 72};
    const COLORREF panel = device.Pixel(kPanel.x, kPanel.y);

    // A touch beside it puts it away, and the console with it; the next brings the console back.
    device.Tap(300, 300);
    ASSERT_TRUE(device.WaitUntil([&] { return device.Pixel(kPanel.x, kPanel.y) != panel; }));
    device.ForgetTexts();
    device.Tap(300, 300);
    ASSERT_TRUE(drawn("Camera"));
    // The loudspeaker button asks for it again.
    device.Tap(40, 232);
    EXPECT_TRUE(device.WaitUntil([&] { return device.Pixel(kPanel.x, kPanel.y) == panel; }));
    // Exit first puts it away, and then closes the camera.
    device.Key("exit");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Pixel(kPanel.x, kPanel.y) != panel; }));
    EXPECT_EQ(device.LogCount("OnCloseWnd OK"), 0);
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CameraApp"));
}

TEST(Camera, TheRealViewersShowWhatWasTakenAndGiveTheCameraBack)
{
    Camera camera(true);
    qv::Device& device = camera.device;
    // The viewers' bars would go at their first tick; those that show what the camera handed over stay
    // until the user acts.
    qv::SetIniValue(device, "HideNand/Sys/UI/Dark/PublicUI.ini", "CONSOLE_HIDE_CD", "1");
    // In the top bar, right of the title: the bar's ground where it shows, the picture where it does not.
    constexpr POINT kTopBar{400, 23};
    ASSERT_TRUE(camera.Start());
    const auto readyTimes = [&](int times) {
        return device.WaitUntil([&] { return device.LogCount("NTCAM_NOTIFY_DISPLAY_READY") == times; });
    };

    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("CalculateFileName1: DSC0001.jpg"));
    device.Key("right");
    ASSERT_TRUE(device.WaitWindow("CQV_PicOsdBrowserDlg"));
    ASSERT_TRUE(device.WaitLog("Cur : \\NandFlash\\Pictures\\Camera\\DSC0000.jpg"));
    // The picture comes with its bars: its name, its place among the camera's and the way back. The exit
    // key first puts them away.
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF atOpening = device.Pixel(kTopBar.x, kTopBar.y);
    device.Key("exit");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Pixel(kTopBar.x, kTopBar.y) != atOpening; }));
    EXPECT_EQ(device.LogCount("Leave CQV_PicBrowserApp"), 0);
    device.Key("exit");
    ASSERT_TRUE(readyTimes(2));
    EXPECT_EQ(device.LogCount("EnterCameraMode: DC"), 2);

    // The video key turns the camera to video; the recording goes to the videos' folder.
    device.Key("video");
    ASSERT_TRUE(readyTimes(3));
    device.Key("ok");
    // Long enough that the player takes the exit key while it plays, not while it starts the film again.
    ASSERT_TRUE(device.WaitText("0:06 / "));
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("StopCaptureVideo add file: \\NandFlash\\Videos\\Camera\\VID0000.mp4"));
    device.Key("right");
    ASSERT_TRUE(device.WaitWindow("CQV_VideoPlayerDlg"));
    EXPECT_EQ(device.LogCount("CQV_CameraDlg::SwitchToVideoPlayer"), 1);
    // The film too, once it plays; there also the exit key first puts the bars away.
    ASSERT_TRUE(device.WaitLog("DISPLAY_READY!"));
    EXPECT_TRUE(device.WaitUntil([&] { return device.Pixel(kTopBar.x, kTopBar.y) == atOpening; }));
    device.Key("exit");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Pixel(kTopBar.x, kTopBar.y) != atOpening; }));
    device.Key("exit");
    ASSERT_TRUE(readyTimes(4));
    EXPECT_EQ(device.LogCount("EnterCameraMode: DV"), 1);
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CameraApp"));
}

} // namespace
