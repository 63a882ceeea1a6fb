/*
 * Runs the game's window. The constructor ties each command message to its action, and the
 * buttons, the menu and the keys only send those messages, so an action is written once. A change
 * of stage loads without drawing, then LayField grows the tiles and lays the walls for the new
 * cell size, and only then is the window redrawn. Input passes through HandleMessage in a fixed
 * order: the dialog's keys, the buttons, then the board.
 */
#include "games/box/box_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/app_config.h"
#include "core/graphics/image.h"
#include "core/state/app_key.h"
#include "core/state/messages.h"
#include "games/box/images.h"
#include "games/common/game_buttons.h"
#include "games/common/game_screen.h"
#include "platform/graphics/drawing.h"

namespace {

// One tile for each cell code, 0 to 7; a further code needs a further tile in the image.
constexpr int kTiles = 8;
constexpr std::size_t kStageDigits = 3;

std::u16string Text(std::string_view key)
{
    return g_AppLangIni.ReadText("BOX", key);
}

bool HasTouch()
{
    return g_AppConfig.SUPPORT_TOUCH != 0;
}

} // namespace

CQV_BoxDlg::CQV_BoxDlg(const BOX_UI& ui)
    : GameDialog({.name = "CQV_BoxDlg", .slideId = qv::kMainDialogId}, WM_BOX_EXIT), m_ui(ui), m_Box(ui)
{
    const auto command = [this](UINT message, auto action) {
        // The action runs only when wParam is 0; with any other value the message has no effect.
        On(message, [action](WPARAM wParam, LPARAM lParam) {
            if (wParam == 0)
                action(lParam);
        });
    };
    // Each stage that comes lays the field anew for its size of cell, and is then drawn whole.
    command(WM_BOX_START_STAGE, [this](LPARAM stage) {
        // Zero or less stands for the stage at hand, so entering 0 in ChooseStage starts it again.
        const DWORD number = stage > 0 ? static_cast<DWORD>(stage) : m_Box.Board().Number();
        if (m_Box.StartGame(number, /*draw=*/false))
            ShowStage();
        else
            Tell("NO_MAP");
    });
    // No ShowStage is needed: the cell size is unchanged and the board draws the cells it puts
    // back.
    command(WM_BOX_UNDO, [this](LPARAM) { m_Box.Undo(); });
    command(WM_BOX_PREV_STAGE, [this](LPARAM) {
        if (m_Box.ChangeStage(CQV_BoxData::Stage::Previous, /*draw=*/false))
            ShowStage();
        else
            Tell("FIRST_MAP");
    });
    command(WM_BOX_NEXT_STAGE, [this](LPARAM) {
        if (m_Box.ChangeStage(CQV_BoxData::Stage::Next, /*draw=*/false))
            ShowStage();
        else
            Tell("LAST_MAP");
    });
    command(WM_BOX_SEL_STAGE, [this](LPARAM) { ChooseStage(); });
    command(WM_PUB_POP_MENU, [this](LPARAM point) { PopMenu(point); });
    command(WM_BOX_GAME_EVENT, [this](LPARAM event) {
        if (event == BOX_EVT_NO_STAGE) {
            Tell("NO_MAP");
        } else if (event == BOX_EVT_SOLVED) {
            // Loaded before anything is said, since the load itself tells whether a next stage
            // exists. When it fails, the solved stage remains.
            if (m_Box.ChangeStage(CQV_BoxData::Stage::Next, /*draw=*/false)) {
                Tell("GOTO_NEXT");
                ShowStage();
            } else {
                Tell("PASS_ALL");
            }
        }
    });
}

void CQV_BoxDlg::Tell(std::string_view key)
{
    CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", key, MSGBOX_OK, m_hWnd);
}

