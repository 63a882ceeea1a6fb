#include "apppub/pub/app_config.h"
#include "apppub/pub/pub_setting.h"
#include "apppub/pub/pub_ui.h"
#include "apppub/pub/upgrade.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/play/audio_player_parts.h"
#include "audio/player/play/images.h"
#include "audio/player/play/play_messages.h"
#include "core/frame/images.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "skeleton/main_dialog.h"

namespace {

struct ConsoleEntry {
    UINT message;
    UINT image; ///< normal; the focused and pressed look is the next picture
    UINT disabled = 0;
};

constexpr std::array<ConsoleEntry, ADOPLY_BTN_NUM> kConsole = {{
    {WM_PUB_POP_MENU, IDB_ADOPLY_MENU},
    {WM_PUB_BKGND_PLAY_TOGGLE, IDB_ADOPLY_PLAY},
    {WM_PUB_BKGND_PLAY_STOP, IDB_ADOPLY_STOP, IDB_ADOPLY_STOP_DISABLED},
    {WM_PUB_BKGND_PLAY_PREV, IDB_ADOPLY_PREV},
    {WM_PUB_BKGND_PLAY_REWIND, IDB_ADOPLY_SEEK_PREV},
    {WM_PUB_BKGND_PLAY_FORWARD, IDB_ADOPLY_SEEK_NEXT},
    {WM_PUB_BKGND_PLAY_NEXT, IDB_ADOPLY_NEXT},
    {WM_ADOPLY_REPEAT_MODE, IDB_ADOPLY_REPEAT_NONE},
    {WM_ADOPLY_AB_REPEAT, IDB_ADOPLY_AB_NONE},
    {WM_ADOPLY_EQ_STYLE, IDB_ADOPLY_EQ},
    {WM_ADOPLY_FM_TRANSFER, IDB_ADOPLY_FM},
}};

} // namespace

BUTTON_RES CQV_AudioPlayerDlg::ConsoleLook(UINT image, UINT disabled)
{
    BUTTON_RES res{.module = g_hAppResDLL};
    CQV_Button::InitButtonRes(res, image, image + 1, image + 1);
    res.disabled = disabled;
    return res;
}

UINT CQV_AudioPlayerDlg::FrameType() const
{
    const bool iconBar = g_pCoreUI->WINDOW.ICONBAR_FILEID_TXT_CX != 0 || g_PubUI.COM.ICONBAR_SHOW_FLAG != 0;
    return iconBar ? WINDOW_ICONBAR : WINDOW_PLAIN;
}

void CQV_AudioPlayerDlg::InitIconBar()
{
    // An icon of the bar works like the console's button of the same index.
    std::array<BUTTON_RES_CAP, ADOPLY_BTN_NUM> icons{};
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i] = {nullptr,
                    kConsole[i].message,
                    kConsole[i].image,
                    kConsole[i].image + 1,
                    kConsole[i].image + 1,
                    kConsole[i].disabled};
    const auto& ply = g_AdoPlyUI.ADOPLY;
    CQV_Pub::InitPlayerWindowIconList(m_Window, icons, ply.ICONBAR_ICON_LIST, ply.ICONBAR_ICON_ATLEFT, g_hAppResDLL);
    const auto& window = g_pCoreUI->WINDOW;
    if (window.ICONBAR_FILEID_TXT_CX != 0)
        m_Window.SetIconBarInfo(nullptr, IMG_ICONBAR_FILE_NUMBER, window.ICONBAR_FILEID_ICON_RECT.ToRect(),
                                window.ICONBAR_FILEID_TXT_CX);
}

bool CQV_AudioPlayerDlg::InitContent()
{
    InitIconBar();
    return Step("InitContainer", InitConsole()) && Step("InitTimeProg", InitTimeProg())
           && Step("InitLabels", InitLabels());
}

bool CQV_AudioPlayerDlg::InitConsole()
{
    const auto& layout = g_AdoPlyUI.CONSOLE;
    for (std::size_t i = 0; i < ADOPLY_BTN_NUM; ++i) {
        const auto button = static_cast<ADOPLY_BTN>(i);
        const RECT rect = qv::play::ConsoleButtonRect(button);
        const bool fmMissing = i == ADOPLY_BTN_FM_TRANS && !g_AppConfig.FMPLY.HAS_FM_TRANSFER;
        if (rect.IsEmpty() || fmMissing)
            continue;
        const BUTTON_RES look = ConsoleLook(kConsole[i].image, kConsole[i].disabled);
        if (!CQV_Button::SafeNewPButton(m_parts->console[i], m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rect},
                                        &look, kConsole[i].message))
            return false;
        // Without a focus over the console, keys command the screen directly and the buttons are for touch.
        if (!g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG || !qv::play::InConsole(button))
            m_parts->console[i]->DisableFocus();
    }

    const auto& buttons = m_parts->console;
    if (!buttons[ADOPLY_BTN_SEEK_PREV] || !buttons[ADOPLY_BTN_SEEK_NEXT]) {
        // Holding previous or next seeks instead.
        const auto& hold = g_pCoreUI->GESTURE.LONGPRESS_BUTTON;
        for (std::size_t i : {ADOPLY_BTN_PREV_FILE, ADOPLY_BTN_NEXT_FILE})
            if (buttons[i])
                buttons[i]->SetTouchLongPressCount(hold[0], hold[1]);
    }
    if (CQV_Button* eq = buttons[ADOPLY_BTN_EQ_SET].get()) {
        eq->SetTextFontSize(layout.EQ_TXT_PARAM.fontSize);
        eq->SetTextColor(layout.EQ_TXT_PARAM.color);
        eq->SetTextFormat(qv::kCenteredLine);
    }
    UpdateRepeatButton(false);
    UpdateABButton(false);
    UpdateEqButton(false);
    UpdatePlayButtons(false);

    const POINT volumeAt = qv::play::VolumeButtonPos();
    if (volumeAt.x >= 0 && g_pCoreUI->VOLUME.VOL_BTN_SIZE.cx != 0) {
        const RECT rect = RECT::At(volumeAt, g_pCoreUI->VOLUME.VOL_BTN_SIZE);
        if (!m_parts->volumeBtn.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rect, .dialogId = kVolumePopup}))
            return false;
        m_parts->volumeBtn.DisableFocus();
        m_parts->volumeBtn.UpdateVolumeText(g_PubSetting.VOLUME);
    }
    // Serves the volume keys; the pop-up shows the level.
    return m_parts->volume.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(),
                                           .type = VOLUME_NO_UI,
                                           .volume = g_PubSetting.VOLUME,
                                           .maxVolume = g_AppConfig.SYS_VOL_MAX_VAL[0]});
}

