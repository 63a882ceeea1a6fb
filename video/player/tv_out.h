// Showing the video on a television: the menu of outputs, the switch, and the way back to the screen.
#pragma once

#include "core/lists/pop_menu_data.h"

#include <vector>

class CQV_VideoPlayerDlg;

namespace qv::video {

class TvOut {
public:
    explicit TvOut(CQV_VideoPlayerDlg& dialog) : m_dlg(dialog) {}

    /// Fills the menu of outputs; returns how many it offers.
    int InitTvOutMenu();
    bool OnTvOut(WPARAM code, LPARAM type);
    /// After a change of output: the position to start the file again from, where it was stopped.
    void OnTvOutChanged(DWORD position);
    bool HandleTvKeys(const MSG& msg);
    bool LeavesTvByBackKey() const;
    void GiveTvBackToDesktop();

    CQV_PopMenuData& Menu() { return m_MenuTvOut; }
    /// The output that the menu's item `n` stands for, as the menu was last filled.
    const std::vector<BYTE>& Types() const { return m_TvOutTypeList; }

private:
    /// A console surface made anew, with the frame drawing into it or not.
    void RebuildConsoleOSD(bool frameInConsole);

    CQV_VideoPlayerDlg& m_dlg;
    CQV_PopMenuData m_MenuTvOut;
    std::vector<BYTE> m_TvOutTypeList;
};

} // namespace qv::video
