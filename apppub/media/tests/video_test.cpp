/*
 * Plays generated films through CQV_VideoAPI and checks the composed screen, the sound and the
 * notices. The films change colour at known moments, so the colour of one pixel tells which
 * picture is shown. Most checks pause first and then seek, which holds a picture still while the
 * test waits for it. Subtitles are found by a colour that the film does not contain. The last
 * tests feed damaged files, which must be refused or come to an end.
 */
#include "apppub/media/tests/media_test.h"

#include "apppub/media/media_engine.h"
#include "apppub/pub/hardware/device_api.h"
#include "platform/binary.h"
#include "platform/graphics/monitor.h"
#include "platform/text/code_page.h"

#include <random>

namespace qv {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

/// Red, green from 2.4 seconds, blue from 2.6.
std::string PictureInput(int seconds = 3)
{
    // At 25 pictures a second, picture 60 falls on 2.4 s and picture 65 on 2.6 s. The blue box is
    // drawn after the green one and covers it. The tool's lime is the full green of kGreen.
    return Format(" -f lavfi -i \"color=red:s=176x144:r=25:d=%d,drawbox=c=lime:t=fill:enable='gte(n,60)',"
                  "drawbox=c=blue:t=fill:enable='gte(n,65)'\" ",
                  seconds);
}

bool IsNear(COLORREF a, COLORREF b)
{
    // Compares red, green and blue one by one with some tolerance, as lossy coding does not give
    // the exact colours back.
    return std::ranges::all_of(std::array{0, 8, 16}, [=](int shift) {
        return std::abs(static_cast<BYTE>(a >> shift) - static_cast<BYTE>(b >> shift)) < 40;
    });
}

class Video : public MediaTest {
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        CQV_DeviceAPI::HideMainOsd(true);
    }

    testing::AssertionResult WaitForColor(COLORREF color, POINT at = {400, 200})
    {
        return device.WaitUntil([&] { return IsNear(device.Pixel(at.x, at.y), color); });
    }
    // The pause comes first, so that the clock cannot run on from the new position.
    static bool HoldAt(DWORD position) { return CQV_VideoAPI::Pause() && CQV_VideoAPI::SetCurrentPosition(position); }

    /// Of the pixels in that colour.
    static RECT BoundsOf(COLORREF color)
    {
        const Surface screen = platform::ComposeScreen();
        const PixelView pixels = screen.Pixels();
        RECT bounds;
        // Looks at every second pixel each way to save time, so an edge may be off by one.
        for (int y = 0; y < pixels.height; y += 2) {
            for (int x = 0; x < pixels.width; x += 2) {
                // Needs an exact match, unlike IsNear, so it suits drawn text and bars but not the
                // coded film.
                if (pixels.Row<DWORD>(y)[x] == ToArgb(color))
                    bounds = bounds.Union({x, y, x + 1, y + 1});
            }
        }
        return bounds;
    }
};

TEST_F(Video, PlaysEveryFormatFromExactlyWhereItIsSent)
{
    struct Case {
        const char* file;
        const char* options;
        std::u16string_view name;
    };
    for (const auto& [file, options, name] : {
             // The option keeps the encoder from placing a key picture at the change of colour, so
             // that an exact seek has to decode onwards from an earlier one.
             Case{"a.mp4", "-sc_threshold 0", u"MP4"},
             Case{"a.mov", "-c:v mjpeg -c:a pcm_s16le", u"MP4"},
             Case{"a.3gp", "-ar 16000 -c:a aac", u"MP4"},
             Case{"a.mkv", "-sc_threshold 0", u"MKV"},
             Case{"a.avi", "", u"AVI"},
             Case{"a.wmv", "", u"WMV"},
             Case{"a.rm", "-c:v rv20", u"RM"},
             Case{"a.flv", "", u"FLV"},
             Case{"a.mpg", "", u"MPEG"},
             Case{"a.dat", "-f vob", u"MPEG"},
             Case{"a.ts", "-c:v libx264 -g 25 -sc_threshold 0", u"TS"},
             Case{"a.m2ts", "", u"TS"},
         }) {
        SCOPED_TRACE(file);
        ASSERT_EQ(
            PlayVideo(MakeMedia(device, Format("NandFlash/%s", file), PictureInput() + ToneInput(440, 3) + options)),
            MEDIA_ERROR_NONE);
        EXPECT_TRUE(info.formatName == name);
        EXPECT_NEAR(info.duration, 3000, 150);
        EXPECT_EQ((SIZE{static_cast<LONG>(info.width), static_cast<LONG>(info.height)}), (SIZE{176, 144}));
        EXPECT_EQ(info.frameRate, 25);
        EXPECT_EQ(info.audioTrackCount, 1u);

        // Jumps forwards and backwards to places close to the changes: 2320 is 80 ms before green
        // begins and 2720 is 120 ms after blue does. Stopping at the nearest key picture would
        // show the wrong colour.
        for (const auto& [position, color] : {std::pair(2500, kGreen), {0, kRed}, {2720, kBlue}, {2320, kRed}}) {
            ASSERT_TRUE(HoldAt(position));
            ASSERT_TRUE(WaitForColor(color)) << position;
        }
        const FrameCount start = CurrentFrame();
        ASSERT_TRUE(HoldAt(2500) && CQV_VideoAPI::Resume());
        EXPECT_EQ(WaitForEnd(), NTDV_NOTIFY_PLAY_COMPLETE);
        // From 2500 to the end at 3000 leaves half a second of sound.
        EXPECT_NEAR(MillisecondsHeardSince(start), 500, 100);
        // The last picture stays on the screen after the end.
        EXPECT_TRUE(WaitForColor(kBlue));
    }
}

