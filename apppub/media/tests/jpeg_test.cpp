/*
 * Decodes generated JPEG files through CQV_JpegAPI, and in places through the engine's entry
 * points directly, and checks sizes, colours and refusals. The pictures are half blue and half
 * red, so one look at two opposite corners shows whether the image is mirrored, cut or has its
 * colours swapped. Broken variants are made by patching the bytes of a good file.
 */
#include "apppub/media/image_lib.h"
#include "apppub/media/jpeg_api.h"
#include "apppub/testing/app_test.h"
#include "host/simulator/fixture/media.h"

namespace qv {
namespace {

class Jpeg : public AppTest {
protected:
    // Each test starts with the engine unloaded, whatever the one before did to it.
    void TearDown() override { ImageLib_UnLoad(); }

    /// Blue on the left, red on the right.
    std::u16string MakePicture(SIZE size, std::string_view path = "NandFlash/a.JPEG")
    {
        return MakeMedia(
            device, path,
            Format("-f lavfi -i 'color=red:%dx%d,drawbox=w=iw/2:c=blue:t=fill' -frames:v 1", size.cx, size.cy));
    }

    /// The same file without its third colour component, a layout that the engine cannot name.
    static std::string WithTwoComponents(std::string jpeg)
    {
        // The frame's length, precision, height, width and count come before three bytes a component; the
        // scan's length and count before two.
        const std::size_t frame = jpeg.find("\xFF\xC0");
        // Only the low byte of the length needs changing: with three components it is 17, and it
        // becomes 14.
        jpeg[frame + 3] -= 3;
        jpeg[frame + 9] = 2;
        // The components start at offset 10 with three bytes each, so the third one is at 16.
        jpeg.erase(frame + 16, 3);
        // Searched for after the erasure, which has moved what follows the frame header.
        const std::size_t scan = jpeg.find("\xFF\xDA");
        jpeg[scan + 3] -= 2;
        jpeg[scan + 4] = 2;
        // Here the components start at offset 5 with two bytes each, so the third one is at 9.
        jpeg.erase(scan + 9, 2);
        return jpeg;
    }

