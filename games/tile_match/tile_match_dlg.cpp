/*
 * Runs the game's window around the board: it builds the time bar, buttons and labels, then turns
 * window messages into calls on the board and the board's events into changes of the bar, the
 * buttons and the message boxes. Buttons and the pop-up menu carry command messages, whose
 * handlers the constructor registers. A timer drives the clock, and what the board reports comes
 * back through OnGameEvent. The current grade ties these together, as the bar's length, a restart
 * and the menu's marked line are taken from it.
 */
#include "games/tile_match/tile_match_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/pub_ui.h"
#include "core/controls/input.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/image.h"
#include "core/state/app_key.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "core/util/time_util.h"
#include "games/common/best_scores.h"
#include "games/common/best_scores_dlg.h"
#include "games/common/game_buttons.h"
#include "games/common/game_screen.h"
#include "games/tile_match/images.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"

using namespace qv::tilematch;

namespace {

constexpr UINT kClockTimer = 100;
constexpr std::size_t kMostFormatLength = 32;

std::u16string Text(std::string_view section, std::string_view key)
{
    return g_AppLangIni.ReadText(section, key);
}

/// A message's text and the bonus of the stage just cleared.
std::u16string WithBonus(std::string_view key, DWORD bonus)
{
    // Gives three lines: the message, the bonus caption and the number. A bonus of 42 ends the
    // text with "42" on its own line.
    return qv::Format(u"%s\r\n", Text("MESSAGE", key)) + qv::Format(u"%s\r\n%d", Text("MESSAGE", "ADD_SCORE"), bonus);
}

bool IsOkPress(const MSG& msg)
{
    // The message kind is tested first, because wParam holds a key only in a key message.
    return PUB_IsKeyMessage(msg) && qv::IsOkKey(msg.wParam) && qv::games::IsKeyPress(msg);
}

} // namespace

CQV_TileMatchDlg::CQV_TileMatchDlg(TILEMATCH_UI& ui)
    : GameDialog({.name = "CQV_TileMatchDlg", .slideId = qv::kMainDialogId}, WM_TILEMATCH_EXIT), m_ui(ui), m_Game(ui)
{
    const auto command = [this](UINT message, auto action) {
        // The action is copied into the handler, which runs long after this helper and its
        // argument are gone.
        On(message, [action](WPARAM wParam, LPARAM lParam) {
            // Commands act only with a zero wParam, so whoever posts one must pass 0 there; the
            // payload, such as a grade or a menu point, travels in lParam.
            if (wParam == 0)
                action(lParam);
        });
    };
    command(WM_TILEMATCH_TIP, [this](LPARAM) { m_Game.ShowTip(); });
    command(WM_TILEMATCH_SHUF, [this](LPARAM) { m_Game.ShuffleByUser(); });
    command(WM_PUB_POP_MENU, [this](LPARAM point) { PopMenu(point); });
    // A restart sets the current grade anew before the stage starts; if the grade is refused, the
    // running game is left alone.
    command(WM_TILEMATCH_RESTART, [this](LPARAM) {
        if (m_Game.SetGrade(m_grade))
            NewGame();
    });
    command(WM_TILEMATCH_PAUSE, [this](LPARAM) {
        // Both buttons go off whatever is left of their counts. Continuing goes through EnablePlay
        // instead, which turns on only those with a use left.
        m_shuffle.Disable(/*disable=*/true, /*redraw=*/true);
        m_tip.Disable(/*disable=*/true, /*redraw=*/true);
        m_Game.Pause();
    });
    command(WM_TILEMATCH_CONTINUE, [this](LPARAM) {
        // A posted message may arrive after the game has ended, and a finished game must not be
        // resumed.
        if (m_Game.Board().IsOver())
            return;
        EnablePlay(true);
        m_Game.Resume();
    });
    command(WM_TILEMATCH_GRADE, [this](LPARAM grade) {
        // The sign is tested before the cast, as -1 would turn into a huge DWORD. SetGrade comes
        // last, so it sees only grades below GRADE_NUMBER, and m_grade changes only once the board
        // has accepted the new one.
        if (grade < 0 || static_cast<DWORD>(grade) >= m_ui.GAME.GRADE_NUMBER
            || !m_Game.SetGrade(static_cast<DWORD>(grade)))
            return;
        m_grade = static_cast<DWORD>(grade);
        // The total must be set before the position, which SetTimeBar cuts to the total: going
        // from a grade of 300 to one of 600, the bar would otherwise stop at 300.
        m_timeBar.SetTotalStep(GradeTime());
        SetTimeBar(GradeTime(), true);
        NewGame();
    });
    command(WM_TILEMATCH_BEST_SCORE, [this](LPARAM) { ShowBestScores(); });
    On(WM_TILEMATCH_EVENT, [this](WPARAM event) { OnGameEvent(event); });
}

