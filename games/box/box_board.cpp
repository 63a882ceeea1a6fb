/*
 * Plays a stage on a grid of cell codes read from one text that holds the stages. Load looks up a
 * header with Find, fills the grid with Parse and asks the fit callback whether the result can be
 * shown. KeyMove and TapMove check a cell with CanStep before Step changes the grid, records a
 * push and reports the changed cells to the view. The grid is the sole record of where boxes
 * stand, and its codes also tell whether a goal lies beneath. Winning is not noticed by a step:
 * the caller has to ask CheckSolved after it.
 */
#include "games/box/box_board.h"

#include <cstdlib>
#include <deque>
#include <tuple>

namespace qv::box {

namespace {

constexpr char kHeader = 'M';
constexpr char kLineEnd = '\r';
/// CR and LF.
constexpr std::size_t kLineBreak = 2;
constexpr std::size_t kMostHeader = 255;

// The goal under a box or player survives only in these codes, so whoever replaces an occupant
// must ask this before overwriting the cell.
bool OnGoal(WORD cell)
{
    return cell == BOX_BOX_ON_GOAL || cell == BOX_GOAL || cell == BOX_PLAYER_ON_GOAL;
}

bool HoldsBox(WORD cell)
{
    return cell == BOX_BOX || cell == BOX_BOX_ON_GOAL;
}

// Any character without a case, a space included, reads as floor.
WORD CodeOf(char c)
{
    switch (c) {
    case '+':
        return BOX_OUTSIDE;
    case '-':
        return BOX_WALL;
    case '#':
        return BOX_BOX;
    case '@':
        return BOX_BOX_ON_GOAL;
    case '.':
        return BOX_GOAL;
    case '^':
        return BOX_PLAYER;
    case '$':
        return BOX_PLAYER_ON_GOAL;
    default:
        return BOX_FLOOR;
    }
}

// Extends a step by one cell: from column 2 to column 3 in the same row gives column 4. It finds
// the cell a box is pushed into.
Cell Beyond(Cell from, Cell to)
{
    return {2 * to.column - from.column, 2 * to.row - from.row};
}

} // namespace

// Returns the end of the header line, not its start. Without an exact match it takes the nearest
// number on the side of the change: from stage 3, with 1, 3, 5 and 8 in the text, 4 leads to 5 and
// 2 leads to 1. The current number and position change only on a find.
std::optional<std::size_t> BoxBoard::Find(DWORD number)
{
    // Number 0 is left out because m_number starts at 0, before any header has been found.
    if (number == m_number && number != 0)
        return m_position;
    const bool upwards = number >= m_number;
    std::optional<std::pair<DWORD, std::size_t>> nearest;
    for (std::size_t at = 0; at < m_text.size(); ++at) {
        if (m_text[at] != kHeader)
            continue;
        // A header on the last line may lack a line end; it then runs to the end of the text.
        const std::size_t end = std::min(m_text.find(kLineEnd, at + 1), m_text.size());
        const std::string digits = m_text.substr(at + 1, std::min(end - at - 1, kMostHeader));
        // Reading stops at the first character that is not a digit, and a header without digits
        // counts as 0.
        const DWORD found = static_cast<DWORD>(std::strtoul(digits.c_str(), nullptr, 10));
        if (found == number) {
            m_number = number;
            m_position = end;
            return end;
        }
        const bool better = upwards ? found > number && (!nearest || found < nearest->first)
                                    : found < number && (!nearest || found > nearest->first);
        if (better)
            nearest = std::pair{found, end};
    }
    if (!nearest)
        return std::nullopt;
    m_number = nearest->first;
    m_position = nearest->second;
    return m_position;
}

// Takes the position Find returned. It can overwrite the board and still return false, so Load
// keeps a copy to put back.
bool BoxBoard::Parse(std::size_t header)
{
    std::size_t row = header + kLineBreak;
    if (row >= m_text.size())
        return false;
    const std::size_t firstEnd = std::min(m_text.find(kLineEnd, row), m_text.size());
    // The first line sets the width for the whole stage; longer lines below it are cut to it.
    const int columns = static_cast<int>(firstEnd - row);
    std::vector<std::size_t> rows{row};
    // The first row is taken whatever it starts with. Later ones must start with an outside or
    // wall character, so an empty line or the next header ends the stage.
    for (std::size_t next = firstEnd + kLineBreak;
         next < m_text.size() && (m_text[next] == '+' || m_text[next] == '-');) {
        rows.push_back(next);
        const std::size_t end = m_text.find(kLineEnd, next);
        if (end == std::string::npos)
            break;
        next = end + kLineBreak;
    }
    // Has to come before the grid is filled, whose arrays have a fixed size.
    if (columns > kMostColumns || static_cast<int>(rows.size()) > kMostRows)
        return false;
    m_columns = columns;
    m_rows = static_cast<int>(rows.size());
    m_boxes = 0;
    m_goals.clear();
    m_cells = {};
    bool hasPlayer = false;
    for (int r = 0; r < m_rows; ++r) {
        // A row shorter than the first is outside the stage after its end, not the start of the next line.
        const std::size_t end = std::min(m_text.find(kLineEnd, rows[r]), m_text.size());
        for (int c = 0; c < m_columns; ++c) {
            const std::size_t at = rows[r] + static_cast<std::size_t>(c);
            const WORD code = at < end ? CodeOf(m_text[at]) : WORD{BOX_OUTSIDE};
            m_cells[r][c] = code;
            if (HoldsBox(code))
                ++m_boxes;
            if (OnGoal(code))
                m_goals.push_back({c, r});
            if (code == BOX_PLAYER || code == BOX_PLAYER_ON_GOAL) {
                // The last player of the stage is the one; an earlier one leaves the floor or goal it stood on.
                if (hasPlayer)
                    CellAt(m_player) = OnGoal(At(m_player)) ? BOX_GOAL : BOX_FLOOR;
                m_player = {c, r};
                hasPlayer = true;
            }
        }
    }
    // Without a player a stage cannot be played.
    return hasPlayer && static_cast<int>(m_goals.size()) == m_boxes;
}

bool BoxBoard::Load(DWORD number)
{
    // Find changes m_number during the search, so the direction is settled here. Asking for the
    // current number counts as upwards.
    const DWORD before = m_number;
    const bool upwards = number >= before;
    // A change that finds nothing leaves the stage as it stands: its progress, its undo ring and
    // whether it is solved, as the screen still shows them.
    const auto kept = std::tuple{m_number, m_position,  m_columns,   m_rows,     m_boxes,  m_goals,
                                 m_undo,   m_undoFirst, m_undoCount, m_finished, m_player, m_cells};
    DWORD wanted = number;
    for (;;) {
        const auto header = Find(wanted);
        // Only a stage that does not fit is passed over; one that Parse refuses ends the search.
        if (!header || !Parse(*header))
            break;
        // The recorded pushes name cells of the previous grid.
        m_undoFirst = m_undoCount = 0;
        if (m_fits(m_columns, m_rows)) {
            m_finished = false;
            return true;
        }
        // Too large for the screen: the next one in the same direction.
        if (upwards)
            wanted = m_number + 1;
        else if (m_number > 0)
            wanted = m_number - 1;
        else
            break;
    }
    // The order must match that of `kept`: several members share a type, so a swapped pair would
    // still compile.
    std::tie(m_number, m_position, m_columns, m_rows, m_boxes, m_goals, m_undo, m_undoFirst, m_undoCount, m_finished,
             m_player, m_cells) = kept;
    return false;
}

// Expects a neighbour of the player's cell, as Beyond gives the cell behind a box only for a
// single step.
bool BoxBoard::CanStep(Cell to) const
{
    if (!Inside(to) || to == m_player)
        return false;
    const WORD cell = At(to);
    if (cell == BOX_OUTSIDE || cell == BOX_WALL)
        return false;
    if (!HoldsBox(cell))
        return true;
    const Cell beyond = Beyond(m_player, to);
    if (!Inside(beyond))
        return false;
    const WORD behind = At(beyond);
    // The cell behind must be free, so one push never moves two boxes.
    return behind != BOX_OUTSIDE && behind != BOX_WALL && !HoldsBox(behind);
}

void BoxBoard::Step(Cell to)
{
    std::vector<Cell> changed{m_player, to};
    if (HoldsBox(At(to))) {
        // Only pushes are recorded, not plain steps. In a full ring the write falls on the oldest
        // entry: with first 0 and count 255 it is slot 0, and first moves on to 1.
        m_undo[(m_undoFirst + m_undoCount) % kUndoDepth] = {m_player, to};
        if (m_undoCount == kUndoDepth)
            m_undoFirst = static_cast<WORD>((m_undoFirst + 1) % kUndoDepth);
        else
            ++m_undoCount;
        const Cell beyond = Beyond(m_player, to);
        CellAt(beyond) = OnGoal(At(beyond)) ? BOX_BOX_ON_GOAL : BOX_BOX;
        changed.push_back(beyond);
    }
    // The target still holds its old code here, so a box that stood on a goal leaves the goal
    // under the player. The old player cell must be cleared before m_player moves.
    CellAt(to) = OnGoal(At(to)) ? BOX_PLAYER_ON_GOAL : BOX_PLAYER;
    CellAt(m_player) = OnGoal(At(m_player)) ? BOX_GOAL : BOX_FLOOR;
    m_player = to;
    m_view.DrawCells(changed);
}

void BoxBoard::KeyMove(int direction)
{
    if (m_finished)
        return;
    constexpr std::array<Cell, 4> kSteps{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    const Cell step = kSteps[static_cast<std::size_t>(direction) % kSteps.size()];
    const Cell to{m_player.column + step.column, m_player.row + step.row};
    if (CanStep(to))
        Step(to);
}

// Searches breadth first, so the first contact with the player gives a shortest path. The result
// leaves out the player's cell and ends with the target; it is empty when no way exists. The
// target's own code is not tested, so it may hold a box.
std::vector<Cell> BoxBoard::PathTo(Cell target) const
{
    // From the target towards the player, so that following the parents walks from the player.
    struct Entry {
        Cell cell;
        int parent;
    };
    std::vector<Entry> queue{{target, -1}};
    std::array<std::array<bool, kMostColumns>, kMostRows> visited{};
    visited[target.row][target.column] = true;
    constexpr std::array<Cell, 4> kNeighbours{{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const Cell step : kNeighbours) {
            // The entry is read by index each time, since push_back below can move the queue's
            // storage.
            const Cell next{queue[i].cell.column + step.column, queue[i].cell.row + step.row};
            if (!Inside(next))
                continue;
            // Tested before the free-cell check, which the player's own cell would fail.
            if (next == m_player) {
                std::vector<Cell> path;
                for (int at = static_cast<int>(i); at >= 0; at = queue[at].parent)
                    path.push_back(queue[at].cell);
                return path;
            }
            const WORD cell = At(next);
            if (visited[next.row][next.column] || (cell != BOX_FLOOR && cell != BOX_GOAL))
                continue;
            visited[next.row][next.column] = true;
            queue.push_back({next, static_cast<int>(i)});
        }
    }
    return {};
}

void BoxBoard::TapMove(Cell target)
{
    if (m_finished || !Inside(target) || target == m_player)
        return;
    if (At(target) == BOX_OUTSIDE || At(target) == BOX_WALL)
        return;
    for (const Cell cell : PathTo(target)) {
        // The cells before the target are free, so only the last step can be refused, and the
        // player then stops beside the box.
        if (!CanStep(cell))
            break;
        Step(cell);
    }
}

void BoxBoard::Undo()
{
    if (m_undoCount == 0)
        return;
    // The newest entry: with first 250 and count 10 it is 259 % 255, slot 4.
    const Push push = m_undo[(m_undoCount + m_undoFirst - 1) % kUndoDepth];
    std::vector<Cell> changed;
    // The player may have walked on since the push, or may still stand where the box has to
    // return. So that cell is cleared before the box is put back.
    if (m_player != push.player) {
        CellAt(m_player) = OnGoal(At(m_player)) ? BOX_GOAL : BOX_FLOOR;
        changed.push_back(m_player);
    }
    // The box still lies one cell past its old place, because later pushes are undone before this
    // one.
    const Cell boxNow = Beyond(push.player, push.box);
    CellAt(boxNow) = OnGoal(At(boxNow)) ? BOX_GOAL : BOX_FLOOR;
    CellAt(push.box) = OnGoal(At(push.box)) ? BOX_BOX_ON_GOAL : BOX_BOX;
    CellAt(push.player) = OnGoal(At(push.player)) ? BOX_PLAYER_ON_GOAL : BOX_PLAYER;
    m_player = push.player;
    changed.insert(changed.end(), {boxNow, push.box, push.player});
    --m_undoCount;
    m_view.DrawCells(changed);
}

// True just once for a solved stage: m_finished then stops further calls, and also key and tap
// moves, until a stage is loaded.
bool BoxBoard::CheckSolved()
{
    if (m_finished)
        return false;
    for (const Cell goal : m_goals) {
        if (At(goal) != BOX_BOX_ON_GOAL)
            return false;
    }
    m_finished = true;
    return true;
}

} // namespace qv::box
