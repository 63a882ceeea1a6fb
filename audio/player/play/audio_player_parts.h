// What the play screen is made of, apart from its rules.
#pragma once

#include "apppub/recording/wave_form.h"
#include "audio/lib/music_types.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/lyric/lrc_dlg.h"
#include "audio/player/lyric/lyric_show.h"
#include "audio/player/play/audio_player_dlg.h"
#include "audio/player/play/play_layout.h"
#include "core/controls/button.h"
#include "core/controls/container.h"
#include "core/controls/icon.h"
#include "core/controls/time_prog.h"
#include "core/controls/volume.h"
#include "core/controls/volume_btn.h"
#include "core/graphics/ibitmap.h"
#include "core/graphics/mem_hdc.h"
#include "core/util/countdown.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

struct CQV_AudioPlayerDlg::Parts {
    /// The controls are the screen's: the container only holds them.
    ~Parts() { container.RemoveAllControls(); }

    std::array<std::unique_ptr<CQV_Button>, ADOPLY_BTN_NUM> console;
    CQV_Container container;
    CQV_TimeProg timeProg;
    CQV_Volume volume;
    CQV_VolumeBtn volumeBtn;
    CQV_Icon stateIcon;
    CQV_Button fileId;
    CQV_LyricShow lyricShow;
    CQV_WaveForm waveForm;
    /// The frames of the default cover, side by side; empty where a still picture stands in, and
    /// released while the screen is hidden.
    CQV_IBitmap coverFrames;
    /// Where a tag line and the cover are composed before they are shown.
    CQV_MemHDC id3HDC;
    CQV_MemHDC albumHDC;
    bool coverFramesFreed = false;
    int coverFrame = 0;
    /// Until the cover's next frame, again and again.
    qv::Countdown coverFrameDelay;

    /// The full-screen lyrics, made with the screen's window; `lrcOpened` once they have been shown.
    std::optional<CQV_AudioLrcDlg> lrcDlg;
    bool lrcOpened = false;

    MUSIC_ID3_INFO id3;
    /// The cover extracted from the track; empty for none.
    std::u16string albumPic;
    /// The four tag lines' scrolling: the largest first character, and the one shown.
    std::array<std::size_t, 4> scrollMax{};
    std::array<std::size_t, 4> scrollPos{};
    /// The background holds the tags and the cover as they were last drawn into it.
    bool tagsInBackground = false;

    /// The buttons that stand on the screen's background, outside the console: the screen draws them.
    std::vector<CQV_Button*> ownPlace;
};
