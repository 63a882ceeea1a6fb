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
    // The frame's volume item opens the volume pop-up, and the top bar needs no mark that music plays here.
    return WINDOW_VOLUME_BTN | WINDOW_MUSIC_PLAYER | (iconBar ? WINDOW_ICONBAR : WINDOW_PLAIN);
}

std::array<BUTTON_RES_CAP, ADOPLY_BTN_NUM> qv::play::ConsoleIcons()
{
    std::array<BUTTON_RES_CAP, ADOPLY_BTN_NUM> icons{};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // The bar's menu icon is the public one, as in every frame; the other icons are the player's.
        const UINT image = kConsole[i].message == WM_PUB_POP_MENU ? IDB_PUB_MENU : kConsole[i].image;
        icons[i] = {nullptr, kConsole[i].message, image, image + 1, image + 1, kConsole[i].disabled};
    }
    return icons;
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
    InitStateIcon();
    if (!Step("InitContainer", InitContainer()))
        return false;
    m_parts->lyricShow.SetRect(g_AdoPlyUI.LYRIC.LYRIC_RECT.ToRect());
    m_parts->lrcDlg.emplace(m_hWnd);
    LoadLyricLook();
    InitWaveForm();
    InitAlbumPic();
    return true;
}

void CQV_AudioPlayerDlg::InitStateIcon()
{
    const auto& layout = g_AdoPlyUI.ADOPLY;
    const RECT rect = qv::play::StateIconRect();
    if (rect.IsEmpty())
        return;
    // In the console the icon finds its background through the container, which does not stand yet.
    const bool inConsole = qv::play::StateIconInConsole();
    const POINT origin = inConsole ? qv::play::ConsoleRect().TopLeft() : POINT{};
    const ICON_RES images = ICON_RES::Of(g_hAppResDLL, layout.STATE_ICON_SIZE, IDB_ADOPLY_PLAY);
    CQV_Icon& icon = m_parts->stateIcon;
    if (!icon.Create(m_hWnd,
                     {.bkgndDC = m_bkgndDC.GetHdc(),
                      .bkgndOffset = {origin.x, origin.y},
                      .rect = rect,
                      .style = layout.STATE_ICON_FLAG[qv::StateIconLayout::kTextStyle],
                      .marginX = layout.STATE_ICON_FLAG[qv::StateIconLayout::kMargin]},
                     &images))
        return;
    icon.DisableFocus();
    icon.SetTextColor(layout.STATE_ICON_TXT_PARAM.color);
    icon.SetTextFontSize(layout.STATE_ICON_TXT_PARAM.fontSize);
}

