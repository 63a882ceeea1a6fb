// What the full-screen choosers have in common: a title, and below it a list that they draw themselves.
#pragma once

#include "apppub/frame/screen.h"
#include "core/lists/list_ctrl.h"

namespace qv {

class ListDialog : public Screen {
protected:
    /// The dialog opens public dialogs itself, whatever filter flags the traits have.
    ListDialog(const DialogTraits& traits, HWND parent, std::string_view logTag = QV_LOG_TAG);

    /// The list calls this from its own thread while it coasts: stop that in the destructor.
    virtual bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) = 0;

    /// Over the whole panel. The list's notifications come as `message`.
    [[nodiscard]] bool CreateList(UINT message, DWORD mode, int itemHeight);
    /// The same with the skin's look for menus, and that many items.
    [[nodiscard]] bool CreateMenuList(UINT message, int items, DWORD kind = LISTCTRL_ICON_LEFT);
    /// The skin's height for the rows of menus.
    static int MenuItemHeight();

    UINT FilterFlags() const override { return m_traits.filterFlags | PRETRANS_PASS_PUB_DLG; }
    void DrawContent(HDC dc) override { m_ListCtrl.Update(dc); }
    /// The exit key closes the dialog.
    bool HandleMessage(MSG& msg) override;

    CQV_ListCtrl m_ListCtrl;
};

} // namespace qv
