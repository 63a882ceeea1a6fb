// The stages that the device ships: each one loads in turn, fits the game area and can be solved.
#include "games/box/box_board.h"
#include "games/box/box_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <queue>
#include <set>
#include <sstream>

namespace {

using namespace qv::box;

class Silent final : public BoxView {
public:
    void DrawCells(const std::vector<Cell>&) override {}
};

// The game area of the layout and its tile, the least cell.
constexpr SIZE kArea{560, 448};
constexpr SIZE kTile{48, 48};
constexpr int kAreaColumns = kArea.cx / kTile.cx;
constexpr int kAreaRows = kArea.cy / kTile.cy;

/// The fewest pushes that solve the board as it was loaded, or -1. A breadth-first search over the
/// boxes' places; the player counts only by the part of the floor it can reach, named by its first cell.
int FewestPushes(const BoxBoard& board)
{
    const int columns = board.Columns(), rows = board.Rows();
    const auto index = [columns](int column, int row) { return row * columns + column; };
    std::vector<bool> blocked(static_cast<std::size_t>(columns * rows));
    std::vector<int> goals, boxes;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const WORD cell = board.At({column, row});
            blocked[index(column, row)] = cell == BOX_OUTSIDE || cell == BOX_WALL;
            if (cell == BOX_GOAL || cell == BOX_BOX_ON_GOAL || cell == BOX_PLAYER_ON_GOAL)
                goals.push_back(index(column, row));
            if (cell == BOX_BOX || cell == BOX_BOX_ON_GOAL)
                boxes.push_back(index(column, row));
        }
    }
    std::ranges::sort(goals);
    const int steps[] = {1, -1, columns, -columns};
    // Every stage is walled in, so a step from a free cell never leaves the grid.
    const auto reach = [&](int from, const std::vector<int>& placed) {
        std::vector<bool> seen(blocked.size());
        std::vector<int> queue{from};
        seen[from] = true;
        for (std::size_t next = 0; next < queue.size(); ++next) {
            for (const int step : steps) {
                const int to = queue[next] + step;
                if (!blocked[to] && !seen[to] && !std::ranges::binary_search(placed, to)) {
                    seen[to] = true;
                    queue.push_back(to);
                }
            }
        }
        return seen;
    };
    struct State {
        std::vector<int> boxes;
        int player;
        int pushes;
    };
    std::ranges::sort(boxes);
    const Cell start = board.Player();
    std::set<std::pair<std::vector<int>, int>> known;
    std::queue<State> queue;
    const auto visit = [&](std::vector<int> placed, int player, int pushes) {
        const std::vector<bool> floor = reach(player, placed);
        const int first = static_cast<int>(std::ranges::find(floor, true) - floor.begin());
        if (known.emplace(placed, first).second)
            queue.push({std::move(placed), player, pushes});
    };
    visit(boxes, index(start.column, start.row), 0);
    while (!queue.empty()) {
        const State state = queue.front();
        queue.pop();
        if (state.boxes == goals)
            return state.pushes;
        const std::vector<bool> floor = reach(state.player, state.boxes);
        for (const int box : state.boxes) {
            for (const int step : steps) {
                const int from = box - step, to = box + step;
                if (!floor[from] || blocked[to] || std::ranges::binary_search(state.boxes, to))
                    continue;
                std::vector<int> moved = state.boxes;
                std::ranges::replace(moved, box, to);
                std::ranges::sort(moved);
                visit(std::move(moved), box, state.pushes + 1);
            }
        }
    }
    return -1;
}

TEST(BoxStages, EveryShippedStageLoadsInTurnFitsTheScreenAndCanBeSolved)
{
    std::ifstream file(QV_IMAGE_DIR "/HideNand/Sys/App/Game/Box_Map.dat", std::ios::binary);
    ASSERT_TRUE(file) << "the device's stage file";
    std::stringstream text;
    text << file.rdbuf();

    Silent view;
    BoxBoard board{view, [](int columns, int rows) { return columns <= kAreaColumns && rows <= kAreaRows; }};
    board.SetText(text.str());
    ASSERT_TRUE(board.Load(1));
    int stages = 0;
    do {
        ++stages;
        EXPECT_EQ(board.Number(), static_cast<DWORD>(stages)) << "no stage is skipped";
        EXPECT_GE(FewestPushes(board), 1) << "stage " << board.Number() << " can be solved and is not solved";
        // Its room fills the area as far as cells of at most twice the tile allow: a cell one step
        // larger would not fit.
        const Room room = RoomOf(board);
        const LONG cell = LayOut(board, kArea, kTile).cell.cx;
        const bool fits = room.columns * cell <= kArea.cx && room.rows * cell <= kArea.cy;
        const LONG larger = cell + kCellStep;
        const bool largerFits = room.columns * larger <= kArea.cx && room.rows * larger <= kArea.cy;
        EXPECT_TRUE(fits && (cell == 2 * kTile.cx || !largerFits))
            << "stage " << board.Number() << ": a room of " << room.columns << " x " << room.rows << " in cells of "
            << cell;
    } while (board.Next());
    EXPECT_GE(stages, 10);
}

} // namespace
