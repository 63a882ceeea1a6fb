// The rules of the colour-rows game, apart from drawing: balls on a grid, moves along free paths, rows
// of five that vanish, new balls from the preview, the score and the medals' count.
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

namespace qv::colorrows {

enum class CellMode { Normal, Erase, Cursor };

class ColorView {
public:
    virtual void DrawCell(int cell, CellMode mode) = 0;
    /// The board, the preview, both numbers and the medals.
    virtual void DrawBoard() = 0;
    virtual void DrawPreview() = 0;
    virtual void DrawNumbers() = 0;
    virtual void DrawMedals() = 0;
    virtual void GameOver() = 0;

protected:
    ~ColorView() = default;
};

struct ColorRules {
    int columns = 0;
    int lines = 0;
    /// Pictures in the strip: the balls' colours and the vanishing ball.
    DWORD colors = 0;
    DWORD startBalls = 0;
    DWORD previewBalls = 0;
    DWORD scoreStep = 0;
};

/// A run of this many balls of one colour vanishes.
inline constexpr int kLine = 5;
/// The most balls of one placement or preview.
inline constexpr DWORD kMostBalls = 20;

struct Medals {
    DWORD bronze = 0;
    DWORD silver = 0;
    DWORD gold = 0;
};

/// Medals for `removals` steps with `perRow` medals a row and the rows of bronze and silver.
Medals MedalsOf(DWORD removals, DWORD perRow, DWORD bronzeRows, DWORD silverRows);

/// "%d", padded with zeros to `digits`.
std::u16string PaddedNumber(DWORD value, DWORD digits);

class ColorBoard {
public:
    ColorBoard(const ColorRules& rules, ColorView& view) : m_rules(rules), m_view(view) {}

    void StartGame(bool hasCursor, bool draw);
    /// A touch or the OK key on `cell`: a ball is selected, an empty cell is where it goes.
    void Choose(int cell);
    /// Moves the key cursor with wrapping: 0 up, 1 down, 2 left, 3 right. A board without a cursor, as
    /// on a device with touch until the keys are used, only shows it (ShowCursor), so that the keys never
    /// act on a cell that cannot be seen.
    void MoveCursor(int direction);
    /// Puts the cursor on the board where it stood last, on the first cell at first.
    void ShowCursor();
    /// Takes the cursor off the board while the keys act on a button; ReturnCursor puts it back.
    void HideCursor();
    /// Shows a cursor that HideCursor took away, and no other.
    void ReturnCursor();

    bool Reachable(int source, int target) const;
    /// Adds the runs through `cell` to the removal set; true when there was one.
    bool CheckLines(int cell);

    /// For tests: the board as it stands, and the colours that fall next.
    void SetCells(std::vector<DWORD> cells);
    void SetPreview(std::vector<DWORD> preview) { m_preview = std::move(preview); }

    const std::vector<DWORD>& Cells() const { return m_cells; }
    const std::vector<DWORD>& Preview() const { return m_preview; }
    const std::vector<int>& Placed() const { return m_placed; }
    DWORD Score() const { return m_score; }
    DWORD FreeCount() const { return m_freeCount; }
    DWORD Removals() const { return m_removals; }
    /// Cell + 1; 0 for none.
    DWORD Selected() const { return m_selected; }
    DWORD Cursor() const { return m_cursor; }
    bool IsFull() const { return m_freeList.empty(); }
    const ColorRules& Rules() const { return m_rules; }

private:
    int CellCount() const { return m_rules.columns * m_rules.lines; }
    DWORD RandomColor() const;
    void FillPreview(DWORD count);
    void Place(DWORD count);
    void Select(int cell);
    void Move(int source, int target);
    void Remove();
    void NextTurn();
    int Run(int cell, int lineStep, int columnStep, int limit) const;

    const ColorRules& m_rules;
    ColorView& m_view;
    DWORD m_score = 0;
    std::vector<DWORD> m_cells;
    std::vector<int> m_freeList;
    DWORD m_freeCount = 0;
    std::vector<int> m_removal;
    std::vector<int> m_placed;
    std::vector<DWORD> m_preview;
    DWORD m_selected = 0;
    DWORD m_cursor = 0;
    /// Where a hidden cursor comes back, and whether HideCursor took it away.
    DWORD m_cursorRest = 1;
    bool m_cursorAway = false;
    DWORD m_removals = 0;
};

} // namespace qv::colorrows
