/*
 * Builds and runs the console of buttons that several screens share. The layout readers turn ini
 * rectangles into window coordinates, with an empty rectangle or a negative corner for what is
 * left out. Console::Create then makes the buttons, and CreateStateIcon and CreateVolume add their
 * controls through Join; Create has to come first, since PlaceOf takes the background and offset
 * from the container. m_savedFocus carries the focused item from one ToggleFocus or DropFocus to
 * the next. The remaining functions serve the menu, the camera keys, the overlay and leaving for
 * the desktop.
 */
#include "skeleton/console.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/dialogs/volume_dlg.h"
#include "apppub/pub/pub.h"
#include "core/controls/icon.h"
#include "core/controls/volume.h"
#include "core/controls/volume_btn.h"
#include "core/graphics/dd_overlay.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "platform/kernel/sync.h"
#include "platform/window/wnd.h"

#include "skeleton/main_dialog.h"
#include <algorithm>

namespace qv {
namespace {

/// While music plays, the desktop takes longer to draw.
constexpr DWORD kDesktopBusyMs = 2000;
constexpr DWORD kDesktopIdleMs = 1000;

/// Row by row, and in a row from the left: controls of different heights in one row share their middle.
std::pair<LONG, LONG> ReadingPlace(const RECT& rect)
{
    // The middle is halved in whole pixels: a rectangle from 10 to 50 and one from 20 to 40 both
    // give 30 and are ordered by their left edges, while one from 20 to 42 gives 31 and counts as
    // a lower row.
    return {(rect.top + rect.bottom) / 2, rect.left};
}

} // namespace

RECT ReadRectIn(const RECT& area, const IniSection& section, std::string_view key)
{
    QV_RECT rect;
    section.Read(key, rect);
    return rect.ToRect().Offset(area.TopLeft());
}

RECT ReadButtonRect(const RECT& console, const IniSection& section, std::string_view key, std::int64_t keyX)
{
    // The -1 stands when the key is missing and leaves the button out. keyX acts on the same x: -2
    // fails the comparison and keeps what was read, -1 passes it and takes the button away, and 0
    // or more moves it.
    QV_RECT rect{-1, 0, 0, 0};
    section.Optional().Read(key, rect);
    if (keyX > kKeepButtonX)
        rect.x = static_cast<LONG>(keyX);
    return rect.x < 0 || rect.IsEmpty() ? RECT{} : rect.ToRect().Offset(console.TopLeft());
}

std::vector<std::int64_t> ButtonXsWithoutTouch(const IniSection& section, std::size_t rows)
{
    std::vector<std::int64_t> xs(rows, kKeepButtonX);
    if (g_PubUI.COM.NO_TOUCH_PARAM[kWithoutTouch] == 0)
        return xs;
    const auto read = section.Numbers("NO_TOUCH_BTN_X", rows);
    // A row that the list does not reach keeps kKeepButtonX from the fill above. The copy has room
    // for `rows` values and no more.
    std::copy(read.begin(), read.end(), xs.begin());
    return xs;
}

void StateIconLayout::Read(const IniSection& section, POINT client, const RECT& console)
{
    if (g_PubUI.COM.NO_TOUCH_PARAM[kWithoutTouch] != 0 && g_AppConfig.SUPPORT_TOUCH)
        return;
    QV_RECT rect;
    section.Read("STATE_ICON_RECT", rect);
    if (rect.IsEmpty())
        return;
    section.Read("STATE_ICON_SIZE", STATE_ICON_SIZE);
    section.Read("STATE_ICON_FLAG", STATE_ICON_FLAG);
    section.Read("STATE_ICON_TXT_PARAM", STATE_ICON_TXT_PARAM);
    // JoinsConsole looks at STATE_ICON_FLAG, so the flags have to be read before the corner is
    // chosen. The early returns above leave STATE_ICON_RECT untouched, and CreateStateIcon makes
    // no icon for an empty one.
    STATE_ICON_RECT = rect.ToRect().Offset(JoinsConsole() ? console.TopLeft() : client);
}

void ConsoleVolumeLayout::Read(const IniSection& section, const RECT& console)
{
    const POINT corner = console.TopLeft();
    QV_POS volume;
    section.Read("VOLUME_POS", volume);
    VOLUME_POS = volume + corner;
    section.Read("VOLUME_STYLE", VOLUME_STYLE);
    QV_POS button{-1, -1};
    section.Optional().Read("VOLUME_BTN_POS", button);
    // The sign is tested before the corner is added: with a console at x 100, a -1 would otherwise
    // become 99 and pass for a place.
    VOLUME_BTN_POS = button.x < 0 || button.y < 0 ? POINT{-1, -1} : button + corner;
    QV_SIZE size{};
    section.Optional().Read("VOLUME_BTN_SIZE", size);
    VOLUME_BTN_SIZE = size.cx > 0 && size.cy > 0 ? SIZE{size.cx, size.cy} : SIZE{};
}

UINT ConsoleVolumeLayout::Style() const
{
    return VolumeTypeOf(VOLUME_STYLE);
}

bool ConsoleVolumeLayout::PopOwnVolume(HWND owner, LPARAM dialog) const
{
    if (dialog != PUB_DLG_OWN_VOLUME)
        return false;
    CQV_VolumeDlg::Volume(owner, VOLUME_POS.x, VOLUME_POS.y, Style());
    return true;
}

bool Console::TakesKeyFocus()
{
    return g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE;
}

bool Console::Create(HWND window, HDC background, const RECT& area, HMODULE module, std::span<const RECT> places,
                     std::span<const BUTTON_RES_CAP> table, UINT notifyMessage)
{
    // The container holds plain pointers to the buttons, so it lets go of them before
    // m_buttons.clear() destroys them.
    m_container.RemoveAllControls();
    m_container.Destroy();
    m_buttons.clear();
    // Each row of the table gets a slot, which stays null where the layout leaves the button out,
    // so Button(row) goes by the table's rows and not by the focus order.
    m_buttons.resize(table.size());
    UINT style = CONTAINER_NO_SCROLL | CONTAINER_OPAQUE_TO_TOUCH;
    if (g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG == CONSOLE_FOCUS_LASTING)
        style |= CONTAINER_KEEP_FOCUS;
    if (!m_container.Create(window, {.bkgndDC = background, .rect = area, .style = style}))
        return false;
    m_container.AttachMessage(notifyMessage);

    // The focus runs in reading order, row by row.
    std::vector<std::size_t> order;
    for (std::size_t row = 0; row < table.size() && row < places.size(); ++row) {
        if (!places[row].IsEmpty())
            order.push_back(row);
    }
    std::ranges::stable_sort(order, {}, [&](std::size_t row) { return ReadingPlace(places[row]); });
    for (const std::size_t row : order) {
        BUTTON_RES look{.module = module};
        CQV_Button::InitButtonResBy_CAP(look, table[row]);
        const BUTTON_PARAM param{.bkgndDC = m_container.GetWinBackground(),
                                 .bkgndOffset = m_container.GetBkgndOffset(),
                                 .rect = places[row].Offset(-area.left, -area.top)};
        if (!CQV_Button::SafeNewPButton(m_buttons[row], window, param, &look, table[row].message))
            return false;
        m_buttons[row]->DisableFocus(!TakesKeyFocus());
        m_container.AddControl(m_buttons[row].get());
    }
    return true;
}

Console::Place Console::PlaceOf(const RECT& place) const
{
    const POINT corner = m_container.GetRect().TopLeft();
    return {.background = m_container.GetWinBackground(),
            .offset = m_container.GetBkgndOffset(),
            .rect = place.Offset(-corner.x, -corner.y)};
}

Console::Place Console::PlaceOf(const RECT& place, bool inConsole, HDC windowBackground) const
{
    if (inConsole)
        return PlaceOf(place);
    return {.background = windowBackground, .rect = place};
}

// The control's rectangle has to count from the console's corner, as PlaceOf gives it, because the
// sort compares it with those already held. The container is emptied and filled again in the new
// order, so the control must not be in it yet, or it would be listed twice. If the container
// refuses one, the result is false and those after it are not added.
bool Console::Join(CQV_CtnControl& control)
{
    if (!control.IsValid())
        return false;
    // The focus runs in reading order, so what joins takes its place among the buttons.
    std::vector<CQV_CtnControl*> held{&control};
    for (int i = 0; i < m_container.GetControlCount(); ++i)
        held.push_back(m_container.GetControl(i));
    std::ranges::stable_sort(held, {}, [](const CQV_CtnControl* one) { return ReadingPlace(one->GetRect()); });
    m_container.RemoveAllControls();
    return std::ranges::all_of(held, [this](CQV_CtnControl* one) { return m_container.AddControl(one); });
}

bool Console::Holds(const CQV_CtnControl& control) const
{
    for (int i = 0; i < m_container.GetControlCount(); ++i) {
        if (m_container.GetControl(i) == &control)
            return true;
    }
    return false;
}

bool Console::CreateStateIcon(HWND window, HDC windowBackground, const StateIconLayout& layout, HMODULE module,
                              GUI_IMAGE first, CQV_Icon& icon)
{
    // A layout without an icon is no failure; `icon` is then left as it was.
    if (layout.STATE_ICON_RECT.IsEmpty())
        return true;
    using enum StateIconLayout::Flag;
    const Place at = PlaceOf(layout.STATE_ICON_RECT, layout.JoinsConsole(), windowBackground);
    const ICON_RES look = ICON_RES::Of(module, layout.STATE_ICON_SIZE, first);
    if (!icon.Create(window,
                     {.bkgndDC = at.background,
                      .bkgndOffset = at.offset,
                      .rect = at.rect,
                      .style = layout.STATE_ICON_FLAG[kTextStyle],
                      .marginX = layout.STATE_ICON_FLAG[kMargin]},
                     &look))
        return false;
    icon.DisableFocus();
    const COLORREF color = CQV_Pub::GetSysColor(layout.STATE_ICON_TXT_PARAM.color);
    icon.SetTextColor(color, color, color, color);
    icon.SetTextFontSize(layout.STATE_ICON_TXT_PARAM.fontSize);
    return JoinIf(icon, layout.JoinsConsole());
}

bool Console::CreateVolume(HWND window, const ConsoleVolumeLayout& layout, bool frameHasButton, LPARAM dialogId,
                           CQV_VolumeBtn& button, CQV_Volume* bar, bool plated)
{
    const SIZE buttonSize = layout.VOLUME_BTN_SIZE.cx > 0 ? layout.VOLUME_BTN_SIZE : g_pCoreUI->VOLUME.VOL_BTN_SIZE;
    if (layout.VOLUME_BTN_POS.x >= 0 && buttonSize.cx > 0 && buttonSize.cy > 0) {
        const Place at = PlaceOf(RECT::At(layout.VOLUME_BTN_POS, buttonSize));
        if (!button.Create(window, {.bkgndDC = at.background,
                                    .bkgndOffset = at.offset,
                                    .rect = at.rect,
                                    .dialogId = static_cast<UINT>(dialogId),
                                    .plated = plated})
            || !Join(button))
            return false;
        button.DisableFocus(!TakesKeyFocus());
        button.UpdateVolumeText(g_PubSetting.VOLUME);
    }
    if (!bar)
        return true;
    // button.IsValid() tells whether the block above made a button, so this has to come after it.
    // With a button here or in the frame the bar gets VOLUME_NO_UI and is not joined; otherwise it
    // takes the layout's style and joins the console.
    const bool shownElsewhere = button.IsValid() || frameHasButton;
    const Place at = PlaceOf(RECT::At(layout.VOLUME_POS, SIZE{}));
    if (!bar->Create(window, {.bkgndDC = at.background,
                              .bkgndOffset = at.offset,
                              .type = shownElsewhere ? VOLUME_NO_UI : layout.Style(),
                              .position = at.rect.TopLeft(),
                              .volume = g_PubSetting.VOLUME,
                              .maxVolume = g_AppConfig.SYS_VOL_MAX_VAL[kVolumeSteps]}))
        return false;
    bar->AttachMessage(WM_PUB_VOLUME_CHANGED);
    return shownElsewhere || Join(*bar);
}

bool Console::PreTranslateMessage(MSG& msg)
{
    // Without the focus a key is reported as not handled and stays for the caller; other messages
    // reach the container either way.
    if (PUB_IsKeyMessage(msg)) {
        return HasFocus() && m_container.HandleKeyMessage(msg);
    }
    return m_container.PreTranslateMessage(msg);
}

bool Console::ToggleFocus()
{
    if (!TakesKeyFocus() || !m_container.HasControlFocusEnabled())
        return false;
    // Leaving stores the focused item in m_savedFocus, and coming back tries that item first. If
    // it does not get the focus, MoveFocus looks for another.
    if (m_container.HasControlFocused())
        m_container.ChangeFocus(CQV_Container::kNoFocus, true, &m_savedFocus);
    else if (!m_container.ChangeFocus(m_savedFocus))
        m_container.MoveFocus(1);
    return true;
}

void Console::DropFocus()
{
    // The check keeps the remembered item from being overwritten while nothing has the focus, as
    // when the window hides twice.
    if (m_container.HasControlFocused())
        m_container.ChangeFocus(CQV_Container::kNoFocus, false, &m_savedFocus);
}

void AddLeavingEntries(CQV_PopMenuData& menu)
{
    const auto& show = g_PubUI.COM.POPMENU_SHOW_FLAG;
    const auto text = [](std::string_view key) { return g_pPubLangIni->ReadText("POP_MENU", key); };
    // The entry's text and its message hang on the same SUPPORT_TOUCH flag and have to change
    // together.
    if (show[kOffersStandby]) {
        menu.AddItem(text(g_AppConfig.SUPPORT_TOUCH ? "POCKET_MODE" : "STANDBY"),
                     g_AppConfig.SUPPORT_TOUCH ? WM_PUB_POCKET_MODE : WM_PUB_ENTER_STANDBY);
    }
    if (show[kOffersExit])
        menu.AddItem(text("EXIT_APP"), WM_PUB_CLOSE_WND);
}

void EnterPocketMode(HWND owner)
{
    constexpr WPARAM kInPocket = 1;
    CQV_MsgBoxDlg::MessageBox("MESSAGE", "POCKET_MODE_MSG", MSGBOX_CLOSE_SOON, owner);
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_ENTER_STANDBY, kInPocket);
}

