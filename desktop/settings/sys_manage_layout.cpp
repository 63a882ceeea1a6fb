// The settings dialog's background, and where its container, tabs and buttons stand.
#include "core/state/core_ui.h"
#include "desktop/settings/sys_manage_dlg.h"

using namespace qv::desktop;

namespace {

// The place indexes kPictures, so the array keeps the order of the TabPlace values. The picture
// right after the normal one serves for both focused and pressed: the middle tab takes
// PUB_ABMP_TAB_MID_BTN and, when chosen, the entry one higher.
BUTTON_RES TabLook(TabPlace place)
{
    constexpr std::array kPictures{PUB_ABMP_TAB_TOP_BTN, PUB_ABMP_TAB_MID_BTN, PUB_ABMP_TAB_BOT_BTN};
    const BitmapData* chosen = &g_PubAlphaBmp[kPictures[place] + 1];
    return {.normal = &g_PubAlphaBmp[kPictures[place]], .focused = chosen, .pressed = chosen};
}

/// The dialog's panel, beside the tabs and below them.
void DrawPanelAroundTabs(CQV_DDrawHDC& target, int tabCount)
{
    const auto& ui = g_PubUI.SYSMNG;
    const SIZE screen = g_PubUI.LCD.SIZE;
    const int left = ui.TAB_POS.x + ui.TAB_BTN_CX;
    const BitmapData& panel = g_PubAlphaBmp[PUB_ABMP_DIALOG_BKGND];
    // Without a panel picture the public image fills a single rectangle from the tabs' right edge
    // to the screen's lower right corner, and nothing is drawn under the tabs.
    if (!panel.IsValid()) {
        const RECT beside{left, ui.TAB_POS.y, screen.cx, screen.cy};
        CQV_Pub::DialogDrawPubBkgnd(target, &beside, DLG_BKGND_PUBLIC_IMAGE);
        return;
    }
    // TAB_BTN_BOTTOM already accounts for the top tab, so the rest is added to it: with five tabs,
    // three middle heights and one bottom height. The sum needs at least two tabs.
    const int bottom = ui.TAB_BTN_BOTTOM + (tabCount - 2) * ui.TAB_BTN_CY[kMiddleTab] + ui.TAB_BTN_CY[kBottomTab];
    const RECT whole = panel.Bounds();
    // The picture is cut at its centre. Its upper right quarter goes beside the tabs and its lower
    // half below them, and the two parts meet at `bottom`, the lower one starting TAB_BTN_RMARGIN
    // further left.
    const RECT upperRight{whole.Center().x, 0, whole.right, whole.Center().y};
    const RECT lowerHalf{0, whole.Center().y, whole.right, whole.bottom};
    target.FillAlphaBitmap(panel, {left, ui.TAB_POS.y, screen.cx, bottom}, &upperRight);
    target.FillAlphaBitmap(panel, {left - ui.TAB_BTN_RMARGIN, bottom, screen.cx, screen.cy}, &lowerHalf);
}

/// Without tabs, a skin may leave confirming and cancelling to the keys.
bool ShowsButtons(bool hasTabs)
{
    return hasTabs || !g_pCoreUI->MSGBOX.HIDE_BTN_IF_ONLY;
}

} // namespace

