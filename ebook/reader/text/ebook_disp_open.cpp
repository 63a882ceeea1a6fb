// Opening files and chapters, and going from one to the next.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "core/controls/ctl.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "ebook/lib/epub_book.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/long_work.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/text/ebook_disp.h"
#include "ebook/reader/texts.h"

using namespace qv::ebook;

namespace {

// A mark holds the start of a text block and a position inside it, so the block may not begin
// after the position. A block at 4000 with a position at 3500 is refused, and the loaders then
// start from the beginning.
bool IsInOrder(const EBOOK_MARK_RECORD& mark)
{
    return mark.blockAddress <= mark.address && mark.blockLine <= mark.line;
}

} // namespace

// Returns true even when the chapter could not be loaded; m_openDeferred then carries the work
// over until the screen exists.
bool CQV_EBookDisp::OpenFirstChapter()
{
    m_index = std::clamp(m_index, 0, static_cast<int>(m_book->GetTotal()) - 1);
    const EBOOK_MARK_RECORD& mark = m_mark.GetBookMark();
    // Lines are counted for one orientation, so a position kept in the other one is given up.
    if ((mark.rotated != 0) != IsTurned())
        m_mark.Init(m_index);
    m_openDeferred = mark.line != 0 && mark.fontSize != g_EBookSet.FontSize();

    // A chapter that cannot be read is reported once there is a screen to do that on.
    m_openDeferred = m_openDeferred || !LoadChapter();
    return true;
}

// False means that the reader cannot start. A mark that defers the opening, a read failure and
// damaged markup all return true, because they are dealt with later.
bool CQV_EBookDisp::OpenFirstFile()
{
    if (!EBookOpenFile())
        return false;
    ReadMark(Purpose::Start);
    if (m_openDeferred)
        return true;
    // A book that cannot be read is reported once there is a screen to do that on.
    if (!Open(false))
        return HasReadFailed();
    // A damaged file is reported once there is a screen to do that on.
    m_openDeferred = m_markupDamaged;
    return true;
}

// Makes the file at m_index the current one without loading a page. Only plain text is opened in
// the text display here; for markup, true says no more than that the file is of a kind that can be
// shown, and LoadXMLFile reads it.
bool CQV_EBookDisp::EBookOpenFile()
{
    m_opened = false;
    if (!qv::Succeeded(IsTextFile(m_files, m_index) && (!ShowsPlainText() || m_TextDisp.OpenFile(BookPath())),
                       "CQV_EBookDisp::OnInitDialog: EBookOpenFile() return FALSE!\r\n"))
        return false;
    ApplyPen();
    RememberBook(BookPath());
    return true;
}

void CQV_EBookDisp::OpenAtMark()
{
    // Of a chapter, only a position that was handed in is in question.
    if (!m_book || m_mark.GetBookMark().line != 0)
        ReadMark(Purpose::Switch);
    Open(true);
}

// Opens the current text from its beginning, for changes that make the old position useless. A
// book is already open, so it skips EBookOpenFile; a file that fails there is not loaded.
void CQV_EBookDisp::Restart(bool draw)
{
    m_mark.Init(m_index);
    if (m_book || EBookOpenFile())
        Open(draw);
}

// Without atMark the position already in m_mark is used, as when a bookmark was chosen. A file
// that will not open closes the window.
bool CQV_EBookDisp::OpenAfterFileChange(bool atMark)
{
    if (!EBookOpenFile()) {
        PostMessage(m_hWnd, WM_PUB_CLOSE_WND);
        return false;
    }
    m_Window.SetIconBarText(BarText(m_files.GetFileNameByID(m_index)), true);
    if (atMark)
        ReadMark(Purpose::Switch);
    return Open(true);
}

bool CQV_EBookDisp::Open(bool draw)
{
    // The screen may have been closed under a question.
    if (!m_TextDisp.IsValid())
        return false;

    // The order matters: a book is asked for first, and only a single file is told apart by its
    // kind.
    const bool loaded = m_book ? LoadChapter() : ShowsPlainText() ? LoadTextFile() : LoadXMLFile();
    if (draw) {
        m_Window.Update();
        m_TextDisp.Update(nullptr, /*check=*/false, /*post=*/true);
    }
    // A chapter that fails is reported even without drawing. Damaged markup waits for a drawn
    // page, as OpenFirstFile loads without one and defers the report.
    if ((!loaded && m_book) || (draw && m_markupDamaged && !ShowsPlainText()))
        TellEpubError(EPUB_ERROR_DAMAGED);
    if (draw)
        TellIfUnreadable();
    return loaded;
}