TEST_F(Video, ThePictureFollowsTheClockWithAndWithoutSound)
{
    // Sound for the whole film, sound that ends at 2.2 s before the picture does, and none at all;
    // the clock must run on in all three.
    for (const std::string& sound : {ToneInput(440, 3), ToneInput(440, 2.2), std::string()}) {
        ASSERT_EQ(PlayVideo(MakeMedia(device, "NandFlash/a.mp4", PictureInput() + sound)), MEDIA_ERROR_NONE);
        ASSERT_TRUE(HoldAt(2000) && WaitForColor(kRed));
        const FrameCount start = CurrentFrame();
        CQV_VideoAPI::Resume();
        ASSERT_TRUE(WaitForColor(kBlue));
        EXPECT_GE(Position(), 2600u);
        // Blue begins 600 ms after the resume position, and it may not appear sooner on the
        // output's clock. One millisecond is allowed for rounding.
        EXPECT_GE(CurrentFrame() - start, FramesIn(599));
        EXPECT_EQ(WaitForEnd(), NTDV_NOTIFY_PLAY_COMPLETE);
        EXPECT_NEAR(Position(), 3000, 30);
    }
}

TEST_F(Video, CallsBackWithoutAMessageLoopAndShowsInItsWindowUntilStopped)
{
    const std::u16string film = MakeMedia(device, "NandFlash/a.mp4", PictureInput());
    std::atomic<int> steps = 0;
    // The arithmetic records the order: one call to each gives 10 if decoding is reported first,
    // but 1 the other way round. A repeated call would change the number too.
    info.onDecodeReady = [&] { steps += 1; };
    info.onDisplayReady = [&] { steps = steps * 10; };
    // The message number is 0, so the callbacks alone have to bring the news.
    ASSERT_EQ(CQV_VideoAPI::PlayFromFile(Window(), 0, film, info), MEDIA_ERROR_NONE);
    ASSERT_TRUE(HoldAt(0));
    ASSERT_TRUE(device.WaitUntil([&] { return steps == 10; }));
    EXPECT_EQ(CQV_VideoAPI::GetNotify(), NTDV_NOTIFY_VIDEO_DISPLAY_READY);
    // The last pixel of the 800 x 480 screen: without a position given, the film fills it all.
    EXPECT_TRUE(WaitForColor(kRed, {799, 479}));

    // From -100 with a width of 501, the last column is 400, so 401 must be black. The height
    // reaches far below the screen and is cut off there.
    ASSERT_TRUE(CQV_VideoAPI::SetPlayWindowPos(-100, -50, 501, 1001));
    EXPECT_TRUE(WaitForColor(kBlack, {401, 200}));
    EXPECT_TRUE(WaitForColor(kRed, {400, 479}));
    CQV_VideoAPI::ShowPlayWindow(false);
    EXPECT_TRUE(WaitForColor(kBlack));
    CQV_VideoAPI::ShowPlayWindow(true);
    EXPECT_TRUE(WaitForColor(kRed));
    CQV_VideoAPI::Stop();
    EXPECT_EQ(device.Get("overlays"), "0");
    // Moving, hiding and showing the window must not call back again.
    EXPECT_EQ(steps, 10);

    const OwnedBitmap thumbnail(g_pNTDV_GETVIDEOTHUMBNAIL(film, 33, 21));
    // An odd size that does not match the film's proportions must still be met exactly.
    EXPECT_EQ(GetBitmapPixels(thumbnail).Size(), (SIZE{33, 21}));
    EXPECT_TRUE(IsNear(ColorAt(GetBitmapPixels(thumbnail), 32, 20), kRed));
    EXPECT_EQ(CQV_VideoAPI::GetFileType(film), NTDV_FILETYPE_VIDEO);
}

