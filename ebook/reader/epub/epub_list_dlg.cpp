/*
 * Lists the chapters of one EPUB book, previews them and hands the chosen one to the text display.
 * InitListData has LoadBook check, unpack and parse the book, then looks for an automatic mark. If
 * there is one, EraseBkgnd posts an open message in place of drawing the list, and OpenFocusedItem
 * goes to the marked chapter. Otherwise the same message comes from the user's choice. Errors are
 * posted, either to the parent or to this window, and the screen closes.
 */
#include "ebook/reader/epub/epub_list_dlg.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/menu_option.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/bookmarks.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/epub/epub_cache.h"
#include "ebook/reader/long_work.h"
#include "ebook/reader/menus.h"
#include "ebook/reader/reading.h"
#include "ebook/reader/texts.h"
#include "platform/storage/file_system.h"

using namespace qv::ebook;

CQV_EPubListDlg::CQV_EPubListDlg(CQV_FileManage& files, int index, HWND parent)
    : BookBrowser({.name = "CQV_EPubListDlg", .title = u"CQV_EPubListDlg", .slideId = IDD_EPUB_LIST}, WM_EPUBLST_OPEN,
                  parent),
      m_files(files), m_index(index), m_path(files.GetFullPathByID(index))
{
    OnClick(WM_PUB_PREV_DIR, [this] { PostClose(); });
    // Reached when the screen has no parent to report to; closing waits until the error has been
    // told.
    OnClick(WM_EBK_EPUB_ERROR, [this](LPARAM error) {
        TellEpubError(error);
        PostClose();
    });
    On(WM_PUB_EXT_STORAGE_ATTACH, &CQV_EPubListDlg::OnExtStorageAttach);
}

void CQV_EPubListDlg::InitFrame()
{
    m_Window.SetTitleText(ReaderText("EBOOK", "EBOOK_LIST"));
    m_Window.SetIconBarText(CQV_FileManage::GetIconBarString(m_path, CQV_FileName::GetFileNameFromPath(m_path)));
    AddIconBarButtons(g_EBookUI.EPUBLST.ICONBAR_ICON_LIST, g_EBookUI.EPUBLST.LeftFlags());
}

// After a failure the result is true only without a parent, since the window must then live on to
// show its own error. With a parent, ReportError has already posted the close.
bool CQV_EPubListDlg::InitListData()
{
    if (const EPUB_ERROR_CODE error = LoadBook()) {
        ReportError(error);
        return GetParent() == 0;
    }

    m_resume = ReadFolderMark(m_path, kAutoSlot);
    // A mark can outlast the book it was made in: with index 12 and only 10 chapters now, it is
    // dropped and the list starts at the first.
    if (m_resume && m_resume->index >= m_book.GetTotal())
        m_resume.reset();
    // Only a book that loaded gets here, so a damaged one never becomes the last book.
    RememberBook(m_path);
    FillList(m_resume ? static_cast<int>(m_resume->index) : 0);
    m_listed = true;
    return true;
}

// Measures the packed file, and a size exactly at the limit still passes.
bool CQV_EPubListDlg::CheckFileSizeOK() const
{
    return m_files.GetFileSizeByID(m_index) <= g_EBookUI.EBKDSP.MAX_EPUB_FILE_SIZE;
}

// The size is checked first, before time and storage are spent on unpacking. The flash disk
// precedes the card in the list, and PrepareEPub tries them in that order.
EPUB_ERROR_CODE CQV_EPubListDlg::LoadBook()
{
    if (!qv::Succeeded(CheckFileSizeOK(), "CQV_EPubListDlg::InitListData: CheckFileSizeOK() return FALSE!\r\n"))
        return EPUB_ERROR_TOO_LARGE;

    const LongWork working(m_hWnd);
    const UnpackedBook unpacked =
        PrepareEPub(m_path, {CQV_Pub::GetAppDir(NAND_FLASH_DIR), CQV_Pub::GetAppDir(SD_CARD_DIR)},
                    g_EBookUI.EPUBLST.EPUB_UNZIP_MAX_NUM);
    // A book whose card went while it was unpacked is not damaged: the user is told where it went.
    const auto failure = [this](EPUB_ERROR_CODE error) {
        return qv::PathExists(m_path) ? error : EPUB_ERROR_STORAGE_GONE;
    };
    if (!qv::Succeeded(unpacked.error == EPUB_NO_ERROR,
                       "CQV_EPubListDlg::InitListData: PrepareEPub() return FALSE!\r\n"))
        return failure(unpacked.error);

    // Set before the book is parsed, so OnExtStorageAttach can tell whether the tree has gone even
    // if parsing fails.
    m_csRootDir = unpacked.rootDir;
    if (!qv::Succeeded(m_book.Init(m_csRootDir, m_path, g_EBookUI.EBKDSP.MAX_DEC_BUF_LEN),
                       "CQV_EPubListDlg::InitListData: InitEPub() return FALSE!\r\n"))
        return failure(EPUB_ERROR_DAMAGED);
    return EPUB_NO_ERROR;
}

