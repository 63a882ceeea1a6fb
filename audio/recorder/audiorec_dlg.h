// The voice recorder's screen: it records the microphone into Rec%04d.mp3 in the recordings folder, with
// pause and continue, shows the time on a bar and the sound as a waveform, lists the recordings and plays
// them one after another, and deletes, renames, describes and sorts them. Five states, driven by the
// console, the menu, keys and a hot key. Without a screen it records at once and ends with the recording.
#pragma once

#include "apppub/pub/files/file_manage.h"
#include "apppub/recording/record_api.h"
#include "apppub/recording/wave_form.h"
#include "audio/recorder/adorec_ui.h"
#include "audio/recorder/recorder_rules.h"
#include "core/controls/button.h"
#include "core/controls/icon.h"
#include "core/controls/time_prog.h"
#include "core/controls/volume.h"
#include "core/controls/volume_btn.h"
#include "core/lists/list_ctrl.h"
#include "platform/engines/playback/ntdv.h"
#include "skeleton/console.h"

#include <memory>

class CQV_AudioRecDlg final : public qv::MainDialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_AudioRecDlg";

    /// `sortType` is the word of AdoRecSet.ini, which the dialog changes.
    CQV_AudioRecDlg(const ADOREC_UI& ui, DWORD& sortType);
    ~CQV_AudioRecDlg() override;

private:
    // Building and drawing (audiorec_dlg.cpp).
    void DrawBackground() override;
    [[nodiscard]] bool InitContent() override;
    [[nodiscard]] bool InitListCtrl();
    [[nodiscard]] bool InitContainer();
    [[nodiscard]] bool InitLabels();
    [[nodiscard]] bool InitTimeBar();
    [[nodiscard]] bool InitVolume();
    [[nodiscard]] bool InitWaveForm();
    void LoadFileList();
    void DrawContent(HDC dc) override;
    /// Ready: the bars at rest, and the time there is room for. Without a context, straight to the window.
    void DrawWaitingWave(HDC dc = nullptr);
    void EraseBkgnd() override;
    bool IsForeground() const;
    bool HasList() const { return m_list.IsValid(); }
    /// Delete, rename and details act on the focused recording: only while waiting, with one listed.
    bool HasARecordingToActOn() const { return m_state == ADOREC_READY && HasList() && m_files.GetCount() > 0; }

    // Recording (audiorec_record.cpp).
    void OnRecordCommand(LPARAM lParam);
    void StartRecord();
    void OnStop(LPARAM silent);
    void StopRecord(bool silent);
    void OnClock();
    void UpdateTimeBar(bool redraw = true);
    void ShowIdleTimeBar(bool redraw);
    void SwitchRecordLed(bool on);

    // Playing (audiorec_play.cpp).
    void OnPlay();
    bool PlayFocused();
    void StopPlay();
    void OnPlayerNotify();
    void OnSeek(WPARAM code, LPARAM position);

    // Files and quality (audiorec_files.cpp).
    void OnDelete();
    void OnRename();
    void OnSort();
    void OnQuality();
    void SetQuality(DWORD level);
    std::u16string QualityName(DWORD level) const;
    void BuildQualityMenu(class CQV_PopMenuData& menu) const;

    // Menus, keys and closing (audiorec_keys.cpp).
    bool HandleMessage(MSG& msg) override;
    bool HandleKey(const MSG& msg);
    void RunKeyCommand(qv::recorder::KeyCommand command);
    void OnPopMenu(LPARAM position);
    /// While a menu, box or editor of the recorder's has the keys, it alone shows a focus; when they come back the
    /// list's row shows its focus again, unless a button of the console has it.
    void OnKeysTaken(bool taken, bool drawn) override;
    void ShowListFocus();
    void OnPubDialog(WPARAM param, LPARAM dialog);
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;
    /// False when the user chose to go on recording.
    bool Leave(LPARAM lParam, bool toDesktop);
    void Enter(ADOREC_STATE state);
    void UpdateStateIcon(bool redraw = true);
    void UpdateButtons(bool redraw = true);
    void UpdateFileName(bool redraw = true);
    qv::ControlList Controls();
    CQV_Button* Button(ADOREC_CONSOLE_BTN row) const;

    const ADOREC_UI& m_ui;
    DWORD& m_sortType;
    const UINT m_notifyMessage;

    CQV_RecordAPI m_RecordAPI;
    CQV_FileManage m_files;
    CQV_ListCtrl m_list;
    CQV_Icon m_stateIcon;
    CQV_Button m_fileName;
    CQV_TimeProg m_timeBar;
    CQV_VolumeBtn m_volumeBtn;
    /// With playback: serves the volume keys, and without a volume button it is the console's volume bar.
    CQV_Volume m_volume;
    qv::Console m_console;
    /// The quality button where it stands outside the console.
    std::unique_ptr<CQV_Button> m_ownQuality;
    CQV_WaveForm m_waveForm;

    ADOREC_STATE m_state = ADOREC_READY;
    std::u16string m_recordPath;
    std::u16string m_lastSavedPath;
    std::u16string m_playPath;
    /// Milliseconds: the maximum of a recording, or the length of what plays.
    DWORD m_position = 0;
    DWORD m_length = 0;
    DWORD m_ticks = 0;
    NTDV_FILEINFO m_fileInfo;
    bool m_listDeferred = false;
};
