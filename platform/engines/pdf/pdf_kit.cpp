// The PDF kit on MuPDF, which brings its own fonts for documents that embed none, Chinese ones included.
#include "platform/engines/pdf/pdf_kit.h"

#include "platform/kernel/debug.h"
#include "platform/text/format.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>

// The pages are counted once, at loading, so that checking a page number needs no call into MuPDF.
struct PdfDocument {
    pdf_document* document = nullptr;
    int pageCount = 0;
};

struct PdfPage {
    fz_page* page = nullptr;
    // In points. The corner need not lie at 0, so sizes are taken as differences and rendering
    // first shifts the page.
    fz_rect bounds{};
    // Null until the page is parsed. Rendering replays this list, so drawing the page again at
    // another size does not interpret its content again.
    fz_display_list* content = nullptr;
};

struct PdfBitmap {
    static constexpr int kBytesPerPixel = 3;

    SIZE size;
    int stride = 0;
    BYTE* pixels = nullptr;
    /// Empty while the pixels lie in the arena.
    std::unique_ptr<BYTE[]> heap;
};

namespace {

// Bounds the memory of a bitmap: at most 16384 x 3 = 49152 bytes a row and 805306368 in all, which
// still fits an int.
constexpr int kLongestBitmapSide = 16384;
// In points. Times 100 it is 1e9, which still fits an int.
constexpr float kLongestPageSide = 1e7;

// The state of the whole process. A null context means that the kit is not started. The arena
// holds one bitmap at a time, and arenaTaken is set while it does.
struct Kit {
    fz_context* context = nullptr;
    std::span<BYTE> arena;
    bool arenaTaken = false;
} g_kit;

/// MuPDF reports failure by a long jump, so the work must hold nothing that has a destructor.
template <typename Work>
[[gnu::noinline]] FPDFEMB_RESULT Attempt(const Work& work)
{
    fz_context* const context = g_kit.context;
    if (!context)
        return FPDFEMB_MISUSE;
    // An error anywhere in the work jumps to the catch below and skips the rest of the work. What
    // was made until then stays in the variables that the work captured by reference, and the
    // caller of Attempt must drop it.
    fz_try(context)
    {
        work(context);
    }
    fz_catch(context)
    {
        return fz_caught(context) == FZ_ERROR_MEMORY ? FPDFEMB_OUT_OF_MEMORY : FPDFEMB_DAMAGED;
    }
    return FPDFEMB_OK;
}

/// The caller's two callbacks as a stream.
struct Source {
    const PdfFileAccess* file;
    DWORD size;
    std::array<BYTE, 8192> buffer;

    // Called when the buffer is used up. The stream's position is the file offset at which the
    // buffer ends, so the next block starts there. The first byte is returned and already stepped
    // over. A file of 10000 bytes comes as 8192 bytes, then 1808, then EOF.
    static int Next(fz_context* context, fz_stream* stream, std::size_t /*wanted*/)
    {
        Source& source = *static_cast<Source*>(stream->state);
        const auto offset = static_cast<DWORD>(stream->pos);
        const auto size = std::min<DWORD>(source.size - offset, source.buffer.size());
        if (size == 0)
            return EOF;
        if (source.file->readBlock(source.file, source.buffer.data(), offset, size) != 0)
            fz_throw(context, FZ_ERROR_GENERIC, "cannot read the file");
        stream->rp = source.buffer.data();
        stream->wp = stream->rp + size;
        stream->pos += size;
        return *stream->rp++;
    }

    static void Seek(fz_context*, fz_stream* stream, std::int64_t offset, int whence)
    {
        const std::int64_t size = static_cast<Source*>(stream->state)->size;
        const std::int64_t origin = whence == SEEK_END ? size : whence == SEEK_CUR ? stream->pos : 0;
        // The target is kept within the file. With 10000 bytes, -100 from the end gives 9900, and
        // 500 past the end gives 10000, where the next read finds EOF.
        stream->pos = origin + std::clamp(offset, -origin, size - origin);
        // Empties the buffer, so that the next read fetches from the new position instead of going
        // on with old bytes.
        stream->rp = stream->wp;
    }

    static fz_stream* Open(fz_context* context, const PdfFileAccess* file)
    {
        // Belongs to the stream once that is made, and is freed with it by fz_free. If making the
        // stream fails, fz_new_stream frees it too.
        auto* const source = fz_malloc_struct(context, Source);
        source->file = file;
        source->size = file->getSize(file);
        fz_stream* const stream = fz_new_stream(context, source, Next, fz_free);
        stream->seek = Seek;
        return stream;
    }
};

int InUnits(float points)
{
    // A negative size or NaN fails the comparison and gives 0. 612 points give 61200.
    return points > 0 ? static_cast<int>(std::lround(std::min(points, kLongestPageSide) * kPdfUnitsPerPoint)) : 0;
}

} // namespace

