// The menu, the keys, background play and closing, and the pictures that show the radio's state.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "audio/radio/fmplayer_dlg.h"
#include "audio/radio/images.h"
#include "audio/radio/messages.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/kernel/sync.h"
#include "platform/window/window.h"
#include "skeleton/console.h"

namespace {

/// Local to the menu: the background-play entry is carried out in place.
constexpr DWORD kToggleBkgndPlay = 1;

// Decides which way round UpdateRecordButton uses its two pictures. Either a console whose items
// take the focus or touch support is enough for true.
bool RecordImagesFollowTouch()
{
    return g_PubUI.COM.CONSOLE_ITEM_FOC_FLAG || g_AppConfig.SUPPORT_TOUCH;
}

} // namespace

// Offers a message to the controls in turn, and the first that takes it ends the round. Keys go to
// the console and then to HandleKey, so they never reach the list or the plain buttons; other
// messages go to the list, the console and the buttons in that order.
bool CQV_FMPlayerDlg::HandleMessage(MSG& msg)
{
    if (PUB_IsKeyMessage(msg)) {
        // While a button of the console has the focus, the keys move over the console.
        if (m_console.PreTranslateMessage(msg)) {
            UpdateStateIcon();
            return true;
        }
        // Every key stops here, whether the player used it or not.
        HandleKey(msg);
        return true;
    }
    if (m_hasList && m_channels.PreTranslateMessage(msg))
        return true;
    // A touch on a button gives the console the keys, and so the focus.
    if (m_console.PreTranslateMessage(msg)) {
        ShowListFocus();
        return true;
    }
    return CQV_Button::BtnListPreTranslateMessage(Controls(), msg);
}

// The result tells whether the key had a use here, but HandleMessage ignores it and swallows the
// key either way. Commands are mostly posted, so they run after this key has been dealt with.
bool CQV_FMPlayerDlg::HandleKey(const MSG& msg)
{
    const bool up = msg.message == WM_KEYUP;
    const WPARAM key = msg.wParam;
    const auto& keys = g_AppConfig.KEY_MAPPING;
    // The volume keys need both press and release, so they are served before the tests that look
    // at releases only.
    if (m_volume.HandleVolumeKey(key, !up))
        return true;
    if (up && key == keys.POPMENU_KEY) {
        // Where the buttons take the key focus, the key takes it there and back; the menu is one of the buttons.
        if (!m_console.ToggleFocus())
            PostMessage(WM_PUB_POP_MENU);
        else
            ShowListFocus();
        return true;
    }
    if (up && key == keys.PLAY_KEY) {
        // It only stops a recording; one is started from the menu or the console.
        if (!m_search.IsSearching() && CQV_FmAPI::IsReceiving() && m_ui.RECORD.SUPPORT_RECORD
            && m_recording.IsRecording())
            PostMessage(WM_FMPLY_RECORD);
        return true;
    }
    switch (key) {
    case APP_KEY_UP:
    case APP_KEY_LEFT:
        // Press and release mean different things: every key-down message, auto-repeat included,
        // posts a fine-tuning step, and the release posts a step to the neighbouring channel.
        PostMessage(up ? WM_FMPLY_PREV_CHANNEL : WM_FMPLY_TUNE_DOWN);
        return true;
    case APP_KEY_DOWN:
    case APP_KEY_RIGHT:
        PostMessage(up ? WM_FMPLY_NEXT_CHANNEL : WM_FMPLY_TUNE_UP);
        return true;
    case APP_KEY_PREV:
    case APP_KEY_NEXT:
        // These two keys step channels on release only; the press is taken without effect.
        if (up)
            PostMessage(key == APP_KEY_PREV ? WM_FMPLY_PREV_CHANNEL : WM_FMPLY_NEXT_CHANNEL);
        return true;
    case APP_KEY_ESC:
        PostMessage(WM_PUB_CLOSE_WND, 0, kCloseByUser);
        return true;
    case APP_KEY_HOME_OR_STANDBY:
        // Called directly rather than posted because the answer is needed at once: if the user
        // chose to go on recording, the home screen must not come up.
        if (CloseOrHide(kCloseByUser))
            CQV_Pub::ReturnHome(APP_KEY_HOME_OR_STANDBY);
        return true;
    case APP_KEY_VOLUME_DIALOG:
        PostMessage(WM_PUB_POP_PUB_DLG, 0, kVolumeDialog);
        return true;
    default:
        return false;
    }
}

