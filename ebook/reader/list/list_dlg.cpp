/*
 * Shows a folder of books or notes, previews the focused entry and opens it. LoadFolder is the one
 * way into a folder: it fills m_files and then the list control, whose item numbers are indexes
 * into m_files. Opening a folder, going up, losing a storage and coming back from a book in
 * another folder all pass through it, and LoadPreview follows once the list is up. At the start,
 * g_ReopenLast links InitListData, which focuses the last book, to EraseBkgnd, which posts the
 * command to open it.
 */
#include "ebook/reader/list/list_dlg.h"

#include "core/util/file_name.h"
#include "core/util/log.h"
#include "ebook/lib/epub_book.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/ebook_app.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/images.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/reading.h"
#include "ebook/reader/texts.h"
#include "platform/storage/file.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"
#include "skeleton/console.h"

using namespace qv::ebook;

namespace {

constexpr qv::DialogTraits kTraits{.name = "CQV_EBookListDlg", .title = u"CQV_EBookListDlg", .slideId = IDD_EBOOK_LIST};

// The notebook has a fixed folder; the books start where OnCloseWnd last saved the list.
std::u16string StartDir()
{
    return g_NotebookMode ? CQV_Pub::GetAppDir(NOTEBOOK_DIR) : g_EBookSet.LAST_LIST_DIR;
}

struct TextStart {
    // A failed read returns this default with no bytes, which gives an empty preview.
    UINT codeType = TXTDSP_CODE_ANSI;
    /// After the byte-order mark.
    std::string bytes;
};

// Reads at most the given number of code units from behind the byte-order mark. For 100 units that
// is 200 bytes of UTF-16 but 100 bytes of any other encoding, so a character of several bytes may
// be cut at the end.
TextStart ReadTextStart(std::u16string_view path, std::size_t units)
{
    const qv::File file(path);
    if (!file) {
        qv::Log("LoadTextFromTextFile: Can't open %s!\r\n", path);
        return {};
    }

    DWORD start = 0;
    const std::optional<UINT> codeType = CQV_TextDisp::GetFileCodeType(file, start);
    if (!codeType)
        return {};
    const bool wide = *codeType == TXTDSP_CODE_UNICODE;
    std::vector<BYTE> bytes(std::min<std::uint64_t>(file.Size() - start, units * (wide ? sizeof(WCHAR) : 1)));
    // A short read counts as a failure; a part of the text is not shown.
    if (file.ReadAt(start, bytes) != bytes.size()) {
        qv::Log("LoadTextFromTextFile: read %s file Error!\r\n", wide ? "Unicode" : "ASCII");
        return {};
    }
    return {*codeType, {bytes.begin(), bytes.end()}};
}

std::u16string FromUtf16(std::string_view bytes)
{
    std::u16string text;
    // Takes the low byte first and drops an odd last byte: 41 00 42 gives "A". Writing the test as
    // i + 1 < size also keeps an empty input out of the loop, where size - 1 would wrap around.
    // The casts to BYTE stop a byte of 80 or more from being sign-extended over the other half.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<WCHAR>(static_cast<BYTE>(bytes[i]) | static_cast<BYTE>(bytes[i + 1]) << 8);
    return text;
}

} // namespace

CQV_EBookListDlg::CQV_EBookListDlg(HWND parent) : BookBrowser(kTraits, WM_EBKLST_OPEN, parent)
{
    On(WM_PUB_EXT_STORAGE_ATTACH, &CQV_EBookListDlg::OnExtStorageAttach);
    // The parameter tells the ways of going up apart: OnExitKey posts true and may leave the
    // program at the top, while the menu posts 0.
    OnClick(WM_PUB_PREV_DIR, [this](LPARAM leaveAtTop) { OnPrevDir(leaveAtTop > 0); });
    OnClick(WM_PUB_FILE_ATTRIBUTE, [this] {
        if (m_ListCtrl.HasFocItem())
            CQV_FileManage::ShowFileAttributeMsgBox(m_files, Focused());
    });
    OnClick(WM_PUB_FILE_RENAME, [this] { OnRename(); });
    OnClick(WM_PUB_FILE_DELETE, [this] { OnDelete(); });
    OnClick(WM_EBKLST_CODEPAGE, [this](LPARAM id) { ChangeCodePage(static_cast<DWORD>(id)); });
    OnClick(WM_EBKLST_EDIT, [this] { OnEdit(); });
    OnClick(WM_EBKLST_NEW_NOTEBOOK, [this] { OnNewNotebook(); });
    OnClick(WM_EBKLST_NEW_FOLDER, [this] { OnNewFolder(); });
    OnClick(WM_EBK_EPUB_ERROR, TellEpubError);
}

