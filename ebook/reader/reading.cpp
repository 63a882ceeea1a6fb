/*
 * Chooses the screen for a list entry by its file kind, runs it modally and reports where the user
 * ended and whether settings changed. Text kinds go through ShowText, which picks one of two
 * screens by the skin's style, while EPUB and PDF have screens of their own. LoadBookFolder fills
 * the list that these indices refer to.
 */
#include "ebook/reader/reading.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "ebook/reader/epub/epub_list_dlg.h"
#include "ebook/reader/pdf/pdf_reader_dlg.h"
#include "ebook/reader/text/disp_dlg.h"
#include "ebook/reader/text/osd_disp_dlg.h"
#include "ebook/reader/texts.h"

namespace qv::ebook {

namespace {

// Both screens share no base that is needed here, only the same constructor, DoModal and Result.
// The result is read while the screen still exists.
template <typename Screen>
ReadingResult Run(const TextSource& source, HWND parent)
{
    Screen screen(source, parent);
    screen.DoModal();
    return screen.Result();
}

} // namespace

ReadingResult ShowText(const TextSource& source, HWND parent)
{
    return g_EBookUI.EBKDSP.USE_OSD_STYLE ? Run<CQV_EBookOsdDispDlg>(source, parent)
                                          : Run<CQV_EBookDispDlg>(source, parent);
}

// Only a text screen can return another index than it was given. A kind without a screen shows
// nothing and returns the same index.
ReadingResult ShowBook(CQV_FileManage& files, int index, HWND parent)
{
    if (IsTextFile(files, index))
        return ShowText({.files = files, .index = index}, parent);

    const FILE_TYPE_ICON kind = files.GetFileTypeIconByID(index);
    if (kind == FILE_ICON_EPUB) {
        CQV_EPubListDlg chapters(files, index, parent);
        chapters.DoModal();
        return {.index = index, .settingsChanged = chapters.SettingsChanged()};
    }
    if (kind == FILE_ICON_PDF) {
        CQV_PdfReaderDlg reader(files, index, parent);
        reader.DoModal();
        // The message comes after the reader's own loop has ended, so it belongs to the parent.
        if (reader.Refused())
            CQV_MsgBoxDlg::MessageBox(ReaderText("MESSAGE", "PDF_OPEN_FAILED"), MSGBOX_OK, parent);
    }
    return {.index = index};
}

bool IsTextFile(const CQV_FileManage& files, int index)
{
    const FILE_TYPE_ICON kind = files.GetFileTypeIconByID(index);
    return kind == FILE_ICON_TEXT || kind == FILE_ICON_NOTEBOOK || kind == FILE_ICON_HTML;
}

void LoadBookFolder(CQV_FileManage& files, std::u16string_view dir, bool toUserDir)
{
    const std::u16string pattern = CQV_FileManage::GetLegalDir(dir, toUserDir) + u"*.*";
    // Empties the list first, so earlier indices into it no longer hold.
    files.RemoveAll();
    if (g_NotebookMode)
        files.Load(pattern, FILE_TYPE_NOTEBOOK, FILE_SORT_BY_TIME);
    else
        files.Load(pattern, FILE_TYPE_TEXT, FILE_SORT_BY_NAME);
}

} // namespace qv::ebook
