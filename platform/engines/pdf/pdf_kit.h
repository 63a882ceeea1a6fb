// The entry points of the engine that renders PDF documents. It is large, so programs load it only while they
// need it. A process has one kit, for one thread at a time.
#pragma once

#include "platform/types.h"

#include <string_view>

inline constexpr std::u16string_view kPdfKitEngine = u"PdfKit.dll";

enum FPDFEMB_RESULT : int {
    FPDFEMB_OK = 0,
    /// Never stands for anything else.
    FPDFEMB_OUT_OF_MEMORY = 1,
    FPDFEMB_DAMAGED = 2,
    FPDFEMB_NEEDS_PASSWORD = 3,
    /// A wrong argument, or a call out of turn.
    FPDFEMB_MISUSE = 4,
};

/// Page sizes are given in hundredths of a point.
inline constexpr int kPdfUnitsPerPoint = 100;
/// The one format of bitmaps: blue, green and red bytes, rows from the top.
inline constexpr int kPdfBitmapBgr = 1;

/// How the kit reads a document. The record must outlive the document.
struct PdfFileAccess {
    DWORD (*getSize)(const PdfFileAccess* file) = nullptr;
    /// 0 when the whole block was read.
    int (*readBlock)(const PdfFileAccess* file, BYTE* buffer, DWORD offset, DWORD size) = nullptr;
    void* user = nullptr;
};

struct PdfDocument;
struct PdfPage;
struct PdfBitmap;

extern "C" {

/// The arena holds the bitmap, and its size bounds the fonts and pictures that are kept between pages. What does not
/// fit comes from the heap, so that a large scan is slow and not refused.
FPDFEMB_RESULT FPDFEMB_InitFixedMemory(void* arena, std::size_t size);
/// After everything else has been freed. Harmless when the kit has not been started.
void FPDFEMB_ShutDown();

FPDFEMB_RESULT FPDFEMB_StartLoadDocument(const PdfFileAccess* file, PdfDocument** document);
/// At least 1.
int FPDFEMB_CountPages(const PdfDocument* document);
void FPDFEMB_FreeDocument(PdfDocument* document);

FPDFEMB_RESULT FPDFEMB_LoadPage(PdfDocument* document, int number, PdfPage** page);
/// Reads the page's content, which must precede rendering.
FPDFEMB_RESULT FPDFEMB_StartParse(PdfPage* page);
FPDFEMB_RESULT FPDFEMB_GetPageSize(const PdfPage* page, int* width, int* height);
void FPDFEMB_FreePage(PdfPage* page);

/// Its pixels are undefined.
FPDFEMB_RESULT FPDFEMB_CreateDIB(int width, int height, int format, PdfBitmap** bitmap);
int FPDFEMB_GetDIBStride(const PdfBitmap* bitmap);
BYTE* FPDFEMB_GetDIBData(const PdfBitmap* bitmap);
void FPDFEMB_FreeDIB(PdfBitmap* bitmap);

/// Draws the page, stretched to that rectangle of the bitmap, over what is there: the paper is the caller's to paint.
FPDFEMB_RESULT FPDFEMB_StartRender(PdfBitmap* bitmap, const PdfPage* page, int x, int y, int width, int height);
}