bool CQV_EBookDisp::TellIfUnreadable()
{
    if (!HasReadFailed() || m_toldUnreadable)
        return false;
    // Set before the message box opens, since messages are still handled beneath it and could lead
    // here again.
    m_toldUnreadable = true;
    m_opened = false;
    m_TextDisp.PauseDecoder();
    qv::Log("CQV_EBookDisp: %s could not be read!\r\n", BookPath());
    CQV_MsgBoxDlg::MessageBox(ReaderText("MESSAGE", "BOOK_READ_FAILED"));
    PostMessage(m_hWnd, WM_PUB_CLOSE_WND);
    return true;
}

bool CQV_EBookDisp::LoadTextFile()
{
    // LoadXMLFile skips reading when the path is the one it read last. Forgetting the path here,
    // along with the text, makes it read a markup file anew after plain text was shown.
    m_markupPath.clear();
    m_markupDamaged = false;
    m_szText = {};
    m_markupHeadings.clear();

    DWORD start = 0;
    m_TextDisp.GetFileInfo(start);
    EBOOK_MARK_RECORD mark = m_mark.GetBookMark();
    // A mark counts only for a file of the same size. One made at 5000 is dropped when the file
    // now has 5200, because its addresses may point elsewhere.
    if (!IsInOrder(mark) || mark.address == 0 || mark.address >= mark.textSize
        || mark.textSize != m_TextDisp.GetFileSize()) {
        // The start comes in bytes, but Unicode text is addressed in characters: with two-byte
        // characters, a start of 2 becomes 1.
        if (m_TextDisp.GetCodeType() == TXTDSP_CODE_UNICODE)
            start /= sizeof(WCHAR);
        mark = {.blockAddress = start, .address = start};
    }

    m_TextDisp.SetReadBlockSize(g_EBookUI.EBKSET.READ_BLOCK_SIZE[g_EBookSet.FONT_SIZE_ID]);
    m_opened = m_TextDisp.SetBeginAddress(mark.blockAddress, mark.blockLine, mark.address, mark.line)
               && m_TextDisp.LoadOneBlock();
    // A read failure does not close the window here, because Open reports it through
    // TellIfUnreadable, which closes the window after its message.
    if (!m_opened && !m_TextDisp.HasReadFailed())
        PostMessage(m_hWnd, WM_PUB_CLOSE_WND);
    m_Window.SetIconBarText(BarText(m_files.GetFileNameByID(m_index)));
    return m_opened;
}

bool CQV_EBookDisp::LoadXMLFile()
{
    // The same file is read only once, so a restart after a change of font size lays out the text
    // already in memory.
    if (m_markupPath != BookPath()) {
        const LongWork work(m_hWnd);
        m_markupPath = BookPath();
        m_markupTitle.clear();
        m_szText.clear();
        // It also fails for a file that merely has no title. Whatever text there is, is shown; only when there is
        // none is the file asked again, without the title, whether it could be read at all.
        const DWORD room = g_EBookUI.EBKDSP.MAX_DEC_BUF_LEN;
        // All three tests must hold. For a file without a title the first call fails but leaves
        // text, so the second test ends the chain: nothing is read twice and the file is not
        // called damaged.
        m_markupDamaged =
            !CQV_EPubBook::GetFileDataBytePath(m_markupPath, m_szText, room, &m_markupTitle, &m_markupHeadings)
            && m_szText.empty()
            && !CQV_EPubBook::GetFileDataBytePath(m_markupPath, m_szText, room, nullptr, &m_markupHeadings);
    }
    m_Window.SetIconBarText(m_markupTitle.empty() ? m_files.GetFileNameByID(m_index) : m_markupTitle);
    return Attach(m_szText, m_markupHeadings);
}

bool CQV_EBookDisp::LoadChapter()
{
    const LongWork work(m_hWnd);
    const auto chapter = static_cast<UINT>(m_index);
    const bool readable = m_book->GetFileDataWithLen(chapter, g_EBookUI.EBKDSP.MAX_DEC_BUF_LEN);
    const bool titled = readable && !m_book->GetTitle().empty();
    m_Window.SetIconBarText(titled ? m_book->GetTitle() : m_book->GetListByID(chapter));
    if (readable)
        return Attach(m_book->GetDispData(), m_book->GetDispHeadings());

    // The empty text takes the former chapter off the screen. Attach sets m_opened itself, so it
    // is cleared only afterwards.
    m_mark.Init(chapter);
    Attach({});
    m_opened = false;
    return false;
}