    static void ExpectPicture(const PixelView& pixels)
    {
        // Takes the lower left and the upper right, one pixel in from the side edges.
        const COLORREF left = ColorAt(pixels, 1, pixels.height - 1), right = ColorAt(pixels, pixels.width - 2, 0);
        EXPECT_GT(GetBValue(left) - GetRValue(left), 200);
        EXPECT_GT(GetRValue(right) - GetBValue(right), 200);
    }
};

// The picture keeps its proportions and both sides are then rounded up to a multiple of eight.
// 1600 x 1200 in a box of 300 x 300 becomes 300 x 225 and then 304 x 232, so a bitmap may exceed
// its box. The flat 4000 x 2 still gets a height of 8.
TEST_F(Jpeg, FitsAPictureIntoABoxInStepsOfEight)
{
    const struct {
        SIZE picture, box;
        bool noEnlarge;
        SIZE bitmap;
    } cases[] = {
        {{1600, 1200}, {320, 240}, false, {320, 240}}, {{1600, 1200}, {300, 300}, true, {304, 232}},
        {{100, 50}, {320, 240}, true, {104, 56}},      {{100, 50}, {320, 240}, false, {320, 160}},
        {{4000, 2}, {320, 240}, false, {320, 8}},
    };
    for (const auto& [picture, box, noEnlarge, size] : cases) {
        ImageInfo info;
        const OwnedBitmap bitmap(
            CQV_JpegAPI::LoadHBMPFromFileWithScale(MakePicture(picture), &info, box.cx, box.cy, noEnlarge));
        ASSERT_EQ(GetBitmapPixels(bitmap).Size(), size);
        // Width and Height tell the size of the bitmap, TileWidth and TileHeight that of the
        // picture in the file.
        EXPECT_EQ(std::tie(info.Width, info.Height, info.TileWidth, info.TileHeight),
                  std::tuple(UINT(size.cx), UINT(size.cy), UINT(picture.cx), UINT(picture.cy)));
        ExpectPicture(GetBitmapPixels(bitmap));
    }
}

TEST_F(Jpeg, GivesItsOwnSizeItsFormatAndYv12)
{
    const std::u16string path = MakePicture({100, 50});
    EXPECT_EQ(GetBitmapPixels(OwnedBitmap(CQV_JpegAPI::LoadHBMPFromFile(path, nullptr))).Size(), (SIZE{100, 50}));
    // The 7 is a mark: GetJpegInfo must leave TileWidth as the caller had it.
    ImageInfo info{.TileWidth = 7};
    ASSERT_TRUE(CQV_JpegAPI::GetJpegInfo(path, info));
    EXPECT_EQ(std::tie(info.Width, info.Height, info.TileWidth), std::tuple(100u, 50u, 7u));
    NTIMG_JPEGINFO jpeg;
    ASSERT_EQ(g_pNTIMG_GETJPEGINFO(path, jpeg), NTIMG_RESULT_OK);
    EXPECT_EQ(jpeg.yuvFormat, DWORD(JpegSampling::Yuv420));
    EXPECT_FALSE(jpeg.progressive);
    std::string progressive = device.Read("NandFlash/a.JPEG");
    // Only the marker changes, which is enough because the query is expected to go by the header.
    progressive[progressive.find("\xFF\xC0") + 1] = '\xC2'; // a frame header of progressive scans
    device.Put("NandFlash/p.jpg", progressive);
    ASSERT_EQ(g_pNTIMG_GETJPEGINFO(u"\\NandFlash\\p.jpg", jpeg), NTIMG_RESULT_OK);
    EXPECT_TRUE(jpeg.progressive);

    // One byte more than the 3072 that 64 x 32 needs in this format; its value must survive, or
    // the engine wrote past the end.
    std::vector<BYTE> yv12(PictureBytes({64, 32}, PixelFormat::Yv12) + 1, 0x5A);
    ASSERT_EQ(g_pNTIMG_SHOWJPEGBYYUV(path, yv12.data(), 64, 32), NTIMG_RESULT_OK);
    ExpectPicture(PixelView::Unpadded(yv12.data(), {64, 32}, PixelFormat::Yv12));
    EXPECT_EQ(yv12.back(), 0x5A);
}

TEST_F(Jpeg, RefusesWhatItCannotDecodeAndTriesAMissingEngineAgain)
{
    const std::u16string good = MakePicture({640, 480});
    const std::string whole = device.Read("NandFlash/a.JPEG");
    MakePicture({64, 48}, "NandFlash/b.png");
    device.Put("NandFlash/png.jpg", device.Read("NandFlash/b.png"));
    device.Put("NandFlash/cut.jpg", whole.substr(0, whole.size() / 2));
    // The content is that of the good file, so the refusal must come from the extension.
    device.Put("NandFlash/other.jpe", whole);
    device.Put("NandFlash/two.jpg", WithTwoComponents(whole));
    for (const std::u16string name : {u"png.jpg", u"cut.jpg", u"other.jpe", u"none.jpg", u"two.jpg"})
        EXPECT_FALSE(CQV_JpegAPI::LoadHBMPFromFileWithScale(u"\\NandFlash\\" + name, nullptr, 80, 80)) << ToUtf8(name);
    for (const std::u16string name : {u"png.jpg", u"none.jpg", u"two.jpg"}) {
        ImageInfo info;
        EXPECT_FALSE(CQV_JpegAPI::GetJpegInfo(u"\\NandFlash\\" + name, info)) << ToUtf8(name);
    }
    // A box of 2^20 by 2^20 asks for a bitmap of about 2^40 pixels, which must fail cleanly.
    EXPECT_FALSE(CQV_JpegAPI::LoadHBMPFromFile(good, nullptr, 1 << 20, 1 << 20));

    // An engine that stayed loaded would keep its entry point and not notice that it is missing.
    ImageLib_UnLoad();
    platform::SetMissingFromImage("NTIMG_ShowJpegByYUV", true);
    EXPECT_FALSE(CQV_JpegAPI::LoadHBMPFromFile(good, nullptr));
    platform::SetMissingFromImage("NTIMG_ShowJpegByYUV", false);
    // The failed load must not be remembered: once the entry point is back, the next call loads
    // the engine.
    EXPECT_TRUE(OwnedBitmap(CQV_JpegAPI::LoadHBMPFromFile(good, nullptr)).Get());
}

} // namespace
} // namespace qv
