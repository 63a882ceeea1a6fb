// Asks for a number, a time or a frequency, in a panel in the middle of the screen.
//
//     std::u16string page = u"1";
//     if (CQV_EditNumDlg::EditorNum({title, &page, 5}, {}, {}, EDITNUM_FROM_ONE) == IDOK) ...
#pragma once

#include "apppub/frame/dialog.h"
#include "core/controls/edit_num.h"

class CQV_EditNumDlg : public qv::Dialog {
public:
    /// Gives IDOK or IDCANCEL, or -1 for a wrong parameter. The caller's text follows every change, also
    /// when the user cancels. `range` is the lowest and the highest value, as in "00:0029:59"; `style`
    /// takes EDITNUM_STYLE bits. Unless the style has the check asked after every change, it is asked on
    /// OK, and a refusal keeps the dialog open.
    static int EditorNum(const CTL_EDITOR_PARAM& param, std::u16string_view range = {}, EDITNUM_CHECK check = {},
                         UINT style = 0, HWND parent = 0);

private:
    explicit CQV_EditNumDlg(HWND parent);

    bool SetParam(const CTL_EDITOR_PARAM& param, std::u16string_view range, EDITNUM_CHECK check, UINT style);
    RECT Placement() const override { return m_rect; }
    [[nodiscard]] bool InitControls() override { return Step("InitEditorNum", InitEditorNum()); }
    [[nodiscard]] bool InitEditorNum();
    void Draw(HDC dc) override { m_EditNum.Update(dc); }
    bool HandleMessage(MSG& msg) override { return m_EditNum.PreTranslateMessage(msg); }
    void OnEditorNumOK(WPARAM code);
    void OnEditorNumCancel(WPARAM code);

    RECT m_rect;
    UINT m_style = 0;
    CQV_EditNum m_EditNum;
};
