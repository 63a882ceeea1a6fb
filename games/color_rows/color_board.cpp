/*
 * Keeps the game as numbers and tells a ColorView what to redraw. A turn starts in Choose, which
 * selects a ball or moves the selected one; Move then either removes the lines it made or passes
 * to NextTurn, which drops the previewed balls. A cell holds 0 when empty, otherwise its colour
 * plus one, and m_freeList and m_freeCount mirror the empty cells, so code that writes m_cells
 * must keep them in step. The board has no cells until StartGame or SetCells has run.
 */
#include "games/color_rows/color_board.h"

#include "platform/text/format.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qv::colorrows {

namespace {

// n must not be 0, since the remainder divides by it.
std::size_t RandomBelow(std::size_t n)
{
    return static_cast<std::size_t>(std::rand()) % n;
}

} // namespace

// Counts with carries: a full set of bronze turns into one silver, a full set of silver into one
// gold. With 5 a row, 2 bronze rows and 1 silver row, 73 removals give 73 % 10 = 3 bronze, 7 % 5 =
// 2 silver and 73 / 50 = 1 gold.
Medals MedalsOf(DWORD removals, DWORD perRow, DWORD bronzeRows, DWORD silverRows)
{
    const DWORD bronzeAll = bronzeRows * perRow;
    const DWORD silverAll = silverRows * perRow;
    if (bronzeAll == 0 || silverAll == 0)
        return {};
    return {removals % bronzeAll, (removals / bronzeAll) % silverAll, removals / (bronzeAll * silverAll)};
}

// A value longer than `digits` is not cut: with four digits 42 gives 0042, but 12345 stays as it
// is.
std::u16string PaddedNumber(DWORD value, DWORD digits)
{
    std::u16string text = Format(u"%d", value);
    if (text.size() < digits)
        text.insert(0, digits - text.size(), u'0');
    return text;
}

// Leaves out the last picture, the vanishing ball: 8 pictures give 0 to 6. The rules must have at
// least two pictures.
DWORD ColorBoard::RandomColor() const
{
    return static_cast<DWORD>(RandomBelow(m_rules.colors - 1));
}

void ColorBoard::FillPreview(DWORD count)
{
    m_preview.clear();
    for (DWORD i = 0; i < count; ++i)
        m_preview.push_back(RandomColor());
}

void ColorBoard::SetCells(std::vector<DWORD> cells)
{
    m_cells = std::move(cells);
    m_freeList.clear();
    for (int cell = 0; cell < static_cast<int>(m_cells.size()); ++cell) {
        if (m_cells[cell] == 0)
            m_freeList.push_back(cell);
    }
    m_freeCount = static_cast<DWORD>(m_freeList.size());
}

void ColorBoard::StartGame(bool hasCursor, bool draw)
{
    m_score = 0;
    m_selected = 0;
    m_removals = 0;
    m_cursor = hasCursor ? 1 : 0;
    m_cursorRest = 1;
    m_cursorAway = false;
    // The free list must exist before Place draws from it. The opening balls pass through the
    // preview too, which is then refilled for the first turn.
    SetCells(std::vector<DWORD>(static_cast<std::size_t>(CellCount()), 0));
    FillPreview(m_rules.startBalls);
    Place(m_rules.startBalls);
    FillPreview(m_rules.previewBalls);
    if (draw)
        m_view.DrawBoard();
}

void ColorBoard::Place(DWORD count)
{
    // When the balls would fill the board, a single one falls instead. With 3 a turn, 4 free cells
    // take 3 balls, and the last cell then takes 1.
    const DWORD n = m_freeCount <= count ? 1 : count;
    m_placed.clear();
    for (DWORD i = 0; i < n && !m_freeList.empty() && !m_preview.empty(); ++i) {
        const auto free = m_freeList.begin() + static_cast<std::ptrdiff_t>(RandomBelow(m_freeList.size()));
        const int cell = *free;
        m_freeList.erase(free);
        m_placed.push_back(cell);
        // The colour comes from the first n of the preview, so that a single ball takes the first one.
        const std::size_t unused = std::min<std::size_t>(n - i, m_preview.size());
        const auto color = m_preview.begin() + static_cast<std::ptrdiff_t>(RandomBelow(unused));
        // The preview counts colours from 0, while 0 in a cell means empty, hence the one added.
        m_cells[cell] = *color + 1;
        m_preview.erase(color);
        --m_freeCount;
    }
}

