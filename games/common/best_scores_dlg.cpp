#include "games/common/best_scores_dlg.h"

#include "core/controls/ctl.h"
#include "core/state/core_ui.h"
#include "games/common/game_buttons.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/text.h"
#include "platform/text/format.h"

#include <algorithm>

namespace qv::games {

namespace {

// Font sizes, as indexes of the core layout's list: a title, the scores, and the places beside them.
constexpr int kTitleFont = 7;
constexpr int kScoreFont = 6;
constexpr int kPlaceFont = 4;
constexpr LONG kTitleHeight = 40;
constexpr LONG kLineHeight = 36;
constexpr LONG kColumnWidth = 224;
constexpr LONG kColumnGap = 32;
/// How far the places' colour lies from the text's towards the box's face.
constexpr int kPlaceDimming = 40;

const CORE_UI::MsgBox& BoxLayout()
{
    return g_pCoreUI->MSGBOX;
}

COLORREF Between(COLORREF from, COLORREF to, int percent)
{
    const auto channel = [percent](BYTE a, BYTE b) {
        return static_cast<BYTE>(a + (static_cast<int>(b) - static_cast<int>(a)) * percent / 100);
    };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

} // namespace

void BestScoresDlg::Show(std::u16string title, std::vector<BestScoreLine> lines, HWND parent)
{
    BestScoresDlg(std::move(title), std::move(lines), parent).DoModal();
}

std::vector<BestScoreLine> BestScoresDlg::Lines(std::u16string placeFormat, const std::vector<DWORD>& scores)
{
    // The blanks that kept a column in a box of plain lines have no use in the list's own columns.
    while (!placeFormat.empty() && placeFormat.back() == u' ')
        placeFormat.pop_back();
    std::vector<BestScoreLine> lines;
    for (std::size_t place = 0; place < scores.size(); ++place)
        lines.push_back({qv::Format(placeFormat, place + 1), qv::Format(u"%d", scores[place])});
    return lines;
}

BestScoresDlg::BestScoresDlg(std::u16string title, std::vector<BestScoreLine> lines, HWND parent)
    : CQV_MsgBoxDlg({.name = "BestScoresDlg"}, u"", MSGBOX_OK, parent), m_title(std::move(title)),
      m_lines(std::move(lines))
{
}

RECT BestScoresDlg::Placement() const
{
    const auto& box = BoxLayout();
    const LONG columns = static_cast<LONG>(std::max<std::size_t>(Columns(), 1));
    const LONG lines = static_cast<LONG>(std::min(m_lines.size(), kLinesPerColumn));
    const SIZE size{
        std::max<LONG>(2 * box.MARGIN + columns * kColumnWidth + (columns - 1) * kColumnGap, box.SMALL_BKGND_SIZE.cx),
        2 * box.MARGIN + kTitleHeight + lines * kLineHeight + box.GAP + box.BTN_SIZE.cy};
    return ApplicationArea().Centered(size);
}

void BestScoresDlg::Draw(HDC dc)
{
    // The box's face and its OK button, then the title and the lines over the face.
    CQV_MsgBoxDlg::Draw(dc);
    const auto& box = BoxLayout();
    const RECT area = GetClientRect().Inflated(-box.MARGIN, -box.MARGIN);
    const COLORREF text = box.TXT_PARAM.color;
    const COLORREF face = GetPixel(dc, area.left, area.top);
    {
        const qv::TextPen pen(dc, text, kTitleFont);
        DrawText(dc, m_title, RECT{area.left, area.top, area.right, area.top + kTitleHeight},
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    const LONG columns = static_cast<LONG>(Columns());
    const LONG tableWidth = columns * kColumnWidth + (columns - 1) * kColumnGap;
    const LONG left = area.left + (area.Width() - tableWidth) / 2;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const LONG column = static_cast<LONG>(i / kLinesPerColumn);
        const LONG row = static_cast<LONG>(i % kLinesPerColumn);
        const RECT line = RECT::At(left + column * (kColumnWidth + kColumnGap),
                                   area.top + kTitleHeight + row * kLineHeight, kColumnWidth, kLineHeight);
        {
            const qv::TextPen pen(dc, Between(text, face, kPlaceDimming), kPlaceFont);
            DrawText(dc, m_lines[i].place, line, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        const qv::TextPen pen(dc, text, kScoreFont);
        DrawText(dc, m_lines[i].score, line, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

bool BestScoresDlg::HandleMessage(MSG& msg)
{
    // The list only informs: whatever the user presses or touches puts it away.
    if (PUB_IsKeyMessage(msg)) {
        if (IsKeyPress(msg))
            Answer(IDOK);
        return true;
    }
    if (msg.message == WM_LBUTTONUP) {
        Answer(IDOK);
        return true;
    }
    return CQV_MsgBoxDlg::HandleMessage(msg) || msg.message == WM_LBUTTONDOWN || msg.message == WM_MOUSEMOVE;
}

} // namespace qv::games