bool CQV_AudioPlayerDlg::InitContainer()
{
    Parts& parts = *m_parts;
    CQV_Container& container = parts.container;
    UINT style = CONTAINER_NO_SCROLL;
    if (g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG == CONSOLE_FOCUS_LASTING)
        style |= CONTAINER_KEEP_FOCUS;
    if (!container.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = qv::play::ConsoleRect(), .style = style}))
        return false;
    container.AttachMessage(WM_ADOPLY_CONSOLE);
    const BUTTON_PARAM inConsole{.bkgndDC = container.GetWinBackground(), .bkgndOffset = container.GetBkgndOffset()};
    const BUTTON_PARAM outside{.bkgndDC = m_bkgndDC.GetHdc()};
    const bool keyFocus = g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG != CONSOLE_FOCUS_NONE;

    parts.ownPlace.clear();
    for (std::size_t i = 0; i < ADOPLY_BTN_NUM; ++i) {
        const auto button = static_cast<ADOPLY_BTN>(i);
        const RECT rect = qv::play::ConsoleButtonRect(button);
        const bool fmMissing = i == ADOPLY_BTN_FM_TRANS && !g_AppConfig.FMPLY.HAS_FM_TRANSFER;
        if (rect.IsEmpty() || fmMissing)
            continue;
        const BUTTON_RES look = ConsoleLook(kConsole[i].image, kConsole[i].disabled);
        const bool joins = qv::play::InConsole(button);
        BUTTON_PARAM param = joins ? inConsole : outside;
        param.rect = rect;
        if (!CQV_Button::SafeNewPButton(parts.console[i], m_hWnd, param, &look, kConsole[i].message))
            return false;
        CQV_Button& made = *parts.console[i];
        if (!joins) {
            // On the screen's background the button is for touch alone.
            made.DisableFocus();
            parts.ownPlace.push_back(&made);
            continue;
        }
        made.DisableFocus(!keyFocus);
        container.AddControl(&made, CONTAINER_BY_LEFT);
    }

    const auto& buttons = parts.console;
    // A seek button reports its press, which starts the seek that its release ends.
    for (std::size_t i : {ADOPLY_BTN_SEEK_PREV, ADOPLY_BTN_SEEK_NEXT})
        if (buttons[i])
            buttons[i]->AlwaysSendFocusMsg();
    if (!buttons[ADOPLY_BTN_SEEK_PREV] || !buttons[ADOPLY_BTN_SEEK_NEXT]) {
        // Holding previous or next seeks instead.
        const auto [firstDelay, interval] = g_pCoreUI->GESTURE.LONGPRESS_BUTTON;
        for (std::size_t i : {ADOPLY_BTN_PREV_FILE, ADOPLY_BTN_NEXT_FILE})
            if (buttons[i])
                buttons[i]->SetTouchLongPressCount(firstDelay, interval);
    }
    if (CQV_Button* eq = buttons[ADOPLY_BTN_EQ_SET].get()) {
        const auto& text = g_AdoPlyUI.CONSOLE.EQ_TXT_PARAM;
        eq->SetTextFontSize(text.fontSize);
        eq->SetTextColor(text.color);
        eq->SetTextFormat(qv::kCenteredLine);
    }
    UpdateRepeatButton(false);
    UpdateABButton(false);
    UpdateEqButton(false);
    UpdatePlayButtons(false);
    if (parts.stateIcon.IsValid() && qv::play::StateIconInConsole())
        container.AddControl(&parts.stateIcon);
    return InitFileId() && InitTimeProg() && InitVolume();
}

bool CQV_AudioPlayerDlg::InitFileId()
{
    constexpr UINT kCentredVertically = DT_SINGLELINE | DT_VCENTER;
    const RECT rect = qv::play::FileIdRect();
    if (rect.IsEmpty())
        return true;
    Parts& parts = *m_parts;
    const bool inConsole = qv::play::FileIdInConsole();
    const BUTTON_PARAM param{.bkgndDC = m_bkgndDC.GetHdc(),
                             .bkgndOffset = inConsole ? parts.container.GetBkgndOffset() : SIZE{},
                             .rect = rect,
                             .style = BUTTON_STYLE_LABEL};
    CQV_Button& label = parts.fileId;
    if (!label.Create(m_hWnd, param))
        return false;
    const auto& text = g_AdoPlyUI.ID3_INFO.TXT_PARAM;
    label.DisableFocus();
    label.SetTextFontSize(text.fontSize);
    label.SetTextColor(CQV_Pub::GetSysColor(text.color));
    label.SetTextFormat(g_AdoPlyUI.ADOPLY.FILE_ID_H_ALIGN | kCentredVertically);
    if (inConsole)
        parts.container.AddControl(&label);
    return true;
}

