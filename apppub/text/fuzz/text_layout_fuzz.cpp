// In any encoding, at any width, the lines of any bytes reach the end and do not depend on the block size.
#include "apppub/text/line_breaker.h"
#include "core/graphics/mem_hdc.h"
#include "platform/binary.h"
#include "platform/storage/file.h"

#include <cstdlib>

namespace {

using namespace qv::text;

// Stops on a broken promise in any build, unlike assert, which NDEBUG removes; the fuzzer records
// the abort as a crash.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Collects the source's beginning and then the line ends, each call of BreakLines going on from
// the last end found. An empty source gives its beginning alone.
std::vector<DWORD> LineEnds(const TextSource& source, DWORD blockSize, const CQV_Font& font, int width)
{
    std::vector<DWORD> all{source.Begin()};
    while (all.back() < source.End()) {
        const auto ends = BreakLines(source, all.back(), source.End(), blockSize, font, width);
        Require(!ends.empty());
        for (const DWORD end : ends) {
            // Strictly rising ends let the outer loop finish: an end equal to the last would ask
            // for the same lines forever.
            Require(end > all.back() && end <= source.End());
            all.push_back(end);
        }
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr UINT kCodePages[] = {CP_GBK, CP_BIG5, CP_WESTERN, 1251, 1255, 1258, CP_UTF8};
    constexpr std::u16string_view kPath = u"\\NandFlash\\fuzz.txt";

    qv::ByteReader input({data, size});
    // The remainder makes any byte a valid index: of the seven code pages, 9 picks number 2,
    // CP_WESTERN.
    const AnsiRules ansi{kCodePages[input.U8() % std::size(kCodePages)], {input.U16()}};
    const int width = input.U8();
    const DWORD blockSize = input.U8();
    Require(qv::ReplaceFile(kPath, input.Rest()));
    const auto file = std::make_shared<qv::File>(kPath);
    const TextSource source(file, DetectEncoding(*file).value_or(Encoding{}), ansi);

    CQV_MemHDC measuring;
    CQV_Font font;
    Require(measuring.Create(1, 1) && font.SetHDC(measuring.GetHdc()));
    Require(LineEnds(source, blockSize, font, width) == LineEnds(source, source.End(), font, width));
    return 0;
}
