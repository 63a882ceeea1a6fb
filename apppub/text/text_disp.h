// The paged text display of the reader, the reference programs and the editor.
//
//     text.Create(window, {.hBkgndDC = dc, .dwType = TXTDSP_TYPE_BUFF, .rect = rect, .crText = ink, .byFontID = 6});
//     text.AttachText(poem);
//     text.Update();
//
// A file is shown by OpenFile, GetFileInfo, SetBeginAddress and LoadOneBlock. Its first page is there at
// once; the rest is laid out in the background, or sooner when a move needs it.
//
// An address is a byte offset in an ANSI or UTF-8 file, and an index of 16-bit characters in any other text.
#pragma once

#include "apppub/text/text_types.h"
#include "core/controls/scroll_bar.h"

#include <memory>
#include <optional>
#include <span>

namespace qv {
class File;
}

class CQV_TextDisp : public qv::Control {
public:
    CQV_TextDisp();
    ~CQV_TextDisp() override;

    /// A file is laid out in the background only when `decoder` is given.
    [[nodiscard]] bool Create(HWND parent, const TXTDSP_PARAM& param, const DECODER_PARAM* decoder = nullptr,
                              const TXTDSP_ADVPM* advanced = nullptr, const SCRBAR_PARAM* scrollBar = nullptr);
    /// Saves the annotations, ends the threads and closes the file. The Set... settings stay.
    void Destroy() override;
    CONTROL_TYPE GetControlType() const override { return CONTROL_TEXTDISP; }

    // Files

    bool OpenFile(std::u16string_view path);
    void CloseFile();
    /// Gives the length of the open file's byte-order mark, in bytes.
    bool GetFileInfo(DWORD& markLength);
    /// A TXTDSP_CODE_, judged from the file's first bytes. Plain ASCII counts as UTF-8. Nothing when they cannot
    /// be read.
    static std::optional<UINT> GetFileCodeType(const qv::File& file, DWORD& markLength);
    /// The same for bytes, all of which are looked at.
    static UINT GetTextCodeType(std::string_view bytes, DWORD& markLength);
    /// Starts the layout at an earlier line and shows a later one. For TXTDSP_TYPE_BUFF_BM, call it
    /// before AttachText. Line numbers that turn out to be wrong are put right; the address counts.
    bool SetBeginAddress(DWORD decodeAddress, DWORD decodeLine, DWORD showAddress, DWORD showLine);
    /// How much is read at a time for the pages that are needed now.
    void SetReadBlockSize(DWORD units);
    /// Lays out the page that is shown; false when it cannot be read.
    bool LoadOneBlock(bool setUpScrollBar = true);
    /// A read of the file failed while it was laid out, so what is shown of it is not the whole text.
    bool HasReadFailed() const;
    /// Until the next drawing.
    void PauseDecoder();
    bool IsDecodedAll() const;
    /// Drops the text for good: its storage is gone.
    void Terminate();

    DWORD GetFileSize() const;
    /// A TXTDSP_TYPE_ kind.
    UINT GetFileType() const;
    UINT GetCodeType() const;
    UINT GetCodePage() const;
    void SetCodePage(UINT codePage);
    /// Up to 99 single-byte or double-byte codes that an ANSI text shows as blanks.
    void SetReplaceInfo(std::span<const WORD> codes);
    /// How many bytes of a double-byte text form whole characters.
    static std::size_t CountOKValue(std::string_view bytes);
    /// ANSI text with blanks for its control characters and replaced codes.
    std::string PretreatText(std::string_view bytes, bool stopAtLineEnd = false) const;

    // Attached text

    /// The display takes a copy.
    void AttachText(std::u16string_view text);
    /// A book's text, with where its headings lie ([begin, end) of their characters, in order): they are drawn
    /// as titles, with room above them, and kept with the text after them.
    void AttachText(std::u16string_view text, std::span<const std::pair<DWORD, DWORD>> headings);
    void RegisterDrawImgTextCBFunc(DRAW_IMG_TEXT_FUNC draw, const IMG_TEXT_PARAM& param);
    void AttachImgText(std::u16string_view text);

    // The look. None of these draws.

    /// With `newFont` the text is laid out again, and the page that holds the first shown line is shown.
    void ChangeFontInfo(COLORREF color, BYTE fontSize, bool newFont = true);
    void ChangeBkgndColor(COLORREF color, BYTE alpha);
    bool ChangeWinBackground(HDC background) override;
    /// Takes effect with the next change of background.
    void SetBkgndPic(std::u16string_view path);
    /// 0 for the line gaps of the upright screen, else those of the turned one.
    void SetYGapID(WORD id);
    void SetLineHeight(UINT height);
    void SetScrBarMinLen(UINT length);