void CQV_TileMatchDlg::DrawBackground()
{
    const auto& look = m_ui.TILEMATCH;
    qv::games::DrawGameBackground(m_bkgndDC, {.style = look.DLG_BKGND_STYLE,
                                              .bitmapFile = u"TileMatch_Bkgnd.bmp",
                                              .jpegFile = u"TileMatch_Bkgnd.jpg",
                                              .color = look.GAME_BK_CL,
                                              .imageRect = look.GAME_BK_RECT});
}

bool CQV_TileMatchDlg::InitContent()
{
    // The chain stops at the first step that fails, so the timer and the first stage start only
    // when the board, the bar and the buttons all exist.
    if (!Step("m_Game.Init", m_Game.Init(m_hWnd, m_bkgndDC, WM_TILEMATCH_EVENT, m_grade))
        || !Step("InitTimeBar", InitTimeBar()) || !Step("InitButton", InitButton())
        || !Step("InitInterFace", InitInterFace()))
        return false;
    SetTimer(kClockTimer, qv::tilematch::GameClock::kPeriodMs);
    EnablePlay(true);
    m_Game.StartStage(false);
    return true;
}

bool CQV_TileMatchDlg::InitTimeBar()
{
    // The time left fills the track up to the thumb, so that a fresh stage shows a full bar.
    const PRGBAR_ADVPM look{.module = g_hAppResDLL, .fill = IDB_TILEMATCH_TIME_FILL};
    if (!m_timeBar.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = m_ui.TILEMATCH.TIME_RECT.ToRect()}, &look))
        return false;
    m_timeBar.SetResource(g_hAppResDLL, IDB_TILEMATCH_TIME_TRACK, IDB_TILEMATCH_TIME_THUMB);
    m_timeBar.DisableFocus();
    m_timeBar.SetTotalStep(GradeTime());
    m_timeBar.SetCurStep(GradeTime());
    return true;
}

bool CQV_TileMatchDlg::InitButton()
{
    const auto& look = m_ui.TILEMATCH;
    if (!qv::games::CreateCaptionButtons(m_hWnd, {.background = m_bkgndDC.GetHdc(), .section = "TILEMATCH"},
                                         {{m_tip, look.TIP_BTN_RECT, "TIP", WM_TILEMATCH_TIP},
                                          {m_shuffle, look.SHUF_BTN_RECT, "SHUF", WM_TILEMATCH_SHUF},
                                          {m_menu, look.MENU_BTN_RECT, "MENU", WM_PUB_POP_MENU},
                                          {m_exit, look.EXIT_BTN_RECT, "EXIT", WM_TILEMATCH_EXIT}}))
        return false;
    // The new game's button stands on the board, which is drawn under it: it keeps no focus of its own,
    // as OK starts the new game too.
    if (!qv::games::CreateCaptionButtons(
            m_hWnd, {.background = m_bkgndDC.GetHdc(), .section = "TILEMATCH", .skipEmpty = true, .takesFocus = false},
            {{m_newGame, look.NEW_GAME_RECT, "NEW_GAME", WM_TILEMATCH_RESTART}}))
        return false;
    // Stays hidden during play: EndGame shows it and NewGame hides it again.
    m_newGame.Hide(/*hide=*/true);
    return true;
}

bool CQV_TileMatchDlg::InitInterFace()
{
    const auto& game = m_ui.GAME;
    const HDC dc = m_bkgndDC.GetHdc();
    // The labels are drawn once, into the background picture rather than the window, so whatever
    // later copies that background brings them along.
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(m_ui.TILEMATCH.TXT_FSIZE[TILEMATCH_UI::kInfoFont]));
    SetTextColor(dc, m_ui.TILEMATCH.TXT_CL);
    SetBkMode(dc, TRANSPARENT);
    // The first entry spells out std::pair to give the list its element type; the braced entries
    // after it rely on that.
    for (const auto& [rect, key] : {std::pair{game.INFO_GRADE_RECT, "INFO_GRADE"},
                                    {game.INFO_LEVEL_RECT, "INFO_LEVEL"},
                                    {game.INFO_TIP_RECT, "INFO_TIP"},
                                    {game.INFO_SHUF_RECT, "INFO_SHUF"},
                                    {game.INFO_SCORE_RECT, "INFO_SCORE"}})
        DrawText(dc, Text("TILEMATCH", key), rect.ToRect(), DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    return true;
}

void CQV_TileMatchDlg::DrawContent(HDC dc)
{
    m_timeBar.Update(dc);
    DrawTimeLeft(dc);
    for (CQV_CtnControl* button : Buttons())
        button->Update(dc);
    // The board is painted after the four buttons but before the new game's button, which is not
    // part of Buttons() and so needs its own update.
    m_Game.DrawAll(dc);
    if (m_newGame.IsValid())
        m_newGame.Update(dc);
}

