// The alarm's two screens: a list on the public panel, which fills the screen below the frame.
#pragma once

#include "apppub/dialogs/list_dlg.h"

class CQV_AlarmListDlg : public qv::ListDialog {
protected:
    using ListDialog::ListDialog;

    /// The panel has no margins here; the list keeps them.
    void DrawBackground() override;

    /// While the pop-up or editor that `ask` opens has the keys, it alone shows a focus; the row has it back after.
    template <typename Ask>
    auto WithFocusAside(Ask ask)
    {
        struct Restore {
            CQV_ListCtrl& list;
            ~Restore() { list.ShowFocus(/*show=*/true, /*redraw=*/true); }
        } restore{m_ListCtrl};
        m_ListCtrl.ShowFocus(/*show=*/false, /*redraw=*/true);
        return ask();
    }
};
