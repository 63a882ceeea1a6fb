/*
 * Plays the tile-matching rules on a flat, row-by-row vector of picture numbers in which 0 is an
 * empty cell, and reports changes to a TileBoardView. SetGrade must accept a grade before
 * StartStage deals from the sizes and counts it stored. SelectCell pairs two picks, IsLinked
 * judges them, and Remove erases, scores, slides and looks for a further pair, shuffling or
 * reporting game over when there is none. A cleared board goes to EndStage, which waits for
 * another StartStage. Cell indexes count from 0, while selection, hint and cursor count from 1 so
 * that 0 can mean none.
 */
#include "games/tile_match/tile_board.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qv::tilematch {

namespace {

/// The most tiles a board can hold.
constexpr std::size_t kMostCells = kMostLines * kMostLines;
/// Tiles of one picture on a board that has pictures to spare.
constexpr DWORD kFullCopies = 4;
/// The patterns repeat every ten stages; a tenth stage takes the last one.
constexpr DWORD kPatternCycle = 10;
/// Shuffles tried for a pair before the board is taken to have none: tiles left one of a kind never pair.
constexpr int kMostShuffleTries = 1000;

// `below` must not be 0, since it is the divisor; the result runs from 0 to below - 1.
DWORD Random(std::size_t below)
{
    return static_cast<DWORD>(static_cast<std::size_t>(std::rand()) % below);
}

/// The picture of pool[r] for a random r, taken out of the pool.
DWORD TakeAtRandom(std::vector<DWORD>& pool)
{
    const auto at = pool.begin() + Random(pool.size());
    const DWORD value = *at;
    // Erasing the value keeps a copy from being dealt twice. The pool must hold something on
    // entry, so callers draw no more values than they put in.
    pool.erase(at);
    return value;
}

} // namespace

// Works the board out without changing any state, so SetGrade can still refuse the result. `grade`
// indexes the rule tables and must be below kTileMatchGrades.
TileBoard::Shape TileBoard::ShapeOf(DWORD grade) const
{
    const auto& rules = m_rules.GAME;
    Shape shape;
    shape.columns = std::min<DWORD>(rules.ROW_NUMBER[grade], kMostLines);
    shape.rows = std::min<DWORD>(rules.LINE_NUMBER[grade], kMostLines);
    const QV_RECT& area = m_rules.TILEMATCH.GAME_RECT;
    const SIZE tile = rules.PIC_SIZE;
    // Ten columns of 40 need 400; an area 300 wide cuts them to 300 / 40 = 7. A tile size of 0
    // skips the cut and with it the division, and a negative area counts as 0.
    if (tile.cx > 0 && area.cx < static_cast<LONG>(shape.columns) * tile.cx)
        shape.columns = static_cast<DWORD>(std::max<LONG>(area.cx, 0) / tile.cx);
    if (tile.cy > 0 && area.cy < static_cast<LONG>(shape.rows) * tile.cy)
        shape.rows = static_cast<DWORD>(std::max<LONG>(area.cy, 0) / tile.cy);

    const DWORD cells = shape.rows * shape.columns;
    shape.copies = kFullCopies;
    shape.kinds = cells / kFullCopies;
    // Too few pictures means more copies of each, in even numbers so that every picture can pair
    // off. With 70 cells and 10 pictures, 70 / 4 = 17 is over 10, so there are 10 kinds of 2 * (35
    // / 10) = 6 copies.
    if (shape.kinds > rules.SELECT_TOTAL_NUMBER) {
        shape.kinds = rules.SELECT_TOTAL_NUMBER;
        shape.copies = shape.kinds == 0 ? 0 : 2 * ((cells / 2) / shape.kinds);
    }
    // Counts the pairs still missing: the 70 cells above leave 10 over, so 5 kinds get two tiles
    // more. The halving drops an odd cell: 25 cells give 6 kinds of 4, no extra pair, and one cell
    // that stays empty.
    shape.extraPairs = (cells - shape.copies * shape.kinds) / 2;
    return shape;
}

