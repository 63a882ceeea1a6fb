/*
 * Hosts the falling-blocks game: it paints the ground, creates the touch buttons, and turns timer
 * ticks, keys and menu choices into calls on the game object. Buttons and the pop-up menu send the
 * same window messages, so both lead to one handler per command. The timer drives the fall as well
 * as the repetition of a held key, with m_lastFall and m_held as the state between ticks. The
 * background has to be ready before the content is created, because the game and the buttons draw
 * from it.
 */
#include "games/block_drop/block_drop_dlg.h"

#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/app_config.h"
#include "core/controls/ctl.h"
#include "core/state/app_key.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "games/block_drop/images.h"
#include "games/common/game_buttons.h"
#include "games/common/game_screen.h"
#include "platform/graphics/text.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/window/window.h"

using namespace qv::blockdrop;

namespace {

constexpr UINT kFallTimer = 100;
// The pace at which the dialog looks whether a fall is due, not the speed of the fall, which comes
// from the engine's FallInterval. It also sets how fast a held key repeats, about ten moves a
// second.
constexpr UINT kFallPeriodMs = 100;

std::u16string Text(std::string_view key)
{
    return g_AppLangIni.ReadText("BLOCKDROP", key);
}

bool HasTouch()
{
    return g_AppConfig.SUPPORT_TOUCH != 0;
}

} // namespace

CQV_BlockDropDlg::CQV_BlockDropDlg(BLOCKDROP_UI& ui)
    : GameDialog({.name = "CQV_BlockDropDlg", .slideId = qv::kMainDialogId}, WM_BLOCKDROP_EXIT), m_ui(ui), m_game(ui)
{
    // Binds a message that takes effect with a wParam of 0; other notification codes from the same
    // button are dropped. The action gets the lParam alone.
    const auto command = [this](UINT message, auto action) {
        On(message, [action](WPARAM wParam, LPARAM lParam) {
            if (wParam == 0)
                action(lParam);
        });
    };
    command(WM_PUB_POP_MENU, [this](LPARAM point) { PopMenu(point); });
    command(WM_BLOCKDROP_START, [this](LPARAM) {
        m_game.NewGame(false);
        // Starts the waiting time afresh, so the first shape does not drop at once because of time
        // that passed before the game began.
        m_lastFall = PlayTime();
        Redraw();
    });
    command(WM_BLOCKDROP_PAUSE, [this](LPARAM) { m_game.TogglePause(true); });
    command(WM_BLOCKDROP_EVENT, [this](LPARAM event) {
        if (event == BLOCKDROP_EVT_GAME_OVER)
            m_game.ShowRecord();
    });
    command(WM_BLOCKDROP_LEVEL, [this](LPARAM) { EnterLevel(); });
    command(WM_BLOCKDROP_RECORD, [this](LPARAM) { m_game.ShowRecord(); });
    On(WM_BLOCKDROP_PAD, [this](WPARAM code, LPARAM key) {
        // The range is tested before the cast, since the key number comes in from a message and
        // becomes a Move directly.
        if ((code == CTL_NOTIFY_CLICK || code == CTL_NOTIFY_LONG_PRESS) && key >= 0 && key < 4)
            m_game.MoveBlock(static_cast<Move>(key), true);
    });
}

