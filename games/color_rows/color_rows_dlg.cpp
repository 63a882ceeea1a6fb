/*
 * Ties the colour-rows board to its window: button presses, the end of a game and the wish to
 * leave arrive as messages, answered by the handlers that the constructor sets up. DrawBackground
 * paints m_bkgndDC, and InitContent hands that same surface to the buttons and to m_Game before it
 * deals the first game. HandleMessage passes input to the buttons or the board, then settles which
 * of them shows the mark of where the keys act. Boxes open through WithBoxInFront, which keeps
 * that mark off the board meanwhile.
 */
#include "games/color_rows/color_rows_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/image.h"
#include "games/color_rows/images.h"
#include "games/color_rows/score_dlg.h"
#include "games/common/game_buttons.h"
#include "games/common/game_screen.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
#include "platform/text/format.h"

namespace {

// The timer's id, not its period, which is the layout's TIME_OUT.
constexpr UINT kBlinkTimer = 100;

} // namespace

// `ui` is kept by reference here and in m_Game, so the caller must keep it alive as long as the
// dialog.
CQV_ColorRowsDlg::CQV_ColorRowsDlg(const COLORROWS_UI& ui)
    : GameDialog({.name = "CQV_ColorRowsDlg", .slideId = qv::kMainDialogId}, WM_COLORROWS_EXIT), m_ui(ui), m_Game(ui)
{
    On(WM_COLORROWS_START, [this](WPARAM wParam) {
        if (wParam == 0)
            m_Game.StartGame(true);
    });
    On(WM_COLORROWS_GAME_OVER, [this](WPARAM wParam) {
        // wParam names the event: a value other than COLORROWS_EVT_GAME_OVER ends here, before the
        // score file is touched.
        if (wParam != COLORROWS_EVT_GAME_OVER)
            return;
        const DWORD score = m_Game.Board().Score();
        // Entered before the box opens, since the box's text and icon depend on whether the score
        // was kept.
        const bool kept = CQV_ScoreDlg::EnterScore(m_ui, score);
        // The full board stays in sight behind the box that says so, and that the storage did not keep the
        // score; then the best scores follow, as the file holds them.
        const auto text = [](std::string_view key) { return g_AppLangIni.ReadText("COLORROWS", key); };
        const std::u16string told =
            text("GAME_OVER") + u"\r\n" + CQV_FileManage::GetCaptionedText(text("SCORE"), qv::Format(u"%d", score));
        WithBoxInFront([&] {
            CQV_MsgBoxDlg::MessageBox(kept ? told : told + u"\r\n" + text("SCORE_NOT_SAVED"),
                                      kept ? MSGBOX_OK : MSGBOX_OK | MSGBOX_ICON_ERROR, m_hWnd);
        });
        // Posted, not shown from here, so that the list opens through the same handler as for the
        // RECORD button, after this one has returned.
        PostMessage(WM_COLORROWS_SCORE_LIST);
    });
    On(WM_COLORROWS_SCORE_LIST, [this](WPARAM wParam) {
        if (wParam == 0)
            WithBoxInFront([this] { CQV_ScoreDlg::Show(m_ui, m_hWnd); });
    });
    On(WM_COLORROWS_EXIT, [this](WPARAM wParam) {
        if (wParam == 0)
            WithBoxInFront([this] { ConfirmExit(); });
    });
}

void CQV_ColorRowsDlg::WithBoxInFront(const std::function<void()>& show)
{
    // The box takes the keys, and with them the one mark of where they act: the board's cursor goes
    // while it is up.
    m_Game.HideCursor();
    // Must not return before its box has closed, or the cursor would come back while the box is
    // still up.
    show();
    // A negative id means that no button has the focus; with one focused the cursor stays hidden,
    // so that two marks do not show at once.
    if (CQV_Button::BtnListGetFocID(Buttons()) < 0)
        m_Game.ReturnCursor();
}

