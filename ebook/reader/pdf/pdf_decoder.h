// One PDF document, and the rendering of its pages for the picture display. The PDF kit is loaded only while a
// document is open.
#pragma once

#include "apppub/media/entry_point.h"
#include "core/graphics/dd_surface.h"
#include "core/picture/picture_cache.h"
#include "platform/engines/pdf/pdf_kit.h"
#include "platform/storage/file.h"

/// The lParam of WM_EBK_PDF_ERROR.
enum PDF_ERROR_CODE : LPARAM { PDF_ERROR_FATAL, PDF_ERROR_INIT_READER, PDF_ERROR_OPEN, PDF_ERROR_MEMORY };

namespace qv::ebook {

/// The colour of a sheet on which nothing has been drawn yet.
inline constexpr COLORREF kPdfPaper = RGB(255, 255, 255);

class PdfDecoder {
public:
    ~PdfDecoder() { ShutDown(); }

    /// After a failure nothing is open.
    [[nodiscard]] bool InitPdfDecoder(std::u16string_view path);
    /// Not while a page is being decoded.
    void ShutDown();

    bool IsOpen() const { return m_document != nullptr; }
    /// The last InitPdfDecoder failed on the file itself: it is gone, damaged, locked or no PDF at all.
    bool Refused() const { return m_refused; }
    int PageCount() const { return m_pageCount; }

    /// The picture display's decode function. It tells the job's window when memory has run out.
    bool Decode(const PIC_DECODE_JOB& job);

private:
    template <typename Function>
    using Fallible = EntryPoint<Function, FPDFEMB_MISUSE>;

    bool Open(std::u16string_view path);
    void BindKit(HMODULE engine);
    // These give an FPDFEMB_RESULT, or a code of their own when there is nothing to render.
    int ReadNewPdfPage(const PIC_DECODE_JOB& job);
    int RenderPage(const PIC_DECODE_JOB& job, const PdfPage* page, SIZE size);

    HMODULE m_engine = nullptr;
    Fallible<decltype(FPDFEMB_InitFixedMemory)> m_initFixedMemory{"FPDFEMB_InitFixedMemory"};
    EntryPoint<decltype(FPDFEMB_ShutDown)> m_shutDown{"FPDFEMB_ShutDown"};
    Fallible<decltype(FPDFEMB_StartLoadDocument)> m_loadDocument{"FPDFEMB_StartLoadDocument"};
    EntryPoint<decltype(FPDFEMB_CountPages)> m_countPages{"FPDFEMB_CountPages"};
    EntryPoint<decltype(FPDFEMB_FreeDocument)> m_freeDocument{"FPDFEMB_FreeDocument"};
    Fallible<decltype(FPDFEMB_LoadPage)> m_loadPage{"FPDFEMB_LoadPage"};
    Fallible<decltype(FPDFEMB_StartParse)> m_parse{"FPDFEMB_StartParse"};
    Fallible<decltype(FPDFEMB_GetPageSize)> m_getPageSize{"FPDFEMB_GetPageSize"};
    EntryPoint<decltype(FPDFEMB_FreePage)> m_freePage{"FPDFEMB_FreePage"};
    Fallible<decltype(FPDFEMB_CreateDIB)> m_createBitmap{"FPDFEMB_CreateDIB"};
    EntryPoint<decltype(FPDFEMB_GetDIBStride)> m_getStride{"FPDFEMB_GetDIBStride"};
    EntryPoint<decltype(FPDFEMB_GetDIBData)> m_getPixels{"FPDFEMB_GetDIBData"};
    EntryPoint<decltype(FPDFEMB_FreeDIB)> m_freeBitmap{"FPDFEMB_FreeDIB"};
    Fallible<decltype(FPDFEMB_StartRender)> m_render{"FPDFEMB_StartRender"};

    void* m_arena = nullptr;
    File m_file;
    PdfFileAccess m_access;
    PdfDocument* m_document = nullptr;
    int m_pageCount = 0;
    bool m_refused = false;
    /// A page is converted here, so that its overlay gets it in one piece.
    CQV_DDSURFACE m_tempSurface;
};

} // namespace qv::ebook
