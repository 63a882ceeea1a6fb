#include "ebook/reader/text/goto_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/pub.h"
#include "core/lists/pop_menu.h"
#include "core/state/core_ui.h"
#include "platform/graphics/scoped.h"

#include <optional>

namespace qv::ebook {

int GoToDlg::Ask(const CTL_EDITOR_PARAM& param, const RECT& page, const RECT& whole)
{
    if (!param.text || param.maxLength == 0)
        return -1;
    GoToDlg dialog;
    const SIZE panel{g_pCoreUI->EDITNUM.BKGND_CX, dialog.m_EditNum.SetParam(param, {}, {})};
    if (panel.cy == 0)
        return -1;
    dialog.m_rect = PlaceIn(page, panel, ApplicationArea().Size(), whole);
    return dialog.DoModal();
}

RECT GoToDlg::PlaceIn(const RECT& page, SIZE panel, SIZE screen, const RECT& whole)
{
    const LONG left = std::max<LONG>(0, page.left + (page.Width() - panel.cx) / 2);
    const LONG room = page.Height() - panel.cy;
    // A page lower than the panel still shows it whole, as low as the screen lets it stand.
    const LONG top = room >= 0 ? page.top + room / 2 : std::max<LONG>(0, std::min(page.top, screen.cy - panel.cy));
    const RECT centred = RECT::At({left, top}, panel);
    // The panel moves up to clear the line, as a menu does; it has no rows to give up, so where it would have
    // to, it stands elsewhere.
    const auto clearUpTo = [&](LONG highest) -> std::optional<RECT> {
        const RECT moved = ClearOfLine(centred, whole, panel.cy, highest);
        return moved.Height() == panel.cy ? std::optional(moved) : std::nullopt;
    };
    // Above the line while the page has room for it, else over all of it, else above it on the screen.
    if (const auto onPage = clearUpTo(page.top))
        return *onPage;
    if (const RECT over = RECT::At({left, whole.bottom - panel.cy}, panel);
        over.top >= 0 && over.bottom <= screen.cy && panel.cy >= whole.Height())
        return over;
    return clearUpTo(0).value_or(centred);
}

GoToDlg::GoToDlg() : Dialog({.name = "CQV_EditNumDlg", .closeResult = IDCANCEL})
{
    On(WM_PUB_EDITOR_RETURN, [this](WPARAM code, LPARAM) {
        if (code != CTL_NOTIFY_CLICK)
            return;
        if (m_EditNum.Check())
            EndDialog(IDOK);
        else
            CQV_MsgBoxDlg::MessageBox("MESSAGE", "ERROR_DATA", MSGBOX_OK, m_hWnd);
    });
    On(WM_PUB_EDITOR_CANCEL, [this](WPARAM code, LPARAM) {
        if (code == CTL_NOTIFY_CLICK)
            EndDialog(IDCANCEL);
    });
}

bool GoToDlg::InitControls()
{
    const DisplayDC screen;
    if (!m_EditNum.Create(m_hWnd, {.bkgndDC = screen,
                                   .bkgndOffset = {m_rect.left, m_rect.top},
                                   .rect = RECT::Of(m_rect.Size()),
                                   .style = EDITNUM_FROM_ONE,
                                   .menuKey = g_AppConfig.KEY_MAPPING.POPMENU_KEY}))
        return Step("InitEditorNum", false);
    m_EditNum.AttachMessage(WM_PUB_EDITOR_RETURN, WM_PUB_EDITOR_CANCEL);
    return true;
}

} // namespace qv::ebook