bool TileBoard::SetGrade(DWORD grade, bool hasCursor)
{
    if (grade >= kTileMatchGrades)
        return false;
    const Shape shape = ShapeOf(grade);
    // Without a picture to deal, or with fewer than four cells, no tile would ever be dealt.
    if (shape.kinds == 0)
        return false;

    auto& rules = m_rules.GAME;
    m_grade = grade;
    m_score = 0;
    m_stage = 0;
    m_stageTime = rules.TOTAL_TIME[grade];
    m_tipsLeft = rules.MAX_TIP[grade];
    m_shufflesLeft = rules.MAX_SHUF[grade];
    m_hint1 = m_hint2 = 0;
    m_selected = 0;
    m_cursor = hasCursor ? 1 : 0;

    // The kMostLines cap alone goes back into the shared rules. A cut made for the area stays in
    // m_rows and m_columns, so the tables may hold larger numbers than the board has.
    rules.ROW_NUMBER[grade] = std::min<WORD>(rules.ROW_NUMBER[grade], kMostLines);
    rules.LINE_NUMBER[grade] = std::min<WORD>(rules.LINE_NUMBER[grade], kMostLines);
    m_columns = shape.columns;
    m_rows = shape.rows;
    m_cellCount = m_rows * m_columns;
    m_kinds = shape.kinds;
    m_copies = shape.copies;
    m_extraPairs = shape.extraPairs;

    const QV_RECT& area = m_rules.TILEMATCH.GAME_RECT;
    const SIZE tile = rules.PIC_SIZE;
    // Centres the board in its area: 7 columns of 40 in a width of 300 leave 20, so the board
    // starts 10 in from the left.
    const LONG left = area.x + (area.cx - static_cast<LONG>(m_columns) * tile.cx) / 2;
    const LONG top = area.y + (area.cy - static_cast<LONG>(m_rows) * tile.cy) / 2;
    m_boardRect = {left, top, left + static_cast<LONG>(m_columns) * tile.cx, top + static_cast<LONG>(m_rows) * tile.cy};
    return true;
}

// Score, stage, tips, shuffles and cursor carry over from the stage before; clock, hint and
// selection start afresh. m_over is true from construction on, so Resume refuses until a stage has
// been started here.
void TileBoard::StartStage(bool redraw)
{
    m_timeLeft = m_stageTime;
    m_paused = false;
    m_over = false;
    m_hint1 = m_hint2 = 0;
    m_selected = 0;
    Deal();
    // A deal that already has a pair is kept as it is, because ShuffleUntilPair looks before it
    // shuffles.
    const bool pair = ShuffleUntilPair();
    if (redraw) {
        m_view.DrawBoard();
        for (const Field field :
             {Field::Grade, Field::Stage, Field::Tips, Field::Shuffles, Field::Score, Field::Pattern})
            m_view.DrawField(field);
    }
    if (!pair)
        m_view.Notify(TILEMATCH_EVT_GAME_OVER);
}

void TileBoard::SetCells(DWORD rows, DWORD columns, std::vector<DWORD> cells)
{
    m_rows = rows;
    m_columns = columns;
    m_cellCount = rows * columns;
    m_cells = std::move(cells);
    m_cells.resize(m_cellCount);
    // FindPair skips values above m_kinds, so the largest value on the board has to become the
    // limit. max_element of an empty range has nothing to point at, hence the test.
    m_kinds = m_cells.empty() ? 0 : *std::ranges::max_element(m_cells);
    m_paused = false;
    m_over = false;
}

void TileBoard::Deal()
{
    m_cells.assign(m_cellCount, 0);
    std::vector<DWORD> pool;
    pool.reserve(m_cellCount);
    // Pictures are numbered from 1, since 0 marks an empty cell. With 6 copies and 5 extra pairs,
    // pictures 1 to 5 go in eight times and the others six times.
    for (DWORD kind = 0; kind < m_kinds; ++kind)
        pool.insert(pool.end(), kind < m_extraPairs ? m_copies + 2 : m_copies, kind + 1);
    pool.resize(std::min<std::size_t>(pool.size(), m_cellCount - m_cellCount % 2));
    // Cells are filled in board order from a random pool. When the cell count is odd the pool runs
    // out one short and the last cell keeps its 0.
    for (DWORD cell = 0; cell < m_cellCount && !pool.empty(); ++cell)
        m_cells[cell] = TakeAtRandom(pool);
}

// Rearranges the pictures among the cells that hold one; the gaps stay where they are. The pool
// gets one value for each such cell, so it cannot run dry in the loop.
void TileBoard::RawShuffle()
{
    std::vector<DWORD> pool;
    std::ranges::copy_if(m_cells, std::back_inserter(pool), [](DWORD value) { return value != 0; });
    for (DWORD& cell : m_cells) {
        if (cell != 0)
            cell = TakeAtRandom(pool);
    }
}