void CQV_EPubListDlg::ReportError(EPUB_ERROR_CODE error)
{
    // Nothing is shown from here, because InitListData is still running; each branch only posts.
    if (const HWND parent = GetParent()) {
        // In this order: the parent's box must open after this screen has gone.
        PostClose();
        ::PostMessage(parent, WM_EBK_EPUB_ERROR, 0, error);
    } else if (g_PubUI.COM.LIST_DIALOG_FLAG[LIST_DIALOG_FRAME_FIRST]) {
        PostMessage(WM_EBK_EPUB_ERROR, 0, error);
    } else {
        PostAfterErase(WM_EBK_EPUB_ERROR, 0, error);
    }
}

// The list gets just a number of rows; their text is fetched from m_book by DrawItem, so the book
// must be loaded first.
void CQV_EPubListDlg::FillList(int focus)
{
    m_ListCtrl.RemoveAllItems();
    m_ListCtrl.SetTotalNumber(static_cast<int>(m_book.GetTotal()));
    m_ListCtrl.SetFocItem(focus);
}

bool CQV_EPubListDlg::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item)
{
    if (item.Part == LISTCTRL_PART_ICON)
        return CQV_FileManage::DrawFileTypeIcon(surface, item.Rect, FILE_ICON_EPUB);
    return item.DrawText(surface.GetHdc(), m_book.GetListByID(item.Index));
}

std::u16string CQV_EPubListDlg::LoadPreviewText(int chapter)
{
    const LongWork working(m_hWnd);
    const std::size_t length = g_EBookUI.EBKLST.PREV_CHAR_NUM;
    // The text at hand may be longer than asked for, hence the cut: with a length of 200, 350
    // characters give 200 and 120 stay 120.
    if (m_book.GetFileDataWithLen(chapter, length))
        return m_book.GetDispData().substr(0, length);
    qv::Log("LoadTextFromFile: ParserFileByFileID(ID=%d)  return's Faile!\r\n", chapter);
    return {};
}

// A book that resumes does not show its list first. It may also be loaded by this very erase.
void CQV_EPubListDlg::EraseBkgnd()
{
    if (!m_resume)
        BookBrowser::EraseBkgnd();
    // m_resume is tested again because the base class may have loaded the book in the call above.
    // m_resumePosted lets several erases post the message only once.
    if (m_resume && !std::exchange(m_resumePosted, true))
        PostMessage(WM_EPUBLST_OPEN, CTL_NOTIFY_CLICK, m_resume->index);
}

void CQV_EPubListDlg::OpenFocusedItem()
{
    const auto focused = static_cast<DWORD>(m_ListCtrl.GetFocItemID());
    // Taking the mark out of m_resume makes it serve once: later openings follow the focus, and
    // EraseBkgnd draws the list again. An ordinary opening carries a mark with nothing but the
    // chapter set.
    const EBOOK_MARK_RECORD mark = std::exchange(m_resume, std::nullopt).value_or(EBOOK_MARK_RECORD{.index = focused});
    StandBack();
    const ReadingResult result = ShowText({m_files, static_cast<int>(mark.index), &m_book, mark}, m_hWnd);
    if (CQV_Pub::IsReturningHome())
        return;

    // Reading may have ended in another chapter, so the focus moves there before the preview is
    // loaded for it.
    FillList(result.index);
    if (result.settingsChanged)
        ApplySettings();
    LoadPreview();
}

// The settings entry is there in any skin, the others only if the skin offers them, and opening
// also needs a chapter. Each entry's id is the message to post, so a new entry needs a handler for
// its id.
void CQV_EPubListDlg::OnPopMenu(LPARAM point)
{
    CQV_PopMenuData menu;
    if (qv::SkinOffers(qv::kOffersOpen) && m_book.GetTotal() > 0)
        menu.AddItem(PublicText("POP_MENU", "OPEN"), WM_EPUBLST_OPEN);
    menu.AddItem(ReaderText("POP_MENU", "DISP_SETTING"), WM_EBKLST_SETTING);
    if (qv::SkinOffers(qv::kOffersParent))
        menu.AddItem(PublicText("POP_MENU", "PREV_FOLDER"), WM_PUB_PREV_DIR);
    if (qv::SkinOffers(qv::kOffersExit))
        menu.AddItem(PublicText("POP_MENU", "EXIT_APP"), WM_PUB_CLOSE_WND);

    if (const int choice = PopMenu(menu, point); choice >= 0)
        PostAfterErase(choice);
}

void CQV_EPubListDlg::OnExtStorageAttach(WPARAM attached, LPARAM storage)
{
    // What counts is where the unpacked tree lies, not the book: one from the card whose tree is
    // on the flash disk stays open when the card goes.
    if (m_csRootDir.empty() || !IsOnRemovedStorage(m_csRootDir, attached, storage))
        return;
    CQV_Pub::PrintToLogFile(APP_ID_EBOOK, "CQV_EPubListDlg::OnExtStorageAttach: Data lost!\r\n");
    // A book that could not be opened is closed by the box that tells why, once the user has read it; one that
    // is listed says why it goes, unless a page of it in front says so.
    if (!m_listed)
        return;
    if (IsForeground())
        Tell("EXT_STORAGE_DETACH");
    PostClose();
}