// Makes the strip for one cell size and keeps it while the size stays the same: cells of 16 by 16
// give a strip of 128 by 16.
bool CQV_BoxDlg::CreateTiles(SIZE unit)
{
    // LayField divides by these sizes and steps by them, so a zero must stop here.
    if (unit.cx <= 0 || unit.cy <= 0)
        return false;
    if (m_hResDC.GetHdc() && m_hResDC.GetWidth() == kTiles * unit.cx && m_hResDC.GetHeight() == unit.cy)
        return true;
    if (!m_hResDC.Create(kTiles * unit.cx, unit.cy, "CQV_BoxDlg::CreateBkgndHDC:m_hResDC"))
        return false;
    // Each tile is grown on its own, so that none takes a trace of its neighbours in the strip.
    const SIZE strip = CQV_Image::GetImageSize(IDB_BOX_TILES, g_hAppResDLL);
    // The source tiles share the image's width equally: an image 256 wide has tiles of 32.
    const LONG drawn = strip.cx / kTiles;
    for (LONG tile = 0; tile < kTiles; ++tile) {
        const RECT from = RECT::At(tile * drawn, 0, drawn, strip.cy);
        if (!CQV_Image::LoadImageFromRes(m_hResDC.GetHdc(), IDB_BOX_TILES,
                                         RECT::At(tile * unit.cx, 0, unit.cx, unit.cy), g_hAppResDLL, &from))
            return false;
    }
    return true;
}

void CQV_BoxDlg::DrawBackground()
{
    LayField();
}

void CQV_BoxDlg::LayField()
{
    // Walls all over, in the stage's size of cell and in line with its corner, so that the stage's own
    // walls join the masonry round it; the stage covers them where it has floor.
    const SIZE unit = m_Box.CellSize();
    if (!CreateTiles(unit))
        return;
    const POINT corner = m_Box.StageCorner();
    // The corner can lie off the screen, where a large room's outer walls do.
    const auto first = [](LONG at, LONG step) {
        // Finds the last grid line at or before 0. The remainder of a negative number is negative
        // in C++, hence the second step: -20 with cells of 16 gives 12 and so -4, which is one
        // cell on from -20. A corner at 40 gives 8 and so -8.
        const LONG within = (at % step + step) % step;
        return within == 0 ? 0 : within - step;
    };
    // Covers the whole background, so no walls of the previous cell size are left.
    for (LONG y = first(corner.y, unit.cy); y < m_bkgndDC.GetHeight(); y += unit.cy) {
        for (LONG x = first(corner.x, unit.cx); x < m_bkgndDC.GetWidth(); x += unit.cx)
            BitBlt(m_bkgndDC.GetHdc(), x, y, unit.cx, unit.cy, m_hResDC.GetHdc(), qv::box::BOX_WALL * unit.cx, 0);
    }
}

void CQV_BoxDlg::ShowStage()
{
    // Must precede the redraw, which copies from the tiles and the background laid here.
    LayField();
    Redraw();
}

bool CQV_BoxDlg::InitContent()
{
    // The steps run in this order and stop at the first failure. Init refuses a background or tile
    // surface that is not valid yet, so both must exist by now, and StartGame needs the text Init
    // reads.
    if (!Step("InitBox", m_Box.Init(m_hWnd, m_bkgndDC, m_hResDC, WM_BOX_GAME_EVENT))
        || !Step("InitButton", InitButton()) || !Step("m_Box.StartGame", m_Box.StartGame(1, false)))
        return false;
    // The cell size depends on the stage, so the field is laid again once the first one is loaded.
    LayField();
    return true;
}

bool CQV_BoxDlg::InitButton()
{
    // Having no buttons is no failure: PopMenu then offers what they would have done.
    if (!HasTouch())
        return true;
    return qv::games::CreateCaptionButtons(
        m_hWnd, {.background = m_bkgndDC.GetHdc(), .section = "BOX", .skipEmpty = true, .takesFocus = false},
        {{m_restart, m_ui.START_RECT, "RESTART", WM_BOX_START_STAGE},
         {m_menu, m_ui.MENU_RECT, "MENU", WM_PUB_POP_MENU},
         {m_exit, m_ui.EXIT_RECT, "EXIT", WM_BOX_EXIT}});
}

// Leaves out buttons that were not created, so a focus index is valid only for a list built in the
// same way.
qv::ControlList CQV_BoxDlg::Buttons()
{
    qv::ControlList buttons{};
    for (CQV_Button* button : {&m_restart, &m_menu, &m_exit}) {
        if (button->IsValid())
            buttons.push_back(button);
    }
    return buttons;
}

void CQV_BoxDlg::DrawContent(HDC dc)
{
    // The board goes first, so that buttons lying over it stay visible.
    m_Box.DrawBoard(dc, m_ui.GAME_RECT.Pos());
    for (CQV_CtnControl* button : Buttons())
        button->Update(dc);
    m_Box.DrawStageText(dc);
}

