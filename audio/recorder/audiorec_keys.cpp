// The menu, the keys, the states' pictures and leaving.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "audio/recorder/audiorec_dlg.h"
#include "audio/recorder/images.h"
#include "audio/recorder/messages.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/kernel/sync.h"
#include "skeleton/console.h"

namespace {

using qv::recorder::IsPlaying;
using qv::recorder::IsRecording;
using qv::recorder::KeyCommand;

constexpr UINT kClockTimer = 100;

std::u16string PublicText(std::string_view section, std::string_view key)
{
    return g_pPubLangIni->ReadText(section, key);
}

bool ButtonsShowWhatTheyDo()
{
    return g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG || g_AppConfig.SUPPORT_TOUCH;
}

struct StateLook {
    UINT image;
    UINT specialImage;
    std::string_view section;
    std::string_view key;
    /// Of the public texts, or else of the recorder's own.
    bool isPublic = false;
};

/// In the order of ADOREC_STATE.
constexpr StateLook kStateLooks[] = {
    {IDB_ADOREC_STOP, IDB_ADOREC_STATE_READY, "ADOREC", "READY"},
    {IDB_ADOREC_RECORD, IDB_ADOREC_STATE_RECORDING, "ADOREC", "IN_RECORDING"},
    {IDB_ADOREC_PLAY, IDB_ADOREC_STATE_PLAYING, "MEDIA_STATE", "PLAYING", true},
    {IDB_ADOREC_RECORD_ACTIVE, IDB_ADOREC_STATE_REC_PAUSED, "ADOREC", "REC_PAUSE"},
    {IDB_ADOREC_PLAY_ACTIVE, IDB_ADOREC_STATE_PLAY_PAUSED, "ADOREC", "PLAY_PAUSE"},
};

} // namespace

bool CQV_AudioRecDlg::HandleMessage(MSG& msg)
{
    if (msg.message == m_notifyMessage) {
        OnPlayerNotify();
        return true;
    }
    if (PUB_IsKeyMessage(msg)) {
        // While a button of the console has the focus, the keys move over the console.
        if (m_console.PreTranslateMessage(msg)) {
            UpdateStateIcon();
            return true;
        }
        // Every key stops here, whether the recorder used it or not.
        HandleKey(msg);
        return true;
    }
    return (HasList() && m_list.PreTranslateMessage(msg)) || m_console.PreTranslateMessage(msg)
           || CQV_Button::BtnListPreTranslateMessage(Controls(), msg);
}

void CQV_AudioRecDlg::OnKeysTaken(bool taken, bool drawn)
{
    Dialog::OnKeysTaken(taken, drawn);
    if (!taken)
        ShowListFocus();
}

void CQV_AudioRecDlg::ShowListFocus()
{
    if (HasList())
        m_list.HighlightFocusedItem(m_console.HasFocus(), /*redraw=*/true);
}

bool CQV_AudioRecDlg::HandleKey(const MSG& msg)
{
    const bool up = msg.message == WM_KEYUP;
    const WPARAM key = msg.wParam;
    const auto& keys = g_AppConfig.KEY_MAPPING;
    const auto& hotKey = m_ui.HOTKEY_FLAG;
    if (m_volume.HandleVolumeKey(key, !up))
        return true;
    if (up && key == keys.PLAY_KEY) {
        RunKeyCommand(qv::recorder::PlayKeyCommand(m_state, hotKey[ADOREC_UI::kHotKeyMode]));
        return true;
    }
    if (up && hotKey[ADOREC_UI::kHotKeyOn] && key == hotKey[ADOREC_UI::kHotKey]) {
        RunKeyCommand(qv::recorder::HotKeyCommand(m_state, hotKey[ADOREC_UI::kHotKeyMode]));
        return true;
    }
    if (up && key == keys.POPMENU_KEY) {
        // Where the buttons take the key focus, the key takes it there and back; the menu is one of the buttons.
        if (m_ui.NO_UI_MODE || !m_console.ToggleFocus())
            PostMessage(WM_PUB_POP_MENU);
        else
            ShowListFocus();
        return true;
    }
    switch (key) {
    case APP_KEY_ESC:
        PostMessage(WM_PUB_CLOSE_WND, 0, kCloseByUser);
        return true;
    case APP_KEY_HOME_OR_STANDBY:
        if (Leave(kCloseByUser, false))
            CQV_Pub::ReturnHome(APP_KEY_HOME_OR_STANDBY);
        return true;
    case APP_KEY_VOLUME_DIALOG:
        PostMessage(WM_PUB_POP_PUB_DLG, 0, kVolumeDialog);
        return true;
    default:
        return false;
    }
}

