// Keeping reading positions, and returning to them.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "core/lists/pop_menu_data.h"
#include "core/util/file_name.h"
#include "ebook/lib/epub_book.h"
#include "ebook/reader/bookmarks.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/text/ebook_disp.h"
#include "ebook/reader/texts.h"

using namespace qv::ebook;

namespace {

/// The folder's store keeps its first slot for the place where the reader was left.
int LastUserSlot()
{
    // With 10 slots the central store offers 1 to 10 and the folder's store 1 to 9, as slot 0 is
    // the automatic one. With no slots at all the result is 0 or -1, and OnSaveBookMark then turns
    // down every choice.
    return BookmarkSlotCount() - (UsesCentralStore() ? 0 : 1);
}

} // namespace

bool CQV_EBookDisp::BookmarksAvailable() const
{
    if (BookmarkSlotCount() == 0 || g_NotebookMode)
        return false;
    // The central store takes plain text files only, while the folder's store asks for a text of
    // more than one page.
    return UsesCentralStore() ? ShowsPlainText() : m_TextDisp.HasMultiPages();
}

std::optional<EBOOK_MARK_RECORD> CQV_EBookDisp::CurrentPosition() const
{
    if (!m_opened)
        return std::nullopt;

    const DWORD line = m_TextDisp.GetCurLineID();
    const DWORD blockLine = line - std::min<DWORD>(line, g_EBookUI.EBKDSP.DEC_PREV_LINES);
    const EBOOK_MARK_RECORD mark{
        .blockAddress = m_TextDisp.GetAbsAddr(blockLine),
        .blockLine = blockLine,
        .address = m_TextDisp.GetAbsAddr(line),
        .line = line,
        .textSize = ShowsPlainText() ? m_TextDisp.GetFileSize() : static_cast<DWORD>(m_attachedLength),
        .fontSize = g_EBookSet.FontSize(),
        .rotated = IsTurned(),
        .index = static_cast<DWORD>(m_index),
    };
    // An address before its own block, or at or past the end of the text, is not kept. The check
    // against the size is waived for EPUB books.
    const bool sound = mark.address >= mark.blockAddress && (mark.address < mark.textSize || m_book);
    return sound ? std::optional(mark) : std::nullopt;
}

bool CQV_EBookDisp::SaveAutoMark()
{
    // Having nothing to keep counts as success. After a question closed from outside, the start of
    // the text is not where the user chose to be, and saving it would overwrite the place stored
    // earlier.
    if (UsesCentralStore() || g_NotebookMode || (m_questionUnanswered && m_TextDisp.GetCurLineID() == 0))
        return true;
    const auto mark = CurrentPosition();
    return !mark || SaveFolderMark(BookPath(), kAutoSlot, *mark);
}

void CQV_EBookDisp::KeepWhereItWasLeft()
{
    const bool placeKept = SaveAutoMark();
    // Both are tried before anything is told, so a failure to keep the place does not cost the
    // user the pen's strokes. A failed SavePostil matters only if something is still unsaved.
    const bool penKept = m_TextDisp.SavePostil() || !m_TextDisp.HasUnsavedPostil();
    if (!placeKept || !penKept)
        TellNotKept();
}

void CQV_EBookDisp::TellNotKept()
{
    if (!CQV_FileManage::IsExist(BookPath()))
        Tell("EXT_STORAGE_DETACH");
    else
        CQV_MsgBoxDlg::MessageBox(ReaderText("MESSAGE", "BOOK_PLACE_NOT_SAVED"));
}

int CQV_EBookDisp::BuildSaveMenu(CQV_PopMenuData& menu) const
{
    if (!BookmarksAvailable())
        return 0;

    const std::vector<CentralMark> taken = UsesCentralStore() ? ListCentralMarks() : std::vector<CentralMark>{};
    // Every slot gets an item, whether taken or free, so item 0 is slot 1. OnSaveBookMark relies
    // on this when it adds 1 to the choice.
    for (int slot = 1; slot <= LastUserSlot(); ++slot) {
        const auto held = std::ranges::find(taken, slot, &CentralMark::slot);
        menu.AddItem(held != taken.end() ? held->title : BookmarkTitle(slot), WM_EBK_SAVE_BM);
    }
    return menu.GetCount();
}

int CQV_EBookDisp::BuildOpenMenu(CQV_PopMenuData& menu)
{
    // Emptied before the early return, so that no choice can reach a slot from an earlier menu.
    // The list runs parallel to the menu because empty slots are left out: with slots 2 and 5 in
    // use, item 1 stands for slot 5.
    m_slotList.clear();
    if (!BookmarksAvailable())
        return 0;

    const auto add = [&](int slot, std::u16string_view title) {
        menu.AddItem(title, WM_EBK_OPEN_BM);
        m_slotList.push_back(slot);
    };
    if (UsesCentralStore()) {
        for (const CentralMark& held : ListCentralMarks())
            add(held.slot, held.title);
    } else {
        for (int slot = 0; slot < BookmarkSlotCount(); ++slot) {
            if (ReadFolderMark(BookPath(), slot))
                add(slot, BookmarkTitle(slot));
        }
    }
    return menu.GetCount();
}

