// The reader's first screen: a browser of the folders of books, or of the notebook's notes.
#pragma once

#include "apppub/pub/files/file_manage.h"
#include "ebook/reader/book_browser.h"

// The control's items and the entries of m_files share one numbering, so whatever adds, removes or
// reorders entries must update both. The commands act on the focused entry and therefore first
// check that there is one.
class CQV_EBookListDlg : public qv::ebook::BookBrowser {
public:
    explicit CQV_EBookListDlg(HWND parent = 0);

private:
    // list_dlg.cpp
    void InitFrame() override;
    [[nodiscard]] bool InitContent() override;
    bool MayLoadLate() const override;
    [[nodiscard]] bool InitListData() override;
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) override;
    std::u16string LoadPreviewText(int item) override;
    TitlePage PreviewTitle(int item) const override;
    void EraseBkgnd() override;
    void OnCloseWnd(LPARAM) override;
    void OnExitKey() override;
    void OpenFocusedItem() override;
    void ShowFolderName(std::u16string_view dir);
    // Takes a folder path that ends with a separator. Without a name to focus, the first entry
    // gets the focus.
    void LoadFolder(std::u16string_view dir, std::u16string_view focusedName = {});
    bool IsAtTop() const;
    void OnPrevDir(bool leaveAtTop);
    void OnExtStorageAttach(WPARAM attached, LPARAM storage);

    // list_dlg_commands.cpp
    void OnPopMenu(LPARAM point) override;
    bool IsWritable() const;
    bool CanType() const;
    bool CanEdit() const;
    bool CanCreate() const;
    bool Acts(UINT command) const override;
    bool CheckRemovable();
    void ChangeCodePage(DWORD languageId);
    void OnDelete();
    void OnRename();
    void OnNewNotebook();
    void OnNewFolder();
    void OnEdit();
    void EditNote(std::u16string_view path);
    bool Succeeded(FILMNG_ERROR_TYPE error);
    void ShowEntry(int index);

    // Meaningful only while the control has a focused item; an empty folder has none.
    int Focused() const { return m_ListCtrl.GetFocItemID(); }
    // False for a folder and also when nothing is focused, so a false result alone does not mean
    // that a folder is there.
    bool FocusesFile() const
    {
        return m_ListCtrl.HasFocItem() && m_files.GetFileTypeByID(Focused()) != FILE_TYPE_FOLDER;
    }
    std::u16string FocusedPath() const { return m_files.GetFullPathByID(Focused()); }

    // Passed to the book screen as a copy, so turning to another book there leaves this list
    // unchanged.
    CQV_FileManage m_files;
};