bool TileBoard::ShuffleUntilPair()
{
    // An empty board has no pair however it is shuffled.
    if (IsEmpty())
        return false;
    // The test comes before each shuffle, so a board that has a pair is left untouched. A board
    // without one gets at most 1000 shuffles and a last look after the final one.
    for (int tries = 0; !FindPair(); ++tries) {
        if (tries == kMostShuffleTries)
            return false;
        RawShuffle();
    }
    return true;
}

// Also true of the vector that GameOver has cleared, as all_of holds for no elements.
bool TileBoard::IsEmpty() const
{
    return std::ranges::all_of(m_cells, [](DWORD value) { return value == 0; });
}

// Which pairs may go.

bool TileBoard::Straight(int a, int b) const
{
    const int columns = static_cast<int>(m_columns);
    const int rowA = a / columns, columnA = a % columns;
    const int rowB = b / columns, columnB = b % columns;
    // Just the cells strictly between the two are looked at, so neighbours are joined at once and
    // a cell is joined to itself. Whether the ends are empty is for the caller to check.
    if (columnA == columnB) {
        for (int row = std::min(rowA, rowB) + 1; row < std::max(rowA, rowB); ++row) {
            if (At(row, columnA) != 0)
                return false;
        }
        return true;
    }
    if (rowA == rowB) {
        for (int column = std::min(columnA, columnB) + 1; column < std::max(columnA, columnB); ++column) {
            if (At(rowA, column) != 0)
                return false;
        }
        return true;
    }
    return false;
}

// The two possible corners take the row of one cell and the column of the other. With 10 columns,
// cells 12 and 35 have the corners 15 and 32. If both cells share a line the corners are the cells
// themselves, whose tiles rule them out.
bool TileBoard::OneTurn(int a, int b) const
{
    const int columns = static_cast<int>(m_columns);
    for (const int corner : {Index(a / columns, b % columns), Index(b / columns, a % columns)}) {
        if (m_cells[corner] == 0 && Straight(a, corner) && Straight(corner, b))
            return true;
    }
    return false;
}

// The cell itself is not tested, so a tile on the edge is clear towards it without any step.
bool TileBoard::ClearToEdge(int cell, Direction direction) const
{
    const int columns = static_cast<int>(m_columns);
    const int rows = static_cast<int>(m_rows);
    const int row = cell / columns, column = cell % columns;
    switch (direction) {
    case Direction::Up:
        for (int r = 0; r < row; ++r) {
            if (At(r, column) != 0)
                return false;
        }
        return true;
    case Direction::Down:
        for (int r = row + 1; r < rows; ++r) {
            if (At(r, column) != 0)
                return false;
        }
        return true;
    case Direction::Left:
        for (int c = 0; c < column; ++c) {
            if (At(row, c) != 0)
                return false;
        }
        return true;
    case Direction::Right:
        for (int c = column + 1; c < columns; ++c) {
            if (At(row, c) != 0)
                return false;
        }
        return true;
    }
    return false;
}

// The path leaves the board, runs along outside it and comes back in, which makes two turns. Both
// cells must therefore be clear to the same side; two tiles in the top row are joined however far
// apart they are.
bool TileBoard::OverBorder(int a, int b) const
{
    return std::ranges::any_of(
        std::array{Direction::Up, Direction::Down, Direction::Left, Direction::Right},
        [&](Direction direction) { return ClearToEdge(a, direction) && ClearToEdge(b, direction); });
}

// Tests the three legs of a path with two turns. Both corners must be empty, because Straight does
// not look at the ends of a leg.
bool TileBoard::Through(int a, int first, int second, int b) const
{
    return m_cells[first] == 0 && m_cells[second] == 0 && Straight(a, first) && Straight(first, second)
           && Straight(second, b);
}