namespace qv::desktop {

// Creates the buttons in the order of the span, all in the default size. A pitch with a zero cx
// asks for a column, any other for a row. It stops at the first button that fails, and those
// before it stay created.
bool CreateButtonBar(HWND window, HDC background, std::span<CQV_Button* const> buttons, SIZE pitch, int left)
{
    const auto& ui = g_PubUI.SYSMNG;
    const SIZE screen = g_PubUI.LCD.SIZE;
    const SIZE size = g_pCoreUI->BTN.DEF_BTN_SIZE;
    const int gaps = static_cast<int>(buttons.size()) - 1;

    // Centres the row between `left` and the screen's right edge. With left 0, a screen 800 wide,
    // three buttons 100 wide and a pitch of 120, it starts at (800 - 240 - 100) / 2 = 230 and ends
    // at 570, which leaves 230 on the right too.
    POINT at{(left + screen.cx - gaps * pitch.cx - size.cx) / 2, ui.BTN_Y};
    POINT step{pitch.cx, 0};
    if (pitch.cx == 0) {
        // On a screen 480 high, two buttons 40 high with a pitch of 60 make a column of 100. With
        // a margin of 200 and a bar height below that, it starts at 480 - 200 + 50 = 330, centred
        // in the margin. With a bar height of 200 or more it starts at 180 and ends at 280, where
        // the margin begins.
        const int height = gaps * pitch.cy + size.cy;
        const int margin = ui.BTN_END_MARGIN.cy;
        // A margin that is high enough holds the buttons; otherwise they stand on it.
        at = {ui.BTN_X, screen.cy - margin + (ui.BTN_BAR_CY < margin ? (margin - height) / 2 : -height)};
        step = {0, pitch.cy};
    }
    for (CQV_Button* button : buttons) {
        if (!button->Create(window, {.bkgndDC = background, .rect = RECT::At(at, size)}))
            return false;
        at = at + step;
    }
    return true;
}

// Only ever shrinks the area: at the bottom when BTN_GAP describes a row, otherwise at the right.
// A bottom of 480 with BTN_Y at 420 becomes 420, while a bottom of 400 stays.
RECT ClearOfButtonBar(RECT area)
{
    const auto& ui = g_PubUI.SYSMNG;
    if (ui.BTN_GAP.cx != 0)
        area.bottom = std::min<LONG>(area.bottom, ui.BTN_Y);
    else
        area.right = std::min<LONG>(area.right, ui.BTN_X);
    return area;
}

} // namespace qv::desktop

void CQV_SysManageDlg::DrawBackground()
{
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    DrawPanels();
}

bool CQV_SysManageDlg::ShowWallpaper(DWORD picture)
{
    const bool loaded = CQV_Pub::DrawDsktpBkgnd(m_bkgndDC, static_cast<int>(picture));
    // The picture could not be loaded, so the one in m_settings is drawn instead; the caller
    // learns of it from the result.
    if (!loaded)
        CQV_Pub::DrawDsktpBkgnd(m_bkgndDC, static_cast<int>(m_settings.DSKTP_BKGND_PIC_ID));
    // The wallpaper has just been drawn over the panels in the same DC, so they have to be drawn
    // again before the frame takes its copy.
    DrawPanels();
    // Only the frame keeps a copy of its background.
    m_Window.ChangeWinBackground(m_bkgndDC.GetHdc());
    return loaded;
}

// The style shared by all dialogs is asked first, then the one of this dialog. Only when both
// leave the choice to the public bitmap do the tabs matter, and without tabs the public image
// steps in if that bitmap cannot be drawn.
void CQV_SysManageDlg::DrawPanels()
{
    const auto& ui = g_PubUI.SYSMNG;
    const RECT content = ContentRect();
    if (g_PubUI.COM.DLG_BKGND_STYLE == DLG_BKGND_PUBLIC_BITMAP)
        CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &content, DLG_BKGND_PUBLIC_BITMAP);
    else if (ui.DLG_BKGND_STYLE != DLG_BKGND_PUBLIC_BITMAP)
        CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &content, ui.DLG_BKGND_STYLE);
    else if (HasTabs())
        DrawPanelAroundTabs(m_bkgndDC, static_cast<int>(m_tabs.size()));
    else if (!CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &ui.CLIENT_RECT, DLG_BKGND_PUBLIC_BITMAP))
        CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &ui.CLIENT_RECT, DLG_BKGND_PUBLIC_IMAGE);
}

