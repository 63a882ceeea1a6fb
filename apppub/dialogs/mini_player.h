// The desktop's small bar for music that plays in the background. It plays nothing itself: its buttons
// command the music player's window, and the desktop tells it what to show.
//
// Attach a message, and pass that through PreTranslateMessage like the touches.
#pragma once

#include "apppub/media/player_state.h"
#include "core/controls/button.h"

struct DSKTPPLY_PARAM {
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
    RECT rect;
    // Relative to the bar.
    RECT prevRect;
    RECT closeRect; ///< may be empty
    RECT playRect;
    RECT nextRect;
    RECT nameRect;
    RECT timeRect;

    COLORREF textColor = 0;
    int nameFontSize = 0;
    int timeFontSize = 0;
};

struct DSKTPPLY_RES {
    struct Faces {
        GUI_IMAGE normal;
        GUI_IMAGE pressed;
    };

    bool noBackground = false;
    HMODULE module = nullptr;
    GUI_IMAGE background;
    Faces close;
    /// With touch the button shows what a tap does; without, what the player is doing.
    Faces play;
    Faces pause;
    Faces prev;
    Faces next;
    GUI_IMAGE rewinding;
    GUI_IMAGE forwarding;
};

class CQV_MiniPlayer : public qv::Control {
public:
    [[nodiscard]] bool Create(HWND parent, const DSKTPPLY_PARAM& param, const DSKTPPLY_RES* res = nullptr);
    void Destroy() override;

    /// When nothing plays the bar hides, and only Hide(false) shows it again. A null `dc` means the window.
    void UpdateCurPlyState(HDC dc, MEDIA_PLAYER_STATE state, DWORD elapsedMs, DWORD totalMs, bool redraw);
    /// With `scroll` the name is drawn, and moves on a step if it is too wide.
    void UpdateFileName(HDC dc, std::u16string_view name, bool scroll);
    void SetTextColor(COLORREF color);
    /// While previous or next is held.
    bool IsSeeking() const { return m_seeking; }

    bool Hide(bool hide, bool redraw = false) override;
    /// A null `dc` means the window. Hidden, it draws what lies under it.
    bool UpdateToHDC(HDC dc, int x, int y) override;
    CONTROL_TYPE GetControlType() const override { return CONTROL_MINIPLAYER; }

protected:
    void Paint(HDC dc, const RECT& at) override;
    bool HandleMessage(const MSG& msg) override;
    void CancelTouch() override;

private:
    enum Part { kClose, kPrev, kPlay, kNext, kTime, kName, kPartCount };

    [[nodiscard]] bool InitButton(const DSKTPPLY_PARAM& param);
    [[nodiscard]] bool CreatePart(Part part, const RECT& rect);
    void ShowFaces(Part part, const DSKTPPLY_RES::Faces& faces);
    void ShowState();
    void ShowTimes();
    bool OnButton(WPARAM code, LPARAM part);
    bool OnSkipButton(WPARAM code, Part part);

    DSKTPPLY_RES m_res;
    std::array<CQV_Button, kPartCount> m_parts;
    MEDIA_PLAYER_STATE m_playState{};
    DWORD m_elapsedMs = 0;
    DWORD m_totalMs = 0;
    bool m_showsRemaining = false;
    bool m_seeking = false;
};
