// Shows a PDF document page by page, under the reader's console. It lays the page out for the layout's
// orientation and holds the display that way while it is open; the device's turns leave it as it is.
#pragma once

#include "apppub/dialogs/alarm_sound.h"
#include "apppub/frame/dialog.h"
#include "core/frame/sys_busy.h"
#include "core/frame/window.h"
#include "core/picture/pic_disp.h"
#include "ebook/lib/ebook_mark.h"
#include "ebook/reader/pdf/pdf_decoder.h"
#include "ebook/reader/pdf/pdf_pop_ups.h"
#include "platform/graphics/overlay.h"

class CQV_FileManage;

class CQV_PdfReaderDlg : public qv::Dialog {
public:
    CQV_PdfReaderDlg(const CQV_FileManage& files, int index, HWND parent = 0);
    ~CQV_PdfReaderDlg() override;

    /// The document could not be opened, and the screen closed at once.
    bool Refused() const { return m_decoder.Refused(); }

private:
    /// Of the message boxes. Those of the public dialogs have the dialogs' ids.
    enum BoxId : UINT { kBusyBox = 0, kNoteBox = 1, kResumeBox = 105 };

    // Opening, drawing, turning pages and closing: pdf_reader_dlg.cpp.
    RECT Placement() const override;
    bool OnInitDialog() override;
    [[nodiscard]] bool InitControls() override;
    [[nodiscard]] bool InitWindow();
    [[nodiscard]] bool InitPicDisp();
    void InitConsole();
    void ShowFirstPage();
    void EraseBkgnd() override;
    void Draw(HDC dc) override;
    void DrawConsole();
    RECT PageInfoRect() const;
    void DrawPageInfo();
    void HideConsole();
    void GoToPage(int page, bool hideConsole = true);
    void OnPageCommand(int step, WPARAM code, LPARAM keepsInput);
    void OnPicDispNotify(WPARAM code, LPARAM page);
    void BeginBusy();
    void EndBusy();
    bool Route(MSG& msg) override { return HandleMessage(msg); }
    bool HandleMessage(MSG& msg) override;
    bool HandlePageKey(const MSG& msg);
    bool HandlePageTap(const MSG& msg);
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override;

    // The menu and the bookmarks: pdf_reader_menu.cpp. Bookmark 0 is the automatic one.
    void BindMenuCommands();
    void OnPopMenu();
    void BuildMenu();
    void BuildBookmarkMenus();
    void OnMenuChoice();
    EBOOK_MARK_RECORD CurrentMark() const;
    std::optional<EBOOK_MARK_RECORD> ReadMark(int number) const;
    bool SaveMark(int number);
    void FindResumePage();

    // Questions, the system's notices and errors: pdf_reader_notices.cpp.
    void BindNotices();
    void OnPopPubDlg(WPARAM param, LPARAM dialogId);
    void ShowAlarm(WPARAM time);
    void ShowUsbQuestion();
    void RunPubDlg(WPARAM param, LPARAM dialogId);
    void OnBoxAnswered(LPARAM button);
    void TickNotices();
    void OnPdfErrorMsg(WPARAM wParam, LPARAM code);
    void UncoverWindow();

    const std::u16string m_path;
    const DWORD m_savedRotateMode;
    const bool m_turned;

    int m_iCurPage = 0;
    /// Where the book was left, until the user has said whether to go on from there.
    std::optional<int> m_resumePage;
    bool m_resumeAsked = false;
    bool m_busy = false;
    /// The page is off the screen, since a dialog has to be seen.
    bool m_uncovered = false;

    CQV_Window m_Window;
    qv::ebook::Console m_console{m_Window, qv::ebook::Console::Book::Pdf};
    CQV_DDOVERLAY m_busyOverlay;
    qv::Overlay m_ground;
    CQV_SysBusy m_SysBusy;
    CQV_AlarmSound m_AlarmSound;

    CQV_PopMenuData m_mainMenu;
    CQV_PopMenuData m_openMarkMenu;
    CQV_PopMenuData m_saveMarkMenu;
    CQV_PopMenuData m_musicMenu;
    CQV_PopMenuData m_brightnessMenu;
    CQV_PopMenuData m_backlightMenu;
    /// The bookmark behind each item of m_openMarkMenu.
    std::vector<int> m_openMarkNumbers;
    qv::ebook::PdfPopUps m_popUps{m_console, m_Window, [this] { DrawConsole(); }};

    // In this order, so that the display's thread has ended before the document closes.
    qv::ebook::PdfDecoder m_decoder;
    CQV_PicDisp m_PicDisp;
};
