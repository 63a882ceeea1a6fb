/*
 * Manages the message box, volume, number entry and menu that appear over a PDF page. Create makes
 * the box and, where wanted, the volume; the number entry and the menu are made when first shown.
 * A message box has precedence: it dismisses the others, and the number entry and the menu do not
 * open while it is up. HandleMessage passes input to the pop-up that is showing, and answers come
 * back to the window as messages. Tick has to run once per UI_UPDATE_TIME, as it counts down the
 * box's time.
 */
#include "ebook/reader/pdf/pdf_pop_ups.h"

#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/frame/window.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/texts.h"
#include "platform/text/unicode.h"

#include <charconv>

namespace qv::ebook {

void PdfPopUps::Create(HWND window, bool turned)
{
    // Both are set first, because BoxTop below reads m_turned through ButtonsTop.
    m_window = window;
    m_turned = turned;

    if (!m_msgBox.Create(window, nullptr, PageSize(turned).cx, BoxTop()))
        qv::Log("PdfPopUps::Create: the message box could not be made!\r\n");
    m_msgBox.AttachMessage(WM_EBK_MSGBOX_NOTIFY);
    m_console.Lend(m_msgBox);
    m_msgBox.Hide(true);

    if (m_frame.HasVolumeButton() || g_PubUI.COM.BKPLAY_POP_VOLDLG) {
        const auto& ui = g_pCoreUI->VOLUME;
        if (!m_volume.Create(window, {.type = VolumeTypeOf(ui.DEF_STYLE),
                                      .position = CQV_DeviceAPI::IsLcdVerticalRotated() ? ui.DEF_POS_V : ui.DEF_POS,
                                      .volume = g_PubSetting.VOLUME,
                                      .maxVolume = g_AppConfig.SYS_VOL_MAX_VAL[kVolumeSteps]}))
            qv::Log("PdfPopUps::Create: the volume could not be made!\r\n");
        m_volume.AttachMessage(WM_PUB_VOLUME_CHANGED);
        m_volume.SetAsSuppressible();
        m_volume.Hide(true);
        // The skin's position may lie under the frame. With the frame ending at 40, a top of 30
        // becomes 48, while 100 stays.
        m_volume.MoveTo(m_volume.GetLeft(), std::max(m_volume.GetTop(), ClearOfFrame()));
        m_console.Lend(m_volume);
    }
}

/// Rounded corners would cut holes into the frame.
int PdfPopUps::ClearOfFrame() const
{
    constexpr int kGap = 8;
    return m_frame.GetWinBottom() + kGap;
}

// Without a button area in the layout, the bottom of the page takes its place.
int PdfPopUps::ButtonsTop() const
{
    const QV_RECT& buttons = m_console.Layout().CONSOLE_RECT;
    return buttons.IsEmpty() ? PageSize(m_turned).cy : buttons.y;
}

void PdfPopUps::Reveal(Control& control)
{
    control.Hide(false);
    control.Update();
    m_console.Show();
}

// Closes everything but the message box. The early return spares the focus change and the redraw
// when nothing is open.
void PdfPopUps::Dismiss()
{
    if (m_volume.IsHidden() && m_editNum.IsHidden() && !IsMenuShown())
        return;
    m_volume.Hide(/*hide=*/true, /*redraw=*/true);
    m_editNum.Hide(/*hide=*/true, /*redraw=*/true);
    if (IsMenuShown())
        m_menu.Hide(true);
    // The menu and the number entry took the console's focus while they had the keys.
    m_console.BringFocusBack();
    m_drawConsole();
}

int PdfPopUps::BoxTop() const
{
    if (g_EBookUI.EBKDSP.MSGBOX_Y >= 0)
        return g_EBookUI.EBKDSP.MSGBOX_Y;
    // A negative MSGBOX_Y centres the box between frame and buttons. With the frame ending at 40,
    // buttons from 700 and a box 200 high, the top is 270, which leaves 230 on either side.
    return std::max<int>(0, (m_frame.GetWinBottom() + ButtonsTop() - g_pCoreUI->MSGBOX.SMALL_BKGND_SIZE.cy) / 2);
}

void PdfPopUps::ShowBox(const MSGBOX_INFO& box, bool unique)
{
    Dismiss();
    if (m_msgBox.IsValid() && m_msgBox.PushMsgBoxInfo(box, unique))
        Reveal(m_msgBox);
}

std::optional<PdfPopUps::Answer> PdfPopUps::EndBox(LPARAM button)
{
    // The result is fetched before the box is popped, since GetRetValByButton is told only the
    // button and not which box it belongs to.
    const int result = m_msgBox.GetRetValByButton(button);
    MSGBOX_INFO box;
    return m_msgBox.PopMsgBoxInfo(box) ? std::optional(Answer{box.id, result}) : std::nullopt;
}

void PdfPopUps::ShowNextBox()
{
    // A negative result means that no box is left, so the console is drawn again.
    if (m_msgBox.ShowNextMsgBox() < 0)
        m_drawConsole();
}

void PdfPopUps::ShowNumberEntry()
{
    if (!m_console.IsValid() || !m_msgBox.IsHidden())
        return;
    Dismiss();

    const auto& ui = g_EBookUI.EBKDSP;
    // Without touch the entry starts with all its digits, for a length of 5 as 00001. With touch
    // it is a single 0.
    m_digits = g_AppConfig.SUPPORT_TOUCH ? u"0" : std::u16string(ui.JUMP_NUMBER_LEN - 1, u'0') + u'1';
    if (!m_editNum.IsValid()) {
        const SIZE page = PageSize(m_turned);
        // SetParam comes before Create because it gives the height. EnteredNumber later reads the
        // string whose address is passed here.
        const SIZE size{g_pCoreUI->EDITNUM.BKGND_CX, m_editNum.SetParam({ReaderText("MESSAGE", "INPUT_PAGE_NUMBER"),
                                                                         &m_digits, ui.JUMP_NUMBER_LEN})};
        // A turned page shifts the skin's Y by half the difference of its sides: for 480 x 800 and
        // a Y of 100 the top is 100 + 160 = 260. A negative sum becomes 0.
        const POINT corner{(page.cx - size.cx) / 2,
                           std::max(0, ui.NUM_EDIT_DLG_Y + (m_turned ? (page.cy - page.cx) / 2 : 0))};
        if (!m_editNum.Create(m_window, {.bkgndDC = m_console.Overlay().GetHDC(),
                                         .rect = RECT::At(corner, size),
                                         .style = EDITNUM_FROM_ONE,
                                         .menuKey = g_AppConfig.KEY_MAPPING.POPMENU_KEY}))
            return;
        m_editNum.AttachMessage(WM_EBK_GOTO_NUMBER, WM_EBK_GOTO_CLOSED);
        m_console.Lend(m_editNum);
    }
    m_editNum.SetEditorFocusID(static_cast<int>(m_digits.size()) - 1);
    Reveal(m_editNum);
    m_console.PutFocusAside();
}

// Leading zeros do no harm: 00012 gives 12. Empty text or a number too large for an int leaves the
// -1.
int PdfPopUps::EnteredNumber() const
{
    const std::string digits = ToUtf8(m_digits);
    int number = -1;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

// Unlike the others, the volume gives way to a pop-up that is already up instead of dismissing it.
void PdfPopUps::ShowVolume()
{
    if (m_volume.CheckBkSizeByMode() && !IsAnyShown())
        Reveal(m_volume);
}

RECT PdfPopUps::MenuRect(int itemCount) const
{
    const auto& osd = g_PubUI.OSD;
    const auto& ui = g_PubUI.POPMENU;
    const int pageWidth = PageSize(m_turned).cx;
    const int width = std::min<int>(ui.DEF_WIDTH[kMenuOnOverlay], pageWidth);
    const int top = std::max<int>(osd.POPMENU_POS.y, ClearOfFrame());
    const int margins = ui.YMARGIN[kMarginAbove] + ui.YMARGIN[kMarginBelow];
    // Whole lines that fit above the buttons. With buttons from 500, a top of 48, margins of 20
    // and items of 40, that is 432 / 40 = 10, so 15 items get a menu 420 high. POPMENU_MIN_LINE
    // wins even over a lack of room.
    const int linesAboveButtons = (ButtonsTop() - top - margins) / std::max<int>(ui.ITEM_CY, 1);
    const int lines =
        std::max<int>(osd.POPMENU_MIN_LINE, std::min({itemCount, m_console.MenuLines(), linesAboveButtons}));
    return RECT::At({std::min<int>(m_turned ? osd.POPMENU_X_V : osd.POPMENU_POS.x, pageWidth - width), top},
                    {width, margins + lines * ui.ITEM_CY});
}

void PdfPopUps::ShowMenu(CQV_PopMenuData& menu)
{
    if (!m_console.IsValid() || !m_msgBox.IsHidden())
        return;
    Dismiss();

    const RECT rect = MenuRect(menu.GetCount());
    if (!m_menu.IsValid()) {
        POPMENU_PARAM param = CQV_PopMenuDlg::GetDefPopMenuParam();
        param.List.Rect = rect;
        // The menu is created only once, so its greatest height is taken from the console's line
        // limit and not from the first menu's item count.
        param.MaxHeight = MenuRect(m_console.MenuLines()).Height();
        m_menu.SetScreenSize(PageSize(m_turned).cx, PageSize(m_turned).cy);
        if (!m_menu.Create(m_window, param))
            return;
        m_menu.AttachMessage(WM_EBK_POPMENU_NOTIFY);
        m_menu.RegisterHdcCBFunc([this] { return m_console.Overlay().GetHDC(); }, [](HDC) {});
    }
    if (m_menu.AttachPopMenuData(&menu, &rect)) {
        m_menu.Hide(/*hide=*/false, /*redraw=*/false);
        m_menu.Update();
        m_console.Show();
        m_console.PutFocusAside();
    }
}

void PdfPopUps::Tick()
{
    // When the time runs out, a click on the focused button is posted, so the window gets the same
    // message as for a real answer. A countdown of 0 marks a box without a time limit.
    if (m_msgBox.GetCountDown() != 0 && m_msgBox.CountDown(g_AppConfig.UI_UPDATE_TIME) == 0)
        PostMessage(m_window, WM_EBK_MSGBOX_NOTIFY, CTL_NOTIFY_CLICK, m_msgBox.GetFocusedBtnID());
    if (IsMenuShown())
        m_menu.ScrollFocusedItem();
}

bool PdfPopUps::HandleMessage(MSG msg)
{
    if (!IsAnyShown())
        return false;
    if (PUB_IsUserMessage(msg))
        m_console.RestartCountdown();
    // Pop-ups work in the console's coordinates: with the console at (0, 40), a touch at (100,
    // 300) becomes (100, 260). The message is a copy, so the caller's stays unchanged.
    if (PUB_IsTouchMessage(msg))
        msg.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - m_console.Position());

    // The box and the number entry are modal: user input that neither of them handles is swallowed
    // here and does not reach the page.
    if (AwaitsAnswer())
        return m_msgBox.PreTranslateMessage(msg) || m_editNum.PreTranslateMessage(msg) || PUB_IsUserMessage(msg);
    return IsMenuShown() ? HandleMenu(msg) : HandleVolume(msg);
}

bool PdfPopUps::HandleVolume(MSG& msg)
{
    if (m_outsideTap.Ends(msg, m_volume.GetRect().Contains(PointFromLParam(msg.lParam))) || IsDismissKey(msg)) {
        Dismiss();
        return true;
    }
    if (m_volume.HandleKeyMessage(msg))
        return true;
    // Touches stop here even when unused, but a key that the volume does not take is left to the
    // screen.
    return m_volume.PreTranslateMessage(msg) || PUB_IsTouchMessage(msg);
}

bool PdfPopUps::HandleMenu(MSG& msg)
{
    // In a submenu ESC goes to the menu itself; on the first level it dismisses the menu.
    const bool leavesLevel = msg.wParam == APP_KEY_ESC && m_menu.GetCurLevelNum() > 1;
    if (m_outsideTap.Ends(msg, m_menu.PtInPopMenu(PointFromLParam(msg.lParam)))
        || (IsDismissKey(msg) && !leavesLevel)) {
        Dismiss();
        return true;
    }
    return m_menu.PreTranslateMessage(msg) || PUB_IsTouchMessage(msg);
}

} // namespace qv::ebook
