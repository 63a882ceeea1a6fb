// The desktop's pop-up menus, and the changes of style, widget and skin that they lead to.
#pragma once

#include "platform/types.h"

class CQV_DsktpDlg;
class CQV_PopMenuData;

namespace qv::desktop {

/// Shows a menu at the point in `where`, or with 0 in its usual corner. Gives the chosen item's id, or a
/// negative number.
int PopMenuAt(CQV_PopMenuData& menu, LPARAM where = 0);

class Menus {
public:
    explicit Menus(CQV_DsktpDlg& desktop);

    // `action` is kShowMenu or kApply.
    void OnChangeStyle(WPARAM action, LPARAM where);
    void OnChangeDsktpTool(WPARAM action, LPARAM lParam);
    void OnPocketMode();
    void PopRecentMenu();

private:
    void OnPopMenu(WPARAM wParam, LPARAM where);
    void OnChangeSkin(WPARAM action, LPARAM lParam);
    void Pop(CQV_PopMenuData& menu, LPARAM where);
    void ApplyTool(WORD index, WPARAM action);
    void ApplySkin();

    CQV_DsktpDlg& m_desktop;
};

} // namespace qv::desktop