FPDFEMB_RESULT FPDFEMB_InitFixedMemory(void* arena, std::size_t size)
{
    if (g_kit.context || !arena)
        return FPDFEMB_MISUSE;
    // MuPDF receives only the size, as the limit of its store of fonts and pictures. The arena's
    // memory itself is used for nothing but a bitmap.
    g_kit = {fz_new_context(nullptr, nullptr, size), {static_cast<BYTE*>(arena), size}};
    if (!g_kit.context)
        return FPDFEMB_OUT_OF_MEMORY;

    fz_set_warning_callback(g_kit.context, nullptr, nullptr);
    fz_set_error_callback(
        g_kit.context, [](void*, const char* text) { OutputDebugString(qv::Format("PdfKit: %s\r\n", text)); }, nullptr);
    return FPDFEMB_OK;
}

void FPDFEMB_ShutDown()
{
    // MuPDF ignores a null context, so a shutdown without a start does no harm. Clearing the
    // record lets the kit be started again, perhaps with another arena.
    fz_drop_context(g_kit.context);
    g_kit = {};
    // What a document took is given back to the host: pages decoded on other threads are freed into arenas of their
    // own, which would otherwise keep it, a little more at every opening.
    malloc_trim(0);
}

FPDFEMB_RESULT FPDFEMB_StartLoadDocument(const PdfFileAccess* file, PdfDocument** document)
{
    // Declared outside the work, so that whatever was made before an error can still be released
    // below.
    auto loaded = std::make_unique<PdfDocument>();
    fz_stream* stream = nullptr;
    bool locked = false;
    FPDFEMB_RESULT result = Attempt([&](fz_context* context) {
        stream = Source::Open(context, file);
        loaded->document = pdf_open_document_with_stream(context, stream);
        locked = pdf_needs_password(context, loaded->document);
        if (!locked)
            loaded->pageCount = pdf_count_pages(context, loaded->document);
    });
    // The document keeps its own reference to the stream, so this one is dropped on success as
    // well as on failure. A null stream is ignored.
    fz_drop_stream(g_kit.context, stream);

    // The count is still 0 for a locked document and also for one without pages, and the flag
    // tells them apart. This check is what makes every loaded document have at least one page.
    if (result == FPDFEMB_OK && loaded->pageCount <= 0)
        result = locked ? FPDFEMB_NEEDS_PASSWORD : FPDFEMB_DAMAGED;
    if (result == FPDFEMB_OK)
        *document = loaded.release();
    else
        FPDFEMB_FreeDocument(loaded.release());
    return result;
}

int FPDFEMB_CountPages(const PdfDocument* document)
{
    return document->pageCount;
}

void FPDFEMB_FreeDocument(PdfDocument* document)
{
    // Accepts null, and a record whose document was never opened. The smart pointer deletes the
    // record itself. The kit must still be running, since the drop needs its context.
    if (const std::unique_ptr<PdfDocument> owned(document); owned && owned->document)
        pdf_drop_document(g_kit.context, owned->document);
}

FPDFEMB_RESULT FPDFEMB_LoadPage(PdfDocument* document, int number, PdfPage** page)
{
    if (number < 0 || number >= document->pageCount)
        return FPDFEMB_MISUSE;

    auto loaded = std::make_unique<PdfPage>();
    const FPDFEMB_RESULT result = Attempt([&](fz_context* context) {
        loaded->page = fz_load_page(context, &document->document->super, number);
        loaded->bounds = fz_bound_page(context, loaded->page);
    });
    if (result == FPDFEMB_OK)
        *page = loaded.release();
    else
        FPDFEMB_FreePage(loaded.release());
    return result;
}

FPDFEMB_RESULT FPDFEMB_StartParse(PdfPage* page)
{
    // Parsing a second time costs nothing. After a failure the list is still null, so parsing can
    // be tried again, and rendering refuses the page until it succeeds.
    if (page->content)
        return FPDFEMB_OK;
    return Attempt([page](fz_context* context) { page->content = fz_new_display_list_from_page(context, page->page); });
}

FPDFEMB_RESULT FPDFEMB_GetPageSize(const PdfPage* page, int* width, int* height)
{
    if (!page)
        return FPDFEMB_MISUSE;
    *width = InUnits(page->bounds.x1 - page->bounds.x0);
    *height = InUnits(page->bounds.y1 - page->bounds.y0);
    return FPDFEMB_OK;
}

