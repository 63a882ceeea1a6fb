// What a CQV_TextDisp is made of. Points and rectangles here are measured from the display's top left corner.
//
// The drag thread moves the top and draws, holding `mutex`. The window's thread holds it to draw, too, and
// stops the drag before it changes anything that drawing uses.
#pragma once

#include "apppub/text/annotation_store.h"
#include "apppub/text/cursor.h"
#include "apppub/text/page_model.h"
#include "apppub/text/text_decode.h"
#include "apppub/text/text_disp.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/state/gesture.h"

#include <atomic>

struct CQV_TextDisp::Impl {
    using Lock = std::lock_guard<std::recursive_mutex>;
    using PageModel = qv::text::PageModel;

    enum class Touch { Idle, Pressed, Dragging, Selecting, Curling, Writing };

    explicit Impl(CQV_TextDisp& display);

    UINT Kind() const { return param.dwType & TXTDSP_TYPE_MASK; }
    bool IsFile() const { return Kind() == TXTDSP_TYPE_FILE; }
    bool IsBook() const { return IsFile() || Kind() == TXTDSP_TYPE_BUFF_BM; }
    bool IsEditor() const { return Kind() == TXTDSP_TYPE_EDITOR; }
    bool IsSingleLine() const { return param.dwType & TXTDSP_SINGLE_LINE; }
    bool HasText() const { return owner.IsValid() && source.Begin() < source.End(); }
    RECT Bounds() const { return RECT::Of(owner.m_rect.Size()); }
    void Post(TXTDSP_NOTIFY code) const { owner.Notify(code, 0); }

    // text_disp.cpp
    [[nodiscard]] bool CreateSurfaces();
    void ComposeBackground();
    void LoadBkgndImage();
    void DrawBkgndFile();
    void MakeFont();
    void GetCharInfo();

    // text_disp_text.cpp
    bool RequireFile(const char* caller) const;
    void SetText(qv::text::TextSource text);
    void StartLayout();
    void LayOutAgain();
    void SetUpScrollBar();
    /// For an ANSI file, after the rules for reading it have changed.
    void Reread();
    /// Without its line end.
    std::u16string LineText(DWORD line) const;

    // text_disp_paging.cpp
    PageModel Pages() const;
    /// Lays out what a move by that distance needs, which may renumber the lines and so change `top`.
    void LayOutFor(std::int64_t distance);
    void ChangeBeginTop(int distance, bool clamp);
    bool MoveToLine(std::int64_t line);
    bool ScrollLine(int direction);
    bool TurnPage(int direction, bool prepare);
    void SlidePage(bool backward);
    bool HandleKeypadMessage(const MSG& msg);

    // text_disp_drawing.cpp
    RECT LineArea() const;
    RECT PageInfoStrip() const;
    RECT LineRect(int line, int atTop) const;
    std::u16string ShownText(DWORD line) const;
    bool IsHeading(DWORD line) const;
    void PaintBackground(HDC dc, const RECT& area) const;
    void DrawPage(HDC dc, int atTop);
    void DispText(HDC dc, int atTop);
    void DrawPageInfo(HDC dc, DWORD line) const;
    void DrawScrollBar(HDC dc, int atTop);
    void Compose();
    /// Copies an area of the back buffer to the display's place.
    void Present(const RECT& area, HDC dc = nullptr) const;
    void UpdateDisp() { owner.Update(nullptr, /*check=*/false, /*post=*/true); }

    // text_disp_curl.cpp
    bool CanCurl() const { return pageEffect && slideTurn && turnAnimation && IsBook(); }
    bool RenderNeighbour(CQV_DDrawHDC& page, int direction);
    bool BeginCurl(bool forward);
    bool HandlePageEffect(POINT corner);
    bool PageTurnOver(std::optional<POINT> from, bool unfold);

    // text_disp_touch.cpp
    bool HandleTouchMessage(UINT message, POINT point);
    bool OnPress(POINT point);
    bool HandleMouseMove(POINT point);
    bool BeginsSelection(POINT point);
    void DragText(POINT point);
    bool DragCorner(POINT point);
    bool OnRelease(POINT point, bool longPress);
    void EndCurl(POINT point);
    void EndDrag(bool longPress);
    void ReopenCursor();
    void LeavePenMode();
    /// Saves what the pen wrote as the page changes or the pen is put away, and tells the owner when it could not.
    void SavePostilOnTheWay();
    bool OnStroke();
    void AutoDragingInThread();
    void Bounce();
    void Fling();
    void RestForMusic();

