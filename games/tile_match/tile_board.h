// The rules of the tile-matching game, apart from drawing: the board, its deal and shuffles, which pairs
// may go, how the tiles slide after a removal, the score, the clock and the stages. What the player should
// see changed is told to a TileBoardView.
#pragma once

#include "core/util/countdown.h"
#include "games/tile_match/tile_match_ui.h"
#include "platform/kernel/clock.h"

#include <optional>
#include <utility>
#include <vector>

enum TILEMATCH_EVENT : UINT {
    TILEMATCH_EVT_GAME_OVER = 32882,
    TILEMATCH_EVT_NEXT = 32891,
    TILEMATCH_EVT_PASS_ALL = 32892,
    TILEMATCH_EVT_TIME = 32893,
    TILEMATCH_EVT_TIP_EMPTY = 32969,
    TILEMATCH_EVT_TIP_AVAIL = 32970,
    TILEMATCH_EVT_SHUF_EMPTY = 32971,
    TILEMATCH_EVT_SHUF_AVAIL = 32972,
};
static_assert(TILEMATCH_EVT_GAME_OVER == 32882);
static_assert(TILEMATCH_EVT_NEXT == 32891);
static_assert(TILEMATCH_EVT_PASS_ALL == 32892);
static_assert(TILEMATCH_EVT_TIME == 32893);
static_assert(TILEMATCH_EVT_TIP_EMPTY == 32969);
static_assert(TILEMATCH_EVT_TIP_AVAIL == 32970);
static_assert(TILEMATCH_EVT_SHUF_EMPTY == 32971);
static_assert(TILEMATCH_EVT_SHUF_AVAIL == 32972);

namespace qv::tilematch {

/// How one cell is shown.
enum class CellLook { Normal, Selected, Erased };

/// The fields beside the board.
enum class Field { Grade, Stage, Tips, Shuffles, Score, Pattern };

class TileBoardView {
public:
    virtual void Notify(TILEMATCH_EVENT event) = 0;
    /// `cell` counts from 0.
    virtual void DrawCell(int cell, CellLook look) = 0;
    virtual void DrawBoard() = 0;
    virtual void DrawField(Field field) = 0;

protected:
    ~TileBoardView() = default;
};

/// The directions of the key cursor.
enum class Direction { Up, Down, Left, Right };

/// The most rows, and the most columns.
inline constexpr DWORD kMostLines = 30;

class TileBoard {
public:
    /// `rules` are kept by reference: SetGrade writes the rows and columns it had to cut back.
    TileBoard(TILEMATCH_UI& rules, TileBoardView& view) : m_rules(rules), m_view(view) {}

    /// What a grade's board is made of: its tables, cut back to what fits its area, and the pictures dealt.
    struct Shape {
        DWORD rows = 0;
        DWORD columns = 0;
        DWORD kinds = 0;
        DWORD copies = 0;
        DWORD extraPairs = 0;
    };
    Shape ShapeOf(DWORD grade) const;
    /// A new game of the grade; the cursor is on the first cell when the device has no touch screen.
    /// False, with the game left as it was, for a grade whose board deals no pair.
    [[nodiscard]] bool SetGrade(DWORD grade, bool hasCursor);
    /// Fills the clock and deals a board with at least one pair that may go.
    void StartStage(bool redraw);
    /// `cell` counts from 1.
    void SelectCell(DWORD cell);
    void ShowTip();
    void ShuffleByUser();
    void Pause();
    /// False after game over.
    bool Resume();
    void GameOver();
    void Tick();
    void MoveCursor(Direction direction);

    /// Whether the two cells (from 0) hold one picture and are joined by a path of at most two turns.
    bool IsLinked(int a, int b) const;
    /// The first pair that may go, by picture and then by place.
    std::optional<std::pair<int, int>> FindPair() const;

    /// Sets the board as it stands, for tests: rows × columns values.
    void SetCells(DWORD rows, DWORD columns, std::vector<DWORD> cells);

