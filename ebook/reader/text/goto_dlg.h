// Asks for the number of a page or a line, in a panel over the page, so that the bars above it stay in
// sight and whole.
#pragma once

#include "apppub/frame/dialog.h"
#include "core/controls/edit_num.h"

namespace qv::ebook {

class GoToDlg : public Dialog {
public:
    /// IDOK or IDCANCEL, or -1 for a wrong parameter; the digits follow every change. The panel stands in
    /// the middle of `page`, or at its top when it is lower than the panel, and never cuts the line `whole`.
    static int Ask(const CTL_EDITOR_PARAM& param, const RECT& page, const RECT& whole);

    /// Where a panel of that size stands: within the page, on the screen when the page is too small, and
    /// either clear of `whole` or over all of its rows (an empty `whole` asks for nothing).
    static RECT PlaceIn(const RECT& page, SIZE panel, SIZE screen, const RECT& whole = {});

private:
    GoToDlg();

    RECT Placement() const override { return m_rect; }
    [[nodiscard]] bool InitControls() override;
    void Draw(HDC dc) override { m_EditNum.Update(dc); }
    bool HandleMessage(MSG& msg) override { return m_EditNum.PreTranslateMessage(msg); }

    RECT m_rect;
    CQV_EditNum m_EditNum;
};

} // namespace qv::ebook
