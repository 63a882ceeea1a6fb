/*
 * Drives a camera on the test device and judges it by what comes out: screen pixels, notices,
 * window messages and the files that it writes. A test first sets the scene, light, free space or
 * fault on the device, then starts a preview, and only then takes pictures or records. A notice
 * comes in two steps: the window hears a message, and GetNotify then tells what happened. Preview
 * and recording go on by themselves, so the checks on them mostly poll until a time limit.
 */
#include "apppub/camera/camera_api.h"
#include "apppub/media/tests/media_test.h"
#include "apppub/pub/messages.h"
#include "platform/graphics/image_decoder.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"

namespace qv {
namespace {

// From the range that Windows leaves to applications, so that no system message can be taken for a
// notice.
constexpr UINT kNotifyMessage = WM_APP + 1;
constexpr std::u16string_view kFolder = u"\\NandFlash\\";
constexpr std::u16string_view kVideo = u"\\NandFlash\\a.mp4";
constexpr NTCAM_MODE kVga = 2;
constexpr NTCAM_MODE kPal = 4;
// The four colors of the card that LookAtACard draws, where 0xC8 is 200 and 0x63 is 99. Change
// them together with the card.
constexpr COLORREF kRed = RGB(200, 0, 0), kGreen = RGB(0, 200, 0), kBlue = RGB(0, 0, 200), kGray = RGB(99, 99, 99);

// Adds up the differences of the three channels and allows 23 in all, as scaling and compression
// shift colors a little. Gray 117 against gray 110 makes 21 and passes; 8 off in each channel
// makes 24 and does not.
bool IsNear(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b))
               + std::abs(GetBValue(a) - GetBValue(b))
           < 24;
}

// The test window is registered as the desktop too, so the camera's notices and the messages about
// changed files end up in one list. Taking that list empties it.
class CameraApi : public MediaTest {
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        CQV_Pub::RegisterDsktpWnd(Window());
        camera.Init(Window(), kNotifyMessage);
    }
    void TearDown() override
    {
        // Both kinds are stopped, whichever the test has started, before the base takes down what
        // they draw on.
        camera.StopDCPreview();
        camera.StopDVPreview();
        MediaTest::TearDown();
    }

    /// Red, green in the top right quarter, blue in the bottom half, and a gray square in the middle.
    void LookAtACard()
    {
        // The gray square spans 220 to 419 across and 140 to 339 down, so it covers the center and
        // touches all four quarters. The differing corners show a rotation, and the center shows a
        // zoom.
        MakeMedia(device, "NandFlash/card.png",
                  "-f lavfi -i 'color=0xC80000:640x480,drawbox=320:0:320:240:0x00C800:fill,"
                  "drawbox=0:240:640:240:0x0000C8:fill,drawbox=220:140:200:200:0x636363:fill' -frames:v 1");
        device.Set("camera", device.HostPath("NandFlash/card.png"));
    }

    testing::AssertionResult Shows(int x, int y, COLORREF color)
    {
        return device.WaitUntil([=, this] { return IsNear(device.Pixel(x, y), color); });
    }

    NTCAM_NOTIFY NextNotice()
    {
        NTCAM_NOTIFY notice = NTCAM_NOTIFY_NONE;
        // The notice is kept inside the condition, as a further call need not give the same one.
        // After it exactly one notify message must have been heard, so a doubled message fails
        // here.
        EXPECT_TRUE(device.WaitUntil([&] { return (notice = camera.GetNotify()) != NTCAM_NOTIFY_NONE; }));
        EXPECT_THAT(window->Take(), testing::Contains(Listener::Heard{kNotifyMessage}).Times(1));
        return notice;
    }

    /// What the desktop has been told.
    std::vector<WPARAM> Changes()
    {
        // Taking the list also drops any notify message in it, so use NextNotice first where both
        // matter.
        std::vector<WPARAM> changes;
        for (const Listener::Heard& heard : window->Take()) {
            if (heard.message == WM_PUB_FILESYS_CHANGED)
                changes.push_back(heard.wParam);
        }
        return changes;
    }

    /// Until a fragment has followed the header.
    void Record(std::u16string_view path, std::string_view hostName)
    {
        // Callers have a DV preview running. A failed ASSERT ends just this helper; the test that
        // called it goes on.
        ASSERT_EQ(camera.StartDVCapture(path), NTCAM_RESULT_OK);
        EXPECT_EQ(camera.QueryStatus(), NTCAM_STATUS_DV_CAPTURE);
        // The mdat box holds the samples of an MP4 file. Once its name can be read during the
        // recording, there is something to decode even if the recording is then cut off.
        ASSERT_TRUE(device.WaitUntil([&] { return device.Read(hostName).find("mdat") != std::string::npos; }));
    }

    CQV_CameraAPI camera;
    NTCAM_PREVIEW preview{.surface = {640, 480}};
};

