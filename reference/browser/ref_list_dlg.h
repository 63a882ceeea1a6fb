// The screen of a three-level reference book: a list of the current level on the left, the text of
// the focused entry on the right, and the path of the choice in the icon bar. The book is read on a
// worker thread behind a busy indicator; until it has been read the screen neither closes nor goes up,
// except in a book that reads only its categories at start.
#pragma once

#include "apppub/frame/screen.h"
#include "apppub/text/text_disp.h"
#include "core/frame/sys_busy.h"
#include "core/lists/list_ctrl.h"
#include "core/util/worker.h"
#include "reference/browser/reference_book.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

struct REFBOOK_UI {
    /// Where the list ends, in percent of the screen's width; at most 50.
    WORD LIST_CX_PER = 0;
    qv::CountedList<BYTE, 4> ICONBAR_ICON_LIST{};
    std::array<BYTE, 4> ICONBAR_ICON_ATLEFT{};
    QV_TXT_PARAM CONTENT_TXT_PARAM{};

    /// A book may have room for fewer icon-bar buttons than the four of the list.
    void Read(const CQV_Ini& ini, std::string_view section, BYTE mostIcons = 4);
};

namespace qv::reference {

struct BookProgram {
    /// The class name, which is also the window's title.
    std::string_view name;
    std::u16string_view title;
    /// Of the layout and of the language file; its APP_NAME heads the path.
    std::string_view section;
    /// Where the language file's section has another name.
    std::string_view languageSection = {};
    /// Below the flash disk's root.
    std::u16string_view database;
    const BookSchema& schema;
    /// How the log names the levels, and the lists that a member's or an entry's choice reads.
    struct LogNames {
        std::string_view categoryLevel;
        std::string_view memberLevel;
        std::string_view members;
        std::string_view currentMembers;
        std::string_view entries;
    } log = {};
};

/// The levels that the list can show.
enum class Level { Loading, Categories, Members, Entries };

class RefListDlg final : public Screen {
public:
    RefListDlg(const BookProgram& program, const REFBOOK_UI& ui);
    ~RefListDlg() override;

private:
    UINT FrameType() const override;
    /// With the text's own panel, which shows also while no entry is open.
    void DrawBackground() override;
    [[nodiscard]] bool InitContent() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;
    /// Tells the user that the database could not be read, while what was read stays browsable.
    void TellReadFailed();

    bool CreteSQLStruct();
    std::u16string DatabasePath() const;
    /// The icon bar's information button: what the book's file is.
    void OnAttribute();
    [[nodiscard]] bool InitListCtrl();
    [[nodiscard]] bool InitTextDisp();
    RECT ContentArea() const;
    RECT TextArea() const;
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) const;
    std::u16string ItemName(int index) const;

    void StartLoad();
    void OnLoaded(bool succeeded);
    void OnListClick(WPARAM code);
    void OnPrevDir();
    bool ClosesWhileLoading() const;
    void ShowCategories();
    void ShowMembers(DWORD category, int focus);
    void ShowEntries(const BookItem& member);
    /// In a book that reads entries by category: reads them on the worker, behind the busy indicator.
    void OpenCategory(const BookItem& category);
    void OnEntriesRead(bool succeeded);
    const BookItem* FocusedEntry() const;
    void ShowFocusedText();
    void OnTextRead(DWORD entry);
    /// Shows an entry's text; one that the storage could not give leaves the panel empty and is told.
    void ShowEntryText(const EntryText& text);
    /// What the focused category or member holds, in the text's panel.
    void ShowFolderPreview();
    /// The folder's name over the names of what it holds, or over how to open it when that is not known.
    std::u16string FolderPreview(std::u16string_view name, std::span<const std::u16string_view> inside) const;
    /// In a book that reads entries by category: the preview of the category, read on the worker.
    void ReadFolderPreview(const BookItem& category);
    void OnPreviewRead(DWORD category);
    void ShowText(std::u16string_view text);
    void SetPath();

    const BookProgram& m_program;
    const REFBOOK_UI& m_ui;
    std::u16string m_appName;
    ReferenceBook m_book;
    CSmartDB m_SQLiteDB;
    CQV_ListCtrl m_ListCtrl;
    CQV_TextDisp m_TextDisp;
    CQV_SysBusy m_busy;

    Level m_level = Level::Loading;
    std::atomic<bool> m_ready = false;
    DWORD m_category = 0;
    const BookItem* m_member = nullptr;
    std::vector<const BookItem*> m_members;
    std::vector<const BookItem*> m_entries;
    /// The entries of the category opened last, in a book that reads them by category.
    std::vector<BookItem> m_categoryEntries;
    /// Handed over by the worker, with the text of their first entry.
    std::optional<std::vector<BookItem>> m_readEntries;
    EntryText m_readText;
    /// The text that the worker read last, with its entry's key.
    std::mutex m_textLock;
    std::optional<std::pair<DWORD, EntryText>> m_focusedText;
    /// The entries that the worker read last for a category's preview, with its key; none where the read failed.
    std::optional<std::pair<DWORD, std::optional<std::vector<BookItem>>>> m_folderPreview;
    /// False while a category's entries are being read: the list then neither opens nor goes up.
    bool m_listReady = true;
    /// Declared last: the thread reads the book and the database until it is stopped.
    Worker m_loader;
};

} // namespace qv::reference