// The base class goes first, so that the console's focus is settled before ShowListFocus asks
// about it.
void CQV_FMPlayerDlg::OnKeysTaken(bool taken, bool drawn)
{
    Dialog::OnKeysTaken(taken, drawn);
    if (!taken)
        ShowListFocus();
}

void CQV_FMPlayerDlg::ShowListFocus()
{
    if (m_hasList)
        m_channels.ShowFocus(!m_console.HasFocus(), /*redraw=*/true);
}

// Builds the menu from the radio's state at this moment. Most entries carry the number of the
// message that does the work, so a choice can be posted as it is; closing, the region and the
// background-play switch need handling of their own.
void CQV_FMPlayerDlg::OnPopMenu(LPARAM position)
{
    const bool searching = m_search.IsSearching();
    const bool open = m_FmAPI.IsValid();
    // Once the search counts as stopped, neither starting nor stopping one is offered.
    const bool searchable = !m_recording.IsRecording() && open && !m_search.IsStopped();
    const bool receiving = CQV_FmAPI::IsReceiving();
    CQV_PopMenuData menu;
    CQV_PopMenuData regions;
    if (searchable && !searching)
        menu.AddItem(g_AppLangIni.ReadText("POP_MENU", "AUTO_SEARCH"), WM_FMPLY_AUTO_SEARCH);
    if (!m_recording.IsRecording() && open && !searching)
        menu.AddItem(g_AppLangIni.ReadText("POP_MENU", "MANUAL_SEARCH"), WM_FMPLY_MANUAL_SEARCH);
    // Starting and stopping share one message. The two entries exclude each other through the
    // searching flag, so at most one of them is in the menu.
    if (searchable && searching)
        menu.AddItem(g_AppLangIni.ReadText("POP_MENU", "STOP_SEARCH"), WM_FMPLY_AUTO_SEARCH);
    if (!m_recording.IsRecording() && !searching && ChannelCount() > 0)
        menu.AddItem(g_AppLangIni.ReadText("POP_MENU", "DELETE"), WM_FMPLY_DELETE_CHANNEL);
    menu.AddItem(g_AppLangIni.ReadText("POP_MENU", "BKGND_PLAY"), kToggleBkgndPlay, m_setting.BKGND_PLAY != 0);
    if (!searching && receiving && m_ui.RECORD.SUPPORT_RECORD)
        menu.AddItem(g_RecLangIni.ReadText("POP_MENU", m_recording.IsRecording() ? "STOP_RECORD" : "START_RECORD"),
                     WM_FMPLY_RECORD);
    const auto regionList = qv::ListValues(g_AppConfig.FMPLY.REGION_LIST);
    if (!searching && !m_recording.IsRecording() && open && regionList.size() >= 2) {
        for (const BYTE region : regionList)
            regions.AddItem(g_AppLangIni.ReadText("REGION_NAME", std::to_string(region)), WM_FMPLY_REGION);
        // The mark goes by position, not by region number: with regions 1, 3, 5 and REGION_ID 3,
        // position 1 is marked. A region missing from the list leaves the submenu without this
        // mark.
        if (const auto current = std::ranges::find(regionList, m_setting.REGION_ID); current != regionList.end())
            regions.SetFocusItem(static_cast<int>(current - regionList.begin()), true);
        menu.AddItem(g_AppLangIni.ReadText("POP_MENU", "SET_REGION"), WM_FMPLY_REGION, &regions);
    }
    if (!searching && g_AppConfig.FMPLY.HAS_FM_TRANSFER)
        menu.AddItem(g_AppLangIni.ReadText("POP_MENU", "SET_TRANS_FREQ"), WM_FMPLY_TRANS_FREQ);
    qv::AddLeavingEntries(menu);

    const POINT at = qv::MenuPosition(position);
    const int choice = CQV_PopMenuDlg::PopMenu(menu, &at, 0, m_hWnd);
    if (choice < 0)
        return;
    if (choice == WM_PUB_CLOSE_WND) {
        PostAfterErase(WM_PUB_CLOSE_WND, 0, kCloseByUser);
    } else if (choice == WM_FMPLY_REGION) {
        // All the regions carry the same message number, so the choice alone does not tell them
        // apart; the submenu's focused item does, and it travels with the message.
        const int index = regions.GetFocusedItemID();
        qv::Log("Region select %d\r\n", index);
        PostAfterErase(WM_FMPLY_REGION, kRegionChosen, index);
    } else if (choice == static_cast<int>(kToggleBkgndPlay)) {
        // Nothing is posted here. ChangeSettings only marks the settings, and CloseOrHide writes
        // them when the radio really closes.
        m_setting.BKGND_PLAY = !m_setting.BKGND_PLAY;
        ChangeSettings();
    } else {
        PostAfterErase(static_cast<UINT>(choice));
    }
}

