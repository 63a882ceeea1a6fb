// The games' list of best scores, in a box over the game: a title, the places and their scores in
// columns of five, and OK. Any key or tap closes it, as OK does.
#pragma once

#include "apppub/dialogs/msg_box_dlg.h"

#include <string>
#include <vector>

namespace qv::games {

struct BestScoreLine {
    std::u16string place;
    std::u16string score;
};

class BestScoresDlg final : public CQV_MsgBoxDlg {
public:
    /// Shows the list over `parent` until the user closes it.
    static void Show(std::u16string title, std::vector<BestScoreLine> lines, HWND parent);

    /// Every game writes its list one way: each place by the game's format, each score as a plain number.
    static std::vector<BestScoreLine> Lines(std::u16string placeFormat, const std::vector<DWORD>& scores);

    /// The lines of one column.
    static constexpr std::size_t kLinesPerColumn = 5;

private:
    BestScoresDlg(std::u16string title, std::vector<BestScoreLine> lines, HWND parent);

    RECT Placement() const override;
    void Draw(HDC dc) override;
    bool HandleMessage(MSG& msg) override;

    std::size_t Columns() const { return (m_lines.size() + kLinesPerColumn - 1) / kLinesPerColumn; }

    std::u16string m_title;
    std::vector<BestScoreLine> m_lines;
};

} // namespace qv::games
