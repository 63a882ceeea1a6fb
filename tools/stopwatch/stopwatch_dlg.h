// The stopwatch's screen: the time, three icons and the list of laps.
#pragma once

#include "core/controls/icon.h"
#include "core/graphics/ibitmap.h"
#include "core/lists/list_ctrl.h"
#include "tools/stopwatch/stopwatch_ui.h"

class CQV_StopWatchDlg final : public qv::MainDialog {
public:
    explicit CQV_StopWatchDlg(const STOPWATCH_UI& ui);

private:
    enum class State { Reset, Stopped, Running };

    bool OnInitDialog() override;
    void DrawBackground() override;
    [[nodiscard]] bool InitContent() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;

    [[nodiscard]] bool InitIcon();
    [[nodiscard]] bool InitListTime();
    [[nodiscard]] bool InitTimeLabel();
    bool HandleKey(WPARAM key);
    void ClickFocusedIcon();
    void Enter(State state);
    void ShowTime(DWORD ms);
    void ClearLaps();
    /// The laps, or while there are none a word on what will fill the list.
    void UpdateLaps(HDC dc = nullptr);
    void TakeLap();
    bool HasRoomForLap() const { return m_laps.GetTotalNumber() < m_ui.TIME_LIST.MAX_NUM; }
    qv::ControlList Icons() { return {&m_start, &m_reset, &m_lap}; }

    const STOPWATCH_UI& m_ui;
    CQV_Icon m_start;
    CQV_Icon m_reset;
    CQV_Icon m_lap;
    /// A lap's row, and the focused one; the list draws them, so they outlive it.
    std::array<CQV_IBitmap, 2> m_rowImages;
    CQV_ListCtrl m_laps;
    CQV_Button m_time;
    State m_state = State::Reset;
    /// The tick count at which the time last moved on.
    DWORD m_lastUpdate = 0;
    DWORD m_elapsedMs = 0;
};