// The message comes in two forms. On a click, the value is the point at which to show the menu; on
// a choice, it is the number of the item.
void CQV_EBookDisp::OnSaveBookMark(WPARAM code, LPARAM value)
{
    if (CQV_PopMenuData menu; code == CTL_NOTIFY_CLICK && BuildSaveMenu(menu) != 0)
        RunMenu(menu, value, m_menuLines);

    const auto mark = CurrentPosition();
    if (code != kMenuChoice || !mark || value < 0 || value >= LastUserSlot())
        return;
    const int slot = static_cast<int>(value) + 1;
    bool saved = false;
    if (UsesCentralStore()) {
        saved = SaveCentralMark(BookPath(), slot, m_TextDisp.GetCurPageID(), *mark);
    } else {
        CleanFolderMarks(CQV_FileName::GetDirFromPath(BookPath()));
        saved = SaveFolderMark(BookPath(), slot, *mark);
    }
    if (saved)
        Note(m_hWnd,
             qv::Format(ReaderText("MESSAGE", "BOOK_MARK_SAVED"), BookmarkTitle(slot), m_TextDisp.GetCurPageID()));
    else
        Tell(CQV_FileManage::IsExist(BookPath()) ? "OPERATE_FAILED" : "EXT_STORAGE_DETACH");
}

void CQV_EBookDisp::OnOpenBookMark(WPARAM code, LPARAM value)
{
    if (CQV_PopMenuData menu; code == CTL_NOTIFY_CLICK && BuildOpenMenu(menu) != 0)
        RunMenu(menu, value, m_menuLines);

    // ReadMark stands last because it has effects: it replaces m_mark, may ask a question, and
    // with the central store may switch to another book. The item must be known to be valid by
    // then.
    if (code != kMenuChoice || value < 0 || value >= std::ssize(m_slotList)
        || !ReadMark(Purpose::Chosen, m_slotList[value]))
        return;
    if (UsesCentralStore()) {
        OpenOtherFile(false);
        return;
    }
    // The mark may belong to another chapter, which has to be set before Open loads it. The index
    // is there even if the position itself was refused.
    if (m_book)
        m_index = static_cast<int>(m_mark.GetBookMark().index);
    Open(true);
}

// At the start or on a change of file, the central store is searched for the current book and the
// slot is ignored. For a chosen bookmark the slot decides, and the book behind it becomes the
// current one, provided that its file still exists.
std::optional<EBOOK_MARK_RECORD> CQV_EBookDisp::FindMark(Purpose purpose, int slot)
{
    if (BookmarkSlotCount() == 0 || g_NotebookMode)
        return std::nullopt;

    if (!UsesCentralStore()) {
        const auto mark = ReadFolderMark(BookPath(), slot);
        // The book may have been replaced by one with fewer chapters.
        return mark && m_book && mark->index >= m_book->GetTotal() ? std::nullopt : mark;
    }

    for (const CentralMark& held : ListCentralMarks()) {
        if (purpose != Purpose::Chosen) {
            if (held.book == BookPath())
                return held.mark;
        } else if (held.slot == slot) {
            if (!CQV_FileManage::IsExist(held.book)) {
                Tell("FILE_NOT_EXIST");
                break;
            }
            SelectBook(held.book);
            return held.mark;
        }
    }
    return std::nullopt;
}

bool CQV_EBookDisp::ReadMark(Purpose purpose, int slot)
{
    const auto mark = FindMark(purpose, slot);
    m_mark.SetBookMark(mark.value_or(EBOOK_MARK_RECORD{}));
    // A refused position is reset, but its index stays, so an EPUB book still opens at the right
    // chapter, from the beginning. The result is true all the same: it tells that a mark was
    // found, not that it was accepted.
    if (mark && !AcceptMark(purpose))
        m_mark.Init(mark->index);
    ResumeAutoScroll();
    return mark.has_value();
}

// Lines are counted for one font size and one width, so a position is only good for those.
bool CQV_EBookDisp::AcceptMark(Purpose purpose)
{
    const EBOOK_MARK_RECORD mark = m_mark.GetBookMark();
    // Address 0 is the beginning, so there is nothing to return to. A mark made in the other
    // orientation has lines of another width.
    if (m_mark.IsError(!m_book) || mark.address == 0 || (mark.rotated != 0) != IsTurned())
        return false;
    // No question is asked yet: the flag makes the screen show itself first and then call
    // OpenAtMark.
    if (purpose == Purpose::Start)
        return m_openDeferred = true;

    // With the font unchanged, a bookmark that the user has just picked needs no further question.
    if (mark.fontSize == g_EBookSet.FontSize())
        return purpose == Purpose::Chosen
               || Confirm(UsesCentralStore() ? "CONTINUE_FROM_BOOKMARK" : "KEEP_TO_CONTINUE");
    // Going on here changes the font size, so the user is asked even about a bookmark picked from
    // the menu.
    if (!Confirm("KEEP_FONT_TO_CONTINUE"))
        return false;
    const auto& sizes = g_EBookUI.EBKSET.FONT_SIZE_LIST;
    const auto size = std::ranges::find(sizes, mark.fontSize);
    SetFontSizeId(size == sizes.end() ? 0 : static_cast<DWORD>(size - sizes.begin()));
    return true;
}

bool CQV_EBookDisp::Confirm(std::string_view question)
{
    SetAutoScroll(false);
    const int answer = CQV_MsgBoxDlg::MessageBox(ReaderText("MESSAGE", question), MSGBOX_YES_NO | MSGBOX_ICON_QUESTION);
    ResumeAutoScroll();
    // Anything but yes or no means that the box was closed in another way. SaveAutoMark then
    // leaves the stored place alone as long as the text stands at its first line.
    m_questionUnanswered = answer != IDYES && answer != IDNO;
    return answer == IDYES;
}
