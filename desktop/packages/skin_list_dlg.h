// The list of skins, in which the user chooses, imports and deletes them.
#pragma once

#include "desktop/packages/list_screen.h"

class CQV_SkinListDlg : public qv::desktop::ListScreen {
public:
    CQV_SkinListDlg();

private:
    [[nodiscard]] bool InitContent() override;
    [[nodiscard]] bool InitListCtrl();
    void LoadSkins();
    void DrawContent(HDC dc) override { m_ListCtrl.Update(dc); }
    CQV_ListCtrl& FocusedList() override { return m_ListCtrl; }
    void BuildMenu(CQV_PopMenuData& menu) override;

    std::optional<UINT> FocusedSkin() const;
    void OnOpen();
    void OnDelete();
    void OnNewSkin();

    /// The UI id of each row.
    std::vector<UINT> m_skins;
    std::vector<std::u16string> m_names;
    CQV_ListCtrl m_ListCtrl;
};