TEST_F(Video, SwitchesBetweenItsSoundTracks)
{
    // Takes the picture from the first input and one tone from each of the other two. The loop
    // makes them long enough to outlast the test.
    const std::u16string film = MakeMedia(device, "NandFlash/a.mkv",
                                          PictureInput() + ToneInput(300, 1) + ToneInput(700, 1)
                                              + "-map 0 -map 1 -map 2 -af aloop=200:44100 -ar 4000 -c:a pcm_s16le"
                                                " -metadata:s:a:0 language=eng -metadata:s:a:1 title=国语");
    ASSERT_TRUE(CQV_VideoAPI::GetFileinfo(film, info));
    // Asking about a file must not count as playing it.
    EXPECT_FALSE(MediaLib_IsPlaying());
    ASSERT_EQ(info.audioTrackCount, 2u);
    // The first track has only a language and is named by it; the second is named by its title.
    EXPECT_TRUE(info.audioTrackNames[0] == u"eng" && info.audioTrackNames[1] == u"国语");

    ASSERT_EQ(PlayVideo(film), MEDIA_ERROR_NONE);
    ASSERT_TRUE(WaitForPitch(300));
    const DWORD before = Position();
    // There are two tracks, so 2 is the first index out of range.
    EXPECT_FALSE(CQV_VideoAPI::SetAudioLangIndex(2));
    ASSERT_TRUE(CQV_VideoAPI::SetAudioLangIndex(1));
    // The switch must not throw the film back.
    EXPECT_GE(Position(), before);
    EXPECT_TRUE(WaitForPitch(700));
    int track = 0;
    EXPECT_TRUE(CQV_VideoAPI::GetCurAudioLangIndex(track) && track == 1);
}

TEST_F(Video, DrawsTheSubtitlesInsideAndBesideTheFile)
{
    const std::string cue = "1\n00:00:01,000 --> 00:00:02,000\n";
    device.Put("NandFlash/inside.srt", cue + "<i>Good</i> evening,\nfriends\n");
    // Found beside the film because its name begins with the film's. It is in Big5, so it is
    // readable only with the code page set below.
    device.Put("NandFlash/Film.zh.srt", cue + WideCharToMultiByte(CP_BIG5, u"晚安，朋友們\n"));
    const std::u16string film =
        MakeMedia(device, "NandFlash/Film.mkv", PictureInput() + "-i " + device.HostPath("NandFlash/inside.srt"));
    const auto waitForText = [&](bool shown) {
        // Yellow does not occur in the film, so there are yellow pixels just when text is drawn.
        return device.WaitUntil([=] { return BoundsOf(kYellow).IsEmpty() != shown; });
    };
    // Set before the start, since the subtitles are read with the file.
    info.codePage = CP_BIG5;
    ASSERT_EQ(PlayVideo(film), MEDIA_ERROR_NONE);
    ASSERT_EQ(info.subtitleTrackCount, 2u);
    // The track inside the file comes first, and the file beside it is named by what follows the
    // film's name.
    EXPECT_TRUE(info.subtitleTrackNames[1] == u"zh.srt");
    CQV_VideoAPI::SetSubtitleFontColor(255, 255, 0);
    // Reaches 100 pixels beyond the screen on each side. The text must still be placed by what is
    // visible: centred on 400, so that left and right add up to 800, and above the lower edge at
    // 480.
    CQV_VideoAPI::SetPlayWindowPos(-100, -100, 1000, 680);
    ASSERT_TRUE(HoldAt(1500) && waitForText(true));
    // The italic marks are gone, and the line break is read as a space.
    EXPECT_TRUE(device.WaitText("Good evening, friends"));
    const RECT small = BoundsOf(kYellow);
    EXPECT_NEAR(small.left + small.right, 800, 10);
    EXPECT_NEAR(small.bottom, 455, 10);
    CQV_VideoAPI::SetSubtitleFontSize(0, 56);
    EXPECT_TRUE(device.WaitUntil([&] { return BoundsOf(kYellow).Width() > small.Width() * 3 / 2; }));

    ASSERT_TRUE(CQV_VideoAPI::SetSubPicLangIndex(NTDV_SUBTITLE_OFF));
    EXPECT_TRUE(waitForText(false));
    ASSERT_TRUE(CQV_VideoAPI::SetSubPicLangIndex(1));
    EXPECT_TRUE(device.WaitText("晚安，朋友們") && waitForText(true));
    ASSERT_TRUE(HoldAt(500) && waitForText(false));
    // Moves the cue from 1000 to 400, so it now covers the position 500 at which the film is held.
    CQV_VideoAPI::SetSubtitleTimeOffset(-600);
    EXPECT_TRUE(waitForText(true));
}