void FPDFEMB_FreePage(PdfPage* page)
{
    // Also releases a page that was loaded only in part, since MuPDF ignores null in both drops.
    if (const std::unique_ptr<PdfPage> owned(page); owned) {
        fz_drop_display_list(g_kit.context, owned->content);
        fz_drop_page(g_kit.context, owned->page);
    }
}

FPDFEMB_RESULT FPDFEMB_CreateDIB(int width, int height, int format, PdfBitmap** bitmap)
{
    if (format != kPdfBitmapBgr || std::min(width, height) <= 0 || std::max(width, height) > kLongestBitmapSide)
        return FPDFEMB_MISUSE;

    auto made = std::make_unique<PdfBitmap>();
    made->size = {width, height};
    made->stride = width * PdfBitmap::kBytesPerPixel;
    // The leading factor makes the product a std::size_t instead of an int. 1536 x 2048 pixels
    // have a stride of 4608 and take 9437184 bytes.
    const std::size_t size = std::size_t{1} * made->stride * height;
    // The first bitmap that fits gets the arena. One that is larger, or made while the arena is
    // taken, comes from the heap.
    if (!g_kit.arenaTaken && size <= g_kit.arena.size()) {
        made->pixels = g_kit.arena.data();
        g_kit.arenaTaken = true;
    } else {
        // Without nothrow, a shortage would throw through the C interface instead of becoming a
        // result. The bytes are left unset, which spares clearing them.
        made->heap.reset(new (std::nothrow) BYTE[size]);
        made->pixels = made->heap.get();
    }
    if (!made->pixels)
        return FPDFEMB_OUT_OF_MEMORY;
    *bitmap = made.release();
    return FPDFEMB_OK;
}

int FPDFEMB_GetDIBStride(const PdfBitmap* bitmap)
{
    return bitmap->stride;
}

BYTE* FPDFEMB_GetDIBData(const PdfBitmap* bitmap)
{
    return bitmap ? bitmap->pixels : nullptr;
}

void FPDFEMB_FreeDIB(PdfBitmap* bitmap)
{
    // A bitmap without heap memory is the one that holds the arena, so only its release makes the
    // arena available again.
    if (const std::unique_ptr<PdfBitmap> owned(bitmap); owned && !owned->heap)
        g_kit.arenaTaken = false;
}

FPDFEMB_RESULT FPDFEMB_StartRender(PdfBitmap* bitmap, const PdfPage* page, int x, int y, int width, int height)
{
    // The width is compared with what remains right of x, because x + width could overflow. At x =
    // 100 in a bitmap of 1500 pixels, up to 1400 are allowed. Refusing empty bounds keeps the
    // divisions below from dividing by zero.
    if (!page->content || fz_is_empty_rect(page->bounds) || x < 0 || y < 0 || width <= 0 || height <= 0
        || width > bitmap->size.cx - x || height > bitmap->size.cy - y)
        return FPDFEMB_MISUSE;

    const fz_rect& bounds = page->bounds;
    // The left matrix applies first: the page's corner moves to 0, then each axis is scaled on its
    // own. 600 x 800 points on 1500 x 2000 pixels give 2.5 for both.
    const fz_matrix toPixels = fz_concat(fz_translate(-bounds.x0, -bounds.y0),
                                         fz_scale(width / (bounds.x1 - bounds.x0), height / (bounds.y1 - bounds.y0)));
    BYTE* const corner = bitmap->pixels + std::ptrdiff_t{bitmap->stride} * y + x * PdfBitmap::kBytesPerPixel;

    fz_pixmap* target = nullptr;
    fz_device* device = nullptr;
    const FPDFEMB_RESULT result = Attempt([&](fz_context* context) {
        // The pixmap borrows the bitmap's memory from the corner on and steps by the whole
        // bitmap's stride. Drawing is therefore clipped to the rectangle, and the pixels around it
        // stay as they are.
        target = fz_new_pixmap_with_data(context, fz_device_bgr(context), width, height, nullptr, false, bitmap->stride,
                                         corner);
        device = fz_new_draw_device(context, fz_identity, target);
        fz_run_display_list(context, page->content, device, toPixels, fz_infinite_rect, nullptr);
        // Closing finishes the drawing and may itself fail, so it belongs to the work. Dropping
        // happens afterwards, whatever the result.
        fz_close_device(context, device);
    });
    fz_drop_device(g_kit.context, device);
    fz_drop_pixmap(g_kit.context, target);
    return result;
}