TEST_F(CameraApi, FailsHarmlesslyWithoutItsEngine)
{
    // With everything in place there is a version, so the empty ones below come from what is
    // hidden.
    EXPECT_FALSE(CQV_CameraAPI().GetVersion().empty());
    // One round hides the whole library, the other a single entry point; either must leave the
    // object unloaded. The object is made after the hiding, since it loads the engine itself.
    for (const char* missing : {"NTCAM.dll", "NTCAM_SetWB"}) {
        platform::SetMissingFromImage(missing, true);
        CQV_CameraAPI broken;
        EXPECT_FALSE(broken.IsLoadedOK());
        EXPECT_TRUE(broken.GetVersion().empty());
        EXPECT_EQ(broken.StartDCPreview(preview), NTCAM_RESULT_FAILED);
        platform::SetMissingFromImage(missing, false);
    }
}

TEST_F(CameraApi, PreviewsAMovingSceneAndIsReadyWellAfterItsCallback)
{
    // Atomic, so that the callback may run on any thread.
    std::atomic<DWORD> calledAt = 0;
    preview.onVideoReady = [&] { calledAt = GetTickCount(); };
    ASSERT_EQ(camera.StartDCPreview(preview), NTCAM_RESULT_OK);
    EXPECT_EQ(camera.StartDVPreview(preview), NTCAM_RESULT_WRONG_STATUS);
    EXPECT_EQ(NextNotice(), NTCAM_NOTIFY_DISPLAY_READY);
    ASSERT_NE(calledAt, 0u);
    // The unsigned difference also holds when the tick count wraps: from 0xFFFFFFF0 to 0x000000D0
    // it is 224.
    EXPECT_GE(GetTickCount() - calledAt, 200u);
    EXPECT_EQ(camera.QueryStatus(), NTCAM_STATUS_DC_PREVIEW);
    EXPECT_TRUE(Shows(350, 440, RGB(0x20, 0xE0, 0x20)));
    // One sample of a spot where the scene moves. If frames stopped coming, the pixel would keep
    // this color and the wait would fail.
    const COLORREF sky = device.Pixel(630, 160);
    EXPECT_TRUE(device.WaitUntil([&] { return device.Pixel(630, 160) != sky; }));
    EXPECT_EQ(camera.StopDCPreview(), NTCAM_RESULT_OK);
    EXPECT_EQ(device.Get("overlays"), "0");
}

TEST_F(CameraApi, PreviewFollowsRotationCropZoomAndWindow)
{
    LookAtACard();
    // Top left and top right for each number of clockwise quarter turns. After one turn the old
    // bottom left, blue, is at the top left and the old top left, red, at the top right.
    const std::pair<COLORREF, COLORREF> topCorners[] = {{kRed, kGreen}, {kBlue, kRed}, {kBlue, kBlue}, {kGreen, kBlue}};
    // Counting down makes the upright preview the last one started, and the zoom and crop checks
    // below rely on it.
    for (preview.rotation = 3; preview.rotation >= 0; --preview.rotation) {
        camera.StopDCPreview();
        ASSERT_EQ(camera.StartDCPreview(preview), NTCAM_RESULT_OK);
        EXPECT_TRUE(Shows(10, 10, topCorners[preview.rotation].first));
        EXPECT_TRUE(Shows(790, 10, topCorners[preview.rotation].second));
    }
    // The gray square in the middle must now fill the view as far as the corner, which was red.
    camera.SetZoom(NTCAM_MOST_ZOOM);
    EXPECT_TRUE(Shows(10, 10, kGray));
    camera.SetZoom(0);
    EXPECT_FALSE(camera.SetSourceWindowPos(0, 0, 0, 480));
    // From 500 in a picture 640 wide only 140 columns are left, so the width of 999 is cut to
    // that. The crop lies wholly in the green quarter, so even the lower left of the screen turns
    // green.
    EXPECT_TRUE(camera.SetSourceWindowPos(500, 0, 999, 100));
    EXPECT_TRUE(Shows(10, 470, kGreen));
    LONG width = 0, height = 0;
    EXPECT_TRUE(camera.GetSourceWindowSize(&width, &height));
    EXPECT_EQ((SIZE{width, height}), (SIZE{140, 100}));
    camera.SetPreviewWindowPos(0, 0, 100, 100);
    // Green must first leave the area outside the smaller window and then still be inside it. A
    // preview that had simply vanished would pass the first check alone.
    EXPECT_TRUE(device.WaitUntil([&] { return !IsNear(device.Pixel(110, 50), kGreen); }));
    EXPECT_TRUE(Shows(90, 50, kGreen));
}

