// A full-screen list of choices, of which the current one is ticked.
#pragma once

#include "apppub/dialogs/list_dlg.h"

struct MENU_PARAM {
    std::u16string_view title;
    int current = -1; ///< negative for none
    std::span<const std::u16string> texts;
    std::span<const DWORD> icons; ///< resource ids, one for each text; or none
    HMODULE iconModule = nullptr;
};

namespace qv {
/// A row's text, with the tick at its end when it is the current choice.
bool DrawChoiceText(HDC dc, const LISTCTRL_ITEM& item, std::u16string_view text, bool current);
} // namespace qv

class CQV_MenuDlg : public qv::ListDialog {
public:
    // Both give the index of the chosen item, kNoChoice, or kWrongParameter without any texts.
    static int Menu(std::u16string_view title, std::span<const std::u16string> texts, int current = -1,
                    std::span<const DWORD> icons = {}, HMODULE iconModule = nullptr, HWND parent = 0);
    static int MenuEx(const MENU_PARAM& param, HWND parent = 0);

    /// Shows nothing until it is given its choices.
    explicit CQV_MenuDlg(HWND parent = 0);
    ~CQV_MenuDlg() override { m_ListCtrl.StopAutoDraging(); }

    /// Takes the title, the choices and the current one; false for none, which keeps what it had.
    bool SetParam(const MENU_PARAM* param);
    int GetFocusedItemID() const { return m_ListCtrl.GetFocItemID(); }

private:
    [[nodiscard]] bool InitContent() override;
    [[nodiscard]] bool InitListCtrl();
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) override;

    MENU_PARAM m_param;
};
