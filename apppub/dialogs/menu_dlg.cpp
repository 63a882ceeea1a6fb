#include "apppub/dialogs/menu_dlg.h"

#include "core/graphics/image.h"
#include "core/lists/pop_menu.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"

namespace {

constexpr qv::DialogTraits kTraits{
    .name = "CQV_MenuDlg", .title = u"CQV_MenuDlg", .slideId = 313, .closeResult = IDCANCEL};
constexpr UINT WM_MENU_LIST = 1255;
static_assert(WM_MENU_LIST == 1255); // the list's notification

} // namespace

int CQV_MenuDlg::Menu(std::u16string_view title, std::span<const std::u16string> texts, int current,
                      std::span<const DWORD> icons, HMODULE iconModule, HWND parent)
{
    return MenuEx({title, current, texts, icons, iconModule}, parent);
}

int CQV_MenuDlg::MenuEx(const MENU_PARAM& param, HWND parent)
{
    if (param.texts.empty()) {
        qv::Log("CQV_MenuDlg::Menu: Wrong parameter, pMenuParam/pcsaTextList is NULL!\r\n");
        return kWrongParameter;
    }
    CQV_MenuDlg dialog(parent);
    dialog.SetParam(&param);
    const int result = dialog.DoModal();
    if (result == IDOK)
        return dialog.GetFocusedItemID();
    return result == IDCANCEL ? kNoChoice : kWrongParameter;
}

CQV_MenuDlg::CQV_MenuDlg(HWND parent) : ListDialog(kTraits, parent)
{
    On(WM_MENU_LIST, [this](WPARAM code) {
        if (code == CTL_NOTIFY_CLICK)
            EndDialog(IDOK);
    });
}

bool CQV_MenuDlg::SetParam(const MENU_PARAM* param)
{
    if (!param)
        return false;
    m_param = *param;
    return true;
}

bool CQV_MenuDlg::InitContent()
{
    if (m_param.texts.empty()) {
        qv::Log("CQV_MenuDlg::OnInitDialog: pcsaTextList of menu is NULL!\r\n");
        return false;
    }
    m_Window.SetTitleText(m_param.title);
    return Step("InitListCtrl", InitListCtrl());
}

bool CQV_MenuDlg::InitListCtrl()
{
    const bool hasIcons = !m_param.icons.empty() && m_param.iconModule;
    if (!CreateMenuList(WM_MENU_LIST, static_cast<int>(m_param.texts.size()),
                        hasIcons ? LISTCTRL_ICON_LEFT : LISTCTRL_TEXT_ONLY))
        return false;

    m_ListCtrl.DisableDoubleClick(g_PubUI.COM.MENU_DIALOG_FLAG[MENU_DIALOG_ONE_TAP]);
    if (m_param.current >= 0)
        m_ListCtrl.SetFocItem(m_param.current);
    else
        m_ListCtrl.UnfocusedItem();
    return true;
}

bool CQV_MenuDlg::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item)
{
    const HDC dc = surface.GetHdc();
    if (item.Part == LISTCTRL_PART_ICON) {
        return item.Index < std::ssize(m_param.icons)
               && CQV_Image::LoadImageFromRes(dc, m_param.icons[item.Index], item.Rect, m_param.iconModule);
    }

    return qv::DrawChoiceText(dc, item, m_param.texts[item.Index], item.Index == m_param.current);
}

bool qv::DrawChoiceText(HDC dc, const LISTCTRL_ITEM& item, std::u16string_view text, bool current)
{
    RECT room = item.Rect;
    if (current) {
        room.right -= g_pCoreUI->COM.SUBMENU_SIGN_CX;
        qv::DrawMenuMark(dc, qv::MenuMark::kTick, {room.right, room.top, item.Rect.right, room.bottom}, item.Format);
    }
    return item.DrawText(dc, text, room);
}