void CQV_TileMatchDlg::OnPlayTimer(UINT id)
{
    // Returning before m_clock.Tick() is what holds the clock in a pause: no play time is counted
    // while the board is paused.
    if (id != kClockTimer || m_Game.Board().IsPaused())
        return;
    if (m_clock.Tick())
        m_Game.Tick();
}

void CQV_TileMatchDlg::OnCloseWnd(LPARAM lParam)
{
    KillTimer(kClockTimer);
    GameDialog::OnCloseWnd(lParam);
}

void CQV_TileMatchDlg::EnablePlay(bool enable)
{
    // A hint or a shuffle is offered only while the game has one left.
    m_tip.Disable(!enable || m_Game.Board().TipsLeft() == 0, true);
    m_shuffle.Disable(!enable || m_Game.Board().ShufflesLeft() == 0, true);
}

void CQV_TileMatchDlg::NewGame()
{
    if (m_newGame.IsValid())
        m_newGame.Hide(/*hide=*/true);
    EnablePlay(true);
    m_Game.StartStage(true);
}

void CQV_TileMatchDlg::EndGame(const std::u16string& message)
{
    // The game is ended first, since this enters the score and tells whether it was kept, which
    // decides the text and icon of the box.
    const bool kept = m_Game.GameOver();
    EnablePlay(false);
    // Shown before the box opens, because MessageBox returns only after the player has answered
    // it.
    if (m_newGame.IsValid())
        m_newGame.Hide(/*hide=*/false, /*redraw=*/true);
    // A score that the storage did not keep is told in the same box, which leaves the board in sight.
    const std::u16string told = message + u"\r\n" + m_Game.ScoreLine();
    CQV_MsgBoxDlg::MessageBox(kept ? told : told + u"\r\n" + Text("MESSAGE", "SCORE_NOT_SAVED"),
                              kept ? MSGBOX_OK : MSGBOX_OK | MSGBOX_ICON_ERROR, m_hWnd);
}

void CQV_TileMatchDlg::SetTimeBar(DWORD position, bool redraw)
{
    // A position above the total is cut to it: 320 on a bar of 300 shows 300.
    m_timeBar.SetCurStep(std::min(position, m_timeBar.GetTotalStep()));
    if (redraw) {
        m_timeBar.Update();
        // The time in words lies beside the bar, outside the control, so updating the bar does not
        // repaint it.
        const qv::WindowDC dc(m_hWnd);
        DrawTimeLeft(dc);
    }
}

