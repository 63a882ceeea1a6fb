/*
 * Sets up the play screen's contents from the UI layout and the user's settings: the frame's
 * parts, the icon bar, the console, the lyrics, the wave form and the cover. InitContent runs the
 * steps in order, and of these only a failed container ends it with false. FollowWaveForm later
 * starts or stops the wave form by the play state.
 */
#include "apppub/pub/app_config.h"
#include "apppub/pub/pub_setting.h"
#include "apppub/pub/pub_ui.h"
#include "apppub/pub/screen/pub_images.h"
#include "apppub/pub/upgrade.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/play/audio_player_parts.h"
#include "audio/player/play/images.h"
#include "audio/player/play/play_messages.h"
#include "core/frame/images.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "skeleton/console.h"
#include "skeleton/main_dialog.h"

UINT CQV_AudioPlayerDlg::FrameType() const
{
    // Either is enough for the bar: a text width other than 0 for the file number, or the layout's
    // own flag.
    const bool iconBar = g_pCoreUI->WINDOW.ICONBAR_FILEID_TXT_CX != 0 || g_PubUI.COM.ICONBAR_SHOW_FLAG != 0;
    // The frame's volume item opens the volume pop-up, and the top bar needs no mark that music plays here.
    return WINDOW_VOLUME_BTN | WINDOW_MUSIC_PLAYER | (iconBar ? WINDOW_ICONBAR : WINDOW_PLAIN);
}

void CQV_AudioPlayerDlg::InitIconBar()
{
    // An icon of the bar works like the console's button of the same index.
    const auto& ply = g_AdoPlyUI.ADOPLY;
    CQV_Pub::InitPlayerWindowIconList(m_Window, qv::play::ConsoleIcons(), ply.ICONBAR_ICON_LIST,
                                      ply.ICONBAR_ICON_ATLEFT, g_hAppResDLL);
    const auto& window = g_pCoreUI->WINDOW;
    if (window.ICONBAR_FILEID_TXT_CX != 0)
        m_Window.SetIconBarInfo(nullptr, IMG_ICONBAR_FILE_NUMBER, window.ICONBAR_FILEID_ICON_RECT.ToRect(),
                                window.ICONBAR_FILEID_TXT_CX);
}

bool CQV_AudioPlayerDlg::InitContent()
{
    InitIconBar();
    // The screen does without a state icon.
    m_console.InitStateIcon();
    if (!Step("InitContainer", m_console.InitContainer()))
        return false;
    m_parts->lyricShow.SetRect(g_AdoPlyUI.LYRIC.LYRIC_RECT.ToRect());
    // Takes the window's handle, so the window must exist by now.
    m_parts->lrcDlg.emplace(m_hWnd);
    LoadLyricLook();
    InitWaveForm();
    m_tags.InitCover();
    return true;
}

void CQV_AudioPlayerDlg::InitWaveForm()
{
    const auto& wave = g_AdoPlyUI.WAVEFORM;
    if (wave.BKGND_RECT.IsEmpty())
        return;
    const WAVEFORM_PARAM param = qv::play::WaveFormParam(wave, CQV_Pub::GetUiDir(ALPHABMP_DIR));
    // The screen works without it.
    if (!qv::Succeeded(m_parts->waveForm.Init(m_hWnd, param), "CQV_AudioPlayerDlg::InitWaveForm return FALSE!\r\n"))
        return;
    m_parts->waveForm.SetPlayFlag(true);
}

void CQV_AudioPlayerDlg::FollowWaveForm()
{
    CQV_WaveForm& wave = m_parts->waveForm;
    if (!wave.IsValid())
        return;
    if (m_playback.State() == MEDIA_PLAYER_PLAYING && IsInFront()) {
        wave.Start();
        return;
    }
    // Stopped before its area is wiped, so that no later frame lands on the wiped area. A screen
    // that is not in front is stopped but not painted.
    wave.Stop();
    if (m_bkgndDC.IsValid() && IsInFront())
        wave.Clean(m_bkgndDC.GetHdc());
}

void CQV_AudioPlayerDlg::LoadLyricLook()
{
    const auto& lyric = g_AdoPlyUI.LYRIC;
    const auto colour = [](std::size_t which) {
        const auto& fixed = g_AdoPlyUI.LYRIC.FIXED_CL_ID;
        return static_cast<int>(fixed[which] >= 0 ? fixed[which] : g_AdoPlySetting.LYRIC_COLOR_ID[which]);
    };
    m_parts->lyricShow.SetLook({.fontSize = lyric.FONT_SIZE,
                                .focusOffset = &g_AdoPlyUI.LYRIC.FOC_LINE_OFFSET,
                                .normalColorId = colour(0),
                                .focusColorId = colour(1),
                                .timeOffset = g_AppConfig.ADOPLY.LRC_TIME_OFFSET});
}