// Tries each row, then each column, as the middle leg of a path with two turns. The lines of the
// two cells themselves are left out: a path along one of those has at most one turn, and IsLinked
// has tried it earlier.
bool TileBoard::Inside(int a, int b) const
{
    const int columns = static_cast<int>(m_columns);
    const int rows = static_cast<int>(m_rows);
    const int rowA = a / columns, columnA = a % columns;
    const int rowB = b / columns, columnB = b % columns;
    const auto byRow = [&](int row) { return Through(a, Index(row, columnA), Index(row, columnB), b); };
    const auto byColumn = [&](int column) { return Through(a, Index(rowA, column), Index(rowB, column), b); };
    const int top = std::min(rowA, rowB), bottom = std::max(rowA, rowB);
    const int left = std::min(columnA, columnB), right = std::max(columnA, columnB);

    for (int row = top + 1; row < bottom; ++row) {
        if (byRow(row))
            return true;
    }
    for (int column = left + 1; column < right; ++column) {
        if (byColumn(column))
            return true;
    }
    // Line 0 is left out: a path through it is found over the border.
    for (int row = top - 1; row >= 1; --row) {
        if (byRow(row))
            return true;
    }
    for (int row = bottom + 1; row < rows; ++row) {
        if (byRow(row))
            return true;
    }
    for (int column = left - 1; column >= 1; --column) {
        if (byColumn(column))
            return true;
    }
    for (int column = right + 1; column < columns; ++column) {
        if (byColumn(column))
            return true;
    }
    return false;
}

bool TileBoard::IsLinked(int a, int b) const
{
    // Without the test for 0 two empty cells would count as one picture, and without a == b a tile
    // could be removed with itself.
    if (a == b || m_cells[a] == 0 || m_cells[a] != m_cells[b])
        return false;
    return Straight(a, b) || OneTurn(a, b) || OverBorder(a, b) || Inside(a, b);
}

std::optional<std::pair<int, int>> TileBoard::FindPair() const
{
    // The places of each picture in board order, counted into one fixed table.
    std::array<WORD, kMostCells + 1> starts{};
    // A counting sort by picture. For the cells 2 1 2 0 1 the places become 1 4 0 2: picture 1
    // owns entries 0 and 1, picture 2 entries 2 and 3. WORD is wide enough, since a board of 30 by
    // 30 has 900 cells.
    std::array<WORD, kMostCells> places{};
    const DWORD kinds = std::min<DWORD>(m_kinds, kMostCells);
    for (const DWORD value : m_cells) {
        if (value != 0 && value <= kinds)
            ++starts[value];
    }
    for (DWORD kind = 1; kind <= kinds; ++kind)
        starts[kind] += starts[kind - 1];
    // The copy moves on as places are written, while `starts` keeps the bounds for the search:
    // picture k lies from starts[k - 1] up to, but not including, starts[k].
    std::array<WORD, kMostCells + 1> filled = starts;
    for (std::size_t cell = 0; cell < m_cells.size(); ++cell) {
        const DWORD value = m_cells[cell];
        if (value != 0 && value <= kinds)
            places[filled[value - 1]++] = static_cast<WORD>(cell);
    }
    for (DWORD kind = 1; kind <= kinds; ++kind) {
        for (WORD i = starts[kind - 1]; i < starts[kind]; ++i) {
            for (WORD j = i + 1; j < starts[kind]; ++j) {
                if (IsLinked(places[i], places[j]))
                    return std::pair{static_cast<int>(places[i]), static_cast<int>(places[j])};
            }
        }
    }
    return std::nullopt;
}

// Play.

CellLook TileBoard::LookOf(int cell) const
{
    const DWORD number = static_cast<DWORD>(cell) + 1;
    return number == m_selected || number == m_hint1 || number == m_hint2 ? CellLook::Selected : CellLook::Normal;
}

void TileBoard::ClearHint()
{
    const DWORD hint1 = m_hint1, hint2 = m_hint2;
    // The hint is forgotten before the cells are drawn, as LookOf would otherwise still call them
    // selected. A cell that SelectCell has just chosen keeps its selected look.
    m_hint1 = m_hint2 = 0;
    for (const DWORD hint : {hint1, hint2}) {
        if (hint != 0)
            m_view.DrawCell(static_cast<int>(hint) - 1, LookOf(static_cast<int>(hint) - 1));
    }
}

