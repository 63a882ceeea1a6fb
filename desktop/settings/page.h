// One page of the settings dialog: rows of controls that edit the dialog's working copy of the settings.
//
// The controls only show that copy, so a page can be destroyed and built again at any time. A page binds
// its messages in its constructor, and adds its rows from the top down in AddRows.
#pragma once

#include "core/controls/button.h"
#include "core/controls/container.h"
#include "core/controls/text_sel.h"
#include "desktop/settings/captions.h"

class CQV_SysManageDlg;

namespace qv::desktop {

class SettingsPage {
public:
    explicit SettingsPage(CQV_SysManageDlg& dialog);
    virtual ~SettingsPage() = default;

    /// Creates the controls, unless they exist, and puts them into the container.
    [[nodiscard]] bool Init(CQV_Container& container);
    /// The container must not hold them any more.
    void DestroyControls() { m_controls.clear(); }
    /// Puts the page's part of the working copy back to the factory values. The dialog then builds it anew.
    virtual void SetDefault() {}

protected:
    virtual void AddRows() {}

    void OnChange(UINT message, std::function<void(LPARAM value)> action);
    void OnClick(UINT message, std::function<void()> action);

    /// Where the next row goes, in the container.
    RECT NextRow(int height = g_PubUI.SYSMNG.ITEM_CY) const;
    void SkipRow(int height = g_PubUI.SYSMNG.ITEM_CY) { m_top += height + g_PubUI.SYSMNG.ITEM_YGAP; }

    // Each of these takes the next row. A control that cannot be created takes none, and stays deaf and unseen.

    CQV_TextSel& AddSelector(std::u16string_view title, const Captions& items, DWORD step, UINT message = 0,
                             const RECT* rect = nullptr);
    /// A selector that stores its step in `field`.
    CQV_TextSel& AddChoice(std::u16string_view title, const Captions& items, DWORD& field);
    void AddButton(std::u16string_view caption, UINT message);
    void AddLabel(std::u16string_view text, int height = g_PubUI.SYSMNG.ITEM_CY, UINT format = kLeftLine);

    // These stand beside another control, and take no row.

    CQV_Button& PlaceButton(const RECT& rect, std::u16string_view caption, UINT message);
    CQV_Button& PlaceLabel(const RECT& rect, std::u16string_view text, UINT format = kLeftLine);
    /// Supplies the background that `param` lacks.
    template <typename T, typename Param, typename... More>
    T& Place(Param param, UINT message, const More&... more)
    {
        param.bkgndDC = m_container->GetWinBackground();
        param.bkgndOffset = m_container->GetBkgndOffset();
        auto& control = static_cast<T&>(*m_controls.emplace_back(std::make_unique<T>()));
        if (!control.Create(Window(), param, more...))
            qv::Log("SettingsPage::Place: a control could not be made!\r\n");
        control.AttachMessage(message);
        return control;
    }
    /// Ends the row that holds this control.
    void EndRow(const Control& control);

    HWND Window() const;

    CQV_SysManageDlg& m_dialog;
    PUB_SETTING& m_settings;

private:
    const CQV_Container* m_container = nullptr;
    std::vector<std::unique_ptr<Control>> m_controls;
    int m_top = 0;
};

void SetItems(CQV_TextSel& selector, const Captions& items, DWORD step);
/// The colour that the skin wants for the settings' plain texts, if it wants one.
void UseLabelColor(CQV_Button& label);

} // namespace qv::desktop
