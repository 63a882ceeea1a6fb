#include "apppub/pub/app_config.h"
#include "apppub/pub/pub_setting.h"
#include "audio/player/play/audio_player_parts.h"
#include "audio/player/play/images.h"
#include "audio/player/play/play_messages.h"
#include "audio/player/play/play_settings.h"
#include "core/state/core_ui.h"
#include "skeleton/main_dialog.h"

namespace {

struct ConsoleEntry {
    UINT message;
    UINT image; ///< normal; the focused and pressed look is the next picture
    UINT disabled = 0;
};

constexpr std::array<ConsoleEntry, CONSOLE_BTN_COUNT> kConsole = {{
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

bool CQV_AudioPlayerDlg::InitContent()
{
    return Step("InitContainer", InitConsole()) && Step("InitTimeProg", InitTimeProg())
           && Step("InitLabels", InitLabels());
}

bool CQV_AudioPlayerDlg::InitConsole()
{
    const auto& layout = g_AudioPlayUI.CONSOLE;
    for (std::size_t i = 0; i < CONSOLE_BTN_COUNT; ++i) {
        const RECT& rect = layout.BUTTONS[i];
        const bool fmMissing = i == CONSOLE_FM_TRANS && !g_AppConfig.FMPLY.HAS_FM_TRANSFER;
        if (rect.Width() <= 0 || rect.Height() <= 0 || fmMissing)
            continue;
        const BUTTON_RES look = ConsoleLook(kConsole[i].image, kConsole[i].disabled);
        if (!CQV_Button::SafeNewPButton(m_parts->console[i], m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = rect},
                                        &look, kConsole[i].message))
            return false;
        // Keys command the screen directly; the buttons are for touch alone.
        m_parts->console[i]->DisableFocus();
    }

    const auto& buttons = m_parts->console;
    if (!buttons[CONSOLE_SEEK_PREV] || !buttons[CONSOLE_SEEK_NEXT]) {
        // Holding previous or next seeks instead.
        const auto& hold = g_pCoreUI->GESTURE.LONGPRESS_BUTTON;
        for (std::size_t i : {CONSOLE_PREV_FILE, CONSOLE_NEXT_FILE})
            if (buttons[i])
                buttons[i]->SetTouchLongPressCount(hold[0], hold[1]);
    }
    if (CQV_Button* eq = buttons[CONSOLE_EQ_SET].get()) {
        eq->SetTextFontSize(layout.EQ_TXT_PARAM.fontSize);
        eq->SetTextColor(layout.EQ_TXT_PARAM.color);
        eq->SetTextFormat(qv::kCenteredLine);
    }
    UpdateRepeatButton(false);
    UpdateABButton(false);
    UpdateEqButton(false);
    UpdatePlayButtons(false);

    if (layout.VOLUME_BTN_POS.x >= 0 && g_pCoreUI->VOLUME.VOL_BTN_SIZE.cx != 0) {
        const SIZE size = g_pCoreUI->VOLUME.VOL_BTN_SIZE;
        const RECT rect = RECT::At(layout.VOLUME_BTN_POS, size);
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
    const auto& layout = g_AudioPlayUI.CONSOLE;
    if (layout.TIME_PROG_RECT.Width() <= 0)
        return true;
    CQV_TimeProg& bar = m_parts->timeProg;
    if (!bar.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(), .rect = layout.TIME_PROG_RECT}))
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
    const auto& layout = g_AudioPlayUI.ADOPLY;
    const HDC bkgnd = m_bkgndDC.GetHdc();
    if (layout.STATE_ICON_RECT.Width() > 0) {
        RECT text = layout.STATE_ICON_RECT;
        text.left += text.Height();
        if (!m_parts->stateText.Create(m_hWnd, {.bkgndDC = bkgnd, .rect = text, .style = BUTTON_STYLE_LABEL}))
            return false;
        qv::SetTextStyle(m_parts->stateText, layout.STATE_ICON_TXT_PARAM);
        m_parts->stateText.SetTextFormat(qv::kLeftLine);
    }
    if (layout.FILE_ID_RECT.Width() > 0) {
        if (!m_parts->fileId.Create(m_hWnd,
                                    {.bkgndDC = bkgnd, .rect = layout.FILE_ID_RECT, .style = BUTTON_STYLE_LABEL}))
            return false;
        qv::SetTextStyle(m_parts->fileId, g_AudioPlayUI.ID3_INFO.TXT_PARAM);
        m_parts->fileId.SetTextFormat(qv::kLeftLine | DT_RIGHT);
    }
    LoadLyricLook();
    m_parts->lyricShow.SetRect(g_AudioPlayUI.LYRIC.LYRIC_RECT);
    UpdateStateIcon(false);
    return true;
}

void CQV_AudioPlayerDlg::LoadLyricLook()
{
    const auto& lyric = g_AudioPlayUI.LYRIC;
    const auto colour = [&](std::size_t which) {
        return lyric.FIXED_CL_ID[which] >= 0 ? lyric.FIXED_CL_ID[which] : g_AudioPlaySetting.LYRIC_COLOR_ID[which];
    };
    m_parts->lyricShow.SetLook({.fontSize = lyric.FONT_SIZE,
                                .focusOffset = &g_AudioPlayUI.LYRIC.FOC_LINE_OFFSET,
                                .normalColorId = colour(0),
                                .focusColorId = colour(1),
                                .timeOffset = g_AppConfig.ADOPLY.LRC_TIME_OFFSET});
}