// Places outside the board and empty cells are ignored, which covers all input after GameOver has
// cleared the cells.
void TileBoard::SelectCell(DWORD cell)
{
    if (cell == 0 || cell > m_cells.size() || m_cells[cell - 1] == 0)
        return;
    if (m_hint1 != 0) {
        // Picking a hinted tile makes it the first of the pair. There is no earlier selection to
        // lose, because ShowTip dropped it when it set the hint.
        if (cell == m_hint1 || cell == m_hint2) {
            m_selected = cell;
            ClearHint();
            return;
        }
        ClearHint();
    }
    const int chosen = static_cast<int>(cell) - 1;
    if (m_selected == 0) {
        m_selected = cell;
        m_view.DrawCell(chosen, CellLook::Selected);
        return;
    }
    const int earlier = static_cast<int>(m_selected) - 1;
    // The selection is dropped whatever the outcome, and before Remove lets other tiles slide into
    // that cell. Picking the same tile twice fails in IsLinked and so unselects it; after a
    // mismatch the second tile does not become selected either.
    m_selected = 0;
    if (IsLinked(earlier, chosen))
        Remove(chosen, earlier);
    else
        m_view.DrawCell(earlier, CellLook::Normal);
}

void TileBoard::Remove(int first, int second)
{
    for (const int cell : {first, second}) {
        m_cells[cell] = 0;
        m_view.DrawCell(cell, CellLook::Erased);
    }
    const auto& rules = m_rules.GAME;
    if (IsEmpty()) {
        // The last pair earns the remaining time as well: with 37 left and a step of 10 it scores
        // 47.
        m_score += m_timeLeft + rules.SCORE_STEP;
        m_view.DrawField(Field::Score);
        EndStage();
        return;
    }
    m_score += rules.SCORE_STEP;
    m_view.DrawField(Field::Score);
    // The added time never lifts the clock above what the stage began with.
    m_timeLeft = std::min(m_timeLeft + rules.TIME_ADD, m_stageTime);
    m_view.Notify(TILEMATCH_EVT_TIME);
    Slide(first, second);
    // The search has to follow the slide, which can make or break pairs. With none left, a shuffle
    // is spent on the player's behalf before the game is reported over.
    if (FindPair())
        return;
    if (m_shufflesLeft > 0)
        ShuffleByUser();
    else
        m_view.Notify(TILEMATCH_EVT_GAME_OVER);
}

void TileBoard::EndStage()
{
    m_paused = true;
    // Stages count from 0, so with LEVEL_TOTAL at 10 the stages 0 to 10 are played, and clearing
    // stage 10 passes them all.
    if (m_stage >= m_rules.GAME.LEVEL_TOTAL) {
        m_view.Notify(TILEMATCH_EVT_PASS_ALL);
        return;
    }
    ++m_stage;
    // Each cleared stage gives one tip and one shuffle. The event goes out just when the count
    // rises from 0, the one moment at which the help becomes available again.
    if (m_tipsLeft++ == 0)
        m_view.Notify(TILEMATCH_EVT_TIP_AVAIL);
    if (m_shufflesLeft++ == 0)
        m_view.Notify(TILEMATCH_EVT_SHUF_AVAIL);
    m_view.DrawField(Field::Tips);
    m_view.DrawField(Field::Shuffles);
    m_view.Notify(TILEMATCH_EVT_NEXT);
}

void TileBoard::ShowTip()
{
    if (m_tipsLeft == 0)
        return;
    // The search comes before anything is spent, so a board without a pair costs no tip. Asking
    // again on an unchanged board shows the same pair and costs another one.
    const auto pair = FindPair();
    if (!pair)
        return;
    if (m_selected != 0) {
        const int selected = static_cast<int>(m_selected) - 1;
        m_selected = 0;
        m_view.DrawCell(selected, LookOf(selected));
    }
    ClearHint();
    m_hint1 = static_cast<DWORD>(pair->first) + 1;
    m_hint2 = static_cast<DWORD>(pair->second) + 1;
    m_view.DrawCell(pair->first, CellLook::Selected);
    m_view.DrawCell(pair->second, CellLook::Selected);
    if (--m_tipsLeft == 0)
        m_view.Notify(TILEMATCH_EVT_TIP_EMPTY);
    m_view.DrawField(Field::Tips);
}

void TileBoard::ShuffleByUser()
{
    ClearHint();
    m_selected = 0;
    if (m_shufflesLeft == 0) {
        m_view.Notify(TILEMATCH_EVT_GAME_OVER);
        return;
    }
    if (IsEmpty())
        return;
    // Shuffles once without looking, since ShuffleUntilPair alone would change nothing on a board
    // that still has a pair. However many tries follow, the player pays for one shuffle.
    RawShuffle();
    const bool pair = ShuffleUntilPair();
    if (--m_shufflesLeft == 0)
        m_view.Notify(TILEMATCH_EVT_SHUF_EMPTY);
    m_view.DrawBoard();
    m_view.DrawField(Field::Shuffles);
    // No arrangement of what is left has a pair: shuffling again cannot help.
    if (!pair)
        m_view.Notify(TILEMATCH_EVT_GAME_OVER);
}

