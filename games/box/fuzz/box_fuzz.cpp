// Any bytes as the stage file: every stage that reads can be played, walked by keys and taps and undone,
// and the player never leaves the board.
#include "games/box/box_board.h"

#include <cstdlib>

namespace {

using namespace qv::box;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

class NoView final : public BoxView {
public:
    void DrawCells(const std::vector<Cell>&) override {}
};

void RequireSound(const BoxBoard& board)
{
    Require(board.Columns() >= 0 && board.Columns() <= kMostColumns);
    Require(board.Rows() >= 0 && board.Rows() <= kMostRows);
    Require(board.Pushes() <= kUndoDepth);
    // Wherever the player walked, the board shows them where they stand.
    const Cell player = board.Player();
    Require(player.column >= 0 && player.row >= 0 && player.column < board.Columns() && player.row < board.Rows());
    Require(board.At(player) == BOX_PLAYER || board.At(player) == BOX_PLAYER_ON_GOAL);
}

void Play(BoxBoard& board)
{
    RequireSound(board);
    constexpr int kDirections = 4;
    for (int round = 0; round < 2; ++round) {
        for (int direction = 0; direction < kDirections; ++direction)
            board.KeyMove(direction);
    }
    for (Cell target : {Cell{0, 0}, Cell{board.Columns() / 2, board.Rows() / 2},
                        Cell{board.Columns() - 1, board.Rows() - 1}, Cell{-1, 3}, Cell{kMostColumns, kMostRows}})
        board.TapMove(target);
    RequireSound(board);
    board.CheckSolved();
    board.Undo();
    board.Undo();
    RequireSound(board);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr DWORD kStagesTried = 3;
    NoView view;
    BoxBoard board(view, [](int columns, int rows) { return columns > 0 && rows > 0; });
    board.SetText(std::string(reinterpret_cast<const char*>(data), size));
    for (DWORD number = 0; number < kStagesTried; ++number) {
        if (board.Load(number))
            Play(board);
    }
    if (board.Next())
        Play(board);
    if (board.Previous())
        Play(board);
    return 0;
}
