#include "games/color_rows/score_dlg.h"

#include "apppub/pub/pub.h"
#include "games/common/best_scores.h"
#include "games/common/best_scores_dlg.h"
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

bool CQV_ScoreDlg::EnterScore(const COLORROWS_UI& ui, DWORD score)
{
    return qv::games::EnterScore(File(), ui.SCORE_LIST.SCORES_NUMBER, score) != qv::games::ScoreEntry::Failed;
}

void CQV_ScoreDlg::Show(const COLORROWS_UI& ui, HWND parent)
{
    const auto scores = qv::games::ReadBestScores(File(), ui.SCORE_LIST.SCORES_NUMBER);
    // Its places and scores are written as every game's list writes them; the board's own counters keep
    // their padded digits.
    qv::games::BestScoresDlg::Show(
        g_AppLangIni.ReadText("COLORROWS", "RECORD"),
        qv::games::BestScoresDlg::Lines(g_AppLangIni.ReadText("COLORROWS", "SCORE_FORMAT"), scores), parent);
}
