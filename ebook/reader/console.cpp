/*
 * Runs the overlay with the title frame and the button row that lies over a page being read.
 * InitConsoleOSD must come first, since it stores the window and the orientation that
 * InitContainer and Layout use; Draw then connects the controls to the overlay. Messages arrive in
 * page coordinates and are shifted into the overlay's before a control sees them. User input
 * restarts a countdown, and Tick hides the console when it runs out. The focused button's index is
 * saved whenever the focus is taken away, so that the keys can return to it.
 */
#include "ebook/reader/console.h"

#include "apppub/media/player_state.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "core/frame/window.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "core/util/log.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/images.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/texts.h"
#include "platform/kernel/clock.h"
#include "skeleton/console.h"

#include <utility>

namespace qv::ebook {

namespace {

bool TakesKeyFocus()
{
    return g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE;
}

/// Whether the program, and not the display, turns what is shown.
bool IsTurnedByProgram()
{
    return CQV_DeviceAPI::TurnsOsdWithScreen(g_EBookUI.EBKDSP.ROTATE_MODE[kRotateMode]);
}

} // namespace

bool Console::InitConsoleOSD(HWND window, bool turned)
{
    // Both are stored before anything can fail, because the keys still post to this window when
    // there is no overlay.
    m_window = window;
    m_turned = turned;
    const SIZE size = Layout().OSD_SIZE;
    if (!m_overlay.Init(window, size.cx, size.cy))
        return false;

    qv::SetConsoleOverlayLook(m_overlay);
    m_overlay.Clean();
    RestartCountdown();
    return true;
}

bool Console::InitContainer(std::string_view className)
{
    // The container goes first, as it holds plain pointers to the buttons that the next line
    // frees.
    m_container.Destroy();
    m_buttons = {};
    m_savedFocus = 0;
    if (Layout().CONSOLE_RECT.IsEmpty()) {
        Log("%s::InitContainer: CONSOLE_RECT.cx/cy is 0!\r\n", className);
        return true;
    }

    const bool hasOwnLook =
        AlphaBitmap_LoadFromFile(m_background.Receive(), CQV_Pub::GetUiPath(ALPHABMP_DIR, u"EbkDsp_Console_Bkgnd.abm"));
    // The look points into m_background, a member, so the picture outlives this function.
    const CONTAINER_ADVPM look{.background =
                                   hasOwnLook ? &m_background.Data() : &g_PubAlphaBmp[PUB_ABMP_CONSOLE_BKGND_OSD]};
    UINT style = CONTAINER_NO_SCROLL | CONTAINER_OPAQUE_TO_TOUCH;
    if (g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG == CONSOLE_FOCUS_LASTING)
        style |= CONTAINER_KEEP_FOCUS;
    if (!m_container.Create(m_window, {.rect = Layout().CONSOLE_RECT.ToRect(), .style = style}, &look))
        return false;
    m_container.AttachMessage(WM_EBK_CONSOLE_NOTIFY);

    for (UINT row = 0; row < CONSOLE_BTN_NUM; ++row)
        AddButton(static_cast<CONSOLE_BTN>(row));
    EnableBookmarks(false);
    // No redraw yet: the container gets the overlay to draw into later, in Draw.
    ShowMusicState(false);
    return true;
}

void Console::AddButton(CONSOLE_BTN row)
{
    QV_RECT place = Layout().BTN_RECT[row];
    // A value below -1 keeps the text screen's place, and -1 removes the button from the PDF
    // screen. So -2 changes nothing, -1 makes x negative and ends at the next test, and 40 puts
    // the button at 40.
    if (m_book == Book::Pdf && Layout().PDF_READ_BTN_X[row] >= -1)
        place.x = Layout().PDF_READ_BTN_X[row];
    if (place.x < 0 || place.IsEmpty())
        return;

    BUTTON_RES images{.module = g_hEBookRes};
    CQV_Button::InitButtonResBy_CAP(images, CONSOLE_BTN_TABLE[row], true);
    auto& button = m_buttons[row];
    // A button that cannot be made is left out without failing InitContainer, so other code has to
    // test the pointer or HasButton first.
    if (!CQV_Button::SafeNewPButton(button, m_window, {.rect = place.ToRect()}, &images,
                                    CONSOLE_BTN_TABLE[row].message))
        return;

    const bool repeats = row == CONSOLE_BTN_PREV_PAGE || row == CONSOLE_BTN_NEXT_PAGE || row == CONSOLE_BTN_ZOOM_IN
                         || row == CONSOLE_BTN_ZOOM_OUT;
    if (const auto [firstDelay, interval] = g_pCoreUI->GESTURE.LONGPRESS_PROGRESS; m_book == Book::Pdf && repeats)
        button->SetTouchLongPressCount(firstDelay, interval);
    button->DisableFocus(!TakesKeyFocus());
    m_container.AddControl(button.get(), CONTAINER_BY_LEFT);
}

void Console::Lend(Control& control)
{
    // The context is fetched from the overlay at each request and needs no release. The callback
    // holds this console, which must therefore outlive the control's drawing.
    control.RegisterHdcCBFunc([this] { return m_overlay.GetHDC(); }, [](HDC) {});
}

void Console::Draw()
{
    Lend(m_frame);
    Lend(m_container);
    if (!IsValid())
        return;
    m_frame.Update(m_overlay.GetHDC());
    m_container.Update(m_overlay.GetHDC());
}

POINT Console::Position() const
{
    const SIZE page = PageSize(m_turned), size = Layout().OSD_SIZE;
    // Centred across the page and measured up from its bottom: a 600 by 100 overlay with a margin
    // of 10 on an 800 by 480 page lands at (100, 370).
    return {(page.cx - size.cx) / 2, page.cy - Layout().OSD_BOT_MARGIN - size.cy};
}

int Console::MenuLines() const
{
    // A number set in the layout wins; 0 has it worked out from the free height.
    if (const int most = g_EBookUI.EBKDSP.POPMENU_MAX_LINE)
        return most;
    const auto& menu = g_PubUI.POPMENU;
    const int bottom = Layout().CONSOLE_RECT.IsEmpty() ? PageSize(m_turned).cy : Layout().CONSOLE_RECT.y;
    // With a bottom of 380, margins of 10 and 10, a top of 40 and items 40 high, 320 / 40 gives 8
    // lines. The lower limit of 1 prevents a division by zero.
    return (bottom - menu.YMARGIN[kMarginAbove] - menu.YMARGIN[kMarginBelow] - g_PubUI.OSD.POPMENU_POS.y)
           / std::max<int>(menu.ITEM_CY, 1);
}

void Console::Show()
{
    // Comes before the test, so that calling Show on a visible console prolongs its stay.
    RestartCountdown();
    if (!IsValid() || IsShown())
        return;

    SIZE size;
    if (IsTurnedByProgram()) {
        CQV_DeviceAPI::SetOsdParam(OSD_PARAM_TURNED);
        size = PageSize(m_turned);
    }
    // The music may have changed while the console was hidden, so its button is redrawn before the
    // overlay appears.
    ShowMusicState(true);
    m_overlay.Show(true, Position().x, Position().y, size.cx, size.cy);
}

void Console::Hide()
{
    if (!IsValid())
        return;
    // A focus put aside stays saved for the next time the keys come here.
    m_focusAside = false;
    if (m_container.HasControlFocused())
        m_container.ChangeFocus(CQV_Container::kNoFocus, true, &m_savedFocus);
    // Runs while the overlay is still up, and also when Hide is called on a console already
    // hidden, so the handler must bear repeated calls.
    if (m_onHide)
        m_onHide();
    if (IsShown())
        m_overlay.Show(false);
}

void Console::PutFocusAside()
{
    if (m_container.HasControlFocused())
        m_focusAside = m_container.ChangeFocus(CQV_Container::kNoFocus, true, &m_savedFocus);
}

void Console::BringFocusBack()
{
    // The flag is cleared even if the console is hidden, so one PutFocusAside restores the focus
    // at most once.
    if (std::exchange(m_focusAside, false) && IsShown())
        m_container.ChangeFocus(m_savedFocus);
}

void Console::RestartCountdown()
{
    m_countdown.Start(g_PubUI.OSD.CONSOLE_HIDE_CD);
}

void Console::Tick(bool mayHide)
{
    if (!IsShown())
        return;
    m_frame.ScrollText();
    // A hide time of 0 keeps the console up until something else hides it. A finger on the screen
    // halts the countdown without restarting it.
    if (!mayHide || g_PubUI.OSD.CONSOLE_HIDE_CD == 0 || CQV_Gesture::IsTouchDown())
        return;
    m_countdown.Tick(g_AppConfig.UI_UPDATE_TIME);
    if (!m_countdown.Running())
        Hide();
}

MSG Console::InOverlay(MSG msg) const
{
    // With the overlay at (100, 370), a tap at (150, 400) becomes (50, 30). Only this copy
    // changes, so later handlers still get page coordinates.
    if (PUB_IsTouchMessage(msg))
        msg.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - Position());
    return msg;
}

