#include "apppub/dialogs/list_dlg.h"

#include "core/state/core_ui.h"
#include "core/util/log.h"

namespace qv {

ListDialog::ListDialog(const DialogTraits& traits, HWND parent, std::string_view logTag)
    : Screen(traits, parent, logTag)
{
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialogId) {
        m_ListCtrl.FreeTempMemory();
        CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
    });
}

bool ListDialog::CreateList(UINT message, DWORD mode, int itemHeight)
{
    if (!qv::Succeeded(
            m_ListCtrl.Create(
                m_hWnd, {.hBkgndDC = m_bkgndDC.GetHdc(), .ItemCY = itemHeight, .Mode = mode, .Rect = PanelRect()}),
            "%s::InitListCtrl: m_ListCtrl.Create return FALSE!\r\n", m_traits.name))
        return false;
    m_ListCtrl.AttachMessage(message);
    return m_ListCtrl.RegisterDrawItemCBFunc([this](auto& surface, auto& item) { return DrawItem(surface, item); });
}

bool ListDialog::CreateMenuList(UINT message, int items, DWORD kind)
{
    const DWORD scrollBar =
        g_PubUI.COM.MENU_DIALOG_FLAG[MENU_DIALOG_SCROLL_BAR_ALWAYS] ? LISTCTRL_SCRBAR_ALWAYS : LISTCTRL_SCRBAR_AUTO;
    return CreateList(message, kind | scrollBar, MenuItemHeight()) && m_ListCtrl.SetTotalNumber(items);
}

int ListDialog::MenuItemHeight()
{
    return g_pCoreUI->LSTCTL.ITEM_CY[CORE_UI::ListCtrl::kMenuRow];
}

bool ListDialog::HandleMessage(MSG& msg)
{
    if (!PUB_IsKeyMessage(msg) || msg.wParam != APP_KEY_ESC)
        return m_ListCtrl.PreTranslateMessage(msg);
    PostClose();
    return true;
}

} // namespace qv
