/*
 * Writes picture files and resource libraries, loads them back and compares the pixels as letters;
 * damaged files must be refused. Png and LibraryOf build their bytes and leave them at one shared
 * path, as the tests themselves also do, so each write replaces the file before it and the order
 * of steps within a test matters. Abm just returns bytes, for loading from memory or for
 * comparison with a saved file.
 */
#include "core/graphics/alpha_bitmap.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/image.h"
#include "core/graphics/mem_hdc.h"
#include "core/graphics/picture.h"
#include "core/graphics/tests/support.h"
#include "platform/binary.h"
#include "platform/graphics/monitor.h"
#include "platform/kernel/module.h"
#include "platform/storage/file.h"

#include <gtest/gtest.h>
#include <png.h>

namespace qv::test {
namespace {

constexpr std::u16string_view kPath = u"\\NandFlash\\picture";

// Three pixels: red, transparent, green.
const Bytes kPngWithAlpha{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
                          0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1B,
                          0xE0, 0x14, 0xB4, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8,
                          0xCF, 0xC0, 0x00, 0x44, 0x0C, 0x20, 0xF2, 0x3F, 0x00, 0x18, 0xF4, 0x03, 0xFD, 0xB1, 0xAD,
                          0xC5, 0x1E, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Keeps the alpha of the letters, so that '.' stays transparent.
Bytes Png(const Rows& rows)
{
    const CQV_IBitmap picture = Paint(rows);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.Data().Width;
    image.height = picture.Data().Height;
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // Without a buffer libpng just reports the size needed; the second call writes the file, and
    // the resize then trims to what was really written.
    png_image_write_to_memory(&image, nullptr, &size, 0, picture.Data().Pixels, picture.Data().Stride, nullptr);
    Bytes png(size);
    png_image_write_to_memory(&image, png.data(), &size, 0, picture.Data().Pixels, picture.Data().Stride, nullptr);
    png.resize(size);
    // Some callers ignore the returned bytes and load this file instead.
    ReplaceFile(kPath, png);
    return png;
}

HMODULE LibraryOf(UINT id, const Bytes& png)
{
    // Where the picture starts: four letters and four numbers of four bytes each, 4 + 4 * 4 = 20.
    constexpr DWORD kFirstOffset = 20;
    ReplaceFile(kPath, ByteWriter().Chars("QVRS").U32(1).U32(id).U32(kFirstOffset).U32(png.size()).Put(png).Data());
    return LoadLibrary(kPath);
}

// A header of six numbers, 24 bytes, and then zeros as pixels. The parameters can contradict each
// other on purpose, to build files that must be refused.
Bytes Abm(DWORD width, DWORD height, DWORD stride, DWORD layout, std::size_t bytes, DWORD mark = 0x5A7F4823)
{
    return ByteWriter().U32(width).U32(height).U32(stride).U32(layout).U32(0).U32(mark).Zeros(bytes).Data();
}

TEST(AlphaBitmapFile, HoldsAConvertedPictureInEveryLayout)
{
    for (DWORD layout = 0; layout < PIXEL_LAYOUT_COUNT; ++layout) {
        // Written anew on each pass, because SaveToFile below replaces the file at the same path.
        ReplaceFile(kPath, kPngWithAlpha);
        CQV_IBitmap converted;
        ASSERT_TRUE(converted.CreateBitmapDataFromFile(kPath, PIXEL_LAYOUT{layout}));
        ASSERT_TRUE(converted.SaveToFile(kPath));

        CQV_IBitmap loaded;
        ASSERT_TRUE(AlphaBitmap_LoadFromFile(loaded.Receive(), kPath));
        // The middle pixel is transparent; layouts without alpha keep it as black.
        EXPECT_EQ(Letters(loaded.Data()), Rows{layout < PIXEL_LAYOUT_RGB565 ? "r.g" : "rkg"}) << layout;
    }

    Paint({".."}, PIXEL_LAYOUT_RGB565_ALPHA).SaveToFile(kPath);
    // Two pixels of three bytes each make a stride of 6, and one row makes 6 bytes of pixels.
    EXPECT_EQ(ReadWholeFile(kPath), Abm(2, 1, 6, 1, 6));
}

TEST(AlphaBitmapFile, IsRefusedWhenShortOrInconsistent)
{
    // Refusal has to come before memory is asked for, so a call of this allocator fails the test.
    const PixelAllocator mustNotAllocate = [](std::size_t) -> void* {
        ADD_FAILURE();
        return nullptr;
    };
    // Most cases spoil one value of the valid Abm(2, 2, 6, 1, 12). The last two aim at overflow:
    // 30000 rows of 0x7FFFFFFF bytes do not fit in 32 bits, and 0x55555556 pixels of three bytes
    // wrap round to 2, which would match the stride given.
    for (const Bytes& file : {Bytes{}, Abm(2, 2, 6, 1, 11), Abm(2, 2, 5, 1, 12), Abm(2, 2, 6, 6, 12),
                              Abm(0, 2, 6, 1, 12), Abm(2, -2, 6, 1, 12), Abm(2, 2, -6, 1, 12), Abm(2, 2, 6, 1, 12, 0),
                              Abm(2, 30000, 0x7FFFFFFF, 1, 12), Abm(0x55555556, 1, 2, 1, 12)}) {
        BitmapData bitmap;
        EXPECT_FALSE(AlphaBitmap_LoadFromMemory(bitmap, file, mustNotAllocate));
        EXPECT_EQ(bitmap.Width, 0);
    }
}

TEST(BmpFile, LoadsTopRowFirstAndOnlyAsMuchAsTheBufferHolds)
{
    AlphaBitmap_SaveToBmpFile(Paint({"rgb", "wyk", "bbb"}).Data(), kPath, 24);
    // A row of three 24-bit pixels is padded from 9 to 12 bytes, so 30 bytes hold two rows; the
    // third would need 36.
    BYTE buffer[30];
    BitmapData bitmap{.Pixels = buffer};
    ASSERT_TRUE(AlphaBitmap_LoadFromBmpFile(bitmap, kPath, nullptr, sizeof buffer));
    EXPECT_EQ(Letters(bitmap), (Rows{"rgb", "wyk"}));

    Bytes cut = *ReadWholeFile(kPath);
    cut.pop_back();
    // A file one byte short is refused, even though the buffer takes just part of the picture.
    EXPECT_FALSE(AlphaBitmap_LoadFromBmpMemory(bitmap, cut, nullptr, sizeof buffer));

    // 16 bits a pixel, top row first.
    ByteWriter file;
    // The height of -2 marks rows stored from the top. The headers take 54 bytes, and without
    // masks 16-bit pixels are 555, so 0x7C00 is red and 0x03E0 green. Each pixel is written as
    // four bytes because rows are padded to that.
    file.Chars("BM").Zeros(8).U32(54).U32(40).U32(1).U32(-2).U16(1).U16(16).Zeros(24).U32(0x7C00).U32(0x03E0);
    ASSERT_TRUE(AlphaBitmap_LoadFromBmpMemory(bitmap, file.Data(), nullptr, sizeof buffer));
    EXPECT_EQ(Letters(bitmap), (Rows{"r", "g"}));
}

TEST(BmpFile, OfSixteenBitsWithColourMasksLoadsAsItWasSaved)
{
    ASSERT_TRUE(AlphaBitmap_SaveToBmpFile(Paint({"rgb", "wyk"}).Data(), kPath, 16));
    CQV_IBitmap loaded;
    ASSERT_TRUE(AlphaBitmap_LoadFromBmpFile(loaded.Receive(), kPath));
    EXPECT_EQ(Letters(loaded.Data()), (Rows{"rgb", "wyk"}));

    // Masks of neither 565 nor 555 are refused.
    Bytes odd = *ReadWholeFile(kPath);
    // The masks follow the 14-byte file header and the 40-byte info header, so this changes the
    // low byte of the red one.
    odd[54] ^= 0x08;
    BitmapData bitmap;
    EXPECT_FALSE(AlphaBitmap_LoadFromBmpMemory(bitmap, odd));
}

TEST(BmpFile, OfTheScreenCanBeShownAgain)
{
    const Rows corner{"rgb", "wyk"};
    // Drawn straight to the display, so that the saved screen has a corner with known pixels.
    CQV_Image::DrawAlphaBitmap(DisplayDC(), Paint(corner).Data(), {0, 0, 3, 2});
    ASSERT_TRUE(CQV_Image::SaveScreenAsBmpFile(kPath));

    const ShownWindow window;
    CQV_DDrawHDC loaded;
    ASSERT_TRUE(CQV_Image::LoadImageFromFile(window.GetSafeHwnd(), loaded, kPath));
    EXPECT_EQ(loaded.Bounds().Size(), ScreenSize());
    EXPECT_EQ(Letters(loaded.Pixels().Crop({0, 0, 3, 2})), corner);
}

TEST(PictureFile, IsFittedIntoItsBoxByMode)
{
    const struct {
        Rows picture;
        IMAGE_FIT_MODE fit;
        Rows drawn;
    } cases[] = {
        {{"rr"}, IMAGE_FIT_STRETCH, {"rrrr", "rrrr", "rrrr", "rrrr"}},
        {{"rr"}, IMAGE_FIT_INSIDE, {"kkkk", "rrrr", "rrrr", "kkkk"}},
        {{"rr"}, IMAGE_FIT_SHRINK_ONLY, {"kkkk", "krrk", "kkkk", "kkkk"}},
        {{"gggggggg", "gggggggg"}, IMAGE_FIT_SHRINK_ONLY, {"kkkk", "gggg", "kkkk", "kkkk"}},
        {{"bgrrgb", "bgrrgb"}, IMAGE_FIT_COVER, {"rrrr", "rrrr", "rrrr", "rrrr"}},
    };
    for (const auto& c : cases) {
        Png(c.picture);
        CQV_MemHDC target;
        ASSERT_TRUE(target.Create(4, 4));
        ImageInfo info;
        EXPECT_TRUE(CQV_Image::LoadImageFromFile(target.GetHdc(), target.Bounds(), kPath, &info, c.fit));
        EXPECT_EQ(Letters(target.Pixels()), c.drawn) << "mode " << c.fit;
        // The info reports the picture's own width, not the width it was drawn at.
        EXPECT_EQ(info.Width, c.picture[0].size());

        CQV_IBitmap bitmap;
        // Decoding into a bitmap of the box's size must give the same pixels as drawing into the
        // box.
        EXPECT_TRUE(bitmap.CreateBitmapDataFromFile(kPath, PIXEL_LAYOUT_RGB565, 4, 4, c.fit));
        EXPECT_EQ(Letters(bitmap.Data()), c.drawn) << "mode " << c.fit;
    }

    ReplaceFile(kPath, "no picture");
    EXPECT_FALSE(CQV_Image::LoadImageFromFile(DisplayDC(), {0, 0, 4, 4}, kPath));
}

TEST(ResourceImage, IsDecodedOnceAndNeverOutlivesItsLibrary)
{
    constexpr UINT kId = 7;
    const HMODULE first = LibraryOf(kId, kPngWithAlpha);
    CQV_MemHDC target;
    ASSERT_TRUE(target.Create(5, 1));
    // Cuts out the green last pixel, which the first call stretches over all five columns. The
    // second call draws the whole picture over it, and its transparent middle leaves green:
    // "rgggg".
    const RECT lastFrame{2, 0, 3, 1};
    EXPECT_TRUE(CQV_Image::LoadImageFromRes(target.GetHdc(), kId, {0, 0, 5, 1}, first, &lastFrame));
    EXPECT_TRUE(CQV_Image::LoadImageFromRes(target.GetHdc(), kId, {0, 0, 3, 1}, first));
    EXPECT_EQ(Letters(target.Pixels()), Rows{"rgggg"});
    // Two requests must give the same image, so the second one is not decoded again.
    EXPECT_EQ(CQV_Image::GetImageFromRes(kId, first), CQV_Image::GetImageFromRes(kId, first));
    EXPECT_FALSE(CQV_Image::CheckImageFromRes(kId + 1, first));

    FreeLibrary(first);
    const HMODULE second = LibraryOf(kId, Png({"bb"}));
    // The new library has the same resource id, yet the freed handle must find nothing, and the
    // size below must be that of the new picture, 2 x 1, not the old 3 x 1.
    EXPECT_FALSE(CQV_Image::LoadImageFromRes(target.GetHdc(), kId, target.Bounds(), first));
    EXPECT_EQ(CQV_Image::GetImageSize(kId, second), (SIZE{2, 1}));
}

TEST(ResourceImage, BlendsThePartOfAPictureThatASourceRectangleCuts)
{
    constexpr UINT kId = 8;
    const HMODULE library = LibraryOf(kId, Png({"r..g", ".bb.", "y..y"}));
    struct Case {
        RECT source;
        RECT destination;
        Rows drawn;
        bool grown = false;
    };
    const Case cases[] = {
        {{1, 0, 3, 3}, {1, 0, 3, 3}, {"wwww", "wbbw", "wwww"}},       // at its own size
        {{1, 0, 3, 2}, {0, 0, 4, 2}, {"wwww", "bbbb", "wwww"}},       // twice as wide
        {{0, 0, 9, 9}, {0, 0, 4, 3}, {"rwwg", "wbbw", "ywwy"}},       // beyond the picture, which is then whole
        {{0, 1, 3, 3}, {0, 0, 4, 2}, {"wbbb", "ywww", "wwww"}, true}, // grown from its centre column
    };
    // One function for both kinds of target, so the surface and the window get exactly the same
    // call.
    const auto draw = [&](HDC dc, const Case& c) {
        return c.grown ? CQV_Image::FillImageFromRes(dc, kId, c.destination, library, &c.source)
                       : CQV_Image::LoadImageFromRes(dc, kId, c.destination, library, &c.source);
    };
    for (const Case& c : cases) {
        CQV_DDrawHDC target;
        ASSERT_TRUE(target.Create(1, 4, 3));
        target.Clean(RGB(255, 255, 255));
        EXPECT_TRUE(draw(target.GetHdc(), c));
        EXPECT_EQ(Letters(target.Pixels()), c.drawn) << "from " << c.source.left << "," << c.source.top;

        // The same straight onto a window.
        const ShownWindow window({20, 20, 24, 23});
        // White like the surface above, so that the same letters are expected where the picture is
        // transparent.
        FillRect(WindowDC(window.GetSafeHwnd()), {0, 0, 4, 3}, RGB(255, 255, 255));
        EXPECT_TRUE(draw(WindowDC(window.GetSafeHwnd()), c));
        EXPECT_EQ(Letters(platform::ComposeScreen().Pixels().Crop({20, 20, 24, 23})), c.drawn);
    }
    FreeLibrary(library);
}

} // namespace
} // namespace qv::test