void CQV_EBookListDlg::InitFrame()
{
    m_Window.SetTitleText(ModeText("EBOOK_LIST"));
    AddIconBarButtons(g_EBookUI.EBKLST.ICONBAR_ICON_LIST, g_EBookUI.EBKLST.LeftFlags());
    // Names the folder before it is read; LoadFolder sets the name again from the folder that was
    // loaded.
    ShowFolderName(CQV_FileManage::GetLegalDir(StartDir(), true));
}

bool CQV_EBookListDlg::InitContent()
{
    if (!BookBrowser::InitContent())
        return false;
    m_ListCtrl.SetEmptyPicture(g_hEBookRes, g_NotebookMode ? IDB_EBK_EMPTY_NOTES : IDB_EBK_EMPTY_BOOKS);
    m_ListCtrl.SetEmptyText(ModeText("FOLDER_NONE"), ModeText("FOLDER_NONE_HOW"));
    PUB_WaitForStopAnimation(g_AppSharedData.DSKTP_SELECT_ANI, "Wait DsktpSelectAni");
    return true;
}

// With a book to reopen, the list must be filled and focused before EraseBkgnd posts the command
// to open the focused item.
bool CQV_EBookListDlg::MayLoadLate() const
{
    return g_ReopenLast == REOPEN_NONE;
}

bool CQV_EBookListDlg::InitListData()
{
    if (g_ReopenLast != REOPEN_ASKED) {
        LoadFolder(StartDir());
        return true;
    }

    const std::u16string name = CQV_FileName::GetFileNameFromPath(g_EBookSet.LAST_PLAY_PATH);
    LoadFolder(CQV_FileName::GetDirFromPath(g_EBookSet.LAST_PLAY_PATH), name);
    // If the last book is gone, the focus has fallen to the first entry. Dropping the request
    // keeps EraseBkgnd from opening that one instead, and the list is painted as usual.
    if (m_files.Find(name) == CQV_FileManage::kNotFound)
        g_ReopenLast = REOPEN_NONE;
    return true;
}

void CQV_EBookListDlg::EraseBkgnd()
{
    if (g_ReopenLast != REOPEN_ASKED) {
        BookBrowser::EraseBkgnd();
        return;
    }
    // The book will cover the list before anyone has seen it.
    g_ReopenLast = REOPEN_UNDER_WAY;
    PostMessage(WM_EBKLST_OPEN);
}

void CQV_EBookListDlg::OnCloseWnd(LPARAM)
{
    // The desktop is to be on the screen again before the program spends time on saving.
    qv::HideForDesktop(*this);

    // The notes' folder must not replace the books' folder in the settings. A list closed before
    // its files were loaded has no folder worth saving either.
    if (!g_NotebookMode && m_files.IsLoaded())
        g_EBookSet.LAST_LIST_DIR = m_files.GetCurDir();
    m_ListCtrl.StopAutoDraging();
    EndDialog(IDOK);
}

bool CQV_EBookListDlg::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item)
{
    // The skin says what stands beside a name: a book's size, a note's date, or nothing.
    if (item.Part == LISTCTRL_PART_ICON)
        return CQV_FileManage::DrawFileItemSingleCol(surface, item, m_files);
    const auto [mode, gap, sizeWidth, dateWidth] = g_EBookUI.EBKLST.MULTI_COL_PARAM;
    return CQV_FileManage::DrawFileTextMultiCol(surface, item, m_files, {mode, gap, sizeWidth, dateWidth});
}

