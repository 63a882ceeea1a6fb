// The rules of the box game, apart from drawing: the stage file, finding and reading a stage, walking,
// pushing, undoing pushes, walking to a tapped cell and the win test.
#pragma once

#include "platform/types.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv::box {

enum BOX_CELL : WORD {
    BOX_OUTSIDE = 0,
    BOX_FLOOR = 1,
    BOX_WALL = 2,
    BOX_BOX = 3,
    BOX_BOX_ON_GOAL = 4,
    BOX_GOAL = 5,
    BOX_PLAYER = 6,
    BOX_PLAYER_ON_GOAL = 7,
};

inline constexpr int kMostColumns = 20;
inline constexpr int kMostRows = 16;
/// Pushes that can be undone.
inline constexpr WORD kUndoDepth = 255;

struct Cell {
    int column = 0;
    int row = 0;
    friend bool operator==(Cell, Cell) = default;
};

class BoxView {
public:
    /// The cells that changed by one step or undo.
    virtual void DrawCells(const std::vector<Cell>& cells) = 0;

protected:
    ~BoxView() = default;
};

class BoxBoard {
public:
    /// Whether a stage of that many columns and rows fits the screen.
    using Fits = std::function<bool(int columns, int rows)>;

    BoxBoard(BoxView& view, Fits fits) : m_view(view), m_fits(std::move(fits)) {}

    /// The whole stage file.
    void SetText(std::string text) { m_text = std::move(text); }
    /// Stage `number`, or the nearest one in the direction of the change that reads and fits. On failure
    /// the previous stage is read again.
    bool Load(DWORD number);
    bool Next() { return Load(m_number + 1); }
    /// False at stage 0.
    bool Previous() { return m_number != 0 && Load(m_number - 1); }

    /// 0 up, 1 down, 2 left, 3 right.
    void KeyMove(int direction);
    /// Walks a shortest free path to the cell, pushing a box that stands on it.
    void TapMove(Cell target);
    void Undo();
    /// Sets finished when every goal holds a box.
    bool CheckSolved();

    bool CanStep(Cell to) const;

    DWORD Number() const { return m_number; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    WORD At(Cell cell) const { return m_cells[cell.row][cell.column]; }
    Cell Player() const { return m_player; }
    WORD Pushes() const { return m_undoCount; }
    bool IsFinished() const { return m_finished; }

private:
    struct Push {
        Cell player;
        Cell box;
    };

    std::optional<std::size_t> Find(DWORD number);
    bool Parse(std::size_t header);
    bool Inside(Cell cell) const
    {
        return cell.column >= 0 && cell.row >= 0 && cell.column < m_columns && cell.row < m_rows;
    }
    WORD& CellAt(Cell cell) { return m_cells[cell.row][cell.column]; }
    void Step(Cell to);
    std::vector<Cell> PathTo(Cell target) const;

    BoxView& m_view;
    Fits m_fits;
    std::string m_text;
    std::size_t m_position = 0;
    DWORD m_number = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_boxes = 0;
    std::vector<Cell> m_goals;
    std::array<Push, kUndoDepth> m_undo{};
    WORD m_undoFirst = 0;
    WORD m_undoCount = 0;
    bool m_finished = true;
    Cell m_player;
    std::array<std::array<WORD, kMostColumns>, kMostRows> m_cells{};
};

} // namespace qv::box