bool CQV_SysManageDlg::InitContainer()
{
    // The room gives way to the button bar only when there is one; with hidden buttons the
    // container keeps all of it.
    const RECT room = HasTabs() ? g_PubUI.SYSMNG.CTN_TAB_RECT : g_PubUI.SYSMNG.CTN_RECT;
    if (!m_Container.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(),
                                     .rect = ShowsButtons(HasTabs()) ? ClearOfButtonBar(room) : room,
                                     .style = CONTAINER_OPAQUE_TO_TOUCH}))
        return false;
    m_Container.AttachMessage(kContainerMessage);
    return true;
}

bool CQV_SysManageDlg::InitTab()
{
    const auto& ui = g_PubUI.SYSMNG;
    if (!m_Tab.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc()}))
        return false;
    m_Tab.AttachMessage(kTabMessage);
    m_Tab.SetTextFormat(qv::kLeftLine);
    m_Tab.SetTextXBegin(ui.TAB_BTN_TXT_BEGIN);
    if (!g_pCoreUI->BTN.DEF_USE_SYS_COLOR)
        m_Tab.SetTextColor(ui.TAB_TXT_NOR_CL, ui.TAB_TXT_FOC_CL, ui.TAB_TXT_FOC_CL, ui.TAB_TXT_NOR_CL);

    POINT corner = ui.TAB_POS;
    for (const Tab& tab : m_tabs) {
        // Compares addresses, so the loop must go by reference: a copy would match neither end.
        // The front is tested first, which makes a single entry a top tab.
        const TabPlace place = &tab == &m_tabs.front() ? kTopTab : &tab == &m_tabs.back() ? kBottomTab : kMiddleTab;
        const BUTTON_RES look = TabLook(place);
        if (!m_Tab.AddButton(RECT::At(corner, {ui.TAB_BTN_CX, ui.TAB_BTN_CY[place]}), {}, &look))
            return false;
        corner.y += ui.TAB_BTN_CY[place];
    }

    // With tabs the dialog starts on the first page. Without them it looks up the page for
    // m_menuId, and an id that is not in the list falls back to the display page. The control
    // wants an index, so the third entry gives 2.
    auto first = HasTabs() ? m_tabs.begin() : std::ranges::find(m_tabs, m_menuId, &Tab::id);
    if (first == m_tabs.end())
        first = std::ranges::find(m_tabs, SYSMNG_MENU_DISPLAY, &Tab::id);
    return m_Tab.SetFocusedButton(static_cast<int>(first - m_tabs.begin()), false);
}

bool CQV_SysManageDlg::InitButton()
{
    // Having no buttons counts as success, so the dialog goes on without a bar.
    if (!ShowsButtons(HasTabs()))
        return true;
    // The order in this list is the order on the screen: defaults first and only under tabs, then
    // OK, then cancel, which the system information page does without.
    std::vector buttons{&m_btnOK};
    if (HasTabs())
        buttons.insert(buttons.begin(), &m_btnDefault);
    if (m_menuId != SYSMNG_MENU_SYSTEM_INFO)
        buttons.push_back(&m_btnCancel);

    const auto& ui = g_PubUI.SYSMNG;
    if (!CreateButtonBar(m_hWnd, m_bkgndDC.GetHdc(), buttons, HasTabs() ? ui.BTN_GAP_TAB : ui.BTN_GAP,
                         HasTabs() ? ui.TAB_BTN_CX : 0))
        return false;
    m_btnDefault.AttachMessage(kDefaultMessage);
    m_btnOK.AttachMessage(kOkMessage);
    m_btnCancel.AttachMessage(kCancelMessage);
    return true;
}

void CQV_SysManageDlg::SetTexts()
{
    m_Window.SetTitleText(GetAppTitle(HasTabs() ? UINT{APP_ID_SYSMNG} : m_menuId), true);
    // The running index fits only because InitTab adds the buttons in the order of m_tabs.
    for (int index = 0; const Tab& tab : m_tabs)
        m_Tab.SetButtonText(index++, GetAppTitle(tab.id));
    m_btnDefault.SetText(SharedText("BUTTON", "DEF_VALUE"));
    m_btnOK.SetText(SharedText("BUTTON", "OK"));
    m_btnCancel.SetText(SharedText("BUTTON", "CANCEL"));
}