void CQV_FMPlayerDlg::OnTimer(UINT id)
{
    // A tick that was already queued when Stop killed the timer can still arrive, so the recording
    // is checked as well.
    if (id == qv::radio::FmRecording::kTimer && m_recording.IsRecording())
        m_recording.OnClock();
}

void CQV_FMPlayerDlg::OnCloseWnd(LPARAM lParam)
{
    CloseOrHide(lParam);
}

// Ends a recording and a search first, then either hides the window and plays on, or closes for
// good. A value above kClosePlain is what allows the question and the hiding; kClosePlain itself
// always closes.
bool CQV_FMPlayerDlg::CloseOrHide(LPARAM lParam)
{
    if (m_recording.IsRecording()) {
        // On the way home nobody answers: the way home closes the question, and would ask again and again
        // until the home screen ends the radio, recording and all. The recording is stopped and kept.
        if (lParam > kClosePlain && !CQV_Pub::IsReturningHome()
            && CQV_MsgBoxDlg::MessageBox(g_RecLangIni, "MESSAGE", "STOP_REC_ASK", MSGBOX_YES_NO | MSGBOX_ICON_QUESTION,
                                         m_hWnd)
                   != IDYES)
            return false;
        Redraw();
        // Only a plain close lets Stop report how the recording ended; the other ways out keep it
        // silent.
        m_recording.Stop(lParam != kClosePlain);
    }
    if (m_search.IsSearching())
        m_search.RequestStop();
    if (lParam > kClosePlain && !IsWindowVisible()) {
        qv::Log("CQV_FMPlayerDlg::OnCloseWnd: Already in BkgndPlay mode!\r\n");
        return true;
    }
    // Playing on hidden needs a valid frequency, a receiver at work and the user's setting; if one
    // is missing, the radio closes.
    if (m_current != g_AppConfig.FMPLY.INVALID_FREQ && CQV_FmAPI::IsReceiving() && lParam > kClosePlain
        && m_setting.BKGND_PLAY) {
        HideToBackground();
        return true;
    }

    if (lParam == kCloseToDesktop)
        CQV_Pub::ReturnHome();
    CQV_DeviceAPI::AttachFmVolume(false);
    CQV_Pub::PostTopBarMessage(TOPBAR_RADIO, 0, true);
    CQV_Pub::SetPubPreTranslateFlag(0);
    CQV_Pub::DisableAutoPowerOff(false);
    if (IsWindowVisible())
        qv::HideForDesktop(*this);
    // The search's worker reads the dialog's members until it has ended, so it is ended before the
    // receiver is closed.
    m_search.End();
    m_FmAPI.Close();
    m_recording.UnInit();
    // The focused channel is stored only if it differs from the saved one, so an unchanged session
    // writes no settings. A failed write is logged and does not hold up the closing.
    if (m_hasList && m_channels.HasFocItem() && static_cast<DWORD>(m_channels.GetFocItemID()) != m_setting.FOCUS_ID) {
        m_setting.FOCUS_ID = static_cast<DWORD>(m_channels.GetFocItemID());
        ChangeSettings();
    }
    if (m_settingsChanged)
        qv::Succeeded(FmPly_SaveAppSetting(&m_setting),
                      "WARNING: CQV_FMPlayerDlg::OnCloseWnd: FmPly_SaveAppSetting() return FALSE!\r\n");
    EndDialog(IDOK);
    return true;
}

// Neither the receiver nor the dialog is ended here, which is why the station goes on playing and
// ResumeBkgndPlay still finds its state.
void CQV_FMPlayerDlg::HideToBackground()
{
    if (m_search.IsSearching())
        return;
    CQV_Pub::SetPubPreTranslateFlag(0);
    m_console.DropFocus();
    m_channels.ShowFocus(true);
    ShowWindow(SW_HIDE);
    m_channels.FreeTempMemory();
}

