// The chapters of an EPUB book, with a preview. A book that has been read before goes on at once where it was left.
#pragma once

#include "ebook/lib/ebook_mark.h"
#include "ebook/lib/epub_book.h"
#include "ebook/reader/book_browser.h"
#include "ebook/reader/messages.h"

class CQV_FileManage;

class CQV_EPubListDlg : public qv::ebook::BookBrowser {
public:
    /// A parent is sent WM_EBK_EPUB_ERROR for a book that cannot be opened; without one the dialog says so itself.
    CQV_EPubListDlg(CQV_FileManage& files, int index, HWND parent = 0);

private:
    void InitFrame() override;
    [[nodiscard]] bool InitListData() override;
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) override;
    std::u16string LoadPreviewText(int chapter) override;
    void OpenFocusedItem() override;
    void OnPopMenu(LPARAM point) override;
    void EraseBkgnd() override;

    bool CheckFileSizeOK() const;
    EPUB_ERROR_CODE LoadBook();
    void ReportError(EPUB_ERROR_CODE error);
    void FillList(int focus);
    void OnExtStorageAttach(WPARAM attached, LPARAM storage);

    CQV_FileManage& m_files;
    const int m_index;
    const std::u16string m_path;
    std::u16string m_csRootDir;
    CQV_EPubBook m_book;

    /// Where the book was left, until its chapter has been opened.
    std::optional<EBOOK_MARK_RECORD> m_resume;
    bool m_resumePosted = false;
    /// The book's chapters are listed: it opened.
    bool m_listed = false;
};
