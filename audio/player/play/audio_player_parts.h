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
#include "core/controls/time_prog.h"
#include "core/controls/volume.h"
#include "core/controls/volume_btn.h"
#include "core/graphics/ibitmap.h"

#include <algorithm>
#include <array>
#include <memory>

struct CQV_AudioPlayerDlg::Parts {
    std::array<std::unique_ptr<CQV_Button>, ADOPLY_BTN_NUM> console;
    CQV_TimeProg timeProg;
    CQV_Volume volume;
    CQV_VolumeBtn volumeBtn;
    CQV_Button stateText;
    CQV_Button fileId;
    CQV_LyricShow lyricShow;
    CQV_WaveForm waveForm;
    /// The frames of the default cover, side by side; empty where a still picture stands in.
    CQV_IBitmap coverFrames;
    int coverFrame = 0;
    DWORD coverMs = 0;

    /// The full-screen lyrics while they are open.
    CQV_AudioLrcDlg* lrcDlg = nullptr;

    MUSIC_ID3_INFO id3;
    /// The cover extracted from the track; empty for none.
    std::u16string albumPic;
    /// The four tag lines' scrolling: the largest first character, and the one shown.
    std::array<std::size_t, 4> scrollMax{};
    std::array<std::size_t, 4> scrollPos{};

    /// A passing state text, such as the next track's, until the play state next changes.
    std::string_view stateKey;
    UINT stateImage = 0;
    UINT shownStateImage = 0;

    /// The console's buttons from left to right, which the keys move the focus over.
    qv::ControlList FocusOrder()
    {
        qv::ControlList list{};
        for (const auto& button : console)
            if (button)
                list.push_back(button.get());
        std::stable_sort(list.begin(), list.end(),
                         [](CQV_CtnControl* a, CQV_CtnControl* b) { return a->GetLeft() < b->GetLeft(); });
        return list;
    }

    qv::ControlList Console()
    {
        qv::ControlList list{&timeProg, &volumeBtn};
        for (const auto& button : console)
            list.push_back(button.get());
        return list;
    }
};
