// Where every tap, key, switch and request that starts something ends up.
#pragma once

#include "desktop/launch/program_list.h"

class CQV_DsktpDlg;

namespace qv::desktop {

class Launcher {
public:
    explicit Launcher(CQV_DsktpDlg& desktop);

    /// Takes any application id. For a program, `parameter` may be kOpenLastItem.
    void OnRunApp(UINT id, LPARAM parameter = 0);

    /// Opens the lists of tools and games, if the pages hold entries of them.
    void OpenLists();
    /// GetAppTitle, and the titles of those entries.
    std::u16string Title(UINT id) const;

private:
    void OnMainMenuSelect(WPARAM code, LPARAM slot);
    void OnExpressItem(WPARAM code, LPARAM index);
    void OnResetFocus(WPARAM choose, LPARAM slot);
    void OnOpenCamera(UINT message, WPARAM wParam, LPARAM inFront);
    void OnFreeMemory();

    void RunExpressFunction(UINT id, LPARAM parameter);
    void RunProgram(UINT id, bool lastItem);

    CQV_DsktpDlg& m_desktop;
    ProgramList m_tools;
    ProgramList m_games;
};

/// The program that the function switch stands on, where the device has one.
std::optional<WORD> ProgramOfFunctionSwitch();

} // namespace qv::desktop
