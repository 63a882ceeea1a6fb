// The video player's first screen: the folders and videos of one directory. It opens a video in the
// play screen, deletes and renames, tells about a file, and follows memory cards and USB disks.
#pragma once

#include "apppub/frame/screen.h"
#include "apppub/pub/files/file_manage.h"
#include "core/graphics/ibitmap.h"
#include "core/lists/list_ctrl.h"

class CQV_VideoListDlg : public qv::Screen {
public:
    explicit CQV_VideoListDlg(HWND parent = 0);

private:
    UINT FrameType() const override;
    [[nodiscard]] bool InitContent() override;
    void DrawBackground() override;
    void DrawContent(HDC dc) override;
    void EraseBkgnd() override;
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override;

    RECT ListRect() const;
    [[nodiscard]] bool InitListCtrl();
    void LoadListData();
    void LoadDir(std::u16string_view dir, std::u16string_view focusedName = {});
    void ShowFolderName(std::u16string_view dir);
    /// Details, rename and delete act on the entry in focus, so a folder without entries greys them.
    void ShowEntryButtons(bool redraw);
    bool DrawListItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item);
    void SlideList(bool forward);
    void RemoveListItem(int index);

    void OnOpenItem();
    void PlayFocused();
    void OnPrevDir(LPARAM leaveAtRoot);
    void OnPopMenu(LPARAM point);
    void OnDeleteFile();
    void OnRenameFile();
    void OnShowFileInfo();
    void OnExtStorageAttach(WPARAM attached, LPARAM storage);
    bool IsRemovable() const;
    bool IsWritable() const;

    int Focused() const { return m_ListCtrl.GetFocItemID(); }
    bool FocusesVideo() const
    {
        return m_ListCtrl.HasFocItem() && m_FileManage.GetFileTypeByID(Focused()) != FILE_TYPE_FOLDER;
    }
    std::u16string FocusedPath() const { return m_FileManage.GetFullPathByID(Focused()); }

    CQV_ListCtrl m_ListCtrl;
    CQV_FileManage m_FileManage;
    CQV_IBitmap m_UndecodedBmp;
    bool m_loaded = false;
};