bool CQV_AudioPlayerDlg::InitTimeProg()
{
    const auto& layout = g_AdoPlyUI.CONSOLE;
    const RECT rect = qv::play::TimeProgRect();
    if (rect.IsEmpty())
        return true;
    CQV_TimeProg& bar = m_parts->timeProg;
    if (!bar.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rect}))
        return false;
    bar.AttachMessage(WM_ADOPLY_TIMEPROG);
    bar.SetTextColor(layout.POS_TXT_PARAM.color, layout.DUR_TXT_PARAM.color);
    bar.SetTextFontSize(layout.POS_TXT_PARAM.fontSize, layout.DUR_TXT_PARAM.fontSize);
    bar.AutoDsblSendMsg(true);
    bar.DisableFocus();
    bar.Disable(true);
    return true;
}

bool CQV_AudioPlayerDlg::InitLabels()
{
    const auto& layout = g_AdoPlyUI.ADOPLY;
    const HDC bkgnd = m_bkgndDC.GetHdc();
    if (const RECT state = qv::play::StateIconRect(); !state.IsEmpty()) {
        RECT text = state;
        text.left += text.Height();
        if (!m_parts->stateText.Create(m_hWnd, {.bkgndDC = bkgnd, .rect = text, .style = BUTTON_STYLE_LABEL}))
            return false;
        qv::SetTextStyle(m_parts->stateText, layout.STATE_ICON_TXT_PARAM);
        m_parts->stateText.SetTextFormat(qv::kLeftLine);
    }
    if (const RECT fileId = qv::play::FileIdRect(); !fileId.IsEmpty()) {
        if (!m_parts->fileId.Create(m_hWnd, {.bkgndDC = bkgnd, .rect = fileId, .style = BUTTON_STYLE_LABEL}))
            return false;
        qv::SetTextStyle(m_parts->fileId, g_AdoPlyUI.ID3_INFO.TXT_PARAM);
        m_parts->fileId.SetTextFormat(qv::kLeftLine | DT_RIGHT);
    }
    InitWaveForm();
    InitAlbumPic();
    LoadLyricLook();
    m_parts->lyricShow.SetRect(g_AdoPlyUI.LYRIC.LYRIC_RECT.ToRect());
    UpdateStateIcon(false);
    return true;
}

void CQV_AudioPlayerDlg::InitWaveForm()
{
    const auto& wave = g_AdoPlyUI.WAVEFORM;
    if (wave.BKGND_RECT.IsEmpty())
        return;
    const std::u16string folder = CQV_Pub::GetUiDir(ALPHABMP_DIR);
    const WAVEFORM_PARAM param{.BAR_RECT = wave.BAR_RECT.ToRect(),
                               .BAR_NUM = wave.BAR_NUM,
                               .BOT_SIZE = wave.BOT_SIZE,
                               .BOT_ICON_SIZE = wave.BOT_ICON_SIZE,
                               .TOP_ICON_SIZE = wave.TOP_ICON_SIZE,
                               .BAR_GAP = wave.BAR_GAP,
                               .barImagePath = folder + u"AdoPly_Wave_Bar_Bot.abm",
                               .markerImagePath = folder + u"AdoPly_Wave_Bar_Top.abm"};
    // The screen works without it.
    if (!m_parts->waveForm.Init(m_hWnd, param)) {
        qv::Log("CQV_AudioPlayerDlg::InitWaveForm return FALSE!\r\n");
        return;
    }
    m_parts->waveForm.SetPlayFlag(true);
}

void CQV_AudioPlayerDlg::InitAlbumPic()
{
    if (g_AdoPlyUI.ADOPLY.ALBUM_PIC_RECT.IsEmpty())
        return;
    constexpr std::u16string_view kFrames = u"AdoPly_Album_IconList";
    const std::u16string alpha = CQV_Pub::GetUiDir(ALPHABMP_DIR) + std::u16string(kFrames) + u".abm";
    const std::u16string plain = CQV_Pub::GetUiDir(BMP_DIR) + std::u16string(kFrames) + u".bmp";
    CQV_IBitmap& frames = m_parts->coverFrames;
    // The cover's still picture stands in without them.
    if (!CQV_Upgrade::LoadAlphaBitmapFromFile(frames.Receive(), alpha) && !frames.CreateBitmapDataFromFile(plain))
        qv::Log("CQV_AudioPlayerDlg::InitAlbumPic return FALSE!\r\n");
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
