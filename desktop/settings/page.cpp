#include "desktop/settings/page.h"

#include "core/state/core_ui.h"
#include "desktop/settings/images.h"
#include "desktop/settings/sys_manage_dlg.h"

#include <utility>

namespace qv::desktop {

SettingsPage::SettingsPage(CQV_SysManageDlg& dialog) : m_dialog(dialog), m_settings(dialog.WorkingSettings()) {}

bool SettingsPage::Init(CQV_Container& container)
{
    if (!Window() || !container.GetWinBackground())
        return false;
    if (m_controls.empty()) {
        m_container = &container;
        m_top = g_PubUI.SYSMNG.ITEM_POS.y;
        AddRows();
    }
    for (const auto& control : m_controls) {
        if (control->IsValid())
            container.AddControl(control.get(), CONTAINER_BY_TOP);
    }
    return true;
}

HWND SettingsPage::Window() const
{
    return m_dialog.GetSafeHwnd();
}

void SettingsPage::OnChange(UINT message, std::function<void(LPARAM)> action)
{
    m_dialog.On(message, [action = std::move(action)](WPARAM code, LPARAM value) {
        if (code == CTL_NOTIFY_CHANGED)
            action(value);
    });
}

void SettingsPage::OnClick(UINT message, std::function<void()> action)
{
    m_dialog.OnClick(message, std::move(action));
}

RECT SettingsPage::NextRow(int height) const
{
    return RECT::At(g_PubUI.SYSMNG.ITEM_POS.x, m_top, g_PubUI.SYSMNG.ITEM_TXT_X, height);
}

void SettingsPage::EndRow(const Control& control)
{
    if (control.IsValid())
        SkipRow(control.GetRect().Height());
}

CQV_TextSel& SettingsPage::AddSelector(std::u16string_view title, const Captions& items, DWORD step, UINT message,
                                       const RECT* rect)
{
    auto& selector = Place<CQV_TextSel>(
        TXTSEL_PARAM{.rect = rect ? *rect : NextRow(), .textBegin = g_PubUI.SYSMNG.ITEM_TXT_BEGIN}, message);
    selector.SetTitle(title);
    SetItems(selector, items, step);
    EndRow(selector);
    return selector;
}

CQV_TextSel& SettingsPage::AddChoice(std::u16string_view title, const Captions& items, DWORD& field)
{
    CQV_TextSel& selector = AddSelector(title, items, field);
    selector.AttachOutputData(&field);
    return selector;
}

void SettingsPage::AddButton(std::u16string_view caption, UINT message)
{
    // Centred like the dialog's own buttons below the page, as the system information's button is, and
    // half a row below the rows, so that it reads as the page's own action and not as one more row.
    m_top += g_PubUI.SYSMNG.ITEM_CY / 2;
    const RECT row = NextRow();
    const SIZE size = g_PubUI.SYSMNG.CTN_BTN_SIZE;
    const POINT corner{(g_PubUI.SYSMNG.CTN_SIZE.cx - size.cx) / 2, row.Centered(size).top};
    if (PlaceButton(RECT::At(corner, size), caption, message).IsValid())
        SkipRow();
}

void SettingsPage::AddLabel(std::u16string_view text, int height, UINT format)
{
    EndRow(PlaceLabel(NextRow(height), text, format));
}

CQV_Button& SettingsPage::PlaceButton(const RECT& rect, std::u16string_view caption, UINT message)
{
    static constexpr BUTTON_RES kLook{
        .normal = IDB_PUB_PAGE_BTN, .focused = IDB_PUB_PAGE_BTN_FOCUSED, .pressed = IDB_PUB_PAGE_BTN_PRESSED};
    auto& button = Place<CQV_Button>(BUTTON_PARAM{.rect = rect}, message, &kLook);
    button.SetText(caption);
    return button;
}

CQV_Button& SettingsPage::PlaceLabel(const RECT& rect, std::u16string_view text, UINT format)
{
    auto& label = Place<CQV_Button>(BUTTON_PARAM{.rect = rect, .style = BUTTON_STYLE_LABEL}, 0);
    label.SetText(text);
    label.SetTextFormat(format);
    label.SetTextXBegin(g_pCoreUI->PRGBAR.TITLE_TXT_MARGIN[kBeforeTitle]);
    UseLabelColor(label);
    return label;
}

void SetItems(CQV_TextSel& selector, const Captions& items, DWORD step)
{
    selector.RemoveAllItems();
    for (const auto& item : items)
        selector.AddItem(item);
    selector.SetCurStep(step);
}

void UseLabelColor(CQV_Button& label)
{
    if (g_PubUI.SYSMNG.DEF_LABEL_CL != g_pCoreUI->COM.INVALID_COLOR)
        label.SetTextColor(g_PubUI.SYSMNG.DEF_LABEL_CL);
}

} // namespace qv::desktop