void CQV_AudioRecDlg::RunKeyCommand(KeyCommand command)
{
    constexpr UINT kMessages[] = {0, WM_ADOREC_RECORD, WM_ADOREC_PLAY, WM_ADOREC_STOP};
    if (command != KeyCommand::None)
        PostMessage(kMessages[static_cast<int>(command)]);
}

void CQV_AudioRecDlg::OnPopMenu(LPARAM position)
{
    if (m_ui.NO_UI_MODE)
        return;
    const auto rec = [](std::string_view key) { return g_AppLangIni.ReadText("POP_MENU", key); };
    const auto pub = [](std::string_view key) { return PublicText("POP_MENU", key); };
    const bool hasQualities = qv::ListValues(g_AppConfig.ADOREC.BITRATE_LIST).size() >= 2;
    const bool hasFiles = m_files.GetCount() > 0;

    CQV_PopMenuData menu;
    CQV_PopMenuData qualities;
    if (hasQualities && !IsRecording(m_state)) {
        BuildQualityMenu(qualities);
        menu.AddItem(rec("REC_QUALITY"), WM_ADOREC_QUALITY, &qualities);
    }
    switch (m_state) {
    case ADOREC_READY:
        menu.AddItem(rec("START_RECORD"), WM_ADOREC_RECORD);
        if (m_ui.SUPPORT_PLAY && (HasList() ? hasFiles : !m_recordPath.empty()))
            menu.AddItem(pub("START_PLAY"), WM_ADOREC_PLAY);
        if (HasList() && hasFiles) {
            menu.AddItem(pub("DELETE"), WM_ADOREC_DELETE);
            if (g_AppConfig.SUPPORT_EDITOR && g_PubUI.COM.POPMENU_SHOW_FLAG[qv::kOffersRename]
                && !CQV_DeviceAPI::IsInTvOutMode())
                menu.AddItem(pub("RENAME"), WM_PUB_FILE_RENAME);
            menu.AddItem(pub("ATTRIBUTION"), WM_ADOREC_ATTRIBUTE);
            if (m_files.GetCount() >= 2)
                menu.AddItem(PublicText("FILE", m_sortType == FILE_SORT_BY_NAME ? "SORT_BY_TIME" : "SORT_BY_NAME"),
                             WM_ADOREC_SORT);
        }
        break;
    case ADOREC_RECORDING:
    case ADOREC_REC_PAUSED:
        menu.AddItem(rec(m_state == ADOREC_RECORDING ? "PAUSE_RECORD" : "CONTINUE_RECORD"), WM_ADOREC_RECORD);
        menu.AddItem(rec("STOP_RECORD"), WM_ADOREC_STOP);
        break;
    case ADOREC_PLAYING:
    case ADOREC_PLAY_PAUSED:
        // The public texts lack the resume; the recorder has its own.
        menu.AddItem(m_state == ADOREC_PLAYING ? pub("PAUSE_PLAY") : rec("RESUME_PLAY"), WM_ADOREC_PLAY);
        menu.AddItem(pub("STOP_PLAY"), WM_ADOREC_STOP);
        break;
    }
    qv::AddLeavingEntries(menu);

    const POINT at = qv::MenuPosition(position);
    const int choice = CQV_PopMenuDlg::PopMenu(menu, &at, 0, m_hWnd);
    if (choice < 0)
        return;
    if (choice == WM_PUB_CLOSE_WND)
        PostAfterErase(WM_PUB_CLOSE_WND, 0, kCloseByUser);
    else if (choice == WM_ADOREC_QUALITY)
        SetQuality(static_cast<DWORD>(qualities.GetFocusedItemID()));
    else
        PostAfterErase(static_cast<UINT>(choice));
}

void CQV_AudioRecDlg::OnTimer(UINT id)
{
    if (id == kClockTimer)
        OnClock();
}