// HTML goes through the EPUB code, while plain text is read raw and decoded here by its detected
// encoding. UTF-16 and UTF-8 are known from the file; anything else is decoded with the code page
// the user chose, which is why ChangeCodePage loads the preview again.
std::u16string CQV_EBookListDlg::LoadPreviewText(int item)
{
    if (!IsTextFile(m_files, item))
        return {};

    const std::size_t length = g_EBookUI.EBKLST.PREV_CHAR_NUM;
    std::u16string text;
    if (m_files.GetFileTypeIconByID(item) == FILE_ICON_HTML) {
        CQV_EPubBook::GetFileDataBytePath(m_files.GetFullPathByID(item), text, length);
        return text;
    }

    auto [codeType, bytes] = ReadTextStart(m_files.GetFullPathByID(item), length);
    if (codeType == TXTDSP_CODE_UNICODE)
        return FromUtf16(bytes);
    if (codeType == TXTDSP_CODE_UTF8) {
        // A cut character decodes to U+FFFD, so those at the end are taken off. If nothing else is
        // left, find_last_not_of gives npos, and npos + 1 wraps to 0, a length that yields an
        // empty text.
        text = MultiByteToWideChar(CP_UTF8, bytes);
        // The last character may have been cut.
        return text.substr(0, text.find_last_not_of(u'\uFFFD') + 1);
    }

    const UINT codePage = g_EBookSet.CodePage();
    // The byte limit may have split a two-byte character; the half is dropped before the
    // conversion.
    if (qv::IsDoubleByteCodePage(codePage))
        bytes.resize(CQV_TextDisp::CountOKValue(bytes));
    return MultiByteToWideChar(codePage, PretreatText(bytes, codePage));
}

namespace {

/// The books in a folder and in the folders it holds, so that a storage whose books lie a folder or two
/// down is not called empty. The depth is bounded: a folder's name must come at once.
int CountBooksWithin(const std::u16string& dir, int depth = 0)
{
    // The first folder has depth 0, so five levels are read, and folders inside the fifth are not
    // entered.
    constexpr int kDeepest = 4;
    CQV_FileManage inside;
    LoadBookFolder(inside, dir, false);
    int books = inside.GetFileCount();
    // Folders come before files in the numbering, so the ids below GetFolderCount() are the
    // folders.
    if (depth < kDeepest)
        for (int folder = 0; folder < inside.GetFolderCount(); ++folder)
            books += CountBooksWithin(inside.GetFullPathByID(folder) + CQV_FileName::kSeparator, depth + 1);
    return books;
}

} // namespace

// Chooses the page that stands in for a preview text: a quiet picture, a folder's name with its
// number of books, or the bare name of a book that is not a text file.
BookBrowser::TitlePage CQV_EBookListDlg::PreviewTitle(int item) const
{
    // An empty folder keeps the quiet picture of what it would hold.
    if (item < 0 || item >= m_files.GetCount())
        return {.picture = g_NotebookMode ? IDB_EBK_NOTE_WATERMARK : IDB_EBK_WATERMARK};
    // A folder is named with what it holds; a text that is empty keeps the quiet picture of its kind.
    if (m_files.GetFileTypeByID(item) == FILE_TYPE_FOLDER) {
        const int books = CountBooksWithin(m_files.GetFullPathByID(item) + CQV_FileName::kSeparator);
        std::u16string caption = ModeText(books == 0 ? "FOLDER_NONE" : books == 1 ? "FOLDER_ONE" : "FOLDER_MANY");
        // The caption for several books alone has a place for the number.
        if (books > 1)
            caption = qv::Format(caption, books);
        const std::u16string name = m_files.GetFileNameByID(item);
        // In the root the folders are storages, which are shown under their display names.
        const bool storage = CQV_FileManage::IsRootDir(m_files.GetCurDir());
        return {storage ? CQV_FileManage::ReplaceUserDriverName(name) : name, caption, IDB_EBK_FOLDER_WATERMARK};
    }
    if (IsTextFile(m_files, item))
        return {.picture = g_NotebookMode ? IDB_EBK_NOTE_WATERMARK : IDB_EBK_WATERMARK};
    return {.title = CQV_FileName::GetNoextFileNameFromPath(m_files.GetFileNameByID(item))};
}

