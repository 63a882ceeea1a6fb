// The play screen's console: its buttons, the time bar, the volume, the state icon and the song's number,
// and how the buttons and the state show what plays, the repeat mode, the A-B loop, the equaliser's style
// and a running seek.
#pragma once

#include "audio/player/play/playback.h"
#include "core/controls/button.h"

#include <string_view>

class CQV_AudioPlayerDlg;

namespace qv::play {

class Console {
public:
    explicit Console(CQV_AudioPlayerDlg& screen) : m_screen(screen) {}

    /// The icon and its label stand where the layout puts them, in the console or beside it.
    void InitStateIcon();
    /// The buttons, the time bar, the volume, and the state icon and label where they join the console.
    [[nodiscard]] bool InitContainer();

    void UpdatePlayButtons(bool redraw);
    /// With `setImage` the icon shows the play state; the repeat caption and a seek's text show regardless.
    void UpdateStateIcon(bool redraw, bool setImage);
    /// A passing state, such as the next track's, until the play state next shows.
    void ShowPassingState(UINT image, std::string_view key);
    void UpdateRepeatButton(bool redraw);
    /// The previous and next buttons, or the seek buttons, show a seek while it runs.
    void ShowSeekLook(MEDIA_SEEK_DIRECTION direction, bool seeking, bool fromHold);
    void UpdateABButton(bool redraw);
    void UpdateEqButton(bool redraw);

private:
    static BUTTON_RES ConsoleLook(UINT image, UINT disabled = 0);
    [[nodiscard]] bool InitFileId();
    [[nodiscard]] bool InitTimeProg();
    [[nodiscard]] bool InitVolume();
    void RedrawStateIcon();

    CQV_AudioPlayerDlg& m_screen;
};

} // namespace qv::play
