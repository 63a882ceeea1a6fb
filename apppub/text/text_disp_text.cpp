// Where a text display's text comes from, and the start of its layout.
#include "apppub/text/text_disp_impl.h"
#include "core/util/log.h"
#include "platform/storage/file.h"
#include "platform/text/unicode.h"

using qv::text::TextSource;

// Connects a source of text to the decoder that splits it into lines. OpenFile and AttachText both
// go through SetText, which stores the source and has StartLayout choose the width and start the
// decoder. Files are then laid out as far as they are needed, attached text of several lines at
// once. LayOutAgain and Reread repeat the layout and find the reader's place again by its address,
// since line numbers change with the layout. The drag thread is stopped before the source or the
// lines are replaced. Failed reads leave the display running and are gathered for HasReadFailed.
bool CQV_TextDisp::Impl::RequireFile(const char* caller) const
{
    if (!IsFile())
        qv::Log("%s: This func only can be used for TXTDSP_TYPE_FILE!\r\n", caller);
    return IsFile();
}

bool CQV_TextDisp::OpenFile(std::u16string_view path)
{
    if (!m->RequireFile("CQV_TextDisp::OpenFile") || !IsValid())
        return false;
    // Strokes on the previous book are saved here, before `annotations` is opened for the new
    // path.
    CloseFile();
    auto file = std::make_shared<qv::File>(path);
    if (!file->IsOpen()) {
        qv::Log("EBookOpenFile: Can't open %s!\r\n", path);
        return false;
    }
    m->file = file;
    const auto encoding = qv::text::DetectEncoding(*file);
    m->encoding = encoding.value_or(qv::text::Encoding{});
    m->toldNotSaved = false;
    if (m->CanAnnotate())
        m->annotations.Open(path);
    m->SetText({file, m->encoding, m->ansi});
    // Without its first bytes the book is not known: what is shown in the meantime is read as the default code
    // page, and the failure is told as that of any other read.
    m->startReadFailed = !encoding;
    return true;
}

void CQV_TextDisp::CloseFile()
{
    StopAutoDraging();
    // Must come before `annotations` is emptied, or the strokes would have nowhere to go.
    SavePostil();
    m->annotations = {};
    m->file.reset();
    m->encoding = {};
    m->startReadFailed = false;
    m->source = {};
    m->decoder.Start({}, 0);
    m->top = 0;
}

void CQV_TextDisp::Terminate()
{
    StopAutoDraging();
    m->annotations = {}; // whatever is at that path by now is not this book's
    CloseFile();
    m->decoder.UnInit();
}

bool CQV_TextDisp::GetFileInfo(DWORD& markLength)
{
    markLength = m->encoding.markLength;
    return true;
}

std::optional<UINT> CQV_TextDisp::GetFileCodeType(const qv::File& file, DWORD& markLength)
{
    // On a failed read `markLength` keeps the caller's value.
    const auto encoding = qv::text::DetectEncoding(file);
    if (!encoding)
        return std::nullopt;
    markLength = encoding->markLength;
    return encoding->type;
}

UINT CQV_TextDisp::GetTextCodeType(std::string_view bytes, DWORD& markLength)
{
    const auto encoding = qv::text::DetectEncoding(bytes);
    markLength = encoding.markLength;
    return encoding.type;
}

bool CQV_TextDisp::SetBeginAddress(DWORD decodeAddress, DWORD decodeLine, DWORD showAddress, DWORD showLine)
{
    if (!IsValid())
        return false;
    if (!m->IsBook()) {
        qv::Log("CQV_TextDisp::SetBeginAddress: This func only can be used for TXTDSP_TYPE_FILE , "
                "TXTDSP_TYPE_BUFF_BM!\r\n");
        return false;
    }
    StopAutoDraging();
    SavePostil();
    CancelTouch();
    if (m->IsFile()) {
        m->decoder.PauseDecoder();
        // If the decoder refuses the addresses, `top` stays as it was, though the drag and the
        // touch have already ended.
        if (!m->decoder.SetListAddr({decodeAddress, decodeLine}, {showAddress, showLine}))
            return false;
        // The line shown is the decoder's own count after the addresses are set, not the number
        // passed in.
        showLine = m->decoder.GetTotalLineNum();
    } else {
        // An attached book has no lines to search yet, so the address waits for AttachText. The
        // `top` set below from `showLine` is provisional until then.
        m->shownAddress = showAddress;
    }
    // Limiting the line number before the multiplication keeps a huge value from overflowing
    // `top`.
    m->top = static_cast<int>(std::min(showLine, CQV_TextDecode::kMostLines)) * m->metrics.lineHeight;
    return true;
}

