// The book shelf, the desktop's second screen: the books folder as rows of books to tap.
#pragma once

#include "apppub/pub/files/file_manage.h"
#include "core/graphics/ibitmap.h"
#include "core/lists/list_ctrl.h"
#include "core/util/countdown.h"
#include "desktop/home/shelf_slide.h"

class CQV_DsktpBookListDlg : public qv::desktop::Shelf {
public:
    explicit CQV_DsktpBookListDlg(qv::desktop::ShelfSlide& slide);

    /// How long the shelf waits, behind another window, before it redraws itself; counted down by the
    /// interface's period, it redraws at the tick that finds no more than a period left.
    static qv::Countdown RedrawWait();

    /// False when the skin lacks its pictures.
    bool IsReady() const { return m_ListCtrl.IsValid(); }
    void ReloadBookList() override { LoadBookList(CQV_Pub::GetAppDir(EBOOK_DIR)); }
    void FreeBookImages() override { m_ListCtrl.FreeTempMemory(); }

private:
    UINT FrameType() const override { return WINDOW_PATH_TEXT; }
    void DrawBackground() override;
    [[nodiscard]] bool InitContent() override;
    [[nodiscard]] bool InitListCtrl();
    void LoadBookList(std::u16string_view dir, std::u16string_view nameToFocus = {});
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) const;
    void DrawContent(HDC dc) override { m_ListCtrl.Update(dc); }
    void EraseBkgnd() override;

    bool HandleMessage(MSG& msg) override;
    bool FollowSlide(const MSG& msg);
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override;
    void OnOpen();
    void OnPrevDir();

    qv::desktop::ShelfSlide& m_slide;
    CQV_FileManage m_books;
    CQV_IBitmap m_focusImage;
    CQV_IBitmap m_lineImage;
    CQV_IBitmap m_bookImage;
    CQV_IBitmap m_labelImage;
    CQV_ListCtrl m_ListCtrl;
    /// From the start of the reader until the shelf is in front again.
    bool m_readerStarted = false;
    /// Until the shelf draws itself without having been erased, in milliseconds.
    qv::Countdown m_redrawCountdown;
};