bool Console::HandleFrameAndKeys(MSG& msg)
{
    if (PUB_IsUserMessage(msg))
        RestartCountdown();
    // The bar's own updates pass even while hidden, so that the title bar is current when the
    // console next shows.
    if (MSG shifted = InOverlay(msg);
        (IsShown() || msg.message == WM_PUB_TOPBAR_UPDATE) && m_frame.PreTranslateMessage(shifted))
        return true;
    if (!PUB_IsKeyMessage(msg))
        return false;
    const bool hasFocus = TakesKeyFocus() && IsShown() && m_container.HasControlFocused();
    // The order matters: a focused button row gets the key first, then the volume, and then the
    // general keys.
    return (hasFocus && m_container.HandleKeyMessage(msg)) || ChangeMusicVolume(msg) || HandleKey(msg);
}

bool Console::HandleKey(const MSG& msg)
{
    const bool released = msg.message == WM_KEYUP;
    if (msg.wParam == APP_KEY_LOCKED) {
        Show();
        return true;
    }
    if (msg.wParam == APP_KEY_ESC) {
        if (released && g_PubUI.OSD.HIDE_OSD_BY_ESC && IsShown())
            Hide();
        else
            PostMessage(m_window, WM_PUB_CLOSE_WND);
        return true;
    }
    // Not consumed: the key goes on to the caller unless it is also the menu key.
    if (released && msg.wParam == g_AppConfig.KEY_MAPPING.PLAY_KEY)
        Show();
    if (released && msg.wParam == g_AppConfig.KEY_MAPPING.POPMENU_KEY) {
        OnMenuKey();
        return true;
    }
    return false;
}