void CQV_TextDisp::SetReadBlockSize(DWORD units)
{
    if (!m->RequireFile("CQV_TextDisp::SetReadBlockSize"))
        return;
    if (units == 0)
        qv::Log("CQV_TextDisp::SetReadBlockSize: ReadBlockSize can't be 0!\r\n");
    else
        m->decoder.SetReadBlockSize(units);
}

bool CQV_TextDisp::LoadOneBlock(bool setUpScrollBar)
{
    if (!m->RequireFile("LoadOneBlock"))
        return false;
    const Impl::Lock lock(m->mutex);
    // A distance of zero still lays out two pages beyond the current top, so repeated calls
    // without a move do not walk through the file.
    m->LayOutFor(0);
    if (setUpScrollBar && m->scrollBar)
        m->scrollBar->SetTotalStep(m->Pages().GetOverflowedCY());
    return !m->decoder.HasFailed();
}

bool CQV_TextDisp::HasReadFailed() const
{
    // The three flags have different lifetimes: SetText clears `lineReadFailed`, CloseFile clears
    // `startReadFailed`, and the decoder keeps its own.
    return m->IsFile() && (m->decoder.HasFailed() || m->lineReadFailed || m->startReadFailed);
}

void CQV_TextDisp::AttachText(std::u16string_view text)
{
    AttachText(text, {});
}

void CQV_TextDisp::AttachText(std::u16string_view text, std::span<const std::pair<DWORD, DWORD>> headings)
{
    if (m->IsFile()) {
        qv::Log("CQV_TextDisp::AttachText: This func can't be used for TXTDSP_TYPE_FILE!\r\n");
        return;
    }
    if (!IsValid())
        return;
    StopAutoDraging();
    // The headings and their flag must be complete before SetText, because StartLayout hands them
    // to the decoder.
    m->headings.clear();
    for (const auto& [begin, end] : headings)
        m->headings.push_back({begin, end});
    // A book marks its headings by its parser; any other text by the headings given with it.
    m->markedHeadings = m->IsBook() || !m->headings.empty();
    m->SetText(TextSource(text));
    // A place given by its address is found in the lines as they are laid out now.
    if (const auto address = std::exchange(m->shownAddress, std::nullopt); address && m->Kind() == TXTDSP_TYPE_BUFF_BM)
        m->top = static_cast<int>(m->decoder.LayOutTo(*address)) * m->metrics.lineHeight;
    // Plain attached text starts at its beginning; other kinds keep their place as far as the new
    // text reaches. A `top` of 800 becomes 300 when just 300 pixels overflow.
    m->top = m->Kind() == TXTDSP_TYPE_BUFF ? 0 : std::clamp<int>(m->top, 0, m->Pages().GetOverflowedCY());
}

void CQV_TextDisp::Impl::SetText(TextSource text)
{
    // `top` is left alone here, so it is for the caller to set it to suit the new text.
    source = std::move(text);
    lineReadFailed = false;
    selectionStart = selectionEnd = {};
    isDrawn = false;
    StartLayout();
}

// A scroll bar narrows the lines, and whether there is one depends on the number of lines at the full width.
void CQV_TextDisp::Impl::StartLayout()
{
    const auto start = [this](int right) {
        textRight = right;
        decoder.Start(source, right - advanced.wHMargin);
    };
    decoder.SetPageKeeping(IsBook() ? qv::text::PageKeeping{metrics.linesPerPage, headings, markedHeadings}
                                    : qv::text::PageKeeping{});
    start(Bounds().right - advanced.wHMargin);
    if (IsSingleLine())
        return;
    // One line more than a page is enough to tell whether the text overflows, without laying out a
    // whole book at a width that may be dropped.
    decoder.LayOutLines(metrics.linesPerPage + 1);
    const bool overflows = Pages().PageCount() > 1;
    if (!(param.dwType & TXTDSP_SCRBAR_NEVER) && (overflows || (param.dwType & TXTDSP_SCRBAR_ALWAYS)))
        SetUpScrollBar();
    else
        scrollBar.reset();
    // The lines made at full width are thrown away and begun again beside the bar. A bar that is
    // shown without overflow leaves them as they are. The test of `scrollBar` also covers a bar
    // that could not be created.
    if (scrollBar && overflows)
        start(scrollBar->GetLeft() - advanced.wScrBarGap);
    if (!IsFile())
        decoder.LayOutLines(CQV_TextDecode::kMostLines);
}

void CQV_TextDisp::Impl::SetUpScrollBar()
{
    if (!qv::Succeeded(CQV_ScrollBar::SafeNewPScrBar(scrollBar, owner.m_parent, scrollBarParam),
                       "CQV_TextDisp::SetScrollBarTotalStep: SafeNewPScrBar return FALSE!\r\n"))
        return;
    scrollBar->SetAddend(metrics.lineHeight, metrics.PageHeight());
    scrollBar->SetRedrawHandler([this] { owner.UpdateScrollbar(); });
    scrollBar->SetNotifyHandler([this](WPARAM, LPARAM step) {
        if (penMode)
            MoveToLine((step + metrics.PageHeight() / 2) / metrics.PageHeight() * metrics.linesPerPage);
        else
            ChangeBeginTop(static_cast<int>(step) - top, true);
    });
}