void ColorBoard::Choose(int cell)
{
    if (cell < 0 || cell >= CellCount())
        return;
    if (m_cells[cell] != 0) {
        Select(cell);
        return;
    }
    // An empty cell that cannot be reached leaves the selection as it was.
    if (m_selected != 0 && Reachable(static_cast<int>(m_selected) - 1, cell))
        Move(static_cast<int>(m_selected) - 1, cell);
}

void ColorBoard::Select(int cell)
{
    if (static_cast<DWORD>(cell) + 1 == m_selected)
        return;
    const DWORD before = m_selected;
    m_selected = static_cast<DWORD>(cell) + 1;
    // Repainting the old ball wipes the blink picture that may lie over it.
    if (before != 0)
        m_view.DrawCell(static_cast<int>(before) - 1, CellMode::Normal);
}

// A depth-first search over empty cells, in steps up, left, down and right. `blocked` also marks
// visited cells, so a cell is pushed at most once and the search ends. An occupied target, or the
// source itself, gives false.
bool ColorBoard::Reachable(int source, int target) const
{
    const int columns = m_rules.columns;
    const int count = CellCount();
    std::vector<bool> blocked(static_cast<std::size_t>(count));
    for (int cell = 0; cell < count; ++cell)
        blocked[cell] = m_cells[cell] != 0;
    blocked[source] = true;
    std::vector<int> stack{source};
    while (!stack.empty()) {
        const int at = stack.back();
        bool pushed = false;
        // The column tests stop a step from wrapping into another line: with 9 columns, cell 9 has
        // no left neighbour, although cell 8 exists.
        const int neighbours[] = {at >= columns ? at - columns : -1, at % columns != 0 ? at - 1 : -1,
                                  at + columns < count ? at + columns : -1, at % columns + 1 < columns ? at + 1 : -1};
        for (const int next : neighbours) {
            if (next < 0 || blocked[next])
                continue;
            blocked[next] = true;
            if (next == target)
                return true;
            stack.push_back(next);
            pushed = true;
        }
        if (!pushed)
            stack.pop_back();
    }
    return false;
}

void ColorBoard::Move(int source, int target)
{
    m_view.DrawCell(source, CellMode::Erase);
    m_cells[target] = m_cells[source];
    m_cells[source] = 0;
    // The ball swaps places with a free cell, so the list keeps its length and m_freeCount stays
    // right.
    std::ranges::replace(m_freeList, target, source);
    m_selected = 0;
    m_view.DrawCell(target, CellMode::Normal);
    m_removal.clear();
    // A move that completes a line brings no new balls.
    if (CheckLines(target))
        Remove();
    else
        NextTurn();
}

// Counts equal neighbours without `cell` itself. Line and column are stepped apart so that a run
// cannot continue across the board's edge.
int ColorBoard::Run(int cell, int lineStep, int columnStep, int limit) const
{
    const int columns = m_rules.columns;
    const DWORD value = m_cells[cell];
    int line = cell / columns, column = cell % columns;
    int count = 0;
    for (int i = 0; i < limit; ++i) {
        line += lineStep;
        column += columnStep;
        if (line < 0 || line >= m_rules.lines || column < 0 || column >= columns)
            break;
        if (m_cells[line * columns + column] != value)
            break;
        ++count;
    }
    return count;
}

