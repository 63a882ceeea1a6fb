/*
 * Times the text display's opening, layout, page turning and curl, each against a reference run
 * named after the slash in its title. The builder functions only capture a book size and return
 * the benchmark, so books are written when a benchmark first runs, not when the constants at the
 * end are made. All of them share the one device, library and window from Device().
 */
#include "apppub/testing/app_test.h"
#include "apppub/text/font.h"
#include "apppub/text/page_curl.h"
#include "apppub/text/text_disp.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/mem_hdc.h"
#include "host/bench/compare.h"
#include "platform/graphics/scoped.h"
#include "platform/kernel/clock.h"
#include "platform/storage/file.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <array>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

constexpr SIZE kScreen{800, 480};
constexpr BYTE kFontSize = 8;
// Decimal units: 50 * kMegabyte is 50,000,000 bytes.
constexpr std::size_t kKilobyte = 1000, kMegabyte = 1000 * kKilobyte;

// Members are made in this order and destroyed in reverse, so the window exists only while the
// device and the library do.
struct Running {
    qv::LocalDevice device{qv::LocalDevice::Volumes::Image};
    qv::AppPubLibrary library;
    qv::Listener window;
};

Running& Device()
{
    // Made at the first call and kept until the process ends, so a book put on the device serves
    // the later benchmarks too.
    static Running running;
    return running;
}

// Gives a book of at least `size` bytes, written once for each size. Whole paragraphs are added,
// so it runs over by less than one. The text is plain ASCII and ends in a line feed.
std::u16string Book(std::size_t size)
{
    // The device object takes the path with slashes and without a leading one; the program's form,
    // returned below, has backslashes.
    if (const std::string path = qv::Format("NandFlash/%d.txt", size); !Device().device.Exists(path)) {
        std::string text;
        while (text.size() < size) {
            text += "Turn a page with the left and right keys, or drag its corner and watch it curl. The reader keeps "
                    "your place when you leave, and asks whether to go on from there when you come back.\n";
        }
        Device().device.Put(path, text);
    }
    return qv::Format(u"\\NandFlash\\%d.txt", size);
}

void Create(CQV_TextDisp& text, const DECODER_PARAM* decoder = nullptr)
{
    // `~0u >> 8` is 0x00FFFFFF, white as a COLORREF.
    if (!text.Create(Device().window.GetSafeHwnd(),
                     {.rect = RECT::Of(kScreen), .byBkgndAlpha = 255, .crText = ~0u >> 8, .byFontID = kFontSize},
                     decoder))
        throw std::runtime_error("the text display was not made");
    // A minimum delay would be timed along with the turns in TurnPage.
    text.SetMinTurnPageDelay(0);
}

auto FirstPage(std::size_t size)
{
    return [size](benchmark::State& state) {
        const std::u16string path = Book(size);
        const DECODER_PARAM decoder{.BlockSize = 16384, .MaxLineNum = 2'000'000};
        CQV_TextDisp text;
        Create(text, &decoder);
        for ([[maybe_unused]] auto _ : state) {
            // The order matters: open, lay out one block, draw. The first failure skips the steps
            // after it.
            if (!text.OpenFile(path) || !text.LoadOneBlock() || !text.Update())
                state.SkipWithError("the book does not open");
            // Closing is kept out of the time, which covers just the way to the first page.
            state.PauseTiming();
            text.CloseFile();
            state.ResumeTiming();
        }
    };
}

auto LayOut(std::size_t size)
{
    return [size](benchmark::State& state) {
        const std::u16string path = Book(size);
        CQV_TextDisp text;
        Create(text);
        for ([[maybe_unused]] auto _ : state) {
            if (!text.OpenFile(path) || !text.DispSpecificLine(~DWORD{}) || !text.IsDecodedAll())
                state.SkipWithError("the book is not laid out");
        }
    };
}

