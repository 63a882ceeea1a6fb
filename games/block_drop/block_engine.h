// The rules of the falling-blocks game, apart from drawing: the well, the shapes, moving and turning,
// the fall with locking, full rows, score and levels. What changed on the screen is told to a view.
#pragma once

#include "games/block_drop/block_drop_ui.h"

#include <vector>

namespace qv::blockdrop {

inline constexpr int kColumns = 10;
/// The most rows the well holds.
inline constexpr int kMostRows = 25;
inline constexpr DWORD kShapeKinds = 7;
/// The type of no shape.
inline constexpr DWORD kNoShape = 7;
inline constexpr int kBox = 4;

/// A cell of the well holds 0 when empty; a locked block keeps the kind of the shape it came from,
/// counted from 1, so that it keeps that shape's colour.
constexpr WORD LockedBlock(DWORD type)
{
    return static_cast<WORD>(type + 1);
}

struct Shape {
    int x = 0;
    int y = 0;
    DWORD type = kNoShape;
    DWORD rotation = 0;

    /// Whether the shape's 4 × 4 box has a block at (row, column).
    bool Has(int row, int column) const;
};

enum class Move { Left, Right, Turn, Down };

class BlockView {
public:
    virtual void DrawShape(const Shape& shape, bool erase) = 0;
    /// The whole picture: well, shape, preview, fields and any message.
    virtual void DrawEverything() = 0;
    virtual void DrawPreview() = 0;
    virtual void DrawLevel() = 0;
    virtual void DrawScore() = 0;
    virtual void GameOver() = 0;

protected:
    ~BlockView() = default;
};

class BlockEngine {
public:
    BlockEngine(BLOCKDROP_UI& rules, BlockView& view) : m_rules(rules), m_view(view) {}

    /// Fits the well into GAME_RECT: whole rows, the rest added to its top (in the rules). False, with nothing
    /// changed, for blocks without a size or a well of no row or of more rows than it can hold.
    [[nodiscard]] bool Layout();
    void NewGame(bool redraw);
    void Fall();
    /// True when the shape moved.
    bool MoveBlock(Move move, bool repeat);
    void TogglePause();
    void SetLevel(DWORD level);

    bool FitBlock(DWORD type, DWORD rotation, int x, int y) const;
    /// Empties the full rows and closes them up; gives their number.
    int ClearLines();

    /// For tests: the well as it stands, row by row, and the falling shape.
    void SetCells(const std::vector<WORD>& cells) { m_cells = cells; }
    void SetCurrent(const Shape& shape) { m_current = shape; }

    const std::vector<WORD>& Cells() const { return m_cells; }
    int Rows() const { return m_rows; }
    const Shape& Current() const { return m_current; }
    const Shape& Next() const { return m_next; }
    DWORD Level() const { return m_level; }
    DWORD Score() const { return m_score; }
    bool IsOver() const { return m_over; }
    bool IsPaused() const { return m_paused; }
    DWORD FallInterval() const { return m_rules.BLOCKDROP.DONW_TIME[m_level]; }
    const BLOCKDROP_UI& Rules() const { return m_rules; }

private:
    Shape Deal() const;
    bool Fits(const Shape& shape) const { return FitBlock(shape.type, shape.rotation, shape.x, shape.y); }
    void MoveTo(const Shape& shape);
    void Lock();
    bool SpawnBlock();

    BLOCKDROP_UI& m_rules;
    BlockView& m_view;
    std::vector<WORD> m_cells = std::vector<WORD>(kColumns * kMostRows);
    int m_rows = 0;
    Shape m_current;
    Shape m_next;
    DWORD m_level = 0;
    DWORD m_score = 0;
    bool m_over = false;
    bool m_paused = false;
};

} // namespace qv::blockdrop
