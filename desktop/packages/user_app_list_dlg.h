// The programs that the user has installed, as icons or as rows: starts, describes and removes them.
#pragma once

#include "apppub/pub/files/file_manage.h"
#include "core/graphics/ibitmap.h"
#include "desktop/packages/list_screen.h"

namespace qv::desktop {
/// Lists the folders of the installed programs anew.
void LoadUserApps(CQV_FileManage& programs);
} // namespace qv::desktop

class CQV_UserAppListDlg : public qv::desktop::ListScreen {
public:
    /// The list stays the caller's, and follows what is uninstalled.
    explicit CQV_UserAppListDlg(CQV_FileManage& programs);

private:
    struct Icon {
        std::u16string path;
        /// Only the first programs keep theirs decoded.
        CQV_IBitmap bitmap;
    };

    [[nodiscard]] bool InitContent() override;
    [[nodiscard]] bool InitListCtrl();
    void LoadUserAppIcons();
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) const;
    void DrawContent(HDC dc) override;
    void EraseBkgnd() override;
    void OnCloseWnd(LPARAM) override;
    CQV_ListCtrl& FocusedList() override { return m_ListCtrl; }
    void BuildMenu(CQV_PopMenuData& menu) override;

    std::u16string FocusedName() const { return m_programs.GetFileNameByID(m_ListCtrl.GetFocItemID()); }
    /// Of the focused program; tells the user when it cannot be read.
    bool OpenIndex(CQV_IniW& index);
    void OnListClick();
    void Start();
    void OnAttribute();
    void OnUninstall();
    void OnSwitchMode();

    CQV_FileManage& m_programs;
    std::vector<Icon> m_icons;
    CQV_ListCtrl m_ListCtrl;
    /// From the start of a program to the erase after its end.
    bool m_running = false;
};
