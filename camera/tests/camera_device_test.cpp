#include "apppub/pub/messages.h"
#include "core/state/messages.h"
#include "host/simulator/fixture/device.h"

#include <filesystem>

namespace {

constexpr std::string_view kCamera = "\\HideNand\\Sys\\App\\QV_Camera.exe";
constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/CameraUI.ini";

std::size_t Count(const std::string& text, std::string_view part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

/// A camera on a device whose mode switch stands at `photo` or video, with the right key opening the viewer.
struct Camera {
    explicit Camera(bool photo)
        : device({.boot = std::string(kCamera), .hardware = {{"mode-switch", photo ? "on" : "off"}}, .start = false})
    {
        std::string layout = device.Read(kLayout);
        layout.replace(layout.find("BROWSER_SWITCH_KEY=69"), 21, "BROWSER_SWITCH_KEY=3");
        device.Put(kLayout, layout);
    }

    /// The viewers are stand-ins that say what they were given.
    void InstallViewer(std::string_view name)
    {
        const std::string installed = device.Install("CameraReviewer.exe");
        std::filesystem::rename(device.HostPath(installed),
                                device.HostPath(std::string("HideNand/Sys/App/") + std::string(name)));
    }

    testing::AssertionResult Start()
    {
        device.Start();
        return device.WaitLog("NTCAM_NOTIFY_DISPLAY_READY");
    }

    qv::Device device;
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

    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Exists("NandFlash/Pictures/Camera/DSC0000.jpg"); }));
    ASSERT_TRUE(device.WaitLog("CalculateFileName1: DSC0001.jpg"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Exists("NandFlash/Pictures/Camera/DSC0001.jpg"); }));
    ASSERT_TRUE(device.WaitLog("CalculateFileName1: DSC0002.jpg"));

    device.Key("right");
    ASSERT_TRUE(device.WaitLog("Reviewing \\NandFlash\\Pictures\\Camera\\DSC0001.jpg"));
    ASSERT_TRUE(device.WaitWindow("CQV_PicOsdBrowserDlg"));

    // When the viewer has gone, the camera takes the screen back and shows its preview again.
    device.Post("CQV_PicOsdBrowserDlg", WM_PUB_CLOSE_WND);
    EXPECT_TRUE(device.WaitUntil([&] { return Count(device.Log(), "NTCAM_NOTIFY_DISPLAY_READY") == 2; }));
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CameraApp"));
}

TEST(Camera, TheMenuSetsTheSelfTimerWhichCountsDownBeforeThePicture)
{
    Camera camera(true);
    qv::Device& device = camera.device;
    ASSERT_TRUE(camera.Start());

    // Picture size, colour effect, then the shooting mode, whose third choice is the self-timer.
    device.Key("menu");
    ASSERT_TRUE(device.WaitText("Shooting mode"));
    device.Key("down");
    device.Key("down");
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Self-timer"));
    device.Key("down");
    device.Key("down");
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("OnPopMenuCommand: 32999 2"));

    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("SelfShooting capture timer enabled:2000"));
    EXPECT_TRUE(device.WaitText("Self-timer(2)"));
    EXPECT_FALSE(device.Exists("NandFlash/Pictures/Camera/DSC0000.jpg"));
    EXPECT_TRUE(device.WaitUntil([&] { return device.Exists("NandFlash/Pictures/Camera/DSC0000.jpg"); }));
}

TEST(Camera, ABurstTakesItsPicturesInARowAndTheNextPictureFollowsThem)
{
    Camera camera(true);
    qv::Device& device = camera.device;
    std::string layout = device.Read(kLayout);
    layout.replace(layout.find("MULTI_CAPTURE_KEY=69"), 20, "MULTI_CAPTURE_KEY=2");
    device.Put(kLayout, layout);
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
    ASSERT_TRUE(device.WaitText("00:00:02/"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("StopCaptureVideo add file: \\NandFlash\\Videos\\Camera\\VID0000.mp4"));
    EXPECT_TRUE(device.Exists(kFirst));

    device.Key("right");
    ASSERT_TRUE(device.WaitLog("Reviewing \\NandFlash\\Videos\\Camera\\VID0000.mp4"));
    ASSERT_TRUE(device.WaitWindow("CQV_VideoPlayerDlg"));
    device.Post("CQV_VideoPlayerDlg", WM_PUB_CLOSE_WND);
    EXPECT_TRUE(device.WaitUntil([&] { return Count(device.Log(), "NTCAM_NOTIFY_DISPLAY_READY") == 2; }));
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CameraApp"));
}

TEST(Camera, AsksBeforeItTakesThePicturesToTheFlashDiskAndSaysWhenTheDiskIsFull)
{
    Camera camera(true);
    qv::Device& device = camera.device;
    constexpr std::string_view kSettings = "HideNand/Sys/DefSet/PublicSet.ini";
    std::string settings = device.Read(kSettings);
    settings.replace(settings.find("CAMERA_STORAGE_POS=0"), 20, "CAMERA_STORAGE_POS=1");
    device.Put(kSettings, settings);
    ASSERT_TRUE(camera.Start());

    // The memory card is chosen and not in: nothing is taken until the user agrees to the flash disk.
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("There is no memory card. Save the pictures on the flash disk instead?"));
    EXPECT_FALSE(device.Exists("NandFlash/Pictures/Camera/DSC0000.jpg"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("OnMsgBoxEnd: 3 6"));
    device.Key("ok");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Exists("NandFlash/Pictures/Camera/DSC0000.jpg"); }));
    ASSERT_TRUE(device.WaitLog("CalculateFileName1: DSC0001.jpg"));

    // A picture needs three times its expected size.
    device.Set("flash-free", "100K");
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("There is not enough free space."));
    EXPECT_FALSE(device.Exists("NandFlash/Pictures/Camera/DSC0001.jpg"));
}

} // namespace