void CQV_ColorRowsDlg::DrawBackground()
{
    const auto& look = m_ui.COLOR_ROWS;
    qv::games::DrawGameBackground(m_bkgndDC, {.style = look.DLG_BKGND_STYLE,
                                              .bitmapFile = u"ColorRows_Bkgnd.bmp",
                                              .jpegFile = u"ColorRows_Bkgnd.jpg",
                                              .color = look.GAME_BK_CL,
                                              .imageRect = {}});
    constexpr BYTE kJpegFile = 1;
    // Styles 0 and 1 keep what DrawGameBackground made; for another value, 2 for instance, the
    // panels and the medal title are painted over it.
    if (look.DLG_BKGND_STYLE == 0 || look.DLG_BKGND_STYLE == kJpegFile)
        return;
    const HDC dc = m_bkgndDC.GetHdc();
    CQV_Image::FillImageFromRes(dc, IDB_COLORROWS_BKGND, look.GAME_BK_RECT.ToRect(), g_hAppResDLL);
    CQV_Image::FillImageFromRes(dc, IDB_COLORROWS_NUMBER_BKGND, look.LEFT_RECT.ToRect(), g_hAppResDLL);
    CQV_Image::FillImageFromRes(dc, IDB_COLORROWS_NUMBER_BKGND, look.SCORE_RECT.ToRect(), g_hAppResDLL);
    CQV_Image::FillImageFromRes(dc, IDB_COLORROWS_PREVIEW_BKGND, look.PREVIEW_RECT.ToRect(), g_hAppResDLL);
    // The rows of rings fill with medals as lines are cleared: their case says so.
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(look.MEDAL_TITLE_PARAM.fontSize));
    SetTextColor(dc, look.MEDAL_TITLE_PARAM.color);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, g_AppLangIni.ReadText("COLORROWS", "MEDALS"), look.MEDAL_TITLE_RECT.ToRect(),
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

bool CQV_ColorRowsDlg::InitContent()
{
    // A failed step skips those after it: without its buttons the game is not set up, and without
    // the game no blink timer starts.
    if (!Step("InitButton", InitButton())
        || !Step("m_Game.Init", m_Game.Init(m_hWnd, m_bkgndDC, WM_COLORROWS_GAME_OVER)))
        return false;
    SetTimer(kBlinkTimer, m_ui.COLOR_ROWS.TIME_OUT);
    // Deals without drawing, as DrawContent paints the board through DrawAll; the start button
    // passes true because the board is by then on the screen.
    m_Game.StartGame(false);
    return true;
}

bool CQV_ColorRowsDlg::InitButton()
{
    const auto& look = m_ui.COLOR_ROWS;
    return qv::games::CreateCaptionButtons(m_hWnd, {.background = m_bkgndDC.GetHdc(), .section = "COLORROWS"},
                                           {{m_start, look.START_BTN_RECT, "START", WM_COLORROWS_START},
                                            {m_record, look.SCORE_BTN_RECT, "RECORD", WM_COLORROWS_SCORE_LIST},
                                            {m_exit, look.EXIT_BTN_RECT, "EXIT", WM_COLORROWS_EXIT}});
}

void CQV_ColorRowsDlg::DrawContent(HDC dc)
{
    for (CQV_CtnControl* button : Buttons())
        button->Update(dc);
    m_Game.DrawAll(dc);
}

void CQV_ColorRowsDlg::OnPlayTimer(UINT id)
{
    if (id == kBlinkTimer)
        m_Game.Blink();
}

void CQV_ColorRowsDlg::OnCloseWnd(LPARAM lParam)
{
    // Stops the ticks before the base class closes the window, so that no blink is drawn during
    // the closing.
    KillTimer(kBlinkTimer);
    GameDialog::OnCloseWnd(lParam);
}

bool CQV_ColorRowsDlg::HandleMessage(MSG& msg)
{
    // A key message that m_presses does not count as begun here is returned as handled, so it
    // reaches neither the buttons nor the board.
    if (PUB_IsKeyMessage(msg) && !m_presses.BeganHere(msg))
        return true;
    const bool taken = qv::games::HandleButtonGame(m_hWnd, msg, Buttons(), {.exitMessage = WM_COLORROWS_EXIT},
                                                   [this](const MSG& input) { return m_Game.HandleInput(input); });
    // The keys act on a focused button or on the board's cursor, and only the one shows its mark; while a
    // box is in front, neither does.
    if (!IsInFront())
        return taken;
    // Checked after the message was handled, because handling it may have moved the focus.
    // ReturnCursor brings back only a cursor that was hidden, so with touch it shows none before
    // the first key.
    if (CQV_Button::BtnListGetFocID(Buttons()) >= 0)
        m_Game.HideCursor();
    else
        m_Game.ReturnCursor();
    return taken;
}