// Sets the flag and nothing more. Tick does not look at it, so the caller has to stop ticking
// during a pause.
void TileBoard::Pause()
{
    m_paused = true;
}

bool TileBoard::Resume()
{
    if (m_over)
        return false;
    m_paused = false;
    return true;
}

// The score, the size of the board and the cursor stay, so the result can still be shown and
// saved.
void TileBoard::GameOver()
{
    m_paused = true;
    m_over = true;
    m_selected = 0;
    m_hint1 = m_hint2 = 0;
    m_cells.clear();
}

void TileBoard::Tick()
{
    // The test comes before the countdown: a stage of 60 reaches 0 on the 60th tick and is
    // reported over on the 61st.
    if (m_timeLeft == 0) {
        m_view.Notify(TILEMATCH_EVT_GAME_OVER);
        return;
    }
    --m_timeLeft;
    m_view.Notify(TILEMATCH_EVT_TIME);
}

void TileBoard::MoveCursor(Direction direction)
{
    if (m_cursor == 0 || m_rows == 0 || m_columns == 0)
        return;
    const int old = static_cast<int>(m_cursor) - 1;
    const int rows = static_cast<int>(m_rows), columns = static_cast<int>(m_columns);
    int row = old / columns, column = old % columns;
    switch (direction) {
    case Direction::Up:
        // Adding rows first keeps the left side of % from going negative: in 10 rows, up from row
        // 0 gives 9.
        row = (row + rows - 1) % rows;
        break;
    case Direction::Down:
        row = (row + 1) % rows;
        break;
    case Direction::Left:
        column = (column + columns - 1) % columns;
        break;
    case Direction::Right:
        column = (column + 1) % columns;
        break;
    }
    // The cursor moves before either cell is drawn, so that a view asking for Cursor() leaves the
    // frame off the old cell. The cells may have been cleared while the size remains, hence the
    // tests for empty below.
    m_cursor = static_cast<DWORD>(Index(row, column)) + 1;
    // The view draws the frame over the cursor's cell.
    m_view.DrawCell(old, m_cells.empty() || m_cells[old] == 0 ? CellLook::Erased : LookOf(old));
    const int now = static_cast<int>(m_cursor) - 1;
    m_view.DrawCell(now, m_cells.empty() || m_cells[now] == 0 ? CellLook::Erased : LookOf(now));
}

// Sliding.

DWORD TileBoard::Pattern() const
{
    // Stage 0 has pattern 0 and does not slide; stages 1 to 10 take 1 to 10, stage 11 takes 1
    // again and stage 20 takes 10.
    const DWORD pattern = m_stage % kPatternCycle;
    return m_stage >= 1 && pattern == 0 ? kPatternCycle : pattern;
}

// `from` is the end of the line, or of its half, that runs empty as tiles move away from it.
// Patterns 9 and 10 do not come here: Slide splits them into 5 and 6, or 7 and 8. In an odd count
// the middle line belongs to the lower or right half.
TileBoard::Band TileBoard::BandOf(DWORD pattern, int cell) const
{
    const int rows = static_cast<int>(m_rows), columns = static_cast<int>(m_columns);
    const int middleRow = rows / 2, middleColumn = columns / 2;
    const bool top = cell / columns < middleRow;
    const bool left = cell % columns < middleColumn;
    switch (pattern) {
    case 1: // down
        return {true, 0};
    case 2: // left
        return {false, columns - 1};
    case 3: // the left half's columns down, the right half's up
        return {true, left ? 0 : rows - 1};
    case 4: // the top half's rows left, the bottom half's right
        return {false, top ? columns - 1 : 0};
    case 5: // away from the middle row
        return {true, top ? middleRow - 1 : middleRow};
    case 6: // away from the middle column
        return {false, left ? middleColumn - 1 : middleColumn};
    case 7: // towards the middle row
        return {true, top ? 0 : rows - 1};
    default: // towards the middle column
        return {false, left ? 0 : columns - 1};
    }
}

int TileBoard::LineOf(int cell, bool vertical) const
{
    const int columns = static_cast<int>(m_columns);
    return vertical ? cell % columns : cell / columns;
}