/// The least that laying out a plain book takes: its bytes read at once and made wide text, and each line ended after
/// the last space that fits, by the advances of the display's font in a table.
auto WrapGreedily(std::size_t size)
{
    return [size](benchmark::State& state) {
        const std::u16string path = Book(size);
        // One pixel is enough, since the context only carries the font to be measured.
        CQV_MemHDC measuring;
        if (!measuring.Create(1, 1))
            throw std::runtime_error("no context to measure in");
        // Must outlive the loop below: GetCharWidth measures rare characters with the font
        // selected in this context.
        const qv::ScopedFont face(measuring.GetHdc(), CQV_GdiObj::CreateHFONT(kFontSize));
        CQV_Font font;
        font.SetHDC(measuring.GetHdc());
        // Filled before the timing starts, so the loop pays for a table lookup per character and
        // not for measuring.
        std::array<int, 0x80> advances{};
        for (char32_t c = 0; c < advances.size(); ++c)
            advances[c] = font.GetCharWidth(c);

        for ([[maybe_unused]] auto _ : state) {
            const auto bytes = qv::ReadWholeText(path);
            if (!bytes)
                return state.SkipWithError("the book was not read");
            const std::u16string text = qv::FromUtf8(*bytes);
            std::size_t lines = 0;
            int lineWidth = 0;
            int wordWidth = 0;
            for (const char16_t c : text) {
                if (c == '\n') {
                    ++lines;
                    lineWidth = wordWidth = 0;
                    continue;
                }
                const int advance = c < advances.size() ? advances[c] : font.GetCharWidth(c);
                lineWidth += advance;
                // The width since the last space, which is what moves to the next line when a word
                // does not fit.
                wordWidth = c == ' ' ? 0 : wordWidth + advance;
                // With 790 used, 30 of it by the current word, an advance of 12 gives 802 > 800:
                // the line is counted and the next starts at 42. A space that overflows leaves the
                // next line at 0.
                if (lineWidth > kScreen.cx) {
                    ++lines;
                    lineWidth = wordWidth;
                }
            }
            // Without a use of the count the compiler could drop the loop.
            benchmark::DoNotOptimize(lines);
        }
    };
}

/// What a user waits for before the reader knows the book's page count: the first page, then the rest
/// laid out in the background with its rests. Our own layout of the whole book at once is the reference.
auto CountPagesInBackground(std::size_t size)
{
    return [size](benchmark::State& state) {
        const std::u16string path = Book(size);
        const DECODER_PARAM decoder{.BlockSize = 16384, .MaxLineNum = 2'000'000};
        CQV_TextDisp text;
        Create(text, &decoder);
        for ([[maybe_unused]] auto _ : state) {
            // Drawing the first page sets the background going.
            if (!text.OpenFile(path) || !text.LoadOneBlock() || !text.Update())
                state.SkipWithError("the book does not open");
            // The layout goes on in another thread, so this one sleeps between looks and leaves it
            // the processor. A look comes about a millisecond late at worst, little beside a whole
            // book.
            while (!text.IsDecodedAll())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            state.PauseTiming();
            text.CloseFile();
            state.ResumeTiming();
        }
    };
}

/// Laying out at once, then resting as long as the background must: 30 ms after every ten blocks of the book.
auto LayOutAndRest(std::size_t size)
{
    // Must equal the BlockSize that CountPagesInBackground passes, or the rests no longer match.
    constexpr std::size_t kBlockUnits = 16384;
    constexpr std::size_t kBlocksPerRest = 10;
    constexpr auto kRest = std::chrono::milliseconds(30);
    // Whole divisions: 50,000,000 / 16384 = 3051 blocks, / 10 = 305 rests, * 30 ms = 9.15 s.
    return [size, rests = kRest * (size / kBlockUnits / kBlocksPerRest)](benchmark::State& state) {
        const std::u16string path = Book(size);
        CQV_TextDisp text;
        Create(text);
        for ([[maybe_unused]] auto _ : state) {
            if (!text.OpenFile(path) || !text.DispSpecificLine(~DWORD{}) || !text.IsDecodedAll())
                state.SkipWithError("the book is not laid out");
            // All the rests are taken in one sleep, which costs the same time as many short ones.
            std::this_thread::sleep_for(rests);
        }
    };
}

