// The camera's pop-up menu of settings, on the overlay.
#pragma once

#include "apppub/dialogs/dismiss.h"
#include "core/graphics/ibitmap.h"
#include "core/lists/pop_menu.h"
#include "core/util/countdown.h"

#include <string>
#include <string_view>

class CQV_CameraDlg;

namespace qv::camera {

class Menus {
public:
    explicit Menus(CQV_CameraDlg& dialog) : m_dlg(dialog) {}

    void Bind();
    /// The menus that preview their choice start from the stored settings of the mode `modeIndex`.
    void RememberPositions(std::size_t modeIndex);
    bool IsMenuShown() const { return m_menu.IsValid() && !m_menu.IsHidden(); }
    /// Logs what closed it (`why`), since a menu that went by itself is hard to tell from one never opened.
    void HideMenu(std::string_view why);
    void Update(HDC dc) { m_menu.Update(dc); }
    /// After the overlay was cleaned and drawn again beneath the menu.
    void UpdateOverNewBeneath(HDC dc) { m_menu.UpdateOverNewBeneath(dc); }
    /// Input while the menu is open, with `shifted` in the overlay's coordinates.
    bool HandleInput(const MSG& msg, MSG& shifted);
    /// The menu goes after its time without input.
    void TickCountDown();
    std::u16string GetModeName(DWORD row) const;

private:
    void OnPopMenu(WPARAM wParam);
    [[nodiscard]] bool InitPopMenu();
    void BuildRootMenu();
    void BuildSizeMenu();
    void OnPopMenuCommand(WPARAM code);
    void OnEffectMenu(int event, int position);
    void OnFitModeMenu(int event, int position);
    RECT GetPopMenuRect(int lines) const;
    std::u16string PhotoSizeName(DWORD row) const;

    CQV_CameraDlg& m_dlg;
    /// The menu's own panel and focus, when the system's menus are drawn from alpha images.
    CQV_IBitmap m_menuBackground;
    CQV_IBitmap m_menuFocus;
    CQV_PopMenuData m_rootMenu;
    CQV_PopMenuData m_modeMenu;
    CQV_PopMenuData m_sizeMenu;
    CQV_PopMenuData m_effectMenu;
    CQV_PopMenuData m_shootModeMenu;
    CQV_PopMenuData m_delayMenu;
    CQV_PopMenuData m_burstMenu;
    CQV_PopMenuData m_flashMenu;
    CQV_PopMenuData m_nightMenu;
    CQV_PopMenuData m_fitMenu;
    CQV_PopMenuData m_volumeMenu;
    /// The working positions of the menus that preview their choice.
    DWORD m_effectPosition = 0;
    DWORD m_fitPosition = 0;
    qv::Countdown m_nMenuCountDown;
    qv::OutsideTap m_outsideMenuTap;
    CQV_PopMenu m_menu;
};

} // namespace qv::camera