void CQV_AudioRecDlg::OnCloseWnd(LPARAM lParam)
{
    Leave(lParam, lParam == kCloseToDesktop);
}

bool CQV_AudioRecDlg::Leave(LPARAM lParam, bool toDesktop)
{
    if (IsRecording(m_state) && !m_ui.NO_UI_MODE && lParam > kClosePlain
        && CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "STOP_REC_ASK", MSGBOX_YES_NO | MSGBOX_ICON_QUESTION,
                                     m_hWnd)
               != IDYES)
        return false;
    if (m_state != ADOREC_READY) {
        Redraw();
        if (IsRecording(m_state))
            StopRecord(lParam != kClosePlain);
        else
            StopPlay();
    }
    if (toDesktop)
        CQV_Pub::ReturnHome();
    CQV_Pub::SetPubPreTranslateFlag(0);
    CQV_Pub::DisableAutoPowerOff(false);
    qv::HideForDesktop(*this);
    m_RecordAPI.UnInit();
    SwitchRecordLed(false);
    EndDialog(IDOK);
    return true;
}

void CQV_AudioRecDlg::Enter(ADOREC_STATE state)
{
    // Out of the wait the waveform has its panel to itself, standing on its floor from the first frame; back in
    // it, the panel waits again.
    if (m_state == ADOREC_READY && state != ADOREC_READY && m_waveForm.IsValid())
        m_waveForm.DrawAtRest(m_bkgndDC.GetHdc());
    m_state = state;
    if (state == ADOREC_READY)
        DrawWaitingWave();
    UpdateButtons();
    UpdateStateIcon();
    UpdateFileName();
}

void CQV_AudioRecDlg::UpdateStateIcon(bool redraw)
{
    if (!m_stateIcon.IsValid())
        return;
    const StateLook& look = kStateLooks[m_state];
    const UINT image = m_ui.STATE_ICON_SPECIAL_RES ? look.specialImage : look.image;
    m_stateIcon.SetResource(image, image);
    m_stateIcon.SetText(look.isPublic ? PublicText(look.section, look.key)
                                      : g_AppLangIni.ReadText(look.section, look.key));
    if (redraw)
        m_stateIcon.Update();
}

void CQV_AudioRecDlg::UpdateButtons(bool redraw)
{
    const auto show = [&](ADOREC_CONSOLE_BTN row, UINT image) {
        if (CQV_Button* button = Button(row)) {
            button->SetResource(image, image + 1, image + 1);
            if (redraw)
                button->Update();
        }
    };
    // What would do nothing is drawn disabled.
    for (const ADOREC_CONSOLE_BTN row : {ADOREC_BTN_DELETE, ADOREC_BTN_RENAME, ADOREC_BTN_FILE_ATTR}) {
        if (CQV_Button* button = Button(row))
            button->Disable(!HasARecordingToActOn(), redraw);
    }
    if (ButtonsShowWhatTheyDo()) {
        show(ADOREC_BTN_RECORD, m_state == ADOREC_RECORDING ? IDB_ADOREC_RECORD_ACTIVE : IDB_ADOREC_RECORD);
        show(ADOREC_BTN_PLAY, m_state == ADOREC_PLAYING ? IDB_ADOREC_PLAY_ACTIVE : IDB_ADOREC_PLAY);
    } else {
        show(ADOREC_BTN_RECORD, m_state == ADOREC_RECORDING    ? IDB_ADOREC_RECORD
                                : m_state == ADOREC_REC_PAUSED ? IDB_ADOREC_RECORD_ACTIVE
                                                               : IDB_ADOREC_STOP);
        show(ADOREC_BTN_PLAY, m_state == ADOREC_PLAYING       ? IDB_ADOREC_PLAY
                              : m_state == ADOREC_PLAY_PAUSED ? IDB_ADOREC_PLAY_ACTIVE
                                                              : IDB_ADOREC_STOP);
    }
}

void CQV_AudioRecDlg::UpdateFileName(bool redraw)
{
    if (!m_fileName.IsValid())
        return;
    const bool showsRecord = IsRecording(m_state) || !HasList();
    const std::u16string name =
        showsRecord ? m_recordPath.substr(m_recordPath.find_last_of(u"\\/") + 1) : std::u16string();
    m_fileName.SetText(name, redraw);
}
