// The picture browser as the camera's reviewer: the real camera hands its last photo over and takes
// the screen back when the viewer has gone, or closes the viewer when the camera itself is left.
#include "apppub/pub/messages.h"
#include "core/state/messages.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kCamera = "\\HideNand\\Sys\\App\\QV_Camera.exe";
constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/CameraUI.ini";
constexpr std::string_view kViewer = "CQV_PicOsdBrowserDlg";
constexpr std::string_view kPreviewReady = "NTCAM_NOTIFY_DISPLAY_READY";
constexpr std::string_view kShotDone = "CQV_CameraDlg::FinishShot:";

} // namespace

TEST(CameraReview, TheViewerShowsTheLastPhotoAndTheCameraComesBackOrClosesIt)
{
    qv::Device device({.boot = std::string(kCamera), .hardware = {{"mode-switch", "on"}}, .start = false});
    // The right key opens the reviewer.
    qv::SetIniValue(device, kLayout, "BROWSER_SWITCH_KEY", "3");
    // The viewer's bars, with which it shows the camera's picture, stay until the exit key puts them away.
    qv::SetIniValue(device, "HideNand/Sys/UI/Dark/PublicUI.ini", "CONSOLE_HIDE_CD", "0");
    device.Start();
    ASSERT_TRUE(device.WaitLog(kPreviewReady));

    // The file is there while the camera still takes it; the next key counts once the shot is finished.
    int shots = 0;
    for (const char* photo : {"DSC0000.jpg", "DSC0001.jpg"}) {
        device.Key("ok");
        ++shots;
        ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kShotDone) == shots; }));
        ASSERT_TRUE(device.Exists(std::string("NandFlash/Pictures/Camera/") + photo));
    }

    // The last photo is shown among the camera's, and leaving the viewer gives the camera its preview again.
    device.ForgetTexts();
    device.Key("right");
    ASSERT_TRUE(device.WaitWindow(kViewer));
    EXPECT_TRUE(device.WaitText("2 / 2"));
    EXPECT_TRUE(device.WaitLog("Cur : \\NandFlash\\Pictures\\Camera\\DSC0001.jpg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("Leave CQV_PicBrowserApp"));
    EXPECT_TRUE(device.WaitUntil([&] { return device.LogCount(kPreviewReady) == 2; }));

    // Leaving the camera while the viewer is up takes the viewer with it.
    device.Key("right");
    ASSERT_TRUE(device.WaitWindow(kViewer));
    ASSERT_TRUE(device.WaitIdle());
    device.Post("CQV_CameraDlg", WM_PUB_CLOSE_WND);
    EXPECT_TRUE(device.WaitLog("Leave CQV_CameraApp"));
    EXPECT_TRUE(device.WaitUntil([&] { return device.LogCount("Leave CQV_PicBrowserApp") == 2; }));
}