void CQV_TextDisp::Impl::LayOutAgain()
{
    owner.StopAutoDraging();
    // Must be read while the old lines still exist; afterwards the same line number may stand for
    // other text.
    const DWORD address = owner.GetCurAbsAddr();
    GetCharInfo();
    StartLayout();
    top = static_cast<int>(decoder.LayOutTo(address)) / metrics.linesPerPage * metrics.PageHeight();
    owner.UpdateCursor(/*keepVisible=*/true, /*redraw=*/false);
}

void CQV_TextDisp::Impl::Reread()
{
    if (!file || encoding.type != TXTDSP_CODE_ANSI)
        return;
    owner.StopAutoDraging();
    // The source is built anew so that it reads with the current rules; LayOutAgain then passes it
    // to the decoder.
    source = {file, encoding, ansi};
    LayOutAgain();
}

std::u16string CQV_TextDisp::Impl::LineText(DWORD line) const
{
    // StartLayout lays out no lines for a single-line display, so there is no line table to ask
    // and the source is read from end to end.
    const auto block = IsSingleLine() ? source.Read(source.Begin(), source.End())
                                      : source.Read(decoder.GetAbsAddr(line), decoder.GetAbsAddr(line + 1));
    // A failed read yields an empty line; this flag is what tells it from a line that is really
    // empty.
    if (!block)
        lineReadFailed = true;
    std::u16string text;
    for (const char32_t character : block ? std::u32string_view(block->characters) : U"") {
        if (qv::text::IsLineEnd(character))
            break;
        // One character can take two UTF-16 units, such as U+1F600, so lengths here may exceed the
        // number of characters read.
        qv::AppendCharacter(text, character);
    }
    return text;
}

void CQV_TextDisp::PauseDecoder()
{
    StopAutoDraging(); // its next step would start the decoder again
    m->decoder.PauseDecoder();
}

bool CQV_TextDisp::IsDecodedAll() const
{
    // A head laid out in the background is joined here too, so that the table is whole once this says so.
    const Impl::Lock lock(m->mutex);
    // Without this shift the joined lines would move other text into view.
    m->top += m->decoder.JoinHead() * m->metrics.lineHeight;
    return m->decoder.IsDecodedAll();
}

DWORD CQV_TextDisp::GetFileSize() const
{
    return m->file ? static_cast<DWORD>(m->file->Size()) : 0;
}

UINT CQV_TextDisp::GetFileType() const
{
    return m->Kind();
}

UINT CQV_TextDisp::GetCodeType() const
{
    return m->IsFile() ? m->encoding.type : UINT{TXTDSP_CODE_UNICODE};
}

UINT CQV_TextDisp::GetCodePage() const
{
    return m->ansi.codePage;
}

void CQV_TextDisp::SetCodePage(UINT codePage)
{
    if (std::exchange(m->ansi.codePage, codePage) != codePage)
        m->Reread();
}

void CQV_TextDisp::SetReplaceInfo(std::span<const WORD> codes)
{
    constexpr std::size_t kMostCodes = 99;
    // Codes after the 99th are dropped silently.
    codes = codes.first(std::min(codes.size(), kMostCodes));
    StopAutoDraging();
    m->ansi.blanked.assign(codes.begin(), codes.end());
    // The font is remade before Reread, whose layout measures the characters again.
    if (IsValid())
        m->MakeFont();
    m->Reread();
}

std::size_t CQV_TextDisp::CountOKValue(std::string_view bytes)
{
    return qv::text::WholeDoubleByteLength(bytes);
}

std::string CQV_TextDisp::PretreatText(std::string_view bytes, bool stopAtLineEnd) const
{
    // Without a line end the search gives npos and the whole text is kept; "ab\r\ncd" becomes
    // "ab".
    std::string text(stopAtLineEnd ? bytes.substr(0, bytes.find_first_of("\r\n")) : bytes);
    m->ansi.Blank(text);
    return text;
}

void CQV_TextDisp::RegisterDrawImgTextCBFunc(DRAW_IMG_TEXT_FUNC draw, const IMG_TEXT_PARAM& param)
{
    // The lock keeps the drag thread from drawing while the function and its parameters are
    // exchanged.
    const Impl::Lock lock(m->mutex);
    m->drawImageText = std::move(draw);
    m->imageText = param;
}

void CQV_TextDisp::AttachImgText(std::u16string_view text)
{
    const Impl::Lock lock(m->mutex);
    m->imageText.text = text;
}