void CQV_BlockDropDlg::DrawBackground()
{
    const auto& look = m_ui.BLOCKDROP_WINDOW;
    // Painted into the shared background surface, from which the game later restores the fields it
    // repaints.
    qv::games::DrawGameBackground(m_bkgndDC, {.style = look.DLG_BKGND_STYLE,
                                              .bitmapFile = u"BlockDrop_Bkgnd.bmp",
                                              .jpegFile = u"BlockDrop_Bkgnd.jpg",
                                              .color = look.GAME_BK_CL,
                                              .imageRect = look.GAME_BK_RECT});
    // The caption of the next shape is part of the ground, as it never changes; it reads as the fields do.
    const HDC dc = m_bkgndDC.GetHdc();
    const QV_TXT_PARAM& fields = m_ui.BLOCKDROP.INFO_TXT_PARAM;
    const qv::TextPen pen(dc, fields.color, fields.fontSize);
    DrawText(dc, Text("NEXT"), look.NEXT_RECT.ToRect(), DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

bool CQV_BlockDropDlg::InitContent()
{
    if (!Step("InitBlockDrop", InitBlockDrop()) || !Step("InitButton", InitButton()))
        return false;
    // Starts after the game and its buttons exist, as the tick uses the game. The new game is not
    // drawn here; DrawContent does that with the window.
    SetTimer(kFallTimer, kFallPeriodMs);
    m_game.NewGame(false);
    m_lastFall = PlayTime();
    return true;
}

bool CQV_BlockDropDlg::InitBlockDrop()
{
    if (!m_game.Init(m_hWnd, m_bkgndDC, WM_BLOCKDROP_EVENT))
        return false;
    const auto& look = m_ui.BLOCKDROP_WINDOW;
    // Without touch, or with a key size of 0, the pad is left out and this still counts as
    // success. Its buttons then stay invalid, and Controls passes over them.
    if (!HasTouch() || look.KEY_SIZE.cx == 0 || look.KEY_SIZE.cy == 0)
        return true;
    // The index in these arrays is sent with the button's message and cast to Move, so rectangles
    // and pictures must both follow the numbering of that enum.
    const QV_RECT* rects[] = {&look.LEFT_RECT, &look.RIGHT_RECT, &look.UP_RECT, &look.DOWN_RECT};
    constexpr UINT kImages[] = {IDB_BLOCKDROP_LEFT, IDB_BLOCKDROP_RIGHT, IDB_BLOCKDROP_TURN, IDB_BLOCKDROP_DOWN};
    const auto [firstDelay, interval] = g_pCoreUI->GESTURE.LONGPRESS_SCROLL;
    for (std::size_t key = 0; key < m_pad.size(); ++key) {
        // The focused and pressed picture is the resource right after the normal one, so the
        // resource numbers have to stay in such pairs.
        const BUTTON_RES pictures{
            .module = g_hAppResDLL, .normal = kImages[key], .focused = kImages[key] + 1, .pressed = kImages[key] + 1};
        CQV_Button& button = m_pad[key];
        if (!button.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rects[key]->ToRect()}, &pictures))
            return false;
        button.AttachMessage(WM_BLOCKDROP_PAD, static_cast<LPARAM>(key));
        // Keys belong to the game: a pad button with the focus would change how HandleKey treats
        // the menu and exit keys.
        button.DisableFocus();
        // Turning does not repeat while the finger rests on the button; the three shifting moves
        // do.
        if (static_cast<Move>(key) != Move::Turn)
            button.SetTouchLongPressCount(firstDelay, interval);
    }
    return true;
}

// Buttons the layout leaves empty are skipped without an error. PopMenu then offers start and exit
// itself if their buttons are missing.
bool CQV_BlockDropDlg::InitButton()
{
    if (!HasTouch())
        return true;
    const auto& look = m_ui.BLOCKDROP_WINDOW;
    return qv::games::CreateCaptionButtons(
        m_hWnd, {.background = m_bkgndDC.GetHdc(), .section = "BLOCKDROP", .skipEmpty = true, .takesFocus = false},
        {{m_start, look.START_RECT, "START", WM_BLOCKDROP_START},
         {m_menu, look.MENU_RECT, "MENU", WM_PUB_POP_MENU},
         {m_exit, look.EXIT_RECT, "EXIT", WM_BLOCKDROP_EXIT}});
}

// Lists the buttons that were really created, for both drawing and touch handling.
qv::ControlList CQV_BlockDropDlg::Controls()
{
    qv::ControlList controls{};
    for (CQV_Button* control : {&m_pad[0], &m_pad[1], &m_pad[2], &m_pad[3], &m_start, &m_menu, &m_exit}) {
        if (control->IsValid())
            controls.push_back(control);
    }
    return controls;
}

void CQV_BlockDropDlg::DrawContent(HDC dc)
{
    // The game comes first because it paints the whole area; the buttons go on top of the finished
    // picture.
    m_game.DrawAll(dc);
    for (CQV_CtnControl* control : Controls())
        control->Update(dc);
}

// Does nothing while the game is paused or over, so a held key has no effect then either.
void CQV_BlockDropDlg::OnPlayTimer(UINT id)
{
    const BlockEngine& engine = m_game.Engine();
    if (id != kFallTimer || engine.IsOver() || engine.IsPaused())
        return;
    if (PlayTime() - m_lastFall > engine.FallInterval()) {
        m_game.Fall();
        // Read again after the fall, so the next interval counts from its end and a slow redraw
        // does not make falls follow each other without a pause.
        m_lastFall = PlayTime();
    }
    if (m_held)
        m_game.MoveBlock(*m_held, true);
}

void CQV_BlockDropDlg::OnCloseWnd(LPARAM lParam)
{
    KillTimer(kFallTimer);
    GameDialog::OnCloseWnd(lParam);
}

