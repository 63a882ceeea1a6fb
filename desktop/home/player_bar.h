// The mini player's place on the desktop: it shows while the music player runs behind the home screen.
#pragma once

#include "apppub/dialogs/mini_player.h"

namespace qv::desktop {

class PlayerBar {
public:
    /// Before the desktop draws: makes, shows or hides the bar. A bar that is being dragged stays hidden.
    void Refresh(HWND window, HDC background, bool dragged);
    void Release() { m_player.reset(); }

    /// Null until there has been music.
    CQV_MiniPlayer* Control() const { return m_player.get(); }
    bool IsShown() const { return m_player && !m_player->IsHidden(); }
    bool Contains(POINT point) const { return IsShown() && m_player->GetRect().Contains(point); }
    bool Overlaps(const RECT& area) const { return IsShown() && !m_player->GetRect().Intersection(area).IsEmpty(); }
    bool PreTranslateMessage(MSG& msg) { return m_player && m_player->PreTranslateMessage(msg); }

    /// The music has come or gone since the last drawing.
    bool IsOutOfDate() const { return m_wanted != IsWanted(); }

    /// Moves the bar no further than it takes to lie inside the area.
    void KeepInside(const RECT& area);
    /// `tick` counts tenths of a second.
    void OnTick(DWORD tick);

private:
    static bool IsWanted();
    void CreateDsktpPlayer(HWND window, HDC background);
    void ShowState(bool redraw);

    std::unique_ptr<CQV_MiniPlayer> m_player;
    bool m_wanted = false;
};

} // namespace qv::desktop
