#include "games/color_rows/score_dlg.h"

#include "apppub/pub/pub.h"
#include "core/graphics/image.h"
#include "games/color_rows/color_board.h"
#include "games/color_rows/images.h"
#include "games/common/best_scores.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
#include "skeleton/main_dialog.h"

namespace {

constexpr WORD kScoreDialogId = qv::kMainDialogId + 1;

qv::games::ScoreFile File()
{
    return {CQV_ScoreDlg::ScorePath(), "SCORE", "SCORE"};
}

} // namespace

CQV_ScoreDlg::CQV_ScoreDlg(const COLORROWS_UI& ui, HWND parent)
    : Dialog({.name = "CQV_ScoreDlg", .slideId = kScoreDialogId}, parent), m_ui(ui)
{
}

std::u16string CQV_ScoreDlg::ScorePath()
{
    return CQV_Pub::GetAppPath(SYS_SET_DIR, u"GmColorRowsSet.ini");
}

void CQV_ScoreDlg::EnterScore(const COLORROWS_UI& ui, DWORD score)
{
    qv::games::EnterScore(File(), ui.SCORE_LIST.SCORES_NUMBER, score);
}

RECT CQV_ScoreDlg::Placement() const
{
    const RECT screen = qv::ApplicationArea();
    const SIZE size = m_ui.SCORE_LIST.SCORE_SIZE;
    return RECT::At(screen.left + (screen.Width() - size.cx) / 2, screen.top + (screen.Height() - size.cy) / 2, size.cx,
                    size.cy);
}

bool CQV_ScoreDlg::InitControls()
{
    const SIZE size = GetClientRect().Size();
    if (!Step("CreateBkgndHDC", m_bkgndDC.Create(m_hWnd, size.cx, size.cy, "CQV_ScoreDlg::CreateBkgndHDC")))
        return false;
    // The list's picture lies over what the screen shows under the list, so that its round corners fit in.
    const RECT under = Placement();
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    BitBlt(m_bkgndDC.GetHdc(), 0, 0, size.cx, size.cy, qv::DisplayDC(), under.left, under.top);
    CQV_Image::FillImageFromRes(m_bkgndDC.GetHdc(), IDB_COLORROWS_SCORE_BKGND, m_bkgndDC.Bounds(), g_hAppResDLL);
    m_scores = qv::games::ReadBestScores(File(), m_ui.SCORE_LIST.SCORES_NUMBER);
    return true;
}

void CQV_ScoreDlg::Draw(HDC dc)
{
    BitBlt(dc, 0, 0, m_bkgndDC.GetWidth(), m_bkgndDC.GetHeight(), m_bkgndDC.GetHdc(), 0, 0);
    const RECT first = m_ui.SCORE_LIST.SCORE_RECT.ToRect();
    for (std::size_t i = 0; i < m_scores.size(); ++i) {
        const RECT line = first.Offset({0, static_cast<LONG>(i) * first.Height()});
        CQV_Image::DrawTextFromImage(
            dc, qv::colorrows::PaddedNumber(m_scores[i], m_ui.GAME_BODY.SCORE_BYTE), line,
            {.module = g_hAppResDLL, .resId = IDB_COLORROWS_DIGITS, .characters = u"0123456789"},
            DT_CENTER | DT_VCENTER);
    }
}

bool CQV_ScoreDlg::HandleMessage(MSG& msg)
{
    const bool touch = msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP || msg.message == WM_MOUSEMOVE;
    if (!PUB_IsKeyMessage(msg) && !touch)
        return false;
    PostClose();
    return true;
}