// The event is set last, so a program waiting for it finds the receiver already closed. m_current
// is left alone, since ResumeBkgndPlay tunes to it again.
void CQV_FMPlayerDlg::OnBkgndPlayPause()
{
    qv::Log("CQV_FMPlayerDlg::PauseBkgndPlay!\r\n");
    m_FmAPI.Close();
    CQV_Pub::PostTopBarMessage(TOPBAR_RADIO, 0, true);
    qv::Log("CQV_FMPlayerDlg::OnBkgndPlayPause:SetEvent!\r\n");
    SetEvent(m_pausedEvent);
}

// The receiver was closed by the pause, so it has to be opened before tuning. If that fails, the
// radio stays silent and only the log tells.
void CQV_FMPlayerDlg::ResumeBkgndPlay()
{
    if (!qv::Succeeded(m_FmAPI.Open(), "CQV_FMPlayerDlg::ResumeBkgndPlay: m_FmAPI.Open() return FALSE!\r\n"))
        return;
    qv::Log("CQV_FMPlayerDlg::ResumeBkgndPlay!\r\n");
    Tune(m_current, true);
}

// Reached through a posted message, as when FmRecording::Start cannot set up recording, so the box
// opens outside the code that failed. Unknown codes are ignored.
void CQV_FMPlayerDlg::OnErrorMessage(WPARAM which)
{
    switch (which) {
    case kOpenFmFailed:
        CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "OPEN_FM_FAILED", MSGBOX_OK, m_hWnd);
        break;
    case kInsertEarphone:
        CQV_MsgBoxDlg::MessageBox(g_AppLangIni, "MESSAGE", "PLEASE_INSERT_EARPHONE", MSGBOX_CLOSE_LAST, m_hWnd);
        break;
    case kStartRecordFail:
        CQV_MsgBoxDlg::MessageBox(g_RecLangIni, "MESSAGE", "START_RECORD_FAIL", MSGBOX_OK, m_hWnd);
        break;
    default:
        break;
    }
}

// One state is shown at a time: searching comes before recording, and recording before receiving.
// Silent is what remains, also when the receiver works but the frequency is invalid.
void CQV_FMPlayerDlg::UpdateStateIcon(bool redraw)
{
    if (!m_stateIcon.IsValid())
        return;
    UINT image = IDB_FMPLY_STATE_SILENT;
    std::u16string text;
    if (m_search.IsSearching()) {
        image = IDB_FMPLY_STATE_SEARCHING;
        text = Text("SEARCHING");
    } else if (m_recording.IsRecording()) {
        image = IDB_FMPLY_STATE_RECORDING;
        // Keeps the file name only: a path ending in "\ReFM0001.mp3" gives "ReFM0001.mp3". Without
        // a separator, npos + 1 wraps to 0 and the whole path is shown.
        text = m_recording.Path().substr(m_recording.Path().find_last_of(u"\\/") + 1);
    } else if (CQV_FmAPI::IsReceiving() && m_current != g_AppConfig.FMPLY.INVALID_FREQ) {
        image = IDB_FMPLY_STATE_RECEIVING;
    }
    m_stateIcon.SetResource(image, image);
    m_stateIcon.SetText(text);
    // The picture and text are set even when nothing is drawn, so the next full drawing shows the
    // right state.
    if (redraw && IsForeground())
        m_stateIcon.Update();
}

void CQV_FMPlayerDlg::UpdateSearchButton(bool redraw)
{
    if (CQV_Button* button = m_console.Button(FMPLY_BTN_SEARCH)) {
        const UINT image = m_search.IsSearching() ? IDB_FMPLY_SEARCHING : IDB_FMPLY_SEARCH;
        // The other two states use the next resource number, so each picture's partner must
        // directly follow it in the numbering. The same holds for the record button.
        button->SetResource(image, image + 1, image + 1);
        if (redraw)
            button->Update();
    }
    UpdateStateIcon(redraw);
}

// While recording, the picture is IDB_FMPLY_RECORDING if RecordImagesFollowTouch is true and
// IDB_FMPLY_RECORD if it is false; while idle it is the other way round. The state icon is
// refreshed even if the console has no record button.
void CQV_FMPlayerDlg::UpdateRecordButton(bool redraw)
{
    if (CQV_Button* button = m_console.Button(FMPLY_BTN_RECORD)) {
        // On a touch screen the button shows what it does; without one, what is going on.
        const UINT image =
            m_recording.IsRecording() == RecordImagesFollowTouch() ? IDB_FMPLY_RECORDING : IDB_FMPLY_RECORD;
        button->SetResource(image, image + 1, image + 1);
        if (redraw)
            button->Update();
    }
    UpdateStateIcon(redraw);
}
