// The dialog that shows a pop-up menu. It covers the screen with a copy of it, so that a touch outside
// the menu can close it.
//
// The menu is still on the screen when an entry returns: carry the choice out with PostAfterErase.
#pragma once

#include "apppub/dialogs/dismiss.h"
#include "apppub/frame/dialog.h"
#include "core/controls/pop_menu_dlg_param.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/lists/pop_menu.h"

class CQV_PopMenuDlg : public qv::Dialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_PopMenuDlg";

    // Both give the ID of the chosen item, however deep it lies; kNoChoice; or kWrongParameter for an empty menu.

    /// Below the point, or without one in the middle. With 0 `lines` it may be as high as the screen. No level
    /// cuts across `keepWhole`, a line of the screen such as a page number.
    static int PopMenu(CQV_PopMenuData& items, const POINT* point = nullptr, int lines = 0, HWND parent = 0,
                       const RECT& keepWhole = {});
    static int PopMenuEx(CQV_PopMenuData& items, const POPMENU_DLG_PARAM& param, HWND parent = 0);

    /// The skin's look, also for menus that programs draw themselves. Background, rectangle and heights are left open.
    static POPMENU_PARAM GetDefPopMenuParam(bool withIcons = false);
    /// The skin's place for a menu that a key has opened, on the screen as it is turned now.
    static POINT GetDefPos();

private:
    CQV_PopMenuDlg(CQV_PopMenuData& items, const POPMENU_DLG_PARAM& param, HWND parent);

    [[nodiscard]] bool InitControls() override;
    [[nodiscard]] bool CreateBkgndHDC();
    [[nodiscard]] bool InitPopMenu();
    void Draw(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM) override { End(IDCANCEL); }
    void OnListClick(WPARAM code);
    void End(int result);

    CQV_PopMenuData& m_items;
    POPMENU_DLG_PARAM m_param;
    CQV_DDrawHDC m_bkgndDC;
    CQV_PopMenu m_PopMenu;
    qv::OutsideTap m_outsideTap;
    int m_choice = kWrongParameter;
    /// The window beneath, which outlives this one's.
    HWND m_owner = 0;
};