// Where the keys can reach the buttons, the menu key takes them there and back, and the menu is one of the buttons.
void Console::OnMenuKey()
{
    // Unless the menu is set to come with the console, the first press on a hidden console just
    // shows it.
    if (IsValid() && !IsShown() && !g_PubUI.OSD.POPMENU_WITH_OSD) {
        Show();
    } else if (!IsValid() || !TakesKeyFocus() || !m_container.HasControlFocusEnabled()) {
        PostMessage(m_window, WM_PUB_POP_MENU);
    } else if (m_container.HasControlFocused()) {
        m_container.ChangeFocus(CQV_Container::kNoFocus, true, &m_savedFocus);
    } else {
        // The saved button may no longer take the focus, in which case the next one that can is
        // sought.
        if (!m_container.ChangeFocus(m_savedFocus))
            m_container.MoveFocus(1);
        Show();
    }
}

// The container's notification is let through while hidden, since it can arrive after the console
// has gone.
bool Console::HandleButtons(MSG& msg)
{
    // Keys are the page's until a button has the focus.
    if (PUB_IsKeyMessage(msg) || (!IsShown() && msg.message != WM_EBK_CONSOLE_NOTIFY))
        return false;
    MSG shifted = InOverlay(msg);
    return m_container.PreTranslateMessage(shifted);
}

bool Console::HideOnTapOutside(const MSG& msg)
{
    // The button area is given in overlay coordinates, so the point is shifted before the
    // comparison.
    if (msg.message != WM_LBUTTONUP || !IsShown()
        || Layout().CONSOLE_RECT.ToRect().Contains(PointFromLParam(InOverlay(msg).lParam)))
        return false;
    Hide();
    return true;
}

void Console::EnableBookmarks(bool enable)
{
    for (const CONSOLE_BTN row : {CONSOLE_BTN_OPEN_BM, CONSOLE_BTN_SAVE_BM}) {
        if (m_buttons[row])
            m_buttons[row]->Disable(!enable, true);
    }
}

void Console::ShowMusicState(bool redraw)
{
    CQV_Button* button = m_buttons[CONSOLE_BTN_ADOPLY].get();
    if (!button)
        return;
    const WORD state = g_AppSharedData.BKPLAY_STATE;
    const UINT image = state == MEDIA_PLAYER_PLAYING ? IDB_EBK_MUSIC_PAUSE : IDB_EBK_MUSIC_PLAY;
    // Each picture's second form must have the id right after its first, as image + 1 is used for
    // the other two states.
    button->SetResource(image, image + 1, image + 1);
    button->Disable(state != MEDIA_PLAYER_PLAYING && state != MEDIA_PLAYER_PAUSED);
    if (redraw)
        m_container.Update(m_overlay.GetHDC());
}

void Console::ToggleBackgroundPlay()
{
    constexpr int kLooks = 10;
    constexpr DWORD kPauseMs = 100;

    const WORD before = g_AppSharedData.BKPLAY_STATE;
    CommandMusicPlayer(WM_PUB_BKGND_PLAY_TOGGLE);
    if (!HasButton(CONSOLE_BTN_ADOPLY))
        return;
    // The player changes the shared state in its own time. This waits for it at most 10 times 100
    // ms, about a second, blocking the caller, and then shows whatever state is there.
    for (int look = 0; look < kLooks && g_AppSharedData.BKPLAY_STATE == before; ++look)
        Sleep(kPauseMs);
    ShowMusicState(IsValid());
}

} // namespace qv::ebook
