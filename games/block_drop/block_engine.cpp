/*
 * Runs the game on a grid of cells, with the falling shape kept apart from them until it lands.
 * Layout must succeed first, because it sets the row count that every fit test and row scan uses.
 * Moves and fall steps try a changed copy of the shape with FitBlock and take it over only if it
 * fits. A shape that can't fall further is written into the cells, full rows are scored, and the
 * next shape either fits or ends the game.
 */
#include "games/block_drop/block_engine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace qv::blockdrop {

namespace {

/// Points of n rows cleared at once, in rows' worth.
constexpr std::array<WORD, 5> kRowMultipliers{0, 1, 3, 7, 10};

// Must stay a power of two, since Deal masks with kRotations - 1.
constexpr DWORD kRotations = 4;

/// Each shape in its four rotations, as four rows of four cells: # a block.
constexpr std::array<std::array<std::string_view, kRotations>, kShapeKinds> kShapes{{
    {"....##...##.....", ".....#..##..#...", "....##...##.....", ".....#..##..#..."},
    {".....##.##......", "....#...##...#..", ".....##.##......", "....#...##...#.."},
    {"....##...#...#..", "....###.#.......", "....#...#...##..", "......#.###....."},
    {"....##..#...#...", "....#...###.....", ".....#...#..##..", "....###...#....."},
    {".#...#...#...#..", "............####", ".#...#...#...#..", "............####"},
    {"....##..##......", "....##..##......", "....##..##......", "....##..##......"},
    {"........###..#..", "....#...##..#...", ".....#..###.....", ".....#..##...#.."},
}};

/// Where a dealt shape starts.
constexpr int kStartColumn = 3;

} // namespace

// kNoShape fails the type test and so has no blocks. The row and column must lie within 0 to 3.
bool Shape::Has(int row, int column) const
{
    return type < kShapeKinds && kShapes[type][rotation % kRotations][row * kBox + column] == '#';
}

bool BlockEngine::Layout()
{
    auto& game = m_rules.BLOCKDROP;
    const SIZE unit = game.BLOCKDROP_UNIT_SIZE;
    if (unit.cx <= 0 || unit.cy <= 0 || game.GAME_RECT.cy < unit.cy || game.GAME_RECT.cy / unit.cy > kMostRows) {
        m_rows = 0;
        return false;
    }
    // A height of 180 with units of 22 gives 8 rows and moves the top down by 4. The height itself
    // stays, so a second call on the same rules would shift the top again.
    m_rows = static_cast<int>(game.GAME_RECT.cy / unit.cy);
    game.GAME_RECT.y += game.GAME_RECT.cy % unit.cy;
    return true;
}

bool BlockEngine::FitBlock(DWORD type, DWORD rotation, int x, int y) const
{
    const Shape shape{x, y, type, rotation};
    for (int row = 0; row < kBox; ++row) {
        for (int column = 0; column < kBox; ++column) {
            if (!shape.Has(row, column))
                continue;
            const int wellRow = y + row, wellColumn = x + column;
            // The columns are tested before the cell is read: column -1 would otherwise index the
            // last cell of the row above.
            if (wellColumn < 0 || wellColumn >= kColumns || wellRow >= m_rows)
                return false;
            // Above the well nothing is in the way.
            if (wellRow >= 0 && m_cells[wellRow * kColumns + wellColumn] != 0)
                return false;
        }
    }
    return true;
}

Shape BlockEngine::Deal() const
{
    const DWORD type = static_cast<DWORD>(std::rand()) % kShapeKinds;
    const DWORD rotation = static_cast<DWORD>(std::rand()) & (kRotations - 1);
    return {kStartColumn, 0, type, rotation};
}

void BlockEngine::NewGame(bool redraw)
{
    std::ranges::fill(m_cells, 0);
    m_over = false;
    m_paused = false;
    m_level = 0;
    m_score = 0;
    m_current = Deal();
    m_next = Deal();
    if (redraw)
        m_view.DrawEverything();
}

void BlockEngine::SetLevel(DWORD level)
{
    // Without the zero case the unsigned subtraction would wrap and let any level through.
    const DWORD last = m_rules.BLOCKDROP.MAX_GRADES == 0 ? 0 : m_rules.BLOCKDROP.MAX_GRADES - 1u;
    m_level = std::min(level, last);
}

// The erase needs the old position, so it comes before the assignment.
void BlockEngine::MoveTo(const Shape& shape)
{
    m_view.DrawShape(m_current, true);
    m_current = shape;
    m_view.DrawShape(m_current, false);
}