void CQV_BlockDropDlg::EnterLevel()
{
    // The entry is as long as the highest level written out: with 15 levels, two digits. When no
    // number comes back, the level stays as it was.
    const std::size_t digits = qv::Format(u"%d", m_ui.BLOCKDROP.MAX_GRADES).size();
    if (const auto chosen =
            qv::games::EnterNumber(Text("SEL_GRADE"), qv::Format(u"%d", m_game.Engine().Level()), digits, m_hWnd))
        m_game.SetLevel(*chosen);
}

// Offers what has no button, plus what fits the state: level and pause appear while a game is
// running, and the pause entry reads as continue during a pause.
void CQV_BlockDropDlg::PopMenu(LPARAM point)
{
    const BlockEngine& engine = m_game.Engine();
    CQV_PopMenuData menu;
    if (!m_start.IsValid())
        menu.AddItem(Text("START"), WM_BLOCKDROP_START);
    menu.AddItem(Text("RECORD"), WM_BLOCKDROP_RECORD);
    if (!engine.IsOver()) {
        menu.AddItem(Text("LEVEL"), WM_BLOCKDROP_LEVEL);
        menu.AddItem(Text(engine.IsPaused() ? "CONTINUE" : "PAUSE"), WM_BLOCKDROP_PAUSE);
    }
    if (!m_exit.IsValid())
        menu.AddItem(Text("EXIT"), WM_BLOCKDROP_EXIT);
    const POINT at = qv::games::GameMenuPosition(point, m_menu, GetClientRect().Width());
    const int chosen = CQV_PopMenuDlg::PopMenu(menu, &at, 0, m_hWnd);
    // A negative result means nothing was chosen. Otherwise it is the entry's message number,
    // which is posted to this window like a button's command.
    if (chosen >= 0)
        PostAfterErase(static_cast<UINT>(chosen));
}

// Returns true when the key is used up here. For a game key it merely notes what is being held and
// returns false, so that the game object still makes the first move itself.
bool CQV_BlockDropDlg::HandleKey(const MSG& msg)
{
    auto buttons = Buttons();
    std::erase_if(buttons, [](CQV_CtnControl* button) { return !button->IsValid(); });
    // With no button to take the focus (none on a device without touch screen, and the buttons of a touch
    // screen take none), the menu key opens the menu itself, and the exit key asks at once: no key stays
    // without effect.
    if (!qv::games::AnyTakesFocus(buttons)
        && (msg.wParam == g_AppConfig.KEY_MAPPING.POPMENU_KEY || msg.wParam == APP_KEY_ESC)) {
        // Ends the repetition, or the shape would go on moving without the key once the menu or
        // the question has come and gone.
        m_held.reset();
        // Both halves of the keystroke are consumed, but the message is posted for the press
        // alone, so one stroke opens one menu.
        if (qv::games::IsKeyPress(msg))
            PostMessage(msg.wParam == APP_KEY_ESC ? WM_BLOCKDROP_EXIT : WM_PUB_POP_MENU);
        return true;
    }
    if (qv::games::HandleButtonKeys(m_hWnd, msg, buttons, {.exitMessage = WM_BLOCKDROP_EXIT, .directions = false}))
        return true;
    const WPARAM key = msg.wParam;
    // A held key repeats its move from the timer until any other key message.
    const auto& game = m_ui.BLOCKDROP_WINDOW.GAME_KEY_LIST;
    // Cleared first, so a release ends the repetition and a new key replaces the old one. The turn
    // key is not among those noted below, so the timer does not repeat it.
    m_held.reset();
    if (msg.message == WM_KEYDOWN) {
        if (key == game[BLOCKDROP_UI::kDownKey])
            m_held = Move::Down;
        else if (key == game[BLOCKDROP_UI::kLeftKey])
            m_held = Move::Left;
        else if (key == game[BLOCKDROP_UI::kRightKey])
            m_held = Move::Right;
    }
    return false;
}

// Offers a message to the keys of the dialog, then to the touch buttons, then to the game. The
// order matters: HandleKey must see a key before the game does, because the game consumes its own
// keys and the held move would never be noted.
bool CQV_BlockDropDlg::HandleMessage(MSG& msg)
{
    if (PUB_IsKeyMessage(msg) && !m_presses.BeganHere(msg))
        return true;
    if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && HandleKey(msg))
        return true;
    if (HasTouch() && CQV_Button::BtnListPreTranslateMessage(Controls(), msg))
        return true;
    if (m_game.HandleKey(msg))
        return true;
    // A key that nobody wanted is still reported as handled, so it goes no further; other messages
    // are passed on.
    return PUB_IsKeyMessage(msg);
}