    DWORD TimeLeft() const { return m_timeLeft; }
    DWORD StageTime() const { return m_stageTime; }
    DWORD Score() const { return m_score; }
    DWORD Stage() const { return m_stage; }
    DWORD Grade() const { return m_grade; }
    DWORD TipsLeft() const { return m_tipsLeft; }
    DWORD ShufflesLeft() const { return m_shufflesLeft; }
    bool IsPaused() const { return m_paused; }
    bool IsOver() const { return m_over; }
    const std::vector<DWORD>& Cells() const { return m_cells; }
    DWORD Kinds() const { return m_kinds; }
    DWORD Copies() const { return m_copies; }
    DWORD ExtraPairs() const { return m_extraPairs; }
    DWORD Rows() const { return m_rows; }
    DWORD Columns() const { return m_columns; }
    /// On the screen.
    const RECT& BoardRect() const { return m_boardRect; }
    /// These count from 1; 0 is none.
    DWORD Selected() const { return m_selected; }
    std::pair<DWORD, DWORD> Hint() const { return {m_hint1, m_hint2}; }
    DWORD Cursor() const { return m_cursor; }
    /// The look of a cell with a picture.
    CellLook LookOf(int cell) const;
    /// The sliding pattern of the stage.
    DWORD Pattern() const;
    bool IsEmpty() const;
    const TILEMATCH_UI& Rules() const { return m_rules; }

private:
    DWORD At(int row, int column) const { return m_cells[row * m_columns + column]; }
    int Index(int row, int column) const { return row * static_cast<int>(m_columns) + column; }
    bool Straight(int a, int b) const;
    bool OneTurn(int a, int b) const;
    bool OverBorder(int a, int b) const;
    bool ClearToEdge(int cell, Direction direction) const;
    bool Inside(int a, int b) const;
    bool Through(int a, int first, int second, int b) const;

    void Deal();
    void RawShuffle();
    /// Raw shuffles, a bounded number of them, until a pair may go; false when none came, or the board is empty.
    bool ShuffleUntilPair();
    void Remove(int first, int second);
    void EndStage();
    void ClearHint();
    /// Where the tiles that close a gap come from: a row of its column, or a column of its row.
    struct Band {
        bool vertical;
        int from;
    };
    Band BandOf(DWORD pattern, int cell) const;
    int LineOf(int cell, bool vertical) const;
    int PlaceOf(int cell, bool vertical) const;
    void CloseGap(int cell, Band band);
    void SlideBy(DWORD pattern, int first, int second);
    /// After a vertical step: the cells at which the horizontal step closes the gaps.
    std::pair<int, int> RefindGaps(DWORD pattern, int first, int second) const;
    void Slide(int first, int second);

    TILEMATCH_UI& m_rules;
    TileBoardView& m_view;

    DWORD m_timeLeft = 0;
    DWORD m_stageTime = 0;
    DWORD m_score = 0;
    DWORD m_stage = 0;
    DWORD m_grade = 0;
    DWORD m_tipsLeft = 0;
    DWORD m_shufflesLeft = 0;
    bool m_paused = true;
    bool m_over = true;
    std::vector<DWORD> m_cells;
    DWORD m_kinds = 0;
    DWORD m_copies = 0;
    DWORD m_extraPairs = 0;
    DWORD m_cellCount = 0;
    DWORD m_rows = 0;
    DWORD m_columns = 0;
    RECT m_boardRect{};
    DWORD m_hint1 = 0;
    DWORD m_hint2 = 0;
    DWORD m_selected = 0;
    DWORD m_cursor = 0;
};

/// The game's clock, fed by a timer of a tenth of a second while the game runs: the board's second goes by
/// once a whole second more of running time has been counted, so that pauses never shorten one.
class GameClock {
public:
    static constexpr DWORD kPeriodMs = 100;

    GameClock() { m_second.Repeat(kMsPerSecond); }
    /// One period of the timer; true when it completes a second.
    bool Tick() { return m_second.Tick(kPeriodMs); }

private:
    Countdown m_second;
};

} // namespace qv::tilematch