/// The same with the device's clock running fast, so that the rests between blocks take next to no time: what is
/// left is the work, and the row above less this one is the rests.
auto CountPagesWithoutRests(std::size_t size)
{
    constexpr unsigned kFast = 1000;
    // The inner benchmark is built once and run under the changed clock, so both rows time the
    // same code.
    return [count = CountPagesInBackground(size)](benchmark::State& state) {
        qv::platform::SetClockSpeed(kFast);
        count(state);
        // The speed outlasts this call, so it is put back for the benchmarks that follow.
        qv::platform::SetClockSpeed(1);
    };
}

void TurnPage(benchmark::State& state)
{
    const std::u16string path = Book(50 * kKilobyte);
    CQV_TextDisp text;
    Create(text);
    text.OpenFile(path);
    // Goes forward from page 1 and back from any other, so the display swaps between two pages and
    // never reaches the book's end, however many rounds are run.
    for ([[maybe_unused]] auto _ : state)
        text.GetCurPageID() == 1 ? text.DispNextPage(false) : text.DispPrevPage();
}

void CurlFrame(benchmark::State& state)
{
    CQV_DDrawHDC frame, front, behind;
    for (CQV_DDrawHDC* surface : {&frame, &front, &behind})
        if (!surface->Create(Device().window.GetSafeHwnd(), kScreen.cx, kScreen.cy))
            throw std::runtime_error("the pages were not made");
    // Worked out before the timing, so a round is one fold and one copy to the window.
    const auto path = qv::text::CurlPath(kScreen, {}, false, g_PubUI.TEXT_DISP.PE_PAGE_EFFECT_STEP);
    std::size_t next = 0;
    for ([[maybe_unused]] auto _ : state) {
        // Runs round the path again and again, so the average covers the small folds and the
        // large.
        PicFold(frame, front, behind, path[next++ % path.size()]);
        frame.Show(0, 0, kScreen.cx, kScreen.cy);
    }
}

void CopyScreen(benchmark::State& state)
{
    // One WORD per pixel: 800 * 480 * 2 = 768,000 bytes.
    std::vector<WORD> from(kScreen.cx * kScreen.cy, 1), to(from.size());
    for ([[maybe_unused]] auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(WORD));
        // Together with the clobber this makes the compiler treat the copy as used, so it is not
        // removed.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// The books differ a thousandfold in size, so a ratio near 1 shows that the first page does not
// wait for the rest of the text.
const qv::Comparison kFirstPage("first page of 50 MB / of 50 kB", 1.5, FirstPage(50 * kMegabyte),
                                FirstPage(50 * kKilobyte));
// Ten times the text: work that grows evenly with size gives a ratio of 10.
const qv::Comparison kLayOut("layout of 10 MB / of 1 MB", 12, LayOut(10 * kMegabyte), LayOut(kMegabyte),
                             qv::Comparison::Clock::Processor);
const qv::Comparison kLayOutLeast("layout of 50 MB / a greedy wrap over a table of advances", 1.2,
                                  LayOut(50 * kMegabyte), WrapGreedily(50 * kMegabyte),
                                  qv::Comparison::Clock::Processor);
// Not on the processor clock, which would leave out the sleeping that both sides are meant to
// include.
const qv::Comparison kCount("page count of 50 MB in the background / laid out at once, then its rests", 1.2,
                            CountPagesInBackground(50 * kMegabyte), LayOutAndRest(50 * kMegabyte));
// On the processor clock, so whatever remains of the rests does not count as work.
const qv::Comparison kCountWork("page count of 50 MB in the background, its rests cut short / laid out at once", 1.5,
                                CountPagesWithoutRests(50 * kMegabyte), LayOut(50 * kMegabyte),
                                qv::Comparison::Clock::Processor);
const qv::Comparison kTurn("page turn / memcpy of a screen", 30, TurnPage, CopyScreen);
const qv::Comparison kCurl("curl frame / memcpy of a screen", 20, CurlFrame, CopyScreen);

} // namespace