int TileBoard::PlaceOf(int cell, bool vertical) const
{
    const int columns = static_cast<int>(m_columns);
    return vertical ? cell / columns : cell % columns;
}

void TileBoard::CloseGap(int cell, Band band)
{
    const int line = LineOf(cell, band.vertical);
    const int at = PlaceOf(cell, band.vertical);
    const int step = band.from < at ? -1 : 1;
    const auto index = [&](int place) { return band.vertical ? Index(place, line) : Index(line, place); };
    // Each place takes its neighbour's value on the side of `from`. With the gap in row 3 and
    // `from` 0, row 3 takes row 2, row 2 takes row 1, row 1 takes row 0, and row 0 becomes empty.
    // A gap at `from` itself needs no move.
    for (int place = at; place != band.from; place += step)
        m_cells[index(place)] = m_cells[index(place + step)];
    m_cells[index(band.from)] = 0;
}

void TileBoard::SlideBy(DWORD pattern, int first, int second)
{
    const Band firstBand = BandOf(pattern, first);
    const Band secondBand = BandOf(pattern, second);
    // Gaps in different lines or halves cannot disturb each other. In one column holding A, gap,
    // B, gap with tiles coming from row 0, closing row 3 first would shift A into row 1, and
    // closing row 1 next would overwrite it.
    const bool oneBand =
        firstBand.from == secondBand.from && LineOf(first, firstBand.vertical) == LineOf(second, firstBand.vertical);
    if (oneBand) {
        // The gap nearer to where the tiles come from goes first, so that the other one stays in place.
        const auto distance = [&](int cell) { return std::abs(PlaceOf(cell, firstBand.vertical) - firstBand.from); };
        if (distance(second) < distance(first))
            std::swap(first, second);
    }
    CloseGap(first, BandOf(pattern, first));
    CloseGap(second, BandOf(pattern, second));
}

std::pair<int, int> TileBoard::RefindGaps(DWORD pattern, int first, int second) const
{
    // Each half column is scanned from the end that its tiles moved towards; the first empty cell is
    // the gap, or the last cell scanned when there is none.
    const int columns = static_cast<int>(m_columns);
    const int rows = static_cast<int>(m_rows), middle = rows / 2;
    const auto scan = [&](int cell, bool next) {
        const Band band = BandOf(pattern, cell);
        const bool top = cell / columns < middle;
        const int start = band.from == (top ? 0 : middle) ? (top ? middle - 1 : rows - 1) : (top ? 0 : middle);
        const int step = band.from < start ? -1 : 1;
        const int column = cell % columns;
        int row = start;
        while (row != band.from && m_cells[Index(row, column)] != 0)
            row += step;
        // When both gaps fell in one half column, the second one is the next cell on. With 8 rows
        // and pattern 5, A, gap, B, gap in rows 0 to 3 becomes A, B, gap, gap; the scan from row 0
        // finds row 2, and row 3 for the second.
        if (next && row != band.from)
            row += step;
        return Index(row, column);
    };
    const bool oneHalf =
        first % columns == second % columns && BandOf(pattern, first).from == BandOf(pattern, second).from;
    return {scan(first, false), scan(second, oneHalf)};
}

void TileBoard::Slide(int first, int second)
{
    constexpr DWORD kAwayRows = 5, kAwayColumns = 6, kTowardsRows = 7, kTowardsColumns = 8;
    constexpr DWORD kAwayBoth = 9, kTowardsBoth = 10;
    const DWORD pattern = Pattern();
    if (pattern == 0)
        return;
    if (pattern == kAwayBoth || pattern == kTowardsBoth) {
        const bool away = pattern == kAwayBoth;
        const DWORD vertical = away ? kAwayRows : kTowardsRows;
        SlideBy(vertical, first, second);
        // The vertical step may have moved tiles into the removed cells, so the horizontal step
        // needs the gaps' new places; closing the old ones could wipe out tiles.
        const auto [refirst, resecond] = RefindGaps(vertical, first, second);
        SlideBy(away ? kAwayColumns : kTowardsColumns, refirst, resecond);
    } else {
        SlideBy(pattern, first, second);
    }
    // Tiles all along a line may have moved, so single cells will not do. Pattern 0 returns
    // earlier, as Remove has drawn its two erased cells already.
    m_view.DrawBoard();
}

} // namespace qv::tilematch