void CQV_EBookListDlg::ShowFolderName(std::u16string_view dir)
{
    m_Window.SetIconBarText(CQV_FileManage::GetIconBarString(dir, ReaderText("EBOOK", "EBOOK_LIST")));
}

// Dragging stops first, because it would go on over items that are being replaced. The files are
// loaded before the control is told their number, and the focus is set last, within the new range.
// A name that is not found, or none, focuses the first entry.
void CQV_EBookListDlg::LoadFolder(std::u16string_view dir, std::u16string_view focusedName)
{
    m_ListCtrl.StopAutoDraging();
    LoadBookFolder(m_files, dir, focusedName.empty());
    ShowFolderName(m_files.GetCurDir());
    m_ListCtrl.RemoveAllItems();
    m_ListCtrl.SetTotalNumber(m_files.GetCount());
    m_ListCtrl.SetFocItem(std::max(m_files.Find(focusedName), 0));
}

void CQV_EBookListDlg::OpenFocusedItem()
{
    if (!FocusesFile()) {
        LoadFolder(FocusedPath() + CQV_FileName::kSeparator);
        LoadPreview();
        SlideListIn(false);
        return;
    }

    StandBack();
    // The screen gets a list of its own: this one changes when a storage goes, and that one with a bookmark.
    CQV_FileManage books = m_files;
    // The book screen may move on to another file or folder, so the result's index belongs to
    // books and not to m_files.
    const ReadingResult result = ShowBook(books, Focused(), m_hWnd);
    Invalidate();
    if (CQV_Pub::IsReturningHome())
        return;

    // In the same folder the index fits this list as well. Otherwise the book's folder is loaded
    // with the book focused by name, provided the file still exists; if it does not, the list
    // stays where it was.
    if (books.GetCurDir() == m_files.GetCurDir())
        m_ListCtrl.SetFocItem(result.index);
    else if (CQV_FileManage::IsExist(books.GetFullPathByID(result.index)))
        LoadFolder(books.GetCurDir(), books.GetFileNameByID(result.index));
    if (result.settingsChanged)
        ApplySettings();
    LoadPreview();
}

// The notebook ends at its own folder, so going up never shows the folders around it. Case is
// ignored because the two paths may be spelled differently.
bool CQV_EBookListDlg::IsAtTop() const
{
    const std::u16string& dir = m_files.GetCurDir();
    return CQV_FileManage::IsRootDir(dir) || (g_NotebookMode && qv::EqualsNoCase(dir, StartDir()));
}

void CQV_EBookListDlg::OnExitKey()
{
    PostMessage(WM_PUB_PREV_DIR, CTL_NOTIFY_CLICK, true);
}

void CQV_EBookListDlg::OnPrevDir(bool leaveAtTop)
{
    if (IsAtTop()) {
        if (leaveAtTop || g_PubUI.FILMNG.EXIT_AT_ROOTDIR)
            PostClose();
        return;
    }
    const std::u16string left = m_files.GetCurDir();
    LoadFolder(CQV_FileName::GetPrevDirFromDir(left),
               CQV_FileName::GetFileNameFromPath(CQV_FileName::GetPathFromDir(left)));
    LoadPreview();
    SlideListIn(true);
}

void CQV_EBookListDlg::OnExtStorageAttach(WPARAM attached, LPARAM storage)
{
    const std::u16string& dir = m_files.GetCurDir();
    // The root lists the storages themselves, so a change there concerns it whatever came or went.
    // Any other folder is affected only when its own storage was removed.
    if (!CQV_FileManage::IsRootDir(dir) && !IsOnRemovedStorage(dir, attached, storage))
        return;

    CQV_Pub::PrintToLogFile(APP_ID_EBOOK, "CQV_EBookListDlg::OnExtStorageAttach: Data lost!\r\n");
    LoadFolder(u"\\");
    LoadPreview();
    // Behind another window the list changes without the animation.
    if (IsForeground())
        SlideListIn(true);
}
