// The reading engine of both text screens. It owns the frame and the text display, and knows what is being
// read: a plain-text file, the text of a web page or FictionBook, or a chapter of an EPUB book.
#pragma once

#include "apppub/pub/pub_constants.h"
#include "apppub/text/text_disp.h"
#include "core/frame/window.h"
#include "ebook/reader/reading.h"
#include "ebook/reader/text/page_box.h"

class CQV_PopMenuData;

class CQV_EBookDisp {
public:
    explicit CQV_EBookDisp(const qv::ebook::TextSource& source);

    CQV_Window& Frame() { return m_Window; }
    CQV_TextDisp& Text() { return m_TextDisp; }
    qv::ebook::ReadingResult Result() const { return {m_index, m_settingsChanged}; }

    // ---- Setting up, in this order (ebook_disp.cpp). The first two again after the screen has turned.
    [[nodiscard]] bool InitWindow(HWND window, HDC background, ICON_BAR_MODE mode);
    /// `param` gives the place and the background.
    [[nodiscard]] bool InitTextDisp(TXTDSP_PARAM param, const TXTDSP_ADVPM& layout);
    /// Opens the first text, unless there is a question to ask about it first.
    bool OnInitDialog();
    /// True once if there is: the screen then shows itself and calls OpenAtMark.
    bool TakeDeferredOpen() { return std::exchange(m_openDeferred, false); }
    /// Once a read of a text file has failed, tells the user that the book could not be read and closes it; true
    /// then.
    bool TellIfUnreadable();
    bool HasReadFailed() const { return ShowsPlainText() && m_TextDisp.HasReadFailed(); }
    /// Tells the user that where the book was left, or what the pen wrote on it, could not be kept: that the card
    /// holding the book was removed, or that they could not be saved.
    void TellNotKept();
    /// The same for what the pen wrote, when a change of page could not save it; nothing once the book has gone from
    /// the screen with its card, as that was told then.
    void TellPenNotKept()
    {
        if (m_opened)
            TellNotKept();
    }
    void OnClose();

    void DrawPageNumber(HDC dc);
    /// Gives the text display the font and the pen of g_EBookSet.
    void ApplySettings(bool newFontSize);

    void SetAutoScroll(bool on);
    /// As the settings have it.
    void ResumeAutoScroll();
    /// For the screen's timer.
    void AutoScroll();

    // ---- Which text is shown (ebook_disp_open.cpp)
    void OpenAtMark();
    /// Shows the beginning of the current text, in a display that may be a new one.
    void Restart(bool draw);
    /// Opens the file that the engine has stepped to. `atMark` offers to go on where it was left.
    bool OpenAfterFileChange(bool atMark);
    /// To the previous or next file or chapter, in a circle.
    void StepFile(bool forward);
    void ChangeCodePage(DWORD languageId);
    void OnExtStorageAttach(WPARAM attached, LPARAM storage);

    // ---- Bookmarks (ebook_disp_marks.cpp). These take the parameters of their messages.
    bool BookmarksAvailable() const;
    void OnSaveBookMark(WPARAM code, LPARAM value);
    void OnOpenBookMark(WPARAM code, LPARAM value);

    // ---- Menus and commands (ebook_disp_menu.cpp)
    void SetMenuLines(int lines) { m_menuLines = lines; }
    void PopReadingMenu(LPARAM point);
    void PopRotateMenu(LPARAM point);
    /// The neighbour of the present orientation among those offered; nothing when there is no other.
    static std::optional<DWORD> NextRotation(bool forward);
    void AskWhereToGo();
    void ChooseFontSize(DWORD id);
    void ErasePostil(bool wholeBook);
    /// Saves what the pen wrote, and says that it is saved.
    void SavePostil();
    void LookUpSelection();
    /// Asks a question of the reader's [MESSAGE] while the text stands still.
    bool Confirm(std::string_view question);

private:
    /// Why a stored position is being read.
    enum class Purpose { Start, Switch, Chosen };
    struct ReadingMenu;

    bool IsTurned() const;
    bool IsMarkup(int index) const;
    bool ShowsPlainText() const { return m_TextDisp.GetFileType() == TXTDSP_TYPE_FILE; }
    std::u16string BookPath() const;
    void ApplyPen();
    /// The name of what is read, and whether the pen writes.
    std::u16string BarText(std::u16string_view name) const;
    void SetFontSizeId(DWORD id);

    bool OpenFirstChapter();
    bool OpenFirstFile();
    bool EBookOpenFile();
    bool Open(bool draw);
    bool LoadTextFile();
    bool LoadXMLFile();
    bool LoadChapter();
    bool Attach(const std::u16string& text, std::span<const std::pair<DWORD, DWORD>> headings = {});
    void OpenOtherFile(bool atMark);
    void SelectBook(std::u16string_view path);

    std::optional<EBOOK_MARK_RECORD> CurrentPosition() const;
    /// False when there was a place to keep and it could not be kept.
    bool SaveAutoMark();
    /// Keeps where the book was left and what the pen wrote on it, and tells the user when either could not be
    /// kept.
    void KeepWhereItWasLeft();
    int BuildSaveMenu(CQV_PopMenuData& menu) const;
    int BuildOpenMenu(CQV_PopMenuData& menu);
    bool ReadMark(Purpose purpose, int slot = 0);
    std::optional<EBOOK_MARK_RECORD> FindMark(Purpose purpose, int slot);
    bool AcceptMark(Purpose purpose);

    void BuildReadingMenu(ReadingMenu& menus);
    void RunChoice(UINT id, int item);
    /// Shows a menu of at most `lines` lines (0: as many as it has) while the text stands still, and has its
    /// choice carried out.
    void RunMenu(CQV_PopMenuData& menu, LPARAM point, int lines);
    /// Takes away what Note has put over the page.
    void ClearNote();

    CQV_FileManage& m_files;
    CQV_EPubBook* const m_book;
    /// In the list, or the chapter.
    int m_index;
    /// The position that is being opened.
    CQV_EBookMark m_mark;

    HWND m_hWnd = 0;
    CQV_Window m_Window;
    CQV_TextDisp m_TextDisp;
    qv::ebook::PageBox m_pageBox;

    /// The text and the title of the markup file that was parsed last.
    std::u16string m_markupPath;
    std::u16string m_markupTitle;
    std::u16string m_szText;
    std::vector<std::pair<DWORD, DWORD>> m_markupHeadings;
    /// The markup file gave no text because it could not be read or parsed.
    bool m_markupDamaged = false;
    std::size_t m_attachedLength = 0;

    /// The slot behind each item of the menu that opens bookmarks.
    std::vector<int> m_slotList;
    int m_menuLines;
    /// The display shows the book, so its position is worth keeping.
    bool m_opened = false;
    /// The last question was closed from outside, so being at the start is not the user's choice.
    bool m_questionUnanswered = false;
    bool m_openDeferred = false;
    bool m_toldUnreadable = false;
    bool m_autoScroll = false;
    bool m_settingsChanged = false;
};
