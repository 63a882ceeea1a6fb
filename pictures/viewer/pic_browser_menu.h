// The viewer's pop-up menu: its items, its sub-menus of slide-show settings, and what a choice does.
#pragma once

#include "core/lists/pop_menu.h"
#include "core/lists/pop_menu_data.h"

#include <vector>

class CQV_PicOsdBrowserDlg;

namespace qv::pictures {

class ViewerMenu {
public:
    explicit ViewerMenu(CQV_PicOsdBrowserDlg& dialog) : m_dlg(dialog) {}

    /// Opens the main menu, or a sub-menu on its own; closes the menu that is open.
    void Open(CQV_PopMenuData* menu = nullptr);
    /// The same menu, open at the slide show's settings.
    void OpenSettings();
    void OpenWallpaperMenu();
    void OnMenuCommand();
    bool IsShown() const { return m_popMenu.IsValid() && !m_popMenu.IsHidden(); }
    void Hide(bool redraw = false);
    void Update(HDC dc) { m_popMenu.Update(dc); }
    /// Input while the menu is open, in the console's coordinates.
    bool PreTranslateMessage(MSG& msg) { return m_popMenu.PreTranslateMessage(msg); }
    bool Contains(POINT point) const { return m_popMenu.PtInPopMenu(point); }

private:
    void BuildMenu();
    void BuildWallpaperMenu();
    void BuildSwitchTypeMenu();
    void BuildSwitchDirMenu();
    RECT GetPopMenuRect(int items) const;
    int MenuLines() const;

    CQV_PicOsdBrowserDlg& m_dlg;
    CQV_PopMenuData m_mainMenu;
    CQV_PopMenuData m_musicMenu;
    CQV_PopMenuData m_stayTimeMenu;
    CQV_PopMenuData m_switchTypeMenu;
    CQV_PopMenuData m_switchDirMenu;
    CQV_PopMenuData m_playSeqMenu;
    CQV_PopMenuData m_wallpaperMenu;
    CQV_PopMenuData m_brightnessMenu;
    std::vector<DWORD> m_switchTypes;
    std::vector<DWORD> m_switchDirs;
    CQV_PopMenu m_popMenu;
};

} // namespace qv::pictures