TEST_F(CameraApi, SettingsAndLightChangeThePicture)
{
    LookAtACard();
    ASSERT_EQ(camera.StartDCPreview(preview), NTCAM_RESULT_OK);
    // What the green RGB(0, 200, 0) at the top right turns into. Black and white gives 0.587 * 200
    // = 117, negative 255 - 200 = 55, brightness 2 adds 32, and contrast -4 halves the distance to
    // 128: 0 becomes 64 and 200 becomes 164.
    const std::pair<std::function<void()>, COLORREF> greenBecomes[] = {
        {[&] { camera.SetImageEffect(NTCAM_EFFECT_BLACK_WHITE); }, RGB(117, 117, 117)},
        {[&] { camera.SetImageEffect(NTCAM_EFFECT_BLUEISH); }, RGB(70, 99, 158)},
        {[&] { camera.SetImageEffect(NTCAM_EFFECT_SEPIA); }, RGB(135, 111, 82)},
        {[&] { camera.SetImageEffect(NTCAM_EFFECT_REDDISH); }, RGB(158, 82, 82)},
        {[&] { camera.SetImageEffect(NTCAM_EFFECT_GREENISH); }, RGB(76, 140, 76)},
        {[&] { camera.SetImageEffect(NTCAM_EFFECT_NEGATIVE); }, RGB(255, 55, 255)},
        {[&] { camera.SetBrightness(2); }, RGB(32, 232, 32)},
        {[&] { camera.SetContrast(-4); }, RGB(64, 164, 64)},
        {[&] { camera.SetSaturtion(-4); }, RGB(117, 117, 117)},
        {[&] { camera.SetWhiteBalance(NTCAM_WB_FLUORESCENT); }, RGB(0, 176, 0)},
        {[&] { device.Set("camera-light", "dark"); }, RGB(0, 37, 0)},
        {[&] { camera.SetNightMode(camera.NeedEnableNightMode()); }, RGB(0, 112, 0)},
    };
    for (const auto& [change, color] : greenBecomes) {
        // Init brings the settings back to their defaults, so the effects don't add up. The light
        // belongs to the device and stays dark, which the last row needs: without night mode its
        // green would remain at 37.
        camera.Init(Window(), kNotifyMessage);
        change();
        ASSERT_TRUE(Shows(790, 10, color)) << std::hex << color;
    }
    EXPECT_FALSE(camera.SetImageEffect(static_cast<NTCAM_VIDEO_IMAGEEFFECT>(7)));
}

TEST_F(CameraApi, TakesNumberedPicturesOrNone)
{
    LookAtACard();
    ASSERT_EQ(camera.StartDCPreview(preview), NTCAM_RESULT_OK);
    camera.SetImageEffect(NTCAM_EFFECT_NEGATIVE);
    // First number 9 and count 2 give DSC0009.jpg and DSC0010.jpg, padded to four digits.
    ASSERT_EQ(camera.CaptureImage(kFolder, u"DSC", 9, 2, 4), NTCAM_RESULT_OK);
    EXPECT_EQ(ProbeMedia(device, "NandFlash/DSC0010.jpg", "stream=codec_name,width,height"), "mjpeg,1600,1200\n");
    const Surface first = ImageDecoder::FromFile(u"\\NandFlash\\DSC0009.jpg").value().Decode();
    // The card's red (200, 0, 0) has the negative (55, 255, 255), so the effect reaches the file
    // and not just the screen.
    EXPECT_TRUE(IsNear(ColorAt(first.Pixels(), 10, 10), RGB(55, 255, 255)));
    // Two pictures, but one message.
    EXPECT_THAT(Changes(), testing::ElementsAre(0));

    device.Set("flash-free", "100K");
    EXPECT_EQ(camera.CaptureImage(kFolder, u"DSC", 20, 9, 4), NTCAM_RESULT_DISK_FULL);
    device.Set("camera-fault", "capture");
    EXPECT_EQ(camera.CaptureImage(kFolder, u"DSC", 20, 1, 0), NTCAM_RESULT_FAILED);
    // Both failed calls began at number 20, so this one check covers them both.
    EXPECT_FALSE(device.Exists("NandFlash/DSC0020.jpg"));
    EXPECT_THAT(Changes(), testing::IsEmpty());
}

