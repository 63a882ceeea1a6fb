// The alarm's two screens: a list on the public panel, which fills the screen below the frame.
#pragma once

#include "apppub/dialogs/list_dlg.h"

class CQV_AlarmListDlg : public qv::ListDialog {
protected:
    using ListDialog::ListDialog;

    /// The panel has no margins here; the list keeps them.
    void DrawBackground() override;
};