bool BlockEngine::MoveBlock(Move move, bool repeat)
{
    if (m_over || m_paused || m_current.type == kNoShape)
        return false;
    Shape target = m_current;
    if (move == Move::Down && m_rules.BLOCKDROP.DOWN_TO_BOTTOM && repeat) {
        // Ends only because a real shape meets the floor or a block; kNoShape, turned away above,
        // fits everywhere. Locking is left to the next Fall.
        while (FitBlock(target.type, target.rotation, target.x, target.y + 1))
            ++target.y;
        if (target.y == m_current.y)
            return false;
        MoveTo(target);
        return true;
    }
    switch (move) {
    case Move::Left:
        --target.x;
        break;
    case Move::Right:
        ++target.x;
        break;
    case Move::Turn:
        target.rotation = (target.rotation + 1) % kRotations;
        break;
    case Move::Down:
        ++target.y;
        break;
    }
    if (!Fits(target))
        return false;
    MoveTo(target);
    return true;
}

// Blocks still above the well are dropped, and with no current shape nothing is written.
void BlockEngine::Lock()
{
    for (int row = 0; row < kBox; ++row) {
        for (int column = 0; column < kBox; ++column) {
            const int wellRow = m_current.y + row;
            if (m_current.Has(row, column) && wellRow >= 0)
                m_cells[wellRow * kColumns + m_current.x + column] = LockedBlock(m_current.type);
        }
    }
    m_current.type = kNoShape;
}

int BlockEngine::ClearLines()
{
    const auto row = [this](int r) { return m_cells.begin() + r * kColumns; };
    const auto full = [&](int r) {
        return std::all_of(row(r), row(r) + kColumns, [](WORD cell) { return cell != 0; });
    };
    const auto empty = [&](int r) {
        return std::all_of(row(r), row(r) + kColumns, [](WORD cell) { return cell == 0; });
    };
    int cleared = 0;
    for (int r = 0; r < m_rows; ++r) {
        if (full(r)) {
            std::fill(row(r), row(r) + kColumns, 0);
            ++cleared;
        }
    }
    if (cleared == 0)
        return 0;
    m_view.DrawEverything();
    int top = 0;
    while (top < m_rows && empty(top))
        ++top;
    for (int r = top; r < m_rows; ++r) {
        // With rows 17 and 19 cleared under a top of 16, old row 16 ends in row 18 and old row 18
        // in row 19. The ranges overlap towards higher rows, hence the backward copy.
        if (!empty(r))
            continue;
        // The stack above comes down one row, and its top row empties.
        std::copy_backward(row(top), row(r), row(r + 1));
        std::fill(row(top), row(top) + kColumns, 0);
        ++top;
    }
    m_view.DrawEverything();
    return cleared;
}

bool BlockEngine::SpawnBlock()
{
    m_current = m_next;
    if (m_current.type != kNoShape)
        m_view.DrawShape(m_current, false);
    // The shape is drawn before the test, so the one that ends the game is seen too.
    return Fits(m_current);
}

void BlockEngine::Fall()
{
    if (m_over || m_paused)
        return;
    if (m_current.type != kNoShape && FitBlock(m_current.type, m_current.rotation, m_current.x, m_current.y + 1)) {
        Shape lower = m_current;
        ++lower.y;
        MoveTo(lower);
        return;
    }
    Lock();
    const int cleared = ClearLines();
    if (cleared > 0) {
        const auto& game = m_rules.BLOCKDROP;
        // At 100 a line, two rows give 300 and four give 1000.
        m_score += kRowMultipliers[static_cast<std::size_t>(std::min(cleared, 4))] * game.SCORES_OF_A_LINE;
        // One landing raises the level by one at most, and a score equal to the threshold isn't
        // enough.
        if (m_score > game.UPGRADE_SCORE[m_level] && m_level + 1 < game.MAX_GRADES) {
            ++m_level;
            m_view.DrawLevel();
        }
        m_view.DrawScore();
    }
    if (!SpawnBlock()) {
        m_over = true;
        m_view.GameOver();
        return;
    }
    if (!m_over && !m_paused) {
        // Dealt only once the old next shape has entered the well, because SpawnBlock copies
        // m_next.
        m_next = Deal();
        m_view.DrawPreview();
    }
}

void BlockEngine::TogglePause()
{
    m_paused = !m_paused;
}

} // namespace qv::blockdrop
