// Any bytes as a book's two annotation files: the size of the index, the index, and the data. Whatever
// they hold, a stroke added to a page is saved and read back after the strokes already there, and a page
// that has been erased has none.
#include "apppub/text/annotation_store.h"
#include "platform/binary.h"
#include "platform/storage/file.h"

#include <cstdlib>

namespace {

using namespace qv::text;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr std::u16string_view kBook = u"\\NandFlash\\fuzz.txt";

AnnotationStore Reopened()
{
    AnnotationStore store;
    store.Open(kBook);
    return store;
}

/// The pages that the first records of the index name, as a display asks for them, and the first page. A
/// display's font is its font number alone: a mark that older indexes set beside it is read past.
std::vector<PageKey> PagesNamed(qv::ByteSpan index)
{
    constexpr std::size_t kHeaderSize = 8, kRecordSize = 28, kMostPages = 3;
    constexpr DWORD kOlderMark = 0x10000;
    std::vector<PageKey> pages{{}};
    qv::ByteReader reader(index);
    reader.Skip(kHeaderSize);
    while (pages.size() <= kMostPages && reader.Remaining() >= kRecordSize) {
        const DWORD page = reader.U32();
        const DWORD font = reader.U32() & ~kOlderMark;
        pages.push_back({page, font, reader.U32()});
        reader.Skip(kRecordSize - 3 * sizeof(DWORD));
    }
    return pages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qv::ByteReader input({data, size});
    const qv::ByteSpan index = input.Take(std::min<std::size_t>(input.U16(), input.Remaining()));
    Require(qv::ReplaceFile(u"\\NandFlash\\fuzz_Index.qvf", index));
    Require(qv::ReplaceFile(u"\\NandFlash\\fuzz_Data.qvf", input.Rest()));

    const tagQV_POSTILSTROKE stroke{{{1, 2}, {-3, 4}}, 3, 0x00FF00};
    for (const PageKey page : PagesNamed(index)) {
        AnnotationStore store = Reopened();
        auto strokes = store.Read(page);
        store.Add(page, stroke);
        Require(store.Save());
        strokes.push_back(stroke);
        Require(Reopened().Read(page) == strokes);

        store = Reopened();
        Require(store.Erase(page) && store.Read(page).empty() && Reopened().Read(page).empty());
    }
    return 0;
}