bool ColorBoard::CheckLines(int cell)
{
    const int columns = m_rules.columns;
    // A run ends at the board's edge: a row can hold at most as many cells as a line has, a column as
    // many as there are lines.
    const int unlimited = std::max(m_rules.lines, columns);
    struct Direction {
        int lineStep, columnStep, limit;
    };
    const Direction directions[] = {{0, -1, columns}, {-1, 0, m_rules.lines}, {-1, -1, unlimited}, {-1, 1, unlimited}};
    // Crossing runs, or two new balls in one run, would otherwise list a cell twice, and it would
    // then score twice and enter the free list twice.
    const auto add = [this](int member) {
        if (std::ranges::find(m_removal, member) == m_removal.end())
            m_removal.push_back(member);
    };
    bool any = false;
    for (const Direction& d : directions) {
        const int first = Run(cell, d.lineStep, d.columnStep, d.limit);
        const int second = Run(cell, -d.lineStep, -d.columnStep, d.limit);
        // Two equal balls on one side and two on the other make 2 + 2 + 1 = 5, enough for a line.
        if (first + second + 1 < kLine)
            continue;
        any = true;
        const int line = cell / columns, column = cell % columns;
        for (int i = 1; i <= first; ++i)
            add((line + i * d.lineStep) * columns + column + i * d.columnStep);
        for (int i = 1; i <= second; ++i)
            add((line - i * d.lineStep) * columns + column - i * d.columnStep);
    }
    if (any)
        add(cell);
    return any;
}

void ColorBoard::Remove()
{
    m_score += static_cast<DWORD>(m_removal.size()) * m_rules.scoreStep;
    for (const int cell : m_removal) {
        // The value `colors` selects the last picture, the vanishing ball, for the first drawing;
        // the cells become empty before the second.
        m_cells[cell] = m_rules.colors;
        m_freeList.push_back(cell);
    }
    // Counts removal steps, not balls or lines; the medals are worked out from it.
    ++m_removals;
    m_freeCount = static_cast<DWORD>(m_freeList.size());
    m_view.DrawBoard();
    for (const int cell : m_removal)
        m_cells[cell] = 0;
    m_view.DrawBoard();
}

void ColorBoard::NextTurn()
{
    Place(m_rules.previewBalls);
    FillPreview(m_rules.previewBalls);
    for (const int cell : m_placed)
        m_view.DrawCell(cell, CellMode::Normal);
    m_view.DrawNumbers();
    m_view.DrawPreview();
    // Lines of all the new balls are collected before anything is removed, so lines that share
    // cells stay whole and count as one removal.
    m_removal.clear();
    for (const int cell : m_placed)
        CheckLines(cell);
    if (!m_removal.empty())
        Remove();
    // Tested after the removal, because a line made by the last ball frees cells again.
    if (m_freeCount == 0)
        m_view.GameOver();
}

void ColorBoard::ShowCursor()
{
    m_cursorAway = false;
    if (m_cursor != 0)
        return;
    m_cursor = m_cursorRest;
    m_view.DrawCell(static_cast<int>(m_cursor) - 1, CellMode::Cursor);
}

void ColorBoard::HideCursor()
{
    if (m_cursor == 0)
        return;
    // The cursor is cleared before drawing, so the view repaints the cell without it.
    m_cursorRest = std::exchange(m_cursor, 0);
    m_cursorAway = true;
    m_view.DrawCell(static_cast<int>(m_cursorRest) - 1, CellMode::Cursor);
}

void ColorBoard::ReturnCursor()
{
    if (m_cursorAway)
        ShowCursor();
}

void ColorBoard::MoveCursor(int direction)
{
    if (m_cursor == 0) {
        ShowCursor();
        return;
    }
    const int columns = m_rules.columns, lines = m_rules.lines;
    const int old = static_cast<int>(m_cursor) - 1;
    int line = old / columns, column = old % columns;
    switch (direction) {
    case 0:
        line = (line + lines - 1) % lines;
        break;
    case 1:
        line = (line + 1) % lines;
        break;
    case 2:
        column = (column + columns - 1) % columns;
        break;
    default:
        column = (column + 1) % columns;
        break;
    }
    // Set before both drawings, so that the old cell is painted without the cursor and the new one
    // with it.
    m_cursor = static_cast<DWORD>(line * columns + column) + 1;
    m_view.DrawCell(old, CellMode::Cursor);
    m_view.DrawCell(static_cast<int>(m_cursor) - 1, CellMode::Cursor);
}

} // namespace qv::colorrows
