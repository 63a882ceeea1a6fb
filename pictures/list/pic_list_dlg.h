// The picture browser's first screen: the folders of the current folder as rows, and its pictures as a
// grid of thumbnails. It opens the viewer on the picture that is chosen, with the same listing.
#pragma once

#include "apppub/frame/screen.h"
#include "apppub/pub/files/file_manage.h"
#include "core/graphics/ibitmap.h"
#include "core/lists/list_ctrl.h"
#include "pictures/list/pic_osd_decode.h"

class CQV_PicListDlg : public qv::Screen {
public:
    explicit CQV_PicListDlg(HWND parent = 0);
    ~CQV_PicListDlg() override;

private:
    // pic_list_dlg.cpp
    UINT FrameType() const override;
    [[nodiscard]] bool InitContent() override;
    [[nodiscard]] bool InitListCtrl();
    [[nodiscard]] bool InitListData();
    void DrawContent(HDC dc) override;
    void EraseBkgnd() override;
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override;
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item);
    void LoadFolder(std::u16string_view dir, std::u16string_view focusedName = {});
    void SlideListIn(bool backward);
    void OnThumbDone(WPARAM code, LPARAM item);
    void OnOpen(WPARAM code);
    void OpenFocusedItem();
    void OnPrevDir(bool leaveAtRoot);
    void OnExtStorageAttach(WPARAM attached, LPARAM storage);
    /// Before anything covers the list.
    void StandBack();

    // pic_list_commands.cpp
    void OnPopMenu(LPARAM point);
    void OnSort();
    void OnSetting();
    void OnDelete();
    void OnRename();
    void OnAttribute();
    void RemoveEntry(int index);
    bool IsRemovable() const;

    int Focused() const { return m_ListCtrl.GetFocItemID(); }
    bool FocusesPicture() const
    {
        return m_ListCtrl.HasFocItem() && m_files.GetFileTypeByID(Focused()) != FILE_TYPE_FOLDER;
    }
    std::u16string FocusedPath() const { return m_files.GetFullPathByID(Focused()); }
    /// The first item of the grid.
    int FirstGridItem() const;

    CQV_FileManage m_files;
    CQV_ListCtrl m_ListCtrl;
    /// The skin's own focus picture for a thumbnail, when it has one.
    CQV_IBitmap m_selectionImage;
    bool m_loaded = false;
    bool m_redrawPending = false;
    bool m_resumeDecoder = false;
    int m_lastFirstVisible = -1;
    // Last, so that its worker has ended before the listing and the list go.
    CQV_PicOsdDecode m_decoder;
};
