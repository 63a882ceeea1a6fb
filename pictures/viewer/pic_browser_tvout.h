// The viewer's display output: the LCD, a TV or an HDMI set, chosen from its menu, by the TV key, or
// left by the exit key and the skin's ways out.
#pragma once

#include "apppub/pub/hardware/device_types.h"
#include "core/lists/pop_menu_data.h"

#include <vector>

class CQV_PicOsdBrowserDlg;

namespace qv::pictures {

class ViewerTvOut {
public:
    explicit ViewerTvOut(CQV_PicOsdBrowserDlg& dialog) : m_dlg(dialog) {}

    /// A TV or HDMI set shows the pictures, and the viewer is to leave it before it closes.
    static bool OnTv();
    /// Fills the menu of outputs; returns how many it offers.
    int BuildTvOutMenu();
    CQV_PopMenuData& Menu() { return m_tvOutMenu; }
    /// The output that the menu's item `n` stands for, as the menu was last filled.
    const std::vector<BYTE>& Types() const { return m_tvOutTypes; }
    void OnTvOut(WPARAM code, LPARAM type);
    void Switch(TVOUT_TYPE type);
    bool HandleTvKey(const MSG& msg);
    bool HandleTvExit(const MSG& msg);
    /// The exit key: back to the LCD first, then out.
    void LeaveViewer();

private:
    static bool Offered();

    CQV_PicOsdBrowserDlg& m_dlg;
    CQV_PopMenuData m_tvOutMenu;
    std::vector<BYTE> m_tvOutTypes;
};

} // namespace qv::pictures