POINT MenuPosition(LPARAM position)
{
    // The corner 0, 0 packs to 0 as well, so a menu asked for there opens at the default place.
    if (position == 0)
        return CQV_PopMenuDlg::GetDefPos();
    return {LOWORD(position), HIWORD(position)};
}

bool HasAreaPanels(BYTE screenStyle)
{
    return screenStyle != DLG_BKGND_APP_BITMAP && screenStyle != DLG_BKGND_APP_IMAGE;
}

void KeepCameraKeysAway()
{
    if (!g_AppConfig.CAMERA.CAN_RUN_ANYTIME)
        CQV_Pub::SetPubPreTranslateFlag(PRETRANS_NO_CAMERA_KEYS);
}

void HideForDesktop(const CWnd& window)
{
    // CreateEvent opens an event of this name if one exists, and it may still be set, so it is
    // reset. That has to happen before the window hides: a reset afterwards could wipe out a
    // signal that had already come, and the wait would run its full time.
    const UniqueHandle erased(CreateEvent(/*manualReset=*/true, /*initiallySet=*/false, u"DesktopEraseBkgnd"));
    ResetEvent(erased.get());
    window.ShowWindow(SW_HIDE);
    WaitForSingleObject(erased.get(), CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING) ? kDesktopBusyMs : kDesktopIdleMs);
}

void SetConsoleOverlayLook(CQV_DDOVERLAY& overlay)
{
    const auto& osd = g_PubUI.OSD;
    // The first value switches the colour key on when it is not 0; the other two are the low and
    // high ends of its range.
    const auto [keyed, keyLow, keyHigh] = osd.CONSOLE_TRANS_CL;
    overlay.SetTrans(keyed != 0, keyLow, keyHigh, static_cast<BYTE>(osd.CONSOLE_ALPHA_CONST));
    overlay.SetFade(osd.CONSOLE_FADE_COUNT, osd.CONSOLE_FADE_DELAY);
}

} // namespace qv
