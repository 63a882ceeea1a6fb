// The two hidden key sequences, and the service menu that one of them opens.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_DsktpDlg;

namespace qv::desktop {

class ServiceMenu {
public:
    explicit ServiceMenu(CQV_DsktpDlg& desktop);

    /// Records a key or a stroke. True when it completes a sequence, and is to go no further.
    bool MatchKeySequence(UINT key);

private:
    void OnEngMode();
    void OnPopHideFunction(WPARAM wParam, LPARAM where);

    void ForceStyle(int kind);
    void Rotate(int orientation);
    void TurnLayout(int orientation);
    void Dump(std::u16string_view source, std::u16string_view folder, bool recursive);
    void ShowSystemInfo();
    void RunLauncher(std::u16string_view path);

    CQV_DsktpDlg& m_desktop;
};

} // namespace qv::desktop