TEST_F(Video, HandsTheSubtitleTextToTheCallerInsteadOfDrawingIt)
{
    device.Put("NandFlash/Film.srt", "1\n00:00:01,000 --> 00:00:02,000\nGood evening\n");
    const std::u16string film = MakeMedia(device, "NandFlash/Film.mkv", PictureInput());
    ASSERT_EQ(PlayVideo(film), MEDIA_ERROR_NONE);
    CQV_VideoAPI::SetSubtitleFontColor(255, 255, 0);
    ASSERT_TRUE(CQV_VideoAPI::SetSubtitleTextInPicture(false));
    // A call that fails does not count as empty text.
    const auto textIs = [](std::u16string_view wanted) {
        std::u16string text;
        return CQV_VideoAPI::GetSubtitleText(text) && text == wanted;
    };
    ASSERT_TRUE(HoldAt(1500));
    EXPECT_TRUE(device.WaitUntil([&] { return textIs(u"Good evening"); }));
    EXPECT_TRUE(BoundsOf(kYellow).IsEmpty()) << "not in the picture";
    ASSERT_TRUE(HoldAt(500));
    // Between cues the call succeeds with empty text.
    EXPECT_TRUE(device.WaitUntil([&] { return textIs(u""); }));

    ASSERT_TRUE(CQV_VideoAPI::SetSubtitleTextInPicture(true) && HoldAt(1500));
    EXPECT_TRUE(device.WaitUntil([] { return !BoundsOf(kYellow).IsEmpty(); }));
    // The text goes either into the picture or to the caller, not to both.
    EXPECT_TRUE(textIs(u"")) << "the picture shows it";
}

