/*
 * Compares the PDF kit with MuPDF called directly, both drawing the same generated page. One side
 * goes through the kit's entry points, from loading the page to freeing it, and the other through
 * MuPDF's single call for a whole page. The document is opened before the measured loop on both
 * sides, so that only the work for the page counts.
 */
#include "host/bench/compare.h"
#include "platform/binary.h"
#include "platform/engines/pdf/pdf_kit.h"
#include "platform/engines/pdf/testing/make_pdf.h"
#include "platform/text/format.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstring>

namespace {

constexpr SIZE kPixels{1500, 2000};
/// The reader renders a page once with its longest side at 2048 pixels, so that it can zoom and pan
/// without rendering again.
constexpr SIZE kReaderPixels{1536, 2048};
// Room for the larger bitmap: 1536 x 3 x 2048 is 9437184 bytes of the 16777216, so the kit takes
// no pixels from the heap.
constexpr std::size_t kArenaSize = 16 << 20;

/// A full page of text with some rules.
const std::string& Document()
{
    static const std::string kDocument = [] {
        std::string content;
        // Baselines run from 760 down to 52 in steps of 12, which makes 60 lines, each with its
        // rule 3 points lower.
        for (int y = 760; y > 40; y -= 12) {
            content += qv::Format("BT/Latin 10 Tf 50 %d Td(Line %d of a page that is as full of words as those of a "
                                  "manual, and has a rule below each of its many lines.)Tj ET 50 %d 500 .3 re f\n",
                                  y, y, y - 3);
        }
        return qv::MakePdf({{content}});
    }();
    return kDocument;
}

void ByKit(benchmark::State& state, SIZE pixels)
{
    const PdfFileAccess file{[](const PdfFileAccess*) { return static_cast<DWORD>(Document().size()); },
                             [](const PdfFileAccess*, BYTE* buffer, DWORD offset, DWORD size) {
                                 // The copy is shorter than asked when the block reaches past the
                                 // end, and the kit is then told of a failure by the 1.
                                 return Document().copy(reinterpret_cast<char*>(buffer), size, offset) == size ? 0 : 1;
                             }};
    qv::Bytes arena(kArenaSize);
    PdfDocument* document = nullptr;
    FPDFEMB_InitFixedMemory(arena.data(), arena.size());
    FPDFEMB_StartLoadDocument(&file, &document);
    for ([[maybe_unused]] auto _ : state) {
        PdfPage* page = nullptr;
        PdfBitmap* bitmap = nullptr;
        // Loading and parsing are repeated in each pass because MuPDF's call on the other side
        // also loads the page and interprets its content each time.
        FPDFEMB_LoadPage(document, 0, &page);
        FPDFEMB_StartParse(page);
        FPDFEMB_CreateDIB(pixels.cx, pixels.cy, kPdfBitmapBgr, &bitmap);
        // The kit draws over what is there, so the paper is painted white first. MuPDF's call does
        // the same for a pixmap without alpha.
        std::memset(FPDFEMB_GetDIBData(bitmap), 0xFF, FPDFEMB_GetDIBStride(bitmap) * pixels.cy);
        if (FPDFEMB_StartRender(bitmap, page, 0, 0, pixels.cx, pixels.cy) != FPDFEMB_OK)
            state.SkipWithError("not rendered");
        FPDFEMB_FreeDIB(bitmap);
        FPDFEMB_FreePage(page);
    }
    // The document needs the kit's context to be dropped, so it goes before the shutdown.
    FPDFEMB_FreeDocument(document);
    FPDFEMB_ShutDown();
}

void ByMuPdf(benchmark::State& state, LONG width)
{
    fz_context* context = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    fz_stream* stream = fz_open_memory(context, qv::AsBytes(Document()).data(), Document().size());
    pdf_document* document = pdf_open_document_with_stream(context, stream);
    // One factor serves both directions, as page and bitmaps are all 3 to 4. The page is 600 x 800
    // points: 1500 pixels give 2.5 and a height of 2000, and 1536 give 2.56 and 2048.
    const auto zoom = static_cast<float>(width / qv::PdfTestPage().width);
    for ([[maybe_unused]] auto _ : state) {
        fz_drop_pixmap(context, fz_new_pixmap_from_page_number(context, &document->super, 0, fz_scale(zoom, zoom),
                                                               fz_device_bgr(context), false));
    }
    pdf_drop_document(context, document);
    fz_drop_stream(context, stream);
    fz_drop_context(context);
}

const qv::Comparison kPage(
    "PDF page / MuPDF", 1.25, [](auto& state) { ByKit(state, kPixels); },
    [](auto& state) { ByMuPdf(state, kPixels.cx); }, qv::Comparison::Clock::Processor);
// The reader's own size, against MuPDF drawing the same pixels: like is compared with like.
const qv::Comparison kReaderPage(
    "PDF page at the reader's 1536 x 2048 / MuPDF at 1536 x 2048", 1.25,
    [](auto& state) { ByKit(state, kReaderPixels); }, [](auto& state) { ByMuPdf(state, kReaderPixels.cx); },
    qv::Comparison::Clock::Processor);

} // namespace