    // Behaviour

    /// Takes a TXTDSP_DRAG_.
    void SetDragFlag(BYTE flag);
    void DisableInertia(bool disable);
    /// Strokes turn pages in place of dragging the text. Together with the animation, pages curl.
    void SetSlideTurnPage(bool on);
    bool GetSlideTurnPage() const;
    void SetTurnPageAnimation(bool on);
    bool GetTurnPageAnimation() const;
    void SetMinTurnPageDelay(WORD ms);
    void SetBkPlayPageSleep(WORD ms);
    /// Lets a slow level stroke select text.
    void SetReverse(bool on);
    /// Empty when nothing is selected.
    std::u16string GetReversedText() const;

    // Where the display is

    DWORD GetCurLineID() const;
    DWORD GetAbsAddr(DWORD line) const;
    DWORD GetCurAbsAddr() const { return GetAbsAddr(GetCurLineID()); }
    /// Pages count from 1; 0 while there is no text.
    DWORD GetPageID(DWORD line) const;
    DWORD GetCurPageID() const { return GetPageID(GetCurLineID()); }
    DWORD GetTotalPageNum() const;
    bool HasMultiPages() const { return GetTotalPageNum() > 1; }
    /// The rectangle up to the end of the text column.
    RECT GetTextRect() const;
    /// The strip below the text that holds the page number, in the same frame; empty without one.
    RECT GetPageInfoRect() const;

    // Moving. Each draws and posts TXTDSP_NOTIFY_UPDATED. A move beyond either end changes nothing and
    // gives true: compare GetCurLineID to find out. In an editor, the first four move the cursor.

    bool DispNextLine();
    bool DispPrevLine();
    /// With `prepare`, the page after it is rendered ahead.
    bool DispNextPage(bool prepare = true);
    bool DispPrevPage();
    bool DispSpecificLine(DWORD line);
    /// Here pages count from 0.
    bool DispSpecificPage(DWORD page);
    /// True once whenever `ms` have passed without a move or an Update.
    bool NeedAutoScroll(DWORD ms);
    void ResetLastUpdateTick();
    void StopAutoDraging();

    // Drawing. A null context means the window.

    bool Update(HDC dc = nullptr, bool check = false) override;
    /// With `post`, TXTDSP_NOTIFY_UPDATED follows.
    bool Update(HDC dc, bool check, bool post);
    bool UpdateToHDC(HDC dc, int x, int y) override;
    void UpdateScrollbar(HDC dc = nullptr);
    bool NeedDrawPageInfo() const;
    void UpdatePageInfo(HDC dc, DWORD line);
    /// These render the neighbouring pages off screen. A curl does so itself as it begins.
    bool BkgndDispNextPage();
    bool BkgndPrePage();
    void RefreshPreNextPage();
    void RefreshPreNextPageInfo();

    // The editor. InsertText and DelectAWChar lay the text out again; UpdateCursor then shows the result.
    // An owner that changes the text itself calls AttachText.

    /// `text` stays the owner's and is edited in place. The cursor goes to its end.
    bool EditorInit(std::u16string& text, std::size_t maxLength);
    bool InsertText(std::u16string_view text);
    bool DelectAWChar(bool backspace);
    /// Whether `more` would not fit.
    bool IsFullText(std::u16string_view more) const;
    void UpdateCursor(bool keepVisible = true, bool redraw = true);
    std::size_t GetCursorIndex() const;
    void OpenCursor();
    void CloseCursor();
    /// For the owner's timer.
    void FlashCursor();

    // Annotations: pen strokes on the pages of a file, with APP_CONFIG.SUPPORT_EBOOK_POSTIL.

    void SetPenParam(UINT width, COLORREF color);
    /// In pen mode a touch writes on the page.
    void SetPostilState(bool penMode);
    bool GetPostilState() const;
    void SetPostilShow(bool show);
    /// Whether there were new strokes and they are stored now. Any change of page saves too.
    bool SavePostil();
    /// After SavePostil, this means that it has failed.
    bool HasUnsavedPostil() const;
    bool DelCurPostil();
    bool DelAllPostil();

protected:
    void Paint(HDC dc, const RECT& at) override;
    bool HandleMessage(const MSG& msg) override;
    void CancelTouch() override;

private:
    /// What the display is made of, and the steps that work on it: see text_disp_impl.h.
    struct Impl;

    std::unique_ptr<Impl> m;
};