void CQV_BoxDlg::ChooseStage()
{
    // Nothing is posted when no number comes back, and the stage goes on.
    if (const auto stage = qv::games::EnterNumber(Text("SEL_GRADE"), u"0", kStageDigits, m_hWnd))
        PostAfterErase(WM_BOX_START_STAGE, 0, *stage);
}

void CQV_BoxDlg::PopMenu(LPARAM point)
{
    CQV_PopMenuData menu;
    // Restart and exit are listed only where their buttons are missing.
    if (!m_restart.IsValid())
        menu.AddItem(Text("RESTART"), WM_BOX_START_STAGE);
    menu.AddItem(Text("PREVIOUS"), WM_BOX_PREV_STAGE);
    menu.AddItem(Text("NEXT"), WM_BOX_NEXT_STAGE);
    menu.AddItem(Text("SEL_GRADE"), WM_BOX_SEL_STAGE);
    // Offered only while the board has a push to take back.
    if (m_Box.Board().Pushes() != 0)
        menu.AddItem(Text("UNDO"), WM_BOX_UNDO);
    if (!m_exit.IsValid())
        menu.AddItem(Text("EXIT"), WM_BOX_EXIT);
    const POINT at = qv::games::GameMenuPosition(point, m_menu, GetClientRect().Width());
    const int chosen = CQV_PopMenuDlg::PopMenu(menu, &at, 0, m_hWnd);
    // The choice is the message given with the item; a negative value means nothing was chosen.
    if (chosen >= 0)
        PostAfterErase(static_cast<UINT>(chosen));
}

// Acts on the half of a keystroke that IsKeyPress accepts, but returns true for both halves, so
// the other half does not reach the buttons or the board.
bool CQV_BoxDlg::HandleKey(const MSG& msg)
{
    const auto& keys = g_AppConfig.KEY_MAPPING;
    const bool hasPlayKey = keys.PLAY_KEY != APP_KEY_NONE;
    const bool press = qv::games::IsKeyPress(msg);
    const auto buttons = Buttons();
    const int focus = CQV_Button::BtnListGetFocID(buttons);
    // The buttons take the focus only where they can; where none can, the keys act at once.
    const bool focusable = HasTouch() && qv::games::AnyTakesFocus(buttons);
    if (msg.wParam == APP_KEY_ESC) {
        // Without a play key, escape moves the focus onto the buttons and off again. In the other
        // cases it leaves the game.
        if (!hasPlayKey && focusable) {
            if (press && focus < 0)
                CQV_Button::BtnListMoveFocus(buttons, /*forward=*/true);
            else if (press)
                buttons[focus]->Focused(/*focus=*/false, /*redraw=*/true);
        } else if (press) {
            PostMessage(WM_BOX_EXIT);
        }
        return true;
    }
    if (msg.wParam != keys.POPMENU_KEY)
        return false;
    if (!focusable) {
        if (press)
            PostMessage(WM_PUB_POP_MENU);
        return true;
    }
    // The menu key takes the focus off a button and, where there is no play key, also sends that
    // button's command.
    if (focus >= 0) {
        if (press) {
            buttons[focus]->Focused(/*focus=*/false, /*redraw=*/true);
            if (!hasPlayKey)
                PostMessage(buttons[focus]->GetMessageID());
        }
        return true;
    }
    // Reached only with no button focused: the key then brings the focus to the buttons, and the
    // next press takes it away through the branch above.
    if (hasPlayKey) {
        if (press)
            CQV_Button::BtnListMoveFocus(buttons, /*forward=*/true, /*wrap=*/true);
        return true;
    }
    // With no play key and no focus the menu key is not used here and goes on to the buttons.
    return false;
}

bool CQV_BoxDlg::HandleMessage(MSG& msg)
{
    // Dropped before any handler sees it, so that a keystroke not begun in this window cannot act
    // here.
    if (PUB_IsKeyMessage(msg) && !m_presses.BeganHere(msg))
        return true;
    if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && HandleKey(msg))
        return true;
    // Asked before the board, so a tap that a button takes does not also move the player.
    if (HasTouch() && CQV_Button::BtnListPreTranslateMessage(Buttons(), msg))
        return true;
    if (m_Box.HandleInput(msg))
        return true;
    // Key messages that nobody used still count as handled; other messages are passed on.
    return PUB_IsKeyMessage(msg);
}
