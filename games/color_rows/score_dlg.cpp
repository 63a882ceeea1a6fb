#include "games/color_rows/score_dlg.h"

#include "apppub/pub/pub.h"
#include "games/color_rows/color_board.h"
#include "games/common/best_scores.h"
#include "games/common/best_scores_dlg.h"
#include "platform/text/format.h"
#include "skeleton/program.h"

namespace {

qv::games::ScoreFile File()
{
    return {CQV_ScoreDlg::ScorePath(), "SCORE", "SCORE"};
}

} // namespace

std::u16string CQV_ScoreDlg::ScorePath()
{
    return CQV_Pub::GetAppPath(SYS_SET_DIR, u"GmColorRowsSet.ini");
}

void CQV_ScoreDlg::EnterScore(const COLORROWS_UI& ui, DWORD score)
{
    qv::games::EnterScore(File(), ui.SCORE_LIST.SCORES_NUMBER, score);
}

void CQV_ScoreDlg::Show(const COLORROWS_UI& ui, HWND parent)
{
    const auto scores = qv::games::ReadBestScores(File(), ui.SCORE_LIST.SCORES_NUMBER);
    const std::u16string format = g_AppLangIni.ReadText("COLORROWS", "SCORE_FORMAT");
    std::vector<qv::games::BestScoreLine> lines;
    for (std::size_t place = 0; place < scores.size(); ++place)
        lines.push_back(
            {qv::Format(format, place + 1), qv::colorrows::PaddedNumber(scores[place], ui.GAME_BODY.SCORE_BYTE)});
    qv::games::BestScoresDlg::Show(g_AppLangIni.ReadText("COLORROWS", "RECORD"), std::move(lines), parent);
}