// Shared by chapters and markup files. A position at or past the end falls back to the beginning,
// as does any position in an empty text.
bool CQV_EBookDisp::Attach(const std::u16string& text, std::span<const std::pair<DWORD, DWORD>> headings)
{
    EBOOK_MARK_RECORD mark = m_mark.GetBookMark();
    if (!IsInOrder(mark) || mark.address >= text.size())
        mark = {};
    m_opened = m_TextDisp.SetBeginAddress(mark.blockAddress, mark.blockLine, mark.address, mark.line);
    m_TextDisp.AttachText(text, headings);
    m_attachedLength = text.size();
    return m_opened;
}

void CQV_EBookDisp::StepFile(bool forward)
{
    const auto step = [forward](int& index, DWORD total) {
        return forward ? CTL_AddStep(index, total) : CTL_SubStep(index, total);
    };

    if (m_book) {
        // The result of the step is not looked at: even if the index stays where it was, the
        // chapter is opened again from its start.
        step(m_index, m_book->GetTotal());
        Restart(true);
    } else {
        // This has to come before m_index changes, while the index still belongs to the file being
        // left.
        KeepWhereItWasLeft();
        const int first = m_files.GetFolderCount();
        // Folders stand before the files in the list. With 3 folders, index 4 is file 1; a step
        // forward makes it 2, which is index 5 again in the whole list. The number of tries limits
        // the search to one round.
        int file = std::max(m_index - first, 0);
        for (int tries = m_files.GetFileCount(); tries > 0; --tries) {
            if (!step(file, m_files.GetFileCount()))
                return;
            if (IsTextFile(m_files, first + file))
                break;
        }
        m_index = first + file;
        OpenOtherFile(true);
    }
    CQV_Pub::PrintMemoryInfo(forward ? u"OnNextFile" : u"OnPrevFile");
}

void CQV_EBookDisp::OpenOtherFile(bool atMark)
{
    m_opened = false;
    // Both sides are equal when the kind changes: markup chosen while plain text is shown, or the
    // reverse. The text display must then be set up anew, which is left to a posted message.
    if (IsMarkup(m_index) == ShowsPlainText())
        PostMessage(m_hWnd, WM_EBK_REINIT_TEXT);
    else if (const bool opened = OpenAfterFileChange(atMark); !atMark)
        qv::Succeeded(opened, "CQV_EBookDisp::OnOpenBookMark: OpenFile() return FALSE!\r\n");
}

void CQV_EBookDisp::SelectBook(std::u16string_view path)
{
    RememberBook(path);
    if (const std::u16string dir = CQV_FileName::GetDirFromPath(path); dir != m_files.GetCurDir())
        LoadBookFolder(m_files, dir, false);
    // A name that is not found must not select a folder, so the index is raised to the first file.
    m_index = std::max(m_files.Find(CQV_FileName::GetFileNameFromPath(path)), m_files.GetFolderCount());
}

void CQV_EBookDisp::ChangeCodePage(DWORD languageId)
{
    // XML and EPUB books name their encoding themselves: the choice belongs to plain text.
    if (languageId == g_EBookSet.LANGUAGE_ID || !ShowsPlainText())
        return;
    // The choice is kept even if the code page turns out the same or the user declines to restart.
    // Only ANSI text is decoded by the code page, so only there is the question asked.
    g_EBookSet.LANGUAGE_ID = languageId;
    m_settingsChanged = true;
    if (g_EBookSet.CodePage() == m_TextDisp.GetCodePage())
        return;

    m_TextDisp.SetCodePage(g_EBookSet.CodePage());
    if (ShowsPlainText() && m_TextDisp.GetCodeType() == TXTDSP_CODE_ANSI && Confirm("CHANGE_LANG_ASK"))
        Restart(true);
}

void CQV_EBookDisp::OnExtStorageAttach(WPARAM attached, LPARAM storage)
{
    if (!IsOnRemovedStorage(BookPath(), attached, storage))
        return;
    CQV_Pub::PrintToLogFile(APP_ID_EBOOK, "CQV_EBookDisp::OnExtStorageAttach: Data lost!\r\n");
    // Kept before the flag is cleared, so that the message appears only if a text was open. The
    // display lets go of the file before the user is told.
    const bool wasOpen = m_opened;
    m_TextDisp.Terminate();
    m_TextDisp.Update();
    m_opened = false;
    m_index = 0;
    // Where the book was left can no longer be kept beside it: the user hears why the page went.
    if (wasOpen)
        Tell("EXT_STORAGE_DETACH");
}
