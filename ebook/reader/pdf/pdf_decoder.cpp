/*
 * Opens one PDF at a time through a kit that is loaded at run time, and renders its pages into the
 * overlay of a decode job. Opening takes the arena, the kit, the file and the document in that
 * order, and ShutDown gives them back whether all or only some were obtained. Decode loads, parses
 * and measures a page, has the kit draw it into a bitmap, converts that on m_tempSurface and
 * copies the result to the overlay. The job's stop flag is looked at between these steps.
 */
#include "ebook/reader/pdf/pdf_decoder.h"

#include "apppub/pub/pub.h"
#include "core/graphics/nvt_memory.h"
#include "core/util/log.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/messages.h"
#include "platform/graphics/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/scope_exit.h"
#include "platform/window/window.h"

#include <algorithm>

namespace qv::ebook {

namespace {

constexpr std::size_t kMebi = 1024 * 1024;
constexpr int kNothingToRender = 9;
constexpr int kAlignment = 8;
/// Rows of the kit's bitmap above the page.
constexpr int kTopBand = 62;
constexpr BYTE kWhiteByte = 255;

DWORD GetSize(const PdfFileAccess* access)
{
    return static_cast<DWORD>(static_cast<const File*>(access->user)->Size());
}

// The kit's read callback, where 0 means success. A short read counts as a failure; `user` is the
// decoder's m_file, set in Open.
int ReadBlock(const PdfFileAccess* access, BYTE* buffer, DWORD offset, DWORD size)
{
    return static_cast<const File*>(access->user)->ReadAt(offset, {buffer, size}) == size ? 0 : 1;
}

// Shrinks a page to the longest side allowed, but never enlarges it, as the limit itself takes
// part in the maximum. Sides are rounded down to multiples of 8. With a limit of 1000, 612 x 792
// becomes 608 x 792 and 2000 x 1000 becomes 1000 x 496. A very narrow page can end up with a side
// of 0, which ReadNewPdfPage turns away. The products are 64 bits wide.
SIZE Fitted(SIZE page)
{
    const std::int64_t limit = g_EBookUI.EBKDSP.PDF_MEM_PARAM[PDF_MEM_LONGEST_SIDE];
    const std::int64_t longest = std::max<std::int64_t>({page.cx, page.cy, limit});
    const auto fit = [&](LONG side) { return static_cast<LONG>(side * limit / longest / kAlignment * kAlignment); };
    return {fit(page.cx), fit(page.cy)};
}

/// Logs a call of the kit that has failed, and passes its result on.
int Checked(std::string_view function, int result)
{
    if (result != FPDFEMB_OK)
        Log("ReadNewPdfPage: %s return %d!\r\n", function, result);
    return result;
}

// Stopping is cooperative: a call into the kit that is already running is not cut short, and the
// flag takes effect at the next check.
bool Abandoned(const PIC_DECODE_JOB& job)
{
    if (!job.stop)
        return false;
    Log("ReadNewPdfPage: User terminate decoding!\r\n");
    return true;
}

} // namespace

void PdfDecoder::BindKit(HMODULE engine)
{
    // The entries are rebound before the former library is freed, so none is left pointing into
    // unloaded code. Null unbinds them.
    for (EntryPointBase* entry : std::initializer_list<EntryPointBase*>{
             &m_initFixedMemory, &m_shutDown, &m_loadDocument, &m_countPages, &m_freeDocument, &m_loadPage, &m_parse,
             &m_getPageSize, &m_freePage, &m_createBitmap, &m_getStride, &m_getPixels, &m_freeBitmap, &m_render})
        entry->Bind(engine);
    if (const HMODULE former = std::exchange(m_engine, engine))
        FreeLibrary(former);
}

bool PdfDecoder::InitPdfDecoder(std::u16string_view path)
{
    ShutDown();
    m_refused = false;
    if (!Open(path)) {
        // Releases whatever Open had obtained before it failed.
        ShutDown();
        return false;
    }
    m_pageCount = m_countPages(m_document);
    Log("InitPdfDecoder: Page info: %d / %d!\r\n", 0, m_pageCount);
    return true;
}

// Sets m_refused only when the file cannot be opened or the kit rejects the document. A lack of
// memory or a kit that does not start leaves it false, so that the file is not blamed.
bool PdfDecoder::Open(std::u16string_view path)
{
    const std::size_t arenaSize = std::size_t{g_EBookUI.EBKDSP.PDF_MEM_PARAM[PDF_MEM_ARENA_MEGABYTES]} * kMebi;
    m_arena = Core_NvtAllocate(arenaSize);
    if (!Succeeded(m_arena != nullptr, "InitPdfDecoder: Core_NvtAllocate return NULL!\r\n"))
        return false;
    BindKit(LoadLibrary(kPdfKitEngine));
    if (const int result = m_initFixedMemory(m_arena, arenaSize)) {
        Log("InitPdfDecoder: FPDFEMB_InitFixedMemory return %d!\r\n", result);
        return false;
    }
    if (!Succeeded(m_file.Open(path), "InitPdfDecoder: _tfopen(%s) failed!\r\n", path)) {
        m_refused = true;
        return false;
    }
    // The kit is handed pointers to m_access and m_file; both are members, so they outlive this
    // call.
    m_access = {GetSize, ReadBlock, &m_file};
    if (const int result = m_loadDocument(&m_access, &m_document)) {
        Log("InitPdfDecoder: FPDFEMB_StartLoadDocument return %d!\r\n", result);
        m_refused = true;
        return false;
    }
    return true;
}

// The order matters: the document is freed while the kit still runs, the kit is shut down before
// it is unloaded, and only then do its arena and the file it reads from go. Each handle is
// exchanged for null, so a second call frees nothing twice.
void PdfDecoder::ShutDown()
{
    m_tempSurface.UnInit();
    m_freeDocument(std::exchange(m_document, nullptr));
    m_pageCount = 0;
    m_shutDown();
    BindKit(nullptr);
    Core_NvtFree(std::exchange(m_arena, nullptr));
    m_file.Close();
}

bool PdfDecoder::Decode(const PIC_DECODE_JOB& job)
{
    const int result = ReadNewPdfPage(job);
    // After a failure or a stop the overlay becomes a blank sheet and keeps no earlier page. Only
    // a lack of memory is also posted to the window.
    if (result != FPDFEMB_OK)
        job.overlay.Clean(kPdfPaper);
    if (result == FPDFEMB_OUT_OF_MEMORY)
        PostMessage(job.window, WM_EBK_PDF_ERROR, 0, PDF_ERROR_MEMORY);
    return result == FPDFEMB_OK;
}

int PdfDecoder::ReadNewPdfPage(const PIC_DECODE_JOB& job)
{
    CQV_Pub::PrintMemoryInfo(u"ReadNewPdfPage");
    if (job.count == 0 || !IsOpen())
        return kNothingToRender;

    Log("ReadNewPdfPage: FPDFEMB_LoadPage: %d/%d!\r\n", job.number, job.count);
    PdfPage* page = nullptr;
    if (const int error = Checked("FPDFEMB_LoadPage", m_loadPage(m_document, job.number, &page)))
        return error;
    // Frees the page on every return below, and after RenderPage has finished with it.
    const ScopeExit closePage([&] { m_freePage(page); });
    if (Abandoned(job))
        return kNothingToRender;

    Log("ReadNewPdfPage: FPDFEMB_StartParse: %d!\r\n", GetTickCount());
    if (const int error = Checked("FPDFEMB_StartParse", m_parse(page)))
        return error;
    Log("ReadNewPdfPage: FPDFEMB_StartParse end: %d!\r\n", GetTickCount());

    SIZE units;
    const int error = m_getPageSize(page, &units.cx, &units.cy);
    const SIZE size = Fitted(units);
    if (error || RECT::Of(size).IsEmpty()) {
        Log("ReadNewPdfPage: FPDFEMB_GetPageSize return %d!\r\n", error);
        return error ? error : kNothingToRender;
    }
    Log("ReadNewPdfPage: PageSize: %d x %d ==> %d x %d!\r\n", units.cx, units.cy, size.cx, size.cy);
    return job.overlay.Init(job.window, size.cx, size.cy) ? RenderPage(job, page, size) : FPDFEMB_OUT_OF_MEMORY;
}

int PdfDecoder::RenderPage(const PIC_DECODE_JOB& job, const PdfPage* page, SIZE size)
{
    // The page is drawn below the band: for 608 x 792 the bitmap is 608 x 854, and the copy starts
    // at row 62. The band's own rows are neither whitened nor copied.
    const int rows = kTopBand + size.cy;
    PdfBitmap* bitmap = nullptr;
    if (const int error = Checked("FPDFEMB_CreateDIB", m_createBitmap(size.cx, rows, kPdfBitmapBgr, &bitmap)))
        return error;
    const ScopeExit freeBitmap([&] { m_freeBitmap(bitmap); });

    const BitmapData pixels{size.cx, rows, m_getStride(bitmap), PIXEL_LAYOUT_BGR888, m_getPixels(bitmap)};
    if (!Succeeded(pixels.Pixels != nullptr, "ReadNewPdfPage: FPDFEMB_GetDIBData return NULL!\r\n"))
        return kNothingToRender;
    if (Abandoned(job))
        return kNothingToRender;
    std::fill(pixels.At(0, kTopBand), pixels.At(0, rows), kWhiteByte);

    Log("ReadNewPdfPage: FPDFEMB_StartRender: %d!\r\n", GetTickCount());
    // Rendering is one long call without a check of the stop flag, so the watchdog is fed right
    // before it.
    CQV_Pub::FeedSoftWatchDog();
    if (const int error = Checked("FPDFEMB_StartRender", m_render(bitmap, page, 0, kTopBand, size.cx, size.cy)))
        return error;
    Log("ReadNewPdfPage: FPDFEMB_StartRender end: %d!\r\n", GetTickCount());

    if (!qv::Succeeded(m_tempSurface.Init(job.window, size.cx, size.cy),
                       "ReadNewPdfPage: s_PDF_TempSurface.Init() return FALSE!\r\n"))
        return FPDFEMB_OUT_OF_MEMORY;
    const RECT source = RECT::At({0, kTopBand}, size);
    m_tempSurface.DrawAlphaBitmap(pixels, RECT::Of(size), &source);
    BitBlt(job.overlay.GetHDC(), 0, 0, size.cx, size.cy, m_tempSurface.GetHDC(), 0, 0);
    return FPDFEMB_OK;
}

} // namespace qv::ebook
