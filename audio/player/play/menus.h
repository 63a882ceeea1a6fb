// The play screen's pop-up menu and what its items open: the equaliser's styles and dialog, the song's
// details, the choice of a lyric file, the full-screen lyrics and the pocket mode.
#pragma once

#include "platform/types.h"

class CQV_AudioPlayerDlg;
class CQV_PopMenuData;

namespace qv::play {

class Menus {
public:
    explicit Menus(CQV_AudioPlayerDlg& screen) : m_screen(screen) {}

    /// Binds the screen's messages of the menu and of what it opens.
    void Bind();

private:
    void OnPopMenu(LPARAM point);
    void OnEqStyle(WPARAM code, LPARAM value);
    void OnEqMenu(LPARAM point);
    void FillEqMenu(CQV_PopMenuData& menu) const;
    void OnAttribute();
    void OnSelectLyricFile();
    void OnEnterLyricDlg();
    void OnPocketMode();

    CQV_AudioPlayerDlg& m_screen;
};

} // namespace qv::play