TEST_F(CameraApi, RecordsUnseenAVideoThatThePlayerPlays)
{
    device.Set("microphone", "700");
    // The file gets the 720 by 576 pixels of the mode, whatever the surface measures, and gets
    // them although nothing is shown.
    ASSERT_EQ(camera.StartDVPreview({.mode = kPal, .show = false, .surface = {640, 480}}), NTCAM_RESULT_OK);
    Record(kVideo, "NandFlash/a.mp4");
    EXPECT_EQ(device.Get("overlays"), "0");
    ASSERT_EQ(camera.StopDVCapture(), NTCAM_RESULT_OK);
    EXPECT_EQ(camera.QueryStatus(), NTCAM_STATUS_DV_PREVIEW);
    EXPECT_THAT(Changes(), testing::ElementsAre(10));

    EXPECT_EQ(ProbeMedia(device, "NandFlash/a.mp4", "stream=codec_name,width,height"), "h264,720,576\naac\n");
    const std::vector<SoundFrame> sound = DecodeMedia(device, "NandFlash/a.mp4");
    EXPECT_GT(platform::LevelAt(sound, 700), 7000);
    ASSERT_EQ(PlayVideo(kVideo), 0);
    EXPECT_GE(info.duration, 1000u);
    // The length that the player reports and that of the decoded sound may differ by 200 ms.
    EXPECT_NEAR(info.duration, MillisecondsOf(std::ssize(sound)), 200);
    EXPECT_EQ(WaitForEnd(), NTDV_NOTIFY_PLAY_COMPLETE);
}

TEST_F(CameraApi, AVideoThatIsCutShortStaysPlayable)
{
    preview.mode = kVga;
    ASSERT_EQ(camera.StartDVPreview(preview), NTCAM_RESULT_OK);
    // Taken off here, or the first NextNotice in the loop would find this notice in place of the
    // expected one.
    ASSERT_EQ(NextNotice(), NTCAM_NOTIFY_DISPLAY_READY);
    for (const auto& [setting, value, notice] : {std::tuple("camera-fault", "file-full", NTCAM_NOTIFY_FILE_FULL),
                                                 std::tuple("card", "out", NTCAM_NOTIFY_DISK_FULL),
                                                 std::tuple("card-capacity", "1K", NTCAM_NOTIFY_DISK_FULL)}) {
        // Undoes the earlier rounds; the second would otherwise still meet the full file, and the
        // third an absent card. The capacity is not put back, so its row has to stay the last.
        device.Set("camera-fault", "none");
        device.Set("card", "in");
        Record(u"\\Storage Card\\a.mp4", "Storage Card/a.mp4");
        device.Set(setting, value);
        EXPECT_EQ(NextNotice(), notice);
        EXPECT_EQ(camera.StopDVCapture(), NTCAM_RESULT_OK);
        // More than half a second of sound must have survived the break.
        EXPECT_GT(std::ssize(DecodeMedia(device, "Storage Card/a.mp4")), FramesIn(500));
    }
    device.Set("flash-free", "300K");
    EXPECT_EQ(camera.StartDVCapture(kVideo), NTCAM_RESULT_DISK_FULL);
    EXPECT_FALSE(device.Exists("NandFlash/a.mp4"));
}

TEST_F(CameraApi, RepeatsAVideoFileAndHasNoSensorForABrokenOne)
{
    // Four letters and no more, so there is nothing to decode.
    device.Put("NandFlash/broken.avi", "RIFF");
    device.Set("camera", device.HostPath("NandFlash/broken.avi"));
    EXPECT_EQ(camera.StartDCPreview(preview), NTCAM_RESULT_NO_SENSOR);

    MakeMedia(device, "NandFlash/clip.mp4",
              "-f lavfi -i \"color=0xC80000:160x90:d=1,drawbox=c=0x0000C8:t=fill:enable='gt(t,0.5)'\"");
    device.Set("camera", device.HostPath("NandFlash/clip.mp4"));
    ASSERT_EQ(camera.StartDCPreview(preview), NTCAM_RESULT_OK);
    // Red for half a second, then blue. Red seen again after blue shows that the clip has started
    // over.
    for (const COLORREF color : {kRed, kBlue, kRed})
        EXPECT_TRUE(Shows(400, 240, color));
}

TEST_F(CameraApi, RecordsSoundAlone)
{
    // The path ends in mp4 both times: the type chooses the codec, not the name. No preview is
    // needed.
    for (const auto& [type, codec] : {std::pair(NTCAM_AUDIO_AAC, "aac\n"), std::pair(NTCAM_AUDIO_MP3, "mp3\n")}) {
        ASSERT_EQ(camera.StartAudioCapture(kVideo, type), NTCAM_RESULT_OK);
        EXPECT_TRUE(device.WaitUntil([&] { return device.Read("NandFlash/a.mp4").find("mdat") != std::string::npos; }));
        ASSERT_EQ(camera.StopAudioCapture(), NTCAM_RESULT_OK);
        EXPECT_EQ(ProbeMedia(device, "NandFlash/a.mp4", "stream=codec_name"), codec);
        EXPECT_EQ(platform::PitchOf(DecodeMedia(device, "NandFlash/a.mp4")), 440);
    }
}

} // namespace
} // namespace qv
