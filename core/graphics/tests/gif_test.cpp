/*
 * Builds GIF files in memory and checks how they are decoded, composed and played. Compress packs
 * the letters of a frame as LZW codes, and Gif wraps them in headers and blocks; the bytes then go
 * to Picture, to GifDecoder or through a file to CQV_Gif89aShow. Letters are colour indices, with
 * '.' as the transparent one.
 */
#include "core/graphics/gif89a_show.h"
#include "core/graphics/picture.h"
#include "core/graphics/tests/support.h"
#include "platform/binary.h"
#include "platform/graphics/monitor.h"
#include "platform/storage/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <numeric>
#include <random>

namespace qv::test {
namespace {

constexpr int kIndexBits = 3;

// Never clears its dictionary, so a long input also meets the full one.
Bytes Compress(const std::string& letters)
{
    constexpr unsigned kClear = 1 << kIndexBits;
    std::map<std::string, unsigned> codes;
    for (unsigned i = 0; i < kLetters.size(); ++i)
        codes[{kLetters[i]}] = i;

    Bytes packed;
    // Codes 0 to 7 are colours, 8 clears and 9 is the end code, so the first new entry is 10.
    unsigned nextCode = kClear + 2;
    auto write = [&, used = 0](unsigned code) mutable {
        // The width follows the newest entry and starts at 4 bits. It grows to 5 once code 16
        // exists and stops at 12, since nextCode never passes 4096. Bits go in from the lowest up,
        // as GIF wants.
        for (unsigned bit = 0; bit < std::bit_width(nextCode - 1); ++bit, ++used) {
            packed.resize(used / 8 + 1);
            packed.back() |= (code >> bit & 1) << used % 8;
        }
    };
    write(kClear);
    std::string run;
    for (const char letter : letters) {
        if (!codes.contains(run + letter)) {
            write(codes[run]);
            if (nextCode < 4096)
                codes[run + letter] = nextCode++;
            // The run that was written ends before this letter, which starts the next one.
            run.clear();
        }
        run += letter;
    }
    write(codes[run]);
    return packed;
}

struct Frame {
    Rows rows; // as stored
    POINT at{};
    int disposal = 1;
    bool interlaced = false;
};

Bytes Gif(SIZE size, const std::vector<Frame>& frames)
{
    ByteWriter file;
    file.Chars("GIF89a").U16(size.cx).U16(size.cy).U8(0x80 | (kIndexBits - 1)).U16(0);
    for (const Argb color : kLetterColors)
        file.BigU24(color);
    // Fills the colour table up to the eight entries that the header declares.
    file.BigU24(0)
        .Chars("\x21\xFE\x07"
               "comment")
        .U8(0);
    for (const Frame& frame : frames) {
        // The low bit says that there is a transparent colour, and the delay of 3 is in hundredths
        // of a second.
        file.Chars("\x21\xF9\x04").U8(frame.disposal << 2 | 1).U16(3).U8(kLetters.find('.')).U8(0);
        file.U8(0x2C).U16(frame.at.x).U16(frame.at.y).U16(frame.rows[0].size()).U16(frame.rows.size());
        file.U8(frame.interlaced ? 0x40 : 0).U8(kIndexBits);
        const Bytes data = Compress(std::accumulate(frame.rows.begin(), frame.rows.end(), std::string()));
        // GIF data goes in blocks of at most 255 bytes, each after its length; a length of 0 ends
        // them.
        for (std::size_t done = 0; done < data.size(); done += 255) {
            const std::size_t count = std::min<std::size_t>(255, data.size() - done);
            file.U8(count).Put({&data[done], count});
        }
        file.U8(0);
    }
    return file.U8(0x3B).Data();
}

TEST(Gif, DecodesAPictureThatFillsTheDictionary)
{
    // Rows of one colour make the encoder use a code right after defining it, before a decoder has
    // completed that entry. The random rows then fill the dictionary; the generator's default seed
    // makes them alike on each run.
    Rows rows(200, std::string(200, 'r'));
    std::minstd_rand random;
    for (std::size_t y = 2; y < rows.size(); ++y)
        std::ranges::generate(rows[y], [&] { return kLetters[random() % kLetters.size()]; });

    auto picture = Picture::FromMemory(Gif({200, 200}, {{rows}}));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Letters(picture->Decode().Pixels()) == rows);
}

TEST(Gif, PutsInterlacedRowsInOrder)
{
    GifDecoder gif;
    gif.Open(Gif({1, 6}, {{.rows = {"k", "w", "g", "r", "b", "y"}, .interlaced = true}}));
    // Stored rows belong at 0, 4, 2, 1, 3 and 5, as the passes start at rows 0, 4, 2 and 1.
    EXPECT_EQ(Letters(gif.Render(0)), (Rows{"k", "r", "g", "b", "w", "y"}));
}

TEST(Gif, DisposesOfFramesAsTheyAskInAnyOrderOfViewing)
{
    GifDecoder gif;
    ASSERT_TRUE(gif.Open(Gif({4, 1}, {{{"rrrr"}},
                                      {.rows = {"g.g"}, .disposal = 3},
                                      {.rows = {"bb"}, .at = {1, 0}, .disposal = 2},
                                      {.rows = {"yyy", "yyy"}, .at = {3, 0}}})));
    // Frame 1 is undone to "rrrr". Frame 2 is cleared after showing, which leaves "r..r", and of
    // frame 3 just one pixel lies within the picture.
    const Rows expected{"rrrr", "grgr", "rbbr", "r..y"};
    // Going back to an earlier frame must give the same picture as the first time.
    for (const int frame : {0, 1, 2, 3, 1, 1, 3, 0})
        EXPECT_EQ(Letters(gif.Render(frame)), Rows{expected[frame]}) << frame;
    EXPECT_EQ(gif.FrameDelay(0), 30);
    EXPECT_FALSE(gif.Render(4).IsValid());
}

TEST(Gif, ShowsWhatThereIsOfADamagedFile)
{
    const Bytes whole = Gif({4, 2}, {{{"rgby", "ybgr"}}, {{"wwww"}}});
    Rows lastSeen;
    // Tries the file cut at each length. The last cuts that still yield one frame must show that
    // frame complete.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        GifDecoder gif;
        if (gif.Open({whole.begin(), whole.begin() + size}) && gif.FrameCount() == 1)
            lastSeen = Letters(gif.Render(0));
    }
    EXPECT_EQ(lastSeen, (Rows{"rgby", "ybgr"}));
    // 65535 x 65535 is over four billion pixels, refused although the one frame is a single pixel.
    EXPECT_FALSE(GifDecoder().Open(Gif({65535, 65535}, {{{"r"}}})));
}

TEST(GifShow, LoopsOverWhatTheWindowShowed)
{
    constexpr std::u16string_view kPath = u"\\NandFlash\\loop.gif";
    const ShownWindow window;
    FillRect(WindowDC(window.GetSafeHwnd()), window.GetClientRect(), RGB(255, 255, 255));
    CQV_Gif89aShow show;
    EXPECT_FALSE(show.Load(window.GetSafeHwnd(), u"\\NandFlash\\missing.gif"));

    ReplaceFile(kPath, Gif({2, 1}, {{.rows = {"r."}, .disposal = 2}, {{".g"}}}));
    ASSERT_TRUE(show.Load(window.GetSafeHwnd(), kPath));
    show.SetPosition(5, 6);
    show.Play();
    // Clearing the first frame must bring back the window's white, not black, before the green
    // pixel comes. The repeated "rw" proves the loop.
    for (const std::string frame : {"rw", "wg", "rw"}) {
        const auto isShown = [&] { return Letters(platform::ComposeScreen().Pixels().Crop({5, 6, 7, 7}))[0] == frame; };
        ASSERT_TRUE(PumpUntil(isShown)) << frame;
    }
}

} // namespace
} // namespace qv::test