TEST_F(Video, DrawsSubtitlesThatArePicturesInTheirPlace)
{
    // On a canvas of 400 x 240, a white bar of 40 x 10 at (100, 200) from the first second to the second.
    ByteWriter track;
    // Writes one segment: the letters PG, the time on a clock of 90,000 ticks a second, a second
    // time left at zero, the type, and the body with its size in front.
    const auto segment = [&](DWORD second, BYTE type, const ByteWriter& body) {
        track.Chars("PG").BigU32(second * 90'000).BigU32(0).U8(type).BigU16(body.Size()).Put(body.Data());
    };
    // The values count up from kPalette, so kObject is 0x15 and kComposition 0x16.
    enum : BYTE { kPalette = 0x14, kObject, kComposition, kEnd = 0x80 };
    const ByteWriter canvas = ByteWriter().BigU16(400).BigU16(240).Zeros(6);
    // The length covers four bytes of width and height and ten rows of 42 bytes, 424 in all.
    ByteWriter bar = ByteWriter().Zeros(3).U8(0xC0).BigU24(4 + 10 * 42).BigU16(40).BigU16(10);
    // A row is forty pixels of palette entry 1, closed by two zero bytes.
    for (int row = 0; row < 10; ++row)
        bar.Chars(std::string(40, 1)).Zeros(2);
    segment(1, kComposition, ByteWriter(canvas).U8(1).Zeros(4).BigU16(100).BigU16(200));
    // Entry 1 is the brightest luma of video range with neutral colour and full opacity, which is
    // white.
    segment(1, kPalette, ByteWriter().Zeros(2).U8(1).U8(235).U8(128).U8(128).U8(255));
    segment(1, kObject, bar);
    segment(1, kEnd, {});
    // A composition without objects takes the bar away.
    segment(2, kComposition, ByteWriter(canvas).U8(0));
    segment(2, kEnd, {});
    device.Put("NandFlash/bar.sup", AsChars(track.Data()));

    const std::string inputs = PictureInput() + "-i " + device.HostPath("NandFlash/bar.sup");
    // The subtitles are copied, not coded again, and the time stamps are kept as written.
    ASSERT_EQ(PlayVideo(MakeMedia(device, "NandFlash/a.mkv", inputs + " -map 0 -map 1 -copyts -c:s copy")),
              MEDIA_ERROR_NONE);
    // The canvas is doubled to fill 800 x 480, so the bar covers 200 to 280 across and 400 to 420
    // down, and (279, 419) is its last pixel.
    ASSERT_TRUE(HoldAt(1500) && WaitForColor(RGB(255, 255, 255), {279, 419}));
    EXPECT_EQ(BoundsOf(RGB(255, 255, 255)).TopLeft(), (POINT{200, 400}));
    EXPECT_TRUE(HoldAt(2100) && WaitForColor(kRed, {279, 419}));
}

TEST_F(Video, DamagedFilesAreRefusedOrComeToAnEnd)
{
    // The fixed seed makes the damage the same on every run.
    std::mt19937 random(1);
    device.Set("speed", "50");
    for (const char* path :
         {"NandFlash/a.mp4", "NandFlash/a.mkv", "NandFlash/a.avi", "NandFlash/a.ts", "NandFlash/a.rm",
          "NandFlash/a.wmv", "NandFlash/a.flv", "NandFlash/song.mp3", "NandFlash/song.ogg", "NandFlash/song.flac",
          "NandFlash/song.wma", "NandFlash/song.aac", "NandFlash/song.m4a", "NandFlash/song.wav"}) {
        const bool isVideo = std::string_view(path).find("song") == std::string::npos;
        const std::u16string file = MakeMedia(device, path, (isVideo ? PictureInput(1) : "") + ToneInput(440, 1));
        const std::string whole = device.Read(path);
        // Overwrites that many randomly chosen bytes in a copy; one place may be hit more than
        // once. Ten times the file's size leaves hardly a byte as it was.
        const auto scrambled = [&](std::size_t bytes) {
            std::string content = whole;
            while (bytes-- > 0)
                content[random() % content.size()] = static_cast<char>(random());
            return content;
        };
        for (const std::string& content : {std::string(), whole.substr(0, 100), whole.substr(0, whole.size() / 2),
                                           scrambled(20), scrambled(500), scrambled(whole.size() * 10)}) {
            SCOPED_TRACE(Format("%s, %d bytes", path, content.size()));
            device.Put(path, content);
            const MEDIA_ERROR_TYPE result = isVideo ? PlayVideo(file) : PlayAudio(file);
            // The wait is on the left so that it runs for films too. A damaged song that was
            // accepted must end as complete, whereas a film may also end as a failure.
            if (result == MEDIA_ERROR_NONE)
                EXPECT_TRUE(WaitForEnd() == NTDV_NOTIFY_PLAY_COMPLETE || isVideo);
            else
                EXPECT_EQ(result, MEDIA_ERROR_REFUSED);
            CQV_VideoAPI::Stop();
        }
    }
    device.Set("speed", "1");
}

// The film opens, because its description is intact, but none of its pictures can be decoded; this
// must be reported as a failure and not as an ordinary end.
TEST_F(Video, OneWithoutASinglePictureFails)
{
    // This option puts the index ahead of the picture data, so blanking the rest of the file
    // leaves the index whole.
    const std::u16string film = MakeMedia(device, "NandFlash/a.mp4", PictureInput(1) + "-movflags faststart");
    const std::string whole = device.Read("NandFlash/a.mp4");
    // Skips the four letters of the name, to where the data begins.
    const std::size_t pictures = whole.find("mdat") + 4;
    // Zeros of the same length keep the sizes and offsets in the index valid.
    device.Put("NandFlash/a.mp4", whole.substr(0, pictures) + std::string(whole.size() - pictures, '\0'));
    ASSERT_EQ(PlayVideo(film), MEDIA_ERROR_NONE);
    EXPECT_EQ(WaitForEnd(), NTDV_NOTIFY_PLAY_FAIL);
}

} // namespace
} // namespace qv