void CQV_TileMatchDlg::DrawTimeLeft(HDC dc) const
{
    // Right of the bar, the time left in words, written as the players' time bars write a time under an hour.
    constexpr LONG kWidth = 64, kOverhang = 8;
    constexpr DWORD kSecondsPerHour = 3600;
    const RECT bar = m_ui.TILEMATCH.TIME_RECT.ToRect();
    const RECT at{bar.right, bar.top - kOverhang, bar.right + kWidth, bar.bottom + kOverhang};
    // The background is copied over the old text first; with a transparent text mode, the new
    // digits would otherwise be drawn on top of the old ones.
    BitBlt(dc, at.left, at.top, at.Width(), at.Height(), m_bkgndDC.GetHdc(), at.left, at.top);
    const DWORD left = m_timeBar.GetCurStep();
    const std::u16string time = CQV_Time::ConvertSecondsToHHMMSS(left, HHMMSS_UNPADDED);
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(m_ui.TILEMATCH.TXT_FSIZE[TILEMATCH_UI::kInfoFont]));
    SetTextColor(dc, m_ui.TILEMATCH.TXT_CL);
    SetBkMode(dc, TRANSPARENT);
    // Under an hour, all up to the first colon is dropped: 754 seconds keep only the 12 minutes
    // and 34 seconds. Without a colon, find gives npos, npos + 1 wraps to 0 and the whole text
    // stays.
    DrawText(dc, left < kSecondsPerHour ? time.substr(time.find(u':') + 1) : time, at,
             DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CQV_TileMatchDlg::OnGameEvent(WPARAM event)
{
    const TileBoard& board = m_Game.Board();
    switch (event) {
    case TILEMATCH_EVT_GAME_OVER:
        // Events are posted, so one may arrive when the game is already over; the test keeps the
        // score from being entered and the box shown twice.
        if (!board.IsOver())
            EndGame(Text("MESSAGE", "GAME_OVER"));
        break;
    case TILEMATCH_EVT_NEXT:
        // The time left is the bonus shown, so it is read before the next stage starts.
        if (CQV_MsgBoxDlg::MessageBox(WithBonus("NEXT", board.TimeLeft()), MSGBOX_OK, m_hWnd) == IDOK) {
            SetTimeBar(GradeTime(), true);
            m_Game.StartStage(true);
        }
        break;
    case TILEMATCH_EVT_PASS_ALL:
        EndGame(WithBonus("PASS_ALL", board.TimeLeft()));
        break;
    case TILEMATCH_EVT_TIME:
        SetTimeBar(board.TimeLeft(), true);
        break;
    case TILEMATCH_EVT_TIP_EMPTY:
    case TILEMATCH_EVT_TIP_AVAIL:
        // One case serves both events: the comparison is true for the empty one, which disables
        // the button, and false for the other, which enables it.
        m_tip.Disable(event == TILEMATCH_EVT_TIP_EMPTY, true);
        break;
    case TILEMATCH_EVT_SHUF_EMPTY:
    case TILEMATCH_EVT_SHUF_AVAIL:
        m_shuffle.Disable(event == TILEMATCH_EVT_SHUF_EMPTY, true);
        break;
    default:
        break;
    }
}

void CQV_TileMatchDlg::ShowBestScores()
{
    const std::size_t places = m_ui.TILEMATCH.SCORE_NUMBER;
    const auto scores = qv::games::ReadBestScores({CQV_TileMatchData::ScorePath(), "SCORE", "SCORES"}, places);
    std::u16string format = Text("TILEMATCH", "SCORE_FORMAT");
    // A longer format from the language file is cut to 32 characters; a shorter one is kept whole.
    format.resize(std::min(format.size(), kMostFormatLength));
    qv::games::BestScoresDlg::Show(Text("POP_MENU", "BEST_SCORE"), qv::games::BestScoresDlg::Lines(format, scores),
                                   m_hWnd);
}

void CQV_TileMatchDlg::PopMenu(LPARAM point)
{
    const TileBoard& board = m_Game.Board();
    // The main menu is given this submenu's address, so it must live until the choice has been
    // read back from it.
    CQV_PopMenuData grades;
    for (DWORD grade = 0; grade < m_ui.GAME.GRADE_NUMBER; ++grade)
        grades.AddItem(Text("POP_MENU", qv::Format("GRADE%d", grade)), WM_TILEMATCH_GRADE);
    grades.SetFocusItem(static_cast<int>(m_grade), true);

    CQV_PopMenuData menu;
    menu.AddItem(Text("POP_MENU", "GRADE"), 0, &grades);
    menu.AddItem(Text("POP_MENU", "RESTART"), WM_TILEMATCH_RESTART);
    menu.AddItem(Text("POP_MENU", "BEST_SCORE"), WM_TILEMATCH_BEST_SCORE);
    if (!board.IsOver()) {
        if (board.IsPaused())
            menu.AddItem(Text("POP_MENU", "CONTINUE"), WM_TILEMATCH_CONTINUE);
        else
            menu.AddItem(Text("POP_MENU", "PAUSE"), WM_TILEMATCH_PAUSE);
    }
    if (!m_exit.IsValid())
        menu.AddItem(Text("POP_MENU", "EXIT"), WM_TILEMATCH_EXIT);

    const POINT at = qv::games::GameMenuPosition(point, m_menu, GetClientRect().Width());
    const int chosen = CQV_PopMenuDlg::PopMenu(menu, &at, 0, m_hWnd);
    if (chosen < 0)
        return;
    // Every grade line posts the same message, so the grade itself comes from the submenu's
    // focused line: the third line, GRADE2, gives 2. Other commands carry 0.
    const LPARAM value = chosen == WM_TILEMATCH_GRADE ? grades.GetFocusedItemID() : 0;
    PostAfterErase(static_cast<UINT>(chosen), 0, value);
}

bool CQV_TileMatchDlg::HandleMessage(MSG& msg)
{
    // A key whose press did not begin in this window is swallowed, such as the release of an OK
    // that closed a box.
    if (PUB_IsKeyMessage(msg) && !m_presses.BeganHere(msg))
        return true;
    // Once the game is over, OK on the board starts a new one, as the button there does.
    if (m_Game.Board().IsOver() && CQV_Button::BtnListGetFocID(Buttons()) < 0 && IsOkPress(msg)) {
        // Reached only while no button has the focus, so that OK on a focused button still presses
        // that button.
        PostMessage(WM_TILEMATCH_RESTART);
        return true;
    }
    if (m_newGame.IsValid() && qv::games::HandleButtonTouch({&m_newGame}, msg))
        return true;
    // Whatever is left goes to the buttons and the board; the board is offered keys only while its
    // cursor is on a cell, that is, not 0.
    return qv::games::HandleButtonGame(
        m_hWnd, msg, Buttons(), {.exitMessage = WM_TILEMATCH_EXIT, .boardTakesKeys = m_Game.Board().Cursor() != 0},
        [this](const MSG& input) { return m_Game.HandleInput(input); });
}
