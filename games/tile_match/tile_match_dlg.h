// The tile-matching game's screen: the board, a time bar and four buttons (hint, shuffle, menu, exit).
#pragma once

#include "core/controls/button.h"
#include "core/controls/prog_bar.h"
#include "games/common/game_buttons.h"
#include "games/tile_match/tile_match_data.h"
#include "skeleton/game_dialog.h"

enum : UINT {
    WM_TILEMATCH_TIP = 32869,
    WM_TILEMATCH_SHUF = 32870,
    WM_TILEMATCH_RESTART = 32879,
    WM_TILEMATCH_PAUSE = 32880,
    WM_TILEMATCH_CONTINUE = 32881,
    WM_TILEMATCH_EVENT = 32883,
    WM_TILEMATCH_EXIT = 32884,
    WM_TILEMATCH_GRADE = 32889,
    WM_TILEMATCH_BEST_SCORE = 32890,
};
static_assert(WM_TILEMATCH_TIP == 32869);
static_assert(WM_TILEMATCH_SHUF == 32870);
static_assert(WM_TILEMATCH_RESTART == 32879);
static_assert(WM_TILEMATCH_PAUSE == 32880);
static_assert(WM_TILEMATCH_CONTINUE == 32881);
static_assert(WM_TILEMATCH_EVENT == 32883);
static_assert(WM_TILEMATCH_EXIT == 32884);
static_assert(WM_TILEMATCH_GRADE == 32889);
static_assert(WM_TILEMATCH_BEST_SCORE == 32890);

class CQV_TileMatchDlg final : public qv::GameDialog {
public:
    explicit CQV_TileMatchDlg(TILEMATCH_UI& ui);

private:
    void DrawBackground() override;
    [[nodiscard]] bool InitContent() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void OnPlayTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;

    [[nodiscard]] bool InitTimeBar();
    [[nodiscard]] bool InitButton();
    [[nodiscard]] bool InitInterFace();
    void OnGameEvent(WPARAM event);
    void PopMenu(LPARAM point);
    void ShowBestScores();
    void EnablePlay(bool enable);
    /// Ends the game with its box, which says `message` and sums the game up; the board then offers a new one.
    void EndGame(const std::u16string& message);
    void NewGame();
    void SetTimeBar(DWORD position, bool redraw);
    void DrawTimeLeft(HDC dc) const;
    DWORD GradeTime() const { return m_ui.GAME.TOTAL_TIME[m_grade]; }
    qv::ControlList Buttons() { return {&m_tip, &m_shuffle, &m_menu, &m_exit}; }

    TILEMATCH_UI& m_ui;
    CQV_Button m_tip;
    CQV_Button m_shuffle;
    CQV_Button m_menu;
    CQV_Button m_exit;
    /// Shown on the board once the game is over.
    CQV_Button m_newGame;
    qv::games::KeyPresses m_presses;
    CQV_ProgBar m_timeBar;
    CQV_TileMatchData m_Game;
    DWORD m_grade = 0;
    /// The game's clock goes on by whole seconds of play; a pause holds it.
    qv::tilematch::GameClock m_clock;
};