    // text_disp_editing.cpp
    void CalculateXAndLine();
    void PlaceCursor();
    void MoveCursorTo(int line, int x);
    bool MoveCursorBy(int direction);
    bool MoveCursorByLine(int direction);
    void UpdateCursorByPoint(POINT point);
    int LineAtY(int y) const;
    /// Calls `mark` with the text and the place of the selected part of each line.
    void ForEachSelected(const std::function<void(std::u16string_view, const RECT&)>& mark) const;
    void ReverseText();

    // text_disp_annotations.cpp
    bool CanAnnotate() const;
    qv::text::PageKey KeyAt(int atTop) const;
    void DrawTemp(HDC dc, int atTop) const;
    bool HandlePen(UINT message, POINT point);
    void SavePointList();
    void AlignToPage();

    CQV_TextDisp& owner;
    TXTDSP_PARAM param;
    TXTDSP_ADVPM advanced;
    SCRBAR_PARAM scrollBarParam;

    // Settings
    BYTE dragFlag;
    bool pageEffect;
    bool inertia = true;
    bool slideTurn = false;
    bool turnAnimation = false;
    bool selectable = false;
    bool turnedGaps = false;
    WORD minTurnDelay = 10;
    WORD musicPageSleep = 0;
    int minThumbLength = 0;
    DRAW_IMG_TEXT_FUNC drawImageText;
    IMG_TEXT_PARAM imageText;

    // The text
    std::shared_ptr<qv::File> file;
    qv::text::Encoding encoding;
    qv::text::AnsiRules ansi;
    qv::text::TextSource source;
    /// Those that the owner has marked in an attached text.
    std::vector<qv::text::Span> headings;
    bool markedHeadings = false;
    /// Where a book that is attached later is to be shown.
    std::optional<DWORD> shownAddress;
    CQV_TextDecode decoder;
    /// A line of the file could not be read to be drawn.
    mutable std::atomic<bool> lineReadFailed = false;
    /// The first bytes of the file, which tell its encoding, could not be read.
    bool startReadFailed = false;

    // Its place
    PageModel metrics;      ///< without the number of lines: see Pages
    int verticalOffset = 0; ///< centres the lines between the margins
    int textRight = 0;
    std::atomic<int> top = 0;
    std::atomic<DWORD> updateTick = 0;
    std::optional<DWORD> turnTick;
    bool isDrawn = false; ///< since the text was set

    // Drawing
    mutable std::recursive_mutex mutex;
    qv::OwnedFont face;
    qv::OwnedFont headingFace; ///< the text's size, heavier
    CQV_MemHDC measuring;
    CQV_Font font;
    CQV_DDrawHDC background; ///< only for a background of the display's own
    CQV_DDrawHDC backBuffer;
    CQV_DDrawHDC previousPage;
    CQV_DDrawHDC nextPage;
    CQV_DDrawHDC curlFrame;
    std::unique_ptr<CQV_ScrollBar> scrollBar;

    // Touch
    Touch touch = Touch::Idle;
    bool ownsTouch = false; ///< the pen went down on the text
    POINT touchDown;
    bool pressStoppedDrag = false;
    bool cursorHiddenByDrag = false;
    bool curlsForward = false;
    POINT selectionStart;
    POINT selectionEnd;
    GESTURE_DRAG_PM drag;

    // The editor
    std::u16string* edited = nullptr;
    std::size_t maxLength = 0;
    std::size_t cursorIndex = 0;
    int cursorLine = 0;
    int cursorX = 0;
    int singleLineShift = 0; ///< how far a long single line has moved left to keep the cursor in sight
    CQV_Cursor cursor;

    // Annotations
    qv::text::AnnotationStore annotations;
    tagQV_POSTILSTROKE stroke{.width = 2}; ///< the one being written, and the pen
    bool penMode = false;
    bool showAnnotations = false;
    bool toldNotSaved = false; ///< the owner has heard that a save failed, and none has taken since

    qv::Worker dragThread;
};