bool CQV_AudioPlayerDlg::InitTimeProg()
{
    const auto& layout = g_AdoPlyUI.CONSOLE;
    const RECT rect = qv::play::TimeProgRect();
    if (rect.IsEmpty())
        return true;
    Parts& parts = *m_parts;
    CQV_TimeProg& bar = parts.timeProg;
    const TIMEPROG_PARAM param{.bkgndDC = parts.container.GetWinBackground(),
                               .bkgndOffset = parts.container.GetBkgndOffset(),
                               .rect = rect,
                               .posTextRect = layout.PROG_POS_TXT_RECT.ToRect(),
                               .durTextRect = layout.PROG_DUR_TXT_RECT.ToRect(),
                               .barRect = layout.PROG_BKGND_RECT.ToRect(),
                               .thumbSize = layout.PROG_BAR_SIZE,
                               .trackHeight = layout.PROG_BAR_BKGND_CY,
                               .margin = layout.PROG_BAR_MARGIN};
    if (!bar.Create(m_hWnd, param))
        return false;
    bar.AttachMessage(WM_ADOPLY_TIMEPROG);
    bar.SetTextColor(CQV_Pub::GetSysColor(layout.POS_TXT_PARAM.color),
                     CQV_Pub::GetSysColor(layout.DUR_TXT_PARAM.color));
    bar.SetTextFontSize(layout.POS_TXT_PARAM.fontSize, layout.DUR_TXT_PARAM.fontSize);
    bar.AutoDsblSendMsg(true);
    if (const SIZE mark = layout.PROG_ABSIGN_SIZE; mark.cx != 0 && mark.cy != 0)
        bar.SetABResList(g_hAppResDLL, IDB_ADOPLY_AB_MARK_A, IDB_ADOPLY_AB_MARK_B, mark.cx, mark.cy,
                         layout.PROG_ABSIGN_Y);
    bar.DisableFocus();
    bar.Disable(true);
    return parts.container.AddControl(&bar);
}

bool CQV_AudioPlayerDlg::InitVolume()
{
    Parts& parts = *m_parts;
    CQV_Container& container = parts.container;
    const POINT buttonAt = qv::play::VolumeButtonPos();
    if (buttonAt.x >= 0 && g_pCoreUI->VOLUME.VOL_BTN_SIZE.cx != 0) {
        const RECT rect = RECT::At(buttonAt, g_pCoreUI->VOLUME.VOL_BTN_SIZE);
        if (!parts.volumeBtn.Create(m_hWnd, {.bkgndDC = container.GetWinBackground(),
                                             .bkgndOffset = container.GetBkgndOffset(),
                                             .rect = rect,
                                             .dialogId = kVolumePopup,
                                             .plated = true}))
            return false;
        parts.volumeBtn.DisableFocus();
        parts.volumeBtn.UpdateVolumeText(g_PubSetting.VOLUME);
        container.AddControl(&parts.volumeBtn, CONTAINER_BY_LEFT);
    }
    // With a volume button to open the pop-up, the control only serves the volume keys.
    const bool hasButton = parts.volumeBtn.IsValid() || m_Window.HasVolumeButton();
    const UINT type = hasButton ? VOLUME_NO_UI : VolumeTypeOf(g_AdoPlyUI.CONSOLE.VOLUME_STYLE);
    if (!parts.volume.Create(m_hWnd, {.bkgndDC = container.GetWinBackground(),
                                      .bkgndOffset = container.GetBkgndOffset(),
                                      .type = type,
                                      .position = qv::play::VolumePos(),
                                      .volume = g_PubSetting.VOLUME,
                                      .maxVolume = g_AppConfig.SYS_VOL_MAX_VAL[kVolumeSteps]}))
        return false;
    parts.volume.AttachMessage(WM_PUB_VOLUME_CHANGED);
    if (!hasButton)
        container.AddControl(&parts.volume, CONTAINER_BY_LEFT);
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

void CQV_AudioPlayerDlg::InitAlbumPic()
{
    if (g_AdoPlyUI.ADOPLY.ALBUM_PIC_RECT.IsEmpty())
        return;
    constexpr std::u16string_view kFrames = u"AdoPly_Album_IconList";
    const std::u16string alpha = CQV_Pub::GetUiDir(ALPHABMP_DIR) + std::u16string(kFrames) + u".abm";
    const std::u16string plain = CQV_Pub::GetUiDir(BMP_DIR) + std::u16string(kFrames) + u".bmp";
    CQV_IBitmap& frames = m_parts->coverFrames;
    // The cover's still picture stands in without them.
    qv::Succeeded(CQV_Upgrade::LoadAlphaBitmapFromFile(frames.Receive(), alpha)
                      || frames.CreateBitmapDataFromFile(plain),
                  "CQV_AudioPlayerDlg::InitAlbumPic return FALSE!\r\n");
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
