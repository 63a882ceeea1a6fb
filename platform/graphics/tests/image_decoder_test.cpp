/*
 * Encodes one small picture as PNG, JPEG, TIFF and BMP and checks what ImageDecoder makes of the
 * bytes. The PNG, JPEG and TIFF writers all overwrite the same file and hand back its bytes, so a
 * test that opens the file by name reads whatever was written last. BMPs are put together in
 * memory, which lets a test choose depth, compression and pixel bytes freely. Further tests cover
 * pages, alpha and damaged input.
 */
#include "platform/binary.h"
#include "platform/graphics/image_decoder.h"
#include "platform/graphics/monitor.h"
#include "platform/graphics/tests/pictures.h"
#include "platform/storage/file.h"
#include "platform/storage/host_path.h"

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <random>

// This header needs <cstdio> before it.
#include <jpeglib.h>

namespace qv::test {
namespace {

constexpr std::u16string_view kFile = u"\\NandFlash\\picture";

/// Red on the left, blue on the right, and a green bottom half.
Surface Flag()
{
    Surface flag({64, 32}, PixelFormat::Rgb24);
    FillRect(flag.Dc(), {0, 0, 32, 16}, kRed);
    FillRect(flag.Dc(), {32, 0, 64, 16}, kBlue);
    FillRect(flag.Dc(), {0, 16, 64, 32}, kGreen);
    return flag;
}

Bytes Png()
{
    EXPECT_TRUE(platform::SavePng(Flag().Pixels(), *platform::HostPath(kFile)));
    return *ReadWholeFile(kFile);
}

Bytes Jpeg(bool progressive)
{
    const Surface flag = Flag();
    std::FILE* const file = std::fopen(platform::HostPath(kFile)->c_str(), "wb");
    jpeg_error_mgr errors;
    // The error handler is set before jpeg_create_compress, which may already report through it.
    jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file);
    jpeg.image_width = flag.Size().cx;
    jpeg.image_height = flag.Size().cy;
    jpeg.input_components = 3;
    // The rows hold blue first. This has to be set before jpeg_set_defaults, which picks the
    // file's own colour space from it.
    jpeg.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&jpeg);
    if (progressive)
        jpeg_simple_progression(&jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    for (int y = 0; y < flag.Size().cy; ++y) {
        JSAMPROW row = flag.Pixels().At(0, y);
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    // Closing writes out what stdio still buffers, so it must come before the file is read back.
    std::fclose(file);
    return *ReadWholeFile(kFile);
}

Bytes Tiff(std::initializer_list<PixelView> pages)
{
    TIFF* const tiff = TIFFOpen(platform::HostPath(kFile)->c_str(), "w");
    for (const PixelView& page : pages) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, page.width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, page.height);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        for (int y = 0; y < page.height; ++y) {
            // A copy, because TIFF stores red first and the page itself must stay as it is. Pixels
            // must be three bytes wide for the swap to hit red and blue.
            Bytes row(page.At(0, y), page.At(page.width, y));
            for (int x = 0; x < page.width; ++x)
                std::swap(row[3 * x], row[3 * x + 2]);
            TIFFWriteScanline(tiff, row.data(), y);
        }
        // Ends the page; fields set after this belong to the next one.
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
    return *ReadWholeFile(kFile);
}

/// `table` is the palette or the bit fields.
Bytes Bmp(SIZE size, WORD depth, DWORD compression, const std::vector<DWORD>& table, ByteSpan pixels)
{
    ByteWriter out;
    // Pixels begin after 14 bytes of file header, 40 of info header and four for each table entry,
    // so at 62 with a palette of two.
    out.Chars("BM").Zeros(8).U32(54 + 4 * table.size());
    out.U32(40)
        .U32(size.cx)
        .U32(size.cy)
        .U16(1)
        .U16(depth)
        .U32(compression)
        .Zeros(12)
        .U32(depth <= 8 ? table.size() : 0)
        .U32(0);
    for (const DWORD entry : table)
        out.U32(entry);
    return out.Put(pixels).Data();
}

std::vector<Bytes> FlagFiles()
{
    const Surface flag = Flag();
    // A row of 64 pixels takes 192 bytes, a multiple of four, so the BMP needs no padding and can
    // use the surface's bits as they are. The negative height says that the top row comes first.
    return {Png(), Jpeg(false), Jpeg(true), Tiff({flag.Pixels()}),
            Bmp({64, -32}, 24, 0, {}, {flag.Pixels().bits, 64 * 32 * 3})};
}

// A file refused on opening and one that fails while decoding both end as an invalid Surface, so
// callers need a single check.
Surface Decoded(ByteSpan file)
{
    const std::optional<ImageDecoder> decoder = ImageDecoder::FromMemory(file);
    return decoder ? decoder->Decode() : Surface{};
}

TEST(ImageDecoder, GivesEveryFormatAtExactlyTheSizeAsked)
{
    for (const Bytes& file : FlagFiles()) {
        const ImageDecoder decoder = ImageDecoder::FromMemory(file).value();
        SCOPED_TRACE(static_cast<int>(decoder.Info().Format));
        EXPECT_EQ(decoder.Decode().Size(), (SIZE{64, 32}));
        // One size shrinks the picture and the other enlarges it, and neither keeps its
        // proportions of 2 to 1. The tolerance of 12 leaves room for JPEG loss and the coarser
        // pixel formats.
        for (const auto& [size, format] :
             {std::pair{SIZE{15, 8}, PixelFormat::Rgb565}, {{200, 90}, PixelFormat::Yv12}}) {
            const Surface picture = decoder.Decode(size, format);
            ASSERT_EQ(picture.Size(), size);
            EXPECT_TRUE(IsNear(ColorAt(picture.Pixels(), 0, 0), kRed, 12));
            EXPECT_TRUE(IsNear(ColorAt(picture.Pixels(), size.cx - 1, 0), kBlue, 12));
            EXPECT_TRUE(IsNear(ColorAt(picture.Pixels(), 0, size.cy - 1), kGreen, 12));
        }
    }
    EXPECT_TRUE(ImageDecoder::FromMemory(Jpeg(true))->Info().Progressive);
}

TEST(ImageDecoder, ThePagesOfATiffAreFrames)
{
    // Called for the file it leaves behind. The pages differ in size, 64 by 32 and 2 by 2, so
    // frame 1 cannot be mistaken for frame 0.
    Tiff({Flag().Pixels(), Painted({"RG", "BW"}, PixelFormat::Rgb24).Pixels()});
    const ImageDecoder decoder = ImageDecoder::FromFile(kFile).value();
    EXPECT_EQ(decoder.FrameCount(), 2);
    EXPECT_EQ(Spelled(decoder.Decode({}, PixelFormat::Rgb24, 1).Pixels()), (Rows{"RG", "BW"}));
    EXPECT_FALSE(decoder.Decode({}, PixelFormat::Rgb24, 2).IsValid());
}

TEST(ImageDecoder, KeepsAlphaOrLaysThePictureOverBlack)
{
    const DWORD halfRed = ToArgb(kRed, 128);
    png_image image{.version = PNG_IMAGE_VERSION, .width = 1, .height = 1, .format = PNG_FORMAT_BGRA};
    ASSERT_TRUE(png_image_write_to_file(&image, platform::HostPath(kFile)->c_str(), 0, &halfRed, 0, nullptr));
    const ImageDecoder decoder = ImageDecoder::FromFile(kFile).value();
    EXPECT_EQ(*decoder.Decode().Pixels().Row<DWORD>(0), halfRed);
    // Half red over black is 255 * 128 / 255 = 128. Where alpha is kept, red stays at 255 and is
    // not multiplied by it.
    EXPECT_EQ(ColorAt(decoder.Decode({}, PixelFormat::Rgb24).Pixels(), 0, 0), RGB(128, 0, 0));
}

TEST(ImageDecoder, ReadsEveryKindOfBmp)
{
    const std::vector<DWORD> palette{0xFF0000, 0x00FF00, 0x0000FF};
    // Rows are stored from the bottom up: in the first case 0xA0 is 101, the lower row W.W, and
    // 0x40 gives .W. above it. Index 15 lies outside the palette and comes out black. In the
    // compressed cases a run of nine stops at the row's four pixels, and unwritten pixels take
    // index 0, red: 0, 2, 1, 1 moves one right and one up, then 3, 0x12 writes indices 1, 2, 1 as
    // GBG.
    const std::pair<Bytes, Rows> cases[] = {
        {Bmp({3, 2}, 1, 0, {0, 0xFFFFFF}, Bytes{0xA0, 0, 0, 0, 0x40}), {".W.", "W.W"}},
        {Bmp({3, 1}, 4, 0, palette, Bytes{0x21, 0xF0}), {"BG."}},
        {Bmp({2, 1}, 16, 0, {}, Bytes{0x00, 0x7C, 0xFF, 0x7F}), {"RW"}},
        {Bmp({2, 1}, 16, 3, {0xF800, 0x07E0, 0x001F}, Bytes{0x00, 0xF8, 0xE0, 0x07}), {"RG"}},
        {Bmp({1, 1}, 32, 0, {}, Bytes{0xFF, 0, 0, 0}), {"B"}},
        {Bmp({4, 2}, 8, 1, palette, Bytes{9, 1, 0, 0, 0, 3, 2, 1, 2, 0, 0, 1}), {"BGBR", "GGGG"}},
        {Bmp({4, 2}, 4, 2, palette, Bytes{0, 2, 1, 1, 3, 0x12, 0, 1}), {"RGBG", "RRRR"}},
    };
    for (const auto& [file, expected] : cases)
        EXPECT_EQ(Spelled(Decoded(file).Pixels()), expected);
}

TEST(ImageDecoder, BrokenFilesFailAndDoNothingWorse)
{
    EXPECT_FALSE(ImageDecoder::FromMemory({}));
    EXPECT_FALSE(ImageDecoder::FromFile(u"\\NandFlash\\missing.png"));
    // The header promises 10.8 billion bytes, more than 32 bits can count, and no pixels follow.
    // It has to be refused on opening, before Decode is called.
    EXPECT_FALSE(ImageDecoder::FromMemory(Bmp({60'000, 60'000}, 24, 0, {}, {})));

    // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(1);
    for (const Bytes& file : FlagFiles()) {
        for (const std::size_t length : {std::size_t{10}, file.size() / 2, file.size() - 30})
            EXPECT_FALSE(Decoded(ByteSpan(file).first(length)).IsValid())
                << AsChars(file).substr(0, 2) << " cut to " << length;
        for (int round = 0; round < 100; ++round) {
            Bytes damaged = file;
            damaged[random() % std::min<std::size_t>(file.size(), 700)] ^= 1 << random() % 8;
            if (const std::optional<ImageDecoder> decoder = ImageDecoder::FromMemory(damaged)) {
                const Surface picture = decoder->Decode({8, 8});
                // One flipped bit may leave a readable file, so failing and decoding both pass,
                // but a decoded picture must have the size asked.
                EXPECT_TRUE(!picture.IsValid() || picture.Size() == (SIZE{8, 8}));
            }
        }
    }
}

} // namespace
} // namespace qv::test
